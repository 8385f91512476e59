#pragma once
// Headless form class of the window TtMaterialProp: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtMaterialProp : public platform::Form {
public:
  explicit TtMaterialProp(OptionsContext& program) : Form("TtMaterialProp", "Material"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

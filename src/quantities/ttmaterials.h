#pragma once
// Headless form class of the window TtMaterials: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtMaterials : public platform::Form {
public:
  explicit TtMaterials(OptionsContext& program) : Form("TtMaterials", "Materiały"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

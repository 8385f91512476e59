#pragma once
// Headless form class of the window TtMaterialProp: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class TtMaterialProp : public platform::Form {
public:
  explicit TtMaterialProp(Program& program) : Form("TtMaterialProp", "Material"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

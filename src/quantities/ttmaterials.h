#pragma once
// Headless form class of the window TtMaterials: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class TtMaterials : public platform::Form {
public:
  explicit TtMaterials(Program& program) : Form("TtMaterials", "Materiały"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

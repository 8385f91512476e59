#pragma once
// Headless form class of the window TtPipeSystem: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class TtPipeSystem : public platform::Form {
public:
  explicit TtPipeSystem(Program& program) : Form("TtPipeSystem", "Typoszereg rur"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

#pragma once
// Headless form class of the window TtWarnings: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class TtWarnings : public platform::Form {
public:
  explicit TtWarnings(Program& program) : Form("TtWarnings", "Ostrzeżenia"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

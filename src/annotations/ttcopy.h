#pragma once
// Headless form class of the window Ttcopy: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class Ttcopy : public platform::Form {
public:
  explicit Ttcopy(Program& program) : Form("Ttcopy", "Wybierz węzeł"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

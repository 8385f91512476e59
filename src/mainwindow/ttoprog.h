#pragma once
// Headless form class of the window Ttoprog: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class Ttoprog : public platform::Form {
public:
  explicit Ttoprog(Program& program) : Form("Ttoprog", "O programie"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

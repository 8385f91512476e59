#pragma once
// Headless form class of the window Ttkolizje: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class Ttkolizje : public platform::Form {
public:
  explicit Ttkolizje(Program& program) : Form("Ttkolizje", "Edytor kolizji"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

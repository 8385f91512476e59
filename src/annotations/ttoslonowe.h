#pragma once
// Headless form class of the window Ttoslonowe: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class Ttoslonowe : public platform::Form {
public:
  explicit Ttoslonowe(Program& program) : Form("Ttoslonowe", "Edytor rur osłonowych"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

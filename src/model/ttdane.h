#pragma once
// Headless form class of the window Ttdane: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class Ttdane : public platform::Form {
public:
  explicit Ttdane(Program& program) : Form("Ttdane", "Podstawowe parametry projektu"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

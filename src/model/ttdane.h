#pragma once
// Headless form class of the window Ttdane: the values of its controls and its handlers.
#include "platform/form.h"

#include <cstdint>

namespace zen {

struct Program;

class Ttdane : public platform::Form {
public:
  explicit Ttdane(Program& program) : Form("Ttdane", "Podstawowe parametry projektu"), program_(program) {}

  // Shows the project's description in the form's controls.
  void pokaz_dane() {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

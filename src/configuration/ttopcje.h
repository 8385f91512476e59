#pragma once
// Headless form class of the window Ttopcje: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class Ttopcje : public platform::Form {
public:
  explicit Ttopcje(Program& program) : Form("Ttopcje", "Konfiguracja"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

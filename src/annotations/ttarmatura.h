#pragma once
// Headless form class of the window Ttarmatura: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class Ttarmatura : public platform::Form {
public:
  explicit Ttarmatura(Program& program) : Form("Ttarmatura", "Armatura"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

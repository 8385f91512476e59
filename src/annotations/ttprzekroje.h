#pragma once
// Headless form class of the window Ttprzekroje: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class Ttprzekroje : public platform::Form {
public:
  explicit Ttprzekroje(Program& program) : Form("Ttprzekroje", "Edytor przekrojów"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

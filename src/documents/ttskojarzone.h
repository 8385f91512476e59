#pragma once
// Headless form class of the window Ttskojarzone: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class Ttskojarzone : public platform::Form {
public:
  explicit Ttskojarzone(Program& program) : Form("Ttskojarzone", "Szablony dokumentów"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

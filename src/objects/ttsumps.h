#pragma once
// Headless form class of the window TtSumps: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class TtSumps : public platform::Form {
public:
  explicit TtSumps(Program& program) : Form("TtSumps", "Studzienki"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

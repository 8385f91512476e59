#pragma once
// Headless form class of the window TtSumps: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtSumps : public platform::Form {
public:
  explicit TtSumps(OptionsContext& program) : Form("TtSumps", "Studzienki"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

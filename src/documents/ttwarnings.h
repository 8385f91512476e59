#pragma once
// Headless form class of the window TtWarnings: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtWarnings : public platform::Form {
public:
  explicit TtWarnings(OptionsContext& program) : Form("TtWarnings", "Ostrzeżenia"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

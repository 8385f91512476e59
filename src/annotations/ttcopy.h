#pragma once
// Headless form class of the window Ttcopy: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class Ttcopy : public platform::Form {
public:
  explicit Ttcopy(OptionsContext& program) : Form("Ttcopy", "Wybierz węzeł"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

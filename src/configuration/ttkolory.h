#pragma once
// Headless form class of the window Ttkolory: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class Ttkolory : public platform::Form {
public:
  explicit Ttkolory(OptionsContext& program) : Form("Ttkolory", "Wybierz kolor:"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

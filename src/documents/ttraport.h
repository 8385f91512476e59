#pragma once
// Headless form class of the window Ttraport: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class Ttraport : public platform::Form {
public:
  explicit Ttraport(OptionsContext& program) : Form("Ttraport", "Statystyki"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

#pragma once
// Headless form class of the window TtKosztorysPoz: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtKosztorysPoz : public platform::Form {
public:
  explicit TtKosztorysPoz(OptionsContext& program)
      : Form("TtKosztorysPoz", "Pozycja - edycja danych"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

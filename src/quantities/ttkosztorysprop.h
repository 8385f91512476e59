#pragma once
// Headless form class of the window TtKosztorysProp: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtKosztorysProp : public platform::Form {
public:
  explicit TtKosztorysProp(OptionsContext& program)
      : Form("TtKosztorysProp", "Parametry kosztorysu"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

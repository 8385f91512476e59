#pragma once
// Headless form class of the window TtKosztorysProp: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class TtKosztorysProp : public platform::Form {
public:
  explicit TtKosztorysProp(Program& program) : Form("TtKosztorysProp", "Parametry kosztorysu"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

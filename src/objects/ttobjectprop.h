#pragma once
// Headless form class of the window TtObjectProp: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class TtObjectProp : public platform::Form {
public:
  explicit TtObjectProp(Program& program) : Form("TtObjectProp", "Parametry obiektu"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

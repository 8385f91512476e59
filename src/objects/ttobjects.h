#pragma once
// Headless form class of the window TtObjects: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class TtObjects : public platform::Form {
public:
  explicit TtObjects(Program& program) : Form("TtObjects", "Obiekty"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

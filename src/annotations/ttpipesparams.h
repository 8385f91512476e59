#pragma once
// Headless form class of the window TtPipesParams: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class TtPipesParams : public platform::Form {
public:
  explicit TtPipesParams(Program& program) : Form("TtPipesParams", "Rury"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

#pragma once
// Headless form class of the window TtPipesParams: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtPipesParams : public platform::Form {
public:
  explicit TtPipesParams(OptionsContext& program) : Form("TtPipesParams", "Rury"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

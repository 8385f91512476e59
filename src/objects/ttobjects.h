#pragma once
// Headless form class of the window TtObjects: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtObjects : public platform::Form {
public:
  explicit TtObjects(OptionsContext& program) : Form("TtObjects", "Obiekty"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

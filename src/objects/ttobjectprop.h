#pragma once
// Headless form class of the window TtObjectProp: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtObjectProp : public platform::Form {
public:
  explicit TtObjectProp(OptionsContext& program) : Form("TtObjectProp", "Parametry obiektu"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

#pragma once
// Headless form class of the window TtNewValue: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct MainContext;

class TtNewValue : public platform::Form {
public:
  explicit TtNewValue(MainContext& program) : Form("TtNewValue", "Zmiana wartości"), program_(program) {}

private:
  [[maybe_unused]] MainContext& program_;
};

}  // namespace zen

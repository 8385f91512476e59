#pragma once
// Headless form class of the window Ttoprog: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct MainContext;

class Ttoprog : public platform::Form {
public:
  explicit Ttoprog(MainContext& program) : Form("Ttoprog", "O programie"), program_(program) {}

private:
  [[maybe_unused]] MainContext& program_;
};

}  // namespace zen

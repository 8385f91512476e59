#pragma once
// Headless form class of the window Ttcols: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct MainContext;

class Ttcols : public platform::Form {
public:
  explicit Ttcols(MainContext& program) : Form("Ttcols", "Przenoszenie danych"), program_(program) {}

private:
  [[maybe_unused]] MainContext& program_;
};

}  // namespace zen

#pragma once
// Headless form class of the window Ttustawienia_wydruku: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class Ttustawienia_wydruku : public platform::Form {
public:
  explicit Ttustawienia_wydruku(OptionsContext& program)
      : Form("Ttustawienia_wydruku", "Drukowanie"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

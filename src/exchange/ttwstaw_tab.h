#pragma once
// Headless form class of the window Ttwstaw_tab: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class Ttwstaw_tab : public platform::Form {
public:
  explicit Ttwstaw_tab(OptionsContext& program) : Form("Ttwstaw_tab", "Wstaw profil"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

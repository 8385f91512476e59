#pragma once
// Headless form class of the window TtKosztorysOptions: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtKosztorysOptions : public platform::Form {
public:
  explicit TtKosztorysOptions(OptionsContext& program)
      : Form("TtKosztorysOptions", "Opcje kosztorysu"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

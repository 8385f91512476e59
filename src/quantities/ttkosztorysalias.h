#pragma once
// Headless form class of the window TtKosztorysAlias: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtKosztorysAlias : public platform::Form {
public:
  explicit TtKosztorysAlias(OptionsContext& program) : Form("TtKosztorysAlias", "Alias pozycji"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

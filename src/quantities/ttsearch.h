#pragma once
// Headless form class of the window TtSearch: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtSearch : public platform::Form {
public:
  explicit TtSearch(OptionsContext& program) : Form("TtSearch", "Szukaj"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

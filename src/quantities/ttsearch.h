#pragma once
// Headless form class of the window TtSearch: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtSearch : public platform::Form {
public:
  explicit TtSearch(OptionsContext& program) : Form("TtSearch", "Szukaj"), program_(program) {}

  // What the window searches: 0 profiles and nodes, 1 profiles only.
  int Tag = 0;

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

#pragma once
// Headless form class of the window TtAdd: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtAdd : public platform::Form {
public:
  explicit TtAdd(OptionsContext& program) : Form("TtAdd", "Podaj ilość..."), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

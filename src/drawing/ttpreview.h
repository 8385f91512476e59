#pragma once
// Headless form class of the window TtPreview: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtPreview : public platform::Form {
public:
  explicit TtPreview(OptionsContext& program) : Form("TtPreview", "Podgląd rysunku"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

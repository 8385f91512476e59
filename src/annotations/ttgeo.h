#pragma once
// Headless form class of the window TtGeo: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtGeo : public platform::Form {
public:
  explicit TtGeo(OptionsContext& program) : Form("TtGeo", "Przekrój geotechniczny"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

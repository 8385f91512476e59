#pragma once
// Headless form class of the window TtMedia: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtMedia : public platform::Form {
public:
  explicit TtMedia(OptionsContext& program) : Form("TtMedia", "Media"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

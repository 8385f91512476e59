#pragma once
// Headless form class of the window TtMedia: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class TtMedia : public platform::Form {
public:
  explicit TtMedia(Program& program) : Form("TtMedia", "Media"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

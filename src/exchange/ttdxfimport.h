#pragma once
// Headless form class of the window TtDXFImport: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class TtDXFImport : public platform::Form {
public:
  explicit TtDXFImport(Program& program) : Form("TtDXFImport", "tDXFImport"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

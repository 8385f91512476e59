#pragma once
// Headless form class of the window TtImport: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct Program;

class TtImport : public platform::Form {
public:
  explicit TtImport(Program& program) : Form("TtImport", "Import danych"), program_(program) {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

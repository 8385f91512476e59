#pragma once
// Headless form class of the window TtDXFImport: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtDXFImport : public platform::Form {
public:
  explicit TtDXFImport(OptionsContext& program) : Form("TtDXFImport", "tDXFImport"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

#pragma once
// Headless form class of the window TtImport: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtImport : public platform::Form {
public:
  explicit TtImport(OptionsContext& program) : Form("TtImport", "Import danych"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

#pragma once
// Headless form class of the window Ttarmatura: the values of its controls and its handlers.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class Ttarmatura : public platform::Form {
public:
  explicit Ttarmatura(OptionsContext& program) : Form("Ttarmatura", "Armatura"), program_(program) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

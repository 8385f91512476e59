#pragma once
// Headless form class of the window Ttoslonowe: the values of its controls and its handlers.
#include "platform/form.h"

#include <cstdint>

namespace zen {

struct OptionsContext;

class Ttoslonowe : public platform::Form {
public:
  explicit Ttoslonowe(OptionsContext& program) : Form("Ttoslonowe", "Edytor rur osłonowych"), program_(program) {}

  // Brings the casing pipes of profile `tab` up to date; `czysc_puste` drops empty entries.
  void odswiez_oslonowe(std::uint16_t /*tab*/, bool /*czysc_puste*/) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

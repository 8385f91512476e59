#pragma once
// Headless form class of the window Ttoslonowe: the values of its controls and its handlers.
#include "annotations/description_placeholders.h"
#include "platform/form.h"

#include <cstdint>

namespace zen {

struct OptionsContext;

class Ttoslonowe : public platform::Form {
public:
  explicit Ttoslonowe(OptionsContext& program) : Form("Ttoslonowe", "Edytor rur osłonowych"), program_(program) {}

  // Brings the casing pipes of profile `tab` up to date; `czysc_puste` drops empty entries.
  void odswiez_oslonowe(std::uint16_t /*tab*/, bool /*czysc_puste*/) {}
  // The description `opis` of casing pipe `nr` of profile `nr_tab` with its "@" placeholders filled.
  std::string uzupelnij_opis(std::string_view opis, std::uint16_t nr, std::uint16_t nr_tab) const {
    return uzupelnij_opis_oslonowej(program_, opis, nr, nr_tab);
  }

private:
  OptionsContext& program_;
};

}  // namespace zen

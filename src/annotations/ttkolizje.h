#pragma once
// Headless form class of the window Ttkolizje: the values of its controls and its handlers.
#include "annotations/description_placeholders.h"
#include "platform/form.h"

#include <cstdint>

namespace zen {

struct OptionsContext;

class Ttkolizje : public platform::Form {
public:
  explicit Ttkolizje(OptionsContext& program) : Form("Ttkolizje", "Edytor kolizji"), program_(program) {}

  // Pipe-ordinate mode of the crossings (item index).
  int rg_PipeOrdinateMode = 0;
  // Brings the crossings of profile `tab` up to date.
  void odswiez_kolizje(std::uint16_t /*tab*/) {}
  // Recomputes every node-linked crossing of profile `tab`.
  void przelicz_kolizje(std::uint16_t /*tab*/) {}
  // The description `opis` of crossing `nr` of profile `nr_tab` with its "@" placeholders filled.
  std::string uzupelnij_opis(std::string_view opis, std::uint16_t nr, std::uint16_t nr_tab) const {
    return uzupelnij_opis_kolizji(program_, opis, nr, nr_tab);
  }

private:
  OptionsContext& program_;
};

}  // namespace zen

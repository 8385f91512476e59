#pragma once
// Headless form class of the window Ttkolizje: the values of its controls and its handlers.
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

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

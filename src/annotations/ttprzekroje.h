#pragma once
// Headless form class of the window Ttprzekroje: the values of its controls and its handlers.
#include "platform/form.h"

#include <cstdint>

namespace zen {

struct OptionsContext;

class Ttprzekroje : public platform::Form {
public:
  explicit Ttprzekroje(OptionsContext& program) : Form("Ttprzekroje", "Edytor przekrojów"), program_(program) {}

  // Brings the cross-sections of profile `tab` up to date.
  void odswiez_przekroje(std::uint16_t /*tab*/) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

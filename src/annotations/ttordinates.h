#pragma once
// Headless form class of the window TtOrdinates: the values of its controls and its handlers.
#include "platform/form.h"

#include <cstdint>

namespace zen {

struct OptionsContext;

class TtOrdinates : public platform::Form {
public:
  explicit TtOrdinates(OptionsContext& program) : Form("TtOrdinates", "Rzędne terenu"), program_(program) {}

  // Brings the additional ordinates of profile `tab` up to date.
  void odswiez_rzedne(std::uint16_t /*tab*/) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

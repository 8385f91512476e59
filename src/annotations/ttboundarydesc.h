#pragma once
// Headless form class of the window TtBoundaryDesc: the values of its controls and its handlers.
#include "platform/form.h"

#include <cstdint>

namespace zen {

struct OptionsContext;

class TtBoundaryDesc : public platform::Form {
public:
  explicit TtBoundaryDesc(OptionsContext& program) : Form("TtBoundaryDesc", "Granice działek"), program_(program) {}

  // Brings the plot boundaries of profile `tab` up to date.
  void odswiez_wpisy(std::uint16_t /*tab*/) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

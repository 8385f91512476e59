#pragma once
// Headless form class of the window TtTerrainDesc: the values of its controls and its handlers.
#include "platform/form.h"

#include <cstdint>

namespace zen {

struct OptionsContext;

class TtTerrainDesc : public platform::Form {
public:
  explicit TtTerrainDesc(OptionsContext& program) : Form("TtTerrainDesc", "Opisy terenu"), program_(program) {}

  // Brings the terrain descriptions of profile `tab` up to date.
  void odswiez_wpisy(std::uint16_t /*tab*/) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

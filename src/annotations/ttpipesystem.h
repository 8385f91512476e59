#pragma once
// Headless form class of the window TtPipeSystem: the values of its controls and its handlers.
#include "platform/form.h"

#include <cstdint>

namespace zen {

struct OptionsContext;

class TtPipeSystem : public platform::Form {
public:
  explicit TtPipeSystem(OptionsContext& program) : Form("TtPipeSystem", "Typoszereg rur"), program_(program) {}

  // Rebuilds the pipe-system list from the project's pipe systems.
  void odswiez() {}
  // Derives every node's pipe-system and diameter positions from its pipe system and diameter.
  void odswiez_idx_w_odc(int /*tab*/, int /*wez*/) {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

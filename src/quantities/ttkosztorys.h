#pragma once
// Headless form class of the window TtKosztorys: the values of its controls and its handlers.
#include "platform/form.h"

#include <cstdint>

namespace zen {

struct Program;

class TtKosztorys : public platform::Form {
public:
  explicit TtKosztorys(Program& program) : Form("TtKosztorys", "Kosztorys"), program_(program) {}

  // Discards every cost estimate.
  void koszt_nowy() {}

private:
  [[maybe_unused]] Program& program_;
};

}  // namespace zen

#pragma once
// Headless form class of the window TtKosztorys: the values of its controls and its handlers.
#include "platform/form.h"

#include <cstdint>

namespace zen {

struct OptionsContext;

class TtKosztorys : public platform::Form {
public:
  explicit TtKosztorys(OptionsContext& program) : Form("TtKosztorys", "Kosztorys"), program_(program) {}

  // Discards every cost estimate.
  void koszt_nowy() {}

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

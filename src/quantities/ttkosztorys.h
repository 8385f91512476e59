#pragma once
// Headless form class of the window TtKosztorys: the values of its controls and its handlers.
#include "platform/form.h"
#include "quantities/przeliczenie.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zen {

struct OptionsContext;

class TtKosztorys : public platform::Form {
public:
  explicit TtKosztorys(OptionsContext& program) : Form("TtKosztorys", "Kosztorys"), program_(program) {}

  // Discards every cost estimate.
  void koszt_nowy() {}

  // The grand total under the estimate tree.
  std::string l_SumAll;

  // Recomputes every estimate with the rounding of the options; a pass that
  // cannot complete is reported and changes no value. `edycja` names the
  // position or element the position dialog is editing while it shows.
  bool przelicz(const std::optional<edytowana_pozycja>& edycja = std::nullopt);
  // "Kosztorys ujemny": the current estimate's sign flips.
  void a_NegativeValueCalcExecute();
  // "Utwórz różnicowy": a new estimate of the difference of the open ones.
  void a_CalcMakeDifferentialExecute();

private:
  OptionsContext& program_;
};

}  // namespace zen

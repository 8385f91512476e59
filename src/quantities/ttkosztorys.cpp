#include "quantities/ttkosztorys.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"

namespace zen {

namespace {

std::string suma_do_pokazania(const OptionsContext& program) {
  const char separator = program.okno_opcji ? program.okno_opcji->separator : default_separator;
  return etykieta_sumy(program.kosztorysy_projektu, separator);
}

}  // namespace

bool TtKosztorys::przelicz(const std::optional<edytowana_pozycja>& edycja) {
  const RoundingMode tryb = program_.ustawienia_modelu.forma.zaokraglanie;
  const wynik_przeliczenia w = zen::przelicz(program_.kosztorysy_projektu, program_.koszty, tryb, edycja);
  if (!w.ok) {
    program_.messages().show(w.blad, program_.tytul_programu, platform::Icon::Error);
    return false;
  }
  l_SumAll = suma_do_pokazania(program_);
  return true;
}

void TtKosztorys::a_NegativeValueCalcExecute() {
  zen::a_NegativeValueCalcExecute(program_.kosztorysy_projektu, program_.koszty);
}

void TtKosztorys::a_CalcMakeDifferentialExecute() {
  std::string blad;
  const auto podpis =
      zen::a_CalcMakeDifferentialExecute(program_.kosztorysy_projektu, program_.koszty,
                                         program_.ustawienia_modelu.forma.zaokraglanie, program_.tytul_programu, &blad);
  if (podpis) {
    Caption = *podpis;
    l_SumAll = suma_do_pokazania(program_);
  } else if (!blad.empty()) {
    program_.messages().show(blad, program_.tytul_programu, platform::Icon::Error);
  }
}

}  // namespace zen

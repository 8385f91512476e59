#include "quantities/ttkosztorys.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/kosztorysuj.h"
#include "quantities/plik_kosztorysu.h"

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

void TtKosztorys::FormShow() { LoadKnrFile(program_.kosztorysy_projektu.library); }

void TtKosztorys::LoadKnrFile(const std::string& plik_) {
  if (zen::LoadKnrFile(program_.koszty, plik_)) RefreshKnrList();
}

void TtKosztorys::RefreshKnrList() {
  lb_knrs_Items.clear();
  for (const std::size_t i : filtr_listy_knr(program_.koszty.pozycje_biblioteki, e_search, mi_ShowAliases))
    lb_knrs_Items.push_back(std::to_string(i) + "=");
  lb_knrs_ItemIndex = lb_knrs_Items.empty() ? -1 : 0;
}

bool TtKosztorys::a_CalcMakeExecute() {
  if (!zrodlo_kosztorysowania) return false;
  static const std::vector<std::string> zadne;
  if (!kosztorysuj(program_, *zrodlo_kosztorysowania, pozycje_ignorowane ? *pozycje_ignorowane : zadne)) return false;
  l_SumAll = suma_do_pokazania(program_);
  return true;
}

void TtKosztorys::a_CalcSaveExecute() { Caption = zen::a_CalcSaveExecute(program_); }

void TtKosztorys::a_CalcSaveAsExecute() { Caption = zen::a_CalcSaveAsExecute(program_); }

void TtKosztorys::a_CalcOpenExecute() {
  if (const auto podpis = zen::a_CalcOpenExecute(program_)) {
    Caption = *podpis;
    l_SumAll = suma_do_pokazania(program_);
  }
}

void TtKosztorys::a_CalcSaveAllExecute() { Caption = zen::a_CalcSaveAllExecute(program_); }

}  // namespace zen

#include "program/estimate_window_links.h"

#include "documents/ttskojarzone.h"
#include "program/program.h"
#include "quantities/ttkosztorysalias.h"
#include "quantities/ttkosztorysoptions.h"
#include "quantities/ttkosztoryspoz.h"

namespace zen {

void LaczaKosztorysu::pokaz_dane_projektu() {
  if (!program_.tdane) return;
  program_.tdane->odswiez_dane_proj(program_.tdane->cel(), "all", false);
  program_.tdane->ShowModal();
}

void LaczaKosztorysu::generuj_wzorzec(const std::string& wzorzec) {
  if (program_.tskojarzone) program_.tskojarzone->wypelnij_wzorzec(wzorzec, true);
}

void LaczaKosztorysu::pokaz_szablony() {
  if (program_.tskojarzone) program_.tskojarzone->a_TemplatesExecute();
}

bool LaczaKosztorysu::pokazany() const { return program_.tKosztorys && program_.tKosztorys->Visible; }

projekt_dane* LaczaKosztorysu::dane_biezacego() {
  auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
  return program_.koszty.biezacy_kosztorys < lista.size() ? &lista[program_.koszty.biezacy_kosztorys].dane_proj
                                                          : nullptr;
}

void LaczaKosztorysu::odswiez_zakladki() {
  if (!program_.tKosztorys) return;
  program_.tKosztorys->tabs_odswiez(static_cast<std::uint16_t>(std::max(program_.tKosztorys->tab_koss_TabIndex, 0)));
  program_.tKosztorys->Refresh();
}

void LaczaKosztorysu::oznacz_zmiane() {
  auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
  if (program_.koszty.biezacy_kosztorys < lista.size()) lista[program_.koszty.biezacy_kosztorys].zmieniony = true;
}

void LaczaKosztorysu::zaznacz_wezel(int indeks) {
  if (!program_.tKosztorys) return;
  program_.tKosztorys->zaznacz_wezel(indeks);
  program_.tKosztorys->Refresh();
}

void LaczaKosztorysu::dodaj_pozycje(const std::string& klucz, int /*jednostka*/) {
  // The dialog opens a new library position in "szt." under the key after its "!".
  if (!program_.tKosztorysPoz) return;
  const std::string bez_wykrzyknika = klucz.starts_with('!') ? klucz.substr(1) : klucz;
  program_.tKosztorysPoz->dodaj_do_biblioteki(bez_wykrzyknika);
  if (program_.tKosztorys) {
    program_.tKosztorys->RefreshKnrList();
    program_.tKosztorys->Refresh();
  }
}

bool LaczaKosztorysu::uzyj_istniejacej(const std::string& klucz) {
  if (!program_.tKosztorysAlias) return false;
  TtKosztorysAlias& alias = *program_.tKosztorysAlias;
  alias.brakujacy_klucz = klucz;
  alias.FormShow();
  alias.ShowModal();
  return alias.zapisany;
}

void LaczaKosztorysu::dodaj_do_ignorowanych(const std::string& klucz) {
  if (program_.tKosztorysOptions) program_.tKosztorysOptions->dodaj_ignorowana(klucz);
}

}  // namespace zen

#include "mainwindow/tform1.h"

#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "model/ini_text.h"
#include "model/program.h"
#include "model/node_ops.h"
#include "model/project.h"
#include "model/recalc.h"
#include "model/start.h"
#include "model/windows.h"
#include "model/warnings.h"

#include <algorithm>
#include <filesystem>

namespace zen {

TForm1::TForm1(Program& program) : Form("TForm1", "Zentaril"), ts_InfoTable(program), program_(program) {
  ustaw_kolumny(kolejnosc_w_siatce);
}

void TForm1::FormCreate() {
  przygotuj_foldery(program_);
  program_.kodowanie_pliku = TextEncoding::utf8;
  czytaj_ustawienia_startowe(program_);
  program_.odcinki.assign(1, odcinek{});
  program_.flagi_projektu[f_przeliczony] = 1;
  program_.flagi_projektu[f_zmodyfikowany] = 0;
  program_.ilosc_poletek = 1;
  program_.plik_projektu.clear();
  czytaj_stan_okna(load_ini(domyslny_plik_ustawien(program_)));
}

void TForm1::FormShow() {
  if (shown_) return;
  shown_ = true;
  sb_nowy_projektClick();
  if (!program_.argumenty.empty()) {
    std::error_code error;
    const std::string& path = program_.argumenty.front();
    if (std::filesystem::is_regular_file(path, error)) plik_z_linii_polecen = path;
  }
  program_.wezel_schowek = czysty_wezel(program_);
  // The side panel shown when its button is down, and the grid's font size.
  if (tb_panel_Down) panClick(true);
  if (program_.okno_opcji) resajz(program_.okno_opcji->zmienne.wysokosc_czcionki_tabeli);
}

bool TForm1::FormCloseQuery() { return czy_zapis() != platform::mrCancel; }

void TForm1::FormClose() {
  const std::string plik = plik_ustawien(program_);
  IniDocument dokument = load_ini(plik);
  zapisz_stan_okna(dokument);
  write_ini_file(plik, std::move(dokument));
}

platform::ModalResult TForm1::czy_zapis() {
  platform::ModalResult answer = platform::mrNo;
  if (program_.flagi_projektu[f_zmodyfikowany] != 0 &&
      !czypuste(program_, 0, static_cast<int>(program_.odcinki.size()) - 1)) {
    switch (program_.messages().ask(read_lang_msg(program_, "msg_FileSaveQuestion", "Czy zapisać bieżące dane?"),
                                    program_.tytul_programu,
                                    platform::Buttons::YesNoCancel, platform::Icon::Question)) {
      case platform::Answer::Yes: answer = platform::mrYes; break;
      case platform::Answer::No: answer = platform::mrNo; break;
      default: answer = platform::mrCancel; break;
    }
  }
  return answer;
}

bool TForm1::przelicz(std::uint16_t tab, bool clear_last_row, std::uint8_t kol) {
  return zen::przelicz(program_, tab, clear_last_row, kol);
}

void TForm1::a_ProjectDataExecute() {
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
  program_.tdane->pokaz_dane();
  program_.tdane->ShowModal();  // the window's close runs its FormClose
}

void TForm1::sb_nowy_projektClick() {
  if (czy_zapis() == platform::mrCancel) return;
  nowy_projekt(program_);
}

void TForm1::tabs_odswiez(std::uint16_t active_tab) {
  tabs.clear();
  for (const odcinek& o : program_.odcinki) tabs.push_back(o.nazwa);
  if (tabs.empty()) return;
  tab_index = std::min<std::uint16_t>(active_tab, static_cast<std::uint16_t>(tabs.size() - 1));
  program_.biezacy_odcinek = tab_index;
  tab_profile_newChange(tab_index);
}

void TForm1::profil_utworzony(std::uint16_t nowy, bool odswiez_tabs) {
  sb_LockTabShifting_Enabled = program_.odcinki.size() > 1;
  if (odswiez_tabs) tabs_odswiez(nowy);
}

void TForm1::profile_wyczyszczone(bool odswiez_tabs) {
  if (odswiez_tabs) tabs_odswiez(0);
}

void TForm1::zapisz_opcje_ll(const std::string& plik, std::string_view typ, bool clear_ll) {
  zen::zapisz_opcje_ll(program_, plik, typ, clear_ll);
}

bool TForm1::zapisz_opcje(const std::string& plik, std::string_view typ) {
  return zen::zapisz_opcje(program_, plik, typ);
}

void TForm1::czytaj_opcje(const std::string& plik, std::string_view typ) { zen::czytaj_opcje(program_, plik, typ); }

bool TForm1::contr2var() { return program_.okno_opcji->contr2var(); }

std::uint8_t TForm1::TitleNr(std::string_view title_id, std::string_view title_desc) const {
  return zen::TitleNr(program_.okno_opcji->zmienne.wiersze_tabeli, title_id, title_desc);
}

void TForm1::dodaj_parametry_wiersza_tabeli(std::string_view wiersz) {
  zen::dodaj_parametry_wiersza_tabeli(program_.okno_opcji->zmienne.wiersze_tabeli, wiersz);
}

void TForm1::var2contr(std::string_view typ) { program_.okno_opcji->var2contr(typ); }

}  // namespace zen

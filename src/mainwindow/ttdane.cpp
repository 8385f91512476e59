#include "mainwindow/ttdane.h"

#include "configuration/language_keys.h"
#include "configuration/ttopcje.h"
#include "mainwindow/main_context.h"
#include "model/lowercase.h"
#include "model/project_file.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <algorithm>
#include <filesystem>

namespace zen {

namespace {

// The options dialog's tree node of its page "Kadra".
constexpr int kWezelKadry = 1;
constexpr ControlKey kPracownicy{"sag_Workers"};

}  // namespace

std::array<std::array<std::string, 4>, ilosc_projektantow> PracownicyOpcji::pracownicy() const {
  std::array<std::array<std::string, 4>, ilosc_projektantow> lista;
  if (program_.okno_opcji == nullptr) return lista;
  const GridCells& g = program_.okno_opcji->kontrolki.grid(kPracownicy);
  for (std::size_t r = 0; r < ilosc_projektantow; ++r)
    for (std::size_t c = 0; c < 4; ++c) lista[r][c] = g.cell(static_cast<int>(c), static_cast<int>(r + 1));
  return lista;
}

void PracownicyOpcji::pokaz_strone_kadry() {
  if (program_.okno_opcji != nullptr) program_.okno_opcji->pokaz(kWezelKadry);
}

const std::array<const char*, 17> Ttdane::tytuly_wierszy{
    "Inwestor",      "Miejscowość inwestora", "Kod pocztowy inwestora", "Poczta inwestora",
    "Obiekt",        "Inwestycja",            "Miejscowość",            "Kod pocztowy",
    "Poczta",        "Gmina",                 "Nr działki",             "Branża",
    "Nr zlecenia",   "Data",                  "Pole własne 1",          "Pole własne 2",
    "Pole własne 3"};

const std::array<const char*, 5> Ttdane::tytuly_kolumn_kadry{"Lp.", "Imię i nazwisko", "Funkcja",
                                                             "Nr uprawnień", "Specjalność"};

Ttdane::Ttdane(MainContext& program) : Form("Ttdane", "Podstawowe parametry projektu"), program_(program) {
  sag_MainData[1][0] = "Wartość";
  for (std::size_t r = 1; r < wiersze_danych; ++r) sag_MainData[0][r] = tytuly_wierszy[r - 1];
  for (std::size_t c = 0; c < sag_dane_kadra.size(); ++c) sag_dane_kadra[c][0] = tytuly_kolumn_kadry[c];
  for (std::size_t r = 1; r < wiersze_kadry; ++r) sag_dane_kadra[0][r] = std::to_string(r);
  // The window's texts, for the language.
  add_items("PageControl1", platform::ComponentKind::TabControl, {"&Dane główne", "&Projektanci"});
  add_components({{"b_Clear", platform::ComponentKind::Caption, "Czyść"},
                  {"b_PasteFromFile", platform::ComponentKind::Caption, "Wklej z pliku..."},
                  {"a_CopyData", platform::ComponentKind::Action, "Kopiuj dane"},
                  {"a_PasteData", platform::ComponentKind::Action, "Wklej"},
                  {"b_Close", platform::ComponentKind::Caption, "Zamknij"}});
}

projekt_dane& Ttdane::cel() {
  if (kosztorys_ != nullptr && kosztorys_->pokazany()) {
    if (projekt_dane* dane = kosztorys_->dane_biezacego()) return *dane;
  }
  return program_.biezacy_projekt.dane;
}

void Ttdane::po_zmianie(const projekt_dane& dane, const projekt_dane& przed) {
  if (dane == przed) return;
  if (&dane == &program_.biezacy_projekt.dane) program_.flagi_projektu[f_zmodyfikowany] = 1;
  else if (kosztorys_ != nullptr) kosztorys_->oznacz_zmiane();
}

void Ttdane::pokaz_dane() { odswiez_dane_proj(program_.biezacy_projekt.dane, "all", false); }

void Ttdane::odswiez_dane_proj(const projekt_dane& dane, const std::string& gdzie, bool temp) {
  sag_MainData_szary = temp;
  if (gdzie == "all" || gdzie == "main") {
    for (std::size_t i = 0; i < pola_dane_proj.size(); ++i) sag_MainData[1][i + 1] = pole(dane, i);
  }
  Refresh();
}

kadra_projektu Ttdane::kadra() const {
  kadra_projektu k;
  for (std::size_t r = 0; r < ilosc_projektantow; ++r)
    for (std::size_t c = 0; c < 4; ++c) k[r][c] = sag_dane_kadra[c + 1][r + 1];
  return k;
}

void Ttdane::ustaw_kadre(const kadra_projektu& k) {
  for (std::size_t r = 0; r < ilosc_projektantow; ++r)
    for (std::size_t c = 0; c < 4; ++c) sag_dane_kadra[c + 1][r + 1] = k[r][c];
  Refresh();
}

void Ttdane::czysc_parametry_projektu_kadra() { ustaw_kadre(kadra_projektu{}); }

void Ttdane::sag_MainDataFinishCellEditing(int row, const std::string& tekst) {
  if (row < 1 || row > static_cast<int>(pola_dane_proj.size())) return;
  sag_MainData[1][static_cast<std::size_t>(row)] = tekst;
  projekt_dane& dane = cel();
  const projekt_dane przed = dane;
  pole(dane, static_cast<std::size_t>(row - 1)) = tekst;
  po_zmianie(dane, przed);
}

void Ttdane::sag_MainDataCopyCell(int row) {
  if (row < 0 || row >= static_cast<int>(wiersze_danych)) return;
  program_.platform.clipboard->set_text(sag_MainData[1][static_cast<std::size_t>(row)]);
}

void Ttdane::sag_MainDataPasteCell(int row) {
  // The pasted text is stored like a finished edit, so it is kept in the
  // description and not only shown in the cell.
  sag_MainDataFinishCellEditing(row, std::string(trim_blanks(program_.platform.clipboard->text())));
  Refresh();
}

void Ttdane::sag_dane_kadraFinishCellEditing(int col, int row, const std::string& tekst) {
  if (col < 1 || col > 4 || row < 1 || row > static_cast<int>(ilosc_projektantow)) return;
  // The file keeps a row's cells joined by "¤": a cell cannot hold one.
  sag_dane_kadra[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] =
      bez_znakow_niedozwolonych_w_pozycji(tekst);
}

void Ttdane::sag_dane_kadraSelectCell(int col, int row) {
  sag_dane_kadra_Col = col;
  sag_dane_kadra_Row = row;
  schowaj_liste();
}

void Ttdane::sag_dane_kadraKeyUp(Klawisz klawisz, int col, int row, const std::string& tekst) {
  if (col != 1) return;
  if (klawisz == Klawisz::Backspace || klawisz == Klawisz::Up || klawisz == Klawisz::Down) return;
  sag_dane_kadra_Col = col;
  sag_dane_kadra_Row = row;
  pokaz_liste(col, row, tekst);
}

std::string Ttdane::muv_CustomizeList() const {
  return zen::muv_CustomizeList(program_.okno_opcji != nullptr ? program_.okno_opcji->plik_jezyka : std::string());
}

void Ttdane::pokaz_liste(int col, int row, const std::string& tekst) {
  lb_listy_Items.clear();
  lb_listy_pracownicy_.clear();
  if (pracownicy_ != nullptr) {
    for (const auto& pracownik : pracownicy_->pracownicy()) {
      if (pracownik[0].empty()) continue;
      lb_listy_Items.push_back(pracownik[0]);
      lb_listy_pracownicy_.push_back(pracownik);
    }
  }
  lb_listy_Items.emplace_back();
  lb_listy_Items.push_back(muv_CustomizeList());

  const std::string poczatek = male_litery(tekst);
  const auto znaleziony = std::find_if(lb_listy_Items.begin(), lb_listy_Items.end(), [&](const std::string& s) {
    return male_litery(s).starts_with(poczatek);
  });
  if (znaleziony == lb_listy_Items.end()) {
    schowaj_liste();
    return;
  }
  lb_listy_ItemIndex = static_cast<int>(znaleziony - lb_listy_Items.begin());
  lb_listy_TopIndex = std::max(0, lb_listy_ItemIndex - 1);
  lb_listy_Col = col;
  lb_listy_Row = row;
  lb_listy_Visible = true;
  Refresh();
}

void Ttdane::schowaj_liste() {
  if (!lb_listy_Visible) return;
  lb_listy_Visible = false;
  Refresh();
}

bool Ttdane::lb_listyKeyDown(Klawisz klawisz) {
  if (!lb_listy_Visible) return false;
  const int ostatni = static_cast<int>(lb_listy_Items.size()) - 1;
  switch (klawisz) {
    case Klawisz::Enter: lb_listyChoose(); return true;
    case Klawisz::Escape: schowaj_liste(); return true;
    case Klawisz::Up:
      lb_listy_ItemIndex = std::max(0, lb_listy_ItemIndex - 1);
      Refresh();
      return true;
    case Klawisz::Down:
      lb_listy_ItemIndex = std::min(ostatni, lb_listy_ItemIndex + 1);
      Refresh();
      return true;
    case Klawisz::Left:
    case Klawisz::Right:
    case Klawisz::Delete:
    case Klawisz::Znak: return false;
    default: return true;
  }
}

void Ttdane::lb_listyChoose() {
  const int i = lb_listy_ItemIndex;
  const int n = static_cast<int>(lb_listy_Items.size());
  if (!lb_listy_Visible || i < 0 || i >= n) return;
  if (i == n - 1) {
    // The last entry opens the worker list for editing.
    lb_listy_Visible = false;
    if (pracownicy_ != nullptr) pracownicy_->pokaz_strone_kadry();
    Refresh();
    return;
  }
  const auto row = static_cast<std::size_t>(std::clamp(lb_listy_Row, 1, static_cast<int>(ilosc_projektantow)));
  const auto col = static_cast<std::size_t>(std::clamp(lb_listy_Col, 1, 4));
  if (i < static_cast<int>(lb_listy_pracownicy_.size())) {
    const auto& pracownik = lb_listy_pracownicy_[static_cast<std::size_t>(i)];
    for (std::size_t c = 1; c <= 3; ++c) sag_dane_kadra[c + 1][row] = pracownik[c];
  } else {
    for (std::size_t c = 2; c <= 4; ++c) sag_dane_kadra[c][row].clear();
  }
  sag_dane_kadra[col][row] = lb_listy_Items[static_cast<std::size_t>(i)];
  lb_listy_Visible = false;
  Refresh();
}

void Ttdane::b_ClearClick() {
  auto& messages = program_.messages();
  const std::string usuwanie_danych = read_lang_msg(program_, "msg_DataDeleting", "Usuwanie danych...");
  if (PageControl_ActivePage == ts_Main) {
    if (messages.ask(read_lang_msg(program_, "msg_DataDeleteAllQuestion", "Czy usunąć wszystkie dane z poniższej tabeli?"),
                     usuwanie_danych, platform::Buttons::YesNo,
                     platform::Icon::Question) != platform::Answer::Yes)
      return;
    const projekt_dane przed = program_.biezacy_projekt.dane;
    czysc_dane_proj2(program_.biezacy_projekt.dane);
    po_zmianie(program_.biezacy_projekt.dane, przed);
    pokaz_dane();
  } else {
    if (messages.ask(read_lang_msg(program_, "msg_DataDeleteDesignersQuestion",
                                   "Czy usunąć dane projektantów z poniższej tabeli?"),
                     usuwanie_danych,
                     platform::Buttons::YesNo, platform::Icon::Question) != platform::Answer::Yes)
      return;
    czysc_parametry_projektu_kadra();
  }
}

void Ttdane::b_PasteFromFileClick() {
  platform::FileDialogRequest request;
  request.title = read_lang_msg(program_, "d_ProjectOpen", "Otwórz projekt");
  request.filter = read_lang_msg(program_, "d_ProjectOpenFilter",
                                 "projekt zentaril (.zen)|*.zen|projekt zentaril 1.x (.txt)|*.txt");
  request.initial_dir = katalog_wklejania_.empty() ? program_.katalog_projektow : katalog_wklejania_;
  request.default_ext = "zen";
  const auto plik = program_.platform.file_dialogs->open_file(request);
  // The dialog starts next time in the folder the settings name.
  katalog_wklejania_ = ini_czytaj_zapisz(program_.katalog_konfiguracji + "zentaril.ini", "program", "path",
                                         program_.katalog_dokumentow);
  if (!plik || male_litery(std::filesystem::path(*plik).extension().string()) != ".zen") return;

  // The project's own file encoding is not touched: the description is read on its own.
  const projekt_dane z_pliku = czytaj_dane_proj(*plik);
  odswiez_dane_proj(z_pliku, "all", true);
  if (program_.messages().ask(read_lang_msg(program_, "msg_DataAcceptQuestion", "Czy zatwierdzić te dane?"),
                              read_lang_msg(program_, "msg_DataAccept", "Potwierdź dane"), platform::Buttons::YesNo,
                              platform::Icon::Question) == platform::Answer::Yes) {
    const projekt_dane przed = program_.biezacy_projekt.dane;
    program_.biezacy_projekt.dane = z_pliku;
    po_zmianie(program_.biezacy_projekt.dane, przed);
  }
  pokaz_dane();
}

void Ttdane::a_CopyDataExecute() { program_.platform.clipboard->set_text(dane_proj_do_schowka(cel())); }

void Ttdane::a_PasteDataExecute() {
  projekt_dane& dane = cel();
  const projekt_dane przed = dane;
  dane = dane_proj_ze_schowka(program_.platform.clipboard->text());
  po_zmianie(dane, przed);
  odswiez_dane_proj(dane, "main", false);
}

void Ttdane::FormClose() {
  schowaj_liste();
  if (kosztorys_ != nullptr && kosztorys_->pokazany()) kosztorys_->odswiez_zakladki();
}

}  // namespace zen

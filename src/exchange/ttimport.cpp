#include "exchange/ttimport.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/cell_codec.h"
#include "model/columns.h"
#include "model/language_format.h"
#include "model/node_ops.h"
#include "model/number_forms.h"
#include "model/profile_list.h"
#include "model/project.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"

#include <algorithm>
#include <array>

namespace zen {

namespace {

constexpr int kEnter = 0x0D;

// Node columns the import never writes: computed or object columns.
bool importowalna(std::string_view klucz) {
  return !klucz.empty() && klucz != "pipe" && klucz != "obiekt" && klucz != "kol" && klucz != "osl" &&
         klucz != "flow" && klucz != "user1";
}

struct Podpis {
  const char* nazwa;
  platform::ComponentKind rodzaj;
  const char* tekst;
};

constexpr std::array<Podpis, 12> podpisy{{
    {"cb_Space", platform::ComponentKind::Caption, "Spacja"},
    {"cb_Tab", platform::ComponentKind::Caption, "Tabulator"},
    {"cb_Comma", platform::ComponentKind::Caption, "Przecinek"},
    {"cb_Semicolon", platform::ComponentKind::Caption, "Średnik"},
    {"cb_Other", platform::ComponentKind::Caption, "Inny"},
    {"cb_SkipHeader", platform::ComponentKind::Caption, "Pomiń wiersze nagłówkowe"},
    {"gb_Target", platform::ComponentKind::Caption, "Importuj do "},
    {"rb_ToNewProfile", platform::ComponentKind::Caption, "Importuj do nowego profilu"},
    {"rb_ToCurrentProfile", platform::ComponentKind::Caption, "Importuj do bieżącego profilu "},
    {"cb_Add", platform::ComponentKind::Caption, "Dodaj nowe węzły z importowanymi danymi"},
    {"rb_UpdateNodes", platform::ComponentKind::Caption, "Aktualizuj dane w węzłach"},
    {"b_OK", platform::ComponentKind::Caption, "Importuj"},
}};

}  // namespace

TtImport::TtImport(OptionsContext& program) : Form("TtImport", "Import danych"), program_(program) {}

void TtImport::FormCreate() {
  for (const Podpis& p : podpisy) {
    platform::Component c;
    c.name = p.nazwa;
    c.kind = p.rodzaj;
    c.caption = p.tekst;
    add_component(std::move(c));
  }
}

std::string TtImport::podpis(std::string_view nazwa) const {
  for (const platform::Component& c : components)
    if (c.name == nazwa) return c.caption;
  return {};
}

Separatory TtImport::separatory() const {
  return Separatory{cb_Space, cb_Tab, cb_Comma, cb_Semicolon, cb_Other, e_OtherSeparatorValue};
}

int TtImport::naglowek() const {
  return cb_SkipHeader ? std::clamp(se_header_count, 0, se_header_count_MaxValue) : 0;
}

bool TtImport::wczytaj(const std::string& plik) {
  std::string bajty;
  if (!platform::read_file(plik, bajty)) {
    program_.messages().show(komunikat_nieodczytanego_pliku(program_.komunikaty_jezyka, plik), program_.tytul_programu,
                             platform::Icon::Error);
    return false;
  }
  linie = linie_importu(bajty);
  const std::size_t j = zgadnij_naglowek(linie);
  se_header_count = static_cast<int>(std::min<std::size_t>(j, se_header_count_MaxValue));
  cb_SkipHeader = j > 0;
  const bool pusty = program_.biezacy_odcinek >= program_.odcinki.size() ||
                     program_.odcinki[program_.biezacy_odcinek].wezly.empty();
  if (pusty) ustaw_cel(1);
  else rb_ToCurrentProfile = false;
  cb_SkipHeader_Tag = -static_cast<int>(std::min<std::size_t>(linie.size(), 0x7fffffff));
  Bar_Panel1 = plik;
  return true;
}

void TtImport::FormShow() {
  lb_Columns.clear();
  lb_Columns.push_back({-1, "---- " + read_lang_msg(program_, "msg_Clear", "Wyczyść") + " ----"});
  for (std::size_t p = 0; p < liczba_kolumn; ++p) {
    const auto pozycja = static_cast<std::uint8_t>(p);
    const std::string_view klucz = klucz_na_pozycji(program_.kolejnosc_w_siatce, pozycja);
    if (!importowalna(klucz)) continue;
    const std::uint8_t rodzaj = program_.kolejnosc_w_siatce[p] % 100;
    std::string tytul = program_.okno_opcji != nullptr ? program_.okno_opcji->zmienne.nazwy_kolumn[rodzaj] : "";
    if (tytul.empty()) tytul = std::string(klucz);
    lb_Columns.push_back({static_cast<int>(p), std::move(tytul)});
  }
  if (lb_Columns_ItemIndex >= static_cast<int>(lb_Columns.size())) lb_Columns_ItemIndex = -1;
  refresh();
}

void TtImport::refresh() {
  const Separatory s = separatory();
  const std::size_t h = static_cast<std::size_t>(naglowek());
  sag.wyczysc(1);
  int kolumny = 1;
  for (std::size_t i = h, wiersz = 1; i < linie.size() && wiersz <= wiersze_podgladu; ++i, ++wiersz) {
    const std::vector<std::string> pola = rozbij_linie(linie[i], s);
    if (i == h) kolumny = std::max<int>(static_cast<int>(std::min<std::size_t>(pola.size(), 1000)), 1);
    for (std::size_t k = 0; k < pola.size() && static_cast<int>(k) < kolumny; ++k)
      sag.set_Cells(static_cast<int>(k), static_cast<int>(wiersz), pola[k]);
  }
  sag.set_col_count(kolumny);
  sag_Tags.resize(static_cast<std::size_t>(kolumny), -1);
  if (sag.Col >= kolumny) sag.Col = kolumny - 1;
  const std::size_t danych = linie.size() > h ? linie.size() - h : 0;
  Bar_Panel0 = format_int(static_cast<std::int64_t>(danych));
  refresh_titles();
}

void TtImport::refresh_titles() {
  sag_TitleBold.assign(sag_Tags.size(), false);
  rb_UpdateNodes_Enabled = false;
  const std::uint8_t wez = pozycja_klucza(program_.mapa_kolumn, "wez");
  for (std::size_t k = 0; k < sag_Tags.size(); ++k) {
    std::string tytul;
    for (const ElementListy& e : lb_Columns)
      if (sag_Tags[k] >= 0 && e.pozycja == sag_Tags[k]) tytul = e.tekst;
    sag_TitleBold[k] = !tytul.empty();
    sag.set_Cells(static_cast<int>(k), 0, tytul);
    if (sag_Tags[k] >= 0 && sag_Tags[k] == wez) rb_UpdateNodes_Enabled = true;
  }
  if (!rb_UpdateNodes_Enabled && rb_UpdateNodes) rb_UpdateNodes = false;
  Refresh();
}

void TtImport::e_OtherSeparatorValueChange() {
  if (!e_OtherSeparatorValue.empty()) cb_Other = true;
  refresh();
}

void TtImport::sagClick(int col) {
  if (col < 0 || col >= sag.ColCount) return;
  sag.Col = col;
  sag.Selection = TGridRect{col, 1, col, sag.RowCount - 1};
  Refresh();
}

void TtImport::lb_ColumnsDblClick() {
  if (lb_Columns_ItemIndex < 0 || lb_Columns_ItemIndex >= static_cast<int>(lb_Columns.size())) return;
  if (sag.Col < 0 || static_cast<std::size_t>(sag.Col) >= sag_Tags.size()) return;
  sag_Tags[static_cast<std::size_t>(sag.Col)] = lb_Columns[static_cast<std::size_t>(lb_Columns_ItemIndex)].pozycja;
  refresh_titles();
}

void TtImport::lb_ColumnsKeyDown(int key) {
  if (key == kEnter) lb_ColumnsDblClick();
}

void TtImport::ustaw_cel(int cel) {
  rb_ToNewProfile = cel == 0;
  rb_ToCurrentProfile = cel == 1;
  rb_UpdateNodes = cel == 2 && rb_UpdateNodes_Enabled;
}

std::vector<std::vector<std::string>> TtImport::przyjete_wiersze() const {
  const Separatory s = separatory();
  std::vector<std::vector<std::string>> wiersze;
  std::size_t wzorzec = 0;
  for (std::size_t i = static_cast<std::size_t>(naglowek()); i < linie.size(); ++i) {
    std::vector<std::string> pola = rozbij_linie(linie[i], s);
    if (wiersze.empty() && wzorzec == 0) wzorzec = std::max<std::size_t>(pola.size(), 1);
    if (pola.size() == wzorzec) wiersze.push_back(std::move(pola));
  }
  return wiersze;
}

void TtImport::zapisz_pole(std::uint16_t tab, std::uint16_t wez, std::string_view klucz, const std::string& tekst) {
  wezel& w = program_.odcinki[tab].wezly[wez];
  if (klucz == "wez") {
    w.wez = tekst;
    return;
  }
  if (klucz == "kom" || klucz == "mat") {
    (klucz == "kom" ? w.kom : w.mat) = tekst;
    return;
  }
  if (klucz == "sflow" || klucz == "rad_h") return;
  const char separator = program_.okno_opcji != nullptr ? program_.okno_opcji->separator : default_separator;
  const std::string t = popraw_separator(tekst, separator);
  const double s1 = wyciag(program_, t, "s1", separator);
  const double s2 = wyciag(program_, t, "s2", separator);
  const dwie_wart para{s1, s2};
  if (klucz == "ter") w.ter = w.ter_obl = para;
  else if (klucz == "terp") w.terp = w.terp_obl = para;
  else if (klucz == "lin") w.lin = w.lin_obl = para;
  else if (klucz == "lin2") w.lin2 = w.lin2_obl = para;
  else if (klucz == "dno") w.dno = para;
  else if (klucz == "zag") w.zag = para;
  else if (klucz == "fi") w.fi = para;
  else if (klucz == "szer") w.szer = para;
  else if (klucz == "dlug") w.dlug = s1;
  else if (klucz == "odl") w.odl = s1;
  else if (klucz == "spad") w.spad = s1;
  else if (klucz == "kat") w.kat = s1;
  else if (klucz == "rad") w.rad = s1;
  else if (klucz == "wsplx") w.wsplx = s1;
  else if (klucz == "wsply") w.wsply = s1;
  else if (klucz == "scale") {
    const RoundingMode tryb =
        program_.okno_opcji != nullptr ? program_.okno_opcji->tryb_zaokraglania() : RoundingMode::nearest_even;
    const auto skala = round_to_int64(s1, tryb);
    if (skala && *skala >= INT32_MIN && *skala <= INT32_MAX) w.scale = static_cast<std::int32_t>(*skala);
  }
}

void TtImport::b_OKClick() {
  if (!b_OK_Enabled()) return;
  const std::vector<std::vector<std::string>> wiersze = przyjete_wiersze();
  const std::size_t danych =
      linie.size() > static_cast<std::size_t>(naglowek()) ? linie.size() - static_cast<std::size_t>(naglowek()) : 0;
  // The assigned fields: the field index and the key of its node column.
  std::vector<std::pair<std::size_t, std::string_view>> pola;
  std::optional<std::size_t> pole_nazwy;
  for (std::size_t k = 0; k < sag_Tags.size(); ++k) {
    if (sag_Tags[k] < 0) continue;
    const std::string_view klucz =
        klucz_na_pozycji(program_.kolejnosc_w_siatce, static_cast<std::uint8_t>(sag_Tags[k]));
    if (!importowalna(klucz)) continue;
    pola.emplace_back(k, klucz);
    if (klucz == "wez") pole_nazwy = k;
  }
  const auto przelicz_i_zamknij = [this] {
    if (program_.okno_glowne != nullptr) program_.okno_glowne->przelicz(program_.biezacy_odcinek, false, brak_kolumny);
    ModalResult = platform::mrOk;
    Close();
  };

  if (rb_UpdateNodes) {
    if (!pole_nazwy) {
      program_.messages().show(
          read_lang_msg(program_, "msg_UpdateNodes",
                        "Wśród importowanych danych musi znajdować się i być oznaczona kolumna zawierająca nazwy węzłów"),
          program_.tytul_programu, platform::Icon::Warning);
      return;
    }
    for (const auto& wiersz : wiersze) {
      const std::string& nazwa = wiersz[*pole_nazwy];
      if (nazwa.empty()) continue;
      for (std::size_t t = 0; t < program_.odcinki.size(); ++t)
        for (std::size_t n = 0; n < program_.odcinki[t].wezly.size(); ++n) {
          if (program_.odcinki[t].wezly[n].wez != nazwa) continue;
          for (const auto& [k, klucz] : pola)
            if (klucz != "wez" && k < wiersz.size() && !wiersz[k].empty())
              zapisz_pole(static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(n), klucz, wiersz[k]);
        }
    }
    program_.flagi_projektu[f_zmodyfikowany] = 1;
    przelicz_i_zamknij();
    return;
  }

  if (rb_ToNewProfile) {
    const std::string nazwa = "profil" + format_int(new_profil_number(program_, "profil"));
    const std::uint16_t nowy = prof_kreator(program_, -1, nazwa, true, false);
    if (nowy == brak_indeksu) {
      program_.messages().show(komunikat_limitu_profili(program_), program_.tytul_programu, platform::Icon::Warning);
      return;
    }
    program_.biezacy_odcinek = nowy;
    if (program_.okno_glowne != nullptr) program_.okno_glowne->tabs_odswiez(nowy);
  }
  if (program_.biezacy_odcinek >= program_.odcinki.size()) return;
  const std::uint16_t tab = program_.biezacy_odcinek;
  std::vector<wezel>& wezly = program_.odcinki[tab].wezly;
  if (rb_ToCurrentProfile && !cb_Add && !wezly.empty()) {
    const std::string pytanie = formatuj_jezyk(
        read_lang_msg(program_, "msg_ImportRewriteExistingDataQuestion",
                      "Istniejące dane zostaną nadpisane importowanymi. %sKontynuować?"),
        {"\r"});
    if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::OkCancel,
                                platform::Icon::Question) != platform::Answer::Ok) {
      przelicz_i_zamknij();
      return;
    }
  }
  const std::size_t poczatek = cb_Add ? wezly.size() : 0;
  const std::size_t potrzeba = cb_Add ? wezly.size() + wiersze.size() : std::max(wezly.size(), wiersze.size());
  if (!sprawdz_liczbe_z_zewnatrz(program_, potrzeba, maks_wezlow, read_lang_msg(program_, "msg_Nodes", "węzłów"))) {
    przelicz_i_zamknij();
    return;
  }
  while (wezly.size() < potrzeba) {
    wezel w = czysty_wezel(program_);
    w.id = nastepny_id_wezla(program_, tab);
    if (w.id == brak_indeksu) break;
    wezly.push_back(std::move(w));
  }
  for (std::size_t r = 0; r < wiersze.size() && poczatek + r < wezly.size(); ++r)
    for (const auto& [k, klucz] : pola)
      if (k < wiersze[r].size() && !wiersze[r][k].empty())
        zapisz_pole(tab, static_cast<std::uint16_t>(poczatek + r), klucz, wiersze[r][k]);
  program_.flagi_projektu[f_zmodyfikowany] = 1;

  std::string podpowiedz = formatuj_jezyk(
      read_lang_msg(program_, "msg_NodesDataImported", "Zaimportowano dane do %d węzłów."),
      {wiersze.size()});
  if (wiersze.size() != danych)
    podpowiedz += "\r\n" + formatuj_jezyk(read_lang_msg(program_, "msg_NodesDataImportOmmited",
                                                         "%sPominięto import %d węzłów z powodu niezgodności ilości "
                                                         "kolumn w stosunku do pierwszego importowanego węzła "),
                                           {"\r\n", danych - wiersze.size()});
  if (program_.obserwator != nullptr) program_.obserwator->show_hint(podpowiedz);
  przelicz_i_zamknij();
}

}  // namespace zen

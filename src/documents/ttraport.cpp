/*
 * Shows earthwork, depth, slope and length figures and a list of materials, either for one profile
 * or for the whole project. Opening the window fills the profile list when asked to, then the
 * grids, and only then runs the modal loop. The selected list entry drives everything: its index
 * is the profile's index, and the last of several entries means the totals. A double click on a
 * row with an extreme value leads to the node where it lies. Row numbers are shared by the title
 * table, the value arrays and the switches, so they must change together.
 */
#include "documents/ttraport.h"

#include "configuration/cad_palette.h"
#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "documents/ttwarnings.h"
#include "model/node_names.h"
#include "model/number_forms.h"
#include "model/unit_codes.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <cmath>

namespace zen {

namespace {

struct OpisWiersza {
  const char* tytul;
  const char* jednostka;
};
// The order is a contract. Rows 4 to 7 and 10 are the extremes with a node, row 9 is a count, rows
// 1 and 2 have hints, and both value arrays in lb_ProfileListChange follow the same order. Rows 6
// and 7 have no unit here because FormShow writes the one chosen in the options.
constexpr std::array<OpisWiersza, Ttraport::liczba_wierszy> wiersze_statystyk = {{
    {"Objętość wykopów", "m3"},
    {"Objętość obsypki", "m3"},
    {"Objętość podsypki", "m3"},
    {"Objętość nasypów", "m3"},
    {"Zagłębienie maksymalne", "m"},
    {"Zagłębienie minimalne", "m"},
    {"Spadek maksymalny", ""},
    {"Spadek minimalny", ""},
    {"Długość", "m"},
    {"Ilość odcinków", "szt."},
    {"Najdłuższy odcinek", "m"},
    {"Powierzchnia darni", "m2"},
    {"Powierzchnia ścian", "m2"},
    {"Objętość wymiany gruntu", "m3"},
    {"Powierzchnia uzbrojenia", "m2"},
}};

// The rows whose figure has a node where it lies: the statistics row and the
// column of the node grid to select there.
std::optional<kolumna> kolumna_ekstremum(int wiersz) {
  switch (wiersz) {
    case 4:
    case 5: return k_zag;
    case 6:
    case 7: return k_spad;
    case 10: return k_dlug;
    default: return std::nullopt;
  }
}

// The node of the extreme of row `wiersz` held by a profile (−1: none).
int wezel_ekstremum(const odcinek& o, int wiersz) {
  double w = -1;
  switch (wiersz) {
    case 4: w = o.stat_zaglebienie_maks_wezel; break;
    case 5: w = o.stat_zaglebienie_min_wezel; break;
    case 6: w = o.stat_spadek_maks_wezel; break;
    case 7: w = o.stat_spadek_min_wezel; break;
    case 10: w = o.stat_odcinek_maks_wezel; break;
    default: break;
  }
  // The range is tested before the cast, because converting NaN or a value too large for int is
  // undefined.
  return std::isfinite(w) && w >= 0 && w < 65536 ? static_cast<int>(w) : -1;
}

// The project's extremes hold the profile as well as the node, so the whole record is returned;
// nullptr means the row has no extreme.
const ekstremum_projektu* ekstremum(const projekt& p, int wiersz) {
  switch (wiersz) {
    case 4: return &p.stat_zaglebienie_maks;
    case 5: return &p.stat_zaglebienie_min;
    case 6: return &p.stat_spadek_maks;
    case 7: return &p.stat_spadek_min;
    case 10: return &p.stat_odcinek_maks;
    default: return nullptr;
  }
}

// Cells are separated by tabs and each row ends with CR LF. Being a template, it takes both the
// fixed statistics grid and the growing materials grid.
std::string kopia_siatki(const auto& wiersze) {
  std::string tekst;
  for (const auto& wiersz : wiersze) {
    for (std::size_t k = 0; k < wiersz.size(); ++k) {
      if (k > 0) tekst += '\t';
      tekst += wiersz[k];
    }
    tekst += "\r\n";
  }
  return tekst;
}

}  // namespace

UstawieniaStatystyk ustawienia_statystyk(const OptionsContext& program) {
  UstawieniaStatystyk u;
  if (program.okno_opcji == nullptr) return u;
  const Ttopcje& o = *program.okno_opcji;
  u.separator = o.separator;
  // A negative index, meaning no selection, becomes 0, the mode in which format_spadku leaves the
  // slope unscaled.
  u.tryb_spadku = std::max(o.kontrolki.item_index("cb_GradientMode"), 0);
  u.miejsca_spadku = o.zmienne.miejsca_dziesietne_kolumn[rk_spad];
  u.jednostka_spadku = o.zmienne.jednostki_kolumn[rk_spad];
  u.wysokosc_obsypki = o.zmienne.wysokosc_obsypki;
  u.wysokosc_podsypki = o.zmienne.wysokosc_podsypki;
  return u;
}

// A slope of 5 is shown as 5, 50 or 20 in modes 0, 1 and 2. A zero slope stays 0 in mode 2 instead
// of being divided by.
std::string format_spadku(double spadek, const UstawieniaStatystyk& u) {
  double w = spadek;
  if (u.tryb_spadku == 1) w = spadek * 10;
  else if (u.tryb_spadku == 2) w = spadek == 0 ? 0 : 100 / spadek;
  return format_fixed(w, u.miejsca_spadku, u.separator);
}

Ttraport::Ttraport(OptionsContext& program) : Form("Ttraport", "Statystyki"), program_(program) {
  // The window's texts, for the language.
  using K = platform::ComponentKind;
  add_components({{"l_NetworkType", K::Label, "Rodzaj sieci:"},
                  {"sb_GoToNode", K::Caption, "Przejdź do węzła"},
                  {"sb_CopyToClipboard", K::Caption, "Kopiuj", "Kopiuj tabelę do schowka"},
                  {"b_OK", K::Caption, "&OK"}});
  add_items("PageControl1", K::TabControl, {"&Statystyka", "&Materiały"});
  // Titles and units are written once here; the third column belongs to lb_ProfileListChange.
  for (std::size_t i = 0; i < wiersze_statystyk.size(); ++i) {
    sag_Stat[i][0] = wiersze_statystyk[i].tytul;
    sag_Stat[i][1] = wiersze_statystyk[i].jednostka;
  }
  sag_mat = {{"Nazwa", "Ilość", "Jedn."}, {"", "", ""}};
}

// Splits the list text at line feeds and drops a carriage return before them. An empty line in the
// middle still becomes an entry, so later indices do not shift, and a final line feed adds none.
// The last entry ends up selected; an empty list gives -1.
void Ttraport::wypelnij_liste_profili() {
  lb_ProfileList_Items.clear();
  const std::string lista = tworz_liste_profili(program_, true);
  std::size_t od = 0;
  while (od < lista.size()) {
    std::size_t koniec = lista.find('\n', od);
    if (koniec == std::string::npos) koniec = lista.size();
    std::string linia = lista.substr(od, koniec - od);
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    lb_ProfileList_Items.push_back(std::move(linia));
    od = koniec + 1;
  }
  lb_ProfileList_ItemIndex = static_cast<int>(lb_ProfileList_Items.size()) - 1;
}

// With a single entry there is no totals line, so that entry is the profile itself.
bool Ttraport::wszystkie_wybrane() const {
  return lb_ProfileList_Items.size() >= 2 &&
         lb_ProfileList_ItemIndex == static_cast<int>(lb_ProfileList_Items.size()) - 1;
}

int Ttraport::pokaz_statystyki(bool ctrl) {
  if (odswiezanie) odswiezanie->uaktualnij_projekt();
  // The profiles as they are now, all drawn ones selected, as the statistics
  // of a drawing leave the box.
  wypelnij_liste_profili();
  return pokaz(ctrl);
}

// Keeps the present list and selection, unlike pokaz_statystyki. Visible must be set before
// FormShow, which reports errors only when the window is visible.
int Ttraport::pokaz(bool ctrl) {
  Visible = true;
  FormShow(ctrl);
  return ShowModal();
}

void Ttraport::FormShow(bool ctrl) {
  cb_NetworkType_Items = {read_lang_msg(program_, "msg_AllMedia", "wszystkie media")};
  for (const std::string& n : nazwy_typow_sieci()) cb_NetworkType_Items.push_back(n);
  cb_NetworkType_ItemIndex = 0;
  if (ostrzezenia) ostrzezenia->err_lok();
  const UstawieniaStatystyk u = ustawienia_statystyk(program_);
  sag_Stat[6][1] = sag_Stat[7][1] = "[" + u.jednostka_spadku + "]";
  lb_ProfileListChange();
  bool bledy = false;
  for (const error_spec& e : program_.lista_ostrzezen)
    if (e.kind != u'k' && e.kind != u'l' && e.kind != u's') bledy = true;
  if (bledy && Visible) {
    // Replaces the figures that lb_ProfileListChange has just written, so it has to come after
    // that call.
    for (auto& wiersz : sag_Stat) wiersz[2] = "0";
    program_.messages().show(
        wypelnij_komunikat(read_lang_msg(program_, "msg_UnableToShowStatistics",
                                         "Nie można wyświetlić statystyk z powodu wykrytych błędów.%s Informacje o "
                                         "błędach: menu: Narzędzia > Ostrzeżenia i błędy"),
                           {"\n"}),
        program_.tytul_programu, platform::Icon::Warning);
  }
  // Comes last because the network choice was enabled or disabled above for the previously active
  // page; this call settles it for the new one.
  PageControl1Change(ctrl ? Strona::materialy : Strona::statystyka);
}

void Ttraport::lb_ProfileListChange() {
  const bool wszystkie = wszystkie_wybrane();
  cb_NetworkType_Enabled = l_NetworkType_Enabled = wszystkie && PageControl1_ActivePage == Strona::materialy;
  const UstawieniaStatystyk u = ustawienia_statystyk(program_);
  const char sep = u.separator;
  const auto f = [sep](double v) { return format_fixed(v, 2, sep); };
  const std::vector<mat_stat>* materialy = nullptr;
  // Raising -1 to 0 avoids a huge unsigned index. The branch below tests the original index again,
  // so that no selection does not show the first profile.
  const std::size_t profil = static_cast<std::size_t>(std::max(lb_ProfileList_ItemIndex, 0));
  std::array<double, liczba_wierszy> wartosci{};
  if (wszystkie) {
    const projekt& p = program_.biezacy_projekt;
    wartosci = {p.stat_objetosc_wykopow,        p.stat_objetosc_obsypki,      p.stat_objetosc_podsypki,
                p.stat_objetosc_nasypow,        p.stat_zaglebienie_maks.wartosc, p.stat_zaglebienie_min.wartosc,
                p.stat_spadek_maks.wartosc,     p.stat_spadek_min.wartosc,    p.stat_dlugosc,
                p.stat_ilosc_odcinkow,          p.stat_odcinek_maks.wartosc,  p.stat_powierzchnia_darni,
                p.stat_powierzchnia_scian,      p.stat_objetosc_wymiany,      p.stat_powierzchnia_uzbrojenia};
    for (std::size_t i = 0; i < wartosci.size(); ++i) sag_Stat[i][2] = f(wartosci[i]);
    const int siec = cb_NetworkType_ItemIndex;
    // Entry 0 stands for all media, and entries 1 to 7 select elements 0 to 6 of the per-network
    // lists.
    materialy = siec >= 1 && siec <= 7 ? &p.materialy_sieci[static_cast<std::size_t>(siec - 1)] : &p.materialy;
  } else if (profil < program_.odcinki.size() && lb_ProfileList_ItemIndex >= 0) {
    const odcinek& o = program_.odcinki[profil];
    wartosci = {o.stat_objetosc_wykopow,   o.stat_objetosc_obsypki,  o.stat_objetosc_podsypki,
                o.stat_objetosc_nasypow,   o.stat_zaglebienie_maks,  o.stat_zaglebienie_min,
                o.stat_spadek_maks,        o.stat_spadek_min,        o.stat_dlugosc,
                o.stat_ilosc_odcinkow,     o.stat_odcinek_maks,      o.stat_powierzchnia_darni,
                o.stat_powierzchnia_scian, o.stat_objetosc_wymiany,  o.stat_powierzchnia_uzbrojenia};
    for (std::size_t i = 0; i < wartosci.size(); ++i) sag_Stat[i][2] = f(wartosci[i]);
    // A single profile shows its excavation volume with three decimals; the totals keep two.
    sag_Stat[0][2] = format_fixed(wartosci[0], 3, sep);
    materialy = &o.materialy;
  } else {
    for (auto& wiersz : sag_Stat) wiersz[2].clear();
  }
  // The slopes from the values themselves, not from their two-decimal text;
  // the count of sections is a whole number.
  if (materialy != nullptr) {  // a profile or the totals shown
    sag_Stat[9][2] = format_fixed(wartosci[9], 0, sep);
    sag_Stat[6][2] = format_spadku(wartosci[6], u);
    sag_Stat[7][2] = format_spadku(wartosci[7], u);
  }
  // Keeps the heading row and drops the old materials. The blank row added below when there are
  // none keeps the grid at two rows or more.
  sag_mat.resize(1);
  if (materialy != nullptr)
    for (const mat_stat& m : *materialy)
      sag_mat.push_back({m.main.nazwa, f(m.main.ilosc), koszt_jedn2txt(m.main.jedn)});
  if (sag_mat.size() < 2) sag_mat.push_back({"", "", ""});
}

void Ttraport::sag_StatClick(int wiersz) {
  sag_Stat_Row = wiersz;
  sb_GoToNode_Enabled = kolumna_ekstremum(wiersz).has_value();
}

void Ttraport::sag_StatDblClick() {
  if (PageControl1_ActivePage != Strona::statystyka) return;
  const int wiersz = sag_Stat_Row;
  if (!kolumna_ekstremum(wiersz)) return;
  int profil = -1, wezel = -1;
  if (wszystkie_wybrane()) {
    if (const ekstremum_projektu* e = ekstremum(program_.biezacy_projekt, wiersz)) {
      profil = e->profil;
      wezel = e->wezel;
    }
  } else if (lb_ProfileList_ItemIndex >= 0 &&
             static_cast<std::size_t>(lb_ProfileList_ItemIndex) < program_.odcinki.size()) {
    profil = lb_ProfileList_ItemIndex;
    wezel = wezel_ekstremum(program_.odcinki[static_cast<std::size_t>(profil)], wiersz);
  }
  // pokaz adds the 1 back: row 10 is passed as 9 and looked up as 10 again. Indices still at -1
  // are turned away there.
  pokaz(wezel, profil, wiersz - 1);
}

void Ttraport::pokaz(int wiersz, int odcinek, int param) {
  const auto kol = kolumna_ekstremum(param + 1);
  if (!kol || widok == nullptr) return;
  // An extreme never computed (−1) or whose profile or node is gone since.
  if (odcinek < 0 || static_cast<std::size_t>(odcinek) >= program_.odcinki.size()) return;
  if (wiersz < 0 || static_cast<std::size_t>(wiersz) >= program_.odcinki[static_cast<std::size_t>(odcinek)].wezly.size())
    return;
  widok->pokaz_dane();
  widok->pokaz_profil(static_cast<std::uint16_t>(odcinek));
  int kolumna = -1;
  // The column stays -1 while the preview is visible or when its mapped position lies beyond the
  // grid's columns.
  if (!widok->podglad_widoczny()) {
    const std::uint8_t poz = program_.mapa_kolumn[*kol];
    if (poz < widok->kolumny_siatki()) kolumna = poz;
  }
  // Node 0 is on grid row 2, hence the offset. The profile must already be shown, since the row
  // counts within it.
  widok->zaznacz(kolumna, wiersz + 2);
  Close();
}

// Only the sidefill and bedding rows have a hint, with the assumed height put in place of "%g";
// moving to another row clears it.
void Ttraport::sag_StatMouseMove(int wiersz) {
  const UstawieniaStatystyk u = ustawienia_statystyk(program_);
  if (wiersz == 1)
    sag_Stat_Hint = zamien_wszystkie("%g", format_real(u.wysokosc_obsypki, u.separator),
                                     read_lang_msg(program_, "msg_StatsSidefillHeight",
                                                   "Założona wysokość obsypki: %g m plus średnica rury"));
  else if (wiersz == 2)
    sag_Stat_Hint = zamien_wszystkie("%g", format_real(u.wysokosc_podsypki, u.separator),
                                     read_lang_msg(program_, "msg_StatsBeddingHeight",
                                                   "Założona wysokość podsypki: %g m"));
  else
    sag_Stat_Hint.clear();
}

void Ttraport::sb_CopyToClipboardClick() {
  if (program_.platform.clipboard == nullptr) return;
  if (PageControl1_ActivePage == Strona::statystyka) program_.platform.clipboard->set_text(kopia_siatki(sag_Stat));
  else if (sag_mat.size() > 1) program_.platform.clipboard->set_text(kopia_siatki(sag_mat));
}

void Ttraport::PageControl1Change(Strona strona) {
  // Remembered before it is overwritten, so that ts_MaterialsExit runs only when the materials
  // page is really left.
  const Strona poprzednia = PageControl1_ActivePage;
  PageControl1_ActivePage = strona;
  if (strona == Strona::materialy) ts_MaterialsShow();
  else if (poprzednia == Strona::materialy) ts_MaterialsExit();
  cb_NetworkType_Enabled = l_NetworkType_Enabled = wszystkie_wybrane() && strona == Strona::materialy;
}

// The shares add up to 1 and each column gives up 8: a width of 500 yields 312, 67 and 97.
void Ttraport::FormResize(int szerokosc_siatki) {
  const std::array<double, 3> udzialy = {0.64, 0.15, 0.21};
  for (std::size_t i = 0; i < 3; ++i)
    sag_mat_ColWidths[i] = round_to_int(szerokosc_siatki * udzialy[i]) - 8;
}

}  // namespace zen

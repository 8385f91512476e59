/*
 * Fills a grid with the soil layers and the ground-water depth of one cross-section, lets them be
 * changed and writes them back on confirmation. FormShow reads the cross-section that cel finds
 * through the editor's current row; add_layer and the grid handlers then change only the grid, and
 * e_WaterAOD holds the depth as text. SpeedButton2Click checks that text first and stores it
 * afterwards. It calls cel again, so the editor's row must not move while the dialog is open.
 */
#include "annotations/ttgeo.h"

#include "annotations/placed_list.h"
#include "annotations/ttprzekroje.h"
#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"
#include "platform/keys.h"

#include <filesystem>

namespace zen {

namespace {

// Must not stay in a cell: the key filter swaps it for a blank as it is typed, and finished edits
// and soil-file lines go through bez_konca_warstwy.
constexpr char kSeparatorWarstwy = '\x1e';

// Cuts by code points and not by bytes, so a Polish letter that takes two bytes in UTF-8 is never
// split.
std::string pierwsze_znaki(std::string_view tekst, std::size_t ile) {
  std::u32string u = to_u32(tekst);
  if (u.size() <= ile) return std::string(tekst);
  u.resize(ile);
  return to_utf8(u);
}

// A thickness as the drawing reads it: "." and "," alike.
bool czytelna_liczba(std::string_view tekst) {
  return parse_real_any(trim_blanks(popraw_separator(tekst, '.'))).has_value();
}

}  // namespace

const std::vector<std::string>& wbudowane_grunty() {
  static const std::vector<std::string> grunty = {
      "grunt próchniczy|H",   "namuł|Nm",         "torf|T",
      "wietrzelina|KW",       "wietrzelina gliniasta|KWg", "rumosz|KR",
      "rumosz gliniasty|KRg", "otoczaki|KO",      "żwir|Ż",
      "żwir gliniasty|Żg",    "pospółka|Po",      "pospółka gliniasta|Pog",
      "piasek|P",             "piasek gruby|Pr",  "piasek średni|Ps",
      "piasek drobny|Pd",     "piasek pylasty|Pp", "piasek gliniasty|Pg",
      "pył piaszczysty|PIp",  "pył|PI",           "glina piaszczysta|Gp",
      "glina|G",              "glina pylasta|Gpi", "glina piaszczysta zwięzła|Gpz",
      "glina zwięzła|Gz",     "glina pylasta zwięzła|Gpiz", "ił piaszczysty|Ip",
      "ił|I",                 "ił pylasty|Ipi",   "skała twarda|ST",
      "skała miękka|SM",      "kreda|kr",         "gytia|gy",
      "węgiel brunatny|cb",   "węgiel kamienny|ck", "kreda pisząca|kp"};
  return grunty;
}

std::vector<std::string> linie_pliku_gruntow(std::string_view bytes) {
  TextEncoding nazwane = TextEncoding::ansi;
  std::string tekst;
  // The order matters: a mark names the encoding outright, valid UTF-8 is a strong sign, and
  // windows-1250 comes last because a single-byte code page gives no hint that the bytes meant
  // something else.
  if (byte_order_mark(bytes, &nazwane) > 0) tekst = decode_text(bytes, nazwane);
  else if (is_valid_utf8(bytes)) tekst = std::string(bytes);
  else tekst = cp1250_to_utf8(bytes);
  std::vector<std::string> linie;
  for_each_line(tekst, [&](std::string_view linia, int) {
    // Blank lines are dropped, or the list would offer soils without a name.
    if (!trim_blanks(linia).empty()) linie.push_back(bez_konca_warstwy(valid_utf8(linia)));
  });
  return linie;
}

std::pair<std::string, std::string> rozdziel_grunt(std::string_view pozycja) {
  const std::size_t k = pozycja.find('|');
  if (k == std::string_view::npos) return {std::string(pozycja), {}};
  // "piasek|P" gives "piasek" and "P"; only the first bar splits, so "a|b|c" gives "a" and "b|c".
  return {std::string(pozycja.substr(0, k)), std::string(pozycja.substr(k + 1))};
}

TtGeo::TtGeo(OptionsContext& program) : Form("TtGeo", "Przekrój geotechniczny"), program_(program) {
  sag_SoilProfile.ColCount = 3;
  sag_SoilProfile.FixedRows = 1;
  sag_SoilProfile.FixedCols = 0;
  sag_SoilProfile.RowCount = 2;
  sag_SoilProfile.Row = 1;
  lb_SoilType_Items = wbudowane_grunty();
  add_component(komponent_siatki("sag_SoilProfile", sag_SoilProfile, {"Rodzaj gruntu", "Grubość [m]", "Symbol"},
                                 {170, 80, 60}));
  add_components({{"b_EditList", platform::ComponentKind::Caption, "Edytuj listę..."},
                  {"l_WaterTableDepth", platform::ComponentKind::Label, "Zagłębienie poziomu wody gruntowej [m]: "},
                  {"b_OK", platform::ComponentKind::Caption, "OK"},
                  {"b_Cancel", platform::ComponentKind::Caption, "Anuluj"},
                  {"a_AddToCurrent", platform::ComponentKind::Action, "Dołącz"},
                  {"a_LayerAdd", platform::ComponentKind::Action, "Dodaj"},
                  {"a_LayerExchange", platform::ComponentKind::Action, "Zastąp"}});
}

char TtGeo::sep() const { return program_.ustawienia_modelu.forma.separator; }

std::string TtGeo::sciezka_listy() const {
  const std::string jezyk = program_.okno_opcji ? program_.okno_opcji->jezyk() : std::string("polski");
  // Nothing is put between the directory and "lang/", so katalog_konfiguracji must end with its
  // own separator. Without an options window the name is geo_polski.txt.
  return program_.katalog_konfiguracji + "lang/geo_" + jezyk + ".txt";
}

// Fills `c` only when it returns true: the index addresses the list, while the row is kept for
// redrawing that line of the editor.
bool TtGeo::cel(Cel& c) const {
  if (tprzekroje == nullptr || tprzekroje->lista().empty()) return false;
  const int i = tprzekroje->indeks_wiersza(tprzekroje->sag.Row);
  if (i < 0) return false;
  c.indeks = static_cast<std::uint16_t>(i);
  c.wiersz = tprzekroje->sag.Row;
  return true;
}

void TtGeo::otworz() {
  FormShow();
  ShowModal();
  // Empties the grid once the modal loop has ended, so whatever is to survive must have been
  // stored by the OK handler before it closed the form.
  FormClose();
}

void TtGeo::FormShow() {
  TStringGrid& g = sag_SoilProfile;
  g.set_row_count(2);
  g.wyczysc(1);
  g.Row = 1;
  g.Col = 0;
  const std::string sciezka = sciezka_listy();
  // When the file can't be read the list keeps what it held, at first the built-in soils. A file
  // that reads as empty leaves no soils, and add_layer then does nothing.
  if (std::string bajty; platform::read_file(sciezka, bajty)) lb_SoilType_Items = linie_pliku_gruntow(bajty);
  Cel c;
  // The depth of another cross-section must never stand in the box.
  e_WaterAOD.clear();
  if (!cel(c)) return;
  const przekroj& p = tprzekroje->lista()[c.indeks];
  const WarstwyPrzekroju w = warstwy_przekroju(p);
  if (w.size() > 0) {
    // One extra row for the header: three layers need four rows.
    g.set_row_count(static_cast<int>(w.size()) + 1);
    for (std::size_t j = 0; j < w.size(); ++j) {
      const int r = static_cast<int>(j) + 1;
      g.set_cell(0, r, w.nazwy[j]);
      // Thickness stays text; only its decimal separator is adapted for display. A layer with
      // fewer thicknesses or symbols than names gets empty cells.
      g.set_cell(1, r, j < w.grubosci.size() ? popraw_separator(w.grubosci[j], sep()) : std::string());
      g.set_cell(2, r, j < w.symbole.size() ? w.symbole[j] : std::string());
    }
  }
  // The "no water" value shows as an empty box, and SpeedButton2Click turns an empty box back into
  // that value.
  if (p.rzedna_wykopu != kBrakWodyGruntowej) e_WaterAOD = format_real(p.rzedna_wykopu, sep());
}

void TtGeo::FormClose() { sag_SoilProfile.wyczysc(1); }

void TtGeo::skroc_nazwe(int row) {
  TStringGrid& g = sag_SoilProfile;
  g.set_cell(0, row, pierwsze_znaki(g.cell(0, row), kDlugoscNazwyGruntu));
}

void TtGeo::add_layer(bool dodaj_na_koncu, bool dolacz_do_istniejacego) {
  if (lb_SoilType_Items.empty()) return;
  const int n = static_cast<int>(lb_SoilType_Items.size());
  // Without a valid selection the first soil of the list is used.
  const int idx = lb_SoilType_ItemIndex >= 0 && lb_SoilType_ItemIndex < n ? lb_SoilType_ItemIndex : 0;
  const auto [nazwa, symbol] = rozdziel_grunt(lb_SoilType_Items[static_cast<std::size_t>(idx)]);
  TStringGrid& g = sag_SoilProfile;
  if (dodaj_na_koncu) {
    g.set_row_count(g.RowCount + 1);
    g.Row = g.RowCount - 1;
  }
  // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in order;
  // the next line then makes sure that row 1 exists.
  const int r = std::clamp(g.Row, 1, std::max(g.RowCount - 1, 1));
  if (g.RowCount < 2) g.set_row_count(2);
  g.Row = r;
  // Joining glina|G to a row holding piasek|P gives "piasek, glina" and "P, G". A row without a
  // name has nothing to join to and is simply filled.
  if (dolacz_do_istniejacego && !g.cell(0, r).empty()) {
    g.set_cell(0, r, g.cell(0, r) + ", " + nazwa);
    g.set_cell(2, r, g.cell(2, r) + ", " + symbol);
  } else {
    g.set_cell(0, r, nazwa);
    g.set_cell(2, r, symbol);
  }
  // An untouched thickness becomes "0", which the check on OK can read; an existing one is kept
  // when the soil is replaced.
  if (g.cell(1, r).empty()) g.set_cell(1, r, "0");
  // Comes after the joining, because joined names can outgrow the limit of kDlugoscNazwyGruntu.
  skroc_nazwe(r);
  Refresh();
}

void TtGeo::lb_SoilTypeKeyDown(int key, bool shift, bool ctrl) {
  // Shift asks for a new last row, Ctrl for joining to the current one.
  if (key == klawisz::Enter) add_layer(shift, ctrl);
}

bool TtGeo::SpeedButton2Click() {
  const TStringGrid& g = sag_SoilProfile;
  const std::string tytul = program_.tytul_programu;
  // Everything is checked before anything is stored.
  const std::string woda(trim_blanks(e_WaterAOD));
  std::optional<double> glebokosc;
  if (!woda.empty()) {
    glebokosc = parse_real_any(woda);
    if (!glebokosc) {
      program_.messages().show(
          wypelnij_komunikat(read_lang_msg(program_, "msg_WaterDepthError",
                                           "Nieczytelne zagłębienie poziomu wody gruntowej: \"%s\"."),
                             {woda}),
          tytul, platform::Icon::Warning);
      return false;
    }
  }
  std::vector<int> wiersze;
  // A symbol alone doesn't make a layer: such a row is not counted here and is deleted below.
  for (int r = 1; r < g.RowCount; ++r)
    if (!g.cell(0, r).empty() || !g.cell(1, r).empty()) wiersze.push_back(r);
  // A single filled row counts as a layer only with both name and thickness; two or more rows
  // always count. When this is false, an empty set of layers is stored.
  const bool warstwy =
      wiersze.size() > 1 || (wiersze.size() == 1 && !g.cell(0, wiersze[0]).empty() && !g.cell(1, wiersze[0]).empty());
  if (warstwy)
    for (std::size_t j = 0; j < wiersze.size(); ++j) {
      const std::string& t = g.cell(1, wiersze[j]);
      if (czytelna_liczba(t)) continue;
      // The number in the message counts filled rows, not grid rows: with row 1 empty, the layer
      // in row 2 is named as 1.
      program_.messages().show(
          wypelnij_komunikat(read_lang_msg(program_, "msg_LayerThicknessError",
                                           "Nieczytelna grubość warstwy %s: \"%s\"."),
                             {std::to_string(j + 1), t}),
          tytul, platform::Icon::Warning);
      return false;
    }

  // The rows without name and thickness go.
  for (int r = g.RowCount - 1; r >= 1; --r)
    if (g.cell(0, r).empty() && g.cell(1, r).empty() && sag_SoilProfile.RowCount > 1) sag_SoilProfile.delete_row(r);
  Cel c;
  // Without a target cross-section nothing is stored, yet the dialog still closes with mrOk.
  if (cel(c)) {
    przekroj& p = tprzekroje->lista()[c.indeks];
    WarstwyPrzekroju w;
    if (warstwy)
      for (int r = 1; r < sag_SoilProfile.RowCount; ++r) {
        w.nazwy.push_back(sag_SoilProfile.cell(0, r));
        w.grubosci.push_back(sag_SoilProfile.cell(1, r));
        w.symbole.push_back(sag_SoilProfile.cell(2, r));
      }
    ustaw_warstwy(p, w);
    p.rzedna_wykopu = glebokosc ? *glebokosc : kBrakWodyGruntowej;
    tprzekroje->odswiez_1_przekroj(c.indeks, static_cast<std::uint16_t>(c.wiersz), program_.biezacy_odcinek);
    tprzekroje->Refresh();
  }
  ModalResult = platform::mrOk;
  Close();
  return true;
}

void TtGeo::b_CancelClick() {
  ModalResult = platform::mrCancel;
  Close();
}

void TtGeo::b_EditListClick() {
  const std::string sciezka = sciezka_listy();
  std::error_code blad;
  // The error_code overload reports a failed check as false instead of throwing.
  if (!std::filesystem::is_regular_file(sciezka, blad) || program_.platform.shell == nullptr) return;
  program_.platform.shell->open_with_default(sciezka);
}

bool TtGeo::sag_SoilProfileKeyDown(int key) {
  TStringGrid& g = sag_SoilProfile;
  if (key == klawisz::Down && g.Row == g.RowCount - 1) {
    g.set_row_count(g.RowCount + 1);
    g.Row = g.RowCount - 1;
  } else if (key == klawisz::Insert) {
    // Never less than 1, so that no row is inserted above the header.
    const int r = std::max(g.Row, 1);
    g.insert_row(r);
    g.Row = r;
  } else if (key == klawisz::Delete) {
    // The last layer row stays, emptied.
    if (g.RowCount <= 2) {
      for (int c = 0; c < 3; ++c) g.set_cell(c, 1, "");
    } else {
      g.delete_row(std::max(g.Row, 1));
      // After the last row is deleted the current row would point past the end.
      g.Row = std::clamp(g.Row, 1, g.RowCount - 1);
    }
  } else {
    return false;
  }
  Refresh();
  return true;
}

char32_t TtGeo::sag_SoilProfileKeyPress(char32_t key, std::string_view tekst) const {
  if (key == static_cast<char32_t>(kSeparatorWarstwy)) key = U' ';
  // Only the thickness column is limited to numbers; names and symbols take any other key.
  if (sag_SoilProfile.Col == 1) return filtr_klawisza_liczby(key, tekst, sep()).key;
  return key;
}

char32_t TtGeo::e_WaterAODKeyPress(char32_t key) const { return filtr_klawisza_liczby(key, e_WaterAOD, sep()).key; }

void TtGeo::sag_SoilProfileAfterEdit(int, int row) {
  if (row < 1 || row >= sag_SoilProfile.RowCount) return;
  // Repeats the cleaning for the whole row, because the key filter sees single keys and not text
  // that arrives in one piece.
  for (int c = 0; c < 3; ++c) sag_SoilProfile.set_cell(c, row, bez_konca_warstwy(sag_SoilProfile.cell(c, row)));
  skroc_nazwe(row);
}

void TtGeo::sag_SoilProfileRowMoved(int z, int na) {
  TStringGrid& g = sag_SoilProfile;
  // Row 0 is the header and can be neither moved nor displaced.
  if (z < 1 || na < 1 || z >= g.RowCount || na >= g.RowCount || z == na) return;
  g.move_row(z, na);
  g.Row = na;
  Refresh();
}

}  // namespace zen

/*
 * Keeps the line kinds, a vector of records, in step with the lines grid, and works with the
 * layers grid and two drop-down lists. linie_stale() is the one table of built-in defaults, from
 * which domyslne_definicje_linii() makes records. RefreshSag_Lines() writes records out and
 * linie_z_siatki() reads them back, both pairing record i with grid row i + 1. The list fillers
 * replace a control's items as a whole, and valid_warstwa() reduces a layer name to one the grid
 * really holds.
 */
#include "configuration/drawing_tables.h"

#include "model/encoding.h"
#include "model/number_forms.h"

#include <algorithm>

namespace zen {

namespace {

constexpr const char* kGlyphOn = "ţ";
constexpr const char* kGlyphOff = "¨";

}  // namespace

const std::array<LiniaStala, liczba_linii_stalych>& linie_stale() {
  // The length is part of the type: a sixteenth entry would not compile, but a missing one would
  // go unnoticed as an entry with an empty key and colour 0.
  static constexpr std::array<LiniaStala, liczba_linii_stalych> t{{
      {"ter", 94, true, false},
      {"rura", 7, true, true},
      {"dno_wyk", 40, true, true},
      {"lin1", 12, true, false},
      {"lin2", 190, true, false},
      {"tabela", 8, true, false},
      {"metryka", 8, true, false},
      {"koment", 8, true, false},
      {"terp", 5, true, false},
      {"os_rury", 9, false, true},
      {"oslon", 1, true, true},
      {"obi", 7, true, false},
      {"obi_symb", 7, true, false},
      {"obsyp", 40, false, true},
      {"kreskowanie", 64, false, false},
  }};
  return t;
}

std::vector<linia_def> domyslne_definicje_linii() {
  std::vector<linia_def> linie;
  for (const LiniaStala& l : linie_stale()) {
    linia_def d;
    d.nazwa_linii = std::string(l.klucz);
    d.kolor_linii = l.kolor;
    d.rysuj_linie = l.rysuj;
    d.jak_rura = l.jak_rura;
    linie.push_back(std::move(d));
  }
  return linie;
}

linia_def nowa_linia_uzytkownika() { return linia_def{}; }

void RefreshSag_Lines(OptionStore& k, const std::vector<linia_def>& linie) {
  GridCells& g = k.grid("sag_Lines");
  g.set_row_count(static_cast<int>(linie.size()) + 1);
  for (std::size_t i = 0; i < linie.size(); ++i) {
    const linia_def& l = linie[i];
    const int r = static_cast<int>(i) + 1;
    if (i >= liczba_linii_stalych) g.set_cell(0, r, l.opis_linii);
    g.set_cell(1, r, l.rysuj_linie ? kGlyphOn : kGlyphOff);
    g.set_cell(2, r, format_int(l.kolor_linii));
    g.set_cell(3, r, l.warstwa_linii);
    g.set_cell(4, r, l.jak_rura ? kGlyphOn : kGlyphOff);
    g.set_cell(5, r, l.media_linii);
  }
}

void linie_z_siatki(const GridCells& g, std::vector<linia_def>& linie) {
  // Stops at the shorter side: with 20 kinds and 16 grid rows only kinds 0..14 are read, and the
  // rest keep their values.
  for (std::size_t i = 0; i < linie.size() && static_cast<int>(i) + 1 < g.RowCount; ++i) {
    linia_def& l = linie[i];
    const int r = static_cast<int>(i) + 1;
    l.rysuj_linie = g.cell(1, r) == kGlyphOn;
    const auto kolor = parse_int64(g.cell(2, r));
    // 256 does not fit a byte, hence the sixteen-bit field; "0", "300" and text that is no number
    // all give 1.
    l.kolor_linii = kolor && *kolor >= 1 && *kolor <= 256 ? static_cast<std::uint16_t>(*kolor) : 1;
    l.warstwa_linii = g.cell(3, r).empty() ? "0" : g.cell(3, r);
    l.jak_rura = g.cell(4, r) == kGlyphOn;
    l.media_linii = g.cell(5, r).empty() ? "a" : g.cell(5, r);
  }
}

void laduj_czcionki(OptionStore& k, std::vector<std::string> rodziny, const std::vector<std::string>& pliki) {
  // Alphabetical without regard to letter case; a family listed twice once.
  std::sort(rodziny.begin(), rodziny.end(), [](const std::string& a, const std::string& b) {
    const int c = compare_ignore_case(a, b);
    // Names differing only in case get a fixed order, so exact repeats stand side by side, as
    // std::unique needs.
    return c != 0 ? c < 0 : a < b;
  });
  rodziny.erase(std::unique(rodziny.begin(), rodziny.end()), rodziny.end());
  std::vector<std::string> nazwy;
  for (const std::string& plik : pliki)
    if (plik != "." && plik != ".." && plik.find('.') != std::string::npos) nazwy.push_back(to_lower(plik));
  std::sort(nazwy.begin(), nazwy.end());
  nazwy.insert(nazwy.end(), rodziny.begin(), rodziny.end());
  // The whole name must match, so "arial.ttf" is passed over and the family is found in its own
  // spelling.
  const auto arial = std::find_if(nazwy.begin(), nazwy.end(),
                                  [](const std::string& n) { return equals_ignore_case(n, "arial"); });
  // Read before the items are replaced, so that the old choice can be written back afterwards.
  const std::string tekst = arial != nazwy.end() ? *arial : k.text("cb_fonts");
  k.set_items("cb_fonts", std::move(nazwy));
  k.set_text("cb_fonts", tekst);
}

void przenumeruj_grida(GridCells& g, int col, int first_row) {
  for (int r = first_row; r < g.RowCount; ++r) g.set_cell(col, r, format_int(r - first_row + 1));
}

void zaladuj_warstwy(OptionStore& k) {
  const GridCells& g = k.grid("sag_Layers");
  std::vector<std::string> nazwy;
  for (int r = 1; r < g.RowCount; ++r) nazwy.push_back(g.cell(1, r));
  k.set_items("cb_warstwy", std::move(nazwy));
}

std::string valid_warstwa(const OptionStore& k, std::string_view nazwa) {
  return valid_warstwa(k.grid("sag_Layers"), nazwa);
}

std::string valid_warstwa(const GridCells& warstwy, std::string_view nazwa) {
  if (nazwa.empty()) return "0";
  // Starts below the heading row, so the heading's text is not taken for a layer.
  for (int r = 1; r < warstwy.RowCount; ++r)
    if (warstwy.cell(1, r) == nazwa) return std::string(nazwa);
  return "0";
}

}  // namespace zen

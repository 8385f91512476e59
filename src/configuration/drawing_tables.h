#pragma once
// The drawing's layers, line kinds and text kinds as the options hold them.
//
// Layers and text kinds live only in the options dialog's grids: `sag_Layers`
// (from row 1: "Lp.", name, colour, line-type picture, weight, lock glyph) and
// `sag_Fonts` (rows 1..8: height, colour, spacing, width factor "70%", layer).
// Line kinds live in `definicje_linii` (ZmienneOpcji); the grid `sag_Lines` shows
// them. Indexes 0..14 always hold the fifteen fixed kinds, in the order of
// linie_stale(), which the drawing addresses by number; user kinds follow.
#include "configuration/option_store.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zen {

// One drawing line kind.
struct linia_def {
  std::string nazwa_linii;       // fixed kinds: their key; user kinds: the id of their table row
  std::string opis_linii;        // user kinds: the title of that row, their name in the grid
  std::string warstwa_linii = "0";
  std::string media_linii = "a";
  std::uint16_t kolor_linii = 1; // CAD colour index 1..255, 256 = by layer
  bool rysuj_linie = true;
  bool jak_rura = false;
  bool operator==(const linia_def&) const = default;
};

inline constexpr std::size_t liczba_linii_stalych = 15;

struct LiniaStala {
  std::string_view klucz;
  std::uint16_t kolor;
  bool rysuj;
  bool jak_rura;
};
// The fifteen fixed kinds with their defaults (layer "0", media set "a").
const std::array<LiniaStala, liczba_linii_stalych>& linie_stale();
// The fixed kinds at their defaults, and nothing else.
std::vector<linia_def> domyslne_definicje_linii();
// A user kind as "Dodaj" appends it: drawn, colour 1, layer "0", every network type.
linia_def nowa_linia_uzytkownika();

// The text kinds of the rows of `sag_Fonts`: the settings keys' prefixes.
inline constexpr std::array<std::string_view, 8> przedrostki_tekstow{"pro", "opi", "kom", "kol",
                                                                      "kolp", "osl", "dter", "sch"};
// The settings keys' suffixes of columns 1..5 of `sag_Fonts`.
inline constexpr std::array<std::string_view, 5> przyrostki_tekstow{"wys", "kol", "ods", "sze", "war"};

// The one reading of a number of the drawing settings, which the settings
// reader's check, the options dialog and the drawing all ask: a whole number
// in decimal digits with an optional sign, blanks around it allowed, within
// lo..hi. Nothing for any other text ("0x10", "$10", "1e2", "1.5", "").
std::optional<int> liczba_ustawienia_rysunku(std::string_view tekst, int lo, int hi);

// A number cell of column `col` (1..4) of `sag_Fonts` as the options dialog
// lets the user give it: a height of 1..1000 hundredths, a colour index of
// 0..256 (256 by layer), a spacing of 0..1000 hundredths, a width factor of
// 1..1000 per cent ("%" optional); nothing otherwise.
std::optional<int> liczba_komorki_tekstow(int col, std::string_view tekst);
// The same number for the drawing, of the cell (`col`, `row`) holding `tekst`:
// any other text stops the drawing with a std::runtime_error naming the cell.
double liczba_tekstow_do_rysunku(std::string_view tekst, int col, int row);
// Whether a cell of column `col` (1..5) holds such a number; the layer (5) is any name.
bool komorka_tekstow_dopuszczalna(int col, std::string_view tekst);
// The bounds of those numbers by column (1..4).
std::pair<int, int> zakres_komorki_tekstow(int col);
// A scale denominator (the N of 1:N) of `sag_DrawingProperties` (columns 1..3,
// rows 1 and 2) as the options dialog takes it: 1..100000.
std::optional<int> skala_z_tekstu(std::string_view tekst);
std::pair<int, int> zakres_skali();
bool skala_dopuszczalna(std::string_view tekst);
// The step of the scale fitted to the page (`e_skala_krot`): 1..5000, "50"
// when none is given or a damaged one is refused.
inline constexpr const char* kDomyslnyKrokSkali = "50";
std::optional<int> krok_skali_z_tekstu(std::string_view tekst);
std::pair<int, int> zakres_kroku_skali();
bool krok_skali_dopuszczalny(std::string_view tekst);

// The lines grid refilled from the kinds: one row more than the kinds; the
// fixed kinds keep the names the grid has for them (built in or from the
// language file), user kinds show their caption.
void RefreshSag_Lines(OptionStore& k, const std::vector<linia_def>& linie);
// The kinds take what the lines grid holds: its check glyphs, a colour of
// 1..256 (1 otherwise), a layer ("0" when empty) and a media set ("a" when empty).
void linie_z_siatki(const GridCells& g, std::vector<linia_def>& linie);
// The drawing's font list `cb_fonts`: the font families, sorted without regard
// to letter case and without repeats, after the files of the fonts folder (names holding a dot,
// lower-cased, sorted); "arial" is chosen when the list holds it, else the
// font stays as it was.
void laduj_czcionki(OptionStore& k, std::vector<std::string> rodziny, const std::vector<std::string>& pliki);
// Row numbers first_row .. last written into column `col`.
void przenumeruj_grida(GridCells& g, int col, int first_row);
// The layer list `cb_warstwy` becomes the names of rows 1.. of the layers grid.
void zaladuj_warstwy(OptionStore& k);
// `nazwa` when some layer row has exactly that name, else "0" (also for "").
std::string valid_warstwa(const OptionStore& k, std::string_view nazwa);
// The same against the layer grid itself.
std::string valid_warstwa(const GridCells& warstwy, std::string_view nazwa);

}  // namespace zen

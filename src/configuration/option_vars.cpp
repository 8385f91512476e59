/*
 * Supplies the built-in column tables and the starting values of the option variables. The tables
 * are parallel arrays indexed by column kind, except the order, which is indexed by position, so a
 * new kind needs its entry at the same index in each. An initialiser list that is too short still
 * compiles and leaves empty texts or zeros at the end.
 */
#include "configuration/option_vars.h"

namespace zen {

const std::array<std::string, kLiczbaKolumn>& identyfikatory_kolumn() {
  static const std::array<std::string, kLiczbaKolumn> ids{
      "TerOrd", "PipeOrd",  "Depth",  "Length", "Slope",     "Pipe",      "Material",
      "Diameter", "Distance", "Object", "Comment", "Node",     "GroundLevelProj", "Angle",
      "Line1",  "Line2",    "Crossings", "ProtectingTubes", "Width", "Flow", "SFlow",
      "ScaleX", "OrdX",     "OrdY",   "User1",  "RadiusV",   "RadiusH"};
  return ids;
}

// Kinds 0 to 13 stand in the grid and the rest in the side panel: 114 is kind 14, "Line1", plus
// 100.
const std::array<std::uint8_t, kLiczbaKolumn>& domyslna_kolejnosc_kolumn() {
  static const std::array<std::uint8_t, kLiczbaKolumn> order{
      0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
      114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126};
  return order;
}

const std::array<std::uint16_t, kLiczbaKolumn>& domyslne_szerokosci_kolumn() {
  static const std::array<std::uint16_t, kLiczbaKolumn> widths{
      75, 75, 62, 50, 50, 30, 58, 58, 58, 105, 205, 39, 75, 75,
      75, 75, 75, 75, 75, 80, 80, 50, 50, 50, 50, 50, 50};
  return widths;
}

// Kind 4, for example, gets "Spadek", "%", one decimal place and width 50. Widths and order are
// copied, so changing them here leaves the built-in tables as they were.
ZmienneOpcji::ZmienneOpcji()
    : nazwy_kolumn{"Teren istn.",   "Rzędna rury",     "Zagłębienie",     "Długość",  "Spadek",
                   "Rura",          "Materiał",        "Średnica",        "Odległość", "Obiekt",
                   "Komentarz",     "Węzeł",           "Teren proj.",     "Kąt załamania",
                   "Linia",         "Linia2",          "Kolizje",         "Rury osłonowe",
                   "Szerokość",     "Przepływ z odc.", "Przepływ",        "Skala X",  "Wspł. X",
                   "Wspł. Y",       "Calc 1",          "Promień gięcia V", "Promień gięcia H"},
      jednostki_kolumn{"m n.p.m.", "m n.p.m.", "m",    "m",    "%",    "-",    "-",
                       "mm",       "m",        "-",    "-",    "-",    "m n.p.m.", "°",
                       "m n.p.m.", "m n.p.m.", "szt.", "szt.", "m",    "m3/h", "m3/h",
                       "1:",       "-",        "-",    "?",    "m",    "m"},
      miejsca_dziesietne_kolumn{2, 2, 2, 2, 1, 0, 0, 0, 2, 0, 0, 0, 2, 3,
                                2, 2, 0, 0, 2, 3, 3, 0, 3, 3, 2, 2, 2},
      szerokosci_kolumn(domyslne_szerokosci_kolumn()),
      kolejnosc_kolumn(domyslna_kolejnosc_kolumn()) {}

}  // namespace zen

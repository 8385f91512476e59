/*
 * Defines the parameters of each object kind and reads a node's parameter as a number. Fixed
 * tables hold the items; rodzaje ties a kind keyword to one or two of them, and parametry_obiektu
 * hands out spans over those tables. parametr_obiektu starts from a node instead: it parses the
 * text that wyciag_var yields and falls back to the kind's default. The tables are constants with
 * static storage, so the spans stay valid for the whole run.
 */
#include "model/object_parameter.h"

#include "model/cell_codec.h"
#include "model/number_forms.h"
#include "model/project_context.h"

#include <array>

namespace zen {

namespace {

using enum DomyslnaWezla;

// The position in the array is the parameter's index: idx 3 is floor_thickness with default 0.2.
// Inserting or moving an item would make texts already stored in nodes read as other parameters.
// Five kinds in rodzaje share this table, so an edit here reaches all five.
constexpr std::array<parametr_def, 12> budynek = {{
    {"Zagłębienie spodu ławy [m]", 'f', "basement_bottom_depth", "0"},
    {"Rzędna(e) stropu [m n.p.m.]", 's', "floors_levels", "0"},
    {"Długość stropu [m]", 'f', "floor_length", "-1.5"},
    {"Grubość stropu [m]", 'f', "floor_thickness", "0.2"},
    {"Wysokość ściany kolankowej [m]", 'f', "wall_height", "0.1"},
    {"Dach", 'b', "roof", "0"},
    {"Kąt nachylenia dachu [°]", 'f', "roof_slope", "45"},
    {"Zagłębienie spodu ławy licz do \"0\"", 'b', "calc_basement_bottom_depth_from_0floor", "0"},
    {"Szerokość muru [m]", 'f', "wall_thickness", "0.5"},
    {"Szerokość ławy [m]", 'f', "basement_thickness", "0.8"},
    {"Wysokość ławy [m]", 'f', "basement_height", "0.4"},
    {"Kąt pomiędzy rurą a ścianą [°]", 'f', "pipe_wall_angle", "90"},
}};
constexpr std::array<parametr_def, 1> rynna = {{{"Średnica rynny [mm]", 'f', "diameter", "100"}}};
constexpr std::array<parametr_def, 2> zestaw = {{
    {"Średnica rury osłonowej [mm]", 'f', "protect_pipe_diameter", "0"},
    {"Przesunięcie poziome [m]", 'f', "horizontal_offset", "0"},
}};
constexpr std::array<parametr_def, 5> row = {{
    {"Rzędna dna [m n.p.m.]", 'f', "bottom_ordinate", "0", dno_minus_pol},
    {"Szerokość - góra [m]", 'f', "width_top", "0.50"},
    {"Szerokość dna [m]", 'f', "width_bottom", "0.35"},
    {"Przesunięcie poz. dna [m]", 'f', "bottom_hor_corr", "0"},
    {"Poziom lustra wody [m]", 'f', "water_level", "111"},
}};
constexpr std::array<parametr_def, 7> pion = {{
    {"Średnica [mm]", 'f', "diameter", "110"},
    {"Wysokość [m]", 'f', "height", "2"},
    {"Wysokość ponad dach [m]", 'f', "heigth_above_roof", "0.50"},
    {"Dach", 'b', "roof", "0"},
    {"Wywiewka", 'b', "vent_cowl", "0"},
    {"Podejście 2x45°", 'b', "bottom_2x45", "0"},
    {"Podejście z rewizją", 'b', "bottom_with_cleanout", "0"},
}};
// vertical_offset has to stay at index 3, because os_sieci_z_y, the default of the axis ordinate,
// is defined as adding the node's item 3.
constexpr std::array<parametr_def, 4> nawiertka = {{
    {"Średnica sieci [mm]", 'f', "network_diameter", "0", mniejsza_srednica},
    {"Rzędna osi sieci [m n.p.m.]", 'f', "network_axis_ordinate", "0", os_sieci_z_y},
    {"Zasuwa z prawej strony", 'b', "on_the_right", "0"},
    {"Y [m]", 'f', "vertical_offset", "0"},
}};
constexpr std::array<parametr_def, 2> rurociag = {{
    {"Średnica sieci [mm]", 'f', "network_diameter", "0", mniejsza_srednica},
    {"Rzędna osi sieci [m n.p.m.]", 'f', "network_axis_ordinate", "0", os_sieci},
}};
constexpr std::array<parametr_def, 2> hydrant = {{
    {"Średnica hydrantu [mm]", 'f', "diameter", "80"},
    {"Na odgałęzieniu", 'b', "on_branch", "0"},
}};
// The fittings list of a group has a dialog row but no file key; its second
// item has neither.
constexpr std::array<parametr_def, 2> grupa = {{
    {"Armatura [szt.]", 's', "", ""},
    {"", 's', "", "0"},
}};

struct rodzaj_z_parametrami {
  std::string_view obiekt;
  parametry_rodzaju parametry;
};
const std::array<rodzaj_z_parametrami, 13> rodzaje = {{
    {"budynek", {budynek, {}}},
    {"szafkb", {budynek, {}}},
    {"rynna", {budynek, rynna}},
    {"zestaw wodomierzowy", {budynek, zestaw}},
    {"wejscie do budynku", {budynek, zestaw}},
    {"rów", {row, {}}},
    {"pion", {pion, {}}},
    {"nawiertka", {nawiertka, {}}},
    {"rurociąg", {rurociag, {}}},
    {"trójnik", {rurociag, {}}},
    {"hydrant nadz.", {hydrant, {}}},
    {"hydrant podz.", {hydrant, {}}},
    {"grupa", {grupa, {}}},
}};

}  // namespace

parametry_rodzaju parametry_obiektu(std::string_view obiekt) {
  // The match is exact, so "Pion" does not find "pion" and ends in two empty spans.
  for (const rodzaj_z_parametrami& r : rodzaje)
    if (r.obiekt == obiekt) return r.parametry;
  return {};
}

double parametr_obiektu(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez, int idx, int level) {
  // 127 is the largest index the int8_t below can hold; anything outside the range gives 0 without
  // looking up a default.
  if (idx < 0 || idx > 127) return 0;
  const auto i = static_cast<std::int8_t>(idx);
  const auto poziom = static_cast<std::uint8_t>(level);
  // A parsed value is returned at once, a stored 0 included; only a text that does not parse
  // reaches the default, and a default that is no number either ends as 0.
  if (const auto v = parse_real(wyciag_var(program, i, tab, wez, false, poziom))) return *v;
  // Level 0 reads no list: the kind's default alone.
  return parse_real(wyciag_var(program, i, tab, wez, false, 0)).value_or(0);
}

}  // namespace zen

#pragma once
// The bill of materials: for every profile the pipes, casing pipes, tanks and
// treatment objects, manholes, drops, fittings and bulk materials that its
// design needs, one row each (name, code, unit, quantity, summed parameter);
// from the drawn profiles one list for the project and one per network type.
// It reads what the last drawing left: the extension rings of each profile's
// drawing-time list, the ring counts of the nodes and the volumes of the last
// statistics pass, so callers make a drawing first.
#include "model/language_format.h"
#include "model/mat_stat.h"
#include "model/point3d.h"
#include "quantities/ustawienia_ilosci.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zen {

struct ProjectContext;

// The argument that asks for the bill of materials of the cost estimate, in
// which pipes of pipe systems are never split into bars.
inline constexpr int zestawienie_kosztorysu = 11111;

// Rebuilds every profile's list, the project list and the seven network-type
// lists, the pump flags of the manhole nodes, the pump-station list and the
// project's counters of connections, wall passages and pumping stations.
// Any `tab` but 11111 (callers pass 0) splits pipes into bars when the
// options ask for it.
void zestawienie_materialow(ProjectContext& program, int tab, const UstawieniaIlosci& u);

// Adds to the list of profile `tab` a row named `mat_` with code `idx`: unless
// the kind `typ_` is "s" or the list is empty, into the last row of the same
// name and code; else appended with the unit `jedn_`, the kind and a cleared
// descriptive block. The quantity and parameter grow by `ilosc_` and `par1_`,
// the node text by `wez_`. Returns the row's index.
std::size_t czy_juz_jest_w_zestawieniu_materialow(ProjectContext& program, std::uint16_t tab, std::string_view mat_,
                                                  std::uint8_t jedn_, std::string_view typ_, double ilosc_,
                                                  double par1_, std::string_view wez_, std::int32_t idx);

// Adds a prepared row to the list of profile `tab`: unless its kind is "s" or
// the list is empty, the first row of the same name and code grows by its
// quantity and parameter; else it is appended as it is. Returns the row's index.
std::size_t czy_juz_jest_w_zestawieniu_materialow2(ProjectContext& program, const mat_main& mmain,
                                                   const mat_adds& madds, std::uint16_t tab);

// Height in metres of the manhole described at node `i`: the higher side of
// the design terrain in force minus the bottom (never below 0). The bottom is
// the second value of the comment's parameter when its two values differ,
// else the lower invert, and never above the lower invert.
double wys_studz(const ProjectContext& program, std::uint16_t tab, std::uint16_t i, char separator);

// The number of end sumps of the drainage field: the marked rows among the
// first N (the number of trenches).
std::uint8_t ile_koncowych_studz(const UstawieniaIlosci& u);

// The drop at a project-manhole node whose bottom is `rz_auto` millimetres:
// x the diameter (mm) and y the height (m) of the drop, z 0; all 0 unless the
// node's object is exactly "sump". The incoming pipe drops when it lies above
// the bottom and falls towards the node; otherwise the outgoing one is measured.
Point3D przepad(const ProjectContext& program, std::uint16_t tab, std::uint16_t i, std::int32_t rz_auto,
                int mnoznik_spadku);

// The bars that cover a section of `dlugosc_mm`: for each bar length of
// `sztangi` (millimetres, any order; lengths of 0 or less take no part) the
// number of bars, longest first, as (position in `sztangi`, count). Whole
// longer bars are taken greedily; a remainder is covered by the shortest
// combination that ends in one more bar. Empty when no length is usable.
std::vector<std::pair<std::size_t, std::int64_t>> podzial_na_sztangi(double dlugosc_mm,
                                                                     const std::vector<std::int64_t>& sztangi,
                                                                     RoundingMode zaokraglanie);

// A row-name pattern filled as the bill of materials writes it: "%g" in
// general form with 15 digits, "%f" with two decimals, "%s" and "%d" as they
// are, reals with `separator`.
std::string nazwa_wiersza(std::string_view wzor, std::initializer_list<ArgumentJezyka> argumenty,
                          char separator);

}  // namespace zen

#pragma once
// Crossings and plot boundaries found where routes cross in plan: the plan
// segments of two profiles are intersected and entries flagged as added
// automatically are appended at the crossing points. Plan positions are the
// nodes' coordinates when the project has any, else their places in the plan
// schematic, which the floors above supply.
//
//   UslugiPlanu plan;  // filled by the program context
//   WynikSzukania w = auto_dodaj_kolizje(program, plan, false);
//   // w.dodane entries; w.profile_z_kolizjami for the editor's refresh
#include "model/number_forms.h"
#include "model/point3d.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zen {

struct ProjectContext;
struct OptionsContext;

// What the search takes from the floors above.
struct UslugiPlanu {
  // The place of node `wez` of profile `tab` in the plan schematic (drawing
  // units), drawing the schematic first when needed; nothing while no
  // schematic places the node. Unset: no node has a place.
  std::function<std::optional<std::pair<double, double>>(std::uint16_t tab, std::uint16_t wez)> poz_schematu;
  // Lays the plan schematic out as the project stands, once before the
  // places are read; unset: the places of the last layout are read.
  std::function<void()> uklad;
};

// The crossing point of the segments 1 and 2 given by their start (p) and end
// (k) points. z is 1 when the segments cross (ends included) and 0 otherwise;
// x = y = 4294967295 when the lines are parallel, overlapping or both
// vertical. A segment counts as vertical (horizontal) when its x (y) values
// agree to 1e-8, rounded in `tryb`.
Point3D punkt_przec_dwoch_odc(double o1px, double o1py, double o1kx, double o1ky, double o2px, double o2py,
                              double o2kx, double o2ky, RoundingMode tryb = RoundingMode::nearest_even);

// Whether some profile of more than one node has a node whose plan x and y
// are both non-zero.
bool projekt_ma_wspolrzedne(const ProjectContext& program);

// The crossing dialog's medium and depth, for routes read from a file. The
// medium may be "name|depth".
struct MediumKolizji {
  std::string medium;
  std::string zaglebienie = "0";
};

struct WynikSzukania {
  // Entries appended to the searched profiles (mirrored entries not counted).
  int dodane = 0;
  // Indexes of the profiles that hold crossings after a search that added some.
  std::vector<std::uint16_t> profile_z_kolizjami;
  // Why nothing was searched (a depth that is no number); empty otherwise.
  std::string blad;
  // A list that would have grown past the number of entries a project file
  // holds keeps what fits: for the user, each such profile with the entries it
  // holds and those left out; empty when everything found was added.
  std::string limit;
};

// Appends crossings between every profile with the existing-profile flag and
// every other profile of another network type; with `z_dxf` the others are
// only the profiles without the flag (routes read from a file) and the entries
// carry `medium`, without a link; else each crossing is mirrored into the
// other profile, linked both ways. A point where both routes meet is entered
// once for each pair of profiles. No list grows past maks_wezlow entries (what
// a project file holds): a crossing that does not fit is left out, on both
// sides when it is mirrored, and WynikSzukania::limit says so.
WynikSzukania auto_dodaj_kolizje(OptionsContext& program, const UslugiPlanu& plan, bool z_dxf,
                                 const MediumKolizji& medium = {});

// Appends plot boundaries to every profile with the flag where it crosses a
// profile without the flag (whatever its network type).
WynikSzukania auto_dodaj_granice(OptionsContext& program, const UslugiPlanu& plan, bool z_dxf);

// The indexes of the automatic crossings (boundaries) of profile `tab`, from the last to the first.
std::vector<std::uint16_t> automatyczne_kolizje(const ProjectContext& program, std::uint16_t tab);
std::vector<std::uint16_t> automatyczne_granice(const ProjectContext& program, std::uint16_t tab);

}  // namespace zen

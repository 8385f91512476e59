#pragma once
// Work lines of a profile and the interpolation of ordinates along them. A
// work line holds the nodes of a profile and, for the terrain lines and the
// lines 1 and 2, the additional ordinates placed along it, in chainage order.
// Points without a value are filled by linear interpolation between the
// nearest points with values; beyond the first and last value the two terrain
// lines are extrapolated (or set to 0) as the options say.
#include "model/records.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zen {

struct ProjectContext;

// Line kinds: which node pairs a work line is built from.
enum rodzaj_linii : std::uint8_t {
  linia_terenu = 0,             // existing terrain: `ter` entered, `ter_obl` in force
  linia_dna = 1,                // pipe invert `dno`: nodes only, not sorted
  linia_1 = 3,                  // `lin` / `lin_obl`
  linia_2 = 4,                  // `lin2` / `lin2_obl`
  linia_terenu_proj = 8,        // design terrain: `terp` / `terp_obl`
  linia_obu_terenow = 50        // entered = `ter_obl`, in force = `terp_obl`
};

// Builds the work line of kind `idx_` for profile `tab` and returns it; for the
// kinds 0, 3, 4 and 8 the profile keeps a copy (`linia_ter`, `linia_lin`,
// `linia_lin2`, `linia_terp`). A profile without nodes gives an empty line.
std::vector<teren> przygotuj_linie_terenu(ProjectContext& program, std::uint16_t tab, std::uint8_t idx_);

// The same line built into `linia` (its room reused), with no copy kept by the
// profile.
void zbuduj_linie_terenu(ProjectContext& program, std::uint16_t tab, std::uint8_t idx_, std::vector<teren>& linia);

// The profile's own copy of the line of kind `idx_` made anew, as
// przygotuj_linie_terenu makes it, in place; nothing for the kinds the
// profile keeps no copy of.
void odswiez_linie_terenu(ProjectContext& program, std::uint16_t tab, std::uint8_t idx_);

// The profile's own copy of a line kind (`linia_ter`, `linia_lin`,
// `linia_lin2`, `linia_terp`); null for the other kinds.
std::vector<teren>* linia_profilu(odcinek& o, std::uint8_t idx_);

// Interpolates the points `from_` … `to_` of `linia`, built for the column at
// grid position `kol_` ("ter", "terp", "lin", "lin2" or "dno"), and writes the
// results into the nodes of profile `tab`. Without `always_` only points with
// no value are filled (into the values in force); with `always_` a straight
// line is drawn from point `from_` to point `to_` and written as entered values
// (also into the additional ordinates), and for the invert the profile is then
// recalculated.
void interpolacja_rzednych_2(ProjectContext& program, std::vector<teren>& linia, std::uint8_t kol_, std::uint16_t tab,
                             std::size_t from_, std::size_t to_, bool always_);

}  // namespace zen

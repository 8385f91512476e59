#pragma once
// Recalculation of one profile after an edit: lengths, directions and break
// angles from plan coordinates; chainages or lengths; the design terrain; the
// ordinates in force of both terrains and lines 1 and 2; interpolated pipe
// inverts; the invert, depth and slope of every node by what the profile takes
// as entered; depths below the terrain; trench widths; node names; materials;
// and the vertical arcs of the sections.
//
// Each step runs only when the edited column (a grid position, see
// model/column_map.h) is one it depends on, or for `wszystkie_kolumny`. The
// options come from `ProjectContext::ustawienia_przeliczenia`; the distance mode, the
// value entered by hand and the pipe-ordinate reference are the profile's own
// (`stala_odleglosci`, `stala`, `rzedna`).
#include <cstdint>

namespace zen {

struct ProjectContext;

// Recalculates profile `tab` for an edit of the column at grid position `kol_`
// (255: everything). When `tab` is the current profile the node grid is
// refreshed, passing `clear_last_row` on. Always returns true.
bool przelicz(ProjectContext& program, std::uint16_t tab, bool clear_last_row, std::uint8_t kol_);

// Makes the completed ordinates of profile `tab` current: both terrains and
// lines 1 and 2 in force (`ter_obl`, `terp_obl`, `lin_obl`, `lin2_obl`),
// interpolated or copied from the entered values as a recalculation of every
// column makes them. Nothing entered and no other value changes, so a profile
// just read shows what it holds without counting as modified.
void uzupelnij_rzedne_w_mocy(ProjectContext& program, std::uint16_t tab);

// A pipe ordinate to 10^-6 m: to the nearest (ties to even), or upwards when
// `w_gore`; upwards, the value is first rounded to 10^-9 m so that binary noise
// (99.21000000000001) does not count as a rise of 10^-6.
double zaokraglij_do_mikrometra(double v, bool w_gore);

}  // namespace zen

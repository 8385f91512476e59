#pragma once
// Profile statistics: the extremes of depth and slope, the length, the number
// of sections and the longest section of every profile, with the project's
// extremes and sums over the drawn profiles, the volumes of each profile and
// their project sums, and the number of crossings. Every drawing run
// recomputes them; they stay until the next one.
#include "quantities/ustawienia_ilosci.h"

#include <cstdint>

namespace zen {

struct ProjectContext;

// Logical column kinds whose extremes are asked for.
enum class kolumna_statystyki : std::uint8_t {
  teren = 0,        // terrain
  dno = 1,          // pipe invert
  zaglebienie = 2,  // depth
  dlugosc = 3,      // section length
  spadek = 4,       // slope, by its absolute value
  teren_proj = 18   // design terrain
};

// The largest value of the column in profile `odcinek`, -1e10 when none
// qualifies; a later equal value does not replace the first. For depth,
// section length and slope the node of the extreme goes to the profile's
// statistics node slot. Terrain takes the higher side of each node's terrain
// in force; the invert and design terrain have no largest value here.
double max(ProjectContext& program, kolumna_statystyki kolumna, std::uint16_t odcinek);

// The smallest value of the column, 0 when none qualifies. Terrain and design
// terrain take the lower side of each point of the profile's stored terrain
// and design-terrain lines; the invert the lower side of each node's invert.
double min(ProjectContext& program, kolumna_statystyki kolumna, std::uint16_t odcinek);

// Rebuilds the four stored lines of a profile with a node (terrain, lines 1
// and 2, design terrain) as the statistics read them.
void odswiez_linie_profilu(ProjectContext& program, std::uint16_t tab);

// Recomputes the statistics and volumes of every profile with a node and the
// project's extremes, sums and crossing count over the drawn profiles.
void pro_stat(ProjectContext& program, const UstawieniaIlosci& u);

}  // namespace zen

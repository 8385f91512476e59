#pragma once
// Trench and excavation volumes of one profile: excavation, bedding, sidefill
// and soil exchange of the pipe trench, the embankment where the design
// terrain lies above the terrain, the turf, wall and plan areas, and the pits
// of tanks, drainage fields, sand filters and manholes on the nodes. Lengths
// and ordinates are metres, diameters and object dimensions millimetres.
#include "quantities/ustawienia_ilosci.h"

#include <cstdint>
#include <string_view>

namespace zen {

struct ProjectContext;

// The half-angle in degrees of the circular segment that a chord at distance
// `r_do_cieciwy` from the centre cuts off a circle of radius `r`: 90 for a
// chord through the centre, 0 for one at or beyond the circle and for a circle
// of no size.
double kat_wycinka_kola(double r, double r_do_cieciwy);

// A tank-like object: a ready-made tank, separator or filter bed of the
// catalogue (by its name prefix) or one of the tank kinds of the object editor.
bool czy_osadnikopodobny(std::string_view obiekt);

// Fills the volume results of profile `tab` (the `stat_` volume fields) and the
// work quantities of its nodes (`obj_robocze`). Expects the profile
// recalculated. A project manhole is counted once per pass: a drawn profile
// that counts it clears its counting flag.
void objetosc(ProjectContext& program, std::uint16_t tab, const UstawieniaIlosci& u);

}  // namespace zen

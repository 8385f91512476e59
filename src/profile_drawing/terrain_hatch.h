#pragma once
// The hatch under the existing terrain: the segments of the terrain line, the
// intervals cut out of them (tables, manholes, tanks, terrain descriptions)
// and the slanted ticks drawn along what is left.
#include "drawing/geometry.h"

#include <string_view>
#include <vector>

namespace zen {

// A piece of the terrain line to hatch. A piece cut out whole is marked
// `usuniety` and keeps its coordinates; `opis` is the terrain description a
// piece cut out for a description belongs to, -1 for none.
struct KreskaTerenu {
  Point3D a, b;
  bool usuniety = false;
  int opis = -1;
};

// Cuts x = od .. do_ out of `kreski` (pieces appended while cutting are cut
// as well). With a description index `opis` >= 0 the parts cut out go to
// `opisy`, marked with it.
void wyklucz_z_kresek(std::vector<KreskaTerenu>& kreski, std::vector<KreskaTerenu>& opisy, double od, double do_,
                      int opis);

// The ticks of hatch word `typ` along p1 -> p2 at K drawing units per sheet
// centimetre: only "grunt" gives ticks, 0.07 cm long every 0.03 cm in a
// pattern of three on and one off, leaning down to the left; a tick ending
// outside p1.x .. p2.x is dropped.
std::vector<KreskaTerenu> kreski_gruntu(const Point3D& p1, const Point3D& p2, std::string_view typ, double K);

// The hatch word of a profile's hatch type: 0 "brak", 1 "grunt"; any other
// stored type has none (an empty word, which draws nothing).
std::string_view slowo_kreskowania(int typ);

}  // namespace zen

/*
 * Works out where a crossing lies against the terrain and the pipe of its profile.
 * `kolizja_biezaca` copies the stored crossing, settles its depth or ordinate from the terrain,
 * then takes the clearance from `odstep_kolizji`; the project itself is not changed.
 */
#include "model/crossing_values.h"

#include "model/ordinate_queries.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/utils.h"

#include <algorithm>

namespace zen {

double teren_kolizji(const ProjectContext& p, std::uint16_t tab, double c, int tryb, bool projektowana) {
  const bool proj = tryb == 0 || (tryb == 1 && projektowana);
  return proj ? rzedna_terenu_proj(p, c, tab) : rzedna_terenu(p, c, tab);
}

OdstepKolizji odstep_kolizji(const ProjectContext& p, std::uint16_t tab, const kolizja& k, double c) {
  OdstepKolizji o;
  const Point3D r = rzedna_dna(p, c, tab);
  o.rzedna_przewodu = r.x;
  if (r.x == brak_rzednej) return o;
  const auto s = static_cast<long>(r.y);
  const double fi1 = fi(p, tab, s, Strona::s1) / 1000;
  // Half the difference of the two diameters, in metres: 200 and 300 mm give 0.05.
  const double dfi = (fi(p, tab, s, Strona::s2) - fi(p, tab, s, Strona::s1)) / 2000;
  const double d2 = k.szerokosc > 0 ? (k.szerokosc - k.srednica) / 2000 : 0;
  double dol = k.rzedna_dna, gora = k.rzedna_dna + k.srednica / 1000;
  if (k.wysokosc > 0) {
    dol += (r.z / 100) * (k.srednica / 2000 + d2);
    gora = dol + k.wysokosc / 1000;
  }
  o.pod = r.x > dol;
  // To the micrometre: a crossing laid on the pipe touches it, where the
  // ordinates' last bits would make it clear it or jam it by a whisker.
  o.h = zaokraglij(6, o.pod ? r.x - gora : dol - r.x - fi1);
  const double h2 = zaokraglij(6, o.h - (d2 + dfi));
  if ((d2 > 0 || dfi > 0) && h2 <= 0) o.h2 = h2;
  return o;
}

kolizja kolizja_biezaca(const ProjectContext& p, std::uint16_t tab, std::size_t i, int tryb_terenu,
                        bool stale_zaglebienie) {
  // `at` throws std::out_of_range for a bad profile or crossing index.
  const odcinek& o = p.odcinki.at(tab);
  kolizja k = o.kolizje.at(i);
  // An ordinate without a depth yet stays the crossing's given value.
  if (stale_zaglebienie) k.zag_priorytet = k.rzedna_dna != 0 && k.zaglebienie == 0 ? 0 : 1;
  const auto wez = std::find_if(o.wezly.begin(), o.wezly.end(), [&](const wezel& w) { return w.id == k.wezel_id; });
  if (k.wezel_id == 0 || wez == o.wezly.end()) return k;
  k.odl_wezla = wez->odl;
  const double c = k.odl_wezla + k.odleglosc;
  const double t = teren_kolizji(p, tab, c, tryb_terenu, k.projektowana != 0);
  if (t != brak_rzednej) {
    if (k.zag_priorytet == 1) k.rzedna_dna = t - k.zaglebienie;
    else k.zaglebienie = t - k.rzedna_dna;
  }
  // Has to follow the terrain step: the clearance reads `rzedna_dna`, which a crossing kept at a
  // depth has only just been given.
  const OdstepKolizji odstep = odstep_kolizji(p, tab, k, c);
  k.rzedna_przewodu = odstep.rzedna_przewodu;
  if (odstep.rzedna_przewodu == brak_rzednej) {
    k.h = brak_rzednej;
    return k;
  }
  // The sign of `k.h` tells the side, so an overlap, negative in `odstep.h`, is held at 0 rather
  // than read as the other side.
  const double h = std::max(odstep.h, 0.0);
  k.h = odstep.pod ? -h : h;
  return k;
}

}  // namespace zen

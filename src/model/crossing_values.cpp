#include "model/crossing_values.h"

#include "model/ordinate_queries.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"

#include <algorithm>

namespace zen {

double teren_kolizji(const ProjectContext& p, std::uint16_t tab, double c, int tryb, bool projektowana) {
  const bool proj = tryb == 0 || (tryb == 1 && projektowana);
  return proj ? rzedna_terenu_proj(p, c, tab) : rzedna_terenu(p, c, tab);
}

kolizja kolizja_biezaca(const ProjectContext& p, std::uint16_t tab, std::size_t i, int tryb_terenu,
                        bool stale_zaglebienie) {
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
  // The clearance: a box-shaped utility is measured from its bottom corrected
  // by the pipe's slope across its width.
  double q = k.rzedna_dna;
  const Point3D r = rzedna_dna(p, c, tab);
  k.rzedna_przewodu = r.x;
  const double d2 = k.szerokosc > 0 ? (k.szerokosc - k.srednica) / 2000 : 0;
  if (k.wysokosc > 0) q += (k.wysokosc - k.srednica) / 1000 + (r.z / 100) * (k.srednica / 2000 + d2);
  if (r.x == brak_rzednej) {
    k.h = brak_rzednej;
    return k;
  }
  const bool pod = r.x > q;
  double h = pod ? r.x - q - k.srednica / 1000 : q - r.x - fi(p, tab, static_cast<long>(r.y), Strona::s1) / 1000;
  if (h < 0) h = 0;
  k.h = pod ? -h : h;
  return k;
}

}  // namespace zen

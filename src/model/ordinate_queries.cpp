/*
 * Answers ordinate and drawing-position queries by finding the section that contains a chainage
 * and evaluating it there. rzedna_dna and godl_bs walk the profile's nodes, while both terrain
 * queries pass a work line to rzedna_na_linii. Nothing is computed ahead or stored here, so the
 * nodes' slopes, arc data and drawing factors and the terrain lines must be up to date before a
 * call.
 */
#include "model/ordinate_queries.h"

#include "model/profile_geometry.h"
#include "model/project_context.h"

#include <cmath>

namespace zen {

Point3D rzedna_dna(const ProjectContext& program, double odl, std::uint16_t odc_) {
  Point3D wynik{brak_rzednej, 0, 0};
  if (odc_ >= program.odcinki.size()) return wynik;
  const odcinek& o = program.odcinki[odc_];
  const auto& w = o.wezly;
  const std::size_t n = w.size();
  if (n == 0) return wynik;
  const double mnoznik = program.ustawienia_przeliczenia.mnoznik_spadku;
  // Sections are half-open, so a chainage shared by two nodes is answered from the later one, and
  // a section of zero length never matches.
  if (w.front().odl <= odl && odl < w.back().odl) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (!(w[i].odl <= odl && odl < w[i + 1].odl)) continue;
      const wezel& a = w[i];
      const double d = odl - a.odl;
      if (a.rad == 0) {
        wynik.x = a.dno.s2 - d * 0.01 * mnoznik * a.spad;
      } else if (arc_is_valid(o, i, 'v')) {
        // luk_x and luk_y place the circle's centre relative to the node's chainage and dno.s2; a
        // positive rad takes the lower half. With rad 50, luk_x 30, luk_y 40 and d = 0, pod is
        // 1600 and x comes out as dno.s2 + 40 - 40, the node's own invert.
        const double pod = a.rad * a.rad - (d - a.luk_x) * (d - a.luk_x);
        // Outside the circle there is no point of the arc: no value.
        if (pod >= 0) wynik.x = a.dno.s2 + a.luk_y - (a.rad > 0 ? 1 : -1) * std::sqrt(pod);
      }
      wynik.y = static_cast<double>(i);
      wynik.z = mnoznik * a.spad;
      return wynik;
    }
    return wynik;  // chainages out of order
  }
  // Outside the sections x stays at brak_rzednej, but the slope of the nearest section is still
  // returned.
  if (odl >= w.back().odl) {
    wynik.y = static_cast<double>(n - 1);
    wynik.z = n >= 2 ? mnoznik * w[n - 2].spad : 0;
  } else {
    wynik.z = mnoznik * w.front().spad;
  }
  return wynik;
}

double rzedna_na_linii(const std::vector<teren>& linia, double odl) {
  const std::size_t m = linia.size();
  if (m < 2 || odl < linia.front().odl || odl > linia.back().odl) return brak_rzednej;
  for (std::size_t i = 0; i + 1 < m; ++i) {
    const double xi = linia[i].odl, xj = linia[i + 1].odl;
    if (!(xi <= odl && odl <= xj)) continue;
    // A point may have different values on its two sides, so a segment runs from the right side of
    // its start to the left side of its end. From 100 at 0 to 102 at 10, chainage 4 gives 102 + 6
    // * (-2) / 10 = 100.8.
    const double f = linia[i].wart_obl.s2, g = linia[i + 1].wart_obl.s1;
    if (xj == xi) return g;
    return g + (xj - odl) * (f - g) / (xj - xi);
  }
  return brak_rzednej;
}

double rzedna_terenu(const ProjectContext& program, double odl, std::uint16_t odc) {
  return odc < program.odcinki.size() ? rzedna_na_linii(program.odcinki[odc].linia_ter, odl) : brak_rzednej;
}

double rzedna_terenu_proj(const ProjectContext& program, double odl, std::uint16_t odc) {
  return odc < program.odcinki.size() ? rzedna_na_linii(program.odcinki[odc].linia_terp, odl) : brak_rzednej;
}

double godl_bs(const ProjectContext& program, double odl, std::uint16_t odc) {
  if (odc >= program.odcinki.size()) return brak_rzednej;
  const auto& w = program.odcinki[odc].wezly;
  const std::size_t n = w.size();
  if (n == 0) return brak_rzednej;
  // With the last node at chainage 100, x_rys 500 and factor 5, chainage 102 gives 510.
  if (odl > w.back().odl) return (odl - w.back().odl) * w.back().jedn_na_metr + w.back().x_rys;
  if (odl < w.front().odl) return (odl - w.front().odl) * w.front().jedn_na_metr + w.front().x_rys;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (!(w[i].odl <= odl && odl <= w[i + 1].odl)) continue;
    // Exactly at the next node its own position, so the ends meet without rounding.
    if (odl == w[i + 1].odl) return w[i + 1].x_rys;
    return (odl - w[i].odl) * w[i].jedn_na_metr + w[i].x_rys;
  }
  return brak_rzednej;
}

}  // namespace zen

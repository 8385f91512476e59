/*
 * Decides whether a column's number lies within its limits and scans a project's nodes for drawing
 * values that don't. One table holds the limits, and a second list names the columns the scan
 * visits. The scan prepares a range and a reader per listed column, then walks profiles, nodes and
 * columns in that order, stopping early once the result is full.
 */
#include "model/value_ranges.h"

#include "model/columns.h"
#include "model/node_columns.h"
#include "model/project_context.h"

#include <array>
#include <cmath>
#include <iterator>

namespace zen {

namespace {

constexpr double kGranicaOgolna = 1e12;

struct zakres {
  std::uint8_t kolumna;
  double od, do_;
};

constexpr zakres kZakresy[] = {
    {k_fi, 0, 10000},         {k_szer, 0, 100},         {k_ter, -1000, 10000},  {k_terp, -1000, 10000},
    {k_dno, -1000, 10000},    {k_lin, -1000, 10000},    {k_lin2, -1000, 10000}, {k_zag, -1000, 1000},
    {k_dlug, 0, 1e7},         {k_odl, -1e7, 1e7},       {k_kat, -360, 360},     {k_rad, -1e7, 1e7},
    {k_rad_h, -1e7, 1e7},     {k_spad, -1e6, 1e6},      {k_scale, 0, 2147483647},
};

// The columns whose values give the drawing its geometry.
constexpr std::uint8_t kKolumnyRysunku[] = {k_ter,  k_terp, k_lin, k_lin2, k_dno, k_zag,   k_fi,  k_szer,
                                            k_odl,  k_dlug, k_kat, k_rad,  k_rad_h, k_scale, k_wsplx, k_wsply};

}  // namespace

bool ZakresKolumny::obejmuje(double v) const { return std::isfinite(v) && v >= od && v <= do_; }

ZakresKolumny zakres_kolumny(std::uint8_t k) {
  // Columns without a row, such as k_wsplx and k_wsply, fall through to the general bound.
  for (const zakres& z : kZakresy)
    if (z.kolumna == k) return {z.od, z.do_};
  return {-kGranicaOgolna, kGranicaOgolna};
}

std::vector<WartoscPozaZakresem> wartosci_poza_zakresem(const ProjectContext& p, std::size_t najwyzej) {
  std::vector<WartoscPozaZakresem> wynik;
  // Every drawing runs this over every node: the ranges are looked up once.
  std::array<ZakresKolumny, std::size(kKolumnyRysunku)> zakresy{};
  for (std::size_t i = 0; i < zakresy.size(); ++i) zakresy[i] = zakres_kolumny(kKolumnyRysunku[i]);
  // And how each column is read.
  std::array<CzytnikLiczby, std::size(kKolumnyRysunku)> czytniki;
  // Ranges, readers and kKolumnyRysunku share the index i, so the three must keep the same order
  // and length.
  for (std::size_t i = 0; i < czytniki.size(); ++i) czytniki[i] = CzytnikLiczby(kKolumnyRysunku[i]);
  for (std::size_t t = 0; t < p.odcinki.size(); ++t)
    for (std::size_t n = 0; n < p.odcinki[t].wezly.size(); ++n)
      for (std::size_t i = 0; i < zakresy.size(); ++i) {
        const std::uint8_t k = kKolumnyRysunku[i];
        const auto tab = static_cast<std::uint16_t>(t), wez = static_cast<std::uint16_t>(n);
        const CzytnikLiczby& czytnik = czytniki[i];
        if (!czytnik.czyta()) continue;
        const dwie_wart w = czytnik(p.odcinki[t].wezly[n]);
        const ZakresKolumny& z = zakresy[i];
        // A single number stands on both sides of the pair.
        for (const double v : {w.s1, w.s2}) {
          // Only the test uses the size: a length of -50 is judged as 50 and passes, while -2e7
          // fails and is recorded with its sign.
          if (z.obejmuje(k == k_dlug ? std::fabs(v) : v)) continue;
          // Tested before adding, so a limit of 0 gives an empty list, and the scan ends at the
          // first value beyond the limit.
          if (wynik.size() >= najwyzej) return wynik;
          wynik.push_back({tab, wez, k, v});
          // One entry per node and column is enough: when s1 is outside, s2 is not looked at.
          break;
        }
      }
  return wynik;
}

}  // namespace zen

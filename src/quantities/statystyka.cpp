/*
 * Recomputes the statistics of the profiles and folds those of the drawn ones into the project's.
 * pro_stat drives it: for a profile with nodes it rebuilds the lines, computes the volumes, resets
 * the node slots and then scans for extremes. max and min return the value and leave its node
 * index in the profile's slot as a side effect, and porownaj later reads the two together. So the
 * slots must be reset before the scans, and the scans must be done before the comparison with the
 * project. An extreme that nothing has touched is recognised by the marker 1e10, positive or
 * negative.
 */
#include "quantities/statystyka.h"

#include "model/interpolation.h"
#include "model/project_context.h"
#include "quantities/objetosci.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zen {

namespace {

// Start value of a scan, negated for a maximum. An untouched result is found by exact comparison
// with it, so all the places have to use this one constant.
constexpr double duzo = 1e10;

// The node-index slot of a profile that a largest (`maks`) or smallest extreme
// of the column sets; null for none. Both extremes of the section length share one.
double* slot(odcinek& o, kolumna_statystyki k, bool maks) {
  switch (k) {
    case kolumna_statystyki::zaglebienie: return maks ? &o.stat_zaglebienie_maks_wezel : &o.stat_zaglebienie_min_wezel;
    case kolumna_statystyki::dlugosc: return &o.stat_odcinek_maks_wezel;
    case kolumna_statystyki::spadek: return maks ? &o.stat_spadek_maks_wezel : &o.stat_spadek_min_wezel;
    // The value is still returned for these columns, but no node index is recorded.
    default: return nullptr;
  }
}

// The value of node i for the column, or nothing when the node has none:
// `wiekszy` picks the higher side of a pair.
std::optional<double> wartosc_wezla(const odcinek& o, std::size_t i, kolumna_statystyki k, bool wiekszy) {
  const wezel& w = o.wezly[i];
  const auto strona = [&](const dwie_wart& p) { return wiekszy ? std::max(p.s1, p.s2) : std::min(p.s1, p.s2); };
  // Length and slope belong to the section that starts at a node, so the last node has neither:
  // with 4 nodes only nodes 0 to 2 give a value.
  const bool ostatni = i + 1 == o.wezly.size();
  switch (k) {
    case kolumna_statystyki::teren: return strona(w.ter_obl);
    case kolumna_statystyki::dno: return strona(w.dno);
    case kolumna_statystyki::zaglebienie: return strona(w.zag);
    case kolumna_statystyki::dlugosc: return ostatni ? std::nullopt : std::optional<double>(w.dlug);
    // Slopes of -0.02 and 0.02 compare as equal, and the smallest slope is the flattest section,
    // not the most negative one.
    case kolumna_statystyki::spadek: return ostatni ? std::nullopt : std::optional<double>(std::fabs(w.spad));
    default: return std::nullopt;
  }
}

// Adds to what the project already holds, so pro_stat zeroes these sums before its loop and calls
// this after objetosc has run for the profile.
void dodaj_objetosci(projekt& p, const odcinek& o) {
  p.stat_objetosc_wykopow += o.stat_objetosc_wykopow;
  p.stat_objetosc_obsypki += o.stat_objetosc_obsypki;
  p.stat_objetosc_podsypki += o.stat_objetosc_podsypki;
  p.stat_objetosc_wymiany += o.stat_objetosc_wymiany;
  p.stat_objetosc_nasypow += o.stat_objetosc_nasypow;
  p.stat_powierzchnia_darni += o.stat_powierzchnia_darni;
  p.stat_powierzchnia_scian += o.stat_powierzchnia_scian;
  p.stat_powierzchnia_uzbrojenia += o.stat_powierzchnia_uzbrojenia;
  p.stat_objetosc_wykopu_pod_osadniki += o.stat_objetosc_wykopu_pod_osadniki;
  p.stat_objetosc_osadnikow += o.stat_objetosc_osadnikow;
  p.stat_dlugosc_drenazu += o.stat_dlugosc_drenazu;
}

// The project keeps the profile's extreme when it beats the project's strictly.
void porownaj(ekstremum_projektu& e, double wartosc, double wezel, std::size_t profil, bool wiekszy) {
  // With a depth of 3.2 in profiles 0 and 2, profile 0 stays. A node of -1 (no node) passes
  // through the cast unchanged.
  if (wiekszy ? wartosc > e.wartosc : wartosc < e.wartosc) {
    e.wartosc = wartosc;
    e.wezel = static_cast<std::int32_t>(wezel);
    e.profil = static_cast<std::int32_t>(profil);
  }
}

}  // namespace

double max(ProjectContext& program, kolumna_statystyki kolumna, std::uint16_t odcinek_idx) {
  double wynik = -duzo;
  if (odcinek_idx >= program.odcinki.size()) return wynik;
  odcinek& o = program.odcinki[odcinek_idx];
  if (kolumna == kolumna_statystyki::dno || kolumna == kolumna_statystyki::teren_proj) return wynik;
  double* s = slot(o, kolumna, true);
  for (std::size_t i = 0; i < o.wezly.size(); ++i) {
    const auto v = wartosc_wezla(o, i, kolumna, true);
    // The slot is written just when a value wins, so a scan without values leaves the old index
    // there; the caller resets it beforehand. For depths 1.5, 2.0, 2.0 the result is 2.0 at node
    // 1.
    if (v && *v > wynik) {
      wynik = *v;
      if (s) *s = static_cast<double>(i);
    }
  }
  return wynik;
}

double min(ProjectContext& program, kolumna_statystyki kolumna, std::uint16_t odcinek_idx) {
  double wynik = duzo;
  // An unknown profile gives 0, as an empty scan does here, whereas max answers -1e10.
  if (odcinek_idx >= program.odcinki.size()) return 0;
  odcinek& o = program.odcinki[odcinek_idx];
  if (kolumna == kolumna_statystyki::teren || kolumna == kolumna_statystyki::teren_proj) {
    // Reads the points of the stored lines, not the nodes, so the result is only as fresh as the
    // last odswiez_linie_profilu.
    for (const teren& t : kolumna == kolumna_statystyki::teren ? o.linia_ter : o.linia_terp)
      wynik = std::min({wynik, t.wart_obl.s1, t.wart_obl.s2});
  } else {
    double* s = slot(o, kolumna, false);
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
      const auto v = wartosc_wezla(o, i, kolumna, false);
      if (v && *v < wynik) {
        wynik = *v;
        if (s) *s = static_cast<double>(i);
      }
    }
  }
  // Exact comparison works because the result is either the untouched constant or a value below
  // it. A profile of one node has no slope and ends here with 0.
  return wynik == duzo ? 0 : wynik;
}

void odswiez_linie_profilu(ProjectContext& program, std::uint16_t tab) {
  if (tab >= program.odcinki.size() || program.odcinki[tab].wezly.empty()) return;
  for (std::uint8_t rodzaj : {linia_terenu, linia_1, linia_2, linia_terenu_proj})
    odswiez_linie_terenu(program, tab, rodzaj);
}

void pro_stat(ProjectContext& program, const UstawieniaIlosci& u) {
  if (program.odcinki.empty()) return;
  projekt& p = program.biezacy_projekt;
  p.stat_dlugosc = p.stat_ilosc_odcinkow = 0;
  // Value, node, profile: the first real value beats the 1e10 marker, and -1 stands for no node
  // and no profile.
  p.stat_zaglebienie_maks = {-duzo, -1, -1};
  p.stat_spadek_maks = {-duzo, -1, -1};
  p.stat_zaglebienie_min = {duzo, -1, -1};
  p.stat_spadek_min = {duzo, -1, -1};
  // Starts at 0 instead of the marker, so a longest section of length 0 does not replace it and
  // the node stays -1.
  p.stat_odcinek_maks = {0, -1, -1};
  p.stat_objetosc_wykopow = p.stat_objetosc_obsypki = p.stat_objetosc_podsypki = p.stat_objetosc_wymiany = 0;
  p.stat_objetosc_nasypow = p.stat_powierzchnia_darni = p.stat_powierzchnia_scian = 0;
  p.stat_powierzchnia_uzbrojenia = p.stat_objetosc_wykopu_pod_osadniki = p.stat_objetosc_osadnikow = 0;
  p.stat_dlugosc_drenazu = 0;
  p.stat_ilosc_kolizji = 0;

  for (std::size_t t = 0; t < program.odcinki.size(); ++t) {
    if (program.odcinki[t].wezly.empty()) continue;
    const auto tab = static_cast<std::uint16_t>(t);
    odswiez_linie_profilu(program, tab);
    objetosc(program, tab, u);
    odcinek& o = program.odcinki[t];
    // A slot that no node takes this time points at no node.
    o.stat_zaglebienie_maks_wezel = o.stat_zaglebienie_min_wezel = -1;
    o.stat_spadek_maks_wezel = o.stat_spadek_min_wezel = o.stat_odcinek_maks_wezel = -1;
    o.stat_zaglebienie_maks = max(program, kolumna_statystyki::zaglebienie, tab);
    o.stat_zaglebienie_min = min(program, kolumna_statystyki::zaglebienie, tab);
    // A profile of one node has no section, so max returns -1e10 and 0 is stored. Depth needs no
    // such step, since each node has one.
    const double spadek = max(program, kolumna_statystyki::spadek, tab);
    o.stat_spadek_maks = spadek == -duzo ? 0 : spadek;
    o.stat_spadek_min = min(program, kolumna_statystyki::spadek, tab);
    // Taken from the end distances, not by adding up sections: nodes from 12.5 to 87.5 give 75.
    o.stat_dlugosc = o.wezly.back().odl - o.wezly.front().odl;
    o.stat_ilosc_odcinkow = static_cast<double>(o.wezly.size() - 1);
    o.stat_odcinek_maks = std::max(0.0, max(program, kolumna_statystyki::dlugosc, tab));
    // A profile that is not drawn has its own statistics by now, but adds nothing to the
    // project's.
    if (o.rysuj == 0) continue;
    p.stat_dlugosc += o.stat_dlugosc;
    p.stat_ilosc_odcinkow += o.stat_ilosc_odcinkow;
    porownaj(p.stat_zaglebienie_maks, o.stat_zaglebienie_maks, o.stat_zaglebienie_maks_wezel, t, true);
    porownaj(p.stat_zaglebienie_min, o.stat_zaglebienie_min, o.stat_zaglebienie_min_wezel, t, false);
    porownaj(p.stat_spadek_maks, o.stat_spadek_maks, o.stat_spadek_maks_wezel, t, true);
    porownaj(p.stat_spadek_min, o.stat_spadek_min, o.stat_spadek_min_wezel, t, false);
    porownaj(p.stat_odcinek_maks, o.stat_odcinek_maks, o.stat_odcinek_maks_wezel, t, true);
    dodaj_objetosci(p, o);
    p.stat_ilosc_kolizji += static_cast<std::int32_t>(o.kolizje.size());
  }
  // With no drawn profile holding a node these four still carry the marker, which is shown as 0
  // while node and profile stay -1. The longest section is not listed because it started at 0.
  for (ekstremum_projektu* e : {&p.stat_zaglebienie_maks, &p.stat_zaglebienie_min, &p.stat_spadek_maks,
                                &p.stat_spadek_min})
    if (std::fabs(e->wartosc) == duzo) e->wartosc = 0;
}

}  // namespace zen

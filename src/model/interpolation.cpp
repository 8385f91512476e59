#include "model/interpolation.h"

#include "model/column_map.h"
#include "model/lowercase.h"
#include "model/object_kinds.h"
#include "model/object_parameter.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/recalc.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace zen {

namespace {

enum class Kolumna { ter, terp, lin, lin2, dno, inna };

Kolumna kolumna_linii(const ProjectContext& program, std::uint8_t kol_) {
  const std::string_view k = klucz_kolumny(program, kol_);
  if (k == "ter") return Kolumna::ter;
  if (k == "terp") return Kolumna::terp;
  if (k == "lin") return Kolumna::lin;
  if (k == "lin2") return Kolumna::lin2;
  if (k == "dno") return Kolumna::dno;
  return Kolumna::inna;
}

// The entered and in-force node pairs that the line of a column writes back.
std::pair<dwie_wart wezel::*, dwie_wart wezel::*> pola_kolumny(Kolumna k) {
  switch (k) {
    case Kolumna::terp: return {&wezel::terp, &wezel::terp_obl};
    case Kolumna::lin: return {&wezel::lin, &wezel::lin_obl};
    case Kolumna::lin2: return {&wezel::lin2, &wezel::lin2_obl};
    default: return {&wezel::ter, &wezel::ter_obl};
  }
}

// The node pairs a line kind takes as entered and in force; false for an unknown kind.
bool pary_wezla(std::uint8_t idx_, dwie_wart wezel::*& wpis, dwie_wart wezel::*& obl) {
  switch (idx_) {
    case linia_terenu: wpis = &wezel::ter, obl = &wezel::ter_obl; return true;
    case linia_dna: wpis = &wezel::dno, obl = &wezel::dno; return true;
    case linia_1: wpis = &wezel::lin, obl = &wezel::lin_obl; return true;
    case linia_2: wpis = &wezel::lin2, obl = &wezel::lin2_obl; return true;
    case linia_terenu_proj: wpis = &wezel::terp, obl = &wezel::terp_obl; return true;
    case linia_obu_terenow: wpis = &wezel::ter_obl, obl = &wezel::terp_obl; return true;
    default: return false;
  }
}

// Half-widths of an object of width `h` at node `i`: the outgoing side at the
// node's drawing factor, the incoming side at the previous node's.
void polszerokosci(teren& p, const odcinek& o, std::size_t i, double h) {
  p.polszer_s2 = h * o.wezly[i].jedn_na_metr / 2;
  p.polszer_s1 = i > 0 ? h * o.wezly[i - 1].jedn_na_metr / 2 : p.polszer_s2;
}

bool ordynata_nalezy(std::uint8_t idx_, std::uint8_t k, const UstawieniaPrzeliczenia& u) {
  if (idx_ == linia_terenu_proj) {
    if (k == linia_terenu) return u.cb_TerrainProj && u.cb_AutoTerrainProjLikeTerrainExist == 1;
    return k == linia_terenu_proj && !u.cb_TerrainProj;
  }
  if (idx_ == linia_obu_terenow) return k == linia_terenu || k == linia_terenu_proj;
  return k == idx_;
}

bool po_odleglosci(const teren& a, const teren& b) { return a.odl < b.odl; }

// Orders the line by chainage, keeping equal chainages in the order they were
// added (nodes before additional ordinates). The nodes are usually in order
// already, so the additional ordinates are sorted on their own and merged in.
void sortuj(std::vector<teren>& linia, std::size_t wezlow) {
  const auto srodek = linia.begin() + static_cast<std::ptrdiff_t>(wezlow);
  if (std::is_sorted(linia.begin(), srodek, po_odleglosci)) {
    std::stable_sort(srodek, linia.end(), po_odleglosci);
    std::inplace_merge(linia.begin(), srodek, linia.end(), po_odleglosci);
  } else {
    std::stable_sort(linia.begin(), linia.end(), po_odleglosci);
  }
}

}  // namespace

void zbuduj_linie_terenu(ProjectContext& program, std::uint16_t tab, std::uint8_t idx_, std::vector<teren>& linia) {
  // The points are written over the line's old ones where it has them: the
  // line is rebuilt on every recalculation, and going over its memory once
  // (not once to empty it and once more to fill it) is the cheaper walk.
  std::size_t k = 0;
  // The next point, emptied: an old one of the line, or a new one at its end.
  // It counts once it is made (`++k`); one left half-made is cut off below.
  const auto nastepny = [&linia, &k]() -> teren& {
    if (k == linia.size()) return linia.emplace_back();
    teren& p = linia[k];
    p.pomocnicza = 0;
    p.polszer_s1 = p.polszer_s2 = 0;
    p.czy_wezel = 0;
    p.opis.clear();
    p.indeks = 0;
    return p;
  };
  // The old points past the new ones go, also when a point cannot be made.
  struct Przytnij {
    std::vector<teren>& linia;
    std::size_t& k;
    ~Przytnij() { linia.erase(linia.begin() + static_cast<std::ptrdiff_t>(k), linia.end()); }
  };
  if (tab >= program.odcinki.size()) {
    linia.clear();
    return;
  }
  odcinek& o = program.odcinki[tab];
  const double e = program.wartosc_pusta;
  const auto& u = program.ustawienia_przeliczenia;
  const std::size_t n = o.wezly.size();
  dwie_wart wezel::*wpis = nullptr;
  dwie_wart wezel::*obl = nullptr;
  if (n > 0 && pary_wezla(idx_, wpis, obl)) {
    linia.reserve(idx_ == linia_dna ? n : n + o.rzedne.size());
    const bool obu_terenow = idx_ == linia_obu_terenow;
    {
      Przytnij przytnij{linia, k};
      // A node point is written whole, so an old point needs no emptying
      // first; node points carry no description.
      if (linia.size() < n) linia.resize(n);
      for (std::size_t i = 0; i < n; ++i)
        if (!linia[i].opis.empty()) linia[i].opis.clear();
      teren* const punkty = linia.data();
      const wezel* const wezly = o.wezly.data();
      for (std::size_t i = 0; i < n; ++i) {
        const wezel& w = wezly[i];
        teren& p = punkty[i];
        dwie_wart v_wpis = w.*wpis;
        dwie_wart v_obl = w.*obl;
        double polszer_s1 = 0, polszer_s2 = 0;
        if (obu_terenow) {
          polszer_s1 = w.zag_ter.s1;
          polszer_s2 = w.zag_ter.s2;
        } else {
          if (v_wpis.s1 != e) v_obl.s1 = v_wpis.s1;
          if (v_wpis.s2 != e) v_obl.s2 = v_wpis.s2;
        }
        p.pomocnicza = 0;
        p.odl = w.odl;
        p.wart_wpis = v_wpis;
        p.wart_obl = v_obl;
        p.polszer_s1 = polszer_s1;
        p.polszer_s2 = polszer_s2;
        p.czy_wezel = 1;
        p.indeks = static_cast<std::uint16_t>(i);
        if (!obu_terenow && idx_ != linia_dna && !w.obiekt.empty()) {
          const auto wez = static_cast<std::uint16_t>(i);
          if (jest_obiekt2(w.obiekt, "budynkopodobne"))
            polszerokosci(p, o, i, parametr_obiektu(program, tab, wez, 8));
          std::string kopia;
          if (idx_ == linia_terenu && male_litery_w(w.obiekt, kopia).find("rów") != std::string_view::npos)
            polszerokosci(p, o, i, parametr_obiektu(program, tab, wez, 1));
        }
        ++k;
      }
      if (idx_ != linia_dna) {
        for (std::size_t j = 0; j < o.rzedne.size(); ++j) {
          const rzedne_npm& r = o.rzedne[j];
          if (r.odleglosc == 0 || !ordynata_nalezy(idx_, r.linia, u)) continue;
          teren& p = nastepny();
          p.indeks = static_cast<std::uint16_t>(j);
          p.odl = r.odl_wezla + r.odleglosc;
          p.opis = idx_ == linia_terenu_proj && r.linia == linia_terenu ? "^*" + r.opis : r.opis;
          if (idx_ == linia_obu_terenow) {
            p.wart_wpis = r.linia == linia_terenu ? r.para : dwie_wart{e, e};
            p.wart_obl = r.linia == linia_terenu ? dwie_wart{e, e} : r.para;
          } else {
            p.wart_wpis = p.wart_obl = r.para;
          }
          ++k;
        }
      }
    }
    if (idx_ != linia_dna) sortuj(linia, n);
  } else {
    linia.clear();
  }
}

std::vector<teren>* linia_profilu(odcinek& o, std::uint8_t idx_) {
  switch (idx_) {
    case linia_terenu: return &o.linia_ter;
    case linia_1: return &o.linia_lin;
    case linia_2: return &o.linia_lin2;
    case linia_terenu_proj: return &o.linia_terp;
    default: return nullptr;
  }
}

void odswiez_linie_terenu(ProjectContext& program, std::uint16_t tab, std::uint8_t idx_) {
  if (tab >= program.odcinki.size()) return;
  if (std::vector<teren>* wlasna = linia_profilu(program.odcinki[tab], idx_))
    zbuduj_linie_terenu(program, tab, idx_, *wlasna);
}

std::vector<teren> przygotuj_linie_terenu(ProjectContext& program, std::uint16_t tab, std::uint8_t idx_) {
  std::vector<teren> linia;
  zbuduj_linie_terenu(program, tab, idx_, linia);
  if (tab < program.odcinki.size())
    if (std::vector<teren>* wlasna = linia_profilu(program.odcinki[tab], idx_)) *wlasna = linia;
  return linia;
}

void interpolacja_rzednych_2(ProjectContext& program, std::vector<teren>& linia, std::uint8_t kol_, std::uint16_t tab,
                             std::size_t from_, std::size_t to_, bool always_) {
  const Kolumna kol = kolumna_linii(program, kol_);
  if (kol == Kolumna::inna || tab >= program.odcinki.size()) return;
  odcinek& o = program.odcinki[tab];
  const std::size_t m = linia.size();
  if (m == 0) return;
  const double e = program.wartosc_pusta;
  const auto& u = program.ustawienia_przeliczenia;
  const bool teren_kol = kol == Kolumna::ter || kol == Kolumna::terp;
  // The pipe-ordinate reference of this profile (0 invert, 1 axis, 2 top).
  const double p_rzednej = o.rzedna;
  auto pusty = [&](std::size_t i) { return linia[i].wart_wpis.s1 == e && linia[i].wart_wpis.s2 == e; };
  auto x = [&](std::size_t i) { return linia[i].odl; };

  if (m == 1) {
    // A single point holds its entered value, or 0 when it has none.
    if (kol == Kolumna::dno) return;
    linia[0].wart_obl = pusty(0) ? dwie_wart{0, 0} : linia[0].wart_wpis;
  } else {
    to_ = std::min(to_, m - 1);
    if (kol == Kolumna::dno && always_) {
      // Only the stretch being drawn changes, so only it is carried to the chosen reference.
      for (std::size_t i = from_; i <= to_; ++i) {
        teren& p = linia[i];
        p.wart_wpis.s1 += fi(o, static_cast<long>(p.indeks) - 1, Strona::s1) * p_rzednej / 2000;
        p.wart_wpis.s2 += fi(o, static_cast<long>(p.indeks), Strona::s1) * p_rzednej / 2000;
        p.wart_obl = p.wart_wpis;
      }
    }
    const bool ekstrapolacja =
        kol == Kolumna::ter ? u.cb_ExtrapolationGroundExists : u.cb_ExtrapolationGroundProj;
    auto ustaw = [&](std::size_t a, const dwie_wart& v) { linia[a].wart_obl = v; };

    // The last point before the walk's position whose outgoing side holds a
    // value; kept up to date as the walk moves on, so each gap finds it at once.
    std::ptrdiff_t ostatni_s2 = -1;
    for (std::size_t j = std::min(from_, m); j-- > 0;)
      if (linia[j].wart_wpis.s2 != e) {
        ostatni_s2 = static_cast<std::ptrdiff_t>(j);
        break;
      }
    std::size_t przejrzane = std::min(from_, m);

    std::size_t i = from_;
    while (i <= to_) {
      if (!always_ && !pusty(i)) {
        linia[i].wart_obl = linia[i].wart_wpis;
        ++i;
        continue;
      }
      std::size_t l = 0, r = m - 1;
      bool jest_l = true, jest_r = true;
      if (always_) {
        l = from_;
        r = to_;
        linia[l].wart_wpis = linia[l].wart_obl;
        linia[r].wart_wpis = linia[r].wart_obl;
      } else {
        for (; przejrzane < i; ++przejrzane)
          if (linia[przejrzane].wart_wpis.s2 != e) ostatni_s2 = static_cast<std::ptrdiff_t>(przejrzane);
        jest_l = ostatni_s2 >= 0;
        l = jest_l ? static_cast<std::size_t>(ostatni_s2) : 0;
        std::size_t j = i + 1;
        while (j < m && linia[j].wart_wpis.s1 == e) ++j;
        jest_r = j < m;
        r = jest_r ? j : m - 1;
      }

      if (teren_kol && !jest_l && jest_r && l < r) {
        // Before the first value.
        if (ekstrapolacja) {
          std::size_t r2 = r + 1;
          while (r2 < m && linia[r2].wart_wpis.s1 == e) ++r2;
          const teren& pr = linia[r];
          if (r2 < m && linia[r2].wart_wpis.s1 != pr.wart_wpis.s2 && x(r2) != x(r)) {
            const double k = (linia[r2].wart_wpis.s1 - pr.wart_wpis.s2) / (x(r2) - x(r));
            if (x(r2) != x(l))
              for (std::size_t a = r; a-- > l;) {
                const double v = pr.wart_wpis.s1 - (x(r) - x(a)) * k;
                ustaw(a, {v, v});
              }
          } else {
            for (std::size_t a = l; a < r; ++a) ustaw(a, pr.wart_obl);
          }
        } else {
          for (std::size_t a = l; a < r; ++a) ustaw(a, {0, 0});
        }
      }
      if (jest_l && jest_r && x(r) != x(l)) {
        const double ls2 = linia[l].wart_wpis.s2, rs1 = linia[r].wart_wpis.s1;
        const double nachylenie = (ls2 - rs1) / (x(r) - x(l));
        for (std::size_t a = l + 1; a < r; ++a) {
          const double v = ls2 - nachylenie * (x(a) - x(l));
          if (always_)
            linia[a].wart_wpis = {v, v};
          else
            ustaw(a, {v, v});
        }
      }
      if (teren_kol && jest_l && !jest_r && l < r) {
        // After the last value.
        if (ekstrapolacja) {
          std::size_t l2 = l;
          bool jest_l2 = false;
          while (l2-- > 0)
            if (linia[l2].wart_wpis.s2 != e) {
              jest_l2 = true;
              break;
            }
          const teren& pl = linia[l];
          if (jest_l2 && pl.wart_wpis.s1 != linia[l2].wart_wpis.s2 && x(l) != x(l2)) {
            const double k = (pl.wart_wpis.s1 - linia[l2].wart_wpis.s2) / (x(l) - x(l2));
            if (x(r) != x(l2))
              for (std::size_t a = l + 1; a <= r; ++a) {
                const double v = pl.wart_wpis.s2 + (x(a) - x(l)) * k;
                ustaw(a, {v, v});
              }
          } else {
            for (std::size_t a = l + 1; a <= r; ++a) ustaw(a, pl.wart_obl);
          }
        } else {
          for (std::size_t a = l + 1; a <= r; ++a) ustaw(a, {0, 0});
        }
      }
      if (!jest_l && !jest_r)
        for (std::size_t a = l; a <= r; ++a) ustaw(a, {0, 0});
      i = jest_r && !always_ ? r : r + 1;
    }
  }

  // Write-back into the nodes, and with `always_` into the additional ordinates.
  const auto [wpis, obl] = pola_kolumny(kol);
  for (std::size_t i = 0; i < m; ++i) {
    teren& p = linia[i];
    if (p.czy_wezel == 0) {
      if (always_ && kol != Kolumna::dno && p.indeks < o.rzedne.size()) o.rzedne[p.indeks].para = p.wart_wpis;
      continue;
    }
    if (p.indeks >= o.wezly.size()) continue;
    wezel& w = o.wezly[p.indeks];
    if (kol != Kolumna::dno) {
      w.*obl = p.wart_obl;
      if (always_) w.*wpis = p.wart_wpis;
      continue;
    }
    if (always_) {
      if (i < from_ || i > to_) continue;
      p.wart_wpis.s1 -= fi(o, static_cast<long>(p.indeks) - 1, Strona::s1) * p_rzednej / 2000;
      p.wart_wpis.s2 -= fi(o, static_cast<long>(p.indeks), Strona::s1) * p_rzednej / 2000;
      p.wart_obl = p.wart_wpis;
    }
    w.dno = p.wart_obl;
  }
  // The profile keeps the terrain lines as interpolated (no copy when the line is its own).
  if (kol == Kolumna::ter && &linia != &o.linia_ter) o.linia_ter = linia;
  if (kol == Kolumna::terp && &linia != &o.linia_terp) o.linia_terp = linia;
  if (kol == Kolumna::dno && always_ && m > 1) przelicz(program, tab, false, pozycja_kolumny(program, "dno"));
}

}  // namespace zen

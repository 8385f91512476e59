#include "model/recalc.h"
#include "model/pipe_systems.h"
#include "model/prefetch.h"

#include "model/cell_codec.h"
#include "model/column_map.h"
#include "model/encoding.h"
#include "model/flows.h"
#include "model/fnv_hash.h"
#include "model/interpolation.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/utils.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zen {

namespace {

constexpr double stopnie_na_radian = 57.29577951308232;

// `v` rounded up to `cyfry` decimals, after rounding away the binary noise
// below 10^-9 (0.5 + 0.3 is no 0.81 at two decimals).
double w_gore(double v, int cyfry) {
  return zaokraglij(cyfry, zaokraglij(9, v), RoundingMode::upward);
}

Point3D punkt_planu(const wezel& w) { return {w.wsplx, w.wsply, 0}; }

bool rozne_punkty(const wezel& a, const wezel& b) { return a.wsplx != b.wsplx || a.wsply != b.wsply; }

// Whether the edited column is one a step depends on.
class Kolumny {
public:
  Kolumny(const ProjectContext& program, std::uint8_t kol)
      : wszystkie_(kol == wszystkie_kolumny), klucz_(klucz_kolumny(program, kol)) {}
  bool dla(std::initializer_list<std::string_view> klucze) const {
    return wszystkie_ || std::find(klucze.begin(), klucze.end(), klucz_) != klucze.end();
  }

private:
  bool wszystkie_;
  std::string_view klucz_;
};

// Next free node names for the prefixes met in one pass. Each prefix is looked
// up once; every name given afterwards updates the counters as a fresh
// look-up would, so the names are the ones `inkrem` gives node by node.
class Numeracja {
public:
  Numeracja(const ProjectContext& program, std::uint16_t tab) : program_(program), tab_(tab) {}

  std::string nastepna(const std::string& przedrostek) {
    auto it = std::find_if(liczniki_.begin(), liczniki_.end(), [&](const auto& l) { return l.first == przedrostek; });
    if (it == liczniki_.end()) {
      liczniki_.emplace_back(przedrostek, najwyzszy_numer(program_, przedrostek, tab_));
      it = liczniki_.end() - 1;
    }
    return nazwa_z_numerem(it->first, it->second);
  }

  void nadano(std::string_view nazwa) {
    for (auto& [przedrostek, licznik] : liczniki_)
      if (const auto v = numer_po_przedrostku(nazwa, przedrostek); v && *v > 0)
        licznik = std::max(licznik, static_cast<std::uint64_t>(*v));
  }

private:
  const ProjectContext& program_;
  std::uint16_t tab_;
  std::vector<std::pair<std::string, std::uint64_t>> liczniki_;
};

// The first character (UTF-8) of a text.
std::string pierwszy_znak(const std::string& s) { return s.empty() ? s : s.substr(0, decode_utf8(s, 0).length); }

// The bottom ordinate of the ditch at node `wez`, when the engineer entered
// one. A ditch left at its default lies 0.5 m below the node's lower invert:
// it follows the invert, so it cannot be what the invert is measured from
// (in depth mode each recalculation would lower the invert by depth + 0.5).
// Without an entered bottom the node's depth counts from the ground, as at
// any other node, and the default bottom follows the invert that gives.
std::optional<double> dno_rowu_wpisane(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez) {
  return parse_real(wyciag_var(program, 0, tab, wez, true, 1));
}

// Step 2: section lengths, plan directions and break angles from the plan coordinates.
void ze_wspolrzednych(ProjectContext& program, std::uint16_t tab, IndeksOdgalezien* indeks) {
  odcinek& o = program.odcinki[tab];
  auto& w = o.wezly;
  const std::size_t n = w.size();
  for (std::size_t i = 1; i < n; ++i) {
    wezel& a = w[i - 1];
    if (!rozne_punkty(w[i], a)) continue;  // coinciding ends keep the entered length
    a.dx = w[i].wsplx - a.wsplx;
    a.dy = w[i].wsply - a.wsply;
    a.dlug = std::hypot(a.dx, a.dy);
    if (a.dx != 0)
      a.kierunek = std::atan(a.dy / a.dx) * stopnie_na_radian;
    else
      a.kierunek = a.dy >= 0 ? 90 : -90;
  }
  if (rozne_punkty(w[1], w[0])) {
    wezel& p = w[0];
    if (p.wez.empty() || program.odcinki.size() == 1) {
      p.kat = p.dx < 0 ? 180 - p.kierunek : -p.kierunek;
      if (p.kat > 180) p.kat -= 360;
      if (p.kat == 0) p.kat = 0;  // no "-0" for a route that starts due east
    } else {
      // The profile branches off another one at the node of its first node's
      // name; of several such nodes the last one counts.
      if (indeks != nullptr) {
        const auto [t, j] = indeks->odgalezienie(tab, o.networktype, p.wez);
        if (t != tab) {
          const auto& inne = program.odcinki[t].wezly;
          p.kat = kat_skalarny(punkt_planu(w[1]), punkt_planu(inne[j]), punkt_planu(inne[j + 1]), -1);
        }
      } else {
        for (std::size_t t = 0; t < program.odcinki.size(); ++t) {
          const odcinek& inny = program.odcinki[t];
          if (t == tab || inny.wezly.size() <= 2 || inny.networktype != o.networktype) continue;
          for (std::size_t j = 1; j + 1 < inny.wezly.size(); ++j)
            if (inny.wezly[j].wez == p.wez)
              p.kat = kat_skalarny(punkt_planu(w[1]), punkt_planu(inny.wezly[j]), punkt_planu(inny.wezly[j + 1]), -1);
        }
      }
    }
  }
  // The sections' vectors and lengths were just worked out from the same
  // coordinates; a section whose ends coincide has none, and no angle.
  for (std::size_t i = 1; i + 1 < n; ++i)
    if (rozne_punkty(w[i + 1], w[i])) {
      const wezel& u = w[i - 1];
      const wezel& v = w[i];
      w[i].kat = rozne_punkty(w[i], u) ? kat_wektorow(u.dx, u.dy, u.dlug, v.dx, v.dy, v.dlug, u.dx * v.dy - u.dy * v.dx)
                                       : 0;
    }
}

// A work line the recalculation only works on (the invert line, the copies of
// lines 1 and 2). One block of memory serves every profile of a pass, so the
// processor still holds it when the next profile comes, where a new line for
// each profile would be fetched from memory and handed back. It is taken while
// in use, so a recalculation within a recalculation makes its own.
class LiniaRobocza {
public:
  LiniaRobocza() : linia_(std::move(zapas())) {}
  ~LiniaRobocza() {
    if (linia_.capacity() >= zapas().capacity()) zapas() = std::move(linia_);
  }
  LiniaRobocza(const LiniaRobocza&) = delete;
  LiniaRobocza& operator=(const LiniaRobocza&) = delete;
  std::vector<teren>& operator*() { return linia_; }

private:
  static std::vector<teren>& zapas() {
    thread_local std::vector<teren> linia;
    return linia;
  }
  std::vector<teren> linia_;
};

// Steps 5 to 7: a line in force, interpolated along its work line or copied from the entered values.
void linia_w_mocy(ProjectContext& program, std::uint16_t tab, bool interpoluj, rodzaj_linii rodzaj,
                  std::string_view klucz, dwie_wart wezel::*wpis, dwie_wart wezel::*obl) {
  if (!interpoluj) {
    for (wezel& w : program.odcinki[tab].wezly) w.*obl = w.*wpis;
    return;
  }
  // Both terrain lines are kept by the profile as interpolated, so they are
  // built and interpolated in place; lines 1 and 2 are kept as built, so the
  // interpolation works on a copy.
  std::vector<teren>& wlasna = *linia_profilu(program.odcinki[tab], rodzaj);
  zbuduj_linie_terenu(program, tab, rodzaj, wlasna);
  const std::uint8_t kol = pozycja_kolumny(program, klucz);
  if (rodzaj == linia_terenu || rodzaj == linia_terenu_proj) {
    interpolacja_rzednych_2(program, wlasna, kol, tab, 0, wlasna.empty() ? 0 : wlasna.size() - 1, false);
    return;
  }
  // A line with no value anywhere (as lines 1 and 2 mostly are) is 0 at every
  // node, which is what its interpolation gives; the copy is not needed.
  const double e = program.wartosc_pusta;
  const auto pusty = [e](const teren& p) { return p.wart_wpis.s1 == e && p.wart_wpis.s2 == e; };
  if (klucz_kolumny(program, kol) == klucz && std::all_of(wlasna.begin(), wlasna.end(), pusty)) {
    auto& wezly = program.odcinki[tab].wezly;
    for (const teren& p : wlasna)
      if (p.czy_wezel != 0 && p.indeks < wezly.size()) wezly[p.indeks].*obl = {0, 0};
    return;
  }
  LiniaRobocza robocza;
  std::vector<teren>& linia = *robocza;
  linia.assign(wlasna.begin(), wlasna.end());
  interpolacja_rzednych_2(program, linia, kol, tab, 0, linia.empty() ? 0 : linia.size() - 1, false);
}

// Steps 5 to 7: both terrains and lines 1 and 2 in force, for the columns the edit touched.
void linie_w_mocy(ProjectContext& program, std::uint16_t tab, const Kolumny& kol) {
  const UstawieniaPrzeliczenia& u = program.ustawienia_przeliczenia;
  if (kol.dla({"ter", "dlug", "odl"}))
    linia_w_mocy(program, tab, u.cb_InterpolationGroundExists || u.cb_ExtrapolationGroundExists, linia_terenu, "ter",
                 &wezel::ter, &wezel::ter_obl);
  if (kol.dla({"ter", "terp", "dlug", "odl"}))
    linia_w_mocy(program, tab, u.cb_InterpolationGroundProj || u.cb_ExtrapolationGroundProj, linia_terenu_proj,
                 "terp", &wezel::terp, &wezel::terp_obl);
  linia_w_mocy(program, tab, u.cb_InterpolationLine1 && kol.dla({"lin", "dlug", "odl"}), linia_1, "lin", &wezel::lin,
               &wezel::lin_obl);
  linia_w_mocy(program, tab, u.cb_InterpolationLine2 && kol.dla({"lin2", "dlug", "odl"}), linia_2, "lin2",
               &wezel::lin2, &wezel::lin2_obl);
}

}  // namespace

void przelicz_projekt(ProjectContext& program) {
  przelicz_przeplywy(program);
  IndeksOdgalezien indeks(program);
  for (std::size_t t = 0; t < program.odcinki.size() && t < brak_indeksu; ++t)
    if (program.odcinki[t].wezly.size() > 1)
      przelicz(program, static_cast<std::uint16_t>(t), true, wszystkie_kolumny, &indeks);
}

void uzupelnij_rzedne_w_mocy(ProjectContext& program, std::uint16_t tab) {
  if (tab >= program.odcinki.size() || program.odcinki[tab].wezly.empty()) return;
  linie_w_mocy(program, tab, Kolumny(program, wszystkie_kolumny));
}

int IndeksOdgalezien::szukana(std::string_view nazwa) const {
  if (nazwy_.empty()) return -1;
  const std::size_t maska = tablica_.size() - 1;
  for (std::size_t k = fnv1a(nazwa) & maska;; k = (k + 1) & maska) {
    const std::int32_t i = tablica_[k];
    if (i < 0) return -1;
    if (nazwy_[static_cast<std::size_t>(i)] == nazwa) return i;
  }
}

void IndeksOdgalezien::zbuduj() {
  zbudowany_ = true;
  const auto& odcinki = program_.odcinki;
  std::size_t rozmiar = 16;
  while (rozmiar < 2 * odcinki.size()) rozmiar *= 2;
  tablica_.assign(rozmiar, -1);
  for (const odcinek& o : odcinki) {
    if (o.wezly.empty() || o.wezly[0].wez.empty()) continue;
    const std::string& nazwa = o.wezly[0].wez;
    std::size_t k = fnv1a(nazwa) & (rozmiar - 1);
    while (tablica_[k] >= 0 && nazwy_[static_cast<std::size_t>(tablica_[k])] != nazwa) k = (k + 1) & (rozmiar - 1);
    if (tablica_[k] >= 0) continue;
    tablica_[k] = static_cast<std::int32_t>(nazwy_.size());
    nazwy_.push_back(nazwa);
  }
  wpisy_.assign(nazwy_.size(), {});
  if (nazwy_.empty()) return;
  for (std::size_t t = 0; t < odcinki.size(); ++t) {
    const auto& wezly = odcinki[t].wezly;
    for (std::size_t j = 1; j + 1 < wezly.size(); ++j) {
      if (j + 8 < wezly.size()) wczytaj_zawczasu(&wezly[j + 8].wez, sizeof(std::string));
      if (wezly[j].wez.empty()) continue;
      const int i = szukana(wezly[j].wez);
      if (i >= 0) wpisy_[static_cast<std::size_t>(i)].push_back({t, j});
    }
  }
}

bool IndeksOdgalezien::pasuje(std::size_t dla, char16_t typ, std::string_view nazwa, std::size_t tab,
                              std::size_t wez) const {
  if (tab == dla || tab >= program_.odcinki.size()) return false;
  const odcinek& inny = program_.odcinki[tab];
  return inny.wezly.size() > 2 && inny.networktype == typ && wez >= 1 && wez + 1 < inny.wezly.size() &&
         inny.wezly[wez].wez == nazwa;
}

IndeksOdgalezien::Wezel IndeksOdgalezien::odgalezienie(std::size_t tab, char16_t typ, std::string_view nazwa) {
  if (!zbudowany_) zbuduj();
  Wezel wynik{tab, 0};
  bool jest = false;
  const auto lepszy = [&](std::size_t t, std::size_t j) {
    if (!jest || t > wynik.tab || (t == wynik.tab && j > wynik.wez)) wynik = {t, j};
    jest = true;
  };
  const int i = szukana(nazwa);
  if (i < 0) {
    // A name no first node had when the index was made.
    for (std::size_t t = program_.odcinki.size(); t-- > 0 && !jest;) {
      const auto& wezly = program_.odcinki[t].wezly;
      for (std::size_t j = wezly.size(); j-- > 0;)
        if (pasuje(tab, typ, nazwa, t, j)) {
          lepszy(t, j);
          break;
        }
    }
    return wynik;
  }
  for (const auto& [t, j] : wpisy_[static_cast<std::size_t>(i)])
    if (pasuje(tab, typ, nazwa, t, j)) lepszy(t, j);
  return wynik;
}

void IndeksOdgalezien::nazwano(std::size_t tab, std::size_t wez) {
  if (!zbudowany_) return;  // the names are read when the index is made
  const auto& wezly = program_.odcinki[tab].wezly;
  if (wez < 1 || wez + 1 >= wezly.size() || wezly[wez].wez.empty()) return;
  // A name nobody looks for is found by the scan, which reads the names as they are.
  const int i = szukana(wezly[wez].wez);
  if (i >= 0) wpisy_[static_cast<std::size_t>(i)].push_back({tab, wez});
}

double zaokraglij_do_mikrometra(double v, bool w_gore_) {
  return w_gore_ ? w_gore(v, 6) : zaokraglij(6, v, RoundingMode::nearest_even);
}

bool przelicz(ProjectContext& program, std::uint16_t tab, bool clear_last_row, std::uint8_t kol_,
              IndeksOdgalezien* indeks) {
  const UstawieniaPrzeliczenia& u = program.ustawienia_przeliczenia;
  const Kolumny kol(program, kol_);

  // 1. Recalculated flag, pipe systems, terrain-recalculated flag.
  program.flagi_projektu[f_przeliczony] = 1;
  if (program.obserwator) program.obserwator->odswiez_typoszeregi();
  if (tab >= program.odcinki.size()) return true;
  {
    // The fields of the nodes every step reads, and the terrain line rebuilt
    // in place, are asked for before the steps go over them.
    const odcinek& o = program.odcinki[tab];
    for (const wezel& w : o.wezly)
      wczytaj_zawczasu(&w, static_cast<std::size_t>(reinterpret_cast<const char*>(&w.szer + 1) -
                                                    reinterpret_cast<const char*>(&w)));
    wczytaj_zawczasu(o.linia_ter.data(), o.linia_ter.size() * sizeof(teren));
  }
  odswiez_idx_w_odc(program, tab, -1);
  if (kol.dla({"ter", "terp"})) program.odcinki[tab].teren_przeliczony = 1;

  const std::size_t n = program.odcinki[tab].wezly.size();
  if (n > 0) {
    // 2. Lengths, directions and break angles from the plan coordinates.
    if (n > 1 && program.odcinki[tab].stala_odleglosci == 0 && u.CalcLengthAngleFromCoords &&
        kol.dla({"wsplx", "wsply"}))
      ze_wspolrzednych(program, tab, indeks);

    odcinek& o = program.odcinki[tab];
    auto& w = o.wezly;
    const double e = program.wartosc_pusta;

    // 3. Chainages from lengths, or lengths from chainages.
    if (kol.dla({"ter", "dlug", "odl"})) {
      if (o.stala_odleglosci == 0)
        for (std::size_t i = 1; i < n; ++i) w[i].odl = w[i - 1].odl + w[i - 1].dlug;
      else
        for (std::size_t i = 1; i < n; ++i) w[i - 1].dlug = w[i].odl - w[i - 1].odl;
    }

    // 4. Design terrain like the existing terrain.
    if (u.cb_TerrainProj && kol.dla({"ter", "terp", "dlug", "odl"})) {
      for (wezel& x : w)
        if (u.cb_AutoTerrainProjLikeTerrainExist == 1 ||
            (u.cb_AutoTerrainProjLikeTerrainExist == 0 && x.terp.s1 == e && x.terp.s2 == e))
          x.terp = x.terp_obl = x.ter;
    }

    // 5 to 7. Both terrains and lines 1 and 2 in force.
    linie_w_mocy(program, tab, kol);

    // 8. Empty pipe inverts interpolated, while inverts are what the profile takes as entered.
    if (u.cb_InterpolationPipeBottom && (o.stala == 0 || o.stala == 3)) {
      LiniaRobocza robocza;
      std::vector<teren>& linia = *robocza;
      zbuduj_linie_terenu(program, tab, linia_dna, linia);
      interpolacja_rzednych_2(program, linia, pozycja_kolumny(program, "dno"), tab, 0, n - 1, false);
    }

    // 9 to 13: one pass over the nodes.
    const bool krok9 = kol.dla({"ter", "terp", "dno", "spad", "zag", "dlug", "odl", "fi", "obiekt"});
    const bool krok11 = u.cb_TrenchWidth && kol.dla({"szer", "fi"});
    const bool krok12 = u.cb_Node && kol.dla({"wez", "obiekt"});
    const auto& typoszeregi = program.biezacy_projekt.typoszeregi;
    const bool krok13 = u.cb_Material && !typoszeregi.empty();
    const double mnoznik = u.mnoznik_spadku;
    const double p_rzednej = o.rzedna;
    Numeracja numeracja(program, tab);

    for (std::size_t i = 0; i < n; ++i) {
      wezel& x = w[i];
      const long ii = static_cast<long>(i);
      // 9. Invert, depth and slope.
      if (krok9) {
        const dwie_wart& r = u.cb_CalculateDepthToProjGroundLevel ? x.terp_obl : x.ter_obl;
        dwie_wart b = r;
        if (x.obiekt == "rów" && !u.cb_WhereTrenchCalculateDepthToGroundLevel)
          if (const auto d = dno_rowu_wpisane(program, tab, static_cast<std::uint16_t>(i))) b = {*d, *d};
        bool regula_spadku = false;
        switch (o.stala) {
          case 0:
            x.zag = {b.s1 - x.dno.s1, b.s2 - x.dno.s2};
            regula_spadku = true;
            break;
          case 1:
            if (o.rownol != 0 && i > 0) x.zag = nwsta(w[i - 1].zag.s2, x.zag);
            if (u.cb_CalculateTerrainFromDepth) {
              x.ter = {x.dno.s1 + x.zag.s1, x.dno.s2 + x.zag.s2};
            } else {
              x.dno.s2 = b.s2 - x.zag.s2;
              x.dno.s1 = b.s1 - x.zag.s1;
            }
            regula_spadku = true;
            break;
          case 2: {
            const dwie_wart dno_przed = x.dno;
            const double fi_przed = x.fi.s1;
            const double fi_wez = fi(o, ii, Strona::s1), fi_poprz = fi(o, ii - 1, Strona::s1);
            const double r1 = zaokraglij_do_mikrometra(fi_poprz * p_rzednej / 2000 + x.dno.s1, u.cb_RoundingModeE);
            const double r2 = zaokraglij_do_mikrometra(fi_wez * p_rzednej / 2000 + x.dno.s2, u.cb_RoundingModeE);
            if (i > 0) {
              const wezel& p = w[i - 1];
              x.dno.s1 = p.dno.s2 - mnoznik * 0.01 * p.dlug * p.spad;
              if (i + 1 < n || dno_przed.s1 == dno_przed.s2) {
                // A drop the node already had at the chosen reference stays; a
                // node without inverts has none, whatever its diameters.
                const bool bez_dna = dno_przed.s1 == e && dno_przed.s2 == e;
                if (bez_dna || !(r1 != r2 && fi_wez == fi_przed))
                  x.dno.s2 = x.dno.s1 - (fi_wez - fi_poprz) * p_rzednej / 2000;
              }
            }
            x.zag = {b.s1 - x.dno.s1, b.s2 - x.dno.s2};
            break;
          }
          default: break;
        }
        if (regula_spadku && i > 0 && w[i - 1].dlug != 0)
          w[i - 1].spad = mnoznik * 100 * (w[i - 1].dno.s2 - x.dno.s1) / w[i - 1].dlug;
      }
      // 10. Depth below the existing terrain.
      x.zag_ter = {x.ter_obl.s1 - x.dno.s1, x.ter_obl.s2 - x.dno.s2};
      // 11. Trench width.
      if (krok11) {
        if (u.rg_AutoTrenchWidth == 2 && u.e_AutoAdd2Diameter)
          x.szer = nwsta(w_gore(*u.e_AutoAdd2Diameter + std::max(x.fi.s1, x.fi.s2) / 1000, 2), x.szer);
        if (u.cb_AutoTrenchSlope) {
          const double t = std::max(0.0, u.e_AutoTrenchSlope * x.zag.s2 * 2);
          x.szer.s1 = t + x.szer.s2;
        }
      }
      // 12. Node name.
      if (krok12 && x.wez.empty()) {
        std::string nazwa;
        if (u.rg_NodePrefix == 0 && !x.obiekt.empty() && !jest_obiekt2(x.obiekt, "inne") &&
            !jest_obiekt2(x.obiekt, "armatura"))
          nazwa = pierwszy_znak(x.obiekt);
        else if (u.rg_NodePrefix == 1)
          nazwa = u.e_wez;
        if (u.cb_NodeIncrementation && !nazwa.empty()) {
          nazwa = numeracja.nastepna(nazwa);
          numeracja.nadano(nazwa);
        }
        x.wez = std::move(nazwa);
        if (indeks != nullptr && !x.wez.empty()) indeks->nazwano(tab, i);
      }
      // 13. Material of the node's pipe system.
      if (krok13 && x.typosz_idx >= 0 && x.typosz_fi_idx >= 0 &&
          static_cast<std::size_t>(x.typosz_idx) < typoszeregi.size())
        x.mat = typoszeregi[static_cast<std::size_t>(x.typosz_idx)].adds.material;
    }

    // 14. Vertical arcs of the sections.
    if (kol.dla({"dno", "dlug", "odl", "rad"})) {
      for (std::size_t j = 1; j < n; ++j) {
        wezel& m = w[j - 1];
        Point3D luk;
        if (arc_is_valid(o, j - 1, 'a')) luk = parametry_luku(0, m.dlug, 0, w[j].dno.s1 - m.dno.s2, m);
        m.luk_x = luk.x;
        m.luk_y = luk.y;
        m.dlug_luk = luk.z;
      }
    }
  }

  // 15. The grid shows the current profile.
  if (tab == program.biezacy_odcinek && program.obserwator) program.obserwator->odswiez_dane(tab, tab, clear_last_row);
  return true;
}

}  // namespace zen

/*
 * Computes the earthwork quantities of one profile: excavation, bedding, surround, fill, turf,
 * wall area, drain length and soil exchange. A working line of terrain points is completed with
 * ordinates and walked interval by interval for the pipe trench, then the nodes are walked for
 * tanks, drainage fields, sand filters and manholes. Both passes add into the shared per-node
 * array `obj_robocze`, and the last step sums that array into the profile's `stat_` fields. The
 * order matters: the reset comes first because the passes accumulate, and the manhole step deducts
 * pipe areas that the trench step has already added.
 */
#include "quantities/objetosci.h"

#include "model/cell_codec.h"
#include "model/interpolation.h"
#include "model/lowercase.h"
#include "model/object_kinds.h"
#include "model/ordinate_queries.h"
#include "model/project_context.h"
#include "model/tank_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zen {

namespace {

constexpr double pi = std::numbers::pi;
// Compared exactly with the x of `rzedna_dna`; on a match the point keeps the depth pair it came
// with.
constexpr double poza_profilem = 11111;

bool zawiera(std::string_view tekst, std::string_view s) { return tekst.find(s) != std::string_view::npos; }

// `male` must already be lower-case, since the search is case-sensitive. A word without a
// catalogue prefix gives false.
bool zawiera_prefiks(std::string_view male, std::string_view slowo) {
  const auto p = prefiks_katalogowy(slowo);
  return p && zawiera(male, *p);
}

// One point of the working line: chainage, terrain, design terrain and depth pairs.
struct Punkt {
  double x = 0;
  // In each pair, s2 is read for the interval that starts at the point and s1 for the interval
  // that ends there.
  dwie_wart t, p, h;
  bool wezel = false;
  // Read as a node index only when `wezel` is true.
  std::uint16_t indeks = 0;
};

// Fill against the design terrain over one interval of length L: the fill area
// F and the mean fill height H. `t2`, `p2` at the start, `t1`, `p1` at the end.
struct Nasyp {
  double F = 0;
  double H = 0;
};

Nasyp nasyp(double L, double t2, double p2, double t1, double p1, double pusta) {
  Nasyp n;
  // A missing design ordinate at either end means no fill for the whole interval.
  if (p2 == pusta || p1 == pusta) return n;
  const double da = p2 - t2;
  const double db = p1 - t1;
  if (da == 0 && db == 0) return n;
  // No crossing inside the interval. With L = 10, da = 1 and db = 3, H is 2 and F is 20. In a cut
  // H stays negative while F stays 0.
  if (da * db >= 0) {
    n.H = (p2 + p1) / 2 - (t2 + t1) / 2;
    if (n.H >= 0) n.F = L * n.H;
    return n;
  }
  // The design terrain crosses the terrain: only the triangle beyond the
  // crossing point is fill.
  const double x0 = std::fabs(da) * L / (std::fabs(db) + std::fabs(da));
  // Fill lies at the end of the interval here. With L = 10, da = -1 and db = 3, x0 is 2.5, so F =
  // 3 * 7.5 * 0.5 = 11.25 and H = 1.5, the mean height of the triangle alone.
  if (da < 0) {
    n.F = std::fabs(db) * (L - x0) * 0.5;
    n.H = db / 2;
  } else {
    n.F = std::fabs(da) * x0 * 0.5;
    n.H = da / 2;
  }
  return n;
}

double maks(const dwie_wart& p) { return std::max(p.s1, p.s2); }
double min(const dwie_wart& p) { return std::min(p.s1, p.s2); }
double srednia(const dwie_wart& p) { return (p.s1 + p.s2) / 2; }

}  // namespace

// Half the central angle, in degrees, of the arc beyond a chord at distance `r_do_cieciwy` from
// the centre: r = 1 and distance 0.5 give 60. The clamp keeps acos defined, so a chord outside the
// circle gives 0.
double kat_wycinka_kola(double r, double r_do_cieciwy) {
  if (!(r > 0)) return 0;
  return std::acos(std::clamp(r_do_cieciwy / r, -1.0, 1.0)) * 57.29577951308232;
}

bool czy_osadnikopodobny(std::string_view obiekt) {
  // Object words are nearly always lower-case already: no copy then.
  std::string kopia;
  const std::string_view m = male_litery_w(obiekt, kopia);
  return zawiera_prefiks(m, "osadn") || zawiera_prefiks(m, "zloze") || zawiera_prefiks(m, "separ") ||
         jest_obiekt2(m, "osadnikopodobne");
}

void objetosc(ProjectContext& program, std::uint16_t tab, const UstawieniaIlosci& u) {
  if (tab >= program.odcinki.size()) return;
  const double e_pusta = program.wartosc_pusta;
  const double b = u.podsypka, s = u.obsypka, m = u.nachylenie, e = u.dodatek_nasypu;
  const double tw = u.sciana_studzienki, h = u.rozkop, a = u.rozstaw_drenow;
  const double g = u.warstwa_piasku + u.warstwa_zwiru;
  const double N = u.ilosc_drenow, Lt = u.dlugosc_drenow, V = u.dlugosc_wentylacji, P = u.ilosc_poletek;
  // A 0/1 factor that switches the crossbar terms of the drainage field on or off.
  const double eb = u.poprzeczka_jako_dren ? 1 : 0;
  const double Bw = u.szerokosc_filtra, Bl = u.dlugosc_filtra;

  // 1. The results and every node's work quantities start from zero, whatever
  // the working line holds.
  {
    odcinek& o = program.odcinki[tab];
    o.stat_objetosc_osadnikow = o.stat_objetosc_wykopu_pod_osadniki = 0;
    o.stat_powierzchnia_darni = o.stat_powierzchnia_scian = o.stat_objetosc_wykopow = 0;
    o.stat_objetosc_obsypki = o.stat_objetosc_podsypki = o.stat_dlugosc_drenazu = 0;
    o.stat_objetosc_nasypow = o.stat_objetosc_wymiany = o.stat_powierzchnia_uzbrojenia = 0;
    // Later steps add to these slots, so without the reset a second run would count everything
    // twice.
    for (wezel& w : o.wezly) w.obj_robocze.fill(0);
  }
  const std::vector<teren> linia = przygotuj_linie_terenu(program, tab, linia_obu_terenow);
  std::vector<Punkt> pkt;
  pkt.reserve(linia.size());
  for (const teren& t : linia)
    pkt.push_back({t.odl, t.wart_wpis, t.wart_obl, {t.polszer_s1, t.polszer_s2}, t.czy_wezel != 0, t.indeks});

  // 2. Points between nodes take their missing ordinates from the profile's lines.
  if (pkt.size() >= 2) {
    for (Punkt& q : pkt) {
      if (q.wezel) continue;
      // Replaced only when both sides are missing; a pair with one known side stays as it is. This
      // must precede the depth below, which subtracts the bottom from these ordinates.
      if (q.t.s1 == e_pusta && q.t.s2 == e_pusta) q.t.s1 = q.t.s2 = rzedna_terenu(program, q.x, tab);
      if (q.p.s1 == e_pusta && q.p.s2 == e_pusta) q.p.s1 = q.p.s2 = rzedna_terenu_proj(program, q.x, tab);
      const double dno = rzedna_dna(program, q.x, tab).x;
      if (dno != poza_profilem) q.h = {q.t.s1 - dno, q.t.s2 - dno};
    }
  }

  odcinek& o = program.odcinki[tab];
  std::vector<wezel>& wz = o.wezly;
  const std::size_t n = wz.size();
  const auto R = [&](std::size_t k) -> std::array<double, 14>& { return wz[k].obj_robocze; };
  // What each node is, found once: a tank, the start of a draining section.
  std::vector<char> osadnik(n);
  for (std::size_t i = 0; i < n; ++i) osadnik[i] = czy_osadnikopodobny(wz[i].obiekt);
  const std::vector<char> drenaz = drenaze_profilu(program, tab);

  // 3. The pipe trench, interval by interval.
  if (pkt.size() >= 2 && n > 0) {
    // The node whose section the interval belongs to. It changes only when a node point is passed,
    // so intermediate points add to the node before them.
    std::size_t k = 0;
    for (std::size_t j = 0; j + 1 < pkt.size(); ++j) {
      if (pkt[j].wezel && pkt[j].indeks < n) k = pkt[j].indeks;
      const Punkt& p0 = pkt[j];
      const Punkt& p1 = pkt[j + 1];
      const double L = p1.x - p0.x;
      const double hm = (p0.h.s2 + p1.h.s1) / 2;
      wezel& w = wz[k];
      const double T = w.szer.s1, B = w.szer.s2, W = srednia(w.szer);
      const double d = w.fi.s1 / 1000;
      // Widening of one trench side per unit of depth, with 0 guarding the division. For T = 1.6,
      // B = 1.0, hm = 1.4 and b = 0.1 it is 0.3 / 1.5 = 0.2, and the mean bedding width `wb`
      // becomes 1.02.
      const double ks = hm + b == 0 ? 0 : ((T - B) / 2) / (hm + b);
      const double wb = b * ks + B;
      const double ws = (d + b + s) * ks + B;
      // Assigned, not added: the node keeps the widths of its last interval. Stored before the
      // skip below, so tank and drainage nodes get them too.
      w.obj_robocze[obj_szer_podsypki] = wb;
      w.obj_robocze[obj_szer_obsypki] = ws;
      const Nasyp f = nasyp(L, p0.t.s2, p0.p.s2, p1.t.s1, p1.p.s1, e_pusta);
      // Tanks and draining sections get their quantities in step 4; adding a trench here would
      // count them twice.
      if (drenaz[k] || osadnik[k]) continue;
      // The surround above the pipe cannot exceed the cover: hm = 0.4, d = 0.2 and s = 0.3 give
      // 0.2.
      const double hs = std::min(hm - d, s);
      auto& r = w.obj_robocze;
      r[obj_wykop] += std::max(0.0, L * (hm + b) * W);
      r[obj_obsypka] += L * ((hs + d) * ws - pi * (d / 2) * (d / 2));
      r[obj_podsypka] += L * b * wb;
      // The bracket is the mean width of the embankment: W plus `e` on both sides, plus half of
      // the slope spread 2 * H * m.
      r[obj_nasyp] += (f.H * m + 2 * e + W) * f.F;
      r[obj_uzbrojenie] += L * maks(w.fi) / 1000;
      r[obj_darn] += L * T;
      // Two sloping walls, their slant height taken from half the width difference and the full
      // depth.
      if (W > 0) r[obj_sciany] += 2 * std::max(0.0, L * std::sqrt(((T - B) / 2) * ((T - B) / 2) + (hm + b) * (hm + b)));
      r[obj_wymiana] += std::max(0.0, L * (b * wb + (hs + d) * ws));
    }
  }

  // 4. The objects on the nodes. A one-node profile has no node to hold them.
  if (n >= 2) {
    const KatalogOsadnikow& katalog = katalog_osadnikow(program);
    for (std::size_t i = 0; i < n; ++i) {
      const wezel& w = wz[i];
      const bool ostatni = i + 1 == n;
      // The last node has no section after it, so its results go to the node before: with five
      // nodes, i = 4 writes to k = 3.
      const std::size_t k = ostatni ? i - 1 : i;
      const std::size_t nast = ostatni ? i : i + 1;
      // How many sides the trench meets the object from: one at the profile's ends, two inside it.
      const double c = i == 0 || ostatni ? 1 : 2;
      std::string kopia;
      const std::string_view obiekt = male_litery_w(w.obiekt, kopia);
      // The fill and the trench width that belong to the node: those of the
      // section of the node that receives the results.
      const Nasyp f = nasyp(wz[k].dlug, wz[k].ter_obl.s2, wz[k].terp_obl.s2, wz[k + 1].ter_obl.s1,
                            wz[k + 1].terp_obl.s1, e_pusta);
      const double F = f.F, H = f.H;
      const double Wa = srednia(w.szer);
      const double T = w.szer.s1;
      const auto wez = static_cast<std::uint16_t>(i);

      // 4.1 Tanks.
      if (osadnik[i]) {
        mat_osadnik rek;
        bool jest = true;
        if (jest_obiekt2(obiekt, "osadnikopodobne")) {
          const int idx = znajdz_obiekt(program, tab, wez);
          // An index outside the project's list means that no tank is counted at this node.
          jest = idx >= 0 && static_cast<std::size_t>(idx) < o.osadniki.size();
          if (jest) rek = o.osadniki[static_cast<std::size_t>(idx)];
        } else {
          katalog.osadnik_dane(rek, obiekt);
        }
        if (jest) {
          const double dt = (w.ter_obl.s2 + wz[nast].ter_obl.s1) / 2 - w.dno.s2;
          const double ht = rek.height_inlet_bottom / 1000.0 + dt + b;
          const double szer = rek.width / 1000.0, dl = rek.length / 1000.0, wys = rek.height / 1000.0;
          auto& r = R(k);
          double wykop = 0;
          // Length 0 marks a round tank, with the width as its diameter. A width of 2000 and h =
          // 0.5 give a pit of D = 3.
          if (rek.length == 0) {
            const double D = szer + 2 * h;
            wykop = pi * D * D * ht / 4;
            // pi * h * (szer + h) is the area of the ring between the tank and the pit wall.
            r[obj_obsypka] += (wys + s) * pi * h * (szer + h);
            r[obj_podsypka] += pi * D * D * b / 4;
            r[obj_nasyp] += 0.85 * (H * m + 2 * e + D) * F;
            r[obj_darn] += pi * D * D / 4;
            r[obj_uzbrojenie] += pi * szer * szer / 4;
            r[obj_sciany] += pi * D * ht;
          } else {
            const double X = dl + 2 * h, Y = szer + 2 * h;
            wykop = X * Y * ht;
            r[obj_obsypka] += X * Y * (wys + s) - rek.volume / 1000.0;
            r[obj_podsypka] += X * Y * b;
            r[obj_nasyp] += (H * m + 2 * e + Y) * F;
            r[obj_darn] += X * Y;
            r[obj_uzbrojenie] += szer * dl;
            r[obj_sciany] += 2 * Y * ht + 2 * X * ht;
          }
          r[obj_wykop] += wykop;
          r[obj_wymiana] += wykop;
          // The two tank totals are added directly here; step 5 does not touch them.
          o.stat_objetosc_osadnikow += rek.volume / 1000.0;
          o.stat_objetosc_wykopu_pod_osadniki += wykop;
        }
      }

      const double dd = ostatni ? 0 : (w.zag_ter.s2 + wz[i + 1].zag_ter.s1) / 2;
      // 4.2 Drainage field.
      if (!ostatni && drenaz[i]) {
        const double Wd = std::max(Wa, 0.5), Td = std::max(T, 0.5);
        const double g2 = g - w.fi.s2 / 1000;
        auto& r = R(i);
        // Each part is clamped on its own, so a negative one cannot reduce the others. N drains
        // have N - 1 gaps of width `a` between them.
        r[obj_wykop] += std::max(0.0, (g2 + dd) * (Lt - 1) * Wd * N) +
                        std::max(0.0, (N - 1) * 0.5 * a * w.zag_ter.s2) +
                        std::max(0.0, (g2 * eb + wz[i + 1].zag_ter.s1) * Wd * (N - 1) * a) + V * 0.25;
        r[obj_nasyp] += (2 * H * e + F) * (H * m + 2 * e + (N - 1) * a + 0.5);
        const double darn = Td * (N * (Lt - 1) + 2 * (N - 1) * a);
        r[obj_darn] += darn;
        r[obj_uzbrojenie] += darn;
        r[obj_sciany] += 2 * g2 * eb * (N - 1) * a + 2 * (N - 1) * dd * a + 2 * N * Lt * (g2 + dd) + V;
        // Must be set before the exchange below, which reads it. For P = 1, N = 3, Lt = 10 and a =
        // 2 it is 30, or 34 with the crossbar counted.
        r[obj_drenaz] = P * (eb * (N - 1) * a + N * Lt);
        r[obj_wymiana] += Td * r[obj_drenaz] * g;
      }

      // 4.3 Sand filter.
      if (!ostatni && zawiera_prefiks(obiekt, "zbier")) {
        auto& r = R(i);
        r[obj_wykop] += Bw * Bl * (dd + 1.0);
        r[obj_nasyp] += (2 * H * e + F) * (H * m + 2 * e + Bw + 0.5);
        r[obj_darn] += Bw * Bl;
        r[obj_uzbrojenie] += Bw * Bl;
        r[obj_sciany] += 2 * (Bw + Bl) * (dd + 1.0);
      }

      // 4.4 Manholes.
      if (!zawiera(obiekt, "rewizyjna") && !zawiera(obiekt, "wodomierzowa") && !zawiera(obiekt, "sump")) continue;
      double D = 0, zb = 0, Hm = 0;
      const double zt = maks(w.ter_obl);
      if (zawiera(obiekt, "rewizyjna") || zawiera(obiekt, "wodomierzowa")) {
        D = 2 * tw + 2 * h + wyc_kol_komory(w.kom, w.var, obiekt, "s1", u.separator);
        const double dno2 = wyc_kol_komory(w.kom, w.var, obiekt, "s2", u.separator);
        zb = dno2 == 2000 || !zawiera(w.kom, "@") ? min(w.dno) : dno2;
        // Measured down to the lower of the chamber's and the node's bottoms, so it may exceed zt
        // - zb.
        Hm = std::max(0.0, zt - std::min(zb, min(w.dno)));
      } else {
        const int idx = znajdz_obiekt(program, tab, wez);
        auto& st = program.biezacy_projekt.studzienki_projektu;
        if (idx < 0 || static_cast<std::size_t>(idx) >= st.size()) continue;
        mat_studzienka& sm = st[static_cast<std::size_t>(idx)];
        // A manhole shared by several profiles is counted once: by the first
        // drawn profile that reaches it.
        if (sm.pending_volume == 0) continue;
        D = 2 * (sm.thickness / 10000.0 + h) + sm.diameter / 1000.0;
        zb = sm.bottom_ordinate / 1000.0;
        Hm = sm.computed_height / 1000.0;
        // A profile with `rysuj` 0 counts the manhole but leaves it pending for others.
        if (o.rysuj != 0) sm.pending_volume = 0;
      }
      const double W2 = std::max(0.0, (srednia(wz[nast].szer) + Wa) / 2);
      auto& r = R(k);
      // A manhole no wider than the trench needs no extra digging.
      if (W2 < D) {
        const double rr = D / 2;
        const double th = kat_wycinka_kola(rr, Wa / 2);
        const double sin_th = std::sin(th * pi / 180);
        // The part of the manhole's circle already covered by the trench strip, halved at a
        // profile end. With D = 2 and both widths 1, th is 60 and the strip is 1.913, so A is
        // 1.228 inside the profile and 2.185 at an end.
        const double Ain = c * ((1 - 4 * th / 360) * pi * rr * rr + rr * sin_th * W2) / 2;
        const double A = std::max(0.0, pi * rr * rr - Ain);
        r[obj_wykop] += std::max(0.0, (Hm + b) * A);
        r[obj_podsypka] += A * b;
        // The working-space ring times the share of the circle outside the trench: for th = 60,
        // 240/360 inside the profile and 300/360 at an end.
        r[obj_obsypka] += std::max(0.0, (D * D - (D - 2 * h) * (D - 2 * h)) * pi *
                                            ((4 * th + (2 - c) * (360 - 4 * th) / 2) / 360) * Hm / 4);
        if (!(w.terp_obl.s2 < w.ter_obl.s2)) r[obj_nasyp] += 0.85 * (H * m + 2 * e + D) * F;
        if (T < D) r[obj_darn] += A;
        const double Di = D - 2 * h;
        const double Am = pi * Di * Di / 4;
        if (c == 1) {
          r[obj_uzbrojenie] += Am;
        } else {
          r[obj_uzbrojenie] += Am / 2;
          // k - 1 exists here, because c is 2 only for a node with neighbours on both sides. The
          // pipe's strip inside the manhole is deducted, as the trench step counted it up to the
          // node.
          R(k - 1)[obj_uzbrojenie] += Am / 2 - (Di / 2) * maks(wz[k - 1].fi) / 1000;
        }
        r[obj_uzbrojenie] -= (Di / 2) * maks(wz[k].fi) / 1000;
        // On each side the arc outside the trench adds wall, while its chord opens the trench wall
        // and is deducted.
        r[obj_sciany] += 2 * std::max(0.0, (zt - zb) * (pi * D * 2 * th / 360 - D * sin_th));
        r[obj_wymiana] += pi * rr * rr * (Hm + b) - (w.fi.s1 / 1000 + s + b) * Ain;
      }
      // Below the chamber's own bottom the shaft is walled all round: zt = 102, zb = 100 and Hm =
      // 2.5 add 0.5 of full circumference.
      if (zt - zb < Hm) r[obj_sciany] += std::max(0.0, pi * D * (Hm - (zt - zb)));
    }
  }

  // 5. The profile's sums.
  for (const wezel& w : wz) {
    const auto& r = w.obj_robocze;
    o.stat_objetosc_wykopow += r[obj_wykop];
    // Deducted tank volumes can leave a node's surround negative; it then counts as 0 and does not
    // lower the other nodes' sum.
    o.stat_objetosc_obsypki += std::max(0.0, r[obj_obsypka]);
    o.stat_objetosc_podsypki += r[obj_podsypka];
    o.stat_powierzchnia_darni += r[obj_darn];
    o.stat_powierzchnia_uzbrojenia += r[obj_uzbrojenie];
    o.stat_powierzchnia_scian += r[obj_sciany];
    o.stat_dlugosc_drenazu += r[obj_drenaz];
    o.stat_objetosc_nasypow += r[obj_nasyp];
    o.stat_objetosc_wymiany += r[obj_wymiana];
  }
}

}  // namespace zen

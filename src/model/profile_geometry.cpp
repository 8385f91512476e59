/*
 * Works out the measurable facts of a profile from its nodes: lengths and drawing positions, break
 * angles, arcs, diameters, counts of placed entries, and node names. Only oblicz_dlugosci writes
 * to the project; the rest compute from their arguments. An arc is built in steps: the radius is
 * chosen from the node, the centre follows from the chord, the central angle from the centre, and
 * the arc length from that angle. Calls with an index out of range get a neutral result such as 0,
 * false or the default scale.
 */
#include "model/profile_geometry.h"

#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/project_context.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zen {

namespace {

constexpr double stopnie_na_radian = 57.29577951308232;
constexpr double pelny_kat = 6.283185307179586;
// Scale used when the default scale is not a positive number.
constexpr std::uint32_t skala_zastepcza = 100;

bool w_zakresie(const ProjectContext& program, std::uint16_t tab) { return tab < program.odcinki.size(); }

double dlugosc_wektora(double x, double y) { return std::hypot(x, y); }

// Byte length of the first `ile` UTF-8 characters of `s` (the whole text when shorter).
std::size_t bajty_znakow(std::string_view s, std::size_t ile) {
  // Advancing by decoded lengths makes the returned offset fall between characters, so a cut there
  // splits no multi-byte letter.
  std::size_t i = 0;
  for (std::size_t n = 0; n < ile && i < s.size(); ++n) i += decode_utf8(s, i).length;
  return i;
}

std::size_t liczba_znakow(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) i += decode_utf8(s, i).length;
  return n;
}

// The radius with which the arc of a section is computed.
double promien_luku(const wezel& w) {
  if (w.rad_h == 0) return w.rad;
  if (w.rad == 0) return w.rad_h;
  // The comparison keeps the sign: -50 and 30 give 30, not -50.
  return std::max(w.rad, w.rad_h);
}

}  // namespace

void oblicz_dlugosci(ProjectContext& program, TrybDlugosci typ) {
  const auto& u = program.ustawienia_przeliczenia;
  // Drawing units per metre at scale 1:1: 100000 / 10^unit (mm ... km).
  const int jednostka = u.cb_jedn <= 6 ? u.cb_jedn : 0;
  const double dzielnik_jednostki = std::pow(10.0, jednostka);
  for (std::size_t t = 0; t < program.odcinki.size(); ++t) {
    odcinek& o = program.odcinki[t];
    auto& wezly = o.wezly;
    // The length is a difference of chainages, so a profile that starts at 5 and ends at 35
    // measures 30.
    if (typ != TrybDlugosci::dlugosci_ze_skala)
      o.dlugosc = wezly.empty() ? 0 : wezly.back().odl - wezly.front().odl;
    if (typ == TrybDlugosci::dlugosci) continue;
    if (wezly.size() < 2 || o.rysuj == 0) {
      // Only the drawn length is reset; the nodes keep whatever factors and positions they had.
      o.dlugosc_rys = 0;
      continue;
    }
    double suma = 0;
    for (std::size_t k = 0; k < wezly.size(); ++k) {
      wezel& w = wezly[k];
      w.jedn_na_metr = 100000.0 / (dzielnik_jednostki * skalaX(program, static_cast<std::uint16_t>(t),
                                                              static_cast<std::uint16_t>(k)));
      if (k == 0) {
        w.x_rys = 0;
      } else {
        const wezel& p = wezly[k - 1];
        // A section is stretched by the factor of the node it leaves, so nodes must be handled in
        // order. With factors 1000 and 500 and lengths 2 and 4, the positions are 0, 2000 and
        // 4000.
        w.x_rys = p.x_rys + p.jedn_na_metr * p.dlug;
        suma += p.dlug * p.jedn_na_metr;
      }
    }
    o.dlugosc_rys = suma;
  }
}

std::uint32_t skalaX(const ProjectContext& program, std::uint16_t tab_, std::uint16_t odc_) {
  if (w_zakresie(program, tab_)) {
    const odcinek& o = program.odcinki[tab_];
    // A node index past the end still gets the profile's own scale; a bad profile index goes
    // straight to the default.
    if (odc_ < o.wezly.size() && o.wezly[odc_].scale > 0) return static_cast<std::uint32_t>(o.wezly[odc_].scale);
    if (o.pskalax > 0 && o.pskala != 0) return static_cast<std::uint32_t>(o.pskalax);
  }
  const std::int32_t domyslna = program.ustawienia_przeliczenia.domyslna_skala_x;
  return domyslna > 0 ? static_cast<std::uint32_t>(domyslna) : skala_zastepcza;
}

double kat_skalarny(const Point3D& p1, const Point3D& p2, const Point3D& p3, int mnoz) {
  // For (0,0), (1,0), (2,1) the result is -45 with mnoz 1 and -135 with mnoz -1: reversing u gives
  // the supplementary angle, while the sign stays.
  const double ux = mnoz * (p2.x - p1.x), uy = mnoz * (p2.y - p1.y);
  const double vx = p3.x - p2.x, vy = p3.y - p2.y;
  // The sign does not depend on `mnoz`.
  return kat_wektorow(ux, uy, dlugosc_wektora(ux, uy), vx, vy, dlugosc_wektora(vx, vy),
                      (p2.x - p1.x) * vy - (p2.y - p1.y) * vx);
}

double kat_wektorow(double ux, double uy, double du, double vx, double vy, double dv, double iloczyn) {
  // Besides zero lengths this stops an overflowing or undefined product before it reaches the
  // division.
  if (du == 0 || dv == 0 || !std::isfinite(du * dv)) return 0;
  // Rounding may carry the cosine a hair past +-1; it still names the same angle.
  const double cosinus = std::clamp((ux * vx + uy * vy) / (du * dv), -1.0, 1.0);
  const double kat = std::acos(cosinus) * stopnie_na_radian;
  // Tiny lengths can multiply to 0 and leave a NaN, caught here. An exact 0 returns early so that
  // the sign change below cannot produce -0.
  if (!std::isfinite(kat) || kat == 0) return 0;
  // A counter-clockwise turn (p3 left of p1 -> p2) is negative.
  return iloczyn > 0 ? -kat : kat;
}

Point3D circle_center(const Point3D& p1, const Point3D& p2, double r) {
  // Swapping the ends puts the centre on the other side of the chord. For (0,0), (6,0) and r = 5
  // the half chord is 3, h is 4 and the centre is (3,4); r = -5 gives (3,-4).
  const Point3D& a = r >= 0 ? p2 : p1;
  const Point3D& b = r >= 0 ? p1 : p2;
  const double m = dlugosc_wektora(a.x - b.x, a.y - b.y);
  const Point3D srodek{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
  const double h2 = r * r - (m / 2) * (m / 2);
  // The negated comparison is also true for a NaN, which a plain h2 < 0 would let through.
  if (m == 0 || !(h2 >= 0) || !std::isfinite(h2)) return srodek;
  const double h = std::sqrt(h2);
  return {h * (b.y - a.y) / m + srodek.x, h * (a.x - b.x) / m + srodek.y, 0};
}

double kat_srodkowy(const Point3D& pcent, const Point3D& p1, const Point3D& p2) {
  const double promien = dlugosc_wektora(p1.x - pcent.x, p1.y - pcent.y);
  if (promien == 0) return 0;
  // Half the chord over the radius is the sine of half the angle: chord 6 and radius 5 give 0.6,
  // so about 73.74 degrees. The result therefore never exceeds 180.
  const double q = dlugosc_wektora(p1.x - p2.x, p1.y - p2.y) * 0.5 / promien;
  if (!(q >= -1 && q <= 1)) return 0;
  return std::asin(q) * stopnie_na_radian * 2;
}

Point3D parametry_luku(double p1x, double p2x, double p1y, double p2y, const wezel& w) {
  const double r = promien_luku(w);
  const double m = dlugosc_wektora(p2x - p1x, p2y - p1y);
  // A chord equal to the diameter counts as no arc, the same strict limit arc_is_valid uses.
  if (r == 0 || m == 0 || !(m < 2 * std::fabs(r))) return {};
  const Point3D p1{p1x, p1y, 0}, p2{p2x, p2y, 0};
  const Point3D centrum = circle_center(p1, p2, r);
  const double kat = kat_srodkowy(centrum, p1, p2);
  return {centrum.x, centrum.y, std::fabs(r) * pelny_kat * kat / 360};
}

Point3D parametry_luku(double p1x, double p2x, double p1y, double p2y, const ProjectContext& program,
                       std::uint16_t tab_, std::uint16_t odc_) {
  if (!w_zakresie(program, tab_) || odc_ >= program.odcinki[tab_].wezly.size()) return {};
  return parametry_luku(p1x, p2x, p1y, p2y, program.odcinki[tab_].wezly[odc_]);
}

std::optional<double> cieciwa(const odcinek& o, std::size_t k) {
  if (k + 1 >= o.wezly.size()) return std::nullopt;
  const wezel& w = o.wezly[k];
  const double wzniesienie = o.wezly[k + 1].dno.s1 - w.dno.s2;
  return dlugosc_wektora(w.dlug, wzniesienie);
}

bool arc_is_valid(const odcinek& o, std::size_t node_, char typ) {
  // This test also guarantees that cieciwa returns a value, which the lambda below dereferences
  // unchecked.
  if (node_ + 1 >= o.wezly.size()) return false;
  const wezel& w = o.wezly[node_];
  // The chord is measured only for a section with a vertical bend: most have none.
  const auto pionowy = [&] { return w.rad != 0 && *cieciwa(o, node_) < 2 * std::fabs(w.rad); };
  const bool poziomy = w.rad_h != 0 && w.dlug < 2 * std::fabs(w.rad_h);
  switch (typ) {
    case 'v': return pionowy();
    case 'h': return poziomy;
    case 'a': return poziomy || pionowy();
    default: return false;
  }
}

bool arc_is_valid(const ProjectContext& program, std::uint16_t tab_, std::size_t node_, char typ) {
  return w_zakresie(program, tab_) && arc_is_valid(program.odcinki[tab_], node_, typ);
}

double fi(const odcinek& o, long wez_nr, Strona co) {
  const std::size_t n = o.wezly.size();
  if (n == 0) return 0;
  // With four nodes, -1 and 0 read node 0, 2 reads node 2, and 3 or more also read node 2. A
  // single node is read for every index.
  std::size_t k = 0;
  if (wez_nr < 0)
    k = 0;
  else if (static_cast<std::size_t>(wez_nr) + 1 < n)
    k = static_cast<std::size_t>(wez_nr);
  else
    k = n >= 2 ? n - 2 : 0;
  const dwie_wart& p = o.wezly[k].fi;
  return co == Strona::s1 ? p.s1 : p.s2;
}

double fi(const ProjectContext& program, std::uint16_t tab, long wez_nr, Strona co) {
  return w_zakresie(program, tab) ? fi(program.odcinki[tab], wez_nr, co) : 0;
}

std::size_t zlicz_kolizje_w_wezle(const ProjectContext& program, std::uint16_t wez) {
  return zlicz_kolizje_w_wezle(program, program.biezacy_odcinek, wez);
}

std::size_t zlicz_kolizje_w_wezle(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez) {
  if (!w_zakresie(program, tab)) return 0;
  const odcinek& o = program.odcinki[tab];
  if (wez >= o.wezly.size()) return 0;
  const double od = o.wezly[wez].odl;
  const bool ostatni = wez + 1u == o.wezly.size();
  const double doo = ostatni ? std::numeric_limits<double>::infinity() : o.wezly[wez + 1u].odl;
  return static_cast<std::size_t>(std::count_if(o.kolizje.begin(), o.kolizje.end(), [&](const kolizja& k) {
    const double c = k.odl_wezla + k.odleglosc;
    // Both ends are inclusive, so a crossing exactly at an inner node counts for the sections on
    // both sides. Crossings with node id 0 are left out.
    return k.wezel_id != 0 && od <= c && c <= doo;
  }));
}

std::size_t zlicz_oslonowe_w_wezle(const ProjectContext& program, std::uint16_t wez) {
  return zlicz_oslonowe_w_wezle(program, program.biezacy_odcinek, wez);
}

std::size_t zlicz_oslonowe_w_wezle(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez) {
  if (!w_zakresie(program, tab)) return 0;
  const odcinek& o = program.odcinki[tab];
  if (wez >= o.wezly.size()) return 0;
  const double od = o.wezly[wez].odl;
  const bool pierwszy = wez == 0;
  const bool ostatni = wez + 1u == o.wezly.size();
  const double doo = ostatni ? 0 : o.wezly[wez + 1u].odl;
  return static_cast<std::size_t>(std::count_if(o.oslonowe.begin(), o.oslonowe.end(), [&](const oslonowa& r) {
    if (r.wezel_id == 0) return false;
    const double s = r.odl_wezla + r.odleglosc;
    // A negative length runs back from the start: start 12 and length -5 put the lower end at 7.
    // Unlike crossings, the upper limit is exclusive, so a casing pipe whose lower end is on a
    // node counts once.
    const double e = std::min(s, s + r.dlugosc);
    return (od <= e && (ostatni || e < doo)) || (pierwszy && e < od);
  }));
}

std::optional<std::int64_t> numer_po_przedrostku(std::string_view nazwa, std::string_view suger) {
  // The prefix may stand anywhere, but the number is read after skipping its length from the
  // start: "S12" with "S" gives 12, while "KS5" leaves "S5" and gives none.
  if (nazwa.find(suger) == std::string_view::npos) return std::nullopt;
  return parse_int64(nazwa.substr(bajty_znakow(nazwa, liczba_znakow(suger))));
}

std::string nazwa_z_numerem(std::string_view suger, std::uint64_t licznik) {
  // The counter comes from a 64-bit signed number, so one more never wraps.
  std::string wynik(suger);
  wynik += std::to_string(licznik + 1);
  // The limit is in characters, not bytes: "STUDNIA" with counter 122 becomes "STUDNIA12".
  wynik.resize(bajty_znakow(wynik, 9));
  return wynik;
}

std::uint64_t najwyzszy_numer(const ProjectContext& program, std::string_view suger, std::uint16_t tab) {
  std::uint64_t licznik = 0;
  auto przejrzyj = [&](const odcinek& o) {
    for (const wezel& w : o.wezly)
      if (const auto v = numer_po_przedrostku(w.wez, suger); v && *v > 0)
        licznik = std::max(licznik, static_cast<std::uint64_t>(*v));
  };
  // With neither whole-project numbering nor a valid profile nothing is scanned, and the first
  // name gets number 1.
  if (program.ustawienia_przeliczenia.cb_WholeProjectNodeIncrementation) {
    for (const odcinek& o : program.odcinki) przejrzyj(o);
  } else if (w_zakresie(program, tab)) {
    przejrzyj(program.odcinki[tab]);
  }
  return licznik;
}

std::string inkrem(const ProjectContext& program, std::string_view suger, std::uint16_t tab) {
  return nazwa_z_numerem(suger, najwyzszy_numer(program, suger, tab));
}

std::string inkrem(const ProjectContext& program, std::string_view suger) {
  return inkrem(program, suger, program.biezacy_odcinek);
}

bool jest_kaskada(const odcinek& o, std::uint16_t wez, int tryb) {
  if (wez >= o.wezly.size()) return false;
  const wezel& n = o.wezly[wez];
  // Millimetres over 2000 is the radius in metres, so tryb 2 adds the full diameter. With equal
  // inverts and diameters 200 and 160, mode 0 finds no step but mode 2 compares 0.2 with 0.16.
  // Node 0 uses its own diameter on both sides.
  const double przed = n.dno.s1 + fi(o, static_cast<long>(wez) - 1, Strona::s1) * tryb / 2000;
  const double za = n.dno.s2 + fi(o, wez, Strona::s1) * tryb / 2000;
  // Equal values (most nodes) give equal texts without writing them.
  if (przed == za) return false;
  // Comparing the rounded texts ignores differences that vanish at four decimals.
  return format_fixed(przed, 4, '.') != format_fixed(za, 4, '.');
}

}  // namespace zen

#include "exchange/auto_crossings.h"

#include "configuration/drawing_tables.h"
#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/profile_geometry.h"
#include "model/records.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace zen {

namespace {

constexpr double brak_punktu = 4294967295.0;

bool rowne_1e8(double a, double b, RoundingMode tryb) { return zaokraglij(8, a, tryb) == zaokraglij(8, b, tryb); }

// Whether v lies between a and b, ends included; a computed point that ends
// up an ulp outside an end still counts.
bool w_zakresie(double v, double a, double b) {
  const double lo = std::min(a, b), hi = std::max(a, b);
  const double tol = 1e-9 * std::max({1.0, std::abs(lo), std::abs(hi)});
  return v >= lo - tol && v <= hi + tol;
}

}  // namespace

Point3D punkt_przec_dwoch_odc(double o1px, double o1py, double o1kx, double o1ky, double o2px, double o2py,
                              double o2kx, double o2ky, RoundingMode tryb) {
  Point3D wynik{brak_punktu, brak_punktu, 0};
  const bool pion1 = rowne_1e8(o1px, o1kx, tryb), pion2 = rowne_1e8(o2px, o2kx, tryb);
  const bool poziom1 = rowne_1e8(o1py, o1ky, tryb), poziom2 = rowne_1e8(o2py, o2ky, tryb);
  // The lines are worked out about the start of segment 1: in map coordinates
  // of millions of metres the intercepts are differences of products some
  // 10^13 large, whose rounding alone would move the point by millimetres, by
  // metres where the routes meet at a slant.
  const double ox = o1px, oy = o1py;
  const double x1p = 0, y1p = 0, x1k = o1kx - ox, y1k = o1ky - oy;
  const double x2p = o2px - ox, y2p = o2py - oy, x2k = o2kx - ox, y2k = o2ky - oy;
  double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  if (!pion1) {
    a1 = (y1k - y1p) / (x1k - x1p);
    b1 = (y1p * x1k - y1k * x1p) / (x1k - x1p);
  }
  if (!pion2) {
    a2 = (y2k - y2p) / (x2k - x2p);
    b2 = (y2p * x2k - y2k * x2p) / (x2k - x2p);
  }
  double x = 0, y = 0;
  if (pion1 && !pion2) {
    x = x1p;
    y = a2 * x + b2;
  } else if (pion2 && !pion1) {
    x = x2p;
    y = a1 * x + b1;
  } else if (!pion1 && !pion2 && a1 != a2) {
    x = (b2 - b1) / (a1 - a2);
    y = a1 * x + b1;
  } else {
    return wynik;
  }
  if (poziom1) y = y1p;
  if (poziom2) y = y2p;
  if (pion1) x = x1p;
  if (pion2) x = x2p;
  wynik.x = x + ox;
  wynik.y = y + oy;
  if (w_zakresie(x, x1p, x1k) && w_zakresie(y, y1p, y1k) && w_zakresie(x, x2p, x2k) && w_zakresie(y, y2p, y2k))
    wynik.z = 1.0;
  return wynik;
}

bool projekt_ma_wspolrzedne(const ProjectContext& program) {
  for (const odcinek& o : program.odcinki) {
    if (o.wezly.size() < 2) continue;
    for (const wezel& w : o.wezly)
      if (w.wsplx != 0 && w.wsply != 0) return true;
  }
  return false;
}

std::vector<std::uint16_t> automatyczne_kolizje(const ProjectContext& program, std::uint16_t tab) {
  std::vector<std::uint16_t> r;
  if (tab >= program.odcinki.size()) return r;
  const auto& l = program.odcinki[tab].kolizje;
  for (std::size_t i = l.size(); i-- > 0;)
    if (l[i].automatyczna) r.push_back(static_cast<std::uint16_t>(i));
  return r;
}

std::vector<std::uint16_t> automatyczne_granice(const ProjectContext& program, std::uint16_t tab) {
  std::vector<std::uint16_t> r;
  if (tab >= program.odcinki.size()) return r;
  const auto& l = program.odcinki[tab].granice;
  for (std::size_t i = l.size(); i-- > 0;)
    if (l[i].automatyczna) r.push_back(static_cast<std::uint16_t>(i));
  return r;
}

namespace {

enum class Rodzaj { kolizje, granice };

// The plan positions of every node, in metres of the plan or schematic units.
struct Plan {
  bool wspolrzedne = false;
  double metry_na_jednostke = 1;
  // Per profile, per node; nothing for a node without a place.
  std::vector<std::vector<std::optional<Point3D>>> poz;
};

Plan zbuduj_plan(const OptionsContext& program, const UslugiPlanu& uslugi) {
  Plan p;
  p.wspolrzedne = projekt_ma_wspolrzedne(program);
  if (!p.wspolrzedne) {
    // A schematic unit in metres: its horizontal scale times the drawing unit.
    double skala = 100;
    int jednostka = 0;
    if (program.okno_opcji) {
      const OptionStore& k = program.okno_opcji->kontrolki;
      if (const auto s = skala_z_tekstu(k.grid("sag_DrawingProperties").cell(3, 1))) skala = *s;
      jednostka = std::clamp(k.item_index("cb_jedn"), 0, 6);
    }
    p.metry_na_jednostke = skala * std::pow(10.0, jednostka) / 100000.0;
  }
  if (!p.wspolrzedne && uslugi.uklad) uslugi.uklad();
  p.poz.resize(program.odcinki.size());
  for (std::size_t t = 0; t < program.odcinki.size(); ++t) {
    const auto& wz = program.odcinki[t].wezly;
    p.poz[t].resize(wz.size());
    for (std::size_t i = 0; i < wz.size(); ++i) {
      if (p.wspolrzedne) {
        p.poz[t][i] = Point3D{wz[i].wsplx, wz[i].wsply, 0};
      } else if (uslugi.poz_schematu) {
        if (const auto s = uslugi.poz_schematu(static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(i)))
          p.poz[t][i] = Point3D{s->first, s->second, 0};
      }
    }
  }
  return p;
}

double odleglosc(const Point3D& a, const Point3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Whether the ranges [a1, a2] and [b1, b2] (in any order) may share a point:
// a little more lenient than the crossing's own range test, so that no point
// that test accepts is passed over. Most segment pairs of two routes lie
// apart, and this spares them the intersection.
bool zakresy_blisko(double a1, double a2, double b1, double b2) {
  const double lo_a = std::min(a1, a2), hi_a = std::max(a1, a2);
  const double lo_b = std::min(b1, b2), hi_b = std::max(b1, b2);
  const double tol = 1e-6 * std::max({1.0, std::abs(lo_a), std::abs(hi_a), std::abs(lo_b), std::abs(hi_b)});
  return lo_a <= hi_b + tol && lo_b <= hi_a + tol;
}

// The medium and depth of crossings with routes of a file: "name|depth" in
// the medium, then a non-zero depth field. Nothing when the depth field is no number.
struct MediumZDxf {
  std::string medium;
  double zaglebienie = 0;
  bool priorytet = false;
};

std::optional<MediumZDxf> czytaj_medium(const MediumKolizji& m) {
  MediumZDxf r;
  r.medium = m.medium;
  if (const auto kreska = m.medium.find('|'); kreska != std::string::npos) {
    r.medium = m.medium.substr(0, kreska);
    const std::string glebokosc(trim_blanks(popraw_separator(m.medium.substr(kreska + 1), '.')));
    if (const auto v = parse_real_any(glebokosc); v && std::isfinite(*v)) {
      r.zaglebienie = *v;
      r.priorytet = true;
    }
  }
  const std::string pole(trim_blanks(m.zaglebienie));
  if (!pole.empty()) {
    const auto v = parse_real_any(popraw_separator(pole, '.'));
    if (!v || !std::isfinite(*v)) return std::nullopt;
    if (*v != 0) {
      r.zaglebienie = *v;
      r.priorytet = true;
    }
  }
  return r;
}

WynikSzukania szukaj(OptionsContext& program, const UslugiPlanu& uslugi, bool z_dxf, Rodzaj rodzaj,
                     const MediumKolizji& medium) {
  WynikSzukania wynik;
  auto& odcinki = program.odcinki;
  std::optional<MediumZDxf> m;
  if (rodzaj == Rodzaj::kolizje && z_dxf) {
    m = czytaj_medium(medium);
    if (!m) {
      wynik.blad = medium.zaglebienie;
      return wynik;
    }
  }
  if (odcinki.size() < 2) return wynik;
  const Plan plan = zbuduj_plan(program, uslugi);
  const RoundingMode tryb = program.ustawienia_modelu.forma.zaokraglanie;
  // A distance is kept to the centimetre, rounded in the program's rounding
  // mode (upwards while "euro_rounding" is on: up to a centimetre further
  // along). The plan's arithmetic leaves it some nanometres off, which must not
  // push an exact 20.48 up to 20.49, so it is taken to the micrometre first.
  const auto metry = [&](double d) {
    return zaokraglij(2, zaokraglij(6, d * plan.metry_na_jednostke, RoundingMode::nearest_even), tryb);
  };
  // The profiles each searched profile was paired with in this run.
  std::vector<std::string> przetworzone_profile(odcinki.size());
  const std::size_t n = odcinki.size();
  // Entries found that the profile's list had no room for.
  std::vector<std::size_t> pominiete(n, 0);
  for (std::size_t a = 0; a < n; ++a) {
    if (!odcinki[a].istniejacy) continue;
    przetworzone_profile[a] = "¤";
    for (std::size_t b = 0; b < n; ++b) {
      if (b == a) continue;
      const odcinek& A = odcinki[a];
      const odcinek& B = odcinki[b];
      if (rodzaj == Rodzaj::kolizje) {
        if (B.networktype == A.networktype) continue;
        if (z_dxf && B.istniejacy) continue;
      } else if (B.istniejacy) {
        continue;
      }
      const std::string klucz_a = "¤" + std::to_string(A.idp) + "¤";
      if (przetworzone_profile[b].find(klucz_a) != std::string::npos) continue;
      przetworzone_profile[a] += std::to_string(B.idp) + "¤";
      if (A.wezly.size() < 2 || B.wezly.size() < 2) continue;
      // Points already entered for this pair, by x: a point on a node belongs
      // to the segments on both sides of it and is entered once.
      std::multimap<double, double> znalezione;
      for (std::size_t i = 0; i + 1 < odcinki[a].wezly.size(); ++i) {
        const auto& pa = plan.poz[a][i];
        const auto& ka = plan.poz[a][i + 1];
        if (!pa || !ka) continue;
        for (std::size_t k = 0; k + 1 < odcinki[b].wezly.size(); ++k) {
          const auto& pb = plan.poz[b][k];
          const auto& kb = plan.poz[b][k + 1];
          if (!pb || !kb) continue;
          if (!zakresy_blisko(pa->x, ka->x, pb->x, kb->x) || !zakresy_blisko(pa->y, ka->y, pb->y, kb->y)) continue;
          const Point3D p = punkt_przec_dwoch_odc(pa->x, pa->y, ka->x, ka->y, pb->x, pb->y, kb->x, kb->y, tryb);
          if (p.z != 1.0) continue;
          const Point3D punkt{p.x, p.y, 0};
          // Only points within the tolerance in x are compared (twice the
          // tolerance bounds every point whose own tolerance reaches this one).
          const double zasieg = 2e-9 * std::max(1.0, std::abs(punkt.x));
          bool juz = false;
          for (auto it = znalezione.lower_bound(punkt.x - zasieg);
               it != znalezione.end() && it->first <= punkt.x + zasieg && !juz; ++it)
            juz = std::abs(it->first - punkt.x) <= 1e-9 * std::max(1.0, std::abs(it->first)) &&
                  std::abs(it->second - punkt.y) <= 1e-9 * std::max(1.0, std::abs(it->second));
          if (juz) continue;
          znalezione.emplace(punkt.x, punkt.y);
          odcinek& OA = odcinki[a];
          odcinek& OB = odcinki[b];
          // A list holds no more entries than a project file does; a mirrored
          // crossing needs room on both sides.
          const bool pelna_a = (rodzaj == Rodzaj::granice ? OA.granice.size() : OA.kolizje.size()) >= maks_wezlow;
          const bool pelna_b = rodzaj == Rodzaj::kolizje && !z_dxf && OB.kolizje.size() >= maks_wezlow;
          if (pelna_a || pelna_b) {
            ++pominiete[a];
            if (rodzaj == Rodzaj::kolizje && !z_dxf) ++pominiete[b];
            continue;
          }
          const wezel& wa = OA.wezly[i];
          const wezel& wb = OB.wezly[k];
          const double odl_a = metry(odleglosc(*pa, punkt));
          const double kat_a = kat_skalarny(*pa, punkt, *pb, 1);
          if (rodzaj == Rodzaj::granice) {
            granica_opis g;
            g.wezel_id = wa.id;
            g.odl_wezla = wa.odl;
            g.odleglosc = odl_a;
            g.kat = kat_a;
            g.automatyczna = 1;
            g.lp = static_cast<std::uint16_t>(OA.granice.size());
            OA.granice.push_back(g);
            ++wynik.dodane;
            continue;
          }
          const double odl_b = metry(odleglosc(*pb, punkt));
          kolizja c;
          c.wezel_id = wa.id;
          c.odl_wezla = wa.odl;
          c.odleglosc = odl_a;
          c.srednica = wb.fi.s1;
          c.kat = kat_a;
          c.projektowana = 1;
          c.automatyczna = 1;
          if (z_dxf) {
            c.medium = m->medium;
            c.zaglebienie = m->zaglebienie;
            c.zag_priorytet = m->priorytet ? 1 : 0;
          } else {
            c.profil_pol = OB.idp;
            c.wezel_pol = wb.id;
            c.odl_pol = odl_b;
          }
          c.lp = static_cast<std::uint16_t>(OA.kolizje.size());
          OA.kolizje.push_back(c);
          ++wynik.dodane;
          if (!z_dxf) {
            kolizja lustro;
            lustro.wezel_id = wb.id;
            lustro.odl_wezla = wb.odl;
            lustro.odleglosc = odl_b;
            lustro.srednica = wa.fi.s1;
            lustro.kat = kat_skalarny(*pb, punkt, *pa, 1);
            lustro.projektowana = 1;
            lustro.automatyczna = 1;
            lustro.profil_pol = OA.idp;
            lustro.wezel_pol = wa.id;
            lustro.odl_pol = odl_a;
            lustro.lp = static_cast<std::uint16_t>(OB.kolizje.size());
            OB.kolizje.push_back(lustro);
          }
        }
      }
    }
  }
  if (rodzaj == Rodzaj::kolizje && wynik.dodane > 0)
    for (std::size_t t = 0; t < n; ++t)
      if (!odcinki[t].kolizje.empty()) wynik.profile_z_kolizjami.push_back(static_cast<std::uint16_t>(t));
  for (std::size_t t = 0; t < n; ++t) {
    if (pominiete[t] == 0) continue;
    if (wynik.limit.empty())
      wynik.limit = wypelnij_komunikat(
          rodzaj == Rodzaj::kolizje
              ? read_lang_msg(program, "msg_CrossingsPastLimit",
                              "Nie dodano wszystkich znalezionych kolizji: lista kolizji profilu może mieć najwyżej %d pozycji.")
              : read_lang_msg(program, "msg_BoundariesPastLimit",
                              "Nie dodano wszystkich znalezionych granic działek: lista granic profilu może mieć najwyżej %d pozycji."),
          {std::to_string(maks_wezlow)});
    const std::size_t na_liscie = rodzaj == Rodzaj::kolizje ? odcinki[t].kolizje.size() : odcinki[t].granice.size();
    wynik.limit += "\n" + wypelnij_komunikat(read_lang_msg(program, "msg_ListPastLimitProfile",
                                                           "profil \"%s\": na liście %d, pominięto %d"),
                                             {tekst_w_komunikacie(odcinki[t].nazwa), std::to_string(na_liscie),
                                              std::to_string(pominiete[t])});
  }
  return wynik;
}

}  // namespace

WynikSzukania auto_dodaj_kolizje(OptionsContext& program, const UslugiPlanu& plan, bool z_dxf,
                                 const MediumKolizji& medium) {
  return szukaj(program, plan, z_dxf, Rodzaj::kolizje, medium);
}

WynikSzukania auto_dodaj_granice(OptionsContext& program, const UslugiPlanu& plan, bool /*z_dxf*/) {
  return szukaj(program, plan, true, Rodzaj::granice, {});
}

}  // namespace zen

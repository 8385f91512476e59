// The geotechnical columns of a profile: at every linked cross-section a
// vertical line as deep as its soil layers, a tick and a label at each layer's
// bottom, the terrain ordinate at the top, the name beside it, and the ground
// water with its depth, ordinate and symbol. Soil names feed the legend.
#include "drawing/dxf_writer.h"
#include "model/encoding.h"
#include "model/ordinate_queries.h"
#include "model/project_context.h"
#include "model/utils.h"
#include "profile_drawing/profile_drawing.h"

#include <algorithm>
#include <stdexcept>

namespace zen {

namespace {

constexpr std::size_t kKoment = 7;
constexpr double kBrakWody = -111;
constexpr std::string_view kKoniecWarstwy = "\x1e";  // ends every item of a layer list

std::vector<std::string> czesci(const std::string& t) {
  std::vector<std::string> r;
  std::size_t start = 0;
  for (;;) {
    const std::size_t k = t.find(',', start);
    r.emplace_back(trim_blanks(std::string_view(t).substr(start, k == std::string::npos ? std::string::npos : k - start)));
    if (k == std::string::npos) return r;
    start = k + 1;
  }
}

}  // namespace

void RysunekProfilu::kolumny_profilu(DXF_Writer& w, std::uint16_t tab) {
  if (u_.ukryj_przekroje) return;
  const odcinek& o = program_.odcinki[tab];
  for (std::size_t i = 0; i < o.przekroje.size(); ++i) {
    const przekroj& p = o.przekroje[i];
    if (p.wezel_id == 0) continue;
    try {
      kolumna_geotechniczna(w, p);
    } catch (const std::exception& e) {
      throw std::runtime_error("przekrój " + std::to_string(i + 1) + " \"" + p.nazwa + "\": " + e.what());
    }
  }
}

void RysunekProfilu::kolumna_geotechniczna(DXF_Writer& w, const przekroj& p) {
  const std::uint16_t tab = profil_;
  const odcinek& o = program_.odcinki.at(tab);
  const double K = K_, VF = w.stan().skale_rysunku.pion, cl = o.poziom_wart;
  const double c = p.odl_wezla + p.odleglosc;
  const double x = o.x0_rys + godl_bs(program_, c, tab);
  const double te = rzedna_terenu(program_, c, tab), tp = rzedna_terenu_proj(program_, c, tab);
  // Without terrain the column stands on the table's top, as a boundary does.
  const bool teren = te != brak_rzednej;
  const double t_max = tp != brak_rzednej ? std::max(te, tp) : te;
  const double yT = teren ? (t_max - cl) * VF : 0;

  // The thicknesses first: an unreadable one stops the drawing before anything is drawn.
  const std::vector<std::string> grubosci_t = elementy_listy(p.warstwy_wartosci, kKoniecWarstwy);
  std::vector<double> grubosci;
  for (const std::string& g : grubosci_t) {
    const auto v = parse_real_any(trim_blanks(popraw_separator(g, '.')));
    if (!v) throw std::runtime_error("nieczytelna grubość warstwy \"" + g + "\"");
    grubosci.push_back(*v);
  }
  const std::vector<std::string> nazwy = elementy_listy(p.warstwy_nazwy, kKoniecWarstwy),
                                 skroty = elementy_listy(p.warstwy_symbole, kKoniecWarstwy);
  const auto element = [](const std::vector<std::string>& l, std::size_t j) {
    return j < l.size() ? l[j] : std::string();
  };
  const bool woda = p.rzedna_wykopu != kBrakWody;
  const double wd = p.rzedna_wykopu;
  double D = 1.0;
  if (!grubosci.empty()) {
    D = 0.1;
    for (double d : grubosci) D += d;
  }
  if (woda) D = std::max(D, wd + 0.1);

  double y_b = 0;
  if (teren) y_b = u_.geo_nad_terenem ? yT + 0.3 * K : (te - cl - D) * VF;
  const double y_top = y_b + D * VF;
  w.linia_rodzaju({x, y_b, 0}, {x, y_top, 0}, kKoment);
  // A column hanging from the terrain gets a marker above the terrain line.
  if (teren && !u_.geo_nad_terenem) {
    const double y0 = yT + 0.3 * K + 0.5 * VF;
    w.linia_rodzaju({x, y0, 0}, {x, y0 + 2.0 * VF, 0}, kKoment);
  }

  tekst wzor;
  const tekst r = w.teksty(wzor, "t_kom");
  const double h = r.wysokosc;
  const auto pisz = [&](const Point3D& at, const std::string& t, int obrot) {
    w.napis(at, t, h * K, r.szerokosc, r.kolor, obrot, r.warstwa);
  };
  const auto f = [&](double v) { return format_fixed(v, 2, u_.separator); };

  if (!p.nazwa.empty()) {
    double yo = yT + 0.3 * K;
    if (woda && D <= wd + 0.95) yo += 0.6 * D * K;
    pisz({x + r.odstep_do * K, yo, 0}, p.nazwa, 90);
  }

  if (woda) {
    const double y_w = y_b + (D - wd) * VF;
    w.linia_rodzaju({x - 0.9 * K, y_w, 0}, {x, y_w, 0}, kKoment);
    pisz({x - 0.9 * K, y_w + 0.05 * K, 0}, f(wd), 0);
    if (teren) pisz({x - 0.9 * K, y_w - (0.1 + h) * K, 0}, f(te - wd), 0);
    w.poziom_wody({x - 0.1 * K, y_w, 0}, true);
  }

  if (grubosci.empty()) return;
  const double x_l = x - (woda ? 0.2 : 0.1) * K;
  w.linia_rodzaju({x_l, y_top, 0}, {x_l + 0.25 * K, y_top, 0}, kKoment);
  if (teren) w.symb_rzedna(x_l - 0.05 * K, y_top, f(te), true, true, false);
  double y = y_top, a = 0;
  for (std::size_t j = 0; j < grubosci.size(); ++j) {
    const double d = grubosci[j];
    y -= d * VF;
    w.linia_rodzaju({x_l + 0.1 * K, y, 0}, {x_l + 0.25 * K, y, 0}, kKoment);
    const std::string skrot = element(skroty, j), nazwa = element(nazwy, j);
    const std::string etykieta = skrot.empty() ? nazwa : skrot;
    double y_et;
    std::string t;
    if (u_.geo_opisy_w_srodku) {
      t = f(d) + " " + etykieta;
      y_et = y + (d / 2) * VF - 0.6 * h * K;
    } else {
      a += d;
      t = f(a) + " " + etykieta;
      // A thin layer's label stands below its top, so that neighbouring labels stay apart.
      y_et = d * VF >= 1.2 * h * K ? y - 0.6 * h * K : y + d * VF - 1.8 * h * K;
    }
    pisz({x_l + 0.27 * K, y_et, 0}, t, 0);

    if (skrot.empty()) continue;
    // Several soils in one layer give a line per pair; parts that do not pair
    // up give none. A single abbreviation keeps its name whole, commas and all.
    if (skrot.find(',') != std::string::npos) {
      const std::vector<std::string> s = czesci(skrot), n = czesci(nazwa);
      if (s.size() == n.size())
        for (std::size_t m = 0; m < s.size(); ++m) dodaj_do_legendy("c2=   " + s[m] + " - " + n[m]);
    } else {
      dodaj_do_legendy("c2=   " + skrot + " - " + nazwa);
    }
  }
}

}  // namespace zen

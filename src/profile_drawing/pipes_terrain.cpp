// The pipe of every section (walls, axis, outer walls, trench bottom,
// surround, closures, flow arrow) and the terrain lines of a profile, with the
// title-column border and the vertical ruler drawn after the nodes.
#include "configuration/table_rows.h"
#include "drawing/entities.h"
#include "drawing/geometry.h"
#include "model/interpolation.h"
#include "model/lowercase.h"
#include "model/node_columns.h"
#include "model/object_kinds.h"
#include "model/number_forms.h"
#include "model/profile_geometry.h"
#include "model/ordinate_queries.h"
#include "model/project_context.h"
#include "profile_drawing/profile_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zen {
namespace {

constexpr std::size_t kRura = 1, kDnoWykopu = 2, kTabela = 5, kKoment = 7, kOsRury = 9, kObsypka = 13,
                      kKreskowanie = 14;

}  // namespace

void RysunekProfilu::linie_terenu(DXF_Writer& w, std::uint16_t tab) {
  for (const std::uint8_t kod : {linia_terenu, linia_1, linia_2, linia_terenu_proj})
    if (rysowany(kod, tab)) rysuj_teren(w, tab, przygotuj_linie_terenu(program_, tab, kod), kod);
}

// Works in two passes: the line between neighbouring points first, then for each point its step,
// its text and its table entries. The entries go into rows already drawn, so the table must come
// before the terrain, as rysuj_profil() has it.
void RysunekProfilu::rysuj_teren(DXF_Writer& w, std::uint16_t tab, const std::vector<teren>& punkty,
                                 std::uint8_t kod) {
  if (punkty.size() < 2) return;
  const odcinek& o = program_.odcinki[tab];
  const double V = w.stan().skale_rysunku.pion, cl = o.poziom_wart;
  const double pusta = program_.wartosc_pusta;
  const auto y = [&](double z) { return (z - cl) * V; };
  std::vector<double> x(punkty.size());
  for (std::size_t i = 0; i < punkty.size(); ++i) {
    const teren& p = punkty[i];
    x[i] = p.czy_wezel && p.indeks < o.wezly.size() ? o.x0_rys + o.wezly[p.indeks].x_rys
                                                    : o.x0_rys + godl_bs(program_, p.odl, tab);
  }
  // The two extra lines may have gaps: a segment is left out when either side of either end holds
  // the empty value. The two terrain lines are drawn without this test. The empty value is a
  // marker, so it is compared exactly and not within a tolerance.
  const bool z_lukami = kod == linia_1 || kod == linia_2;
  for (std::size_t i = 0; i + 1 < punkty.size(); ++i) {
    const teren& a = punkty[i];
    const teren& b = punkty[i + 1];
    if (z_lukami && (a.wart_obl.s1 == pusta || a.wart_obl.s2 == pusta || b.wart_obl.s1 == pusta ||
                     b.wart_obl.s2 == pusta))
      continue;
    // s1 is the value left of a point and s2 the value right of it, so a segment starts from the
    // right side of one point and ends at the left side of the next. The half-widths pull both
    // ends away from the points.
    const Point3D p1{x[i] + a.polszer_s2, y(a.wart_obl.s2), 0}, p2{x[i + 1] - b.polszer_s1, y(b.wart_obl.s1), 0};
    linia(w, p1, p2, kod);
    if (kod == linia_terenu) kreskowanie_.push_back({p1, p2, false, -1});
  }
  // A table without the "teren" row counts as one where it is not shown.
  const std::uint8_t wiersz_terenu = TitleNr(wiersze_, "teren", "");
  const bool teren_pokazany = wiersz_terenu != brak_wiersza && wiersze_[wiersz_terenu].pokaz;
  const char* const wiersz_linii = kod == linia_terenu ? "teren"
                                   : kod == linia_1    ? "linia"
                                   : kod == linia_2    ? "linia2"
                                                       : "teren_proj";
  const int m = std::clamp<int>(o.rzedna, 0, 2);
  const std::uint8_t kolor = u_.kolor_dodatkowych;
  for (std::size_t i = 0; i < punkty.size(); ++i) {
    const teren& p = punkty[i];
    if (z_lukami && (p.wart_obl.s1 == pusta || p.wart_obl.s2 == pusta)) continue;
    if (p.polszer_s1 == 0 && p.polszer_s2 == 0 && p.wart_obl.s1 != p.wart_obl.s2)
      linia(w, {x[i], y(p.wart_obl.s1), 0}, {x[i], y(p.wart_obl.s2), 0}, kod);
    // A hidden point lies between nodes on the projected terrain, is marked "^*", and counts as
    // hidden while the "teren" row is shown. Its text is not written and, of the table, it fills
    // its terrain value alone: the ordinate, depth and distance entries are skipped further down.
    const bool ukryty =
        kod == linia_terenu_proj && !p.czy_wezel && teren_pokazany && p.opis.starts_with("^*");
    if (!p.opis.empty() && !ukryty) {
      tekst t;
      t.tresc = p.opis.starts_with("^*") ? p.opis.substr(2) : p.opis;
      t.x_pozycja = x[i];
      t.y_pozycja = y(std::min(p.wart_obl.s1, p.wart_obl.s2)) - 0.02 * K_;
      t.typ_wiersza = U't';
      w.teksty(t, "t_terd");
    }
    if (p.czy_wezel) continue;
    // A point between nodes adds its values to the table.
    // A point of two values writes both, left and right of its tick.
    wpisz_wartosc_pod_profil(w, p.odl, p.wart_obl.s1, wiersz_linii, "t", kolor,
                             p.wart_obl.s2 != p.wart_obl.s1 ? std::optional<double>(p.wart_obl.s2) : std::nullopt);
    if (ukryty) continue;
    // The returned point is not a position: x is used as the invert ordinate and y as the index of
    // the node whose diameter applies, and 11111 in x suppresses the entries. For an invert of
    // 100.00, a diameter of 200 and m = 1 the ordinate written is 100.10, or 100.00 with
    // zawsze_dno.
    const Point3D dno = rzedna_dna(program_, p.odl, tab);
    const auto s = static_cast<std::size_t>(dno.y);
    const double D = s < o.wezly.size() ? o.wezly[s].fi.s1 : 0;
    if (u_.rzedna_przy_dodatkowej && dno.x != 11111)
      wpisz_wartosc_pod_profil(w, p.odl, dno.x + D * (u_.zawsze_dno ? 0 : 1) * m / 2000, "dno", "t", kolor);
    if (u_.zaglebienie_przy_dodatkowej && dno.x != 11111) {
      // A point of two values has a depth on either side of its tick.
      const double rura = dno.x + D * m * (u_.zaglebienie_do_dna ? 0 : 1) / 2000;
      wpisz_wartosc_pod_profil(w, p.odl, p.wart_obl.s1 - rura, "zaglebienie", "t", kolor,
                               p.wart_obl.s2 != p.wart_obl.s1 ? std::optional<double>(p.wart_obl.s2 - rura)
                                                              : std::nullopt);
    }
    wpisz_wartosc_pod_profil(w, p.odl, p.odl, "odleglosc", "t", kolor);
  }
}

// The bend is looked up in profil_, not in a profile passed in, so profil_ must be the profile
// being drawn. Both branches give line kind 1 the override colour in kolor_rury_: the arc by its
// last argument, the straight line inside linia().
void RysunekProfilu::luk_lub_linia(DXF_Writer& w, const Point3D& a, const Point3D& b, std::uint16_t wez,
                                   std::size_t rodzaj, bool etykieta, bool kota) {
  // A vertical bend is drawn as an arc only where the recalculation found one:
  // the section's chord, rise included, shorter than the bend's diameter.
  if (arc_is_valid(program_.odcinki[profil_], wez, 'v'))
    w.linia_jako_luk(a, b, wez, static_cast<std::uint8_t>(rodzaj), etykieta, kota, true,
                     rodzaj == 1 ? kolor_rury_ : -1);
  else
    linia(w, a, b, rodzaj);
}

// ys and ye are running heights: each step moves them on from the line drawn before, so the order
// of the steps cannot change freely. The trimmed ends are stored in x_rury_za_ and x_rury_przed_,
// where the drop pipe and the user lines read them later.
void RysunekProfilu::odcinek_rury(DXF_Writer& w, std::uint16_t tab, std::size_t i) {
  const odcinek& o = program_.odcinki[tab];
  const wezel& n = o.wezly[i];
  const wezel& nn = o.wezly[i + 1];
  const double K = K_, V = w.stan().skale_rysunku.pion, cl = o.poziom_wart;
  const auto y = [&](double z) { return (z - cl) * V; };
  const auto X = [&](std::size_t k) { return o.x0_rys + o.wezly[k].x_rys; };
  const auto wez = static_cast<std::uint16_t>(i);
  // Each profile keeps its own meaning of a typed pipe ordinate.
  const int m = std::clamp<int>(o.rzedna, 0, 2);
  const int f = u_.pojedyncza_linia ? 1 : 0;
  const double D = n.fi.s1, E = n.fi.s2;
  // With a single line the pipe is drawn at its reference height: m = 0 is the invert, 1 the axis,
  // 2 the top. A diameter of 200 with m = 1 lifts the line by 0.10 m. With two walls f is 0 and
  // the first line stays on the invert.
  const double q = D * f * m / 2000;
  std::string kopia;
  const bool tunel = male_litery_w(n.mat, kopia) == "tunel";

  // The pipe stops short of the objects at both ends.
  const double t1 = trim_by(tab, wez, false, -1);
  const double xs = X(i) + t1 * n.jedn_na_metr;
  x_rury_za_[i] = xs;
  if (i == 0) x_rury_przed_[0] = X(0) - t1 * n.jedn_na_metr;
  const double t2 = trim_by(tab, static_cast<std::uint16_t>(i + 1), true, -1);
  std::string kopia_ob_za;
  const std::string_view ob_za = male_litery_w(nn.obiekt, kopia_ob_za);
  // The objects drawn at their own node's scale; a node without an object (most) is none.
  static constexpr std::string_view kWlasnaSkala[] = {"przejscie", "zawor",         "zasuwa",        "nawiertka",
                                                      "trójnik",   "rurociąg",      "hydrant nadz.", "hydrant podz.",
                                                      "sump",      "rewizyjna",     "wodomierzowa"};
  const bool wlasna_skala = !ob_za.empty() && std::any_of(std::begin(kWlasnaSkala), std::end(kWlasnaSkala),
                                                          [&](std::string_view s) { return ob_za.find(s) != std::string_view::npos; });
  // The trim is in metres and needs a scale. The objects in the list are drawn at the scale of the
  // node they stand on, so the pipe must stop by that scale too, or a gap or an overlap appears
  // where the scales of two sections differ.
  const double xe = X(i + 1) - t2 * (wlasna_skala ? nn.jedn_na_metr : n.jedn_na_metr);
  x_rury_przed_[i + 1] = xe;
  if (i + 2 == o.wezly.size()) x_rury_za_[i + 1] = X(i + 1) + t2 * nn.jedn_na_metr;

  // A tunnel has its top fixed 0.11 m above the invert and its lower wall one diameter beneath
  // that. With an invert of 100.00 and a diameter of 300 the walls lie at 99.81 and 100.11.
  double ys = tunel ? y(n.dno.s2 - D / 1000 + 0.11) : y(n.dno.s2 + q);
  double ye = tunel ? y(nn.dno.s1 - D / 1000 + 0.11) : y(nn.dno.s1 + q);

  if (i == 0 && u_.kierunek_przeplywu && rysowany(kKoment, tab)) {
    const double ya = ys + D / 1000 * V + 0.1 * K;
    const double H = n.jedn_na_metr != 0 ? n.jedn_na_metr : 1;
    // The arrow's tip falls by the slope over its own run, stretched by V / H so that it stays
    // parallel to the drawn pipe. With K = 1, H = 1, V = 10 and a slope of 2 the fall is 0.02 *
    // 0.3 * 10 = 0.06. H falls back to 1 to avoid a division by zero.
    w.arrow(xs + 0.1 * K, ya, xs + 0.4 * K, ya - u_.mnoznik_spadku * n.spad / 100 * 0.3 * K * V / H, o.pl2r_wart != 0,
            kKoment);
  }
  const bool rura = rysowany(kRura, tab);
  if (rura) luk_lub_linia(w, {xs, ys, 0}, {xe, ye, 0}, wez, kRura, n.rad < 0, n.rad > 0);
  // A drop at a node that is neither a manhole nor a cabinet.
  if (jest_kaskada(o, wez, m) && !jest_obiekt2(n.obiekt, "studzienki") && n.obiekt != "szafka") {
    const double fi_przed = fi(o, static_cast<long>(i) - 1, Strona::s1);
    symbole_->zetka(w, *this, wez, true, 0, 0, X(i), fi_przed, std::max(fi_przed, D), D, n.dno.s1, n.dno.s2);
  }

  const double P = u_.podsypka, S = u_.obsypka;
  const bool drenaz = czy_jest_drenaz(program_, tab, wez);
  const bool rura_wlaczona = kRura < linie_.size() && linie_[kRura].rysuj_linie;
  // With no bedding the trench bottom would fall on the pipe's lower line, so it is then drawn
  // only where the pipe kind is switched off altogether. Drained sections have layers of their own
  // further down.
  if (rysowany(kDnoWykopu, tab) && (P != 0 || !rura_wlaczona) && !drenaz)
    linia(w, {xs, ys - P * V, 0}, {xe, ye - P * V, 0}, kDnoWykopu);
  if (rysowany(kObsypka, tab) && S != 0 && !drenaz)
    linia(w, {xs, ys + (E / 1000 + S) * V, 0}, {xe, ye + (E / 1000 + S) * V, 0}, kObsypka);
  if (rysowany(kOsRury, tab) && D >= u_.os_od)
    luk_lub_linia(w, {xs, y(n.dno.s2 + D / 2000), 0}, {xe, y(nn.dno.s1 + D / 2000), 0}, wez, kOsRury, false,
                  false);
  if (!rura) return;
  if (E != D) {
    const double d = (E - D) / 2000 * V;
    ys -= d;
    ye -= d;
    luk_lub_linia(w, {xs, ys, 0}, {xe, ye, 0}, wez, kRura, false, n.rad < 0);
  }
  if (!u_.pojedyncza_linia) {
    ys = tunel ? y(n.dno.s2 + 0.11) : y(n.dno.s2 + D / 1000);
    ye = tunel ? y(nn.dno.s1 + 0.11) : y(nn.dno.s1 + D / 1000);
    luk_lub_linia(w, {xs, ys, 0}, {xe, ye, 0}, wez, kRura, n.rad > 0, n.rad < 0);
    std::string kopia_ob;
    const std::string_view ob = male_litery_w(nn.obiekt, kopia_ob);
    // Where the diameter changes at a plain node, short verticals close the step between the two
    // pipes. From 200 to 250 on one invert the bottom needs none, and the top gets a line from
    // 0.20 to 0.25 m. Drops and other objects are excluded, as is the last node, which has no next
    // section.
    if (D != nn.fi.s1 && i + 2 < o.wezly.size() && !jest_kaskada(o, static_cast<std::uint16_t>(i + 1), m) &&
        (ob.empty() || ob == "spust" || ob == "odpowietrznik")) {
      if (nn.dno.s1 != nn.dno.s2) linia(w, {xe, y(nn.dno.s1), 0}, {xe, y(nn.dno.s2), 0}, kRura);
      if (nn.dno.s1 + D / 1000 != nn.dno.s2 + nn.fi.s1 / 1000)
        linia(w, {xe, y(nn.dno.s1 + D / 1000), 0}, {xe, y(nn.dno.s2 + nn.fi.s1 / 1000), 0}, kRura);
    }
  }
  if (E != D) {
    // Puts the outer wall above the pipe. With two walls ys has been reset to the inner top, so
    // half the difference is added. With a single line ys still stands half the difference below,
    // so the whole is added: for 200 and 250 it goes from -0.025 to +0.025 m around the line.
    const double d = (E - D) / ((u_.pojedyncza_linia ? 1 : 2) * 1000) * V;
    ys += d;
    ye += d;
    luk_lub_linia(w, {xs, ys, 0}, {xe, ye, 0}, wez, kRura, false, n.rad < 0);
  }
  // The chamber kind of a manhole follows the last manhole drawn when that was a plain one.
  if (przen_.rodzaj_roboczej_studzienki == u'r' && ob_za == "sump") {
    // przen_ is carried from one profile to the next, so a plain manhole at the end of one can
    // decide the kind here in another. That is why mozna_rownolegle() refuses a project with a
    // manhole of kind 'r'.
    const int idx = znajdz_obiekt(program_, tab, static_cast<std::uint16_t>(i + 1));
    const auto& st = program_.biezacy_projekt.studzienki_projektu;
    if (idx >= 0 && static_cast<std::size_t>(idx) < st.size()) przen_.zapamietany_rodzaj = st[static_cast<std::size_t>(idx)].kind;
  }
  // Towards a collecting or ventilation chamber: two lines 1.1 m and 1.21 m under the pipe.
  const std::string zbier(prefiks_katalogowy("zbier").value_or("zbier"));
  const bool do_zbiornika = ob_za.find(zbier) != std::string::npos;
  double xk = xe;
  if (do_zbiornika || przen_.zapamietany_rodzaj == u'n') {
    xk += 0.35 * n.jedn_na_metr;
    for (const double g : {1.1, 0.11}) {
      ys -= g * V;
      ye -= g * V;
      linia(w, {xs, ys, 0}, {xk, ye, 0}, kRura);
    }
  }
  if (!do_zbiornika && u_.warstwy_drenazu && drenaz) {
    if (tunel) {
      ys -= D / 1000 * V;
      ye -= D / 1000 * V;
    }
    // Each call lowers the running heights by the layer's thickness and draws the layer's bottom
    // there, so layers of 0.3 and 0.4 end 0.3 and 0.7 m down. A thickness of 0 moves nothing and
    // leaves no label.
    const auto warstwa = [&](double h, const std::string& etykieta) {
      if (h == 0) return;
      ys -= h * V;
      ye -= h * V;
      linia(w, {xs, ys, 0}, {xk, ye, 0}, kDnoWykopu);
      napis_kom(w, {xs + 0.5 * K, ys, 0}, etykieta + " h=" + format_fixed(h, 2, u_.separator), -0.05);
    };
    warstwa(u_.zwir, u_.etykieta_zwiru);
    warstwa(u_.piasek, u_.etykieta_piasku);
  }
}

// Must follow odcinek_rury() for the same node: the chamber's half-width comes from x_rury_za_[i],
// set there, and x_rury_przed_[i], set by the section before. The manhole's ordinates and
// diameters are in millimetres.
void RysunekProfilu::rura_spadowa(DXF_Writer& w, std::uint16_t tab, std::size_t i) {
  odcinek& o = program_.odcinki[tab];
  const wezel& n = o.wezly[i];
  if (n.obiekt != "sump") return;
  // The node's own manhole, looked up afresh: a manhole that cannot be found draws no drop pipe.
  const int idx = znajdz_obiekt(program_, tab, static_cast<std::uint16_t>(i));
  if (idx < 0 || static_cast<std::size_t>(idx) >= program_.biezacy_projekt.studzienki_projektu.size()) return;
  const mat_studzienka& st = program_.biezacy_projekt.studzienki_projektu[static_cast<std::size_t>(idx)];
  const double Bm = st.bottom_ordinate / 1000.0;
  const double d = std::abs(static_cast<double>(st.signed_drop_diameter));
  if (d == 0) return;
  // A drop is drawn when the higher invert is further from the manhole bottom than the automatic
  // limit, or when the manhole asks for one. With the limit at 500, inverts at 101.20 over a
  // bottom at 100.50 differ by 0.70 m and get a pipe.
  if (!(std::abs(std::max(n.dno.s1, n.dno.s2) - Bm) > u_.spad_automatyczny / 1000 || st.drop != 0)) return;
  const double K = K_, V = w.stan().skale_rysunku.pion, cl = o.poziom_wart;
  const auto y = [&](double z) { return (z - cl) * V; };
  const double X = o.x0_rys + n.x_rys;
  const bool z_przodu = n.dno.s1 > Bm && i > 0 && u_.mnoznik_spadku * o.wezly[i - 1].spad > 0;
  const double s = z_przodu ? -1 : 1;
  const double z = z_przodu ? n.dno.s1 : n.dno.s2;
  const double u = n.jedn_na_metr;
  const double r = d / 1000 * u;
  const double scianka = st.thickness / 10000.0 * u;
  const double off = (x_rury_za_[i] - x_rury_przed_[i]) / 2 + scianka;
  const double Z0 = (st.bottom_ordinate + st.drop_corr_y) / 1000.0;
  const int f = u_.pojedyncza_linia ? 1 : 0, m = std::clamp<int>(o.rzedna, 0, 2);
  const double e = d * f * m / 2000;
  // s is 1 for a drop after the manhole and -1 for one before it, and the angles follow: 270 to
  // 360 degrees, or 180 to 270. Both are lower quarter circles, turning the vertical pipe in
  // towards the chamber wall.
  const double sa = 225 + 45 * s, ea = 315 + 45 * s;
  const auto luk = [&](const Point3D& c, double promien) {
    Arc_(z_axis_unit, c, promien, sa, ea, kolor_rury_ >= 0 ? kolor_rury_ : w.kolor_rodzaju(kRura))
        .write_to_DXF(w.plik(), w.warstwa_rodzaju(kRura));
  };
  if (!u_.pojedyncza_linia) {
    const double yd = (Z0 + e + d / 1000 - cl) * V + r;
    linia(w, {X + s * (off + r), yd, 0}, {X + s * (off + r), y(z + e), 0}, kRura);
    luk({X + s * off, yd, 0}, r);
  }
  const double yz = (Z0 + e - cl) * V + 2 * r;
  linia(w, {X + s * (off + 2 * r), yz, 0}, {X + s * (off + 2 * r), y(z + e), 0}, kRura);
  luk({X + s * off, yz, 0}, 2 * r);
  if (st.drop_corr_y != 0) {
    w.symb_rzedna(static_cast<float>(X + s * off - 0.6 * K), static_cast<float>(y(Z0)),
                  format_fixed(Z0, 2, u_.separator), true, false, false);
    linia(w, {X + s * off, y(Z0), 0}, {X + s * (off + 2 * r) - 0.2 * K, y(Z0), 0}, kKoment);
  }
  if (st.thickness > 500) {
    const double x1 = X + s * off, x2 = X + s * off - s * scianka;
    const double Dp = n.fi.s1 * f * m / 2000;
    if (!u_.pojedyncza_linia) linia(w, {x1, y(Dp + Z0 + n.fi.s1 / 1000), 0}, {x2, y(Dp + Z0 + n.fi.s1 / 1000), 0}, kRura);
    linia(w, {x1, y(Dp + Z0), 0}, {x2, y(Dp + Z0), 0}, kRura);
  }
}

void RysunekProfilu::napis_kom(DXF_Writer& w, const Point3D& p, const std::string& t, double dh) {
  tekst wzor;
  wzor.x_pozycja = -1;  // kept out of the description arrangement
  const tekst s = w.teksty(wzor, "t_kom");
  w.napis(p, t, (s.wysokosc + dh) * K_, s.szerokosc, s.kolor, 0, s.warstwa);
}

// copy2temp() fills every node's temp from the row whose title matches the line, and a row of
// texts gives no line. An empty value at either end leaves a gap. Lines marked jak_rura run
// between the trimmed pipe ends, so this must come after the sections are drawn.
void RysunekProfilu::linie_uzytkownika(DXF_Writer& w, std::uint16_t tab) {
  odcinek& o = program_.odcinki[tab];
  const double V = w.stan().skale_rysunku.pion, cl = o.poziom_wart;
  const double pusta = program_.wartosc_pusta;
  const auto y = [&](double z) { return (z - cl) * V; };
  const auto X = [&](std::size_t k) { return o.x0_rys + o.wezly[k].x_rys; };
  for (std::size_t k = liczba_linii_stalych; k < linie_.size(); ++k) {
    if (!rysowany(k, tab)) continue;
    const std::uint8_t r = TitleNr(wiersze_, "", linie_[k].opis_linii);
    if (r == brak_wiersza) continue;
    if (copy2temp(program_, "user", tab, wiersze_[r].w_wezle, wiersze_[r].formula)) continue;
    for (std::size_t i = 0; i + 1 < o.wezly.size(); ++i) {
      const wezel& a = o.wezly[i];
      const wezel& b = o.wezly[i + 1];
      if (a.temp.s1 == pusta || a.temp.s2 == pusta || b.temp.s1 == pusta || b.temp.s2 == pusta) continue;
      double x1 = linie_[k].jak_rura ? x_rury_za_[i] : X(i);
      double x2 = linie_[k].jak_rura ? x_rury_przed_[i + 1] : X(i) + a.dlug * a.jedn_na_metr;
      if (jest_obiekt2(a.obiekt, "budynkopodobne")) x1 = X(i) + 0.25 * a.jedn_na_metr;
      if (jest_obiekt2(b.obiekt, "budynkopodobne")) x2 = X(i + 1) - 0.25 * a.jedn_na_metr;
      linia(w, {x1, y(a.temp.s2), 0}, {x2, y(b.temp.s1), 0}, k);
      if (a.temp.s1 != a.temp.s2 && jest_obiekt2(a.obiekt, "studzienki"))
        linia(w, {X(i), y(a.temp.s1), 0}, {X(i), y(a.temp.s2), 0}, k);
    }
  }
}

void RysunekProfilu::po_rurach(DXF_Writer& w, std::uint16_t tab, float T, double W) {
  const odcinek& o = program_.odcinki[tab];
  const double K = K_, V = w.stan().skale_rysunku.pion, cl = o.poziom_wart;
  const double X0 = o.x0_rys + (o.wezly.empty() ? 0 : o.wezly[0].x_rys);
  linie_uzytkownika(w, tab);
  const bool kolumna = pierwszy_ || u_.kolumna_przed_kazdym;
  if (kolumna) {
    if (rysowany(kTabela, tab))
      linia(w, {o.x0_rys - W * K, 0, 0}, {o.x0_rys - W * K, -static_cast<double>(T) * K, 0}, kTabela);
    // The ruler's height, in tenths of a metre, is worked out only where a title column stands.
    // Later profiles without one go on using the value kept in przen_, also for the height of
    // their names.
    przen_.linijka_R = wysokosc_linijki(tab, cl);
  }
  if (u_.nazwy_profili) {
    const double x0 = X0 + 0.2 * K, yn = przen_.linijka_R / 10.0 * V;
    napis_kom(w, {x0 + 0.12 * K, yn + 0.05 * K, 0}, o.nazwa);
    linia(w, {x0, yn + 0.3 * K, 0}, {x0, yn - 0.05 * K, 0}, kKoment);
    linia(w, {x0, yn - 0.05 * K, 0}, {x0 + 2.2 * K, yn - 0.05 * K, 0}, kKoment);
  }
  if (rysowany(kKreskowanie, tab)) kreskuj_teren(w, tab);
  if (!u_.linijka) return;
  const bool inny_poziom = tab > 0 && program_.odcinki[tab - 1].poziom_wart != cl;
  if (!pierwszy_ && !inny_poziom) return;
  // Without a title column the ruler stands 0.7 cm left of the trimmed start of the first pipe.
  const double xr = kolumna ? o.x0_rys - W * K : X0 - trim_by(tab, 0, true, 1) * o.skala_x - 0.7 * K;
  if (!rysowany(kKoment, tab)) return;
  // j counts tenths of a metre from 1 m above the compare level. Whole metres get a tick of 0.4 cm
  // and a figure, half metres 0.2 and the rest 0.1. Over a level of 100, j = 20 is labelled 102.
  for (unsigned j = 10; j <= przen_.linijka_R; ++j) {
    const double yj = j / 10.0 * V;
    const double dl = j % 10 == 0 ? 0.4 : j % 5 == 0 ? 0.2 : 0.1;
    linia(w, {xr, yj, 0}, {xr + dl * K, yj, 0}, kKoment);
    if (j % 10 == 0)
      napis_kom(w, {xr + 0.12 * K, yj + 0.05 * K, 0}, format_fixed(j / 10.0 + cl, 0, u_.separator));
  }
}

// The described stretches are cut out of the terrain segments first, otherwise the general
// hatching would run through them. They are then hatched by their own words. A default type of 0
// turns off the general hatching and leaves that of the descriptions.
void RysunekProfilu::kreskuj_teren(DXF_Writer& w, std::uint16_t tab) {
  if (kreskowanie_.empty()) return;
  const odcinek& o = program_.odcinki[tab];
  for (const KreskaTerenu& e : wykluczenia_) wyklucz_z_kresek(kreskowanie_, kreski_opisow_, e.a.x, e.b.x, e.opis);
  const auto kreskuj = [&](const KreskaTerenu& k, std::string_view slowo) {
    for (const KreskaTerenu& t : kreski_gruntu(k.a, k.b, slowo, K_)) linia(w, t.a, t.b, kKreskowanie);
  };
  const std::string_view slowo = slowo_kreskowania(o.domysl_typ_kresk);
  if (o.domysl_typ_kresk != 0)
    for (const KreskaTerenu& k : kreskowanie_)
      if (!k.usuniety) kreskuj(k, slowo);
  for (const KreskaTerenu& k : kreski_opisow_)
    if (k.opis >= 0 && static_cast<std::size_t>(k.opis) < o.opisy_terenu.size())
      kreskuj(k, o.opisy_terenu[static_cast<std::size_t>(k.opis)].kreskowanie);
}

}  // namespace zen

namespace zen {

double RysunekProfilu::trim_by(std::uint16_t tab, std::uint16_t wez, bool z_lewej, int kier_petli) {
  // The profile draws a manhole's chamber from where its pipes stop: a cover
  // opening beyond the wall stops the pipe at the node in side view.
  return std::max(zen::trim_by(program_, skale_przyciecia_, tab, wez, true, z_lewej, kier_petli), 0.0);
}

}  // namespace zen

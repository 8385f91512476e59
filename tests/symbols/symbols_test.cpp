// The symbols of the node objects on the written drawing: their place and
// size in side view and plan, the fittings, the other small objects, the
// ditch's marks in every drawing unit, the drop between two inverts, and the
// error of an object parameter that is no number.
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/ttopcje.h"
#include "drawing/dxf_writer.h"
#include "model/number_forms.h"
#include "profile_drawing/profile_drawing.h"
#include "support/dxf_entities.h"
#include "support/profile_builder.h"
#include "support/profile_drawing_run.h"
#include "symbols/symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace zen::symbols_symbols_test {
namespace {

using test::Encja;
constexpr double kEps = 1e-9;

// Steps of the profile drawing that run a test's calls in the node step,
// between two marker lines, so that their entities can be told apart.
struct Wywolania : KrokiProfilu {
  std::function<void(DXF_Writer&)> f;
  void wezly(DXF_Writer& w, std::uint16_t) override {
    if (!f) return;
    w.linia({}, {}, 1, "POCZATEK");
    f(w);
    w.linia({}, {}, 1, "KONIEC");
  }
};

class SymboleTest : public test::RysunekTest {
protected:
  void SetUp() override {
    test::RysunekTest::SetUp();
    for (linia_def& l : linie()) l.media_linii = "a";
    for (std::size_t k : {0, 1, 2, 7, 9, 11, 12}) linie()[k].rysuj_linie = true;
  }
  std::vector<linia_def>& linie() { return p.okno_opcji->zmienne.definicje_linii; }
  OptionStore& opcje() { return p.okno_opcji->kontrolki; }
  odcinek& profil() { return test::trzy_wezly_ze_spadkiem(p); }

  // Draws profile 0 with the drawer installed; `f` runs in the node step and
  // `symbole()` gives what it drew. vf, k and hv are the drawing's factors.
  WynikRysunku rysuj(const std::function<void(DXF_Writer&)>& f = {},
                     const std::function<void(UstawieniaProfilu&)>& zmiana = {}) {
    ZmienneOpcji& z = p.okno_opcji->zmienne;
    UstawieniaProfilu u = ustawienia_profilu_z_opcji(opcje(), p.ustawienia_modelu.forma.separator);
    if (zmiana) zmiana(u);
    Wywolania kroki;
    kroki.f = [&](DXF_Writer& w) {
      vf = w.stan().skale_rysunku.pion;
      k = w.stan().skale_rysunku.na_cm_x;
      hv = w.stan().skale_rysunku.poziom;
      if (f) f(w);
    };
    RysunekProfilu rys(p, z.wiersze_tabeli, z.definicje_linii, u, &kroki);
    rys.ustaw_symbole(&s);
    const WynikRysunku wynik = test::rysuj_z_profilem(p, rys, 0, widok);
    wszystkie = wynik.zapisany ? test::encje_pliku(p.katalog_konfiguracji + "rysunek.dxf") : std::vector<Encja>{};
    return wynik;
  }
  std::vector<Encja> symbole(const std::function<void(DXF_Writer&)>& f,
                             const std::function<void(UstawieniaProfilu&)>& zmiana = {}) {
    const WynikRysunku w = rysuj(f, zmiana);
    EXPECT_TRUE(w.zapisany) << w.blad;
    std::vector<Encja> r;
    bool w_srodku = false;
    for (const Encja& e : wszystkie) {
      if (e.warstwa == "POCZATEK") w_srodku = true;
      else if (e.warstwa == "KONIEC") w_srodku = false;
      else if (w_srodku) r.push_back(e);
    }
    return r;
  }
  static std::vector<Encja> tylko(const std::vector<Encja>& e, std::string_view typ, std::string_view warstwa = {}) {
    std::vector<Encja> r;
    for (const Encja& x : e)
      if (x.typ == typ && (warstwa.empty() || x.warstwa == warstwa)) r.push_back(x);
    return r;
  }
  static bool linia(const Encja& e, double x1, double y1, double x2, double y2) {
    const auto blisko = [](double a, double b) { return std::abs(a - b) <= kEps * std::max(1.0, std::abs(b)); };
    return e.typ == "LINE" && ((blisko(e.x1, x1) && blisko(e.y1, y1) && blisko(e.x2, x2) && blisko(e.y2, y2)) ||
                               (blisko(e.x1, x2) && blisko(e.y1, y2) && blisko(e.x2, x1) && blisko(e.y2, y1)));
  }
  static bool jest_linia(const std::vector<Encja>& e, double x1, double y1, double x2, double y2) {
    return std::any_of(e.begin(), e.end(), [&](const Encja& x) { return linia(x, x1, y1, x2, y2); });
  }
  double X(std::size_t wez) const { return p.odcinki[0].x0_rys + p.odcinki[0].wezly[wez].x_rys; }
  double Y(double z) const { return (z - p.odcinki[0].poziom_wart) * vf; }

  SymboleRysunku s{p};
  WidokRysunku widok = WidokRysunku::profil;  // the view the drawing is made for
  std::vector<Encja> wszystkie;
  double vf = 0, k = 0, hv = 0;
};

TEST_F(SymboleTest, TheSymbolSizeFollowsTheOptionAndInSideViewWithTwoLinesThePipe) {
  profil();
  struct Przypadek {
    double procent;
    bool jedna_linia, z_boku;
    double fi_w_k, oczekiwana_w_k;  // pipe and result in k
  };
  const Przypadek przypadki[] = {
      {100, false, true, 0.1, 0.2},  {50, false, true, 0, 0.1},   {150, false, true, 0, 0.3},
      {100, false, true, 1.0, 1.12}, {100, true, true, 1.0, 0.2}, {100, false, false, 1.0, 0.2},
  };
  for (const Przypadek& c : przypadki) {
    double wynik = 0;
    symbole([&](DXF_Writer&) { wynik = s.srednica_symbolu(c.fi_w_k * k, c.z_boku); },
            [&](UstawieniaProfilu& u) {
              u.rozmiar_symboli = c.procent;
              u.pojedyncza_linia = c.jedna_linia;
            });
    EXPECT_NEAR(wynik, c.oczekiwana_w_k * k, kEps * k) << c.procent << " " << c.jedna_linia << " " << c.z_boku;
  }
}

TEST_F(SymboleTest, TheSymbolPointStandsOnThePipeLineOfItsNodeOrAtItsPlanPoint) {
  odcinek& o = profil();
  o.wezly[1].fi = {500, 500};
  o.wezly[1].poz_schematu = {5, 6, 30};
  struct Przypadek {
    std::uint16_t wez;
    bool jedna_linia;
    std::uint8_t rzedna;
    double y;  // ordinate of the point
  };
  const Przypadek przypadki[] = {
      {0, false, 0, 100.15},   // the first node: its own section alone
      {1, false, 0, 99.75},    // the larger of the two sections
      {2, false, 0, 99.25},    // the last node: the last section's
      {1, true, 0, 99.5},      // one line: at the invert,
      {1, true, 1, 99.75},     // the axis
      {1, true, 2, 100},       // or the top
  };
  for (const Przypadek& c : przypadki) {
    o.rzedna = c.rzedna;
    Point3D q;
    symbole([&](DXF_Writer& w) { q = s.wspl(w, true, c.wez); },
            [&](UstawieniaProfilu& u) { u.pojedyncza_linia = c.jedna_linia; });
    EXPECT_NEAR(q.x, X(c.wez), kEps * k) << c.wez;
    EXPECT_NEAR(q.y, Y(c.y), kEps * vf * 100) << c.wez << " " << c.jedna_linia << " " << int(c.rzedna);
    EXPECT_EQ(q.z, 0);
  }
  Point3D q;
  symbole([&](DXF_Writer& w) { q = s.wspl(w, false, 1); });
  EXPECT_EQ(q, (Point3D{5, 6, 30}));
}

TEST_F(SymboleTest, APlanSymbolTurnsWholeAboutItsPointAndAtZeroDegreesStaysUnturned) {
  profil();
  const Point3D P{1000, 2000, 0};
  const auto rysuj_pod = [&](double kat) {
    return symbole([&](DXF_Writer& w) {
      s.zawor(w, P.x, P.y, kat, true, false, 1);
      s.zasuwa(w, P.x, P.y, kat, false, 1);
    });
  };
  const std::vector<Encja> prosto = rysuj_pod(0), obrocone = rysuj_pod(90);
  ASSERT_EQ(prosto.size(), obrocone.size());
  ASSERT_EQ(tylko(prosto, "CIRCLE").size(), 1u);
  const double S = 0.2 * k;
  // Unturned: the check valve's bar across the pipe and the stem upwards.
  EXPECT_TRUE(jest_linia(prosto, P.x, P.y + 0.5 * S, P.x, P.y - 0.5 * S));
  EXPECT_TRUE(jest_linia(prosto, P.x, P.y + 0.5 * S, P.x, P.y + 0.75 * S));
  EXPECT_TRUE(jest_linia(prosto, P.x - 0.4 * S, P.y + 0.75 * S, P.x + 0.4 * S, P.y + 0.75 * S));
  for (std::size_t i = 0; i < prosto.size(); ++i) {
    const Point3D a = wspl_obrot(P, {prosto[i].x1, prosto[i].y1, 0}, 90);
    EXPECT_NEAR(obrocone[i].x1, a.x, kEps * k) << i;
    EXPECT_NEAR(obrocone[i].y1, a.y, kEps * k) << i;
    if (prosto[i].typ != "LINE") continue;
    const Point3D b = wspl_obrot(P, {prosto[i].x2, prosto[i].y2, 0}, 90);
    EXPECT_NEAR(obrocone[i].x2, b.x, kEps * k) << i;
    EXPECT_NEAR(obrocone[i].y2, b.y, kEps * k) << i;
  }
}

TEST_F(SymboleTest, AGateValveShowsItsBodyUpTo1To1000AndOnlyATickBeyondWithItsStreetBoxInSideView) {
  odcinek& o = profil();
  for (wezel& n : o.wezly) n.fi = {1000, 1000};
  struct Przypadek {
    std::int32_t skala;
    bool z_boku;
    std::size_t linie;
  };
  const Przypadek przypadki[] = {{1000, true, 11}, {2000, true, 7}, {1000, false, 5}, {2000, false, 1}};
  for (const Przypadek& c : przypadki) {
    o.pskala = 1;
    o.pskalax = c.skala;
    double x = 0, y = 0;
    const std::vector<Encja> e = symbole([&](DXF_Writer& w) {
      x = X(1);
      y = Y(100);
      s.zasuwa(w, x, y, 0, c.z_boku, 1);
    });
    ASSERT_EQ(tylko(e, "LINE", "k12").size(), c.linie) << c.skala << " " << c.z_boku;
    const double S = c.z_boku ? std::max(0.2 * k, 1.12 * vf) : 0.2 * k;
    const double h = c.z_boku ? std::max(S, 1.2 * vf) : S;
    if (c.skala > 1000) {
      EXPECT_TRUE(jest_linia(e, x, y - 0.05 * vf, x, y + 0.05 * vf));
    } else {
      EXPECT_TRUE(jest_linia(e, x - S / 2, y + h / 2, x + S / 2, y - h / 2));
      EXPECT_TRUE(jest_linia(e, x + S / 2, y + h / 2, x + S / 2, y - h / 2));
    }
    if (!c.z_boku) continue;
    // The street box S wide and 0.6 S tall under the surface, the key down to the valve.
    const double G = Y(101.5);
    EXPECT_TRUE(jest_linia(e, x - S / 2, G, x + S / 2, G));
    EXPECT_TRUE(jest_linia(e, x - S / 2, G - 0.6 * S, x + S / 2, G - 0.6 * S));
    EXPECT_TRUE(jest_linia(e, x, y, x, G - 0.3 * S));
  }
}

TEST_F(SymboleTest, AWaterMetersArrowRisesTowardsTheFlowAndItsCircleTakesTheBottomLayer) {
  odcinek& o = profil();
  for (const std::uint8_t kierunek : {1, 0}) {
    o.pl2r_wart = kierunek;
    double x = 0, y = 0;
    const std::vector<Encja> e = symbole([&](DXF_Writer& w) {
      x = X(1);
      y = Y(100);
      s.wodomierz(w, x, y, 0, true, 1);
    });
    const double S = std::max(0.2 * k, 1.12 * 0.3 * vf), b = kierunek ? 1 : -1;
    const std::vector<Encja> c = tylko(e, "CIRCLE");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].warstwa, "k2");
    EXPECT_EQ(c[0].kolor, linie()[12].kolor_linii);
    // The shaft (first line) ends in the head: upper right with the flow to the right, else upper left.
    const std::vector<Encja> l = tylko(e, "LINE", "k12");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_TRUE(linia(l[0], x - b * S / 2, y - S * std::sqrt(3.0) / 2, x + b * S / 2, y + S * std::sqrt(3.0) / 2))
        << l[0].x1 << " " << l[0].y1 << " " << l[0].x2 << " " << l[0].y2;
    EXPECT_NEAR(l[0].x2, x + b * S / 2, kEps * k);
  }
}

TEST_F(SymboleTest, AHydrantStandsAboveGroundOrBelowOnItsBranchOrOnThePipe) {
  odcinek& o = profil();
  struct Przypadek {
    const char* obiekt;
    const char* var;
    bool odgalezienie, krzyz;
    double nad_terenem;
  };
  const Przypadek przypadki[] = {
      {"hydrant nadz.", "80|1", true, false, 0.8},
      {"hydrant podz.", "", false, true, 0},
  };
  for (const Przypadek& c : przypadki) {
    o.wezly[1].obiekt = c.obiekt;
    o.wezly[1].var = c.var;
    Point3D q;
    const std::vector<Encja> e = symbole([&](DXF_Writer& w) {
      q = s.wspl(w, true, 1);
      s.hydrant(w, true, 1);
    });
    const double S = std::max(0.2 * k, 1.12 * 0.3 * vf), b = c.odgalezienie ? 1 : 0;
    const std::vector<Encja> kolo = tylko(e, "CIRCLE");
    ASSERT_EQ(kolo.size(), 1u) << c.obiekt;
    EXPECT_NEAR(kolo[0].x1, q.x, kEps * k);
    EXPECT_NEAR(kolo[0].y1, q.y + b * S, kEps * k);
    EXPECT_NEAR(kolo[0].wysokosc, S / 2, kEps * k);
    const double G = Y(101.5 + c.nad_terenem);
    EXPECT_TRUE(jest_linia(e, q.x - S / 2, G, q.x + S / 2, G)) << c.obiekt;  // the box's top
    EXPECT_EQ(jest_linia(e, q.x, q.y, q.x, q.y + S / 2), c.odgalezienie) << c.obiekt;
    EXPECT_EQ(jest_linia(e, q.x - 0.56 * S, q.y - 0.44 * S, q.x + 0.56 * S, q.y + 0.44 * S), c.krzyz) << c.obiekt;
  }
}

TEST_F(SymboleTest, AFittingGroupDrawsItsSlotsOnlyWhereItsSymbolKindServesTheNetwork) {
  odcinek& o = profil();
  o.wezly[1].obiekt = "grupa";
  struct Przypadek {
    const char* lista;
    const char* media;
    char16_t siec;
    std::size_t kola, linie;
  };
  const Przypadek przypadki[] = {
      {"zas;;wod;", "a", u'w', 1, 8},    // gate valve (5 lines), empty slot, water meter (3 lines)
      {"zas;;wod;", "a", u'k', 1, 8},
      {"zas;;wod;", "w,", u'w', 1, 8},
      {"zas;;wod;", "w,", u'k', 0, 0},   // another network: nothing
      {"", "a", u'w', 0, 0},
      {"zz;r", "a", u'w', 1, 5},         // check valve (3 lines), two pipe walls
  };
  for (const Przypadek& c : przypadki) {
    o.wezly[1].var = c.lista;
    o.networktype = c.siec;
    linie()[12].media_linii = c.media;
    double x = 0, y = 0;
    const std::vector<Encja> e = symbole([&](DXF_Writer& w) {
      x = X(1);
      y = Y(100);
      s.grupa_armatury(w, x, y, 0, 1, true);
    });
    EXPECT_EQ(tylko(e, "CIRCLE").size(), c.kola) << c.lista << " " << c.media << " " << char(c.siec);
    EXPECT_EQ(tylko(e, "LINE").size(), c.linie) << c.lista << " " << c.media << " " << char(c.siec);
    if (c.lista != std::string("zas;;wod;") || c.kola == 0) continue;
    // Three slots centred on the node: the meter in the third.
    const double S = std::max(0.2 * k, 1.12 * 0.3 * vf);
    EXPECT_NEAR(tylko(e, "CIRCLE")[0].x1, x - 1.5 * S + 2.5 * S, kEps * k);
  }
  // A long list is drawn whole.
  std::string dluga;
  for (int i = 0; i < 300; ++i) dluga += "z;";
  o.wezly[1].var = dluga;
  linie()[12].media_linii = "a";
  EXPECT_EQ(tylko(symbole([&](DXF_Writer& w) { s.grupa_armatury(w, X(1), Y(100), 0, 1, true); }), "CIRCLE").size(),
            300u);
  // A pipe piece where the node's diameters differ (300 in, 400 out), by the
  // axis: two-line pipes keep it on the pipe's bottom and top, 0.15 m either
  // side of the given axis, not lifted by the ordinate mode.
  o.wezly[1].fi = {300, 400};
  o.rzedna = 1;
  o.wezly[1].var = "r";
  double x = 0, y = 0;
  const std::vector<Encja> e = symbole([&](DXF_Writer& w) {
    x = X(1);
    y = Y(100);
    s.grupa_armatury(w, x, y, 0, 1, true);
  });
  const double S = std::max(0.2 * k, 1.12 * 0.3 * vf);
  ASSERT_EQ(tylko(e, "LINE").size(), 2u);
  EXPECT_TRUE(jest_linia(e, x + S / 2, y - 0.15 * vf, x - S / 2, y - 0.15 * vf));
  EXPECT_TRUE(jest_linia(e, x + S / 2, y + 0.15 * vf, x - S / 2, y + 0.15 * vf));
}

TEST_F(SymboleTest, AReservoirBendsItsOutletToTheRightAndAtTheLastNodeToTheLeft) {
  odcinek& o = profil();
  for (const std::uint16_t wez : {1, 2}) {
    // A 400 mm outlet 2 m deep: its own diameter also at the last node.
    o.wezly[wez].fi = {400, 400};
    o.wezly[wez].zag = {2, 2};
    const std::vector<Encja> e = symbole([&](DXF_Writer& w) { s.reservoir(w, 0, wez, true); });
    const std::vector<Encja> luki = tylko(e, "ARC", "k1");
    ASSERT_EQ(luki.size(), 2u);
    const double od = wez == 2 ? 270 : 180;
    for (const Encja& l : luki) {
      EXPECT_NEAR(l.kat_od, od, 1e-9);
      EXPECT_NEAR(l.kat_do, od + 90, 1e-9);
    }
    EXPECT_EQ(tylko(e, "LINE", "k12").size(), 5u);  // the box and the water line
    // The walls d apart about the node, down from the ground; both bends
    // centred d/2 + 0.1 towards side b, at the foot of each wall.
    const double hp = o.skala_x, b = wez == 2 ? -1 : 1, d = 0.4;
    const double x0 = o.wezly[wez].odl * hp + o.x0_rys, g = Y(o.wezly[wez].ter_obl.s1);
    const double y1 = g - 2 * vf + (d + 0.1) * hp, y2 = g - (2 - d) * vf + 0.1 * hp;
    EXPECT_TRUE(jest_linia(e, x0 - b * d / 2 * hp, y1, x0 - b * d / 2 * hp, g)) << wez;
    EXPECT_TRUE(jest_linia(e, x0 + b * d / 2 * hp, y2, x0 + b * d / 2 * hp, g)) << wez;
    const double xc = x0 + b * (d / 2 + 0.1) * hp;
    EXPECT_NEAR(luki[0].x1, xc, kEps * k) << wez;
    EXPECT_NEAR(luki[0].y1, y1, kEps * k) << wez;
    EXPECT_NEAR(luki[0].wysokosc, (d + 0.1) * hp, kEps * k) << wez;
    EXPECT_NEAR(luki[1].x1, xc, kEps * k) << wez;
    EXPECT_NEAR(luki[1].y1, y2, kEps * k) << wez;
    EXPECT_NEAR(luki[1].wysokosc, 0.1 * hp, kEps * k) << wez;
  }
}

TEST_F(SymboleTest, ADrainAnAirValveAStandpipeAndATransitionStandAtTheirNodeByTheirRules) {
  // Node 1: 300 mm pipes, invert 99.5, ground 101.5; two-line pipes in side view.
  odcinek& o = profil();
  using Linie = std::vector<std::array<double, 4>>;
  struct Przypadek {
    const char* nazwa;
    std::function<void(DXF_Writer&)> rysuj;
    std::function<Linie(double x, double y, double S)> linie;  // (x, y): the symbol's point; S its size
  };
  const Przypadek przypadki[] = {
      // Under two-line pipes the drain hangs from the invert: two sides to
      // 0.1 k below it and the arrow on to 0.3 k.
      {"spust", [&](DXF_Writer& w) { s.spust(w, true, 1); },
       [&](double x, double, double S) {
         const double y = Y(99.5);
         return Linie{{x - S / 2, y - 0.02 * k, x, y - 0.1 * k},
                      {x + S / 2, y - 0.02 * k, x, y - 0.1 * k},
                      {x, y - 0.1 * k, x, y - 0.3 * k}};
       }},
      {"odpowietrznik", [&](DXF_Writer& w) { s.odpowietrznik(w, true, 1); },
       [&](double x, double y, double) { return Linie{{x, y, x, y + 0.3 * k}}; }},
      // The head 0.8 m above the ground, its three ticks outside the circle.
      {"zdroj", [&](DXF_Writer& w) { s.zdroj(w, true, 1); },
       [&](double x, double y, double S) {
         const double r = Y(101.5 + 0.8);
         return Linie{{x, y, x, r - S / 2},
                      {x - 0.7 * S, r, x - 0.5 * S, r},
                      {x + 0.7 * S, r, x + 0.5 * S, r},
                      {x, r + 0.5 * S, x, r + 0.7 * S}};
       }},
      // A sleeve 0.25 d' wide (d' = S / vf in metres) about the node and 1.5 x
      // 0.3 m tall about the pipe's axis 99.65.
      {"przejscie", [&](DXF_Writer& w) { s.przejscie(w, 0, 1, true); },
       [&](double x, double, double S) {
         const double hn = o.wezly[1].jedn_na_metr, dx = 0.125 * S / vf * hn;
         const double ya = Y(99.65), h = 0.75 * 0.3 * vf;
         return Linie{{x - dx, ya + h, x + dx, ya + h},
                      {x - dx, ya - h, x + dx, ya - h},
                      {x - dx, ya + h, x - dx, ya - h},
                      {x + dx, ya + h, x + dx, ya - h}};
       }},
  };
  for (const Przypadek& c : przypadki) {
    o.wezly[1].obiekt = c.nazwa;
    Point3D q;
    const std::vector<Encja> e = symbole([&](DXF_Writer& w) {
      q = s.wspl(w, true, 1);
      c.rysuj(w);
    });
    const double S = std::max(0.2 * k, 1.12 * 0.3 * vf);
    EXPECT_NEAR(q.x, X(1), kEps * k);
    for (const auto& l : c.linie(q.x, q.y, S))
      EXPECT_TRUE(jest_linia(e, l[0], l[1], l[2], l[3])) << c.nazwa << ": " << l[0] << " " << l[1] << " " << l[2]
                                                         << " " << l[3];
    if (std::string(c.nazwa) == "zdroj") {
      const std::vector<Encja> kolo = tylko(e, "CIRCLE");
      ASSERT_EQ(kolo.size(), 1u);
      EXPECT_NEAR(kolo[0].y1, Y(102.3), kEps * k);
      EXPECT_NEAR(kolo[0].wysokosc, S / 2, kEps * k);
    }
  }
}

TEST_F(SymboleTest, ACabinetInPlanIsItsRectangleAndWithoutAnIncomingPipeStandsOnTheNodesOwnScale) {
  odcinek& o = profil();
  o.wezly[1].poz_schematu = {100, 200, 0};
  std::vector<Encja> e = symbole([&](DXF_Writer& w) { s.szafka(w, 0, 1, 0, 0, 0, 0, 0, false); });
  ASSERT_EQ(e.size(), 4u);
  EXPECT_TRUE(jest_linia(e, 100 - 0.125 * hv, 200 - 0.3 * hv, 100 + 0.125 * hv, 200 - 0.3 * hv));
  e = symbole([&](DXF_Writer& w) { s.szafka(w, 0, 1, X(1), 0, 12, -1, 300, true); });
  const double hn = o.wezly[1].jedn_na_metr;
  EXPECT_TRUE(jest_linia(tylko(e, "LINE", "k11"), X(1) - 0.125 * hn, 13 * vf, X(1) + 0.125 * hn, 13 * vf));
  for (const Encja& x : tylko(e, "LINE", "k1")) EXPECT_GT(std::min(x.x1, x.x2), X(1));  // no incoming pipe
  EXPECT_FALSE(tylko(e, "ARC", "k1").empty());
}

TEST_F(SymboleTest, ADitchMarksItsBottomAndWaterAndKeepsTheMarksInPlaceInEveryUnit) {
  odcinek& o = profil();
  o.wezly[1].obiekt = "rów";
  // Defaults: the bottom 0.5 m under the invert, no water: the mark and three lines.
  std::vector<Encja> e = symbole([&](DXF_Writer& w) { s.rowek(w, 1); });
  EXPECT_EQ(tylko(e, "LINE", "k0").size(), 3u);
  EXPECT_EQ(tylko(e, "TEXT").size(), 1u);
  EXPECT_EQ(tylko(e, "TEXT")[0].tekst, format_fixed(99.0, 2, p.ustawienia_modelu.forma.separator));
  // Water above the banks: a line 0.4 k long about the node.
  o.wezly[1].var = "|||0|3";
  e = symbole([&](DXF_Writer& w) { s.rowek(w, 1); });
  EXPECT_TRUE(jest_linia(e, X(1) - 0.2 * k, Y(102), X(1) + 0.2 * k, Y(102)));
  // The marks, measured from the node in sheet units, stand alike in "mm" and "m".
  o.wezly[1].var = "|1|0,6|0|0,2";
  std::vector<std::vector<double>> miejsca;
  for (const int jednostka : {0, 3}) {
    // The unit as the confirmed options give it to the drawing and to the lengths.
    opcje().set_item_index("cb_jedn", jednostka);
    p.ustawienia_przeliczenia.cb_jedn = static_cast<std::uint8_t>(jednostka);
    e = symbole([&](DXF_Writer& w) { s.rowek(w, 1); });
    std::vector<double> m;
    for (const Encja& t : tylko(e, "TEXT")) m.push_back((t.x1 - X(1)) / k);
    miejsca.push_back(m);
  }
  ASSERT_EQ(miejsca[0].size(), 2u);
  ASSERT_EQ(miejsca[1].size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(miejsca[1][i], miejsca[0][i], 1e-9) << i;
}

TEST_F(SymboleTest, AStackDrawsItsWallsCowlRoofAndFootInEveryVariant) {
  odcinek& o = profil();
  o.wezly[1].obiekt = "pion";
  struct Przypadek {
    const char* var;
    bool jedna_linia;
    std::size_t linie;
    std::size_t teksty;
  };
  const Przypadek przypadki[] = {
      {"", false, 4, 0},                 // two walls and two lines towards the pipe
      {"||0,5|1|1|0|0", false, 7, 1},    // with the roof, its dimension and the cowl
      {"||||0|1|1", false, 7, 0},        // 2x45 with the cleanout
      {"||||0|1|0", false, 5, 0},        // 2x45 without it
      {"|||0|0|0|1", false, 5, 0},       // the cleanout alone
      {"", true, 2, 0},                  // one line: the riser and the foot
      {"||||0|1|0", true, 2, 0},
  };
  for (const Przypadek& c : przypadki) {
    o.wezly[1].var = c.var;
    const std::vector<Encja> e = symbole([&](DXF_Writer& w) { s.pion(w, 0, 1, true); },
                                         [&](UstawieniaProfilu& u) { u.pojedyncza_linia = c.jedna_linia; });
    EXPECT_EQ(tylko(e, "LINE", "k1").size(), c.linie) << c.var << " " << c.jedna_linia;
    EXPECT_EQ(tylko(e, "TEXT").size(), c.teksty) << c.var;
  }
  o.wezly[1].var = "";
  const double hn = o.wezly[1].jedn_na_metr;
  // Two-line walls at half the 110 mm stack either side of the node up to its top.
  const std::vector<Encja> e = symbole([&](DXF_Writer& w) { s.pion(w, 0, 1, true); });
  EXPECT_TRUE(jest_linia(e, X(1) + 0.055 * hn, Y(99.5 + 0.3), X(1) + 0.055 * hn, Y(99.5 + 0.3 + 2)));
  o.wezly[1].poz_schematu = {10, 20, 0};
  const std::vector<Encja> plan = symbole([&](DXF_Writer& w) { s.pion(w, 0, 1, false); });
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].typ, "CIRCLE");
  EXPECT_EQ(plan[0].warstwa, "k1");
  EXPECT_EQ(plan[0].kolor, linie()[2].kolor_linii);
  EXPECT_NEAR(plan[0].wysokosc, 0.11 * hv / 2, kEps * hv);
}

TEST_F(SymboleTest, AnObjectItemThatIsNoNumberStopsTheDrawingNamingNodeAndItem) {
  odcinek& o = profil();
  o.nazwa = "Rów A";
  o.wezly[1].wez = "R2";
  struct Przypadek {
    const char* obiekt;
    const char* var;
    const char* klucz;
  };
  const Przypadek przypadki[] = {{"rów", "abc", "bottom_ordinate"}, {"pion", "110|dwa", "height"}};
  for (const Przypadek& c : przypadki) {
    o.wezly[1].obiekt = c.obiekt;
    o.wezly[1].var = c.var;
    const WynikRysunku w = rysuj();
    EXPECT_FALSE(w.zapisany);
    for (const char* t : {"Profil 1 \"Rów A\"", "węzeł 2 \"R2\"", c.klucz})
      EXPECT_NE(w.blad.find(t), std::string::npos) << w.blad;
  }
}

TEST_F(SymboleTest, ADropJoinsTheTwoInvertsWithItsMarksAndItsAxisFromItsThreshold) {
  odcinek& o = profil();
  struct Przypadek {
    double przed, za;
    std::int8_t kota_przed, kota_za;
    std::uint8_t rzedna;
    double os_od;
    std::size_t linie_rury, linie_osi, teksty;
  };
  const Przypadek przypadki[] = {
      {99.5, 99.5, 1, 1, 0, 0, 0, 0, 0},    // equal inverts: nothing, not even the marks
      {99.5, 99.0, 0, 0, 0, 0, 4, 1, 0},    // a drop: walls a and b, two lines across, the axis
      {99.0, 99.5, 0, 0, 0, 0, 4, 1, 0},    // a rise
      {99.5, 99.0, 0, 0, 0, 200, 4, 0, 0},  // a 160 mm pipe under the axis threshold
      {99.5, 99.0, 1, -1, 1, 0, 4, 1, 2},   // both marks
  };
  for (const Przypadek& c : przypadki) {
    o.rzedna = c.rzedna;
    const double x = 1000;
    const std::vector<Encja> e = symbole(
        [&](DXF_Writer& w) { s.zetka(w, 1, true, c.kota_przed, c.kota_za, x, 300, 100, 160, c.przed, c.za); },
        [&](UstawieniaProfilu& u) { u.os_od = c.os_od; });
    EXPECT_EQ(tylko(e, "LINE", "k1").size(), c.linie_rury) << c.przed << " " << c.za;
    EXPECT_EQ(tylko(e, "LINE", "k9").size(), c.linie_osi) << c.os_od;
    EXPECT_EQ(tylko(e, "TEXT").size(), c.teksty);
    if (c.przed == c.za) {
      EXPECT_TRUE(e.empty());
    }
    if (c.linie_rury == 0) continue;
    const double hn = o.wezly[1].jedn_na_metr;
    // Wall a, the full height, stands away from the higher pipe: on the left of a drop, the right of a rise.
    const double g = c.przed > c.za ? 1 : -1, pol = 0.16 / 2 * hn, zl = std::min(c.przed, c.za);
    EXPECT_TRUE(jest_linia(e, x - g * pol, Y(zl), x - g * pol, Y(zl + 0.5))) << c.przed << " " << c.za;
    if (c.teksty == 0) continue;
    // The arriving pipe's mark at its axis, leaders 0.2 k right and 0.8 k left of the drop.
    const char sep = p.ustawienia_modelu.forma.separator;
    EXPECT_TRUE(std::any_of(e.begin(), e.end(), [&](const Encja& t) { return t.tekst == format_fixed(99.65, 2, sep); }));
    EXPECT_TRUE(jest_linia(e, x + 0.01 * k + pol, Y(99.65), x + 0.21 * k + pol, Y(99.65)));
    EXPECT_TRUE(jest_linia(e, x - 0.81 * k - pol, Y(99.08), x - 0.01 * k - pol, Y(99.08)));
  }
}

TEST_F(SymboleTest, ExtensionRingsFillTheHeightToTheGroundAndEnterTheBillOfMaterials) {
  odcinek& o = profil();
  o.wezly[1].wez = "S2";
  struct Przypadek {
    double H, fi, pierscien;
    std::uint16_t dlugosc;
    std::int8_t maks;
    double grub;
    std::size_t ile, linie, zlacza;  // rings, lines in all, joints (horizontal lines)
    double sciana;                   // height of the inner walls, m
  };
  const Przypadek przypadki[] = {
      {0.004, 0, 0.25, 800, 0, 0, 0, 1, 1, 0},     // nothing to fill: a rectangular ring's base line
      {0.004, 1.0, 0.25, 0, 0, 0, 0, 0, 0, 0},     // ... a round ring nothing
      {1.30, 1.0, 0.25, 0, 0, 0, 6, 8, 6, 1.30},   // joints at 0 .. 1.25 m
      {1.30, 1.0, 0.25, 0, 4, 0, 4, 6, 4, 1.00},   // at most 4 rings: 1.00 m drawn
      {1.30, 1.0, 0.25, 0, -1, 0, 0, 2, 0, 0},     // no rings: walls of no height
      {1.30, 1.0, 0.001, 0, 0, 0, 255, 257, 255, 1.30},  // 1 mm rings: 255, never a wrapped count
      {1.30, 1.0, -0.25, 0, 0, 0, 1, 3, 1, 1.30},  // a ring height below 0: one ring of the whole height
      {1.10, 1.0, 0.30, 0, 0, 0.06, 4, 8, 4, 1.10},  // thick walls: outer and inner walls
      {1.10, 1.0, 0.30, 0, 0, 0.04, 4, 6, 4, 1.10},  // thin walls: inner only
      // Heights that are a whole number of rings, left by the subtraction a
      // manhole makes (ground 101.50, bottom 99.10, shaft 2.10, 1.80 or 1.90 m)
      // a few 1e-15 m above it: as many rings as they hold, none at the top.
      {101.5 - 99.1 - 2.1, 1.0, 0.30, 0, 0, 0, 1, 3, 1, 101.5 - 99.1 - 2.1},
      {101.5 - 99.1 - 1.8, 1.0, 0.30, 0, 0, 0, 2, 4, 2, 101.5 - 99.1 - 1.8},
      {101.5 - 99.1 - 1.9, 1.0, 0.25, 0, 0, 0, 2, 4, 2, 101.5 - 99.1 - 1.9},
      {101.5 - 99.1 - 1.9, 1.0, 0.10, 0, 0, 0, 5, 7, 5, 101.5 - 99.1 - 1.9},
      {0.30 + 2e-6, 1.0, 0.30, 0, 0, 0, 2, 4, 2, 0.30 + 2e-6},  // 2 micrometres more: a second ring
  };
  for (const Przypadek& c : przypadki) {
    std::uint16_t wynik = 999;
    std::vector<mat_stat> wiersze;
    double x = 0, y = 0;
    const std::vector<Encja> e = symbole([&](DXF_Writer& w) {
      x = X(1);
      y = Y(100);
      wynik = s.nadbudowa(w, x, y, c.H * vf, c.fi, c.pierscien, c.dlugosc, 1, c.maks, c.grub);
      wiersze = p.odcinki[0].materialy_rys;
    });
    const std::string opis = std::to_string(c.H) + " " + std::to_string(c.pierscien) + " " + std::to_string(c.maks);
    EXPECT_EQ(wynik, c.ile) << opis;
    EXPECT_EQ(tylko(e, "LINE", "k11").size(), c.linie) << opis;
    std::size_t zlacza = 0;
    for (const Encja& l : tylko(e, "LINE", "k11")) zlacza += l.y1 == l.y2 && l.x1 != l.x2 ? 1 : 0;
    EXPECT_EQ(zlacza, c.zlacza) << opis;
    if (c.H <= 0.005) {
      EXPECT_TRUE(wiersze.empty());
      continue;
    }
    ASSERT_EQ(wiersze.size(), 1u) << opis;
    EXPECT_EQ(wiersze[0].main.ilosc, c.ile) << opis;
    EXPECT_EQ(wiersze[0].main.par1, c.ile);
    EXPECT_EQ(wiersze[0].main.jedn, 90);
    EXPECT_EQ(wiersze[0].adds.typ, "s");
    EXPECT_EQ(wiersze[0].adds.wezly, "S2");
    const double y0 = c.grub > 0.05 ? y - c.grub * vf : y;
    EXPECT_TRUE(jest_linia(e, x, y0, x, y + c.sciana * vf)) << opis;  // the inner left wall
    // The top of the stack gets no joint.
    if (c.sciana > 0) {
      EXPECT_FALSE(std::any_of(e.begin(), e.end(), [&](const Encja& l) {
        return linia(l, l.x1, y + c.sciana * vf, l.x2, y + c.sciana * vf) && l.x1 != l.x2;
      })) << opis;
    }
  }
}

TEST_F(SymboleTest, RingsAfterADrainingSectionCountForEveryEndSumpAndNameTheirSizes) {
  odcinek& o = profil();
  o.wezly[0].obiekt = "sl-rr";
  o.wezly[1].obiekt = "sl-rbou";
  s.ustaw_koncowe_studzienki(3);
  struct Przypadek {
    char separator;
    double H, fi, pierscien;
    std::uint16_t dlugosc;
    double ilosc;
    const char* tekst;
  };
  const Przypadek przypadki[] = {
      {',', 0.50, 1.0, 0.25, 0, 6, "Nadbudowa fi 1,00 m, wys. 0,25 m"},
      {'.', 0.50, 1.0, 0.25, 0, 6, "Nadbudowa fi 1.00 m, wys. 0.25 m"},
      {',', 1.10, 0.60, 0.30, 800, 12, "Nadbudowa 0,60 x 0,80 m, wys. 1,10 m (4 x 0,30 m)"},
      {'.', 1.10, 0.60, 0.30, 800, 12, "Nadbudowa 0.60 x 0.80 m, wys. 1.10 m (4 x 0.30 m)"},
  };
  for (const Przypadek& c : przypadki) {
    std::vector<mat_stat> wiersze;
    symbole(
        [&](DXF_Writer& w) {
          s.nadbudowa(w, 0, 0, c.H * vf, c.fi, c.pierscien, c.dlugosc, 1, 0, 0);
          wiersze = p.odcinki[0].materialy_rys;
        },
        [&](UstawieniaProfilu& u) { u.separator = c.separator; });
    ASSERT_EQ(wiersze.size(), 1u);
    EXPECT_EQ(wiersze[0].main.nazwa, c.tekst);
    EXPECT_EQ(wiersze[0].main.ilosc, c.ilosc) << c.tekst;
    EXPECT_EQ(wiersze[0].main.par1, c.ilosc / 3);
  }
}

TEST_F(SymboleTest, ATankCoverDrawsItsShaftItsFilterFromTheTankAndItsRings) {
  odcinek& o = profil();
  o.wezly[2].dno = {98.8, 98.6};
  mat_osadnik os;
  os.height = 1500;
  os.height_inlet_bottom = 1200;
  os.height_outlet_bottom = 1200;
  os.thickness = 1000;  // 100 mm
  struct Przypadek {
    std::uint16_t wez, wysokosc, wysokosc_zbiornika;
    std::int8_t maks;
    double gora_filtra, dol_filtra;  // mm above / below the pipe bottom, 0: no top
    double dno_rury;                 // the pipe bottom the filter hangs from
  };
  const Przypadek przypadki[] = {
      {1, 300, 1500, 0, 200, 550, 98.6},   // the filter's top from the tank: 1500 - 1200 - 100
      {1, 0, 1500, -1, 200, 550, 98.6},    // no shaft, no rings
      {2, 300, 1500, 0, 200, 550, 98.6},   // the last node: its own invert
      {1, 300, 1000, 0, 0, 550, 98.6},     // an outlet above the tank's top: no top, nothing wrapped
  };
  for (const Przypadek& c : przypadki) {
    mat_osadnik_wlaz wl;
    wl.width = 600;
    wl.height = c.wysokosc;
    wl.extension_height = 250;
    wl.filter_diameter = 400;
    wl.max_extension_count = c.maks;
    os.height = c.wysokosc_zbiornika;
    o.wezly[c.wez].ilosc_nadbudow = 0;
    std::vector<mat_stat> wiersze;
    double x = 0, y = 0, sx = 0;
    std::uint16_t kregi = 0;
    const std::vector<Encja> e = symbole([&](DXF_Writer& w) {
      x = X(c.wez);
      y = Y(100);
      sx = o.wezly[c.wez].jedn_na_metr / 1000;
      s.rysuj_wlaz(w, wl, os, {x, y, 0}, c.wez, 0, true);
      wiersze = p.odcinki[0].materialy_rys;
      kregi = p.odcinki[0].wezly[c.wez].ilosc_nadbudow;
    });
    const std::string opis = std::to_string(c.wez) + " " + std::to_string(c.wysokosc) + " " + std::to_string(c.maks);
    const double sy = vf / 1000, yp = Y(c.dno_rury), xf = x + 600 * sx;
    // The shaft: its top at the cover's height, none without it.
    EXPECT_EQ(jest_linia(e, x, y + c.wysokosc * sy, xf, y + c.wysokosc * sy), c.wysokosc != 0) << opis;
    // The filter beside the shaft's right wall.
    EXPECT_TRUE(jest_linia(e, xf, yp + c.gora_filtra * sy, xf, yp - c.dol_filtra * sy)) << opis;
    EXPECT_TRUE(jest_linia(e, xf - 400 * sx, yp - c.dol_filtra * sy, xf, yp - c.dol_filtra * sy)) << opis;
    EXPECT_EQ(jest_linia(e, xf - 400 * sx, yp + c.gora_filtra * sy, xf, yp + c.gora_filtra * sy), c.gora_filtra != 0)
        << opis;
    // One row of rings, counted on the node; none drawn nor closed with -1.
    ASSERT_EQ(wiersze.size(), 1u) << opis;
    EXPECT_EQ(wiersze[0].main.par1, kregi) << opis;
    EXPECT_EQ(kregi == 0, c.maks == -1) << opis;
    const auto zamkniecia = std::count_if(e.begin(), e.end(), [&](const Encja& l) {
      return l.typ == "LINE" && l.y1 == l.y2 && std::abs(l.x1 - x) < 1e-9 && std::abs(l.x2 - xf) < 1e-9;
    });
    EXPECT_EQ(zamkniecia, (c.wysokosc != 0 ? 1 : 0) + (c.maks == -1 ? 0 : 1)) << opis;
  }
}

// A manhole at S2 (invert 99.50, ground 101.50) drawn by the profile itself.
class StudzienkaTest : public SymboleTest {
protected:
  void SetUp() override {
    SymboleTest::SetUp();
    odcinek& o = profil();
    o.wezly[1].wez = "S2";
    o.wezly[1].obiekt = "sump";
  }
  static mat_studzienka studzienka() {
    mat_studzienka m;
    m.adds.wezly = "S2";
    m.kind = u's';
    m.diameter = 1000;
    m.bottom_ordinate = 99400;
    m.computed_height = 2100;
    return m;
  }
  // Draws the profile with `m` as the project's one manhole (none: no manhole)
  // standing at node index `wez`.
  std::vector<Encja> rysuj_studzienke(const std::optional<mat_studzienka>& m, std::size_t wez = 1) {
    p.biezacy_projekt.studzienki_projektu.clear();
    if (m) p.biezacy_projekt.studzienki_projektu.push_back(*m);
    p.lista_ostrzezen.clear();
    const WynikRysunku w = rysuj();
    EXPECT_TRUE(w.zapisany) << w.blad;
    hx = p.odcinki[0].wezly[wez].jedn_na_metr;
    x = X(wez) - hx * p.biezacy_projekt.obiekt_roboczy.studzienka.diameter / 2000.0;
    return wszystkie;
  }
  double hx = 0, x = 0;
};

TEST_F(StudzienkaTest, AManholeStandsWholeAroundItsNodeWithItsRingsLidConeNeckWallsAndBottom) {
  // The outer offsets of a cone 500 mm tall over 100 (left) and 300 mm (right)
  // drawn with the vertical factor twice the horizontal one.
  const auto przesuniecie = [](double run) {
    const double a = std::atan(500.0 * 2 / run) * 180 / std::numbers::pi;
    return std::tan((90 - a) / 2 * std::numbers::pi / 180) * 0.05;
  };
  const double wl = przesuniecie(100), wr = przesuniecie(300);
  // An aerating chamber of `fi` mm at the last node, from its invert to its ground.
  const auto na_ostatnim = [](mat_studzienka& m, std::uint16_t fi) {
    m.kind = u'n';
    m.diameter = fi;
    m.bottom_ordinate = 99000;
    m.computed_height = 2000;
  };
  struct Przypadek {
    const char* opis;
    std::function<void(mat_studzienka&)> zmiana;
    std::uint16_t pierscienie;
    // Lines that must stand, in metres over the manhole's left inner wall and
    // its bottom (99.40), and lines that must not.
    std::vector<std::array<double, 4>> sa, nie_ma;
    std::size_t linie_obi;  // lines of the body and rings; 0: not counted
    std::size_t wez = 1;    // the manhole's node (S2 in the middle, S3 the last)
    dwie_wart fi_przed{300, 300};  // the diameter pair of the section arriving there
  };
  const Przypadek przypadki[] = {
      {"plain cylinder: lid, walls and bottom only", [](mat_studzienka&) {}, 0,
       {{0, 2.1, 1, 2.1}, {0, 2.09, 1, 2.09}, {0, 0, 0, 2.1}, {1, 2.1, 1, 0}, {0, 0, 1, 0}}, {}, 5},
      {"cone and neck under rings to the ground",
       [](mat_studzienka& m) {
         m.cover_diameter = 600;
         m.cover_distance_from_border = 200;
         m.cone_height = 500;
         m.cover_height = 300;
         m.height_all = 1500;
         m.extension_height = 250;
       },
       3,  // 101.50 - 99.40 - 1.50 = 0.60 m of 0.25 m rings
       {{0, 0.7, 0.2, 1.2}, {0.8, 1.2, 1, 0.7}, {0.2, 2.1, 0.2, 1.2}, {0.8, 1.2, 0.8, 2.1}, {0, 0, 0, 0.7},
        {0.2, 2.1, 0.8, 2.1}},
       {}, 0},
      {"flat slab with double walls: slopes level at the top, the outer ones a wall higher",
       [](mat_studzienka& m) {
         m.cover_diameter = 600;
         m.cover_distance_from_border = 200;
         m.thickness = 500;
       },
       0, {{0, 2.05, 0.2, 2.05}, {-0.05, 2.1, 0.2, 2.1}, {0.15, 2.1, 0.85, 2.1}, {-0.05, 0, 1.05, 0}}, {}, 0},
      {"499 tenths of a millimetre: single walls", [](mat_studzienka& m) { m.thickness = 499; }, 0,
       {{0, 0, 0, 2.1}}, {{-0.0499, 0, -0.0499, 2.1}}, 5},
      {"500: double walls", [](mat_studzienka& m) { m.thickness = 500; }, 0,
       {{-0.05, 0, -0.05, 2.1}, {1.05, 2.1, 1.05, 0}, {-0.05, 2.1, 1.05, 2.1}, {0, 0, 0, 2.1}, {1, 2.1, 1, 0}},
       {},
       0},
      {"no rings: the walls rise to the computed height",
       [](mat_studzienka& m) {
         m.height_all = 1500;
         m.max_extension_count = -1;
         m.extension_height = 250;
       },
       0, {{0, 0, 0, 2.1}}, {}, 5},
      {"without bottom: double walls stand on feet",
       [](mat_studzienka& m) {
         m.thickness = 500;
         m.without_bottom = 1;
       },
       0, {{-0.05, 0, 0, 0}, {1.05, 0, 1, 0}}, {{0, 0, 1, 0}}, 0},
      {"a bottom slab under single walls",
       [](mat_studzienka& m) { m.bottom_thickness = 2000; }, 0, {{0, -0.2, 0, 2.1}, {0, -0.2, 1, -0.2}}, {}, 0},
      // A 400 mm filter hangs from the opening's left edge (the flow runs right
      // to left) from the ground, 101.50 - 99.50 = 2 m over the invert, to half
      // the invert's 0.1 m under it; the outlet piece runs from the opening to
      // the wall at the incoming pipe's bottom and top.
      {"a filter from the ground and the outlet piece",
       [](mat_studzienka& m) {
         m.cover_diameter = 600;
         m.cover_distance_from_border = 200;
         m.cone_height = 500;
         m.cover_height = 300;
         m.filter_diameter = 400;
       },
       0,
       {{0.6, 2.1, 0.6, 0.05}, {0.2, 2.1, 0.2, 0.05}, {0.6, 0.05, 0.2, 0.05}, {0.6, 2.1, 0.2, 2.1},
        {0.2, 0.1, 0, 0.1}, {0.2, 0.4, 0, 0.4}},
       {}, 0},
      {"a filter with its top given by a distance to the pipe has no top line",
       [](mat_studzienka& m) {
         m.cover_diameter = 600;
         m.cover_distance_from_border = 200;
         m.cone_height = 500;
         m.cover_height = 300;
         m.filter_diameter = 400;
         m.filter_top_to_pipe_bottom_distance = 150;
       },
       0, {{0.6, 0.1, 0.6, 0.05}, {0.2, 0.1, 0.2, 0.05}, {0.6, 0.05, 0.2, 0.05}}, {{0.6, 0.1, 0.2, 0.1}}, 0},
      // Double walls of 50 mm under a cone from 1.3 to 1.8 m, the opening 100
      // from the left wall and 300 from the right: each outer slope, neck and
      // wall top is raised by tan((90 - a) / 2) x 0.05 m, a being the slope's
      // angle drawn (the vertical factor is twice the horizontal one here).
      {"a cone under double walls: the outer lines raised by each slope's offset",
       [](mat_studzienka& m) {
         m.cover_diameter = 600;
         m.cover_distance_from_border = 100;
         m.cone_height = 500;
         m.cover_height = 300;
         m.thickness = 500;
       },
       0,
       {{0, 1.3, 0.1, 1.8}, {0.7, 1.8, 1, 1.3}, {-0.05, 1.3 + wl, 0.05, 1.8 + wl}, {0.75, 1.8 + wr, 1.05, 1.3 + wr},
        {0.05, 2.1, 0.05, 1.8 + wl}, {0.75, 1.8 + wr, 0.75, 2.1}, {-0.05, 0, -0.05, 1.3 + wl},
        {1.05, 1.3 + wr, 1.05, 0}},
       {}, 0},
      // A 110 mm aerating chamber at the last node (invert 99.00, ground
      // 101.00) is a vent on the incoming pipe: its left wall starts at that
      // pipe's top, the second value (160) of the pair arriving there, 0.16 m
      // over the bottom; the right wall stands on the bottom.
      {"an aerating vent at the last node: the left wall from the incoming pipe's top",
       [&](mat_studzienka& m) { na_ostatnim(m, 110); }, 0,
       {{0, 0.16, 0, 2}, {0.11, 2, 0.11, 0}, {0, 0, 0.11, 0}, {0, 2, 0.11, 2}}, {{0, 0, 0, 2}}, 5, 2, {300, 160}},
      {"the same vent over a bottom slab: the wall from the slab's underside",
       [&](mat_studzienka& m) {
         na_ostatnim(m, 110);
         m.bottom_thickness = 2000;
       },
       0, {{0, -0.2, 0, 2}}, {{0, 0.16, 0, 2}}, 0, 2, {300, 160}},
      {"an aerating vent at a middle node: both walls on the bottom",
       [](mat_studzienka& m) {
         m.kind = u'n';
         m.diameter = 110;
       },
       0, {{0, 0, 0, 2.1}, {0.11, 2.1, 0.11, 0}}, {{0, 0.16, 0, 2.1}}, 5, 1, {300, 160}},
      {"a 1000 mm aerating chamber at the last node: both walls on the bottom",
       [&](mat_studzienka& m) { na_ostatnim(m, 1000); }, 0, {{0, 0, 0, 2}, {1, 2, 1, 0}}, {{0, 0.16, 0, 2}}, 5, 2,
       {300, 160}},
  };
  for (const Przypadek& c : przypadki) {
    mat_studzienka m = studzienka();
    c.zmiana(m);
    odcinek& o = p.odcinki[0];
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
      o.wezly[i].wez = "S" + std::to_string(i + 1);
      o.wezly[i].obiekt = i == c.wez ? "sump" : "";
      o.wezly[i].fi = i + 1 == c.wez ? c.fi_przed : dwie_wart{300, 300};
      o.wezly[i].ilosc_nadbudow = 0;
    }
    m.adds.wezly = o.wezly[c.wez].wez;
    const std::vector<Encja> e = tylko(rysuj_studzienke(m, c.wez), "LINE", "k11");
    ASSERT_NEAR(vf, 2 * hx, 1e-9 * vf);
    const double yb = Y(m.bottom_ordinate / 1000.0);
    const auto P = [&](const std::array<double, 4>& l) {
      return std::array<double, 4>{x + l[0] * hx, yb + l[1] * vf, x + l[2] * hx, yb + l[3] * vf};
    };
    for (const auto& l : c.sa) {
      const auto q = P(l);
      EXPECT_TRUE(jest_linia(e, q[0], q[1], q[2], q[3])) << c.opis << ": " << l[0] << " " << l[1] << " " << l[2];
    }
    for (const auto& l : c.nie_ma) {
      const auto q = P(l);
      EXPECT_FALSE(jest_linia(e, q[0], q[1], q[2], q[3])) << c.opis << ": " << l[0] << " " << l[1];
    }
    if (c.linie_obi != 0) {
      EXPECT_EQ(e.size(), c.linie_obi) << c.opis;
    }
    // The rings reach the node's count, the project's manhole and the bill of materials.
    EXPECT_EQ(o.wezly[c.wez].ilosc_nadbudow, c.pierscienie) << c.opis;
    EXPECT_EQ(p.biezacy_projekt.studzienki_projektu[0].extension_rings, c.pierscienie) << c.opis;
    EXPECT_EQ(p.odcinki[0].materialy_rys.size(), c.pierscienie != 0 ? 1u : 0u) << c.opis;
  }
}

// The cover lies 0.30, 0.60 or 0.50 m below the ground (101.50) over a bottom
// at 99.10: the height to fill comes out of the drawing's subtraction a few
// 1e-15 m above a whole number of rings, and takes that number, in the bill,
// on the node and the manhole, and in the profile and the manhole view, with
// no joint at the top of the stack, where only the lid and its inner line lie.
TEST_F(StudzienkaTest, AHeightOfAWholeNumberOfRingsTakesThatNumberAndNoJointAtTheTop) {
  struct Przypadek {
    std::uint16_t szyb, pierscien;  // the shaft's and one ring's height, mm
    std::uint16_t pierscienie;
  };
  const Przypadek przypadki[] = {{2100, 300, 1}, {1800, 300, 2}, {1900, 250, 2}, {1900, 100, 5}};
  for (const WidokRysunku v : {WidokRysunku::profil, WidokRysunku::studzienka}) {
    widok = v;
    for (const Przypadek& c : przypadki) {
      const std::string opis = std::string(v == WidokRysunku::profil ? "profile" : "manhole view") + ", shaft " +
                               std::to_string(c.szyb) + ", rings of " + std::to_string(c.pierscien);
      mat_studzienka m = studzienka();
      m.height_ordinate = m.bottom_ordinate = 99100;
      m.computed_height = 2400;
      m.height_all = c.szyb;
      m.extension_height = c.pierscien;
      m.cover_diameter = 600;
      m.cover_distance_from_border = 200;
      p.odcinki[0].wezly[1].ilosc_nadbudow = 0;
      const std::vector<Encja> e = tylko(rysuj_studzienke(m), "LINE", "k11");
      EXPECT_EQ(p.odcinki[0].wezly[1].ilosc_nadbudow, c.pierscienie) << opis;
      EXPECT_EQ(p.biezacy_projekt.studzienki_projektu[0].extension_rings, c.pierscienie) << opis;
      ASSERT_EQ(p.odcinki[0].materialy_rys.size(), 1u) << opis;
      EXPECT_EQ(p.odcinki[0].materialy_rys[0].main.ilosc, c.pierscienie) << opis;
      EXPECT_EQ(p.odcinki[0].materialy_rys[0].main.par1, c.pierscienie) << opis;
      // The lines as wide as the cover: the joints from the stack's base up,
      // then the lid's inner line and the lid at the ground. The manhole view
      // draws on the profile's horizontal factor.
      const double h = v == WidokRysunku::profil ? hx : p.odcinki[0].skala_x;
      std::vector<double> y;
      for (const Encja& l : e)
        if (l.y1 == l.y2 && std::abs(std::abs(l.x2 - l.x1) - 0.6 * h) < 1e-9 * h) y.push_back(l.y1);
      std::sort(y.begin(), y.end());
      const double d = (2400.0 - c.szyb) / 1000, r = c.pierscien / 1000.0;
      std::vector<double> oczekiwane;
      for (std::uint16_t i = 0; i < c.pierscienie; ++i) oczekiwane.push_back(i * r);
      oczekiwane.push_back(d - 0.01);
      oczekiwane.push_back(d);
      ASSERT_EQ(y.size(), oczekiwane.size()) << opis;
      for (std::size_t i = 0; i < y.size(); ++i) EXPECT_NEAR((y[i] - y[0]) / vf, oczekiwane[i], 1e-9) << opis;
    }
  }
}

TEST_F(StudzienkaTest, TheBottomOrdinateIsMarkedOnlyWhereTheBottomLiesApartFromTheLowestInvert) {
  for (const std::int32_t dno : {99400, 99500}) {
    mat_studzienka m = studzienka();
    m.bottom_ordinate = dno;
    const std::vector<Encja> e = rysuj_studzienke(m);
    const bool napis = std::any_of(e.begin(), e.end(), [](const Encja& x) {
      return x.typ == "TEXT" && (x.tekst == "99,40" || x.tekst == "99.40");
    });
    EXPECT_EQ(napis, dno == 99400) << dno;
    const double xs = x + hx, y = Y(dno / 1000.0);
    EXPECT_EQ(jest_linia(tylko(e, "LINE", "k7"), xs, y, xs + 0.4 * k, y), dno == 99400) << dno;
  }
}

TEST_F(StudzienkaTest, TheRecordComesFromTheProjectOrIsBuiltForAChamberAndAnOrphanNodeIsReportedOnce) {
  // A manhole node without its manhole: one warning, nothing drawn.
  EXPECT_TRUE(tylko(rysuj_studzienke(std::nullopt), "LINE", "k11").empty());
  ASSERT_EQ(p.lista_ostrzezen.size(), 1u);
  EXPECT_EQ(p.lista_ostrzezen[0].kind, u's');
  EXPECT_EQ(p.lista_ostrzezen[0].label, "brak przypisanej studzienki");
  EXPECT_EQ(p.lista_ostrzezen[0].colour, 65535u);

  // A cover of width 0 opens the whole shaft.
  mat_studzienka m = studzienka();
  m.cover_diameter = 0;
  rysuj_studzienke(m);
  EXPECT_EQ(p.biezacy_projekt.obiekt_roboczy.studzienka.cover_diameter, 1000);
  EXPECT_TRUE(p.lista_ostrzezen.empty());

  struct Komora {
    const char* obiekt;
    const char* kom;
    std::uint16_t srednica;
    std::int32_t dno;
    char16_t rodzaj;
    const char* armatura;
  };
  const Komora komory[] = {
      {"rewizyjna", "", 200, 99500, u's', ""},              // no parameters: 200 mm at the lowest invert
      {"rewizyjna", "@0.4/99.30", 400, 99300, u's', ""},    // both given
      {"wodomierzowa", "", 200, 99500, u'w', "z;wod;z;"},  // valve, water meter, valve
  };
  for (const Komora& c : komory) {
    p.odcinki[0].wezly[1].obiekt = c.obiekt;
    p.odcinki[0].wezly[1].kom = c.kom;
    const std::vector<Encja> e = tylko(rysuj_studzienke(std::nullopt), "LINE", "k11");
    const mat_studzienka& r = p.biezacy_projekt.obiekt_roboczy.studzienka;
    EXPECT_EQ(r.diameter, c.srednica) << c.obiekt << c.kom;
    EXPECT_EQ(r.bottom_ordinate, c.dno) << c.kom;
    EXPECT_EQ(r.computed_height, 101500 - c.dno) << c.kom;
    EXPECT_EQ(r.thickness, 500) << c.kom;  // the wall option's 0.05 m
    EXPECT_EQ(r.kind, c.rodzaj);
    EXPECT_EQ(r.fittings, c.armatura);
    EXPECT_EQ(r.fittings_count, c.rodzaj == u'w' ? 3 : 0);
    EXPECT_TRUE(p.lista_ostrzezen.empty());
    // Double walls of 50 mm from under the bottom slab up to the ground.
    const double t = 0.05 * hx, yb = Y(c.dno / 1000.0) - 0.05 * vf;
    EXPECT_TRUE(jest_linia(e, x - t, yb, x - t, Y(101.5))) << c.kom;
  }
}

TEST_F(StudzienkaTest, TheFittingsRowStandsCentredOnItsSlotsAndJoinsThePipeWhenRaised) {
  struct Przypadek {
    std::int16_t podniesienie;
    bool symbole_rysowane;
  };
  for (const Przypadek c : {Przypadek{0, true}, Przypadek{300, true}, Przypadek{0, false}}) {
    linie()[12].rysuj_linie = c.symbole_rysowane;
    mat_studzienka m = studzienka();
    m.fittings = "z;wod;z;";
    m.fittings_count = 3;
    m.fittings_raise = c.podniesienie;
    const std::vector<Encja> e = rysuj_studzienke(m);
    const double S = s.srednica_symbolu(300.0 / 1000 * vf, true);
    const double y = Y(99.5 + 0.15) + c.podniesienie / 1000.0 * vf;
    std::vector<double> srodki;
    for (const Encja& o : tylko(e, "CIRCLE"))
      if (std::abs(o.y1 - y) < 1e-6) srodki.push_back(o.x1 - X(1));
    std::sort(srodki.begin(), srodki.end());
    if (!c.symbole_rysowane) {
      EXPECT_TRUE(srodki.empty());
      continue;
    }
    // Valve, water meter, valve: one symbol size apart about the node.
    ASSERT_EQ(srodki.size(), 3u) << c.podniesienie;
    EXPECT_NEAR(srodki[0], -S, 1e-6);
    EXPECT_NEAR(srodki[1], 0, 1e-6);
    EXPECT_NEAR(srodki[2], S, 1e-6);
    // A raised row is joined to the pipe on both sides; a row on the pipe is not.
    const auto pion = [&](double xs) {
      return std::any_of(e.begin(), e.end(), [&](const Encja& l) {
        return l.typ == "LINE" && std::abs(l.x1 - xs) < 1e-6 && std::abs(l.x2 - xs) < 1e-6 && l.y1 != l.y2;
      });
    };
    EXPECT_EQ(pion(X(1) - 1.5 * S - 0.15 * hx), c.podniesienie != 0);
  }
}

TEST_F(StudzienkaTest, InletsAreMarkedInTheShaftAndSchemedBesideItAndAnInflowThatIsNoNumberIsNamed) {
  opcje().set_checked("cb_ManholeInletsSchemeNextToManhole", true);
  p.odcinki[0].idp = 1;  // the extra inflow ("0|0") comes from no profile of the project
  mat_studzienka m = studzienka();
  m.inlet_angles = "90\x1E" "90\x1E" "180\x1E";
  m.extra_inflow = "99.80/200";
  std::vector<Encja> e = rysuj_studzienke(m);
  // One profile: only the extra inflow is marked, by its pipe and its height.
  const std::vector<Encja> wstawki = tylko(e, "INSERT");
  ASSERT_EQ(std::count_if(wstawki.begin(), wstawki.end(), [](const Encja& x) { return x.blok == "KOLIZJA"; }), 1);
  const auto napis = [&](std::string_view t) {
    return std::any_of(e.begin(), e.end(), [&](const Encja& x) { return x.typ == "TEXT" && x.tekst == t; });
  };
  EXPECT_TRUE(napis("+0,40") || napis("+0.40"));
  // Directions 90, 90, 180 and the inflow's 90 (180 - 90): two spokes, "90x3" and none.
  EXPECT_TRUE(napis("90x3"));
  EXPECT_EQ(tylko(e, "CIRCLE", "k11").size(), 1u);

  // An inflow at the node's own invert gets its pipe but no height.
  m.extra_inflow = std::string("99") + p.ustawienia_modelu.forma.separator + "5000";
  e = rysuj_studzienke(m);
  EXPECT_FALSE(napis("+0,10") || napis("+0.10"));
  // What counts is the text: the node's invert written with two decimals is
  // marked, the bottom's ordinate written as the bottom's mark is not.
  const std::string sep(1, p.ustawienia_modelu.forma.separator);
  struct Wpis {
    std::string rzedna;
    const char *wysokosc, *z_kropka;
    bool znak;
  };
  for (const Wpis& c :
       {Wpis{"99" + sep + "50", "+0,10", "+0.10", true}, Wpis{"99" + sep + "40", "+0,00", "+0.00", false}}) {
    m.extra_inflow = c.rzedna;
    e = rysuj_studzienke(m);
    EXPECT_EQ(napis(c.wysokosc) || napis(c.z_kropka), c.znak) << c.rzedna;
  }

  m.extra_inflow = "99,8x/200";
  p.biezacy_projekt.studzienki_projektu = {m};
  const WynikRysunku w = rysuj();
  EXPECT_FALSE(w.zapisany);
  EXPECT_NE(w.blad.find("\"" + p.odcinki[0].nazwa + "\""), std::string::npos) << w.blad;  // the profile
  EXPECT_NE(w.blad.find("węzeł 2 \"S2\""), std::string::npos) << w.blad;
  EXPECT_NE(w.blad.find("studzienka \"S2\""), std::string::npos) << w.blad;
  EXPECT_NE(w.blad.find("99,8x"), std::string::npos) << w.blad;
}

// Each of the manholes' switches takes effect on the next drawing made by
// the same drawer, off and on again.
TEST_F(StudzienkaTest, TheManholesSwitchesTakeEffectOnTheNextDrawing) {
  p.odcinki[0].idp = 1;
  mat_studzienka m = studzienka();  // its bottom (99.40) apart from the lowest invert (99.50)
  m.inlet_angles = "90\x1E";
  m.extra_inflow = "99.80/200";
  const auto tekst = [](const std::vector<Encja>& e, std::string_view a, std::string_view b) {
    return std::any_of(e.begin(), e.end(),
                       [&](const Encja& x) { return x.typ == "TEXT" && (x.tekst == a || x.tekst == b); });
  };
  struct Przelacznik {
    const char* opcja;
    std::function<bool(const std::vector<Encja>&)> widac;
  };
  const Przelacznik przelaczniki[] = {
      {"cb_MarkInlets", [&](const std::vector<Encja>& e) { return tekst(e, "+0,40", "+0.40"); }},
      {"cb_ManholeInletsSchemeNextToManhole",
       [&](const std::vector<Encja>& e) { return !tylko(e, "CIRCLE", "k11").empty(); }},
      {"cb_ChamberBottomOrdinate", [&](const std::vector<Encja>& e) { return tekst(e, "99,40", "99.40"); }},
  };
  for (const Przelacznik& c : przelaczniki) {
    const bool byl = opcje().checked(c.opcja);
    for (const bool wlaczony : {!byl, byl, !byl}) {
      opcje().set_checked(c.opcja, wlaczony);
      EXPECT_EQ(c.widac(rysuj_studzienke(m)), wlaczony) << c.opcja << " " << wlaczony;
    }
    opcje().set_checked(c.opcja, byl);
  }
}

// Manholes of different cones in one drawing each get their own walls: the
// outer line of a cone's left side stands off the inner one by the wall's
// thickness on the side's slant.
TEST_F(StudzienkaTest, ManholesOfDifferentConesInOneDrawingEachHaveTheirOwnSlant) {
  odcinek& o = p.odcinki[0];
  o.wezly[2].wez = "S3";
  o.wezly[2].obiekt = "sump";
  struct Stozek {
    const char* wezel;
    std::uint16_t wysokosc;
    std::int16_t odsuniecie;  // the cover's distance from the left wall, mm
  };
  const Stozek stozki[] = {{"S2", 500, 100}, {"S3", 700, 300}};
  p.biezacy_projekt.studzienki_projektu.clear();
  for (const Stozek& c : stozki) {
    mat_studzienka m = studzienka();
    m.adds.wezly = c.wezel;
    m.cover_diameter = 600;
    m.cover_distance_from_border = c.odsuniecie;
    m.cone_height = c.wysokosc;
    m.thickness = 500;
    p.biezacy_projekt.studzienki_projektu.push_back(m);
  }
  const WynikRysunku w = rysuj();
  ASSERT_TRUE(w.zapisany) << w.blad;
  const std::vector<Encja> e = tylko(wszystkie, "LINE", "k11");
  for (std::size_t i = 0; i < std::size(stozki); ++i) {
    const Stozek& c = stozki[i];
    const double h = o.wezly[i + 1].jedn_na_metr, x0 = X(i + 1) - 0.5 * h, dx = c.odsuniecie / 1000.0 * h;
    const double kat = std::atan(c.wysokosc * vf / (c.odsuniecie * h)) * 180 / std::numbers::pi;
    const double wl = std::tan((90 - kat) / 2 * std::numbers::pi / 180) * 0.05 * vf;
    const auto wewnetrzna = std::find_if(e.begin(), e.end(), [&](const Encja& l) {
      return std::abs(l.x1 - x0) < 1e-6 && std::abs(l.x2 - (x0 + dx)) < 1e-6 && l.y2 > l.y1;
    });
    ASSERT_NE(wewnetrzna, e.end()) << c.wezel;
    EXPECT_TRUE(jest_linia(e, x0 - 0.05 * h, wewnetrzna->y1 + wl, x0 - 0.05 * h + dx, wewnetrzna->y2 + wl)) << c.wezel;
  }
}

// In the cross-section view a manhole stands on the profile's horizontal
// factor with its opening centred; the node keeps its own factor after the
// call, also when an extra inflow that is no number stops it.
TEST_F(StudzienkaTest, InTheCrossSectionViewTheOpeningIsCentredAndTheNodesFactorComesBackAlsoOnAnError) {
  mat_studzienka m = studzienka();
  m.cover_diameter = 600;
  m.cover_distance_from_border = 50;
  p.biezacy_projekt.studzienki_projektu = {m};
  widok = WidokRysunku::przekroj;
  double wlasny = 0, po = 0, po_bledzie = 0, hP = 0;
  std::string blad;
  const std::vector<Encja> e = symbole([&](DXF_Writer& w) {
    ZmienneOpcji& z = p.okno_opcji->zmienne;
    RysunekProfilu r(p, z.wiersze_tabeli, z.definicje_linii,
                     ustawienia_profilu_z_opcji(opcje(), p.ustawienia_modelu.forma.separator));
    wezel& n = p.odcinki[0].wezly[1];
    const double byl = n.jedn_na_metr;
    hP = p.odcinki[0].skala_x;
    n.jedn_na_metr = wlasny = 0.5 * hP;  // the node's own factor, unlike the profile's
    s.studzienka(w, r, 0, 1, true);
    po = n.jedn_na_metr;
    mat_studzienka& st = p.biezacy_projekt.studzienki_projektu[0];
    st.extra_inflow = "99,8x/200";
    try {
      s.studzienka(w, r, 0, 1, true);
    } catch (const std::exception& x) {
      blad = x.what();
    }
    po_bledzie = n.jedn_na_metr;
    st.extra_inflow.clear();
    n.jedn_na_metr = byl;
  });
  EXPECT_EQ(po, wlasny);
  EXPECT_EQ(po_bledzie, wlasny);
  EXPECT_NE(blad.find("99,8x"), std::string::npos) << blad;
  EXPECT_EQ(p.biezacy_projekt.obiekt_roboczy.studzienka.cover_distance_from_border, 200);
  // The lid over the centred opening, 0.20 m to 0.80 m from the left wall, at
  // the profile's factor.
  const double X = -7 * k - 0.5 * hP;
  std::size_t pokrywy = 0;
  for (const Encja& l : tylko(e, "LINE", "k11"))
    pokrywy += linia(l, X + 0.2 * hP, l.y1, X + 0.8 * hP, l.y1) ? 1 : 0;
  EXPECT_EQ(pokrywy, 4u);  // two lines of the lid in each call
}

TEST_F(StudzienkaTest, InPlanAManholeSharedByNodesStandsOnceAndItsOpeningTurnsWithTheRoute) {
  mat_studzienka m = studzienka();
  m.cover_diameter = 600;
  m.cover_distance_from_border = 100;
  m.pending_drawing = 1;
  p.biezacy_projekt.studzienki_projektu = {m};
  p.odcinki[0].wezly[1].poz_schematu = {100, 200, 90};
  std::vector<int> wyniki;
  const std::vector<Encja> e = symbole([&](DXF_Writer& w) {
    ZmienneOpcji& z = p.okno_opcji->zmienne;
    RysunekProfilu r(p, z.wiersze_tabeli, z.definicje_linii,
                     ustawienia_profilu_z_opcji(opcje(), p.ustawienia_modelu.forma.separator));
    // The second node naming the same manhole finds it drawn already.
    wyniki.push_back(s.studzienka(w, r, 0, 1, false));
    wyniki.push_back(s.studzienka(w, r, 0, 1, false));
  });
  EXPECT_EQ(wyniki, (std::vector<int>{0, 0}));
  EXPECT_EQ(p.biezacy_projekt.studzienki_projektu[0].pending_drawing, 0);
  const std::vector<Encja> kola = tylko(e, "CIRCLE", "k11");
  ASSERT_EQ(kola.size(), 2u);
  const double hp = p.odcinki[0].skala_x;
  EXPECT_NEAR(kola[0].x1, 100, 1e-9);
  EXPECT_NEAR(kola[0].y1, 200, 1e-9);
  EXPECT_NEAR(kola[0].wysokosc, 0.5 * hp, 1e-9);
  // The opening 100 mm off the shaft's wall, on the side the route comes
  // from, turned with the route by 90 degrees.
  EXPECT_NEAR(kola[1].x1, 100, 1e-9);
  EXPECT_NEAR(kola[1].y1, 200 - 0.1 * hp, 1e-9);
  EXPECT_NEAR(kola[1].wysokosc, 0.3 * hp, 1e-9);
}

}  // namespace
}  // namespace zen::symbols_symbols_test

// Tanks and buildings on the written drawing: the tank's body, partitions,
// walls, stubs, covers and the terrain hatch left out over it in the profile,
// its cross-section and plan forms, the catalogue's tanks; the building's side,
// slabs, labels, footing, walls and roof, its plan wall, and what stands at it:
// the water-meter set, the building entry, the gutter and the wall cabinet.
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/ttopcje.h"
#include "drawing/dxf_sink.h"
#include "drawing/dxf_writer.h"
#include "drawing/geometry.h"
#include "model/number_forms.h"
#include "model/tank_catalogue.h"
#include "profile_drawing/profile_drawing.h"
#include "support/dxf_entities.h"
#include "support/profile_builder.h"
#include "support/profile_drawing_run.h"
#include "symbols/building_levels.h"
#include "symbols/symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace zen::symbols_tank_building_test {
namespace {

using test::Encja;
using Rysuj = std::function<void(DXF_Writer&, RysunekProfilu&)>;

bool blisko(double a, double b) { return std::abs(a - b) <= 1e-7 * std::max(1.0, std::abs(b)); }

bool linia(const Encja& e, double x1, double y1, double x2, double y2) {
  return e.typ == "LINE" && ((blisko(e.x1, x1) && blisko(e.y1, y1) && blisko(e.x2, x2) && blisko(e.y2, y2)) ||
                             (blisko(e.x1, x2) && blisko(e.y1, y2) && blisko(e.x2, x1) && blisko(e.y2, y1)));
}
bool jest_linia(const std::vector<Encja>& e, double x1, double y1, double x2, double y2) {
  return std::any_of(e.begin(), e.end(), [&](const Encja& x) { return linia(x, x1, y1, x2, y2); });
}
bool jest_tekst(const std::vector<Encja>& e, const std::string& t) {
  return std::any_of(e.begin(), e.end(), [&](const Encja& x) { return x.tekst == t; });
}
std::vector<Encja> na_warstwie(const std::vector<Encja>& e, std::string_view warstwa, std::string_view typ = {}) {
  std::vector<Encja> r;
  for (const Encja& x : e)
    if (x.warstwa == warstwa && (typ.empty() || x.typ == typ)) r.push_back(x);
  return r;
}

// Draws profile 0 (nodes at 0, 20 and 40 m, inverts 100, 99.5, 99, ground
// 2 m higher, compare level 90) in the chosen view; `f` runs between two marker
// lines, in the profile after its nodes, so that its entities can be told apart.
class ZbiornikBudynekTest : public test::RysunekTest {
protected:
  void SetUp() override {
    test::RysunekTest::SetUp();
    for (linia_def& l : linie()) l.media_linii = "a";
    for (std::size_t k : {0, 1, 2, 7, 9, 10, 11, 12}) linie()[k].rysuj_linie = true;
    test::trzy_wezly_ze_spadkiem(p);
    sep = p.ustawienia_modelu.forma.separator;
  }
  std::vector<linia_def>& linie() { return p.okno_opcji->zmienne.definicje_linii; }
  odcinek& o() { return p.odcinki[0]; }
  wezel& n(std::size_t i) { return p.odcinki[0].wezly[i]; }

  struct Kroki : KrokiProfilu {
    std::function<void(DXF_Writer&)> f;
    void wezly(DXF_Writer& w, std::uint16_t) override {
      if (f) f(w);
    }
  };

  WynikRysunku rysuj(WidokRysunku widok = WidokRysunku::profil, const Rysuj& f = {}) {
    ZmienneOpcji& z = p.okno_opcji->zmienne;
    const UstawieniaProfilu u = ustawienia_profilu_z_opcji(p.okno_opcji->kontrolki, sep);
    Kroki kroki;
    RysunekProfilu rys(p, z.wiersze_tabeli, z.definicje_linii, u, &kroki);
    rys.ustaw_symbole(&s);
    const auto wywolaj = [&](DXF_Writer& w) {
      vf = w.stan().skale_rysunku.pion;
      k = w.stan().skale_rysunku.na_cm_x;
      hv = w.stan().skale_rysunku.poziom;
      w.linia({}, {}, 1, "POCZATEK");
      if (f) f(w, rys);
      w.linia({}, {}, 1, "KONIEC");
    };
    kroki.f = wywolaj;
    struct Posrednik : PustePisarzEncji {
      RysunekProfilu* r = nullptr;
      SymboleRysunku* s = nullptr;
      const UstawieniaProfilu* u = nullptr;
      std::function<void(DXF_Writer&)> f;
      void write_entities(DXF_Writer& w) override { r->write_entities(w); }
      void inny(DXF_Writer& w) {
        write_text_group(w.plik(), 0, "SECTION");
        write_text_group(w.plik(), 2, "ENTITIES");
        s->rozpocznij(w, *u);
        f(w);
        write_text_group(w.plik(), 0, "ENDSEC");
      }
      void write_entities_przekroj(DXF_Writer& w) override { inny(w); }
      void write_entities_schemat(DXF_Writer& w) override { inny(w); }
    };
    struct Uslugi : UslugiRysunku {
      Posrednik wzor;
      std::unique_ptr<PisarzEncji> pisarz_encji() override { return std::make_unique<Posrednik>(wzor); }
    } uslugi;
    uslugi.wzor.r = &rys;
    uslugi.wzor.s = &s;
    uslugi.wzor.u = &u;
    uslugi.wzor.f = wywolaj;
    TableTextMetrics miara;
    Ttopcje& op = *p.okno_opcji;
    KontekstRysunku kt{p,      op.kontrolki, op.zmienne,
                       miara,  uslugi,
                       [](std::string_view nazwa) { return obiekty(nazwa); }};
    kt.separator = sep;
    kt.widok = widok;
    const WynikRysunku wynik = draw_make(kt, "out");
    wszystkie = wynik.zapisany ? test::encje_pliku(p.katalog_konfiguracji + "rysunek.dxf") : std::vector<Encja>{};
    wybrane.clear();
    bool w_srodku = false;
    for (const Encja& e : wszystkie) {
      if (e.warstwa == "POCZATEK") w_srodku = true;
      else if (e.warstwa == "KONIEC") w_srodku = false;
      else if (w_srodku) wybrane.push_back(e);
    }
    return wynik;
  }
  double X(std::size_t wez) const { return p.odcinki[0].x0_rys + p.odcinki[0].wezly[wez].x_rys; }
  double Y(double z) const { return (z - p.odcinki[0].poziom_wart) * vf; }
  std::string liczba(double v) const { return format_fixed(v, 2, sep); }

  SymboleRysunku s{p};
  std::vector<Encja> wszystkie, wybrane;
  double vf = 0, k = 0, hv = 0;
  char sep = ',';
};

// ---- Tanks ----

// A tank 2000 x 1000 x 1600 mm at node 2 (inverts 99.50): inlet 1200 and
// outlet 1100 above the bottom, 160 mm pipes, two covers 100 mm high.
mat_osadnik zbiornik() {
  mat_osadnik t;
  t.length = 2000;
  t.width = 1000;
  t.height = 1600;
  t.height_inlet_bottom = 1200;
  t.height_outlet_bottom = 1100;
  t.inlet_diameter = 160;
  t.wlazy[0] = {600, 0, 200, 250, 100, 0, 0, -1};
  t.wlazy[1] = {600, 0, 1200, 250, 100, 0, 0, -1};
  return t;
}

class ZbiornikTest : public ZbiornikBudynekTest {
protected:
  void SetUp() override {
    ZbiornikBudynekTest::SetUp();
    n(1).obiekt = "osadnik";
  }
  // Draws `t` as node 2's tank through the profile; gives the tank's lines.
  std::vector<Encja> rysuj_zbiornik(mat_osadnik t) {
    t.adds.id_wezla = n(1).id;
    o().osadniki = {t};
    const WynikRysunku w = rysuj();
    EXPECT_TRUE(w.zapisany) << w.blad;
    X0 = X(1);
    HX = n(1).jedn_na_metr / 1000;
    VY = vf / 1000;
    // The record drawn: the tank's own or the catalogue's.
    yB = Y(n(1).dno.s2) - s.rekord_osadnika(0, 1).height_inlet_bottom * VY;
    return na_warstwie(wszystkie, "k11", "LINE");
  }
  // A line given in tank millimetres from its left end and bottom.
  bool jest(const std::vector<Encja>& e, double x1, double y1, double x2, double y2) const {
    return jest_linia(e, X0 + x1 * HX, yB + y1 * VY, X0 + x2 * HX, yB + y2 * VY);
  }
  double X0 = 0, HX = 0, VY = 0, yB = 0;
};

TEST_F(ZbiornikTest, TheSideViewDrawsPartitionsWallsCutByThePipesAndTheInnerWallsFrom501) {
  struct Przypadek {
    const char* opis;
    std::function<void(mat_osadnik&)> zmiana;
    std::vector<std::array<double, 4>> sa, nie_ma;  // tank millimetres
    std::size_t wezly = 3;                          // the tank stands at node 1 of so many
  };
  const Przypadek przypadki[] = {
      {"partitions of height 0 and +600; walls cut by the inlet and the outlet",
       [](mat_osadnik& t) {
         t.partition1_left = 500;
         t.partition2_left = 1500;
         t.partition2_height = 600;
       },
       {{0, 1200, 0, 0}, {0, 1360, 0, 1500}, {0, 1500, 2000, 1500}, {2000, 1500, 2000, 1260}, {2000, 1100, 2000, 0},
        {2000, 0, 0, 0}, {500, 1500, 500, 0}, {1500, 600, 1500, 0}},
       {{0, 1500, 0, 0}}},
      {"a partition of -400 hangs from the body's top",
       [](mat_osadnik& t) {
         t.partition1_left = 500;
         t.partition1_height = -400;
       },
       {{500, 1500, 500, 1100}}, {{500, 1500, 500, 0}}},
      {"a round tank is as long as its diameter", [](mat_osadnik& t) { t.length = 0, t.width = 1200; },
       {{0, 1500, 1200, 1500}, {1200, 1100, 1200, 0}}, {{0, 1500, 2000, 1500}}},
      {"a wall of 50.0 mm is drawn single", [](mat_osadnik& t) { t.thickness = 500; }, {},
       {{50, 1200, 50, 50}, {0, 1200, 50, 1200}}},
      {"a wall of 50.1 mm has its inner lines, the inlet and outlet stubs",
       [](mat_osadnik& t) { t.thickness = 501; },
       {{50.1, 1200, 50.1, 50.1}, {50.1, 1449.9, 1949.9, 1449.9}, {0, 1200, 50.1, 1200}, {0, 1360, 50.1, 1360},
        {2000, 1100, 1949.9, 1100 + 50.1 * 0.02}},
       {}},
      {"an inlet above the body: whole walls, the stub reaches the first cover; at node n - 2 no outlet stub",
       [](mat_osadnik& t) { t.height = 1250; },
       {{0, 1150, 0, 0}, {2000, 1150, 2000, 0}, {0, 1200, 200, 1200}, {0, 1360, 200, 1360}},
       {{0, 1360, 0, 1150}, {2000, 1100, 1800, 1104}}},
      // Through cover 2 (the inlet above the covers' foot): to its far side
      // 1200 + 600, rising (2000 - 1800) x 0.02.
      {"an inlet above the body at node n - 3 leads the outlet out through cover 2",
       [](mat_osadnik& t) { t.height = 1250; }, {{2000, 1100, 1800, 1104}, {2000, 1260, 1800, 1264}}, {}, 4},
      // The corner arc of radius 150 stands 75 mm tall here (the horizontal
      // factor is half the vertical one): the outer line runs from the inlet's
      // crown at 1360 up to 1425; the inner arc ends 100 lower, at 1325, and
      // an inner line from the crown would run down across the opening.
      {"a double wall whose inner corner arc ends under the inlet's crown has no inner upper line",
       [](mat_osadnik& t) {
         t.thickness = 1000;
         t.r_top = {150, 0};
       },
       {{0, 1360, 0, 1425}, {100, 1200, 100, 100}}, {{100, 1360, 100, 1325}}},
      {"supports 300 long at 200 from the left and 100 from the right, 150 high; a basement 1000 long under them",
       [](mat_osadnik& t) {
         t.base1_width = t.base2_width = 300;
         t.base1_distance_from_left = 200;
         t.base2_distance_from_right = 100;
         t.base1_height = 150;
         t.basement_width = 800;
         t.basement_length = 1000;
         t.basement_height = 200;
       },
       {{200, 0, 200, -150}, {500, 0, 500, -150}, {200, -150, 500, -150}, {1900, 0, 1900, -150},
        {1600, 0, 1600, -150}, {1900, -150, 1600, -150}, {500, -150, 500, -350}, {1500, -150, 1500, -350},
        {500, -150, 1500, -150}, {500, -350, 1500, -350}},
       {}},
      {"a basement without width or length is as wide as the tank and as long as it",
       [](mat_osadnik& t) { t.basement_height = 200; },
       {{0, 0, 0, -200}, {2000, 0, 2000, -200}, {0, -200, 2000, -200}}, {}},
  };
  for (const Przypadek& c : przypadki) {
    while (o().wezly.size() > 3) o().wezly.pop_back();
    while (o().wezly.size() < c.wezly) {
      wezel w = o().wezly.back();
      ++w.id;
      w.odl += 20;
      o().wezly.back().dlug = 20;
      o().wezly.push_back(w);
    }
    mat_osadnik t = zbiornik();
    c.zmiana(t);
    const std::vector<Encja> e = rysuj_zbiornik(t);
    for (const auto& l : c.sa) EXPECT_TRUE(jest(e, l[0], l[1], l[2], l[3])) << c.opis << ": " << l[0] << " " << l[1];
    for (const auto& l : c.nie_ma)
      EXPECT_FALSE(jest(e, l[0], l[1], l[2], l[3])) << c.opis << ": " << l[0] << " " << l[1];
  }
}

TEST_F(ZbiornikTest, AnLpgTankHasNoOutletStubCoversGoInOrderAndDifferingInvertsGetTheDrop) {
  mat_osadnik t = zbiornik();
  t.thickness = 1000;  // 100 mm: both stubs wanted
  t.wlazy[0].width = 0;  // skipped, the loop goes on
  t.wlazy[2] = {400, 0, 1600, 250, 100, 0, 0, -1};
  for (const char* obiekt : {"osadnik", "lpg_tank"}) {
    n(1).obiekt = obiekt;
    const std::vector<Encja> e = rysuj_zbiornik(t);
    EXPECT_EQ(jest(e, 2000, 1100, 1900, 1102), std::string(obiekt) == "osadnik") << obiekt;
    EXPECT_TRUE(jest(e, 0, 1200, 100, 1200)) << obiekt;
    EXPECT_FALSE(jest(e, 200, 1500, 200, 1600)) << obiekt;
    EXPECT_TRUE(jest(e, 1200, 1500, 1200, 1600)) << obiekt;
    EXPECT_TRUE(jest(e, 1600, 1500, 1600, 1600)) << obiekt;
  }
  // Inverts 99.60 in and 99.50 out: the inlet stub starts beyond the node's
  // pipe and the drop joins the two inverts there.
  n(1).obiekt = "osadnik";
  n(1).dno = {99.6, 99.5};
  rysuj_zbiornik(zbiornik());
  const double hn = n(1).jedn_na_metr, x1 = X(1) + 0.3 * hn;
  EXPECT_TRUE(jest_linia(wszystkie, x1, Y(99.5), X0, Y(99.5)));
  const std::vector<Encja> rury = na_warstwie(wszystkie, "k1", "LINE");
  EXPECT_TRUE(std::any_of(rury.begin(), rury.end(), [&](const Encja& l) {
    return l.x1 == l.x2 && std::abs(l.x1 - (X(1) + 0.15 * hn)) <= 0.15 * hn + 1e-9 &&
           std::min(l.y1, l.y2) < Y(99.6) && std::max(l.y1, l.y2) > Y(99.5);
  }));
}

TEST_F(ZbiornikTest, CornersAreArcsAndTheBottomOrdinateFollowsItsOption) {
  mat_osadnik t = zbiornik();
  t.r_top = {200, 100};
  t.r_bottom = 150;
  std::vector<Encja> e = rysuj_zbiornik(t);
  const std::vector<Encja> luki = na_warstwie(wszystkie, "k11", "ARC");
  const double yT = yB + 1500 * VY;
  const auto luk = [&](double cx, double cy, double r, double od, double do_) {
    return std::any_of(luki.begin(), luki.end(), [&](const Encja& a) {
      return blisko(a.x1, cx) && blisko(a.y1, cy) && blisko(a.wysokosc, r) && a.kat_od == od && a.kat_do == do_;
    });
  };
  EXPECT_TRUE(luk(X0 + 200 * HX, yT - 200 * HX, 200 * HX, 90, 180));
  EXPECT_TRUE(luk(X0 + 1900 * HX, yT - 100 * HX, 100 * HX, 0, 90));
  EXPECT_TRUE(luk(X0 + 1850 * HX, yB + 150 * HX, 150 * HX, 270, 0));
  EXPECT_TRUE(luk(X0 + 150 * HX, yB + 150 * HX, 150 * HX, 180, 270));
  EXPECT_TRUE(jest_linia(e, X0 + 200 * HX, yT, X0 + 1900 * HX, yT));
  // The bottom 1.20 m under the outgoing invert 99.50, marked by default.
  EXPECT_TRUE(jest_tekst(wszystkie, liczba(98.3)));
  p.okno_opcji->kontrolki.set_checked("cb_TankBottomOrdinate", false);
  rysuj_zbiornik(t);
  EXPECT_FALSE(jest_tekst(wszystkie, liczba(98.3)));
}

TEST_F(ZbiornikTest, SoilOverTheBodyHeldAsAFloatChoosesTheHatchLeftOutOverTheTankOrItsCovers) {
  linie()[14].rysuj_linie = true;
  o().domysl_typ_kresk = 1;
  mat_osadnik t = zbiornik();
  t.length = 6000;
  t.height = 1800;  // the body's top 500 mm above the inlet
  t.wlazy[1].distance_from_left = 4000;
  struct Przypadek {
    double teren;
    bool kreski_nad_zbiornikiem;
  };
  // 101.00 - 100.40 - 0.5 lies just under 0.1 in double precision, just above
  // it as a float: the covers alone are left out. 100.99 leaves out the whole tank.
  for (const Przypadek c : {Przypadek{101.00, true}, Przypadek{100.99, false}}) {
    n(1).ter = n(1).ter_obl = n(1).terp = n(1).terp_obl = {c.teren, c.teren};
    n(1).dno = {100.40, 100.40};
    rysuj_zbiornik(t);
    std::size_t nad_wlazami = 0, nad_zbiornikiem = 0;
    for (const Encja& e : na_warstwie(wszystkie, "k14", "LINE")) {
      const double x = (std::max(e.x1, e.x2) - X0) / HX;  // the tick's upper end, tank mm
      if (x <= 0 || x >= 6000) continue;
      if ((x >= 200 && x <= 800) || (x >= 4000 && x <= 4600))
        ++nad_wlazami;
      else
        ++nad_zbiornikiem;
    }
    EXPECT_EQ(nad_wlazami, 0u) << c.teren;
    EXPECT_EQ(nad_zbiornikiem > 0, c.kreski_nad_zbiornikiem) << c.teren;
  }
}

TEST_F(ZbiornikTest, ACatalogueTankComesByItsNameAndCode101GivesCover2ItsFilter) {
  // Code 101: cover 2 gets a filter as wide as itself, and the outlet runs to the cover's far side.
  for (const int kod : {0, 101}) {
    p.katalog_osadnikow = std::make_shared<KatalogOsadnikowIni>(KatalogOsadnikowIni::z_tekstu(
        "[epurbloc 9]\nlength=2000\nwidth=1000\nheight=1600\ninlet=1200\noutlet=1100\ninlet_diameter=160\n"
        "cover1_width=600\ncover1_left=200\ncover1_height=100\ncover1_rings=-1\n"
        "cover2_width=600\ncover2_left=1200\ncover2_height=100\ncover2_rings=-1\ncode=" +
        std::to_string(kod) + "\n"));
    n(1).obiekt = "Epurbloc 9";
    const std::vector<Encja> e = rysuj_zbiornik({});
    EXPECT_TRUE(jest(e, 0, 1500, 2000, 1500)) << kod;
    EXPECT_EQ(jest(e, 2000, 1100, 1800, 1100 + 200 * 0.02), kod == 101) << kod;
  }
  // A name the catalogue lacks: a blank record, every line a point.
  n(1).obiekt = "epurbloc 99";
  const std::vector<Encja> e = rysuj_zbiornik({});
  ASSERT_FALSE(e.empty());
  for (const Encja& l : e) EXPECT_TRUE(l.x1 == l.x2 && l.y1 == l.y2);
}

TEST_F(ZbiornikTest, EveryShippedTankDrawsWhole) {
  const auto katalog = std::make_shared<KatalogOsadnikowIni>(
      KatalogOsadnikowIni::z_pliku(std::string(ZEN_SOURCE_DATA_DIR) + "/tanks.ini"));
  p.katalog_osadnikow = katalog;
  std::size_t zbiorniki = 0;
  for (const std::string& nazwa : katalog->nazwy()) {
    n(1).obiekt = nazwa;
    if (!obiekt_zbiornikowy(nazwa)) continue;  // the drainage sumps are blocks
    ++zbiorniki;
    mat_osadnik t;
    ASSERT_TRUE(katalog->osadnik_dane(t, nazwa));
    const double L = t.length != 0 ? t.length : t.width;
    const double Cmax = std::max({t.wlazy[0].height, t.wlazy[1].height, t.wlazy[2].height});
    const double gora = t.height - Cmax;
    // The inlet pipe fits under the body's top, the outlet under the inlet.
    EXPECT_GT(gora, t.height_inlet_bottom + t.inlet_diameter) << nazwa;
    EXPECT_GT(t.height_outlet_bottom, 0) << nazwa;
    EXPECT_LT(t.height_outlet_bottom, t.height_inlet_bottom) << nazwa;
    EXPECT_NE(t.wlazy[0].width, 0) << nazwa;
    const std::vector<Encja> e = rysuj_zbiornik({});
    const double rL = t.r_top[0], rR = t.r_top[1], rB = t.r_bottom;
    EXPECT_TRUE(jest_linia(e, X0 + rL * HX, yB + gora * VY, X0 + (L - rR) * HX, yB + gora * VY)) << nazwa;
    EXPECT_TRUE(jest_linia(e, X0 + (L - rB) * HX, yB, X0 + rB * HX, yB)) << nazwa;
    EXPECT_TRUE(jest_linia(e, X0, yB + t.height_inlet_bottom * VY, X0, yB + rB * HX)) << nazwa;
    EXPECT_TRUE(jest_linia(e, X0 + L * HX, yB + t.height_outlet_bottom * VY, X0 + L * HX, yB + rB * HX)) << nazwa;
    // Each cover's shaft stands on the body's top.
    for (const mat_osadnik_wlaz& w : t.wlazy) {
      if (w.width == 0) continue;
      const double x = X0 + w.distance_from_left * HX;
      EXPECT_TRUE(jest_linia(e, x, yB + gora * VY, x, yB + (gora + w.height) * VY)) << nazwa;
    }
  }
  EXPECT_EQ(zbiorniki, 6u);
}

TEST_F(ZbiornikTest, TheCrossSectionShowsTheWidthWithTheFirstCoverCentredAndNoStubs) {
  for (const std::uint16_t tw : {0, 1000}) {
    mat_osadnik t = zbiornik();
    t.thickness = tw;
    t.partition1_left = 1500;  // along the length: not in this view
    t.adds.id_wezla = n(1).id;
    o().osadniki = {t};
    double hx = 0;
    const WynikRysunku wynik = rysuj(WidokRysunku::przekroj, [&](DXF_Writer& w, RysunekProfilu& r) {
      hx = o().skala_x;
      s.rysuj_osadnik(w, r, 0, 0, 0, true, 1);
    });
    ASSERT_TRUE(wynik.zapisany) << wynik.blad;
    const double HXs = hv / 1000, V = vf / 1000, tt = tw / 10.0;
    const double x0 = -7 * k - 1000.0 / 2000 * hx;
    const double yi = k + p.biezacy_projekt.start_xy[3] * k / 10 + 1200 * V;
    const double yb = yi - 1200 * V, yt = yi + 300 * V;
    const std::vector<Encja>& e = wybrane;
    // Across its width: the top 1000 mm long, its inner line tw / 10 lower.
    EXPECT_TRUE(jest_linia(e, x0, yt, x0 + 1000 * HXs, yt)) << tw;
    EXPECT_TRUE(jest_linia(e, x0 + tt * HXs, yt - tt * V, x0 + (1000 - tt) * HXs, yt - tt * V)) << tw;
    // The first cover only, centred: its shaft's walls at 200 and 800 mm; no
    // second cover and no partition.
    EXPECT_TRUE(jest_linia(e, x0 + 200 * HXs, yt, x0 + 200 * HXs, yt + 100 * V)) << tw;
    EXPECT_TRUE(jest_linia(e, x0 + 800 * HXs, yt, x0 + 800 * HXs, yt + 100 * V)) << tw;
    for (const double x : {1200.0, 1500.0})
      EXPECT_FALSE(std::any_of(e.begin(), e.end(), [&](const Encja& l) {
        return l.typ == "LINE" && l.x1 == l.x2 && blisko(l.x1, x0 + x * HXs);
      })) << tw << " " << x;
    // No stub: the left wall is cut from the pipe's crown up, none runs inwards at the invert.
    EXPECT_TRUE(jest_linia(e, x0, yi + 160 * V, x0, yb)) << tw;
    EXPECT_FALSE(std::any_of(e.begin(), e.end(), [&](const Encja& l) {
      return l.typ == "LINE" && blisko(l.y1, yi) && blisko(l.y2, yi);
    })) << tw;
  }
}

TEST_F(ZbiornikTest, ThePlanTurnsTheOutlineCoversAndBasementAboutTheNodeWithArcsOfRadius0) {
  mat_osadnik t = zbiornik();
  t.partition1_left = 700;
  t.wlazy[1].length = 400;  // cover 2 rectangular, cover 1 round
  t.basement_height = 200;
  t.basement_width = 1400;  // a round basement: no length and another width
  const Point3D P{1000, 2000, 0};
  const auto plan = [&](const mat_osadnik& z, double kat) {
    mat_osadnik r = z;
    r.adds.id_wezla = n(1).id;
    o().osadniki = {r};
    const WynikRysunku wynik =
        rysuj(WidokRysunku::schemat,
              [&](DXF_Writer& w, RysunekProfilu& rr) { s.rysuj_osadnik(w, rr, P.x, P.y, kat, false, 1); });
    EXPECT_TRUE(wynik.zapisany) << wynik.blad;
    return wybrane;
  };
  const std::vector<Encja> e0 = plan(t, 0);
  const double HXp = hv / 1000, V = vf / 1000;
  const std::vector<Encja> luki = [&] {
    std::vector<Encja> r;
    for (const Encja& x : e0)
      if (x.typ == "ARC") r.push_back(x);
    return r;
  }();
  ASSERT_EQ(luki.size(), 4u);  // radius 0, all four written
  for (const Encja& a : luki) EXPECT_EQ(a.wysokosc, 0);
  EXPECT_TRUE(jest_linia(e0, P.x + 700 * HXp, P.y - 500 * V, P.x + 700 * HXp, P.y + 500 * V));
  EXPECT_TRUE(jest_linia(e0, P.x, P.y + 500 * V, P.x + 2000 * HXp, P.y + 500 * V));
  EXPECT_TRUE(jest_linia(e0, P.x + 1200 * HXp, P.y + 300 * V, P.x + 1600 * HXp, P.y + 300 * V));
  std::vector<Encja> kola;
  for (const Encja& x : e0)
    if (x.typ == "CIRCLE") kola.push_back(x);
  ASSERT_EQ(kola.size(), 2u);
  EXPECT_TRUE(blisko(kola[0].x1, P.x + 500 * HXp) && blisko(kola[0].wysokosc, 300 * V));   // cover 1
  EXPECT_TRUE(blisko(kola[1].x1, P.x + 500 * HXp) && blisko(kola[1].wysokosc, 700 * V));   // basement
  // Turned by 90 degrees: every point about the node, every arc's angles too.
  const std::vector<Encja> e90 = plan(t, 90);
  ASSERT_EQ(e0.size(), e90.size());
  for (std::size_t i = 0; i < e0.size(); ++i) {
    const Point3D a = wspl_obrot(P, {e0[i].x1, e0[i].y1, 0}, 90);
    EXPECT_NEAR(e90[i].x1, a.x, 1e-6 * k) << i;
    EXPECT_NEAR(e90[i].y1, a.y, 1e-6 * k) << i;
    if (e0[i].typ == "ARC") {
      EXPECT_EQ(e90[i].kat_od, std::fmod(e0[i].kat_od + 90, 360)) << i;
      EXPECT_EQ(e90[i].kat_do, std::fmod(e0[i].kat_do + 90, 360)) << i;
    }
  }
  // A round tank of 1200 mm is one circle of that diameter.
  t.length = 0;
  t.width = 1200;
  t.wlazy = {};
  t.basement_height = 0;
  const std::vector<Encja> kolo = plan(t, 30);
  ASSERT_EQ(kolo.size(), 1u);
  EXPECT_EQ(kolo[0].typ, "CIRCLE");
  const Point3D c = wspl_obrot(P, {P.x + 600 * HXp, P.y, 0}, 30);
  EXPECT_NEAR(kolo[0].x1, c.x, 1e-6 * k);
  EXPECT_NEAR(kolo[0].y1, c.y, 1e-6 * k);
  EXPECT_TRUE(blisko(kolo[0].wysokosc, 600 * V));
}

// Every building kind and a catalogue tank in plan, and the tank across its
// width, as the schematic and the cross-section call them: each file twice
// alike, and read strictly and audited by ezdxf where this machine has it.
TEST_F(ZbiornikBudynekTest, EveryKindStandsInPlanAndTheTankInTheCrossSectionReadStrictlyAndTwiceAlike) {
  p.katalog_osadnikow = std::make_shared<KatalogOsadnikowIni>(
      KatalogOsadnikowIni::z_pliku(std::string(ZEN_SOURCE_DATA_DIR) + "/tanks.ini"));
  odcinek& o = test::profil_z_wezlami(p, {0, 20, 22.35, 40, 60, 80, 100});
  const char* obiekty[] = {"zestaw wodomierzowy", "epurbloc 2000", "budynek", "rynna", "szafkb", "budynek",
                           "wejscie do budynku"};
  const char* var[] = {"|||||1|", "", "|x101,3;104,85;0107,65|6|", "|||||1|", "", "1,5||||||||||||", ""};
  const char* var2[] = {"200|0|", "", "", "100|", "", "", "150|0,1|"};
  for (std::size_t i = 0; i < o.wezly.size(); ++i) {
    wezel& w = o.wezly[i];
    const double d = 100 - 0.1 * static_cast<double>(i);
    w.ter = w.ter_obl = w.terp = w.terp_obl = {d + 1.6, d + 1.6};
    w.dno = {d, d};
    w.fi = {160, 160};
    w.obiekt = obiekty[i];
    w.var = var[i];
    w.var2 = var2[i];
  }
  o.poziom = 1;
  o.poziom_wart = 90;
  const std::string skrypt = std::string(ZEN_TEST_DATA_DIR) + "/../drawing/check_dxf_ezdxf.py";
  const bool ezdxf = std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
  for (const WidokRysunku widok : {WidokRysunku::schemat, WidokRysunku::przekroj}) {
    std::string pierwszy;
    for (int raz = 0; raz < 2; ++raz) {
      const WynikRysunku wynik = rysuj(widok, [&](DXF_Writer& w, RysunekProfilu& r) {
        for (std::uint16_t i = 0; i < o.wezly.size(); ++i) {
          // The schematic's points: along x, the route turned by 15 degrees.
          o.wezly[i].poz_schematu = {1000.0 * i, 500.0 + 100.0 * i, 15};
          const Point3D& P = o.wezly[i].poz_schematu;
          if (obiekt_zbiornikowy(o.wezly[i].obiekt))
            s.rysuj_osadnik(w, r, P.x, P.y, P.z, widok == WidokRysunku::przekroj, i);
          else if (widok == WidokRysunku::schemat)
            s.budynek(w, r, 0, i, false, true);
        }
      });
      ASSERT_TRUE(wynik.zapisany) << wynik.blad;
      std::ifstream in(p.katalog_konfiguracji + "rysunek.dxf", std::ios::binary);
      const std::string tekst((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (raz == 0)
        pierwszy = tekst;
      else
        EXPECT_EQ(tekst, pierwszy) << static_cast<int>(widok);
    }
    EXPECT_GE(wybrane.size(), widok == WidokRysunku::schemat ? 20u : 10u);
    if (!ezdxf) continue;
    const std::string polecenie =
        "/usr/bin/python3 '" + skrypt + "' '" + p.katalog_konfiguracji + "rysunek.dxf' >/dev/null 2>&1";
    EXPECT_EQ(std::system(polecenie.c_str()), 0) << static_cast<int>(widok);
  }
}

// ---- Buildings ----

TEST(PoziomyStropow, AreSortedByValueLabelledAndTheReferenceFloorFoundAnywhere) {
  struct Przypadek {
    const char* tekst;
    std::vector<PoziomStropu> poziomy;
    int odniesienie;
    bool podane;
  };
  const Przypadek przypadki[] = {
      {"x100.5;103.5;0106.5", {{100.5, false}, {103.5, true}, {106.5, true}}, 2, true},
      {"99.5;100.5", {{99.5, true}, {100.5, true}}, -1, true},
      {"100,5;99,5", {{99.5, true}, {100.5, true}}, -1, true},  // by value, not as text
      {" 0 ", {{101.23, false}}, -1, false},                     // the ground, 101.234 shown
      {"100.257", {{100.26, true}}, -1, true},
      {"-1.5;X-12.25\r\n03.75;", {{-12.25, false}, {-1.5, true}, {3.75, true}}, 2, true},
      {"100;x100", {{100, false}, {100, true}}, -1, true},       // equal: the unmarked first
  };
  for (const Przypadek& c : przypadki) {
    const PoziomyStropow p = poziomy_stropow(c.tekst, 101.234, ',');
    EXPECT_EQ(p.poziomy, c.poziomy) << c.tekst;
    EXPECT_EQ(p.odniesienie, c.odniesienie) << c.tekst;
    EXPECT_EQ(p.podane, c.podane) << c.tekst;
  }
  // Any length, the reference floor anywhere among them.
  std::string dlugi;
  for (int i = 0; i < 400; ++i) dlugi += std::to_string(500 - i) + ";";
  dlugi += "0600";
  const PoziomyStropow p = poziomy_stropow(dlugi, 0, ',');
  ASSERT_EQ(p.poziomy.size(), 401u);
  EXPECT_EQ(p.poziomy.front().rzedna, 101);
  EXPECT_EQ(p.odniesienie, 400);
  for (const char* zly : {"abc", "100;;101", "", "1e999", "100.5;ab"}) {
    try {
      poziomy_stropow(zly, 0, ',');
      ADD_FAILURE() << zly;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("floors_levels"), std::string::npos) << e.what();
    }
  }
}

// A building at node `wez` drawn through the profile; its items from `var`.
class BudynekTest : public ZbiornikBudynekTest {
protected:
  std::vector<Encja> budynek(std::size_t wez, const std::string& obiekt, const std::string& var,
                             const std::string& var2 = "") {
    for (wezel& x : o().wezly) x.obiekt.clear();
    n(wez).obiekt = obiekt;
    n(wez).var = var;
    n(wez).var2 = var2;
    wynik = rysuj();
    EXPECT_TRUE(wynik.zapisany) << wynik.blad;
    XN = X(wez);
    Sn = n(wez).jedn_na_metr;
    Sp = n(wez == 0 ? 0 : wez - 1).jedn_na_metr;
    return wszystkie;
  }
  WynikRysunku wynik;
  double XN = 0, Sn = 0, Sp = 0;
};

TEST_F(BudynekTest, ItsSideFootingWallsAndRoofFollowTheFloorLengthAndTheNode) {
  struct Przypadek {
    const char* opis;
    std::size_t wez;
    const char* var;
    double s;  // +1 before the node, -1 after it
  };
  const Przypadek przypadki[] = {
      {"defaults at a middle node: before it", 1, "|||||1|", 1},
      {"defaults at the last node: after it", 2, "|||||1|", -1},
      {"a positive floor length: after it", 1, "||4||||||||||", -1},
  };
  for (const Przypadek& c : przypadki) {
    const std::vector<Encja> e = budynek(c.wez, "budynek", c.var);
    const wezel& w = n(c.wez);
    const double G = c.s > 0 ? w.ter_obl.s1 : w.ter_obl.s2;
    // The footing 0.6 m under the invert, 0.8 m wide and 0.4 m high.
    const double yF = Y(w.ter_obl.s1 - (w.ter_obl.s1 - w.dno.s1 + 0.6));
    EXPECT_TRUE(jest_linia(e, XN - 0.4 * Sp, yF, XN + 0.4 * Sn, yF)) << c.opis;
    EXPECT_TRUE(jest_linia(e, XN - 0.4 * Sp, yF + 0.4 * vf, XN - 0.25 * Sp, yF + 0.4 * vf)) << c.opis;
    // Walls rise 1 m over the ground plus the knee wall, the roof's rise across them.
    const double yD = Y(G) + vf + 0.1 * vf, R = std::tan(45 * std::numbers::pi / 180) * 0.25;
    const bool roof = std::string(c.var).find("|1|") != std::string::npos;
    EXPECT_TRUE(jest_linia(e, XN - 0.25 * Sp, yF + 0.4 * vf, XN - 0.25 * Sp, yD + (roof ? c.s * R : 0) * vf)) << c.opis;
    EXPECT_TRUE(jest_linia(e, XN + 0.25 * Sn, yF + 0.4 * vf, XN + 0.25 * Sn, yD - (roof ? c.s * R : 0) * vf)) << c.opis;
    if (!roof) continue;
    const double Sa = c.s > 0 ? Sn : Sp;
    const double t1 = 0.65, t2 = 0.25 + 1.5;
    EXPECT_TRUE(jest_linia(e, XN + c.s * 0.65 * Sa, yD - t1 * vf, XN - c.s * 1.75 * Sa, yD + t2 * vf)) << c.opis;
  }
  // Scales that differ before and after the node: two roof lines meeting over the wall.
  o().wezly[1].scale = 500;
  const std::vector<Encja> e = budynek(1, "budynek", "|||||1|");
  ASSERT_NE(Sp, Sn);
  const double yD = Y(n(1).ter_obl.s1) + 1.1 * vf;
  EXPECT_TRUE(jest_linia(e, XN + 0.65 * Sn, yD - 0.65 * vf, XN, yD));
  EXPECT_TRUE(jest_linia(e, XN - 1.75 * Sp, yD + 1.75 * vf, XN, yD));
}

TEST_F(BudynekTest, SlabsAreLabelledByValueAndTheFootingGoesUnderTheLowestOne) {
  // After the node (floor length 6): slabs from the wall's face 6 m away from the pipe.
  const std::vector<Encja> e = budynek(1, "budynek", "|x100.5;103.5;0106.5|6|");
  const double x1 = XN + 0.25 * Sn, x2 = x1 + 6 * Sn;
  for (const double l : {100.5, 103.5, 106.5}) {
    EXPECT_TRUE(jest_linia(e, x1, Y(l), x2, Y(l))) << l;
    EXPECT_TRUE(jest_linia(e, x1, Y(l - 0.2), x2, Y(l - 0.2))) << l;
  }
  EXPECT_TRUE(jest_tekst(e, liczba(103.5)));
  EXPECT_TRUE(jest_tekst(e, "0=" + liczba(106.5)));
  EXPECT_FALSE(jest_tekst(e, liczba(100.5)));
  EXPECT_FALSE(jest_tekst(e, liczba(106.5)));

  // "99.5;100.5": the lowest slab is 99.50, and the footing computed from the
  // invert 100.00 (top at 99.80) is pushed to 2 x 0.4 m under it.
  n(1).dno = {100, 100};
  const std::vector<Encja> f = budynek(1, "budynek", "|99.5;100.5|6|");
  EXPECT_TRUE(jest_tekst(f, liczba(99.5)));
  EXPECT_TRUE(jest_tekst(f, liczba(100.5)));
  const double yF = Y(99.5 - 0.8);
  EXPECT_TRUE(jest_linia(f, XN - 0.4 * Sp, yF, XN + 0.4 * Sn, yF));
  // A given depth is marked with its ordinate, counted from the reference floor when asked.
  const std::vector<Encja> g = budynek(1, "budynek", "1.5|100;0102|6|||||1|");
  const double G = n(1).ter_obl.s2;
  const double D = 1.5 - ((102 - 90) - (G - 90));
  EXPECT_TRUE(jest_linia(g, XN - 0.4 * Sp, Y(G - D), XN + 0.4 * Sn, Y(G - D)));
  EXPECT_TRUE(jest_tekst(g, liczba(G - D)));
}

TEST_F(BudynekTest, AnItemOrLevelThatIsNoNumberStopsTheDrawingNamingProfileNodeAndItem) {
  o().nazwa = "Przyłącze";
  n(1).wez = "B1";
  for (const auto& [var, klucz] : {std::pair<const char*, const char*>{"|100;wys|", "floors_levels"},
                                   std::pair<const char*, const char*>{"|0|dwa|", "floor_length"}}) {
    n(1).obiekt = "budynek";
    n(1).var = var;
    const WynikRysunku w = rysuj();
    EXPECT_FALSE(w.zapisany);
    for (const char* t : {"Profil 1 \"Przyłącze\"", "węzeł 2 \"B1\"", klucz})
      EXPECT_NE(w.blad.find(t), std::string::npos) << w.blad;
  }
}

TEST_F(BudynekTest, AMeterSetAndAnEntryBringTheServicePipeDownToThePipeWithCasings) {
  struct Przypadek {
    const char* opis;
    std::size_t wez;
    const char* obiekt;
    double OF, V2;
  };
  const Przypadek przypadki[] = {
      {"meter set in the middle, no casing", 1, "zestaw wodomierzowy", 0, 0},
      {"entry moved toward the wall, casing 200", 1, "wejscie do budynku", 0.1, 200},
      {"meter set at the first node, casing 200", 0, "zestaw wodomierzowy", 0, 200},
  };
  for (const Przypadek& c : przypadki) {
    const std::string var2 = format_fixed(c.V2, 0, sep) + "|" + format_fixed(c.OF, 2, sep) + "|";
    const std::vector<Encja> e = budynek(c.wez, c.obiekt, "", var2);
    const wezel& w = n(c.wez);
    const double Sb = Sp, Sa = Sn, V = vf;  // before the node: s = +1
    const double FIV = 300.0 / 1000 * V, DN = w.dno.s1 - 90;
    const double Ym = (w.ter_obl.s1 - 90 + 0.8) * V, Xw = XN - 0.25 * Sb;
    const double Xm = Xw - 0.7 * Sb + c.OF * Sa, x1 = Xm + 0.4 * Sb, x2 = x1 + FIV / V * Sb;
    const double x0 = c.OF > 0 && std::string(c.obiekt) == "wejscie do budynku" ? Xw - 0.2 * Sb : Xm;
    const std::vector<Encja> rury = na_warstwie(e, "k1", "LINE");
    EXPECT_TRUE(jest_linia(rury, x0, Ym, x1, Ym)) << c.opis;
    EXPECT_TRUE(jest_linia(rury, x0, Ym + FIV, x2, Ym + FIV)) << c.opis;
    EXPECT_TRUE(jest_linia(rury, x1, Ym, x1, DN * V)) << c.opis;
    EXPECT_TRUE(jest_linia(rury, x2, Ym + FIV, x2, DN * V + FIV)) << c.opis;
    // Only at the profile's end does the pipe reach the node's axis.
    EXPECT_EQ(jest_linia(rury, XN, DN * V, x1, DN * V), c.wez == 0) << c.opis;
    // The casing: up the riser and, at the end, through the wall.
    const std::vector<Encja> oslony = na_warstwie(e, "k10", "LINE");
    EXPECT_EQ(oslony.size(), c.V2 == 0 ? 0u : c.wez == 0 ? 4u : 2u) << c.opis;
    // The water meter's circle 1.5 symbols further in, on the pipe's axis.
    const double S = s.srednica_symbolu(300.0 / 1000 * vf, true);
    const bool licznik = std::any_of(e.begin(), e.end(), [&](const Encja& x) {
      return x.typ == "CIRCLE" && blisko(x.x1, Xw - 0.7 * Sb - 1.5 * S + c.OF * Sa) && blisko(x.y1, Ym + 0.5 * FIV);
    });
    EXPECT_EQ(licznik, std::string(c.obiekt) == "zestaw wodomierzowy") << c.opis;
  }
}

TEST_F(BudynekTest, WithOnePipeLineTheServicePipeAndRiserAreSingleAndTheCasingCentredOnThem) {
  p.okno_opcji->kontrolki.set_checked("cb_1PipeLine", true);
  const std::vector<Encja> e = budynek(1, "wejscie do budynku", "", "200|0|");
  const double Sb = Sp, V = vf, DN = n(1).dno.s1 - 90;
  const double Ym = (n(1).ter_obl.s1 - 90 + 0.8) * V, Xm = XN - 0.25 * Sb - 0.7 * Sb, x1 = Xm + 0.4 * Sb;
  const std::vector<Encja> rury = na_warstwie(e, "k1", "LINE");
  EXPECT_TRUE(jest_linia(rury, Xm, Ym, x1, Ym));
  EXPECT_TRUE(jest_linia(rury, x1, Ym, x1, DN * V));
  const std::size_t pionowe = std::count_if(rury.begin(), rury.end(), [&](const Encja& l) {
    return l.x1 == l.x2 && l.x1 > Xm - 1e-9 && l.x1 < XN - 0.25 * Sb && std::max(l.y1, l.y2) > Ym - 1e-9;
  });
  EXPECT_EQ(pionowe, 1u);
  const std::vector<Encja> oslony = na_warstwie(e, "k10", "LINE");
  ASSERT_EQ(oslony.size(), 2u);
  EXPECT_NEAR((oslony[0].x1 + oslony[1].x1) / 2, x1, 1e-9 * std::abs(x1) + 1e-9);
  EXPECT_NEAR(std::abs(oslony[0].x1 - oslony[1].x1), 0.2 * Sb, 1e-9 * Sb);
}

TEST_F(BudynekTest, AGutterHasItsDownpipeAndBendsAndItsGutterOnlyUnderARoof) {
  for (const bool dach : {false, true}) {
    const std::vector<Encja> e = budynek(1, "rynna", dach ? "|||||1|" : "", "100|");
    const std::vector<Encja> rury = na_warstwie(e, "k1");
    const double xo = XN + (0.25 + 0.05) * Sn;
    const bool rura = std::any_of(rury.begin(), rury.end(), [&](const Encja& x) {
      return x.typ == "LINE" && blisko(x.x1, xo) && blisko(x.x2, xo);
    });
    EXPECT_TRUE(rura) << dach;
    std::size_t kolana = 0, rynny = 0;
    for (const Encja& a : rury) {
      if (a.typ != "ARC") continue;
      if (a.kat_od == 180 && a.kat_do == 270) ++kolana;  // 225 - 45 and 315 - 45 for s = +1
      if (a.kat_od == 180 && a.kat_do == 360) ++rynny;
    }
    EXPECT_EQ(kolana, 2u) << dach;
    EXPECT_EQ(rynny, dach ? 1u : 0u) << dach;
  }
  // The cabinet stands on the wall's face on the pipe's side.
  const std::vector<Encja> c = budynek(1, "szafkb", "");
  const double x = XN + (0.25 + 0.125) * Sn, y = Y(n(1).ter_obl.s1) + vf;
  EXPECT_TRUE(jest_linia(c, x - 0.125 * Sn, y, x + 0.125 * Sn, y));
}

TEST_F(BudynekTest, InPlanTheWallTurnsByItsAngleTheMeterSetLeavesTheNodeAndTheGutterFollowsItsSign) {
  n(1).poz_schematu = {1000, 2000, 30};
  const Point3D P0{1000, 2000, 0};
  const auto plan = [&](const std::string& obiekt, const std::string& var, const std::string& var2, bool kierunek) {
    n(1).obiekt = obiekt;
    n(1).var = var;
    n(1).var2 = var2;
    double tr = 0;
    const WynikRysunku w = rysuj(WidokRysunku::schemat, [&](DXF_Writer& dw, RysunekProfilu& r) {
      tr = r.trim_by(0, 1, true, 1);
      s.budynek(dw, r, 0, 1, false, kierunek);
    });
    EXPECT_TRUE(w.zapisany) << w.blad;
    return std::pair{wybrane, tr};
  };
  // The wall: 0.7 m each side of the node, at 60 degrees to the route.
  const auto [sciana, tr0] = plan("budynek", "|||||||||||60|", "", true);
  const Point3D Px{P0.x + 0.7 * hv, P0.y, 0};
  EXPECT_TRUE(jest_linia(sciana, wspl_obrot(P0, Px, 30 + 60 - 180).x, wspl_obrot(P0, Px, 30 + 60 - 180).y,
                         wspl_obrot(P0, Px, 30 + 60).x, wspl_obrot(P0, Px, 30 + 60).y));
  // The meter set: the pipe leaves the node away from the route (s = +1) and stops before the fittings.
  const auto [zestaw, tr1] = plan("zestaw wodomierzowy", "", "0|0|", true);
  const double S = 0.2 * k;
  const Point3D K = wspl_obrot(P0, {P0.x + 1.5 * hv - 1.5 * S, P0.y, 0}, 180 + 30);
  EXPECT_TRUE(jest_linia(zestaw, P0.x, P0.y, K.x, K.y));
  const Point3D M = wspl_obrot(P0, {P0.x + 1.5 * hv, P0.y, 0}, 180 + 30);
  EXPECT_TRUE(std::any_of(zestaw.begin(), zestaw.end(), [&](const Encja& x) {
    return x.typ == "CIRCLE" && blisko(x.x1, M.x) && blisko(x.y1, M.y);
  }));
  // The gutter's downpipe: a circle turned with the route, or against it.
  for (const bool kierunek : {true, false}) {
    const auto [rynna, tr] = plan("rynna", "", "100|", kierunek);
    const Point3D c = wspl_obrot(P0, {P0.x + tr * hv - 0.1 * hv, P0.y, 0}, kierunek ? 30 : -30);
    std::vector<Encja> kola;
    for (const Encja& x : rynna)
      if (x.typ == "CIRCLE") kola.push_back(x);
    ASSERT_EQ(kola.size(), 1u) << kierunek;
    EXPECT_TRUE(blisko(kola[0].x1, c.x) && blisko(kola[0].y1, c.y)) << kierunek;
    EXPECT_TRUE(blisko(kola[0].wysokosc, 0.1 * vf)) << kierunek;
  }
}

}  // namespace
}  // namespace zen::symbols_tank_building_test

#include "model/tank_catalogue.h"
#include "quantities/objetosci.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zen::test {
namespace {

constexpr double pi = std::numbers::pi;

// Trench options of the worked example: bedding 0.1 m, sidefill 0.3 m,
// embankment slope 1:1, no width addition, 0.05 m manhole walls, 0.2 m working space.
UstawieniaIlosci opcje() {
  UstawieniaIlosci u;
  u.podsypka = 0.1;
  u.obsypka = 0.3;
  return u;
}

class Objetosci : public ProfilTest {
protected:
  void SetUp() override {
    ProfilTest::SetUp();
    p.katalog_osadnikow = std::make_shared<KatalogOsadnikowIni>(KatalogOsadnikowIni::z_tekstu(
        "[epurbloc 2000]\nlength=2000\nwidth=1000\nheight=1500\ninlet=1200\nvolume=2000\n"
        "[sl-sg 1]\nlength=0\nwidth=1000\nheight=1500\ninlet=1000\nvolume=800\n"));
  }
  // Nodes every 10 m on flat terrain at 100 m with the invert 1.5 m below,
  // trench 1.0 m wide at the top and 0.8 m at the bottom, pipe 200 mm.
  odcinek& trasa(std::size_t wezly, std::size_t tab = 0) {
    std::vector<double> x;
    for (std::size_t i = 0; i < wezly; ++i) x.push_back(10.0 * static_cast<double>(i));
    while (p.odcinki.size() <= tab) p.odcinki.emplace_back();
    odcinek& o = p.odcinki[tab];
    o.rysuj = 1;
    o.idp = static_cast<std::uint16_t>(tab + 1);
    o.wezly.clear();
    for (std::size_t i = 0; i < wezly; ++i) {
      wezel w = czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.odl = x[i];
      w.dlug = i + 1 < wezly ? 10 : 0;
      w.ter = w.ter_obl = w.terp_obl = {100, 100};
      w.dno = {98.5, 98.5};
      w.zag = w.zag_ter = {1.5, 1.5};
      w.szer = {1.0, 0.8};
      w.fi = {200, 200};
      o.wezly.push_back(w);
    }
    return o;
  }
};

TEST_F(Objetosci, StraightTrenchOfTheWorkedExample) {
  odcinek& o = trasa(2);
  objetosc(p, 0, opcje());
  EXPECT_NEAR(o.stat_objetosc_wykopow, 14.4, 1e-9);
  const double ks = 0.1 / 1.6;  // side factor 0.0625
  EXPECT_NEAR(o.wezly[0].obj_robocze[obj_szer_podsypki], 0.1 * ks + 0.8, 1e-12);
  const double ws = (0.2 + 0.1 + 0.3) * ks + 0.8;
  EXPECT_NEAR(o.stat_objetosc_obsypki, 10 * ((0.3 + 0.2) * ws - pi * 0.01), 1e-9);
  EXPECT_NEAR(o.stat_objetosc_podsypki, 10 * 0.1 * (0.1 * ks + 0.8), 1e-12);
  EXPECT_NEAR(o.stat_powierzchnia_darni, 10.0, 1e-12);
  EXPECT_NEAR(o.stat_powierzchnia_uzbrojenia, 2.0, 1e-12);
  // Design terrain equal to the terrain: no embankment.
  EXPECT_EQ(o.stat_objetosc_nasypow, 0);
}

TEST_F(Objetosci, DesignTerrainCrossingTheTerrainCountsOnlyTheFillBeyondTheCrossing) {
  odcinek& o = trasa(2);
  o.wezly[0].terp_obl = {99, 99};    // 1 m below the terrain at the start
  o.wezly[1].terp_obl = {101, 101};  // 1 m above at the end: crossing at 5 m
  objetosc(p, 0, opcje());
  // F = 1 * 5 / 2, H = 0.5; (H m + 2e + W) F with W the mean width 0.9.
  EXPECT_NEAR(o.stat_objetosc_nasypow, (0.5 + 0.9) * 2.5, 1e-12);
}

TEST_F(Objetosci, ManholeNotWiderThanTheTrenchAddsNoPit) {
  odcinek& o = trasa(3);
  o.wezly[1].obiekt = "rewizyjna";
  o.wezly[1].kom = "@0,1/98,5";  // 0.1 m inside: excavation diameter 0.6 m < 0.9 m of trench
  objetosc(p, 0, opcje());
  EXPECT_NEAR(o.stat_objetosc_wykopow, 2 * 14.4, 1e-9);
  // A wide manhole digs its pit outside the trench.
  o.wezly[1].kom = "@1,5/98,5";
  objetosc(p, 0, opcje());
  EXPECT_GT(o.stat_objetosc_wykopow, 2 * 14.4 + 1);
}

TEST_F(Objetosci, SharedManholeIsCountedByTheFirstDrawnProfile) {
  for (std::size_t t : {0u, 1u}) {
    odcinek& o = trasa(3, t);
    o.wezly[1].obiekt = "sump";
    o.wezly[1].wez = "S1";
  }
  mat_studzienka s;
  s.adds.wezly = "S1";
  s.diameter = 1500;
  s.computed_height = 1500;
  s.bottom_ordinate = 98500;
  p.biezacy_projekt.studzienki_projektu = {s};
  const double rowy = 2 * 14.4;

  // The first profile is not drawn: it counts the manhole for itself but
  // leaves it to the drawn one.
  p.odcinki[0].rysuj = 0;
  p.biezacy_projekt.studzienki_projektu[0].pending_volume = 1;
  objetosc(p, 0, opcje());
  objetosc(p, 1, opcje());
  EXPECT_GT(p.odcinki[0].stat_objetosc_wykopow, rowy + 1);
  EXPECT_NEAR(p.odcinki[1].stat_objetosc_wykopow, p.odcinki[0].stat_objetosc_wykopow, 1e-9);

  // Both drawn: the lower index counts it, the other adds only its trench.
  p.odcinki[0].rysuj = 1;
  p.biezacy_projekt.studzienki_projektu[0].pending_volume = 1;
  objetosc(p, 0, opcje());
  objetosc(p, 1, opcje());
  EXPECT_GT(p.odcinki[0].stat_objetosc_wykopow, rowy + 1);
  EXPECT_NEAR(p.odcinki[1].stat_objetosc_wykopow, rowy, 1e-9);
}

TEST_F(Objetosci, TanksFromTheCatalogue) {
  const UstawieniaIlosci u = opcje();
  const double h = u.rozkop, b = u.podsypka;
  const double ht = 1.0 + 1.5 + b;  // inlet height + depth below the node + bedding
  struct Przypadek {
    const char* pierwszy;
    const char* drugi;
    double wykop;      // tank excavation
    double pojemnosc;  // m3
  } przypadki[] = {
      // A round tank: its width is the diameter.
      {"sl-sg 1", "", pi * (1.0 + 2 * h) * (1.0 + 2 * h) * ht / 4, 0.8},
      // An unknown name after a known one is a tank of no size, not the previous one.
      {"epurbloc 2000", "epurbloc 9999", (2 + 2 * h) * (1 + 2 * h) * (1.2 + 1.5 + b) + pi * (2 * h) * (2 * h) * (1.5 + b) / 4,
       2.0},
  };
  for (const Przypadek& c : przypadki) {
    odcinek& o = trasa(3);
    o.wezly[0].obiekt = c.pierwszy;
    o.wezly[1].obiekt = c.drugi;
    objetosc(p, 0, u);
    EXPECT_NEAR(o.stat_objetosc_wykopu_pod_osadniki, c.wykop, 1e-9) << c.pierwszy << " " << c.drugi;
    EXPECT_NEAR(o.stat_objetosc_osadnikow, c.pojemnosc, 1e-12) << c.pierwszy;
  }
}

TEST(KatWycinkaKola, ChordDistances) {
  EXPECT_NEAR(kat_wycinka_kola(1, 0), 90, 1e-12);
  EXPECT_NEAR(kat_wycinka_kola(1, 0.5), 60, 1e-9);
  EXPECT_EQ(kat_wycinka_kola(1, 2), 0);
  EXPECT_EQ(kat_wycinka_kola(0, 0), 0);
}

}  // namespace
}  // namespace zen::test

#include "model/column_map.h"
#include "model/interpolation.h"
#include "model/ordinate_queries.h"
#include "model/profile_geometry.h"
#include "model/recalc.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

namespace zen::model_recalc_test {
namespace {

constexpr double eps = 1e-9;

class PrzeliczTest : public test::ProfilTest {
protected:

  void przelicz_wszystko(std::uint16_t tab = 0) { przelicz(p, tab, false, wszystkie_kolumny); }
  void przelicz_kolumne(std::string_view klucz, std::uint16_t tab = 0) {
    przelicz(p, tab, false, pozycja_kolumny(p, klucz));
  }
};

TEST_F(PrzeliczTest, AProfileWithoutNodesOnlySetsTheFlags) {
  p.flagi_projektu[f_przeliczony] = 0;
  EXPECT_TRUE(przelicz(p, 0, false, wszystkie_kolumny));
  EXPECT_EQ(p.flagi_projektu[f_przeliczony], 1);
  EXPECT_EQ(p.odcinki[0].teren_przeliczony, 1);
  EXPECT_TRUE(p.odcinki[0].linia_ter.empty());
  EXPECT_TRUE(przelicz(p, 9, false, wszystkie_kolumny)) << "a profile that does not exist";
}

TEST_F(PrzeliczTest, ChainagesFromLengthsOrLengthsFromChainages) {
  odcinek& o = test::profil_z_wezlami(p, {3, 0, 0});
  o.wezly[0].dlug = 12.5;
  o.wezly[1].dlug = 17.5;
  przelicz_wszystko();
  EXPECT_EQ(o.wezly[1].odl, 15.5);
  EXPECT_EQ(o.wezly[2].odl, 33);

  test::profil_z_wezlami(p, {0, 12.5, 30});
  for (wezel& w : o.wezly) w.dlug = 99;
  o.stala_odleglosci = 1;
  przelicz_wszystko();
  EXPECT_EQ(o.wezly[0].dlug, 12.5);
  EXPECT_EQ(o.wezly[1].dlug, 17.5);
}

TEST_F(PrzeliczTest, EachProfileIsRecalculatedWithItsOwnModes) {
  // The current profile enters lengths, inverts and measures at the invert;
  // profile 1 enters chainages and slopes and measures at the pipe axis.
  test::profil_z_wezlami(p, {0, 10});
  odcinek& inny = test::profil_z_wezlami(p, {0, 20, 40}, 1);
  inny.stala_odleglosci = 1;
  inny.stala = 2;
  inny.rzedna = 1;
  inny.wezly[0].dno = {100, 100};
  inny.wezly[1].dno = {0, -0.05};  // level at the axis
  inny.wezly[0].spad = inny.wezly[1].spad = 1;
  inny.wezly[0].fi = {200, 200};
  inny.wezly[1].fi = {300, 300};
  for (wezel& w : inny.wezly) w.dlug = 0;
  przelicz_wszystko(1);
  EXPECT_EQ(inny.wezly[0].dlug, 20);
  EXPECT_NEAR(inny.wezly[1].dno.s1, 99.8, eps);
  EXPECT_NEAR(inny.wezly[1].dno.s2, 99.75, eps) << "the axes meet";
}

TEST_F(PrzeliczTest, LengthsDirectionsAndBreakAnglesFromCoordinates) {
  odcinek& o = test::profil_z_wezlami(p, {0, 0, 0, 0});
  const double xy[][2] = {{0, 0}, {10, 0}, {20, 10}, {20, 10}};
  for (std::size_t i = 0; i < 4; ++i) {
    o.wezly[i].wsplx = xy[i][0];
    o.wezly[i].wsply = xy[i][1];
  }
  o.wezly[2].dlug = 7;  // the next point coincides: the entered length stays
  przelicz_kolumne("wsplx");
  EXPECT_EQ(o.wezly[0].dlug, 10);
  EXPECT_NEAR(o.wezly[1].dlug, std::sqrt(200.0), eps);
  EXPECT_EQ(o.wezly[2].dlug, 7);
  EXPECT_NEAR(o.wezly[1].kierunek, 45, eps);
  EXPECT_EQ(o.wezly[0].kat, 0);
  EXPECT_FALSE(std::signbit(o.wezly[0].kat));
  EXPECT_NEAR(o.wezly[1].kat, -45, eps);
  EXPECT_EQ(o.wezly[2].kat, 0) << "no angle where the next point coincides";
  EXPECT_EQ(o.wezly[1].odl, 0) << "chainages follow only for their own columns";

  // A route heading west, then north.
  o.wezly[1].wsplx = -10;
  o.wezly[2].wsplx = -10;
  przelicz_wszystko();
  EXPECT_EQ(o.wezly[0].kat, 180);
  EXPECT_NEAR(o.wezly[1].kat, 90, eps);  // right turn
  EXPECT_NEAR(o.wezly[2].kat, 90, eps);
  EXPECT_NEAR(o.wezly[2].odl, 20, eps);

  // All plan points 0: nothing changes.
  odcinek& zero = test::profil_z_wezlami(p, {0, 5, 9}, 1);
  przelicz_wszystko(1);
  EXPECT_EQ(zero.wezly[0].dlug, 5);
  EXPECT_EQ(zero.wezly[1].kat, 0);

  // Lengths entered as chainages: the coordinates are not used.
  o.stala_odleglosci = 1;
  o.wezly[0].wsplx = 50;
  przelicz_kolumne("wsplx");
  EXPECT_EQ(o.wezly[0].dlug, 10);
}

TEST_F(PrzeliczTest, BreakAnglesAreThoseOfTheThreePointsWhateverTheRoute) {
  // Random routes with coinciding, far, tiny and non-finite points: every
  // interior angle is bit for bit the one of its three plan points.
  const auto punkt = [](const wezel& w) { return Point3D{w.wsplx, w.wsply, 0}; };
  std::mt19937 los(7);
  const double szczegolne[] = {0, -0.0, 1e-300, 1e300, -1e300, INFINITY, -INFINITY, NAN};
  for (int proba = 0; proba < 300; ++proba) {
    const std::size_t n = 3 + los() % 8;
    odcinek& o = test::profil_z_wezlami(p, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    o.wezly.resize(n);
    // A first pass over distinct points leaves every section a vector and a
    // length, which a section whose ends then coincide must not use.
    for (wezel& w : o.wezly) {
      w.wsplx = std::uniform_real_distribution<double>(-50, 50)(los);
      w.wsply = std::uniform_real_distribution<double>(-50, 50)(los);
    }
    przelicz_kolumne("wsplx");
    for (std::size_t i = 0; i < n; ++i) {
      wezel& w = o.wezly[i];
      const unsigned rodzaj = los() % 10;
      if (i > 0 && rodzaj < 3) {
        w.wsplx = o.wezly[i - 1].wsplx, w.wsply = o.wezly[i - 1].wsply;  // coincides with the one before
      } else if (rodzaj == 3) {
        w.wsplx = szczegolne[los() % 8], w.wsply = szczegolne[los() % 8];
      } else {
        w.wsplx = std::uniform_real_distribution<double>(-50, 50)(los);
        w.wsply = std::uniform_real_distribution<double>(-50, 50)(los);
      }
    }
    przelicz_kolumne("wsplx");
    for (std::size_t i = 1; i + 1 < n; ++i) {
      const wezel& w = o.wezly[i];
      if (w.wsplx == o.wezly[i + 1].wsplx && w.wsply == o.wezly[i + 1].wsply) continue;  // keeps its angle
      const double oczekiwany = kat_skalarny(punkt(o.wezly[i - 1]), punkt(w), punkt(o.wezly[i + 1]), 1);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(w.kat), std::bit_cast<std::uint64_t>(oczekiwany))
          << "route " << proba << ", node " << i << ": " << w.kat << " against " << oczekiwany;
    }
  }
}

TEST_F(PrzeliczTest, AProfileBranchingOffAnotherTakesItsAngleFromIt) {
  odcinek& glowny = test::profil_z_wezlami(p, {0, 10, 20});
  const double xy[][2] = {{0, 0}, {10, 0}, {20, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    glowny.wezly[i].wsplx = xy[i][0];
    glowny.wezly[i].wsply = xy[i][1];
  }
  glowny.wezly[1].wez = "S2";
  odcinek& galaz = test::profil_z_wezlami(p, {0, 10}, 1);
  galaz.wezly[0].wez = "S2";
  galaz.wezly[0].wsplx = 10;
  galaz.wezly[1].wsplx = 10;
  galaz.wezly[1].wsply = -10;
  przelicz_wszystko(1);
  EXPECT_NEAR(galaz.wezly[0].kat, 90, eps);
  galaz.networktype = u'k';  // another network: no branch found, the angle stays
  galaz.wezly[0].kat = 33;
  przelicz_wszystko(1);
  EXPECT_EQ(galaz.wezly[0].kat, 33);
}

// A pass over the whole project with the branch index finds the same branch
// nodes as the profile-by-profile scan: the last interior node of that name
// in profile order, never the profile itself, a profile of two nodes, another
// network type, or a first or last node; names the pass itself gives count for
// the profiles after them.
TEST_F(PrzeliczTest, ABranchIndexKeepsTheBranchAnglesOfAWholePass) {
  struct Profil {
    char16_t typ;
    std::vector<std::string> nazwy;  // "" is named by the pass
    double kierunek;                 // plan direction in degrees
  };
  struct Przypadek {
    const char* opis;
    std::vector<Profil> profile;
    // Profile whose first node branches off, and the node it must find
    // (profile, node); a profile equal to the branch: none, the angle stays.
    std::size_t galaz;
    std::size_t t, j;
  };
  const std::vector<Przypadek> przypadki = {
      {"two profiles share the name: the later one",
       {{u'k', {"A", "B", "C"}, 0}, {u'k', {"D", "B", "E", "F"}, 30}, {u'k', {"B", "G"}, 100}}, 2, 1, 1},
      {"the name twice in one profile: the later node",
       {{u'k', {"A", "B", "C", "B", "D"}, 20}, {u'k', {"B", "G"}, 100}}, 1, 0, 3},
      {"a later profile of two nodes is skipped",
       {{u'k', {"A", "B", "C"}, 10}, {u'k', {"B", "G"}, 100}, {u'k', {"X", "B"}, 50}}, 1, 0, 1},
      {"a later profile of another network type is skipped",
       {{u'k', {"A", "B", "C"}, 10}, {u'k', {"B", "G"}, 100}, {u'w', {"A", "B", "C"}, 70}}, 1, 0, 1},
      {"the profile's own interior node and others' end nodes are skipped",
       {{u'k', {"B", "C", "D"}, 10}, {u'k', {"B", "B", "G"}, 100}, {u'k', {"H", "I", "B"}, 40}}, 1, 1, 1},
      {"another network type only: no branch",
       {{u'w', {"A", "B", "C"}, 10}, {u'k', {"B", "G"}, 100}}, 1, 1, 0},
      {"a name the pass gives to an earlier profile",
       {{u'k', {"Q", "X"}, 0}, {u'k', {"A", "", "C"}, 60}, {u'k', {"X1", "G"}, 100}}, 2, 1, 1},
      {"a name the pass gives to a later profile",
       {{u'k', {"X1", "G"}, 100}, {u'k', {"A", "", "C"}, 60}}, 0, 0, 0},
  };
  u.rg_NodePrefix = 1;  // unnamed nodes are named X1, X2, ... within their profile
  u.e_wez = "X";
  u.cb_WholeProjectNodeIncrementation = false;
  for (const Przypadek& c : przypadki) {
    p.odcinki.clear();
    for (std::size_t t = 0; t < c.profile.size(); ++t) {
      const Profil& pr = c.profile[t];
      std::vector<double> odl;
      for (std::size_t i = 0; i < pr.nazwy.size(); ++i) odl.push_back(10.0 * static_cast<double>(i));
      odcinek& o = test::profil_z_wezlami(p, {}, t);
      o.networktype = pr.typ;
      const double r = pr.kierunek / 57.29577951308232;
      for (std::size_t i = 0; i < pr.nazwy.size(); ++i) {
        wezel w = czysty_wezel(p);
        w.id = static_cast<std::uint16_t>(i + 1);
        w.wez = pr.nazwy[i];
        w.wsplx = 100.0 * static_cast<double>(t) + 10 * static_cast<double>(i) * std::cos(r);
        w.wsply = 10 * static_cast<double>(i) * std::sin(r);
        w.kat = 33;
        o.wezly.push_back(w);
      }
    }
    const std::vector<odcinek> poczatek = p.odcinki;
    const auto przebieg = [&](IndeksOdgalezien* indeks) {
      p.odcinki = poczatek;
      for (std::size_t t = 0; t < p.odcinki.size(); ++t)
        przelicz(p, static_cast<std::uint16_t>(t), false, wszystkie_kolumny, indeks);
      std::vector<double> katy;
      std::vector<std::string> nazwy;
      for (const odcinek& o : p.odcinki)
        for (const wezel& w : o.wezly) {
          katy.push_back(w.kat);
          nazwy.push_back(w.wez);
        }
      return std::pair(katy, nazwy);
    };
    const auto skan = przebieg(nullptr);
    IndeksOdgalezien indeks(p);
    const auto z_indeksem = przebieg(&indeks);
    EXPECT_EQ(z_indeksem.second, skan.second) << c.opis;
    // Any name asked for, also one no first node bears, gives what a scan of the project gives.
    for (std::size_t dla = 0; dla < p.odcinki.size(); ++dla)
      for (const odcinek& o : p.odcinki)
        for (const wezel& w : o.wezly) {
          IndeksOdgalezien::Wezel oczekiwany{dla, 0};
          for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
            const auto& wz = p.odcinki[t].wezly;
            if (t == dla || wz.size() <= 2 || p.odcinki[t].networktype != p.odcinki[dla].networktype) continue;
            for (std::size_t j = 1; j + 1 < wz.size(); ++j)
              if (wz[j].wez == w.wez) oczekiwany = {t, j};
          }
          const auto znaleziony = indeks.odgalezienie(dla, p.odcinki[dla].networktype, w.wez);
          EXPECT_EQ(znaleziony.tab, oczekiwany.tab) << c.opis << ", " << w.wez << " for " << dla;
          EXPECT_EQ(znaleziony.wez, oczekiwany.wez) << c.opis << ", " << w.wez << " for " << dla;
        }
    ASSERT_EQ(z_indeksem.first.size(), skan.first.size()) << c.opis;
    for (std::size_t i = 0; i < skan.first.size(); ++i)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(z_indeksem.first[i]), std::bit_cast<std::uint64_t>(skan.first[i]))
          << c.opis << ", node " << i;

    const auto& galaz = p.odcinki[c.galaz].wezly;
    if (c.t == c.galaz) {
      EXPECT_EQ(galaz[0].kat, 33) << c.opis;
    } else {
      const auto& inne = p.odcinki[c.t].wezly;
      const auto punkt = [](const wezel& w) { return Point3D{w.wsplx, w.wsply, 0}; };
      EXPECT_EQ(galaz[0].kat, kat_skalarny(punkt(galaz[1]), punkt(inne[c.j]), punkt(inne[c.j + 1]), -1)) << c.opis;
    }
  }
}

TEST_F(PrzeliczTest, InvertEnteredGivesDepthAndSlope) {
  odcinek& o = test::profil_z_wezlami(p, {0, 20});
  o.wezly[0].ter = {102, 102};
  o.wezly[1].ter = {101, 101};
  o.wezly[0].dno = {100, 100};
  o.wezly[1].dno = {99.8, 99.8};
  przelicz_wszystko();
  EXPECT_NEAR(o.wezly[0].spad, 1, eps);
  EXPECT_NEAR(o.wezly[1].zag.s1, 1.2, eps);
  EXPECT_NEAR(o.wezly[1].zag_ter.s2, 1.2, eps);
  u.mnoznik_spadku = -1;
  przelicz_wszystko();
  EXPECT_NEAR(o.wezly[0].spad, -1, eps);

  o.wezly[0].dlug = 0;  // a section of length 0 keeps its slope
  o.wezly[1].dno = {90, 90};
  przelicz_kolumne("dno");
  EXPECT_NEAR(o.wezly[0].spad, -1, eps);
}

TEST_F(PrzeliczTest, DepthEnteredGivesInvertOrTerrain) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10});
  o.stala = 1;
  o.wezly[0].ter = {102, 102};
  o.wezly[1].ter = {101, 101};
  o.wezly[0].zag = {2, 2};
  o.wezly[1].zag = {1.5, 1.5};
  przelicz_wszystko();
  EXPECT_NEAR(o.wezly[0].dno.s2, 100, eps);
  EXPECT_NEAR(o.wezly[1].dno.s1, 99.5, eps);
  EXPECT_NEAR(o.wezly[0].spad, 5, eps);

  o.rownol = 1;  // depth carried from node to node
  przelicz_wszystko();
  EXPECT_EQ(o.wezly[1].zag, (dwie_wart{2, 2}));
  EXPECT_NEAR(o.wezly[1].dno.s1, 99, eps);

  u.cb_CalculateTerrainFromDepth = true;
  o.wezly[1].dno = {98, 98};
  przelicz_wszystko();
  EXPECT_EQ(o.wezly[1].ter, (dwie_wart{100, 100}));
}

TEST_F(PrzeliczTest, SlopeEnteredCarriesTheInvertAndAlignsDiameterSteps) {
  struct Case {
    std::uint8_t rzedna;
    double dno_s2;
  };
  for (const Case c : {Case{0, 99.8}, Case{1, 99.75}, Case{2, 99.7}}) {
    odcinek& o = test::profil_z_wezlami(p, {0, 20, 40});
    o.stala = 2;
    o.rzedna = c.rzedna;
    o.wezly[0].dno = {100, 100};
    o.wezly[1].dno = {50, 50 - 100.0 * c.rzedna / 2000};  // level at the reference
    o.wezly[0].spad = o.wezly[1].spad = 1;
    o.wezly[0].fi = {200, 200};
    o.wezly[1].fi = {300, 300};
    o.wezly[2].fi = {300, 300};
    przelicz_wszystko();
    EXPECT_NEAR(o.wezly[1].dno.s1, 99.8, eps);
    EXPECT_NEAR(o.wezly[1].dno.s2, c.dno_s2, eps) << int{c.rzedna};
    EXPECT_NEAR(o.wezly[2].dno.s1, c.dno_s2 - 0.2, eps);
    EXPECT_NEAR(o.wezly[0].spad, 1, eps) << "the slope is not recomputed";
  }
  // A node whose two sides differed at the reference keeps its outgoing invert.
  odcinek& o = test::profil_z_wezlami(p, {0, 20, 40});
  o.stala = 2;
  o.wezly[0].dno = {100, 100};
  o.wezly[1].dno = {50, 49.5};
  o.wezly[0].spad = 1;
  przelicz_wszystko();
  EXPECT_NEAR(o.wezly[1].dno.s1, 99.8, eps);
  EXPECT_EQ(o.wezly[1].dno.s2, 49.5);

  // A node without inverts has no drop to keep: the axes line up.
  o.rzedna = 1;
  o.wezly[1].dno = {0, 0};
  o.wezly[1].fi = {300, 300};
  o.wezly[0].fi = {200, 200};
  przelicz_wszystko();
  EXPECT_NEAR(o.wezly[1].dno.s2, 99.75, eps);

  // A single node keeps its inverts and gets no slope.
  odcinek& jeden = test::profil_z_wezlami(p, {0}, 1);
  jeden.stala = 2;
  jeden.wezly[0].dno = {7, 8};
  przelicz_wszystko(1);
  EXPECT_EQ(jeden.wezly[0].dno, (dwie_wart{7, 8}));
  EXPECT_EQ(jeden.wezly[0].spad, 0);
}

TEST_F(PrzeliczTest, RoundingNoiseIsNoDrop) {
  EXPECT_EQ(zaokraglij_do_mikrometra(99.21000000000001, true), 99.21);
  EXPECT_EQ(zaokraglij_do_mikrometra(99.2100001, true), 99.210001);
  EXPECT_EQ(zaokraglij_do_mikrometra(99.2099999, true), 99.21);
  EXPECT_EQ(zaokraglij_do_mikrometra(-1.0000004, true), -1.0);
  EXPECT_EQ(zaokraglij_do_mikrometra(99.2100004, false), 99.21);
  EXPECT_EQ(zaokraglij_do_mikrometra(99.2100006, false), 99.210001);

  // The sides differ only by binary noise: the node counts as level and follows the slope.
  odcinek& o = test::profil_z_wezlami(p, {0, 20, 40});
  o.stala = 2;
  o.wezly[0].dno = {100, 100};
  o.wezly[0].spad = 1;
  o.wezly[1].dno = {99.21000000000001, 99.21};
  przelicz_wszystko();
  EXPECT_NEAR(o.wezly[1].dno.s2, 99.8, eps);
}

TEST_F(PrzeliczTest, AllEnteredComputesNothing) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10});
  o.stala = 3;
  o.wezly[0].dno = {100, 100};
  o.wezly[1].dno = {50, 50};
  o.wezly[0].spad = 3;
  o.wezly[1].zag = {9, 9};
  przelicz_wszystko();
  EXPECT_EQ(o.wezly[0].spad, 3);
  EXPECT_EQ(o.wezly[1].zag, (dwie_wart{9, 9}));
}

TEST_F(PrzeliczTest, DitchNodeMeasuresDepthFromTheDitchBottom) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10});
  o.wezly[0].ter = o.wezly[1].ter = {102, 102};
  o.wezly[0].dno = {99, 99};
  o.wezly[1].dno = {98, 98};
  o.wezly[1].obiekt = "rów";
  o.wezly[1].var = "101";
  przelicz_wszystko();
  EXPECT_NEAR(o.wezly[1].zag.s1, 3, eps);
  EXPECT_NEAR(o.wezly[1].zag.s2, 3, eps);
  EXPECT_NEAR(o.wezly[1].zag_ter.s1, 4, eps) << "below the terrain as ever";

  // A bottom left at its default lies 0.5 m below the invert and follows it:
  // the depth counts from the terrain.
  o.wezly[1].var = "not a number";
  przelicz_wszystko();
  EXPECT_NEAR(o.wezly[1].zag.s1, 4, eps);

  u.cb_WhereTrenchCalculateDepthToGroundLevel = true;
  przelicz_wszystko();
  EXPECT_NEAR(o.wezly[1].zag.s1, 4, eps);
}

TEST_F(PrzeliczTest, ADitchWithItsDefaultBottomKeepsTheInvertAtEveryRecalculation) {
  // Depth entered: the invert follows the depth below the terrain, and the
  // default bottom (0.5 m below the invert) follows the invert; an entered
  // bottom is what the depth counts from.
  odcinek& o = test::profil_z_wezlami(p, {0, 10});
  o.stala = 1;
  o.wezly[0].ter = o.wezly[1].ter = {121.35, 121.35};
  o.wezly[0].zag = o.wezly[1].zag = {1.6, 1.6};
  o.wezly[1].obiekt = "rów";
  for (const char* var : {"", "zas;wod;z;|"}) {
    o.wezly[1].var = var;
    o.wezly[1].dno = {50, 50};
    for (int raz = 0; raz < 3; ++raz) {
      przelicz_wszystko();
      EXPECT_NEAR(o.wezly[1].dno.s1, 119.75, eps) << '"' << var << "\" run " << raz;
      EXPECT_NEAR(o.wezly[1].zag.s2, 1.6, eps);
    }
  }
  o.wezly[1].var = "120,5";
  for (int raz = 0; raz < 2; ++raz) {
    przelicz_wszystko();
    EXPECT_NEAR(o.wezly[1].dno.s2, 118.9, eps) << "run " << raz;
  }
}

TEST_F(PrzeliczTest, DepthToTheDesignTerrainAndDesignTerrainLikeExisting) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10});
  o.wezly[0].ter = {102, 102};
  o.wezly[1].ter = {101, 101};
  o.wezly[1].terp = {105, 105};
  przelicz_wszystko();
  EXPECT_EQ(o.wezly[0].terp, (dwie_wart{102, 102})) << "an empty design terrain takes the existing one";
  EXPECT_EQ(o.wezly[1].terp, (dwie_wart{105, 105}));
  u.cb_CalculateDepthToProjGroundLevel = true;
  przelicz_wszystko();
  EXPECT_NEAR(o.wezly[1].zag.s1, 105, eps);
  u.cb_AutoTerrainProjLikeTerrainExist = 1;
  przelicz_wszystko();
  EXPECT_EQ(o.wezly[1].terp_obl, (dwie_wart{101, 101}));
}

TEST_F(PrzeliczTest, TerrainAndLinesInForceAfterAnEdit) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
  o.wezly[0].ter = o.wezly[0].lin = {100, 100};
  o.wezly[2].ter = o.wezly[2].lin = {104, 104};
  przelicz_wszystko();
  EXPECT_NEAR(o.wezly[1].ter_obl.s1, 102, eps);
  EXPECT_NEAR(o.wezly[1].lin_obl.s1, 102, eps);

  // An edit of the comment: lines 1 and 2 go back to their entered values,
  // nothing of the terrain or the chainages is touched.
  o.wezly[1].dlug = 50;
  przelicz_kolumne("kom");
  EXPECT_EQ(o.wezly[2].odl, 20);
  EXPECT_EQ(o.wezly[1].lin_obl, (dwie_wart{0, 0}));
  EXPECT_NEAR(o.wezly[1].ter_obl.s1, 102, eps);

  u.cb_InterpolationGroundExists = u.cb_ExtrapolationGroundExists = false;
  przelicz_kolumne("ter");
  EXPECT_EQ(o.wezly[1].ter_obl, (dwie_wart{0, 0}));
  EXPECT_EQ(o.wezly[2].odl, 60);

  // Line 2 holds no value: 0 at every node, and the profile keeps it as built
  // (the old in-force values where nothing is entered).
  for (wezel& w : o.wezly) w.lin2_obl = {5, 6};
  o.rzedne = {rzedne_npm{}};
  o.rzedne[0].linia = linia_2;
  o.rzedne[0].odleglosc = 3;
  const double e = p.wartosc_pusta;
  o.rzedne[0].para = {e, e};
  przelicz_wszystko();
  for (const wezel& w : o.wezly) EXPECT_EQ(w.lin2_obl, (dwie_wart{0, 0}));
  ASSERT_EQ(o.linia_lin2.size(), 4u);
  EXPECT_EQ(o.linia_lin2[0].wart_obl, (dwie_wart{5, 6}));
  // Values at additional ordinates only (at 3 and 15 m): the node between
  // them follows them.
  o.rzedne[0].para = {90, 90};
  o.rzedne.push_back(o.rzedne[0]);
  o.rzedne[1].odl_wezla = 10;
  o.rzedne[1].odleglosc = 5;
  o.rzedne[1].para = {80, 80};
  przelicz_wszystko();
  EXPECT_EQ(o.wezly[0].lin2_obl, (dwie_wart{0, 0})) << "no value before them, and line 2 is not extrapolated";
  EXPECT_NEAR(o.wezly[1].lin2_obl.s1, 90 - 7 * 10.0 / 12, eps);
}

TEST_F(PrzeliczTest, TrenchWidthFromTheDiameterAndTheWallSlope) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10});
  u.rg_AutoTrenchWidth = 2;
  struct Case {
    double dodatek, fi, szer;
  };
  // Whole centimetres, rounded up; 0.5 + 0.3 is no 0.81.
  for (const Case c : {Case{0.5, 315, 0.82}, Case{0.5, 300, 0.8}, Case{0.1, 200, 0.3}}) {
    u.e_AutoAdd2Diameter = c.dodatek;
    o.wezly[0].fi = {c.fi, c.fi};
    o.wezly[0].szer = {0, 0};
    przelicz_kolumne("fi");
    EXPECT_EQ(o.wezly[0].szer, (dwie_wart{c.szer, c.szer})) << c.fi;
  }
  u.e_AutoAdd2Diameter.reset();  // an empty box leaves the width
  o.wezly[0].szer = {0.9, 0.6};
  przelicz_kolumne("fi");
  EXPECT_EQ(o.wezly[0].szer, (dwie_wart{0.9, 0.6}));

  u.cb_AutoTrenchSlope = true;
  o.wezly[1].zag = {2, 2};
  o.wezly[1].szer = {1, 1};
  o.stala = 3;
  przelicz_kolumne("szer");
  EXPECT_NEAR(o.wezly[1].szer.s1, 7, eps);
  o.wezly[1].zag = {-1, -1};
  przelicz_kolumne("szer");
  EXPECT_EQ(o.wezly[1].szer.s1, 1) << "no negative slope width";
}

TEST_F(PrzeliczTest, UnnamedNodesAreNamedAndNumbered) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20, 30, 40, 50});
  o.wezly[0].wez = "s3";
  o.wezly[2].obiekt = "sump";
  o.wezly[3].obiekt = "rów";       // group "inne": no automatic prefix
  o.wezly[4].obiekt = "kolano";    // a fitting: none either
  o.wezly[5].obiekt = "Ściek";
  przelicz_kolumne("obiekt");
  const char* nazwy[] = {"s3", "", "s4", "", "", "Ś1"};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(o.wezly[i].wez, nazwy[i]) << i;

  u.rg_NodePrefix = 1;
  for (wezel& w : o.wezly) w.wez.clear();
  o.wezly[0].wez = "s3";
  przelicz_kolumne("wez");
  const char* stale[] = {"s3", "s4", "s5", "s6", "s7", "s8"};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(o.wezly[i].wez, stale[i]) << i;

  u.cb_NodeIncrementation = false;
  o.wezly[1].wez.clear();
  przelicz_kolumne("wez");
  EXPECT_EQ(o.wezly[1].wez, "s");

  u.cb_Node = false;
  o.wezly[1].wez.clear();
  przelicz_wszystko();
  EXPECT_EQ(o.wezly[1].wez, "");
}

TEST_F(PrzeliczTest, MaterialFollowsThePipeSystem) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10});
  p.biezacy_projekt.typoszeregi.resize(1);
  p.biezacy_projekt.typoszeregi[0].adds.material = "PVC";
  p.biezacy_projekt.typoszeregi[0].main.kod = 5;
  p.biezacy_projekt.typoszeregi[0].srednice = {"160"};
  // The recalculation finds each node's system and diameter first.
  o.wezly[0].tidx = 5;
  o.wezly[0].fi = {160, 160};
  o.wezly[1].tidx = 9;  // no such system
  o.wezly[1].fi = {160, 160};
  o.wezly[1].mat = "PE";
  przelicz_kolumne("kom");
  EXPECT_EQ(o.wezly[0].mat, "PVC");
  EXPECT_EQ(o.wezly[1].mat, "PE");
}

TEST_F(PrzeliczTest, VerticalArcsOnlyWhereTheChordFits) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 30, 40});
  for (wezel& w : o.wezly) w.ter = {60, 60};
  o.wezly[0].dno = o.wezly[1].dno = {50, 50};
  o.wezly[2].dno = o.wezly[3].dno = {58, 58};
  o.wezly[0].rad = 13;
  o.wezly[1].rad = 10.5;  // 20 m with a rise of 8 m: the chord is 21.54 m
  o.wezly[2].rad_h = -6;
  przelicz_kolumne("rad");
  EXPECT_NEAR(o.wezly[0].luk_x, 5, eps);
  EXPECT_NEAR(o.wezly[0].luk_y, 12, eps);
  EXPECT_NEAR(o.wezly[0].dlug_luk, 10.26, 0.01);
  EXPECT_EQ(o.wezly[1].luk_x, 0);
  EXPECT_EQ(o.wezly[1].dlug_luk, 0);
  EXPECT_NEAR(o.wezly[2].luk_y, -std::sqrt(36 - 25.0), eps);
  EXPECT_GT(o.wezly[2].dlug_luk, 10);

  // Nothing in the profile is a NaN or an infinity.
  for (const wezel& w : o.wezly)
    for (double v : {w.luk_x, w.luk_y, w.dlug_luk, w.spad, w.zag.s1, w.zag.s2, w.zag_ter.s1, w.dno.s2, w.kat})
      EXPECT_TRUE(std::isfinite(v));
}

TEST_F(PrzeliczTest, StepsRunOnlyForTheirColumns) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10});
  o.wezly[0].dlug = 20;  // would move the second node
  o.wezly[0].lin = {5, 5};
  o.wezly[0].lin_obl = {7, 7};
  o.wezly[0].ter_obl = {103, 103};
  o.wezly[0].dno = {100, 100};
  o.wezly[0].rad = 100;
  o.wezly[1].wsplx = 50;
  p.odcinki[0].teren_przeliczony = 0;
  przelicz_kolumne("kom");
  EXPECT_EQ(o.wezly[1].odl, 10);
  EXPECT_EQ(o.wezly[0].zag, (dwie_wart{0, 0}));
  EXPECT_EQ(o.wezly[0].zag_ter, (dwie_wart{3, 3})) << "the depth below the terrain always follows";
  EXPECT_EQ(o.wezly[0].lin_obl, (dwie_wart{5, 5}));
  EXPECT_EQ(o.wezly[0].luk_x, 0);
  EXPECT_EQ(o.wezly[0].dlug, 20) << "coordinates only for their own columns";
  EXPECT_EQ(p.odcinki[0].teren_przeliczony, 0);
  przelicz_kolumne("terp");
  EXPECT_EQ(p.odcinki[0].teren_przeliczony, 1);
}

TEST_F(PrzeliczTest, NoNaNOrInfinityFromFiniteInput) {
  // Random profiles in every mode, with arcs that fit and arcs that do not.
  std::mt19937 los(12345);
  std::uniform_real_distribution<double> r(-30, 30);
  for (int proba = 0; proba < 200; ++proba) {
    odcinek& o = test::profil_z_wezlami(p, {0, 10, 10, 25, 40, 41});
    o.stala = static_cast<std::uint8_t>(proba % 4);
    o.stala_odleglosci = static_cast<std::uint8_t>(proba / 4 % 2);
    o.rzedna = static_cast<std::uint8_t>(proba % 3);
    o.rownol = static_cast<std::uint8_t>(proba % 2);
    for (wezel& w : o.wezly) {
      w.ter = {100 + r(los), 100 + r(los)};
      w.dno = {95 + r(los), 95 + r(los)};
      w.zag = {2 + r(los) / 10, 2};
      w.spad = r(los) / 10;
      w.fi = {200 + 10 * r(los), 200};
      w.rad = proba % 5 == 0 ? 0 : r(los);
      w.rad_h = r(los);
      w.wsplx = r(los);
      w.wsply = r(los);
    }
    przelicz_wszystko();
    for (const wezel& w : o.wezly)
      for (double v : {w.dno.s1, w.dno.s2, w.zag.s1, w.zag_ter.s2, w.spad, w.dlug, w.kat, w.kierunek, w.luk_x, w.luk_y,
                       w.dlug_luk, w.szer.s1, w.ter_obl.s1, w.terp_obl.s2})
        ASSERT_TRUE(std::isfinite(v)) << proba;
    for (double t = -5; t < 50; t += 0.5) {
      const Point3D q = rzedna_dna(p, t, 0);
      ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.z)) << proba << " " << t;
    }
  }
}

}  // namespace
}  // namespace zen::model_recalc_test

/*
 * Checks how przygotuj_linie_terenu turns a profile's nodes and additional ordinates into one line
 * of points, and how interpolacja_rzednych_2 fills that line and writes the results back to the
 * profile. A test enters values first, then builds the line, then interpolates a range of its
 * points given by index. With the last argument false, terrain results land in the `_obl` pairs
 * and the entered pairs stay as they were, while an empty invert is filled in place. With true, a
 * straight line between the ends of the range overwrites the entered values themselves. A pair of
 * zeros counts as not entered.
 */
#include "model/column_map.h"
#include "model/interpolation.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

namespace zen::model_interpolation_test {
namespace {

// Tolerance for values that come out of a calculation; values that are merely copied or left alone
// are compared exactly.
constexpr double eps = 1e-9;

class InterpolacjaTest : public test::ProfilTest {
protected:

  // Builds the line of `rodzaj` for profile 0 and interpolates all of it for column `klucz`.
  std::vector<teren> interpoluj(rodzaj_linii rodzaj, std::string_view klucz) {
    // The line is built anew on each call, so it sees what a test has changed since the last one.
    // The profile needs at least one node, because the last index is size() - 1 and would wrap on
    // an empty line.
    std::vector<teren> linia = przygotuj_linie_terenu(p, 0, rodzaj);
    interpolacja_rzednych_2(p, linia, pozycja_kolumny(p, klucz), 0, 0, linia.size() - 1, false);
    return linia;
  }
  // An additional ordinate stands at `odl_wezla` + `odleglosc`, so (10, 5) lies at chainage 15. In
  // these tests `linia` 0 puts it on the existing terrain and 8 on the design terrain. Both sides
  // get the same value.
  static rzedne_npm rzedna(std::uint8_t linia, double odl_wezla, double odleglosc, double v, std::string opis = {}) {
    rzedne_npm r;
    r.linia = linia;
    r.odl_wezla = odl_wezla;
    r.odleglosc = odleglosc;
    r.para = {v, v};
    r.opis = std::move(opis);
    return r;
  }
};

TEST_F(InterpolacjaTest, FillsGapsBetweenKnownValuesAndLeavesTheEnteredPairEmpty) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
  o.wezly[0].ter = {101, 101};
  o.wezly[2].ter = {103, 103};
  interpoluj(linia_terenu, "ter");
  EXPECT_NEAR(o.wezly[1].ter_obl.s1, 102, eps);
  EXPECT_NEAR(o.wezly[1].ter_obl.s2, 102, eps);
  EXPECT_EQ(o.wezly[1].ter, (dwie_wart{0, 0}));
  EXPECT_EQ(o.wezly[0].ter_obl, (dwie_wart{101, 101}));
  ASSERT_EQ(o.linia_ter.size(), 3u) << "the profile keeps the interpolated line";
  EXPECT_NEAR(o.linia_ter[1].wart_obl.s1, 102, eps);
}

// The known values rise by 2 over 10, so carrying that slope outwards gives 101 - 2 = 99 at
// chainage 0 and 103 + 2 = 105 at chainage 30.
TEST_F(InterpolacjaTest, TerrainExtrapolatedBeyondTheEndsOrZeroAsTheOptionsSay) {
  struct Case {
    bool ekstrapolacja;
    double przed, po;
  };
  for (const Case c : {Case{true, 99, 105}, Case{false, 0, 0}}) {
    odcinek& o = test::profil_z_wezlami(p, {0, 10, 20, 30});
    o.wezly[1].ter = o.wezly[1].terp = {101, 101};
    o.wezly[2].ter = o.wezly[2].terp = {103, 103};
    // Both options change together, so one expected pair serves the existing and the design
    // terrain alike.
    u.cb_ExtrapolationGroundExists = u.cb_ExtrapolationGroundProj = c.ekstrapolacja;
    interpoluj(linia_terenu, "ter");
    interpoluj(linia_terenu_proj, "terp");
    for (auto pole : {&wezel::ter_obl, &wezel::terp_obl}) {
      EXPECT_NEAR((o.wezly[0].*pole).s1, c.przed, eps);
      EXPECT_NEAR((o.wezly[3].*pole).s2, c.po, eps);
    }
  }
}

TEST_F(InterpolacjaTest, OneKnownValueIsCarriedAndNoValueGivesZero) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
  o.wezly[1].ter = {101, 102};
  interpoluj(linia_terenu, "ter");
  EXPECT_EQ(o.wezly[0].ter_obl, (dwie_wart{101, 102}));
  EXPECT_EQ(o.wezly[2].ter_obl, (dwie_wart{101, 102}));

  o.wezly[1].ter = {0, 0};  // exactly the empty value: not entered
  // A leftover value that the interpolation must replace with 0; without it, an untouched node
  // could pass unnoticed.
  o.wezly[1].ter_obl = {7, 7};
  interpoluj(linia_terenu, "ter");
  for (const wezel& w : o.wezly) EXPECT_EQ(w.ter_obl, (dwie_wart{0, 0}));
}

TEST_F(InterpolacjaTest, LinesOneAndTwoAndTheInvertAreNotExtrapolated) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20, 30});
  for (wezel& w : o.wezly) w.lin_obl = w.dno = {0, 0};
  o.wezly[0].lin_obl = {55, 55};  // as built, kept before the first value
  o.wezly[1].lin = o.wezly[1].dno = {100, 100};
  o.wezly[3].lin = o.wezly[3].dno = {97, 97};
  interpoluj(linia_1, "lin");
  interpoluj(linia_dna, "dno");
  EXPECT_EQ(o.wezly[0].lin_obl, (dwie_wart{55, 55}));
  EXPECT_NEAR(o.wezly[2].lin_obl.s1, 98.5, eps);
  EXPECT_NEAR(o.wezly[2].dno.s2, 98.5, eps) << "empty inverts are filled";
  EXPECT_EQ(o.wezly[0].dno, (dwie_wart{0, 0}));
  EXPECT_TRUE(o.linia_lin.empty() || o.linia_lin[2].wart_obl.s1 == 0) << "the copy of line 1 is the line as built";
}

TEST_F(InterpolacjaTest, AdditionalOrdinatesJoinTheLineInChainageOrder) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
  o.wezly[0].ter = {100, 100};
  o.wezly[2].ter = {104, 104};
  // The entries are given out of order. "a" lands at 0 + 10 = 10 and "b" at 10 + 5 = 15; the one
  // at distance 0 from its node and the design one do not join, which leaves three nodes and two
  // ordinates.
  o.rzedne = {rzedna(0, 10, 5, 103, "b"), rzedna(0, 10, 0, 1, "ignored"), rzedna(0, 0, 10, 99, "a"),
              rzedna(8, 0, 2, 50, "design")};
  const std::vector<teren> linia = interpoluj(linia_terenu, "ter");
  ASSERT_EQ(linia.size(), 5u);
  const double odl[] = {0, 10, 10, 15, 20};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(linia[i].odl, odl[i]);
  EXPECT_EQ(linia[1].czy_wezel, 1) << "a node comes before an ordinate at its chainage";
  EXPECT_EQ(linia[2].opis, "a");
  EXPECT_EQ(linia[2].indeks, 2);
  EXPECT_NEAR(o.wezly[1].ter_obl.s1, 99, eps) << "the node takes the ordinate at its own chainage";
  EXPECT_NEAR(linia[3].wart_obl.s1, 103, eps);
}

TEST_F(InterpolacjaTest, DesignTerrainTakesOrdinatesAsTheOptionsSay) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10});
  o.rzedne = {rzedna(0, 0, 3, 100, "ex"), rzedna(8, 0, 6, 101, "des")};
  struct Case {
    bool teren_proj;
    std::uint8_t tryb;
    std::vector<std::string> opisy;
  };
  // The three cases give no ordinates, the existing-terrain ones with "^*" put before their
  // description, and the design-terrain ones.
  const Case cases[] = {{true, 0, {}}, {true, 1, {"^*ex"}}, {false, 0, {"des"}}};
  for (const Case& c : cases) {
    u.cb_TerrainProj = c.teren_proj;
    u.cb_AutoTerrainProjLikeTerrainExist = c.tryb;
    std::vector<std::string> opisy;
    for (const teren& pkt : przygotuj_linie_terenu(p, 0, linia_terenu_proj))
      if (pkt.czy_wezel == 0) opisy.push_back(pkt.opis);
    EXPECT_EQ(opisy, c.opisy);
  }
  // Both terrains: existing-terrain entries as entered values, design-terrain ones as values in force.
  const std::vector<teren> oba = przygotuj_linie_terenu(p, 0, linia_obu_terenow);
  // Points by chainage: node 0, the existing ordinate at 3, the design ordinate at 6, node 10.
  ASSERT_EQ(oba.size(), 4u);
  EXPECT_EQ(oba[1].wart_wpis, (dwie_wart{100, 100}));
  EXPECT_EQ(oba[1].wart_obl, (dwie_wart{0, 0}));
  EXPECT_EQ(oba[2].wart_obl, (dwie_wart{101, 101}));
  EXPECT_EQ(oba[2].wart_wpis, (dwie_wart{0, 0}));
}

TEST_F(InterpolacjaTest, LineKindsTakeTheirNodePairs) {
  // The node filled below stands at chainage 20, so it is point 1 of a sorted line but point 0 of
  // the invert line.
  odcinek& o = test::profil_z_wezlami(p, {20, 0});  // out of order
  wezel& w = o.wezly[0];
  w.ter = {1, 0};
  w.ter_obl = {9, 9};
  w.terp = {2, 2};
  w.terp_obl = {8, 8};
  w.lin = {3, 3};
  w.lin2 = {4, 4};
  w.dno = {5, 6};
  w.zag_ter = {0.5, 0.7};
  EXPECT_EQ(przygotuj_linie_terenu(p, 0, linia_terenu)[1].wart_obl, (dwie_wart{1, 9}))
      << "a side with a value replaces the one in force";
  EXPECT_EQ(przygotuj_linie_terenu(p, 0, linia_terenu_proj)[1].wart_wpis, (dwie_wart{2, 2}));
  EXPECT_EQ(przygotuj_linie_terenu(p, 0, linia_1)[1].wart_wpis, (dwie_wart{3, 3}));
  EXPECT_EQ(przygotuj_linie_terenu(p, 0, linia_2)[1].wart_wpis, (dwie_wart{4, 4}));
  const std::vector<teren> dno = przygotuj_linie_terenu(p, 0, linia_dna);
  EXPECT_EQ(dno[0].wart_obl, (dwie_wart{5, 6})) << "the invert line keeps the node order";
  const std::vector<teren> oba = przygotuj_linie_terenu(p, 0, linia_obu_terenow);
  EXPECT_EQ(oba[1].wart_wpis, (dwie_wart{9, 9}));
  EXPECT_EQ(oba[1].wart_obl, (dwie_wart{8, 8}));
  EXPECT_EQ(oba[1].polszer_s2, 0.7);
  EXPECT_EQ(o.linia_ter.size(), 2u);
  EXPECT_EQ(o.linia_terp.size(), 2u);
  EXPECT_EQ(o.linia_lin2.size(), 2u);
  // A profile without nodes gives an empty line and also clears the copy kept from the earlier
  // call.
  o.wezly.clear();
  EXPECT_TRUE(przygotuj_linie_terenu(p, 0, linia_terenu).empty());
  EXPECT_TRUE(o.linia_ter.empty());
}

// Half the object's width is scaled by `jedn_na_metr`, side 1 with the previous node's value and
// side 2 with the node's own. The building's width is the ninth field of `var`: 4 * 100 / 2 = 200
// and 4 * 200 / 2 = 400.
TEST_F(InterpolacjaTest, BuildingsAndDitchesGiveHalfWidths) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
  o.wezly[0].jedn_na_metr = 100;
  o.wezly[1].jedn_na_metr = 200;
  o.wezly[1].obiekt = "Budynek";
  o.wezly[1].var = "0|0|0|0|0|0|0|0|4";
  o.wezly[2].obiekt = "rów";
  o.wezly[2].var = "97|abc";  // unreadable width: the ditch's default 0.5
  const std::vector<teren> linia = przygotuj_linie_terenu(p, 0, linia_terenu);
  EXPECT_EQ(linia[1].polszer_s1, 200);
  EXPECT_EQ(linia[1].polszer_s2, 400);
  EXPECT_EQ(linia[2].polszer_s1, 0.5 * 200 / 2);
  EXPECT_EQ(przygotuj_linie_terenu(p, 0, linia_1)[2].polszer_s1, 0) << "ditches only on the terrain line";
}

// The line runs from 100 at chainage 0 to 106 at 30, giving 102, 103 and 104 at 10, 15 and 20. The
// 50 and the 1 entered in between are overwritten, the ordinate's in its own `para`.
TEST_F(InterpolacjaTest, AlwaysDrawsAStraightLineAsEnteredValues) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20, 30});
  o.wezly[0].ter = {100, 100};
  o.wezly[1].ter = {50, 50};
  o.wezly[3].ter = {106, 106};
  o.rzedne = {rzedna(0, 10, 5, 1)};
  std::vector<teren> linia = przygotuj_linie_terenu(p, 0, linia_terenu);
  interpolacja_rzednych_2(p, linia, pozycja_kolumny(p, "ter"), 0, 0, 4, true);
  EXPECT_NEAR(o.wezly[1].ter.s1, 102, eps);
  EXPECT_NEAR(o.wezly[2].ter.s2, 104, eps);
  EXPECT_NEAR(o.rzedne[0].para.s1, 103, eps);
  EXPECT_EQ(o.wezly[3].ter, (dwie_wart{106, 106}));
}

// The axis lies 0.15 above the invert for a diameter of 300. Halfway between 100.10 and 99.90 it
// is 100.00, which goes back to an invert of 99.85. The slope is then 0.10 over 10, or 1 percent.
TEST_F(InterpolacjaTest, AlwaysOnTheInvertWorksAtTheProfilesPipeReference) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
  o.rzedna = 1;  // axis
  for (wezel& w : o.wezly) w.fi = {300, 300};
  o.wezly[0].dno = {99.95, 99.95};  // axis 100.10
  o.wezly[2].dno = {99.75, 99.75};  // axis 99.90
  std::vector<teren> linia = przygotuj_linie_terenu(p, 0, linia_dna);
  interpolacja_rzednych_2(p, linia, pozycja_kolumny(p, "dno"), 0, 0, 2, true);
  EXPECT_NEAR(o.wezly[1].dno.s1, 99.85, eps);
  EXPECT_NEAR(o.wezly[1].dno.s2, 99.85, eps);
  EXPECT_EQ(o.wezly[0].dno.s2, 99.95);
  EXPECT_NEAR(o.wezly[0].spad, 1, 1e-9) << "the profile is recalculated";
}

// The range starts and ends at the same point, so there is no span to interpolate over. The second
// run must also replace the 100 left by the first.
TEST_F(InterpolacjaTest, ASinglePointHoldsItsOwnValue) {
  odcinek& o = test::profil_z_wezlami(p, {0});
  o.wezly[0].ter = {100, 100};
  interpoluj(linia_terenu, "ter");
  EXPECT_EQ(o.wezly[0].ter_obl, (dwie_wart{100, 100}));
  o.wezly[0].ter = {0, 0};
  interpoluj(linia_terenu, "ter");
  EXPECT_EQ(o.wezly[0].ter_obl, (dwie_wart{0, 0}));
}

}  // namespace
}  // namespace zen::model_interpolation_test

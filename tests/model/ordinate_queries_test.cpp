/*
 * Checks the lookups that take a distance along a profile and give the pipe invert, the terrain
 * level or the drawing position there. The tests build a small profile, set the node or line
 * values the lookup reads and compare with numbers worked out by hand. Invert and terrain lookups
 * answer brak_rzednej outside their range, while godl_bs carries on past the ends. For an arc,
 * przelicz has to run once the radius and inverts are set.
 */
#include "model/ordinate_queries.h"
#include "model/recalc.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zen::model_ordinate_queries_test {
namespace {

constexpr double eps = 1e-9;

class ZapytaniaTest : public test::ProfilTest {};

TEST_F(ZapytaniaTest, PipeInvertAlongTheSlopeInsideAndNoValueOutside) {
  odcinek& o = test::profil_z_wezlami(p, {0, 20});
  o.wezly[0].dno = {100, 100};
  o.wezly[0].spad = 1;
  struct Case {
    double t;
    Point3D wynik;
  };
  // A slope of 1 is one percent: 100 - 10 * 0.01 = 99.9 at 10 m. The node at 20 m ends the profile
  // and starts no section, so there is no invert there.
  const Case cases[] = {{10, {99.9, 0, 1}}, {0, {100, 0, 1}}, {20, {brak_rzednej, 1, 1}}, {-1, {brak_rzednej, 0, 1}}};
  for (const Case& c : cases) {
    const Point3D r = rzedna_dna(p, c.t, 0);
    EXPECT_NEAR(r.x, c.wynik.x, eps) << c.t;
    EXPECT_EQ(r.y, c.wynik.y) << c.t;
    EXPECT_EQ(r.z, c.wynik.z) << c.t;
  }
  p.ustawienia_przeliczenia.mnoznik_spadku = -1;
  EXPECT_NEAR(rzedna_dna(p, 10, 0).x, 100.1, eps);
  EXPECT_EQ(rzedna_dna(p, 10, 0).z, -1);

  test::profil_z_wezlami(p, {5});
  EXPECT_EQ(rzedna_dna(p, 9, 0), (Point3D{brak_rzednej, 0, 0})) << "one node: no slope";
  p.odcinki[0].wezly.clear();
  EXPECT_EQ(rzedna_dna(p, 0, 0).x, brak_rzednej);
  EXPECT_EQ(rzedna_dna(p, 0, 4).x, brak_rzednej);
}

TEST_F(ZapytaniaTest, PipeInvertOnAVerticalArc) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 30});
  o.wezly[0].dno = o.wezly[1].dno = {50, 50};
  o.wezly[0].rad = 13;
  przelicz(p, 0, false, 255);  // arc centre 5 m along and 12 m above
  // The centre stands 12 above the chord at 50, so at the centre's own distance the arc is at 62 -
  // 13 = 49.
  EXPECT_NEAR(rzedna_dna(p, 5, 0).x, 49, eps);
  EXPECT_NEAR(rzedna_dna(p, 0, 0).x, 50, eps);

  // No przelicz follows, so the lookup has to judge the new radius itself and not rely on the arc
  // worked out for 13.
  o.wezly[0].rad = 5;  // no arc of radius 5 fits a 10 m section
  EXPECT_EQ(rzedna_dna(p, 5, 0).x, brak_rzednej);

  // 20 m with a rise of 8 m: the chord (21.54 m) does not fit a radius of 10.5 m.
  o.wezly[1].rad = 10.5;
  o.wezly[2].dno = {58, 58};
  przelicz(p, 0, false, 255);
  for (double t : {10.0, 15.0, 20.0, 29.9}) EXPECT_EQ(rzedna_dna(p, t, 0).x, brak_rzednej) << t;
  EXPECT_EQ(o.wezly[1].luk_x, 0);
  EXPECT_EQ(o.wezly[1].luk_y, 0);
  EXPECT_EQ(o.wezly[1].dlug_luk, 0);
}

TEST_F(ZapytaniaTest, TerrainInterpolatedBetweenPointsOfTheWorkLine) {
  std::vector<teren> linia(2);
  linia[0].odl = 0;
  linia[0].wart_obl = {100, 100};
  linia[1].odl = 10;
  linia[1].wart_obl = {102, 102};
  p.odcinki[0].linia_ter = linia;
  const std::pair<double, double> cases[] = {{2.5, 100.5}, {0, 100}, {10, 102}, {10.01, brak_rzednej}, {-0.01, brak_rzednej}};
  for (auto [t, v] : cases) EXPECT_NEAR(rzedna_terenu(p, t, 0), v, eps) << t;
  EXPECT_EQ(rzedna_terenu_proj(p, 2.5, 0), brak_rzednej) << "the design line is empty";

  // A step: the point's incoming side exactly at it, its outgoing side just after.
  linia.insert(linia.begin() + 1, teren{});
  linia[1].odl = 5;
  linia[1].wart_obl = {101, 104};
  p.odcinki[0].linia_terp = linia;
  EXPECT_NEAR(rzedna_terenu_proj(p, 5, 0), 101, eps);
  // The line falls 0.4 per metre from 104, so the level here is 0.00004 lower, more than eps
  // allows.
  EXPECT_NEAR(rzedna_terenu_proj(p, 5.0001, 0), 104, 1e-3);
  EXPECT_NEAR(rzedna_terenu_proj(p, 7.5, 0), 103, eps);

  linia.resize(1);
  p.odcinki[0].linia_ter = linia;
  EXPECT_EQ(rzedna_terenu(p, 0, 0), brak_rzednej);
}

TEST_F(ZapytaniaTest, DrawingPositionInsideAndBeyondTheEnds) {
  odcinek& o = test::profil_z_wezlami(p, {10, 30, 40});
  o.wezly[0].jedn_na_metr = 200;
  o.wezly[1].jedn_na_metr = 100;
  o.wezly[1].x_rys = 4000;
  o.wezly[2].jedn_na_metr = 50;
  o.wezly[2].x_rys = 5000;
  const std::pair<double, double> cases[] = {{10, 0},     {20, 2000},    {30, 4000}, {35, 4500},
                                             {40, 5000},  {44, 5200},    {8, -400}};
  // Beyond the ends the factor of the nearest node carries on: 5000 + 4 * 50 = 5200 at 44 m and 0
  // - 2 * 200 = -400 at 8 m.
  for (auto [t, x] : cases) EXPECT_NEAR(godl_bs(p, t, 0), x, eps) << t;

  test::profil_z_wezlami(p, {10});
  EXPECT_EQ(godl_bs(p, 10, 0), brak_rzednej);
  p.odcinki[0].wezly.clear();
  EXPECT_EQ(godl_bs(p, 10, 0), brak_rzednej);
}

}  // namespace
}  // namespace zen::model_ordinate_queries_test

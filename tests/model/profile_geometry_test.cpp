/*
 * Checks the plane geometry behind a profile (deflection angles, arc centres and lengths) and the
 * values derived from its nodes: chords, diameters, scales, lengths, counts per section and new
 * node names. The plain tests pass points or a lone node; the fixture tests build profiles in the
 * shared project, alter fields and ask again. Impossible input has a fixed answer too: a circle
 * that does not fit or a missing profile gives a fallback such as 0, false or the midpoint.
 */
#include "model/profile_geometry.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zen::model_profile_geometry_test {
namespace {

constexpr double eps = 1e-9;

TEST(KatSkalarny, SignedDeflectionAtTheMiddlePoint) {
  struct Case {
    Point3D p1, p2, p3;
    int mnoz;
    double kat;
  };
  // Angles are in degrees, right turns positive and left turns negative. With mnoz -1 the angle is
  // taken against the way back, so straight on becomes 180. Two equal points leave a leg without a
  // direction and give 0.
  const Case cases[] = {
      {{0, 0}, {10, 0}, {20, 10}, 1, -45},  // left turn
      {{0, 0}, {10, 0}, {20, -10}, 1, 45},  // right turn
      {{0, 0}, {10, 0}, {20, 0}, 1, 0},     // straight on
      {{0, 0}, {0, 0}, {20, 10}, 1, 0},     // p1 = p2
      {{0, 0}, {10, 0}, {10, 0}, 1, 0},     // p2 = p3
      {{0, 0}, {10, 0}, {20, 0}, -1, 180},  // a branch measured back along the route
      {{0, 0}, {10, 0}, {10, 10}, -1, -90}, // the sign does not follow mnoz
      {{0, 0}, {0, 10}, {-10, 10}, 1, -90}, // vertical first leg, left turn
      {{0, 10}, {0, 0}, {-10, 0}, 1, 90},   // vertical first leg going down, right turn
      {{0, 0}, {10, 10}, {10, 20}, 1, -45}, // vertical second leg
  };
  for (const Case& c : cases) EXPECT_NEAR(kat_skalarny(c.p1, c.p2, c.p3, c.mnoz), c.kat, eps) << c.p3.x << c.p3.y;
}

TEST(KatSkalarny, ACosineRoundedPastMinusOneStillGives180) {
  // Collinear points whose cosine comes out a hair below -1 in floating point.
  const Point3D p1{0.1, 0.7}, p2{0.3, 2.1};
  // p3 continues the line from p1 through p2, scaled by 3.7. acos of a value below -1 is NaN, so
  // the cosine has to be kept within -1..1 first.
  const Point3D p3{p2.x + (p2.x - p1.x) * 3.7, p2.y + (p2.y - p1.y) * 3.7};
  const double kat = kat_skalarny(p1, p2, p3, -1);
  EXPECT_TRUE(std::isfinite(kat));
  EXPECT_NEAR(std::fabs(kat), 180, 1e-6);
}

TEST(CircleCenter, LeftOfTheChordForPositiveRadiusRightForNegative) {
  // Half the chord is 5, so the centre lies sqrt(13 * 13 - 5 * 5) = 12 off its midpoint; the sign
  // of the radius picks the side, seen from the first point towards the second.
  EXPECT_EQ(circle_center({0, 0}, {10, 0}, 13), (Point3D{5, 12, 0}));
  EXPECT_EQ(circle_center({0, 0}, {10, 0}, -13), (Point3D{5, -12, 0}));
  // No circle: the midpoint, never a NaN.
  EXPECT_EQ(circle_center({0, 0}, {20, 8}, 10.5), (Point3D{10, 4, 0}));
  EXPECT_EQ(circle_center({3, 4}, {3, 4}, 5), (Point3D{3, 4, 0}));
}

TEST(KatSrodkowy, TwiceTheArcSineOfHalfTheChordOverTheRadius) {
  EXPECT_NEAR(kat_srodkowy({5, 12}, {0, 0}, {10, 0}), 2 * std::asin(5.0 / 13) * 180 / M_PI, eps);
  EXPECT_EQ(kat_srodkowy({0, 0}, {0, 0}, {10, 0}), 0);    // radius 0
  // The radius is the distance from the centre to the first point, here 1; half the chord over it
  // is 5, which has no arc sine.
  EXPECT_EQ(kat_srodkowy({0, 1}, {0, 0}, {10, 0}), 0);    // chord longer than the diameter
}

TEST(ParametryLuku, CentreAndArcLengthOfASection) {
  wezel w;
  w.rad = 13;
  // The first two arguments are the ends along the profile, the next two their levels; the result
  // holds the centre in x and y and the arc length in z.
  const Point3D sag = parametry_luku(0, 10, 0, 0, w);
  EXPECT_NEAR(sag.x, 5, eps);
  EXPECT_NEAR(sag.y, 12, eps);
  EXPECT_NEAR(sag.z, 13 * 2 * std::asin(5.0 / 13), eps);
  EXPECT_NEAR(sag.z, 10.26, 0.01);
  w.rad = -13;
  const Point3D crest = parametry_luku(0, 10, 0, 0, w);
  EXPECT_NEAR(crest.y, -12, eps);
  EXPECT_NEAR(crest.z, sag.z, eps) << "an arc length is never negative";
  // The radius: rad_h when rad is 0, the larger one when both are set.
  w.rad = 0;
  w.rad_h = 13;
  EXPECT_NEAR(parametry_luku(0, 10, 0, 0, w).y, 12, eps);
  // A radius of 6 would put the centre only sqrt(36 - 25), about 3.3, above the chord; the
  // expected 12 belongs to 13.
  w.rad = 6;
  EXPECT_NEAR(parametry_luku(0, 10, 0, 0, w).y, 12, eps);
}

TEST(ParametryLuku, AChordThatDoesNotFitGivesNoArc) {
  wezel w;
  w.rad = 10.5;
  EXPECT_EQ(parametry_luku(0, 20, 0, 8, w), (Point3D{}));  // chord 21.54 > 21
  w.rad = 0;
  EXPECT_EQ(parametry_luku(0, 10, 0, 0, w), (Point3D{}));
}

class ProfilTest : public test::ProfilTest {};

TEST_F(ProfilTest, ArcIsValidComparesTheChordWithTheDiameter) {
  odcinek& o = test::profil_z_wezlami(p, {0, 20});
  struct Case {
    double rad, rad_h, wzniesienie;
    char typ;
    bool wynik;
    double dlug = 20;
  };
  // The diameter must exceed the chord, so 10 fails on 20 m and 10.01 passes. 'v' sets the size of
  // rad against the sloping chord, 'h' sets rad_h against the length, which is why 10.5 with a
  // rise of 8 fails for 'v' (21 < 21.54) and passes for 'h' (21 > 20). 'a' accepts either radius,
  // an unknown letter neither.
  const Case cases[] = {
      {10, 0, 0, 'v', false},    {10.01, 0, 0, 'v', true}, {10.5, 0, 8, 'v', false},  // chord 21.54
      {10.5, 0, 0, 'v', true},   {-10.5, 0, 0, 'v', true}, {0, 10.01, 0, 'h', true},
      {0, 10, 0, 'h', false},    {0, 10.5, 8, 'h', true},  // the horizontal radius against the length
      {10.01, 0, 0, 'h', false}, {0, 10.01, 0, 'a', true}, {10.01, 0, 0, 'a', true},
      {0, 0, 0, 'a', false},     {10.01, 0, 0, 'x', false},
      // 38.70 m falling 4.22 m: a chord of 38.929 m, whose half 19.4 does not reach.
      {19.4, 0, -4.22, 'v', false, 38.70}, {19.47, 0, -4.22, 'v', true, 38.70},
  };
  for (const Case& c : cases) {
    o.wezly[0].rad = c.rad;
    o.wezly[0].rad_h = c.rad_h;
    // The rise is taken between the inverts facing the section: s2 of its first node and s1 of the
    // next.
    o.wezly[0].dno.s2 = 100;
    o.wezly[1].dno.s1 = 100 + c.wzniesienie;
    o.wezly[0].dlug = c.dlug;
    EXPECT_EQ(arc_is_valid(p, 0, 0, c.typ), c.wynik) << c.rad << " " << c.rad_h << " " << c.typ;
    EXPECT_NEAR(*cieciwa(o, 0), std::hypot(c.dlug, c.wzniesienie), eps);
  }
  EXPECT_FALSE(cieciwa(o, 1).has_value()) << "the last node has no section";
  o.wezly[1].rad = 100;
  EXPECT_FALSE(arc_is_valid(p, 0, 1, 'a')) << "the last node has no section";
  EXPECT_FALSE(arc_is_valid(p, 7, 0, 'a'));
}

TEST_F(ProfilTest, FiTakesTheSectionAfterTheNodeAndTheLastSectionPastTheEnd) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
  o.wezly[0].fi = {100, 110};
  o.wezly[1].fi = {200, 210};
  o.wezly[2].fi = {300, 310};
  // Numbers below 0 fall to the first section; the last node and numbers past it take the last
  // section, so the 300 of node 2 is not returned.
  const std::pair<long, double> cases[] = {{-1, 100}, {0, 100}, {1, 200}, {2, 200}, {9, 200}};
  for (auto [nr, oczekiwana] : cases) EXPECT_EQ(fi(p, 0, nr, Strona::s1), oczekiwana) << nr;
  EXPECT_EQ(fi(p, 0, 1, Strona::s2), 210);

  test::profil_z_wezlami(p, {0});
  p.odcinki[0].wezly[0].fi = {160, 200};
  for (long nr : {-1L, 0L, 5L}) {
    EXPECT_EQ(fi(p, 0, nr, Strona::s1), 160);
    EXPECT_EQ(fi(p, 0, nr, Strona::s2), 200);
  }
  p.odcinki[0].wezly.clear();
  EXPECT_EQ(fi(p, 0, 0, Strona::s1), 0);
  EXPECT_EQ(fi(p, 3, 0, Strona::s1), 0);
}

TEST_F(ProfilTest, SkalaXFromTheNodeTheProfileOrTheDefault) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10});
  p.ustawienia_przeliczenia.domyslna_skala_x = 500;
  EXPECT_EQ(skalaX(p, 0, 0), 500u);
  o.pskalax = 250;
  EXPECT_EQ(skalaX(p, 0, 0), 500u) << "the profile's own scale only while switched on";
  o.pskala = 1;
  EXPECT_EQ(skalaX(p, 0, 0), 250u);
  o.wezly[0].scale = 100;
  EXPECT_EQ(skalaX(p, 0, 0), 100u);
  EXPECT_EQ(skalaX(p, 0, 1), 250u);
  // Profile 9 does not exist, so the default scale is asked for, and one that is not positive is
  // replaced by 100.
  for (std::int32_t bad : {0, -5}) {
    p.ustawienia_przeliczenia.domyslna_skala_x = bad;
    EXPECT_EQ(skalaX(p, 9, 0), 100u);
  }
}

TEST_F(ProfilTest, ObliczDlugosciGivesLengthsDrawingFactorsAndPositions) {
  odcinek& o = test::profil_z_wezlami(p, {5, 25, 35});
  o.wezly[1].scale = 1000;
  test::profil_z_wezlami(p, {0, 50}, 1).rysuj = 0;
  // A leftover value that the run with scales has to reset to 0.
  p.odcinki[1].dlugosc_rys = 7;
  test::profil_z_wezlami(p, {}, 2);
  p.ustawienia_przeliczenia.domyslna_skala_x = 500;

  oblicz_dlugosci(p, TrybDlugosci::dlugosci);
  EXPECT_EQ(o.dlugosc, 30);
  EXPECT_EQ(p.odcinki[1].dlugosc, 50);
  EXPECT_EQ(p.odcinki[2].dlugosc, 0);
  EXPECT_EQ(o.wezly[0].jedn_na_metr, 0) << "lengths only";

  oblicz_dlugosci(p, TrybDlugosci::dlugosci_ze_skala);
  EXPECT_EQ(o.wezly[0].jedn_na_metr, 200);  // mm at 1:500
  EXPECT_EQ(o.wezly[1].jedn_na_metr, 100);  // mm at 1:1000
  // 20 m * 200 = 4000, and the 10 m after it at 100 per metre bring the end to 5000.
  EXPECT_EQ(o.wezly[1].x_rys, 4000);
  EXPECT_EQ(o.wezly[2].x_rys, 5000);
  EXPECT_EQ(o.dlugosc_rys, 5000);
  EXPECT_EQ(p.odcinki[1].dlugosc_rys, 0) << "a profile that is not drawn";

  p.ustawienia_przeliczenia.cb_jedn = 3;  // metres
  oblicz_dlugosci(p, TrybDlugosci::all);
  EXPECT_NEAR(o.wezly[0].jedn_na_metr, 0.2, eps);

  p.ustawienia_przeliczenia.domyslna_skala_x = 0;
  oblicz_dlugosci(p, TrybDlugosci::all);
  EXPECT_TRUE(std::isfinite(o.wezly[0].jedn_na_metr));
  EXPECT_TRUE(std::isfinite(o.dlugosc_rys));
}

TEST_F(ProfilTest, CrossingsAndCasingPipesCountedPerSection) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
  for (double c : {-1.0, 0.0, 5.0, 10.0, 15.0, 20.0, 25.0}) {
    kolizja k;
    k.wezel_id = 1;
    k.odleglosc = c;
    o.kolizje.push_back(k);
  }
  o.kolizje.push_back(kolizja{});  // hangs from no node
  o.kolizje.back().odleglosc = 5;
  // Both ends of a section belong to it, so the crossing at 10 is counted for node 0 and again for
  // node 1. The one at -1 falls in no section.
  EXPECT_EQ(zlicz_kolizje_w_wezle(p, 0), 3u);  // 0, 5, 10
  EXPECT_EQ(zlicz_kolizje_w_wezle(p, 1), 3u);  // 10, 15, 20
  EXPECT_EQ(zlicz_kolizje_w_wezle(p, 2), 2u);  // 20 and 25, at or past the last node
  EXPECT_EQ(zlicz_kolizje_w_wezle(p, 3), 0u);

  struct Rura {
    double odleglosc, dlugosc;
  };
  // Lower ends: -3, 0, 4 (a pipe laid backwards from 9), 10, 19.5, 22.
  for (Rura r : std::initializer_list<Rura>{{-3, 2}, {0, 5}, {9, -5}, {10, 1}, {19.5, 3}, {22, 1}}) {
    oslonowa s;
    s.wezel_id = 2;
    s.odl_wezla = 0;
    s.odleglosc = r.odleglosc;
    s.dlugosc = r.dlugosc;
    o.oslonowe.push_back(s);
  }
  // A casing pipe is placed by its lower end, the smaller of odleglosc and odleglosc + dlugosc,
  // and a boundary belongs to the section it starts. The six pipes are thus counted once each: 3 +
  // 2 + 1.
  EXPECT_EQ(zlicz_oslonowe_w_wezle(p, 0), 3u);  // -3 before the first node, 0, 4
  EXPECT_EQ(zlicz_oslonowe_w_wezle(p, 1), 2u);  // 10, 19.5
  EXPECT_EQ(zlicz_oslonowe_w_wezle(p, 2), 1u);  // 22
  o.kolizje.clear();
  o.oslonowe.clear();
  EXPECT_EQ(zlicz_kolizje_w_wezle(p, 0), 0u);
  EXPECT_EQ(zlicz_oslonowe_w_wezle(p, 0), 0u);
}

TEST_F(ProfilTest, InkremNumbersAfterTheHighestNumberForThePrefix) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20, 30, 40});
  const char* nazwy[] = {"s3", "s12", "as5", "x", "s-40"};
  for (std::size_t i = 0; i < 5; ++i) o.wezly[i].wez = nazwy[i];
  // "as5" does not begin with the prefix and "s-40" has no plain number after it, so 12 is the
  // highest.
  EXPECT_EQ(inkrem(p, "s"), "s13");
  EXPECT_EQ(inkrem(p, "k"), "k1");

  o.wezly[3].wez = "abcdefgh41";
  EXPECT_EQ(inkrem(p, "abcdefgh"), "abcdefgh4") << "cut to 9 characters";
  o.wezly[3].wez = "s65535";
  EXPECT_EQ(inkrem(p, "s"), "s65536") << "the counter does not wrap";
  // The letter takes two bytes in UTF-8, so a cut at 9 bytes would break the fifth letter in half.
  o.wezly[3].wez = "ąąąąąąąą41";
  EXPECT_EQ(inkrem(p, "ąąąąąąąą"), "ąąąąąąąą4") << "characters, not bytes";
  o.wezly[3].wez = "ó7";
  EXPECT_EQ(inkrem(p, "ó"), "ó8");

  // Numbering over the whole project or over one profile.
  test::profil_z_wezlami(p, {0}, 1).wezly[0].wez = "s99";
  EXPECT_EQ(inkrem(p, "s"), "s100");
  p.ustawienia_przeliczenia.cb_WholeProjectNodeIncrementation = false;
  // Without the project-wide option the first profile is searched, whose highest is s12 again
  // since s65535 was overwritten; the third argument picks another profile.
  EXPECT_EQ(inkrem(p, "s"), "s13");
  EXPECT_EQ(inkrem(p, "s", 1), "s100");
}

}  // namespace
}  // namespace zen::model_profile_geometry_test

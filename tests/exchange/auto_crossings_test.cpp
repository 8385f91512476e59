/*
 * Checks how crossings and plot boundaries are found where routes meet in plan, from the bare
 * intersection of two segments up to the entries stored on profiles. The fixture builds routes in
 * the shared project `p`, then a search reads their nodes and appends to the profiles' `kolizje`
 * or `granice` lists, which the tests inspect. Because a search appends, a test that runs it again
 * must clear those lists first or count on the older entries. Network type, `istniejacy`, the
 * rounding mode and the schematic callback in `plan` are what the cases vary.
 */
#include "exchange/auto_crossings.h"

#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zen::test {
namespace {

TEST(PunktPrzecDwochOdc, IntersectionTable) {
  struct Przypadek {
    const char* opis;
    // Segment ends in the order x1, y1, x2, y2, as they are passed on below.
    double o1[4], o2[4];
    double x, y, z;  // x, y not checked for "no point" cases when z is 0 and x is brak
  };
  // Expected in both x and y when the lines have no single common point. Lines that do meet, but
  // outside the segments, still give their point with z = 0: y = x and y = 5 - x meet at (2.5,
  // 2.5).
  constexpr double brak = 4294967295.0;
  const Przypadek przypadki[] = {
      {"crossing", {0, 0, 10, 10}, {0, 10, 10, 0}, 5, 5, 1},
      {"touching at an end", {0, 0, 10, 0}, {10, -5, 10, 5}, 10, 0, 1},
      {"end meets end at a slant", {0, 0, 3, 7}, {3, 7, 11, -2}, 3, 7, 1},
      {"lines meet past the segments", {0, 0, 1, 1}, {5, 0, 4, 1}, 2.5, 2.5, 0},
      {"parallel", {0, 0, 10, 5}, {0, 1, 10, 6}, brak, brak, 0},
      {"overlapping", {0, 0, 10, 5}, {2, 1, 12, 6}, brak, brak, 0},
      {"both horizontal", {0, 0, 10, 0}, {5, 0, 15, 0}, brak, brak, 0},
      {"vertical x horizontal", {4, -3, 4, 3}, {-1, 2, 9, 2}, 4, 2, 1},
      {"horizontal x vertical", {-1, 2, 9, 2}, {4, -3, 4, 3}, 4, 2, 1},
      {"both vertical", {1, 0, 1, 5}, {1, 2, 1, 9}, brak, brak, 0},
      {"vertical to 1e-8", {1, 0, 1.000000001, 5}, {0, 2, 3, 2}, 1, 2, 1},
  };
  for (const Przypadek& c : przypadki) {
    const Point3D p =
        punkt_przec_dwoch_odc(c.o1[0], c.o1[1], c.o1[2], c.o1[3], c.o2[0], c.o2[1], c.o2[2], c.o2[3]);
    EXPECT_EQ(p.z, c.z) << c.opis;
    // The tolerance also covers the nearly vertical row: at y = 2 its exact x is 1 + 1e-9 * 2/5,
    // only 4e-10 away from 1.
    EXPECT_NEAR(p.x, c.x, 1e-9) << c.opis;
    EXPECT_NEAR(p.y, c.y, 1e-9) << c.opis;
  }
}

// Two routes in plan: profile 0 (network `a`) along y = 0 from x = 0 to 20
// through a node at x = 10, profile 1 (network `b`) along x = 10 from y = -5
// to 5, so the routes meet on the inner node of profile 0.
class AutoKolizjeTest : public ProfilTest {
protected:
  // Replaces the nodes of profile `tab`, adding profiles up to it if needed. Its crossing and
  // boundary lists are left alone. Chainages are summed from the plan distances: (1,1), (11,1),
  // (21,1) give 0, 10, 20.
  void trasa(std::size_t tab, char16_t typ, std::initializer_list<std::pair<double, double>> punkty) {
    std::vector<double> odl;
    double s = 0;
    const std::pair<double, double>* poprzedni = nullptr;
    for (const auto& pt : punkty) {
      if (poprzedni) s += std::hypot(pt.first - poprzedni->first, pt.second - poprzedni->second);
      odl.push_back(s);
      poprzedni = &pt;
    }
    while (p.odcinki.size() <= tab) p.odcinki.emplace_back();
    // Taken only after the list has grown, since emplace_back may move the profiles and leave an
    // earlier reference dangling.
    odcinek& o = p.odcinki[tab];
    o.wezly.clear();
    std::size_t i = 0;
    for (const auto& pt : punkty) {
      wezel w = czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.odl = odl[i];
      w.wsplx = pt.first;
      w.wsply = pt.second;
      // 100 for profile 0 and 200 for profile 1, so the `srednica` of a crossing shows which route
      // it was taken from.
      w.fi = {static_cast<double>(100 * (tab + 1)), static_cast<double>(100 * (tab + 1))};
      o.wezly.push_back(w);
      ++i;
    }
    o.networktype = typ;
    o.idp = static_cast<std::uint16_t>(tab + 1);
    o.istniejacy = 1;
  }
  UslugiPlanu plan;
};

// The routes meet at (11, 1), the node shared by both segments of profile 0. One meeting counts as
// 1 in `dodane` although both profiles get an entry.
TEST_F(AutoKolizjeTest, PointOnANodeIsFoundOnceAndMirrored) {
  trasa(0, u'k', {{1, 1}, {11, 1}, {21, 1}});
  trasa(1, u'w', {{11, -4}, {11, 6}});
  const WynikSzukania w = auto_dodaj_kolizje(p, plan, false);
  EXPECT_EQ(w.dodane, 1);
  ASSERT_EQ(p.odcinki[0].kolizje.size(), 1u);
  ASSERT_EQ(p.odcinki[1].kolizje.size(), 1u);
  const kolizja& a = p.odcinki[0].kolizje[0];
  // The point belongs to the segment that ends there: 10 m from node 1, not 0 m from node 2.
  EXPECT_EQ(a.wezel_id, 1);
  EXPECT_DOUBLE_EQ(a.odleglosc, 10);
  EXPECT_EQ(a.srednica, 200);
  // Profile numbers in an entry start at 1, whereas `profile_z_kolizjami` below holds indices from
  // 0.
  EXPECT_EQ(a.profil_pol, 2);
  EXPECT_EQ(a.wezel_pol, 1);
  EXPECT_DOUBLE_EQ(a.odl_pol, 5);
  EXPECT_EQ(a.automatyczna, 1);
  EXPECT_EQ(a.projektowana, 1);
  EXPECT_NEAR(std::abs(a.kat), 90, 1e-9);
  const kolizja& b = p.odcinki[1].kolizje[0];
  EXPECT_EQ(b.wezel_id, 1);
  EXPECT_DOUBLE_EQ(b.odleglosc, 5);
  EXPECT_EQ(b.srednica, 100);
  EXPECT_EQ(b.profil_pol, 1);
  EXPECT_DOUBLE_EQ(b.odl_pol, 10);
  EXPECT_EQ(w.profile_z_kolizjami, (std::vector<std::uint16_t>{0, 1}));
  // A second run adds the same entries again.
  EXPECT_EQ(auto_dodaj_kolizje(p, plan, false).dodane, 1);
  EXPECT_EQ(p.odcinki[0].kolizje.size(), 2u);
}

TEST_F(AutoKolizjeTest, SameNetworkTypeIsNeverPaired) {
  trasa(0, u'k', {{1, 1}, {21, 1}});
  trasa(1, u'k', {{11, -4}, {11, 6}});
  EXPECT_EQ(auto_dodaj_kolizje(p, plan, false).dodane, 0);
  EXPECT_TRUE(p.odcinki[0].kolizje.empty());
  // Plot boundaries pair them whatever their type: the route from a file has no flag.
  p.odcinki[1].istniejacy = 0;
  EXPECT_EQ(auto_dodaj_granice(p, plan, true).dodane, 1);
  ASSERT_EQ(p.odcinki[0].granice.size(), 1u);
  EXPECT_DOUBLE_EQ(p.odcinki[0].granice[0].odleglosc, 10);
  EXPECT_EQ(p.odcinki[0].granice[0].automatyczna, 1);
  EXPECT_TRUE(p.odcinki[1].granice.empty());
}

// A depth may follow the medium after a bar, with a comma or a point. A nonzero depth argument
// wins over it (3 over 2,5), while "0" or an empty one lets it through. With neither, the depth is
// 0 and so is `zag_priorytet`.
TEST_F(AutoKolizjeTest, MediumAndDepthOfRoutesFromAFile) {
  struct Przypadek {
    const char* medium;
    const char* zaglebienie;
    const char* wynik_medium;
    double wynik_zag;
    int priorytet;
  };
  const Przypadek przypadki[] = {
      {"Gaz|2,5", "0", "Gaz", 2.5, 1},
      {"Gaz| 1.25 ", "", "Gaz", 1.25, 1},
      {"Gaz|abc", "0", "Gaz", 0, 0},
      {"Woda", "1,5", "Woda", 1.5, 1},
      {"Gaz|2,5", "3", "Gaz", 3, 1},
  };
  for (const Przypadek& c : przypadki) {
    // Without this the next row would read the crossing of the previous one, as `trasa` keeps the
    // old lists.
    p.odcinki.clear();
    trasa(0, u'k', {{0, 0}, {20, 0}});
    trasa(1, u'x', {{10, -5}, {10, 5}});
    p.odcinki[1].istniejacy = 0;
    const WynikSzukania w = auto_dodaj_kolizje(p, plan, true, {c.medium, c.zaglebienie});
    ASSERT_EQ(w.dodane, 1) << c.medium;
    const kolizja& k = p.odcinki[0].kolizje[0];
    EXPECT_EQ(k.medium, c.wynik_medium);
    EXPECT_DOUBLE_EQ(k.zaglebienie, c.wynik_zag) << c.medium << " " << c.zaglebienie;
    EXPECT_EQ(k.zag_priorytet, c.priorytet) << c.medium << " " << c.zaglebienie;
    // A route with `istniejacy` 0 is not referred to by number and gets no mirrored entry.
    EXPECT_EQ(k.profil_pol, 0);
    EXPECT_TRUE(p.odcinki[1].kolizje.empty());
  }
  // A depth that is no number adds nothing.
  const WynikSzukania zly = auto_dodaj_kolizje(p, plan, true, {"Gaz", "1,2,3"});
  EXPECT_FALSE(zly.blad.empty());
  EXPECT_EQ(zly.dodane, 0);
  EXPECT_EQ(p.odcinki[0].kolizje.size(), 1u);
}

TEST_F(AutoKolizjeTest, DistancesRoundToCentimetresInBothModes) {
  // The crossing lies 3.125 m from the first node: ties go to even, or up.
  trasa(0, u'k', {{0, 0}, {20, 0}});
  // 3.125 is exact in binary, so 312.5 cm is a true tie: 312 to the even neighbour, 313 upwards.
  trasa(1, u'w', {{3.125, -5}, {3.125, 5}});
  p.ustawienia_modelu.forma.zaokraglanie = RoundingMode::nearest_even;
  auto_dodaj_kolizje(p, plan, false);
  EXPECT_DOUBLE_EQ(p.odcinki[0].kolizje.at(0).odleglosc, 3.12);
  // Both lists are emptied, or at(0) would still return the entry rounded in the first mode.
  p.odcinki[0].kolizje.clear();
  p.odcinki[1].kolizje.clear();
  p.ustawienia_modelu.forma.zaokraglanie = RoundingMode::upward;
  auto_dodaj_kolizje(p, plan, false);
  EXPECT_DOUBLE_EQ(p.odcinki[0].kolizje.at(0).odleglosc, 3.13);
}

TEST_F(AutoKolizjeTest, WithoutCoordinatesTheSchematicPlacesTheNodes) {
  trasa(0, u'k', {{0, 0}, {0, 0}});
  trasa(1, u'w', {{0, 0}, {0, 0}});
  // Schematic units: at the default scale 1:100 in millimetres a metre is 1000 units.
  plan.poz_schematu = [](std::uint16_t tab, std::uint16_t wez) -> std::optional<std::pair<double, double>> {
    // `wez` counts from 0: profile 0 runs from (0, 0) to (100, 0) and profile 1 from (40, -50) to
    // (40, 50). They cross 40 units along, and 40 / 1000 is the 0.04 m expected below.
    if (tab == 0) return std::pair{wez * 100.0, 0.0};
    return std::pair{40.0, wez * 100.0 - 50};
  };
  EXPECT_EQ(auto_dodaj_kolizje(p, plan, false).dodane, 1);
  EXPECT_DOUBLE_EQ(p.odcinki[0].kolizje.at(0).odleglosc, 0.04);
  // Without a layout no node has a place: nothing is found.
  p.odcinki[0].kolizje.clear();
  EXPECT_EQ(auto_dodaj_kolizje(p, UslugiPlanu{}, false).dodane, 0);
}

}  // namespace
}  // namespace zen::test

// The terrain hatch: cutting intervals out of the terrain pieces, the ticks
// along a piece, and the profile's hatch type in a drawing.
#include "profile_drawing/terrain_hatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace zen::profile_drawing_terrain_hatch_test {
namespace {

using Zakres = std::pair<double, double>;

std::vector<Zakres> zakresy(const std::vector<KreskaTerenu>& k) {
  std::vector<Zakres> r;
  for (const KreskaTerenu& x : k)
    if (!x.usuniety) r.emplace_back(x.a.x, x.b.x);
  return r;
}

TEST(WykluczZKresek, EachOverlapCase) {
  struct Przypadek {
    double od, do_;
    std::vector<Zakres> zostaje, opisy;
  };
  const Przypadek przypadki[] = {
      {10, 20, {{0, 10}, {20, 30}}, {{10, 20}}},  // inside: split in two
      {-5, 12, {{12, 30}}, {{0, 12}}},            // start covered
      {25, 40, {{0, 25}}, {{25, 30}}},            // end covered
      {0, 30, {}, {{0, 30}}},                     // covered whole
      {40, 50, {{0, 30}}, {}},                    // apart
      {20, 10, {{0, 10}, {20, 30}}, {{10, 20}}},  // given end first: the same stretch
  };
  for (const Przypadek& c : przypadki) {
    std::vector<KreskaTerenu> kreski{{{0, 3, 0}, {30, 0, 0}, false, -1}}, opisy;
    wyklucz_z_kresek(kreski, opisy, c.od, c.do_, 2);
    EXPECT_EQ(zakresy(kreski), c.zostaje) << c.od << ".." << c.do_;
    EXPECT_EQ(zakresy(opisy), c.opisy) << c.od << ".." << c.do_;
    for (const KreskaTerenu& o : opisy) {
      EXPECT_EQ(o.opis, 2);
      // The cut parts stay on the terrain line y = 3 - x / 10.
      EXPECT_NEAR(o.a.y, 3 - o.a.x / 10, 1e-12);
      EXPECT_NEAR(o.b.y, 3 - o.b.x / 10, 1e-12);
    }
    // Without a description nothing is kept of the parts cut out.
    std::vector<KreskaTerenu> bez{{{0, 3, 0}, {30, 0, 0}, false, -1}}, nic;
    wyklucz_z_kresek(bez, nic, c.od, c.do_, -1);
    EXPECT_TRUE(nic.empty());
    EXPECT_EQ(zakresy(bez), c.zostaje);
  }
}

TEST(WykluczZKresek, APieceCutOutWholeIsPassedOverByLaterCutsWhereverItLies) {
  // A real piece at x = 0 .. 0 (a vertical step at the origin) is cut like any other.
  std::vector<KreskaTerenu> kreski{{{0, 0, 0}, {0, 5, 0}, false, -1}, {{0, 5, 0}, {20, 5, 0}, false, -1}}, opisy;
  wyklucz_z_kresek(kreski, opisy, -1, 5, 0);
  EXPECT_EQ(zakresy(kreski), (std::vector<Zakres>{{5, 20}}));
  EXPECT_EQ(zakresy(opisy), (std::vector<Zakres>{{0, 0}, {0, 5}}));
  wyklucz_z_kresek(kreski, opisy, -1, 8, 1);
  EXPECT_EQ(zakresy(kreski), (std::vector<Zakres>{{8, 20}}));
  EXPECT_EQ(opisy.size(), 3u);  // only the live piece gave a part
}

TEST(KreskiGruntu, TicksLeanDownLeftInThreeOnOneOffAndStayWithinTheSegment) {
  const double K = 1000;
  const std::vector<KreskaTerenu> t = kreski_gruntu({0, 0, 0}, {K, 0, 0}, "grunt", K);
  ASSERT_GE(t.size(), 5u);
  const double oczekiwane[] = {60, 120, 150, 180, 240};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(t[i].a.x, oczekiwane[i], 1e-3) << i;
  for (const KreskaTerenu& k : t) {
    EXPECT_NEAR(k.b.x - k.a.x, -70 / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(k.b.y - k.a.y, -70 / std::sqrt(2.0), 1e-3);
    EXPECT_GE(k.b.x, 0);
  }
  EXPECT_TRUE(kreski_gruntu({0, 0, 0}, {59, 0, 0}, "grunt", K).empty());
  EXPECT_TRUE(kreski_gruntu({0, 0, 0}, {K, 0, 0}, "brak", K).empty());
  EXPECT_TRUE(kreski_gruntu({5, 5, 0}, {5, 5, 0}, "grunt", K).empty());
}

TEST(SlowoKreskowania, OnlyTheTwoKnownTypesHaveAWord) {
  EXPECT_EQ(slowo_kreskowania(0), "brak");
  EXPECT_EQ(slowo_kreskowania(1), "grunt");
  EXPECT_EQ(slowo_kreskowania(2), "");
  EXPECT_EQ(slowo_kreskowania(255), "");
}

}  // namespace
}  // namespace zen::profile_drawing_terrain_hatch_test

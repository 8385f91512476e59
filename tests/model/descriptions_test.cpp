#include "model/descriptions.h"

#include <gtest/gtest.h>

namespace zen::model_descriptions_test {
namespace {

TEST(CzyscKomentarz, TakesTheNumbersAfterTheAtApart) {
  const struct {
    std::string_view oryg;
    char sep;
    std::string_view expected;
  } cases[] = {
      {"abc @12/3 def", ',', "abc @12 def|12|3|"},
      {"abc @12 def", ',', "abc @12 def|12||"},
      {"abc @_x", ',', "abc @_x"},
      {"abc", ',', "abc"},
      // Only the two numbers take the separator; the comment keeps its own characters.
      {"x @1.5/2", ',', "x @1.5|1,5|2|"},
      {"x @1,5/2.25", '.', "x @1,5|1.5|2.25|"},
      // Two slashes: no numbers, and the comment loses only the character after the "@".
      {"k @1/2/3", ',', "k @/2/3|||"},
      // A slash that ends the run opens no further line: one line gives no numbers...
      {"k @12/ x", ',', "k @2/ x|||"},
      // ...and after two numbers it is kept.
      {"k @12/3/ x", ',', "k @12/ x|12|3|"},
      {"@", ',', "@|||"},
      {"k @ x", ',', "k @ x|||"},
      {"ó @7/8 ż", ',', "ó @7 ż|7|8|"},
  };
  for (const auto& c : cases) EXPECT_EQ(czysc_komentarz(c.oryg, c.sep), c.expected) << c.oryg;
}

}  // namespace
}  // namespace zen::model_descriptions_test

#include "model/recalc.h"
#include "support/profile_builder.h"

namespace zen::model_descriptions_test {
namespace {

// A pipe from 101.5 to 101.0 over 20 m, terrain 103 to 104; the first section
// is DN200, the second DN160.
class PipeDescription : public test::ProfilTest {
protected:
  void SetUp() override {
    test::ProfilTest::SetUp();
    odcinek& o = test::profil_z_wezlami(p, {0, 20, 40});
    o.stala = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      wezel& w = o.wezly[i];
      w.ter = {103.0 + 0.5 * static_cast<double>(i), 103.0 + 0.5 * static_cast<double>(i)};
      w.dno = {101.5 - 0.25 * static_cast<double>(i), 101.5 - 0.25 * static_cast<double>(i)};
    }
    o.wezly[0].mat = "PVC";
    o.wezly[0].fi = {200, 200};
    o.wezly[1].fi = {160, 200};
    o.wezly[1].mat = "PE";
    przelicz(p, 0, false, 255);
  }
};

TEST_F(PipeDescription, PlaceholdersAtTheNodeAndAlongThePipe) {
  EXPECT_EQ(uzupelnij_opis(p, "@m@d @r", 0, 0, 0, false, false, '.'), "PVC200 101.50");
  EXPECT_EQ(uzupelnij_opis(p, "@m@d @r", 0, 0, 0, false, false, ','), "PVC200 101,50");
  // Left of node 1 is the section before it: DN200 and the node's incoming invert.
  EXPECT_EQ(uzupelnij_opis(p, "@d/@o @r @z", 1, 0, 0, false, true, '.'), "200/200 101.25 2.25");
  // Right of it: DN160; "@o" (the other diameter) only where the two differ.
  EXPECT_EQ(uzupelnij_opis(p, "@d/@o", 1, 0, 0, false, false, '.'), "160/200");
  EXPECT_EQ(uzupelnij_opis(p, "@d/@o", 0, 0, 0, false, false, '.'), "200/@o");
  // Halfway along the first pipe: the invert there and the depth below the terrain.
  EXPECT_EQ(uzupelnij_opis(p, "@r @z", 0, 0, 10, false, false, '.'), "101.38 1.88");
  // Through an object the node's own invert stands.
  EXPECT_EQ(uzupelnij_opis(p, "@r", 0, 0, 10, true, false, '.'), "101.50");
  // Each placeholder once, at its first occurrence.
  EXPECT_EQ(uzupelnij_opis(p, "@m @m", 0, 0, 0, false, false, '.'), "PVC @m");
}

TEST_F(PipeDescription, NoInvertOutsideTheProfileKeepsThePlaceholders) {
  EXPECT_EQ(uzupelnij_opis(p, "@m @r @z", 2, 0, 5, false, false, '.'), " @r @z");
  EXPECT_EQ(uzupelnij_opis(p, "@r", 9, 0, 0, false, false, '.'), "@r");
}

}  // namespace
}  // namespace zen::model_descriptions_test

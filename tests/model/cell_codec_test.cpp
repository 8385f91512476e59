/*
 * Checks the functions that turn the text of a table cell into numbers and back, for a single
 * number or a "left/right" pair, with a comma or a point as the decimal separator. Most tests are
 * tables with one row per input, and the row's text is printed when a check fails. Reading a cell
 * goes through a test program, because an unreadable number opens a message box that the fakes
 * record, and because the defaults of an object are worked out from the nodes of its profile. The
 * pair, rounding and comment functions need only plain values.
 */
#include "model/cell_codec.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace zen::model_cell_codec_test {
namespace {

// googletest builds a new fixture for each test, so the list of recorded messages holds nothing
// from another test.
class CellCodec : public ::testing::Test {
protected:
  test::TestProgram t{false};
  std::vector<platform::AskedMessage>& asked() { return t.fakes.messages.asked; }
};

TEST_F(CellCodec, WyciagDecodesNumbersAndPairsWithEitherSeparator) {
  struct Case {
    const char* text;
    char sep;
    double s1, s2, min, max;
  };
  // The sides keep their written order while min and max are compared by value: "-1,5/-3" has s1 =
  // -1.5 and s2 = -3, but min = -3 and max = -1.5. A missing side counts as 0 and takes part in
  // the comparison, so "12/" has min 0 and max 12.
  const std::vector<Case> cases = {
      {"12,5/13", ',', 12.5, 13, 12.5, 13},
      {"12.5/13", '.', 12.5, 13, 12.5, 13},
      {"/13", ',', 0, 13, 0, 13},
      {"12/", '.', 12, 0, 0, 12},
      {"/", ',', 0, 0, 0, 0},
      {"-1,5/-3", ',', -1.5, -3, -3, -1.5},
      {"7,25", ',', 7.25, 7.25, 7.25, 7.25},  // one number: the selector is not used
      {" 7.25 ", '.', 7.25, 7.25, 7.25, 7.25},
      {"1E3", '.', 1000, 1000, 1000, 1000},
      // A pair with an unreadable side is 0 with no message.
      {"12.5/13", ',', 0, 0, 0, 0},
      {"a/13", '.', 0, 0, 0, 0},
      {"1/2/3", '.', 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wyciag(t.p(), c.text, "s1", c.sep), c.s1) << c.text << " sep " << c.sep;
    EXPECT_EQ(wyciag(t.p(), c.text, "s2", c.sep), c.s2) << c.text << " sep " << c.sep;
    EXPECT_EQ(wyciag(t.p(), c.text, "min", c.sep), c.min) << c.text << " sep " << c.sep;
    EXPECT_EQ(wyciag(t.p(), c.text, "max", c.sep), c.max) << c.text << " sep " << c.sep;
  }
  // This covers the malformed pairs too: their four reads each gave 0 without a message. It has to
  // stand before the next call, whose unknown selector is checked only for its result.
  EXPECT_TRUE(asked().empty());
  EXPECT_EQ(wyciag(t.p(), "12/13", "inna", '.'), 0);
}

TEST_F(CellCodec, AnUnreadableNumberShowsTheErrorBoxAndGivesZero) {
  // The program title becomes the caption of the error box, so it is set before the first read.
  t.p().tytul_programu = "Zentaril";
  // A character that shows nothing is named by its code: the quote never
  // looks like a valid number.
  const std::pair<const char*, const char*> cases[] = {
      {"12,5", "12,5"}, {"abc", "abc"}, {"", ""}, {"1\u200B2", "1\\u200B2"}, {"57\u00AD", "57\\u00AD"}};
  for (const auto& [text, shown] : cases) {
    // Emptying the record for each row lets the size check below prove that one read shows exactly
    // one box.
    asked().clear();
    EXPECT_EQ(wyciag(t.p(), text, "s1", '.'), 0) << text;
    ASSERT_EQ(asked().size(), 1u) << text;
    EXPECT_EQ(asked()[0].text, std::string("Niepoprawny format danych: \n\" ") + shown + " \"");
    EXPECT_EQ(asked()[0].caption, "Zentaril");
    EXPECT_EQ(asked()[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(asked()[0].icon, platform::Icon::Error);
  }
}

// The pair {3, 3} stands for a cell with one number, {3, 4} for a cell with two. An unknown
// selector gives 0.
TEST(CellCodecPairs, Wyciag2NwstaAndWsta) {
  // pair, selector, result
  const std::vector<std::tuple<dwie_wart, const char*, double>> sides = {
      {{3, 3}, "s2", 3},  {{3, 3}, "min", 3}, {{3, 4}, "s1", 3},  {{3, 4}, "s2", 4},
      {{3, 4}, "min", 3}, {{4, 3}, "min", 3}, {{3, 4}, "max", 4}, {{4, 3}, "max", 4},
      {{3, 4}, "x", 0},
  };
  for (const auto& [pair, co, result] : sides) EXPECT_EQ(wyciag2(pair, co), result) << co;

  // A pair with equal sides is replaced as a whole, so {3, 3} stays a single number and becomes
  // {5, 5}. With different sides only the first one changes.
  EXPECT_EQ(nwsta(5, {3, 3}), (dwie_wart{5, 5}));
  EXPECT_EQ(nwsta(5, {3, 4}), (dwie_wart{5, 4}));

  // text, new side, where, result
  const std::vector<std::tuple<const char*, const char*, const char*, const char*>> texts = {
      {"3", "5", "s1", "5"},       {"3", "5", "s2", "5"},      {"3/4", "5", "s1", "5/4"},
      {"3/4", "5", "s2", "3/5"},   {"/4", "5", "s1", "5/4"},   {"3/", "5", "s2", "3/5"},
      {"3/4", "5", "min", ""},
  };
  // The text version follows the same idea: "3" has no second side, so "s1" and "s2" both replace
  // it entirely, while in "3/4" just the named side changes. A selector that names no side gives
  // an empty text.
  for (const auto& [jest, wst, gdzie, result] : texts) EXPECT_EQ(wsta(jest, wst, gdzie), result) << jest << gdzie;
}

TEST(CellCodecPairs, ZlaczJoinsSidesThatDifferAtTenToTheMinusNine) {
  struct Case {
    double l, p;
    std::uint8_t zao;
    char sep;
    const char* text;
  };
  // Whether one number or two are written is decided at nine decimals, before rounding to zao.
  // 2.0000000001 and 2.0 agree there and give one number; 2.0000000004 and 2.0000000006 become
  // ...000 and ...001, so both are written even though each reads "2". A tiny negative value must
  // come out as "0.00", without a minus sign.
  const std::vector<Case> cases = {
      {2.0000000001, 2.0, 2, '.', "2.00"},
      {2.004, 2.006, 2, '.', "2.00/2.01"},
      {2.004, 2.006, 2, ',', "2,00/2,01"},
      {2.0000000004, 2.0000000006, 0, ',', "2/2"},  // apart at 10^-9, equal in the text
      {1.5, 1.5, 3, ',', "1,500"},
      {-0.0000000001, 0, 2, '.', "0.00"},
      {100, 98.5, 1, '.', "100.0/98.5"},
      {7, 7, 0, '.', "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(zlacz(c.l, c.p, c.zao, c.sep), c.text) << c.l << " " << c.p;
}

// The separator serves both for reading and for writing, so "12.345" with a comma is not a number
// and gives an empty text rather than a converted one.
TEST(CellCodecPairs, ZaokrReformatsCellTexts) {
  // text, decimals, separator, result
  const std::vector<std::tuple<const char*, int, char, const char*>> cases = {
      {"", 2, ',', ""},
      {"12,345", 2, ',', "12,35"},
      {"12.345", 2, '.', "12.35"},
      {"12.345", 2, ',', ""},
      {"3", 0, ',', "3"},
      {"1,5/2", 1, ',', "1,5/2,0"},
      {"1.5/2", 3, '.', "1.500/2.000"},
      {"/2", 1, '.', ""},  // each side must be a number
      {"1/", 1, '.', ""},
      {"abc", 2, '.', ""},
  };
  for (const auto& [text, n, sep, result] : cases) EXPECT_EQ(zaokr(text, n, sep), result) << text;
  EXPECT_EQ(zaokr_num(2.5, 2, ','), "2,50");
  EXPECT_EQ(zaokr_num(-1.125, 0, '.'), "-1");
  // Values that are not finite give an empty cell, not a word such as "inf" or "nan".
  EXPECT_EQ(zaokr_num(std::numeric_limits<double>::infinity(), 2, '.'), "");
  EXPECT_EQ(zaokr_num(std::nan(""), 2, '.'), "");
}

class ObjectParameters : public ::testing::Test {
protected:
  void SetUp() override {
    auto& o = t.p().odcinki;
    o.assign(1, odcinek{});
    o[0].wezly.resize(2);
    // Each value around node 1 is different, so an expected result shows which one was used:
    // diameters 200 before the node and 160/110 at it, inverts 101.25 and 100.75.
    o[0].wezly[0].fi = {200, 200};
    o[0].wezly[1].fi = {160, 110};
    o[0].wezly[1].dno = {101.25, 100.75};
  }
  wezel& n() { return t.p().odcinki[0].wezly[1]; }
  // Reads parameter idx of node 1 in profile 0. The level picks the stored text (1 for var, 2 for
  // var2), and surowa asks for the stored item without a default.
  std::string var(int idx, char sep, std::uint8_t level = 1, bool surowa = false) {
    return wyciag_var(t.p(), static_cast<std::int8_t>(idx), 0, 1, surowa, level, sep);
  }
  test::TestProgram t{false};
};

TEST_F(ObjectParameters, DefaultsByObjectKind) {
  // object, level, index, default with ",", default with "."
  struct Case {
    const char* obiekt;
    int level, idx;
    const char* comma;
    const char* point;
  };
  // Worked from the fixture: the axis level is 101.25 + 200 / 2000 = 101.35, and the ditch level
  // is 100.75 - 0.5 = 100.25. Object names match in either case, including "Rów" and "Trójnik".
  const std::vector<Case> cases = {
      {"rurociąg", 1, 0, "110,0000", "110.0000"},      // the smaller diameter
      {"Trójnik", 1, 1, "101,3500", "101.3500"},       // invert + the larger diameter (200, before) / 2000
      {"trójnik", 1, 2, "0", "0"},
      {"hydrant nadz.", 1, 0, "80", "80"},
      {"hydrant podz.", 1, 1, "0", "0"},
      {"grupa", 1, 0, "", ""},
      {"grupa", 1, 1, "0", "0"},
      {"nawiertka", 1, 0, "110,0000", "110.0000"},
      {"nawiertka", 1, 1, "101,3500", "101.3500"},
      {"nawiertka", 1, 3, "0", "0"},
      {"pion", 1, 0, "110", "110"},
      {"pion", 1, 2, "0,50", "0.50"},
      {"pion", 1, 7, "0", "0"},
      {"Rów", 1, 0, "100,25", "100.25"},               // the smaller invert - 0.5, two decimals
      {"rów", 1, 1, "0,50", "0.50"},
      {"rów", 1, 2, "0,35", "0.35"},
      {"rów", 1, 4, "111", "111"},
      {"budynek", 1, 2, "-1,5", "-1.5"},
      {"szafkb", 1, 6, "45", "45"},
      {"budynek", 1, 10, "0,4", "0.4"},
      {"budynek", 1, 11, "90", "90"},
      {"budynek", 1, 12, "0", "0"},
      {"rynna", 2, 0, "100", "100"},
      {"rynna", 1, 0, "0", "0"},                        // asked for in `var`: the building default
      {"Rynna", 2, 3, "0,2", "0.2"},
      {"wejscie do budynku", 2, 0, "0", "0"},
      {"zestaw wodomierzowy", 1, 9, "0,8", "0.8"},
      {"zasuwa", 1, 0, "0", "0"},
      {"sump", 1, 0, "0", "0"},
      {"", 1, 0, "0", "0"},
  };
  for (const Case& c : cases) {
    n().obiekt = c.obiekt;
    EXPECT_EQ(var(c.idx, ',', static_cast<std::uint8_t>(c.level)), c.comma) << c.obiekt << " " << c.idx;
    EXPECT_EQ(var(c.idx, '.', static_cast<std::uint8_t>(c.level)), c.point) << c.obiekt << " " << c.idx;
    // Nothing is stored in the node here, so a raw read is empty even where the object has a
    // default.
    EXPECT_EQ(var(c.idx, ',', static_cast<std::uint8_t>(c.level), true), "") << c.obiekt << " " << c.idx;
  }
}

TEST_F(ObjectParameters, StoredItemsAndTheirFallbacks) {
  n().obiekt = "budynek";
  // Items end with "|" and count from 0, so this text holds items 0 to 5 and item 1 is empty.
  // Index 6 falls back to the default.
  n().var = "0.3||2x3|a;b;|abc|1,25|";
  n().var2 = "7|";
  // index, separator, result
  const std::vector<std::tuple<int, char, const char*>> cases = {
      {0, ',', "0,3"},      {0, '.', "0.3"},   {1, ',', "0"},       // empty item: the default
      {2, ',', "2x3"},      {3, '.', "a;b;"},  {4, ',', "abc"},     // lists, dimensions and words
      {5, '.', "1.25"},     {5, ',', "1,25"},  {6, ',', "45"},      // past the last item
      {-0, ',', "0,3"},     {-5, ',', "0"},    {-2, '.', "-1.5"},   // negative: the default only
  };
  for (const auto& [idx, sep, result] : cases) EXPECT_EQ(var(idx, sep), result) << idx << sep;
  n().var = "1.2.3|2X3.5|";
  EXPECT_EQ(var(0, ','), "1.2.3");  // no number after turning the separators: as stored
  EXPECT_EQ(var(1, ','), "2X3,5");  // a dimension is returned turned, unchecked
  EXPECT_EQ(var(0, ',', 2), "7");
  EXPECT_EQ(var(0, ',', 3), "0");   // no such text
  EXPECT_EQ(var(0, ',', 0, true), "");
  // var now holds two items, so index 5 lies past the end, and a raw read does not fall back.
  EXPECT_EQ(var(5, ',', 1, true), "");
  // A "nawiertka" adds its stored vertical offset to the axis default.
  n().obiekt = "nawiertka";
  // Item 1 is empty, so the axis default applies, and item 3 is the offset: 101.35 + 0.5 = 101.85.
  n().var = "|||0,5|";
  EXPECT_EQ(var(1, ','), "101,8500");
  EXPECT_EQ(var(1, '.'), "101.8500");
  // Indexes out of range have no node.
  EXPECT_EQ(wyciag_var(t.p(), 0, 0, 5, false, 1, ','), "0");
  EXPECT_EQ(wyciag_var(t.p(), 0, 3, 0, true, 1, ','), "");
}

TEST(Wyckol, OldStyleParametersInAComment) {
  struct Case {
    const char* kom;
    const char* obiekt;
    char sep;
    double s1, s2;
  };
  // The parameters follow the first "@" and end at the first character that cannot belong to them,
  // so "97.30x" reads as 97.3 and a second "@" stops the reading. Either decimal mark is accepted
  // whatever sep says. A missing part takes the object's default: "@/300" for "rewizyjna" gives
  // 0.2 and 300. A malformed number is different: "@1.2.3/4" gives 0 for both sides, although the
  // 4 is readable.
  const std::vector<Case> cases = {
      {"studnia @1,2/1500 i dalej", "sump", '.', 1.2, 1500},
      {"studnia @1,2/1500 i dalej", "sump", ',', 1.2, 1500},
      {"@0.4", "rewizyjna", ',', 0.4, 2000},
      {"ab@1.5/97.30x", "Wodomierzowa", '.', 1.5, 97.3},
      {"bez parametrow", "rewizyjna", '.', 0.2, 2000},
      {"@", "rów", '.', 0.5, 0},
      {"@abc", "hydrant nadz.", '.', 80, 0},
      {"@/", "rynna", '.', 0.1, 0},
      {"@/300", "rewizyjna", '.', 0.2, 300},
      {"@0,6/", "rewizyjna", '.', 0.6, 2000},
      {"@1.2.3/4", "sump", '.', 0, 0},
      {"@-1,5", "sump", ',', -1.5, 0},
      {"@2@3", "sump", ',', 2, 0},
      {"@5", "kolizja", '.', 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(wyc_kol(c.kom, c.obiekt, "s1", c.sep), c.s1) << c.kom << " " << c.sep;
    EXPECT_DOUBLE_EQ(wyc_kol(c.kom, c.obiekt, "s2", c.sep), c.s2) << c.kom << " " << c.sep;
  }
  // Only "s1" and "s2" are known here; "max" gives 0 despite the stored 5.
  EXPECT_EQ(wyc_kol("@5", "rewizyjna", "max", '.'), 0);
}

}  // namespace
}  // namespace zen::model_cell_codec_test

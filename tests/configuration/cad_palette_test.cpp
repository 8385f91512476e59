/*
 * Checks the CAD colour table and the short text codes for sets of network types. Palette entries
 * are compared by index, then as screen colour numbers. The codes are followed from text to
 * readable names, and from text to an array of seven flags and back.
 */
#include "configuration/cad_palette.h"

#include <gtest/gtest.h>

namespace zen::configuration_cad_palette_test {
namespace {

TEST(CadPalette, SpotValues) {
  struct Case {
    int index;
    RGB rgb;
  };
  for (const Case& c : {
           Case{1, {255, 0, 0}},     Case{2, {255, 255, 0}},   Case{5, {0, 0, 255}},     Case{7, {1, 1, 1}},
           Case{8, {127, 127, 127}}, Case{9, {191, 191, 191}}, Case{10, {255, 0, 0}},    Case{11, {255, 127, 127}},
           Case{19, {79, 32, 32}},   Case{34, {144, 79, 0}},   Case{84, {32, 144, 0}},   Case{85, {96, 144, 79}},
           Case{86, {31, 127, 0}},     Case{130, {0, 255, 255}},  Case{152, {0, 86, 207}},  Case{200, {191, 0, 255}},
           Case{221, {255, 127, 255}}, Case{249, {79, 32, 47}}, Case{250, {47, 47, 47}}, Case{255, {255, 255, 255}},
       })
    EXPECT_EQ(paleta_cad()[static_cast<std::size_t>(c.index)], c.rgb) << c.index;
  // Entry 5 is {0, 0, 255}, so blue goes to the high byte of the screen number. Indices 0 and 256
  // give white.
  EXPECT_EQ(kolor_cad_na_ekran(5), 0xFF0000u);
  EXPECT_EQ(kolor_cad_na_ekran(256), 0xFFFFFFu);
  EXPECT_EQ(kolor_cad_na_ekran(0), 0xFFFFFFu);
}

TEST(CadPalette, MediaSetAsNames) {
  struct Case {
    const char* set;
    const char* names;
  };
  // Names follow the fixed order of the types, not of the letters: "i,w," gives wodociąg before
  // inny.
  for (const Case& c : {Case{"", ""}, Case{"a", "wszystkie"}, Case{"w,k,", "wodociąg,deszcz"},
                        Case{"k,m,", "deszcz,melioracja"}, Case{"i,w,", "wodociąg,inny"}, Case{"x,", ""},
                        Case{"d,g,c,", "kanalizacja,gazociąg,ciepłociąg"}})
    EXPECT_EQ(media2txt(c.set), c.names) << c.set;
  EXPECT_EQ(media2txt("a", nazwy_typow_sieci(), "All profiles"), "all");
  EXPECT_EQ(media2txt("w,", {"water main", "storm"}, "All"), "water main");
}

TEST(CadPalette, MediaSetsAndTheirTypes) {
  using T = std::array<bool, 7>;
  struct Case {
    const char* set;
    T types;
  };
  constexpr T all{true, true, true, true, true, true, true};
  // Unknown and empty items are skipped, so "x,d,,zz," sets only flag 2.
  for (const Case& c : {Case{"a", all}, Case{"", all}, Case{"w,i,", {true, false, false, false, false, false, true}},
                        Case{"k", {false, true}}, Case{"x,d,,zz,", {false, false, true}}})
    EXPECT_EQ(typy_zestawu(c.set), c.types) << c.set;
  EXPECT_EQ(zestaw_z_typow(all), "a");
  // No flags give the empty text, which typy_zestawu reads back as all seven.
  EXPECT_EQ(zestaw_z_typow({}), "");
  EXPECT_EQ(zestaw_z_typow({false, true, false, false, false, true}), "k,m,");
}

}  // namespace
}  // namespace zen::configuration_cad_palette_test

/*
 * Runs formatuj_jezyk over a table of patterns, covering too few arguments, arguments of another
 * type, unknown specifiers and oversized widths; a specifier it cannot serve stays in the text as
 * written.
 */
#include "model/language_format.h"

#include <gtest/gtest.h>

namespace zen::model_language_format_test {
namespace {

TEST(LanguageFormat, SpecifiersTakeTheirArgumentsAndNothingElse) {
  struct Case {
    const char* wzor;
    std::string oczekiwany;
    std::string wynik;
  };
  // Results are computed while the table is built. Width and precision count characters, not
  // bytes: "ż" takes two bytes in UTF-8 yet gets two blanks in "%3s". A real given to "%d" is
  // rounded, 2.6 to 3.
  const Case cases[] = {
      {"%s%s", "a%s", formatuj_jezyk("%s%s", {"a"})},                 // one argument too few: left as written
      {"%n", "%n", formatuj_jezyk("%n", {"x"})},                       // no such specifier
      {"%5.2f", " 1.50", formatuj_jezyk("%5.2f", {1.5})},
      {"%%", "%", formatuj_jezyk("%%", {})},
      {"100%% z %s", "100% z 3", formatuj_jezyk("100%% z %s", {3})},
      {"%.1f given a text", "abc", formatuj_jezyk("%.1f", {"abc"})},
      {"%d of a real", "3", formatuj_jezyk("%d", {2.6})},
      {"%-4s|", "ab  |", formatuj_jezyk("%-4s|", {"ab"})},
      {"%3s of Polish", "  ż", formatuj_jezyk("%3s", {"ż"})},
      {"%.2s", "żó", formatuj_jezyk("%.2s", {"żółw"})},
      {"%g", "0.25", formatuj_jezyk("%g", {0.25})},
      {"%.3f with a comma", "2,000", formatuj_jezyk("%.3f", {2.0}, ',')},
      {"trailing %", "50%", formatuj_jezyk("50%", {"x"})},
      {"%99999999f", "%99999999f", formatuj_jezyk("%99999999f", {1.0})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.wynik, c.oczekiwany) << c.wzor;
}

}  // namespace
}  // namespace zen::model_language_format_test

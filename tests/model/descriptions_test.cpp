#include "model/descriptions.h"

#include <gtest/gtest.h>

namespace zen {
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
}  // namespace zen

// The items of the manholes' lists and of the fitting rows, as texts and as
// views into the stored text.
#include "model/fittings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zen::model_fittings_test {
namespace {

TEST(FittingLists, ItemsAsViewsAreTheItemsAsTexts) {
  struct Case {
    std::string_view text;
    char end;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"", '\x1E', {}},
      {"\x1E", '\x1E', {""}},
      {"99,50\x1E" "99,4000\x1E", '\x1E', {"99,50", "99,4000"}},
      {"1|2\x1E\x1E" "3|4", '\x1E', {"1|2", "", "3|4"}},  // an empty item kept, the last one without its end
      {"z;wod;z;", ';', {"z", "wod", "z"}},
      {";zas;", ';', {"", "zas"}},
  };
  std::vector<std::string_view> views{"left from before"};
  for (const Case& c : cases) {
    EXPECT_EQ(pozycje_listy(c.text, c.end), c.items) << c.text;
    pozycje_listy(c.text, c.end, views);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.items) << c.text;
    for (const std::string_view v : views)
      EXPECT_TRUE(v.data() >= c.text.data() && v.data() + v.size() <= c.text.data() + c.text.size());
  }
  EXPECT_EQ(kody_armatury("zz;r;"), (std::vector<std::string>{"zz", "r"}));
}

}  // namespace
}  // namespace zen::model_fittings_test

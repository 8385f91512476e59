/*
 * Checks amounts of money spelled out in Polish words, from whole sentences down to the helpers
 * that split a number and pick the noun. kwota_slownie returns an empty optional for an amount it
 * cannot spell.
 */
#include "documents/amount_in_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zen::documents_amount_in_words_test {
namespace {

TEST(AmountInWords, Table) {
  // The noun follows the last digits: 122 takes "złote" for its final 2, but 112 takes "złotych"
  // because the teens are an exception. 21 takes "złotych" too, as the singular belongs to 1
  // alone.
  const struct {
    double kwota;
    const char* slowa;
  } przypadki[] = {
      {1234.56, "jeden tysiąc dwieście trzydzieści cztery złote pięćdziesiąt sześć groszy"},
      {112, "sto dwanaście złotych zero groszy"},
      {122, "sto dwadzieścia dwa złote zero groszy"},
      {21, "dwadzieścia jeden złotych zero groszy"},
      {1, "jeden złoty zero groszy"},
      {0.5, "zero złotych pięćdziesiąt groszy"},
      {0.01, "zero złotych jeden grosz"},
      {0.12, "zero złotych dwanaście groszy"},
      {0.22, "zero złotych dwadzieścia dwa grosze"},
      {0, "zero złotych zero groszy"},
      {2000000, "dwa miliony złotych zero groszy"},
      {1000000, "jeden milion złotych zero groszy"},
      {5021000, "pięć milionów dwadzieścia jeden tysięcy złotych zero groszy"},
      {12015, "dwanaście tysięcy piętnaście złotych zero groszy"},
      {21000, "dwadzieścia jeden tysięcy złotych zero groszy"},
      {2000, "dwa tysiące złotych zero groszy"},
      {0.999, "jeden złoty zero groszy"},  // 99.9 grosze round up to a whole złoty
      {0.125, "zero złotych dwanaście groszy"},  // half a grosz goes to the even neighbour
      {999999999.99,
       "dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset dziewięćdziesiąt dziewięć tysięcy "
       "dziewięćset dziewięćdziesiąt dziewięć złotych dziewięćdziesiąt dziewięć groszy"},
  };
  for (const auto& c : przypadki) EXPECT_EQ(kwota_slownie(c.kwota), c.slowa) << c.kwota;
}

TEST(AmountInWords, AmountsBeyondTheWordsGiveNothing) {
  // 999999999.999 lies below 1e9 but rounds to 1000000000.00, which no longer fits three groups of
  // three digits.
  for (double x : {-0.01, -5.0, 1e9, 999999999.999, 1e300, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(kwota_slownie(x).has_value()) << x;
}

TEST(AmountInWords, Parts) {
  EXPECT_EQ(setki_slownie(0), "");
  // Number words end with a space so that the next group or noun can be appended directly; zero
  // gives no words at all.
  EXPECT_EQ(setki_slownie(915), "dziewięćset piętnaście ");
  EXPECT_EQ(liczba_slownie(11001), "jedenaście tysięcy jeden ");
  EXPECT_EQ(liczba_slownie(1001001), "jeden milion jeden tysiąc jeden ");
  EXPECT_EQ(forma_zlotych(0), "");
  EXPECT_EQ(forma_zlotych(112), "złotych");
  EXPECT_EQ(forma_zlotych(1004), "złote");
  EXPECT_EQ(forma_groszy(1), "grosz");
  // The last three digits are split singly, while thousands and millions stay whole groups.
  const cyfry_liczby c = rozbij_liczbe(987654321);
  EXPECT_EQ(c.jednosci, 1);
  EXPECT_EQ(c.dziesiatki, 2);
  EXPECT_EQ(c.setki, 3);
  EXPECT_EQ(c.tysiace, 654);
  EXPECT_EQ(c.miliony, 987);
}

}  // namespace
}  // namespace zen::documents_amount_in_words_test

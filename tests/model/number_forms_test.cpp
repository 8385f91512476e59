/*
 * Checks the conversions between numbers and their text in both directions, with a comma and with
 * a point as the decimal separator. Tables of chosen values pin exact texts, while
 * fixed_by_definition and general_by_definition rebuild the same texts step by step from a
 * 15-digit decimal conversion, so that random values can be compared with format_fixed and
 * format_general too. The parsers are held to from_chars, to the formatters' own output and to one
 * another. The random generators have fixed seeds, so a failing value comes up again on the next
 * run with the same standard library.
 */
#include "model/number_forms.h"
#include "model/number_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace zen::model_number_forms_test {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Expected texts are written with "." and compared with the separator in force.
std::string with(std::string text, char separator) {
  for (char& c : text)
    if (c == '.') c = separator;
  return text;
}

// The parameter is the separator, so each TEST_P below runs twice. Those tests are registered as
// Separators/NumberForms, apart from the plain TEST(NumberForms, ...) ones, which get no
// parameter. A test name must still differ between the two kinds, since both macros build the same
// class name from it.
class NumberForms : public ::testing::TestWithParam<char> {};
INSTANTIATE_TEST_SUITE_P(Separators, NumberForms, ::testing::Values(',', '.'));

TEST_P(NumberForms, FixedRoundsTheDecimalTextHalfAwayFromZero) {
  const char sep = GetParam();
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // Rounding works on the value's 15 significant digits, not on its exact binary value: 2.675 is
  // stored slightly below itself, but its 15 digits are 2.67500000000000, so the third decimal is
  // a 5 and the result is 2.68.
  const Case cases[] = {
      {2.675, 2, "2.68"},    // the double lies below the half; C's printf gives 2.67
      {1.005, 2, "1.01"},    // likewise
      {0.125, 2, "0.13"},    // an exact half goes away from zero; printf gives 0.12
      {2.5, 0, "3"},         // printf gives 2
      {3.5, 0, "4"},
      {-2.5, 0, "-3"},
      {9.995, 2, "10.00"},   // the carry runs into a new digit
      {-0.001, 2, "0.00"},   // no "-0.00"
      {-0.0, 1, "0.0"},
      {0.4, 0, "0"},
      {1.0, 6, "1.000000"},  // "%f" of the settings
      {1234.5, 1, "1234.5"},
      {123456789.123456789, 2, "123456789.12"},
      {1e20, 2, "100000000000000000000.00"},
      {0.000001234, 8, "0.00000123"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(format_fixed(c.value, c.decimals, sep), with(c.text, sep)) << c.value << " " << c.decimals;
  EXPECT_EQ(format_f(0.4, sep), with("0.400000", sep));
}

TEST_P(NumberForms, GeneralFormKeepsFifteenDigitsAndSwitchesToExponents) {
  const char sep = GetParam();
  struct Case {
    double value;
    const char* text;
  };
  // With 15 digits the plain form ends where the decimal exponent reaches 15 or falls below -4:
  // 1e14 is written out and 1e15 becomes 1E15, 0.0001 stays plain and 0.00001 becomes 1E-5. The
  // exponent has neither a plus sign nor padding zeros.
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},  // shortest round-trip text would be 0.30000000000000004
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {-42, "-42"},
      {123.456, "123.456"},
      {1e14, "100000000000000"},
      {999999999999999.4, "999999999999999"},
      {1e15, "1E15"},
      {9999999999999999.0, "1E16"},  // rounding to 15 digits moves the exponent
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {0.000012, "1.2E-5"},
      {-1.5e-7, "-1.5E-7"},
      {DBL_MAX, "1.79769313486232E308"},
      {5e-324, "4.94065645841247E-324"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_real(c.value, sep), with(c.text, sep)) << c.value;
}

TEST_P(NumberForms, ProjectFormHasTenDigits) {
  const char sep = GetParam();
  // Ten digits move the switch to the exponent form to 10^10: 1234567890 has exponent 9 and stays
  // plain, 12345678901 has exponent 10.
  EXPECT_EQ(format_g10(1234567890, sep), "1234567890");
  EXPECT_EQ(format_g10(12345678901.0, sep), with("1.23456789E10", sep));
  EXPECT_EQ(format_g10(1.23456789012, sep), with("1.23456789", sep));
  EXPECT_EQ(format_g10(0.1 + 0.2, sep), with("0.3", sep));
  EXPECT_EQ(format_g10(2.00000000049, sep), "2");
  // 2.0000000005 lies below the half as a double; its 15-digit text does not.
  EXPECT_EQ(format_g10(2.0000000005, sep), with("2.000000001", sep));
}

TEST_P(NumberForms, ParseReadsWhatTheFormsWrite) {
  const char sep = GetParam();
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 2000; ++i) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    const std::string text = format_real(value, sep);
    const auto back = parse_real(text, sep);
    ASSERT_TRUE(back) << text;
    // The first formatting may lose digits, but a decimal text of 15 digits survives the way
    // through a double, so formatting the value just read must give the same text again.
    EXPECT_EQ(format_real(*back, sep), text);
    // Cutting to 15 digits moves a value by at most half a unit of the last digit, which is 5e-15
    // of the value when it starts with 1.00, so 1e-14 leaves some room.
    EXPECT_NEAR(*back, value, std::fabs(value) * 1e-14);
    for (const std::string& other : {format_g10(value, sep), format_fixed(value, 3, sep)})
      EXPECT_TRUE(parse_real(other, sep)) << other;
  }
}

TEST_P(NumberForms, ParseAcceptsOnlyNumbers) {
  const char sep = GetParam();
  const char other = sep == ',' ? '.' : ',';
  struct Case {
    const char* text;
    double value;
  };
  const Case good[] = {{"1.5", 1.5},   {" -2.25 ", -2.25}, {"+3", 3},      {".5", 0.5},       {"5.", 5},
                       {"1e3", 1000},  {"1E-5", 1e-5},     {"1e+05", 1e5}, {"-0", 0},         {"007", 7},
                       {"1e-400", 0},  {"12345678901234567890", 12345678901234567890.0}};
  for (const Case& c : good) EXPECT_EQ(parse_real(with(c.text, sep), sep), c.value) << c.text;
  // The comparison above takes -0.0 and 0.0 as equal, so the sign kept by an underflow has to be
  // asked for separately.
  EXPECT_TRUE(std::signbit(*parse_real("-1e-400", sep)));
  for (const char* text : {"", " ", ".", "-", "e5", "1e", "1.5e+", "abc", "1.2.3", "1 000", "inf", "nan", "INF",
                           "0x10", "1e400", "-1e400", "12a", "1..5"})
    EXPECT_FALSE(parse_real(with(text, sep), sep)) << text;
  EXPECT_FALSE(parse_real(std::string("1") + other + "5", sep));
  EXPECT_EQ(parse_real_any("1,5"), 1.5);
  EXPECT_EQ(parse_real_any("1.5"), 1.5);
  EXPECT_FALSE(parse_real_any("1.234,5"));
  EXPECT_THROW(to_real("x", sep), ConversionError);
}

// Decimals of up to 15 digits, as most numbers of a project are written, read
// as the nearest double, as from_chars reads them; longer ones too.
TEST_P(NumberForms, PlainDecimalsReadAsTheNearestDouble) {
  const char sep = GetParam();
  const auto nearest = [](const std::string& text) {
    double v = 0;
    // from_chars accepts a minus sign but no plus, so a plus is stepped over; otherwise the
    // conversion would fail and leave v at 0.
    const char* b = text.data() + (text[0] == '+' ? 1 : 0);
    std::from_chars(b, text.data() + text.size(), v);
    return v;
  };
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int> length(1, 17), sign(0, 2);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < 20000; ++i) {
    const int n = length(random);
    std::string text = sign(random) == 0 ? "-" : sign(random) == 0 ? "+" : "";
    std::string digits;
    for (int d = 0; d < n; ++d) digits += static_cast<char>('0' + digit(random));
    const int point = std::uniform_int_distribution<int>(0, n)(random);
    // No point, or one between two digits.
    if (point > 0 && point < n) digits.insert(static_cast<std::size_t>(point), 1, '.');
    text += digits;
    const auto read = parse_real(with(text, sep), sep);
    ASSERT_TRUE(read) << text;
    // The bits must match: == would take -0.0 for 0.0 and so miss a lost sign on a text such as
    // -0.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(nearest(text))) << text;
  }
  for (const char* text : {"999999999999999", "9999999999999999", "0.00000000000001", "-0.000000000000001",
                           "123456789012.345", "1234567890123.456", "-0", "+0.0", "4503599627370497"}) {
    const auto read = parse_real(with(text, sep), sep);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(nearest(text))) << text;
  }
}

TEST(NumberForms, NonFiniteValuesAndDrawingReals) {
  EXPECT_EQ(format_real(nan), "NAN");
  EXPECT_EQ(format_fixed(inf, 2), "INF");
  EXPECT_EQ(format_g10(-inf), "-INF");
  EXPECT_EQ(format_dxf_real(0.375), "0.375");
  EXPECT_EQ(format_dxf_real(-12.5), "-12.5");
  EXPECT_EQ(format_dxf_real(1e-5), "1E-5");
  EXPECT_EQ(format_dxf_real(1234567.1234567891), "1234567.12345679");
  // The smallest 64-bit value is written as a difference, because 9223372036854775808 without its
  // sign does not fit a signed 64-bit literal.
  EXPECT_EQ(format_int(-9223372036854775807LL - 1), "-9223372036854775808");
}

TEST(NumberForms, IntegersReadDecimalOrHexadecimal) {
  EXPECT_EQ(parse_int("42"), 42);
  EXPECT_EQ(parse_int(" -7 "), -7);
  EXPECT_EQ(parse_int("0x1F"), 31);
  EXPECT_EQ(parse_int("$ff"), 255);
  EXPECT_EQ(parse_int("-0x10"), -16);
  EXPECT_EQ(parse_int("2147483647"), 2147483647);
  EXPECT_EQ(parse_int("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(parse_int64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  // A sign or a prefix needs digits after it. Hexadecimal is held to the same range as decimal:
  // 0xFFFFFFFF is 4294967295 and is refused rather than wrapped to -1.
  for (const char* text : {"", "-", "0x", "$", "1.5", "12a", "2147483648", "-2147483649", "0xFFFFFFFF", "1e3"})
    EXPECT_FALSE(parse_int(text)) << text;
  EXPECT_FALSE(parse_int64("9223372036854775808"));
  EXPECT_THROW(to_int("abc"), ConversionError);
}

TEST(NumberForms, RoundingToIntegersInBothModes) {
  using M = RoundingMode;
  struct Case {
    double value;
    M mode;
    std::int64_t result;
  };
  // nearest_even sends a half to the even neighbour: 2.5 to 2, 3.5 to 4. upward is a ceiling that
  // forgives a tiny excess: 7.000000000000001 stays 7 while 7.00001 goes to 8, and
  // -0.9999999999999999 goes to -1, where a strict ceiling would give 0.
  const Case cases[] = {
      {2.5, M::nearest_even, 2},  {3.5, M::nearest_even, 4},  {-2.5, M::nearest_even, -2},
      {-3.5, M::nearest_even, -4}, {2.5000001, M::nearest_even, 3}, {-0.4, M::nearest_even, 0},
      {2.4, M::upward, 3},         {-2.6, M::upward, -2},          {2.0, M::upward, 2},
      {7.000000000000001, M::upward, 7}, {7.00001, M::upward, 8},  {-0.9999999999999999, M::upward, -1},
      {-9223372036854775808.0, M::nearest_even, std::numeric_limits<std::int64_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(round_to_int64(c.value, c.mode), c.result) << c.value;
  // 9223372036854775808.0 is 2^63, one more than a signed 64-bit integer can hold, though its
  // negative fits and stands in the table above. A plain cast of such values would be undefined,
  // hence the empty result.
  for (double bad : {nan, inf, -inf, 9223372036854775808.0, 9.3e18, -9.3e18})
    EXPECT_FALSE(round_to_int64(bad)) << bad;
  // The range is judged after rounding: .4 goes down to the largest int, .6 goes up to 2147483648
  // and throws.
  EXPECT_EQ(round_to_int(2147483647.4), 2147483647);
  EXPECT_THROW(round_to_int(2147483647.6), std::range_error);
  EXPECT_THROW(round_to_int(nan), std::range_error);
}

}  // namespace
}  // namespace zen::model_number_forms_test

namespace zen::model_number_forms_test {
namespace {

// The fixed form by its definition: the value's 15 significant digits as the
// decimal conversion gives them, rounded half away from zero to the decimals.
std::string fixed_by_definition(double value, int decimals, char separator) {
  char buffer[64];
  // Precision 14 in scientific form gives one digit before the point and 14 after it, 15 in all,
  // such as 2.67500000000000e+00. The sign is left out here and decided at the end.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
  const std::string text(buffer, r.ptr);
  std::string digits = text.substr(0, 1) + text.substr(2, text.find('e') - 2);
  // The number of digits that stand before the decimal point: 1 for 2.675, 0 for 0.5, and negative
  // for non-zero magnitudes below 0.1.
  int point = std::stoi(text.substr(text.find('e') + 1)) + 1;
  // keep counts the digits that survive. For 2.675 with two decimals point is 1 and keep is 3, so
  // digits[3], a 5, rounds 267 up to 268. From 15 on there is nothing to round away.
  const int keep = point + decimals;
  if (keep < 15) {
    // With keep at 0 the first digit alone decides: 0.5 without decimals becomes 1. Below 0 the
    // value is under a tenth of the last place, so it cannot round up, and keep must not be used
    // as an index.
    const bool up = keep >= 0 && digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
    int i = keep - 1;
    if (up) {
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
      // Only nines were passed, or no digit was kept, so the carry makes a new leading digit: for
      // 9.995 with two decimals 999 becomes 1000 and point goes from 1 to 2, which gives 10.00.
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++point;
      } else {
        ++digits[static_cast<std::size_t>(i)];
      }
    }
  }
  // Positions outside the digits read as 0, which supplies both the zeros after the separator in
  // small values and the padding of 1e20 or of many decimals.
  auto at = [&](int i) { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0'; };
  // The minus is decided after rounding, so -0.004 with two decimals has no digit other than zero
  // left and gives 0.00.
  std::string out = value < 0 && digits.find_first_not_of('0') != std::string::npos ? "-" : "";
  if (point <= 0) out += '0';
  for (int i = 0; i < point; ++i) out += at(i);
  if (decimals > 0) out += separator;
  for (int i = 0; i < decimals; ++i) out += at(point + i);
  return out;
}

TEST(NumberForms, TheFixedFormOfEveryMagnitudeFollowsItsDefinition) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> exponent(-9, 16);
  std::uniform_int_distribution<int> places(0, 17);
  for (int i = 0; i < 200000; ++i) {
    const double v = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
    const int d = places(random);
    ASSERT_EQ(format_fixed(v, d, ','), fixed_by_definition(v, d, ',')) << v << " " << d;
    std::string appended = "x;";
    append_fixed(appended, v, d, ',');
    ASSERT_EQ(appended, "x;" + format_fixed(v, d, ',')) << v << " " << d;
    // The whole number of the text without decimals, and each decimal of
    // the text, made without the text.
    ASSERT_EQ(fixed_whole(v), parse_int64(format_fixed(v, 0, '.'))) << v;
    const std::string text = format_fixed(v, d, '.');
    // Places count from 1 right after the separator. The digit is looked up from the end of the
    // text, so a sign and the length of the whole part do not matter: in 2.68 with d at 2, place 1
    // is index 4 - 1 - 1 = 2, the 6.
    for (int place = 1; place <= d; ++place)
      ASSERT_EQ(fixed_digit(v, d, place), text[text.size() - static_cast<std::size_t>(d - place) - 1] - '0')
          << v << " " << d << " " << place;
  }
  // Halves at the last kept digit, at the fifteenth digit, and carries.
  const double edge[] = {2.675, 1.005, 1.5, 2.5, 0.125, 100000000000000.5, 100000000000001.5, 999999999999999.5,
                         999999999999999.4, 9.9999999999999995, 99.995, 1e14, 123456789012345.6, 1, 9.5, 0.95,
                         0.0, 1e-7, 9.99999999e-8, 0.5, 0.05, 0.0049999999, 0.9999999999999999, 0.1, 1e-5};
  for (double v : edge)
    for (int d = 0; d <= 16; ++d) {
      EXPECT_EQ(format_fixed(v, d, '.'), fixed_by_definition(v, d, '.')) << v << " " << d;
      EXPECT_EQ(format_fixed(-v, d, '.'), fixed_by_definition(-v, d, '.')) << -v << " " << d;
    }
  for (double v : edge) {
    for (int d = 1; d <= 24; ++d) {
      const std::string text = format_fixed(v, d, '.');
      for (int place = 1; place <= d; ++place)
        EXPECT_EQ(fixed_digit(v, d, place), text[text.size() - static_cast<std::size_t>(d - place) - 1] - '0')
            << v << " " << d << " " << place;
    }
    EXPECT_EQ(fixed_whole(v), parse_int64(format_fixed(v, 0, '.'))) << v;
    EXPECT_EQ(fixed_whole(-v), parse_int64(format_fixed(-v, 0, '.'))) << -v;
  }
  // Beyond the quick road: the text's fifteen digits.
  EXPECT_EQ(fixed_whole(1e15 + 2), 1000000000000000);
  EXPECT_EQ(fixed_whole(-9.2e18), -9200000000000000000);
  for (double v : {1e19, -1e19, std::nan(""), HUGE_VAL, -HUGE_VAL}) EXPECT_EQ(fixed_whole(v), std::nullopt) << v;
  EXPECT_EQ(fixed_digit(2.675, 3, 3), 5);
  EXPECT_EQ(fixed_digit(-1.25e17, 2, 1), 0);
  EXPECT_EQ(fixed_digit(std::nan(""), 4, 2), 0);
  EXPECT_EQ(format_fixed(100.10000000000001, 2, ','), "100,10");
  EXPECT_EQ(format_fixed(2.675, 2, ','), "2,68");
  EXPECT_EQ(format_fixed(-0.0, 2, ','), "0,00");
  EXPECT_EQ(format_fixed(-0.004, 2, ','), "0,00");
}

// Appending the fixed form gives what format_fixed gives, off the quick road too.
TEST(NumberForms, TheAppendedFixedFormIsTheFixedForm) {
  // Only the agreement of the two functions is checked here, so the text for -3 or 45 decimals is
  // not pinned. The leading ab shows that append_fixed adds to a string rather than replacing it.
  const std::pair<double, int> cases[] = {{std::nan(""), 2},  {HUGE_VAL, 0},  {-HUGE_VAL, 4}, {1e15, 2},
                                          {-1.25e19, 3},      {1e-8, 4},      {-0.0, 2},      {2.675, 2},
                                          {123.456, -3},      {0.1, 45},      {1e300, 1},     {-5e-300, 6}};
  for (const auto& [v, d] : cases) {
    std::string text = "ab";
    append_fixed(text, v, d, '.');
    EXPECT_EQ(text, "ab" + format_fixed(v, d, '.')) << v << " " << d;
  }
}

// The general form by its definition: the value's 15 significant digits as
// the decimal conversion gives them, rounded half away from zero to the
// precision, trailing zeros dropped, the exponent form below 10^-4 and from
// 10^precision on.
std::string general_by_definition(double value, int precision, char separator) {
  if (value == 0) return "0";
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
  const std::string text(buffer, r.ptr);
  std::string digits = text.substr(0, 1) + text.substr(2, text.find('e') - 2);
  int exponent = std::stoi(text.substr(text.find('e') + 1));
  // With precision 15 this reads one past the last digit, which std::string defines as a null
  // character; that is below '5', so nothing rounds up.
  const bool up = digits[static_cast<std::size_t>(precision)] >= '5';
  digits.resize(static_cast<std::size_t>(precision));
  if (up) {
    int i = precision - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    // All kept digits were nines. The 1 in front makes the text one digit too long, so the last
    // zero goes and the exponent takes the shift: 9.995 with precision 3 becomes 100 with exponent
    // 1, which is written as 10.
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int length = static_cast<int>(digits.size());
  std::string out = value < 0 ? "-" : "";
  // The exponent is tested after rounding, since a carry can move it over the limit: 99.995 with
  // precision 2 rounds to 10 with exponent 2 and is written 1E2, not 100.
  if (exponent < -4 || exponent >= precision) {
    out += digits.substr(0, 1);
    if (length > 1) out += separator + digits.substr(1);
    return out + "E" + std::to_string(exponent);
  }
  // 0.000123 has exponent -4, so three zeros go between the separator and the digits.
  if (exponent < 0) return out + "0" + separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  // The digits end at or before the decimal point: 1200 has digits 12 and exponent 3, so two zeros
  // fill it up to four places and no separator is written.
  if (exponent + 1 >= length) return out + digits + std::string(static_cast<std::size_t>(exponent + 1 - length), '0');
  return out + digits.substr(0, static_cast<std::size_t>(exponent + 1)) + separator +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

// Every magnitude, the quick road and the long one alike, and every precision.
TEST(NumberForms, TheGeneralFormOfEveryMagnitudeFollowsItsDefinition) {
  std::mt19937_64 random(13);
  std::uniform_real_distribution<double> exponent(-20, 20);
  std::uniform_int_distribution<int> precision(1, 15);
  // The bounds are the bit patterns of zero and of the largest finite double, so the cast below
  // can give non-negative finite values of every size, subnormal ones included, but never infinity
  // or NaN.
  std::uniform_int_distribution<std::uint64_t> bits(0, 0x7FEFFFFFFFFFFFFF);
  for (int i = 0; i < 200000; ++i) {
    const double v = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
    const int p = i % 3 == 0 ? 15 : precision(random);
    ASSERT_EQ(format_general(v, p, ','), general_by_definition(v, p, ',')) << v << " " << p;
    const double any = std::bit_cast<double>(bits(random));
    ASSERT_EQ(format_general(any, 15, '.'), general_by_definition(any, 15, '.')) << any;
  }
  // Halves at the last kept digit and at the fifteenth, carries into a new
  // power of ten, the edges of the quick road and of the exponent form.
  const double edge[] = {2.675, 1.005, 1.5, 0.125, 100000000000000.5, 999999999999999.5, 999999999999999.4,
                         9.9999999999999995, 99.995, 1e14, 1e15, 9.5, 0.95, 1e-4, 9.99999999999999e-5,
                         0.000099999999999999995, 1e-13, 1.5e-13, 9.9e-14, 1e-14, 5e-324, DBL_MAX, 2.2250738585072014e-308,
                         123456.789, 0.1 + 0.2, 1.0 / 3, 7512693.7, 0.5, 999.9999999999999, 9, 10, 99, 100, 12345,
                         123456789, 999999999999999, 4503599627370496.0, 1e16};
  for (double v : edge)
    for (int p = 1; p <= 15; ++p) {
      EXPECT_EQ(format_general(v, p, '.'), general_by_definition(v, p, '.')) << v << " " << p;
      EXPECT_EQ(format_general(-v, p, '.'), general_by_definition(-v, p, '.')) << -v << " " << p;
    }
  // Whole numbers of every length, the common reals of a drawing.
  std::uniform_real_distribution<double> digits(0, 17);
  for (int i = 0; i < 20000; ++i) {
    const double v = (i % 2 ? -1 : 1) * std::floor(std::pow(10.0, digits(random)));
    const int p = i % 3 == 0 ? 15 : precision(random);
    ASSERT_EQ(format_general(v, p, ','), general_by_definition(v, p, ',')) << v << " " << p;
  }
  char room[kGeneralFormRoom];
  EXPECT_EQ(std::string(room, format_general_to(room, -2.2250738585072014e-308, 15, ',')), "-2,2250738585072E-308");
  // Exponent -4 makes the longest plain form: a sign, the 0, the separator, three zeros and 15
  // digits, 21 characters in all. The returned value marks where the text ends in room, so no
  // terminating null is relied on.
  EXPECT_EQ(std::string(room, format_general_to(room, -0.000123456789012345, 15, ',')), "-0,000123456789012345");
}

// The quick reader of reals with "." gives what the full one gives, also on
// the forms where the quick road does not apply.
TEST(NumberForms, ParseRealPointAgreesWithParseReal) {
  // In ASCII / stands right before 0 and : right after 9, so the texts with them catch a digit
  // test that is off by one. Where both parsers refuse a text, two empty optionals are compared.
  for (const char* text : {"0", "-0", "12.5", " 12.5 ", "+3", "-.5", ".5", "5.", "1e5", "1E-5", "1e+20", "-1e+20",
                           "1e400", "1e-400", "25,5", "", " ", "-", "+", "+-5", "--5", "inf", "-inf", "nan", "0x1p3",
                           "1e", "1.2.3", "286.3055555555554861", " 2.50000000000000E+0000", "\t7\t", "12a",
                           "123456789012345", "1234567890123456", "0.000000000000001", "-99999.9999999999",
                           "0.1", "0.3", "7512693.70", "1.", "-.", ".", "12345678", "-87654321.12345678", "1234567:", "1234567/",
                           "12345678/1", "123:5678", "1234.5678901234:", "00000000000000000001.5", "9999999999999999",
                           "99999999.9999999"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parse_real_point(text), parse_real(text, '.'));
  }
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> any(-1e7, 1e7);
  for (int i = 0; i < 20000; ++i) {
    // The precisions 1 to 15 are taken in turn. With few digits a value such as 5234567 is written
    // 5E6, so the exponent form is read here too.
    const std::string text = format_general(any(random), 1 + i % 15, '.');
    ASSERT_EQ(parse_real_point(text), parse_real(text, '.')) << text;
  }
}

}  // namespace
}  // namespace zen::model_number_forms_test

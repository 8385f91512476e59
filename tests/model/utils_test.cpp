/*
 * Checks the small helpers for text, numbers, typed keys, file names, single ini values and safety
 * copies. Most tests are tables of input and expected result. The two routines with a subtle
 * algorithm, repeated replacement and rounded text, are also compared with a slow and simple model
 * on many generated inputs. Tests that depend on the decimal separator run once for each
 * separator, and the safety copy tests share a fixture with a temporary folder and a clock they
 * can move.
 */
#include "model/utils.h"

#include "model/encoding.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <random>

namespace zen::model_utils_test {
namespace {

// Cases are written with a dot and get the separator under test here. Every dot is replaced, so it
// fits only texts whose dots are decimal marks.
std::string with(std::string text, char separator) {
  for (char& c : text)
    if (c == '.') c = separator;
  return text;
}

// The replacement restarted from the beginning after every step, as written;
// nothing when it takes too long.
std::optional<std::string> restarted_replacement(const std::string& p, const std::string& r, std::string text) {
  for (int step = 0; step < 10000; ++step) {
    const auto pos = text.find(p);
    if (pos == std::string::npos) return text;
    // The next search starts at 0 because a new match can begin before the text just put in. With
    // ba -> ab, bbaa becomes baba, then abba, abab and aabb.
    text = text.substr(0, pos) + r + text.substr(pos + p.size());
  }
  return std::nullopt;
}

TEST(Utils, RepeatedReplacementCollapsesAndOnePassDoesNot) {
  // zamien_tekst goes on until no match is left, so four spaces end as one. zamien_wszystkie
  // passes over the text once and turns the two pairs into two spaces.
  EXPECT_EQ(zamien_tekst("  ", " ", "a    b"), "a b");
  EXPECT_EQ(zamien_wszystkie("  ", " ", "a    b"), "a  b");
  EXPECT_EQ(zamien_tekst("aa", "a", "aaa"), "a");
  EXPECT_EQ(zamien_tekst("ba", "ab", "bbaa"), "aabb");
  // An empty pattern matches nothing and the text comes back unchanged, in both routines.
  EXPECT_EQ(zamien_tekst("", "x", "abc"), "abc");
  EXPECT_EQ(zamien_tekst("a", "b", ""), "");
  EXPECT_EQ(zamien_wszystkie("", "x", "abc"), "abc");
  EXPECT_EQ(zamien_wszystkie("A", "b", "aA"), "ab");
  // A replacement holding the pattern ends after one pass.
  EXPECT_EQ(zamien_tekst("@", "@/1", "a@b@"), "a@/1b@/1");
  EXPECT_EQ(zamien_tekst("^", "@/1", zamien_tekst("@", "^", "h@x")), "h@/1x");
}

TEST(Utils, RepeatedReplacementMatchesARestartedSearch) {
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937 random(11);
  const auto word = [&](int max_length) {
    std::string s(std::uniform_int_distribution<int>(0, max_length)(random), 'a');
    // Three letters and short words make matches, and matches formed by a replacement, frequent.
    for (char& c : s) c = "abc"[std::uniform_int_distribution<int>(0, 2)(random)];
    return s;
  };
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string p = word(3), r = word(3);
    const std::string text = word(12);
    // Both cases left out have rules of their own, checked above, and the restarted search would
    // not come to an end on them once it found a match.
    if (p.empty() || r.find(p) != std::string::npos) continue;
    const auto expected = restarted_replacement(p, r, text);
    if (!expected) continue;
    EXPECT_EQ(zamien_tekst(p, r, text), *expected) << p << " -> " << r << " in " << text;
    ++compared;
  }
  // Without this the test would also pass if nearly all generated cases were skipped.
  EXPECT_GT(compared, 1000);
}

TEST(Utils, DeletingCountsSteps) {
  EXPECT_EQ(usun_tekst("x-y-z", "-", 2), "xyz");
  EXPECT_EQ(usun_tekst("x-y-z", "-", 5), "xyz");
  EXPECT_EQ(usun_tekst("x-y-z", "-", 1), "xy-z");
  // A count of 0 deletes until no match is left. Taking ab out of the middle of aabb forms a new
  // ab, so one step leaves ab and two leave nothing.
  EXPECT_EQ(usun_tekst("aabb", "ab", 0), "");
  EXPECT_EQ(usun_tekst("aabb", "ab", 1), "ab");
  EXPECT_EQ(usun_tekst("aabb", "ab", 2), "");
  EXPECT_EQ(usun_tekst("abc", "", 0), "abc");
}

TEST(Utils, ListItemsEndWithTheirMark) {
  using V = std::vector<std::string>;
  struct Przypadek {
    std::string tekst, koniec;
    V elementy;
  };
  // An empty text gives no items, not one empty item, and an empty mark splits nothing, so the
  // whole text is the only item.
  const Przypadek przypadki[] = {
      {"", "|", {}},
      {"a|b|", "|", {"a", "b"}},            // the final mark makes no empty item
      {"a|b", "|", {"a", "b"}},             // a last item may lack it
      {"|a||", "|", {"", "a", ""}},         // empty items inside count
      {"1¤2,5¤", "¤", {"1", "2,5"}},        // a mark of several bytes
      {"x\x1e" "y\x1e", "\x1e", {"x", "y"}},
      {"abc", "", {"abc"}},
  };
  for (const Przypadek& c : przypadki) EXPECT_EQ(elementy_listy(c.tekst, c.koniec), c.elementy) << c.tekst;
}

TEST(Utils, CharacterRoutines) {
  // The dot is removed as well, so a name passed with its extension loses the point between them.
  EXPECT_EQ(usun_znaki_niedozwolone("a\\b/c?d:e*f\"g>h<i|j.kż"), "abcdefghijkż");
  // Only the Polish letters are replaced; another character outside ASCII, such as the euro sign,
  // stays.
  EXPECT_EQ(bez_polskich_znakow("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŻŹ €"), "Zazolc gesla jazn ACELNOSZZ €");
  EXPECT_EQ(kody_dxf_na_znaki("90%%d, 45%%d", "%%d"), "90°, 45°");
  EXPECT_EQ(kody_dxf_na_znaki("%%p5", "%%p"), "±5");
  EXPECT_EQ(kody_dxf_na_znaki("%%p5", "%%d"), "%%p5");
  // The result starts with a 0 placed before the digits found, here 0 and then 123.
  EXPECT_EQ(tylko_cyfry("a1b2-3ż"), "0123");
  EXPECT_EQ(tylko_cyfry(std::string(300, '7')), "0" + std::string(300, '7'));  // no length limit
  EXPECT_EQ(bool2znak(true), "1");
  EXPECT_EQ(bool2znak(false), "0");
  EXPECT_EQ(bool2znak(true, U'ţ', U'¨'), "ţ");
  EXPECT_EQ(bool2znak(false, U'ţ', U'¨'), "¨");
}

class WithSeparator : public ::testing::TestWithParam<char> {};
INSTANTIATE_TEST_SUITE_P(Separators, WithSeparator, ::testing::Values(',', '.'));

TEST_P(WithSeparator, AmountDigitsHaveTwoDecimals) {
  const char sep = GetParam();
  struct Case {
    const char* text;
    const char* digits;
  };
  // The digits are a leading 0, the whole part and two decimals, which are filled up with zeros
  // but cut, not rounded: 7.129 gives 0, 7 and 12. The sign is dropped. In 1.ąb5 the letters use
  // up the two places, so the 5 is not reached and nothing is filled in.
  const Case cases[] = {{"", "0"},          {"12.5", "01250"}, {"12", "01200"}, {"7.129", "0712"},
                        {"5.", "0500"},     {"-3.5", "0350"},  {"0.05", "0005"}, {"1.ąb5", "01"}};
  for (const Case& c : cases) EXPECT_EQ(cyfry_kwoty(with(c.text, sep), sep), c.digits) << c.text;
}

TEST_P(WithSeparator, SeparatorIsPutRight) {
  const char sep = GetParam();
  EXPECT_EQ(popraw_separator("1.5", sep), with("1.5", sep));
  EXPECT_EQ(popraw_separator("1,5", sep), sep == ',' ? "1,5" : "1.5");
  // Every comma and dot is turned into the separator asked for; a text with several of them is not
  // refused.
  EXPECT_EQ(popraw_separator("a,b.c", ','), "a,b,c");
  EXPECT_EQ(popraw_separator("a,b.c", '.'), "a.b.c");
}

TEST(Utils, RoundingToDecimals) {
  EXPECT_EQ(zaokraglij(2, 2.675), 2.67);  // 267.4999... is nearest to 267
  EXPECT_EQ(zaokraglij(-1, 2.675), 2.675);
  // 1e17 times 100 is 1e19, more than a signed 64-bit integer can hold, so such a value has to
  // come back as it was.
  EXPECT_EQ(zaokraglij(2, 1e17), 1e17);
  EXPECT_EQ(zaokraglij(2, -1e17), -1e17);  // beyond the 64-bit range below zero too
  EXPECT_EQ(zaokraglij(0, 2.5), 2.0);
  EXPECT_EQ(zaokraglij(0, 3.5), 4.0);
  EXPECT_EQ(zaokraglij(3, -1.0005), -1.0);  // -1000.4999...
  EXPECT_EQ(zaokraglij(2, 2.675, RoundingMode::upward), 2.68);
  // Upward means towards plus infinity, also below zero: -22.5 goes to -22, not to -23.
  EXPECT_EQ(zaokraglij(1, -2.25, RoundingMode::upward), -2.2);
  // NaN is not equal even to itself, so it has to be tested with isnan.
  EXPECT_TRUE(std::isnan(zaokraglij(2, std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(zaokraglij(2, std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
  EXPECT_EQ(zaokraglij(127, 0.5), 0.5);
  EXPECT_EQ(zaokraglij(2, 0.125), 0.12);  // an exact half goes to the even integer
  EXPECT_EQ(zaokraglij(2, 1.005), 1.0);   // 100.4999...
  // A plain ceiling would make 8 of this product and give 0.08, so a tiny excess has to be
  // ignored. The next case has a real one: 123.1 goes up to 124.
  EXPECT_EQ(zaokraglij(2, 0.07, RoundingMode::upward), 0.07);  // the product is 7.000000000000001
  EXPECT_EQ(zaokraglij(2, 1.231, RoundingMode::upward), 1.24);
}

TEST(Utils, PiecesOfAComputedLength) {
  struct Case {
    double dlugosc, krok, ile;
  };
  // Lengths got by subtraction carry a binary error, and a plain ceiling of the quotient would add
  // a piece for it. Real remainders still count: 1.30 / 0.25 is 5.2, which makes six pieces.
  const Case cases[] = {
      {101.5 - 99.1 - 2.1, 0.30, 1},  // 0.3000000000000056: one piece, not two
      {101.5 - 99.1 - 1.8, 0.30, 2},  {101.5 - 99.1 - 1.9, 0.25, 2}, {101.5 - 99.1 - 1.9, 0.10, 5},
      {101.5 - 99.4 - 1.8, 0.30, 1},  // 0.29999999999999427, a hair below: that number too
      {0.30 + 2e-6, 0.30, 2},   // two micrometres over: one piece more
      {1.30, 0.25, 6},          {0.30, 0.30, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ile_odcinkow(c.dlugosc, c.krok), c.ile) << c.dlugosc << " " << c.krok;
  // A step of zero gives infinity instead of an error, so a caller has to test the result before
  // turning it into an integer.
  EXPECT_TRUE(std::isinf(ile_odcinkow(1, 0)));
  EXPECT_TRUE(std::isnan(ile_odcinkow(std::numeric_limits<double>::quiet_NaN(), 0.3)));
}

TEST_P(WithSeparator, RoundedTextRoundsHalfUp) {
  const char sep = GetParam();
  struct Case {
    int decimals;
    double value;
    const char* text;
  };
  // Halves are judged by the decimal digits, so 2.675 gives 2.68 here, while zaokraglij gives
  // 2.67. The half goes up, not away from zero, which is why -1.245 gives -1.24. A negative value
  // that rounds to zero loses its sign.
  const Case cases[] = {{0, 2.5, "3"},        {0, 3.5, "4"},       {2, 1.245, "1.25"}, {2, 1.2449, "1.24"},
                        {2, -1.245, "-1.24"}, {2, 2.675, "2.68"},  {1, 0.05, "0.1"},   {2, 0.0, "0.00"},
                        {2, 1e20, "100000000000000000000.00"},   {3, -0.0004, "0.000"}};
  for (const Case& c : cases) EXPECT_EQ(formatuj_zaokr(c.decimals, c.value, sep), with(c.text, sep)) << c.value;
  // At every number of decimals the half step added is exactly the power of ten.
  for (int d = 0; d <= 30; ++d)
    for (const double v : {0.5, 1.2345678901234567, 123.45, -7.125}) {
      const std::string longer = format_fixed(v, d + 2, sep);
      // With two places more, the last character but one is the first digit to be dropped. For
      // 1.245 at two decimals the text is 1.2450, the digit is 5, so 0.0001 is added and 1.2451 is
      // printed as 1.25.
      const double w = longer[longer.size() - 2] >= '5' ? v + std::pow(10.0, -(d + 2)) : v;
      EXPECT_EQ(formatuj_zaokr(d, v, sep), format_fixed(w, d, sep)) << d << " " << v;
    }
  // Every value, of every magnitude and of the steps the table rounds to,
  // gives the text of the nudge by the digit two places on, then the fixed form.
  const auto by_nudge = [sep](int d, double v) {
    // Infinities and NaN have no digits to look at and go straight to the formatting.
    if (std::isfinite(v) && fixed_digit(v, d + 2, d + 1) >= 5) v += std::pow(10.0, -(d + 2));
    return format_fixed(v, d, sep);
  };
  std::mt19937_64 random(96);
  std::uniform_real_distribution<double> exponent(-10, 17);
  std::uniform_int_distribution<int> places(0, 9), steps(-2000000, 2000000);
  for (int i = 0; i < 200000; ++i) {
    // Every 97th value is asked for 9 to 45 decimals, the others for 0 to 9.
    const int d = i % 97 == 0 ? 9 + places(random) * 4 : places(random);
    // Every third value is a multiple of 0.0005 between -1000 and 1000, where the deciding digit
    // is often exactly 5. The others spread over magnitudes from 1e-10 to 1e17 with both signs.
    const double v = i % 3 == 0 ? steps(random) * 0.0005 : (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
    ASSERT_EQ(formatuj_zaokr(d, v, sep), by_nudge(d, v)) << d << " " << v;
  }
  for (const double v : {0.0, -0.0, 1e-7, 9.99999999e-8, 1e15, 999999999999999.5, 0.045, 0.0449999, 2.5e-8,
                         std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min()})
    for (int d = 0; d <= 40; ++d) EXPECT_EQ(formatuj_zaokr(d, v, sep), by_nudge(d, v)) << d << " " << v;
}

TEST_P(WithSeparator, DecimalKeyFilter) {
  const char sep = GetParam();
  const char32_t s = static_cast<unsigned char>(sep);
  for (char32_t typed : {U',', U'.'}) {
    // Either mark typed becomes the configured separator while the text has none. Once it has one,
    // a further mark is refused with key 0 and a beep.
    EXPECT_EQ(filtr_klawisza_liczby(typed, "3", sep).key, s);
    const KeyFilterResult second = filtr_klawisza_liczby(typed, with("3.1", sep), sep);
    EXPECT_EQ(second.key, 0u);
    EXPECT_TRUE(second.beep);
  }
  // Codes 8 and 13 are backspace and Enter; refusing them would stop the user from correcting or
  // confirming the text.
  for (char32_t passes : {U'0', U'9', U'-', char32_t{8}, char32_t{13}})
    EXPECT_EQ(filtr_klawisza_liczby(passes, with("3.1", sep), sep).key, passes);
  // U+0660 is a digit in Unicode, but only ASCII digits are accepted. Refusing e and the plus sign
  // keeps exponents out.
  for (char32_t refused : {U'a', U' ', U'e', U'ą', U'\u0660', U'+'}) {
    EXPECT_EQ(filtr_klawisza_liczby(refused, "", sep).key, 0u);
    EXPECT_TRUE(filtr_klawisza_liczby(refused, "", sep).beep);
  }
}

TEST(Utils, WholeNumberKeyFilter) {
  for (char32_t passes : {U'0', U'7', U'-', char32_t{8}, char32_t{13}}) {
    EXPECT_EQ(filtr_klawisza_calkowitej(passes).key, passes);
    EXPECT_FALSE(filtr_klawisza_calkowitej(passes).beep);
  }
  for (char32_t refused : {U'.', U',', U'x', U'ż'}) EXPECT_EQ(filtr_klawisza_calkowitej(refused).key, 0u);
}

TEST(Utils, FileNameHelpers) {
  EXPECT_EQ(pokaz_nazwe_pliku("/dom/projekty/plan.zen").text, "plan.zen");
  EXPECT_EQ(pokaz_nazwe_pliku("/dom/projekty/plan.zen").hint, "/dom/projekty/plan.zen");
  // The backslash separates folders too, so paths written on Windows are shortened on other
  // platforms as well.
  EXPECT_EQ(pokaz_nazwe_pliku("C:\\Projekty\\sieć.zen").text, "sieć.zen");
  EXPECT_EQ(pokaz_nazwe_pliku("").text, "");
  EXPECT_EQ(dluga_nazwa_pliku("/dom/plan.zen"), "/dom/plan.zen");
  EXPECT_EQ(dluga_nazwa_pliku("/dom/x/../plan.zen"), "/dom/plan.zen");
  EXPECT_EQ(dluga_nazwa_pliku("plan.zen"), (std::filesystem::current_path() / "plan.zen").string());
  // An empty name stays empty; joined to the current folder like other relative names, it would
  // turn into the path of that folder.
  EXPECT_EQ(dluga_nazwa_pliku(""), "");
  test::TempDir folder;
  ASSERT_TRUE(platform::write_file_atomic(folder.file("a.txt"), "12345"));
  EXPECT_EQ(rozmiar_pliku(folder.file("a.txt")), 5u);
  // A missing file is an exception, not a size of 0, which an empty file would have.
  EXPECT_THROW(rozmiar_pliku(folder.file("brak.txt")), std::filesystem::filesystem_error);
}

TEST(Utils, OneIniValue) {
  test::TempDir folder;
  // Without utf=1 in its [format] section a file is taken as windows-1250, so the same reader has
  // to decode these two files differently.
  ASSERT_TRUE(platform::write_file_atomic(folder.file("ansi.lng"), utf8_to_cp1250("[topcje]\r\nCaption=Opcje rysunku – żółte\r\n")));
  ASSERT_TRUE(platform::write_file_atomic(folder.file("utf.lng"), "[format]\r\nutf=1\r\n[topcje]\r\nCaption=Żółte\r\n"));
  EXPECT_EQ(ini_czytaj_zapisz(folder.file("ansi.lng"), "topcje", "Caption", "x"), "Opcje rysunku – żółte");
  // Section and key names are matched without regard to case.
  EXPECT_EQ(ini_czytaj_zapisz(folder.file("utf.lng"), "TOPCJE", "caption", "x"), "Żółte");
  EXPECT_EQ(ini_czytaj_zapisz(folder.file("utf.lng"), "topcje", "brak", "domyślny"), "domyślny");
  EXPECT_EQ(ini_czytaj_zapisz(folder.file("brak.lng"), "topcje", "Caption", "domyślny"), "domyślny");
}

// Safety copies against a clock the test moves.
class SafetyCopy : public ::testing::Test {
protected:
  SafetyCopy() {
    // Noon leaves room on both sides, so the hours added later, or a clock change, do not move the
    // time into another calendar day. tm_mon counts from 0, and tm_isdst of -1 leaves the question
    // of daylight saving time to mktime.
    std::tm noon{};
    noon.tm_year = 2024 - 1900;
    noon.tm_mon = 2;
    noon.tm_mday = 14;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    now = std::chrono::system_clock::from_time_t(std::mktime(&noon));
    // The clock reads the field at each call, so a test moves time just by changing now.
    clock = [this] { return now; };
    write("pierwsza wersja");
  }
  void write(const std::string& text) { ASSERT_TRUE(platform::write_file_atomic(file, text)); }
  std::string read(const std::string& path) const {
    std::string text;
    platform::read_file(path, text);
    return text;
  }
  std::chrono::system_clock::time_point copy_time(const std::string& path) const {
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(std::filesystem::last_write_time(path)));
  }

  test::TempDir folder;
  // The folder has to be declared before this member, whose initialiser uses it; both exist before
  // the constructor body writes the file.
  std::string file = folder.file("plan.zen");
  std::chrono::system_clock::time_point now;
  Clock clock;
  static constexpr std::chrono::hours hours{1};
  static constexpr std::chrono::hours day{24};
};

TEST_F(SafetyCopy, MissingCopyIsAlwaysMadeWithTheTimeOfCopying) {
  kopia_zapasowa(folder.file("brak.zen"), "bak", 2, clock);
  EXPECT_FALSE(std::filesystem::exists(folder.file("brak.zen.bak")));
  kopia_zapasowa(file, "bak", 2, clock);
  EXPECT_EQ(read(file + ".bak"), "pierwsza wersja");
  // The copy is stamped with the clock's time, not with that of the source. The age rules below
  // are counted from this stamp.
  EXPECT_EQ(copy_time(file + ".bak"), now);
  // The extension may be given with or without its dot.
  kopia_zapasowa(file, ".err", 4, clock);
  EXPECT_EQ(read(file + ".err"), "pierwsza wersja");
}

TEST_F(SafetyCopy, BakIsRenewedOnlyWhenOldEnough) {
  kopia_zapasowa(file, "bak", 2, clock);
  write("druga, dłuższa wersja pliku");
  // The file is now larger than its copy, but for bak only the age counts, unlike for err below.
  now += 3 * hours;
  kopia_zapasowa(file, "bak", 2, clock);
  EXPECT_EQ(read(file + ".bak"), "pierwsza wersja");
  now += day;  // one calendar day later
  kopia_zapasowa(file, "bak", 2, clock);
  EXPECT_EQ(read(file + ".bak"), "pierwsza wersja");
  now += day;  // two calendar days after the copy
  kopia_zapasowa(file, "bak", 2, clock);
  EXPECT_EQ(read(file + ".bak"), "druga, dłuższa wersja pliku");
  EXPECT_EQ(copy_time(file + ".bak"), now);
}

TEST_F(SafetyCopy, ErrIsRenewedWhenTheFileGrewOrWhenOldEnough) {
  kopia_zapasowa(file, "err", 4, clock);
  write("krótsza");
  now += hours;
  kopia_zapasowa(file, "err", 4, clock);
  EXPECT_EQ(read(file + ".err"), "pierwsza wersja");  // not larger: kept
  write("pierwsza wersja i więcej");
  kopia_zapasowa(file, "err", 4, clock);
  EXPECT_EQ(read(file + ".err"), "pierwsza wersja i więcej");  // grew: renewed the same day
  // The file is smaller than its copy again, so only the age of four days can cause this renewal.
  write("x");
  now += 4 * day;
  kopia_zapasowa(file, "err", 4, clock);
  EXPECT_EQ(read(file + ".err"), "x");
}

TEST_F(SafetyCopy, FailedCopyReachesTheCallerAndLeavesTheFile) {
  // A folder under the copy's name makes the copying fail. Its time is set ten days back, as a
  // recent one would count as fresh and no copy would be tried.
  std::filesystem::create_directory(file + ".bak");
  std::filesystem::last_write_time(file + ".bak", std::chrono::file_clock::from_sys(now - 10 * day));
  EXPECT_THROW(kopia_zapasowa(file, "bak", 2, clock), std::filesystem::filesystem_error);
  EXPECT_EQ(read(file), "pierwsza wersja");
}

}  // namespace
}  // namespace zen::model_utils_test

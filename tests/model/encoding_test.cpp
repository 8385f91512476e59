/*
 * Checks the text conversions between Windows-1250, UTF-8 and UTF-16, the case folding, and the
 * escaping of user text for messages. Conversions are mostly run in both directions, and broken
 * input has a fixed replacement: "?" towards the code page, U+FFFD in repaired UTF-8, and a
 * visible escape in messages.
 */
#include "model/encoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace zen::model_encoding_test {
namespace {

// The round trip holds only if all 256 bytes map to different characters, including the few that
// Windows-1250 leaves unassigned. The count of 256 shows that each byte gives exactly one code
// point.
TEST(Encoding, Windows1250RoundTripsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = cp1250_to_utf8(all);
  EXPECT_TRUE(is_valid_utf8(utf8));
  EXPECT_EQ(utf8_to_cp1250(utf8), all);
  EXPECT_EQ(to_u32(utf8).size(), 256u);
}

TEST(Encoding, Windows1250Letters) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  const Case cases[] = {{0x80, "€"}, {0x8C, "Ś"}, {0x8F, "Ź"}, {0x9C, "ś"}, {0x9F, "ź"}, {0xA3, "Ł"},
                        {0xA4, "¤"}, {0xA5, "Ą"}, {0xA8, "¨"}, {0xAF, "Ż"}, {0xB3, "ł"}, {0xB9, "ą"},
                        {0xBF, "ż"}, {0xC6, "Ć"}, {0xCA, "Ę"}, {0xD1, "Ń"}, {0xD3, "Ó"}, {0xE6, "ć"},
                        {0xEA, "ę"}, {0xF1, "ń"}, {0xF3, "ó"}, {0xFE, "ţ"}, {0x96, "–"}, {0x84, "„"}};
  for (const Case& c : cases) {
    EXPECT_EQ(cp1250_to_utf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
    EXPECT_EQ(cp1250_byte(to_u32(c.utf8)[0]), c.byte) << c.utf8;
  }
}

TEST(Encoding, CharactersTheCodePageLacksBecomeQuestionMarks) {
  EXPECT_EQ(utf8_to_cp1250("a中b😀c"), "a?b?c");
  EXPECT_EQ(utf8_to_cp1250("x\xFFy"), "x?y");        // invalid input byte
  EXPECT_EQ(utf8_to_cp1250("\xE2\x82z"), "?z");      // cut-off sequence counts once
  // The "d" is written as \x64 because a plain d after \xF3 would be read as another hex digit of
  // that escape.
  EXPECT_EQ(utf8_to_cp1250("łódź"), "\xB3\xF3\x64\x9F");
}

TEST(Encoding, Utf8ValidationFollowsTheStandard) {
  for (const char* good : {"", "abc", "€", "ż", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD", "\xF4\x8F\xBF\xBF"})
    EXPECT_TRUE(is_valid_utf8(good)) << good;
  // Refused here are overlong forms (C0 80, E0 80 80), a surrogate (ED A0 80), values above
  // U+10FFFF (F4 90 80 80), lone continuation bytes and cut-off sequences.
  for (const char* bad : {"\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
                          "\xE2\x82", "\x80", "\xFF", "a\xC3"})
    EXPECT_FALSE(is_valid_utf8(bad)) << bad;
  // Each maximal invalid part becomes one U+FFFD.
  EXPECT_EQ(valid_utf8("\xE2\x82" "A"), "\xEF\xBF\xBD" "A");
  // These three bytes are a correct start of a four-byte sequence, so they count as one part. C0
  // can start nothing, so in the next line both bytes are replaced separately.
  EXPECT_EQ(valid_utf8("\xF0\x9F\x98"), "\xEF\xBF\xBD");
  EXPECT_EQ(valid_utf8("\xC0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(to_utf8(U"ż\U0001F600"), "ż\xF0\x9F\x98\x80");
}

TEST(Encoding, ByteOrderMarksNameTheEncoding) {
  TextEncoding used = TextEncoding::ansi;
  EXPECT_EQ(decode_text("\xEF\xBB\xBFż", TextEncoding::ansi, &used), "ż");
  EXPECT_EQ(used, TextEncoding::utf8);
  // The explicit length keeps the zero byte inside the literal. After the mark, 41 00 is "A" and
  // 7C 01 is U+017C, "ż".
  EXPECT_EQ(decode_text(std::string("\xFF\xFE" "A\0|\x01", 6), TextEncoding::ansi, &used), "Aż");
  EXPECT_EQ(used, TextEncoding::utf16le);
  // Big-endian, with a surrogate pair: D83D DE00 joins into the single code point U+1F600.
  EXPECT_EQ(decode_text(std::string("\xFE\xFF\0A\xD8\x3D\xDE\x00", 8), TextEncoding::ansi, &used), "A\xF0\x9F\x98\x80");
  EXPECT_EQ(used, TextEncoding::utf16be);
  EXPECT_EQ(decode_text("\xBF", TextEncoding::ansi, &used), "ż");
  EXPECT_EQ(used, TextEncoding::ansi);
  // The text is written with its mark and read back with ansi as the fallback, so only the mark
  // can select the right decoder.
  for (TextEncoding e : {TextEncoding::utf8, TextEncoding::utf16le, TextEncoding::utf16be})
    EXPECT_EQ(decode_text(encode_text("Zażółć 😀", e, true), TextEncoding::ansi), "Zażółć 😀");
}

TEST(Encoding, CaseInsensitiveComparison) {
  EXPECT_TRUE(equals_ignore_case("ZAŻÓŁĆ Format", "zażółć format"));
  EXPECT_TRUE(equals_ignore_case("ĄĘŚŹ", "ąęśź"));
  EXPECT_FALSE(equals_ignore_case("format", "formats"));
  EXPECT_FALSE(equals_ignore_case("ą", "a"));
  EXPECT_EQ(to_upper("łódź"), "ŁÓDŹ");
  EXPECT_EQ(to_lower("ŁÓDŹ ΑΒΓ ДЖ"), "łódź αβγ дж");
  // Plain ASCII byte by byte, and a letter beyond it after capitals.
  EXPECT_EQ(to_lower("SUMP [x] Zz@"), "sump [x] zz@");
  EXPECT_EQ(to_lower("STUDNIA Ż1"), "studnia ż1");
  EXPECT_LT(compare_ignore_case("Abc", "abd"), 0);
  EXPECT_EQ(trim_blanks(" \t x y \r\n"), "x y");
}

// User text in a message: nothing in it can cut the message short or split it,
// and a long one is shortened.
TEST(Encoding, UserTextQuotedInAMessage) {
  struct Przypadek {
    std::string tekst;
    std::size_t najwiecej;
    std::string widoczny;
  };
  // The limit counts characters, not bytes: "żółw" cut to 2 keeps "żó", which is four bytes, and
  // the ellipsis comes on top of the limit. A no-break space stays as it is, while invisible
  // characters such as U+200B are escaped.
  for (const Przypadek& c : std::vector<Przypadek>{
           {"Łódź 1,5", 60, "Łódź 1,5"},
           {std::string("a\0b", 3), 60, "a\\x00b"},
           {"x\r\ny\x1E", 60, "x\\x0D\\x0Ay\\x1E"},
           {"\xFF\xC3", 60, "\\xFF\\xC3"},
           {"1\x7F", 60, "1\\x7F"},
           {"\u0085a\u200B\uFEFF\u00A0", 60, "\\u0085a\\u200B\\uFEFF\u00A0"},
           {"abcdef", 4, "abcd\u2026"},
           {"żółw", 2, "żó\u2026"},
           {"", 60, ""},
       })
    EXPECT_EQ(tekst_w_komunikacie(c.tekst, c.najwiecej), c.widoczny) << c.tekst;
}

}  // namespace
}  // namespace zen::model_encoding_test

/*
 * Turns 00BBGGRR colours into texts and back over one name table, so a colour written as a name
 * reads back to the same value. Writing falls back to "$" and hexadecimal digits; reading tries
 * the names first, ignoring case and outer blanks, then a number.
 */
#include "model/colour_text.h"

#include "model/encoding.h"
#include "model/number_forms.h"

#include <climits>
#include <cstdint>

namespace zen {

namespace {

// Standard colour names of the window library's colour texts, as 00BBGGRR.
struct NamedColour {
  std::string_view name;
  std::uint32_t value;
};
constexpr NamedColour kNamedColours[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},   {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080}, {"clTeal", 0x808000},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},    {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},   {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};


}  // namespace

std::string kolor_na_tekst(std::uint32_t colour) {
  for (const NamedColour& c : kNamedColours)
    if (c.value == colour) return std::string(c.name);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "$";
  // Highest four bits first and leading zeros kept: 0x00123456 gives "$00123456".
  for (int shift = 28; shift >= 0; shift -= 4) text += kHex[(colour >> shift) & 0xF];
  return text;
}

std::optional<std::uint32_t> tekst_na_kolor(std::string_view text) {
  text = trim_blanks(text);
  for (const NamedColour& c : kNamedColours)
    if (equals_ignore_case(c.name, text)) return c.value;
  // "$" and hexadecimal digits, or a decimal number, as the window library reads them.
  const auto n = parse_int64(text);
  // The range spans signed and unsigned 32-bit values; a negative one wraps in the cast below, so
  // -1 becomes 0xFFFFFFFF.
  if (!n || *n < INT32_MIN || *n > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(*n);
}

}  // namespace zen

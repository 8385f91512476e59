/*
 * Converts text between UTF-8, windows-1250 and UTF-16 bytes, folds letter case, and prepares user
 * text for messages. Readers of UTF-8 step through it with decode_utf8, which returns a nonzero
 * length even for broken bytes, so their loops end. File bytes enter through decode_text, where a
 * byte-order mark overrides the caller's fallback, and leave through encode_text. Lower-casing and
 * comparison share lower_of, so they agree on which letters match. Nothing is kept between calls
 * apart from one lookup table built on first use.
 */
#include "model/encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace zen {

namespace {

constexpr char32_t replacement_character = 0xFFFD;

// windows-1250, bytes 0x80 to 0xFF. The bytes 0x81, 0x83, 0x88, 0x90 and 0x98 are
// not defined by the code page and stand for the control character of their number.
constexpr std::array<char16_t, 128> cp1250_high = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// The reverse table, sorted by code point.
const std::array<std::pair<char16_t, unsigned char>, 128>& cp1250_reverse() {
  // Built once, on the first call, and constant afterwards. The sort is what lets cp1250_byte use
  // a binary search, since the code page is not in code point order.
  static const auto table = [] {
    std::array<std::pair<char16_t, unsigned char>, 128> t{};
    for (std::size_t i = 0; i < 128; ++i) t[i] = {cp1250_high[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

bool in(unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

// Upper-case letters of the alphabets folded here and their lower-case forms,
// for the letters that do not follow a regular pattern.
constexpr std::array<std::pair<char32_t, char32_t>, 9> irregular_pairs = {{
    {0x0178, 0x00FF},  // Ÿ ÿ
    {0x0130, 0x0069},  // İ i
    {0x0386, 0x03AC},
    {0x0388, 0x03AD},
    {0x0389, 0x03AE},
    {0x038A, 0x03AF},
    {0x038C, 0x03CC},
    {0x038E, 0x03CD},
    {0x038F, 0x03CE},
}};

// Tests run from the most regular ranges to the scattered ones, and a code point that matches none
// is returned unchanged. The exclusions inside ranges, such as the multiplication sign 0xD7, keep
// non-letters from being shifted.
char32_t lower_of(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  // Must come before the range tests, so that 0x0130 gives a plain "i".
  for (const auto& [upper, lower] : irregular_pairs)
    if (cp == upper) return lower;
  // Here capitals are even and the small letter follows, so setting bit 0 lowers a capital and
  // leaves a small letter alone: 0x0104 becomes 0x0105.
  if (cp >= 0x0100 && cp <= 0x0137 && cp != 0x0130) return cp | 1;
  // In this block the parity is reversed and capitals are odd: 0x0141 becomes 0x0142, while 0x0142
  // stays. Setting bit 0 would do the opposite of what is needed.
  if (cp >= 0x0139 && cp <= 0x0148) return (cp & 1) ? cp + 1 : cp;
  if (cp >= 0x014A && cp <= 0x0177) return cp | 1;
  if (cp >= 0x0179 && cp <= 0x017E) return (cp & 1) ? cp + 1 : cp;
  if (cp >= 0x0391 && cp <= 0x03AB && cp != 0x03A2) return cp + 32;
  if (cp >= 0x0400 && cp <= 0x040F) return cp + 80;
  if (cp >= 0x0410 && cp <= 0x042F) return cp + 32;
  return cp;
}

// Mirrors the ranges of lower_of, but is not its exact inverse: dotless 0x0131 gives "I", which
// lowers to "i", and the final sigma 0x03C2 stays as it is.
char32_t upper_of(char32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
  for (const auto& [upper, lower] : irregular_pairs)
    if (cp == lower && cp >= 0x80) return upper;
  if (cp >= 0x0100 && cp <= 0x0137 && cp != 0x0131) return cp & ~char32_t{1};
  if (cp == 0x0131) return 'I';
  if (cp >= 0x0139 && cp <= 0x0148) return (cp & 1) ? cp : cp - 1;
  if (cp >= 0x014A && cp <= 0x0177) return cp & ~char32_t{1};
  if (cp >= 0x0179 && cp <= 0x017E) return (cp & 1) ? cp : cp - 1;
  if (cp >= 0x03B1 && cp <= 0x03CB && cp != 0x03C2) return cp - 32;
  if (cp >= 0x0450 && cp <= 0x045F) return cp - 80;
  if (cp >= 0x0430 && cp <= 0x044F) return cp - 32;
  return cp;
}

template <typename Map>
std::string map_code_points(std::string_view text, Map map) {
  // The reserved size is a starting guess, because a mapped character can need more bytes than its
  // source, as when one invalid byte becomes the three bytes of U+FFFD.
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    // ASCII that maps to ASCII, the common case, without decoding.
    if (const auto c = static_cast<unsigned char>(text[pos]); c < 0x80) {
      if (const char32_t m = map(c); m < 0x80) {
        out.push_back(static_cast<char>(m));
        ++pos;
        continue;
      }
    }
    // An invalid part reaches the map as U+FFFD, so the result is well-formed UTF-8 whatever the
    // input was.
    const Utf8Step step = decode_utf8(text, pos);
    append_utf8(out, map(step.code_point));
    pos += step.length;
  }
  return out;
}

void append_utf16(std::string& out, std::string_view bytes, bool little_endian) {
  // Reads two bytes, so the caller must make sure that i + 1 is still inside the input.
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return little_endian ? (char32_t{b} << 8 | a) : (char32_t{a} << 8 | b);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    // A high surrogate is joined only if a complete second unit follows. For D83D DE00 the sum is
    // 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        // Skips the low surrogate; the loop's own step skips the high one. When no pair forms,
        // only one unit is consumed and the next is examined afresh.
        i += 2;
        continue;
      }
    }
    append_utf8(out, u);  // a lone surrogate becomes U+FFFD there
  }
  if (i < bytes.size()) append_utf8(out, replacement_character);  // odd last byte
}

// Expects a value that fits in 16 bits; encode_text splits larger code points into surrogates
// first.
void append_utf16_unit(std::string& out, char32_t unit, bool little_endian) {
  const char lo = static_cast<char>(unit & 0xFF);
  const char hi = static_cast<char>(unit >> 8);
  if (little_endian) {
    out += lo;
    out += hi;
  } else {
    out += hi;
    out += lo;
  }
}

}  // namespace

// Requires pos < text.size(), as the first byte is read unchecked. The lead byte fixes the number
// of continuation bytes and the top bits, then each continuation byte adds six bits: E2 82 AC
// grows from 0x2 to 0x82 to 0x20AC.
Utf8Step decode_utf8(std::string_view text, std::size_t pos) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (b0 < 0x80) return {b0, 1, true};
  std::size_t need = 0;
  unsigned lo = 0x80, hi = 0xBF;  // range of the first continuation byte
  char32_t cp = 0;
  if (in(b0, 0xC2, 0xDF)) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (in(b0, 0xE0, 0xEF)) {
    need = 2;
    cp = b0 & 0x0F;
    // The narrowed limits for the second byte reject overlong forms (after E0 and F0), surrogates
    // (after ED) and values above U+10FFFF (after F4), so the finished code point needs no further
    // check.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (in(b0, 0xF0, 0xF4)) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    // Stray continuation bytes, the leads C0 and C1, which could only start overlong forms, and F5
    // and above.
    return {replacement_character, 1, false};
  }
  for (std::size_t i = 1; i <= need; ++i) {
    if (pos + i >= text.size()) return {replacement_character, i, false};
    const auto b = static_cast<unsigned char>(text[pos + i]);
    // The length leaves out the offending byte, so the next step reads it as a possible new start:
    // in E2 41 the first step covers E2 and the letter "A" survives.
    if (!(i == 1 ? in(b, lo, hi) : in(b, 0x80, 0xBF))) return {replacement_character, i, false};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, need + 1, true};
}

void append_utf8(std::string& out, char32_t cp) {
  // Replacing these first means the branches below need at most four bytes. As an example of the
  // two-byte form, 0x0105 gives C4 85.
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = replacement_character;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool is_valid_utf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    // Plain ASCII passes eight bytes at a time.
    std::uint64_t slowo = 0;
    while (pos + sizeof slowo <= text.size()) {
      std::memcpy(&slowo, text.data() + pos, sizeof slowo);
      // The mask holds the top bit of each byte, so the test does not depend on the machine's byte
      // order. A hit leaves pos at the start of the word, and decode_utf8 then advances by one
      // character before the words are tried again.
      if ((slowo & 0x8080808080808080u) != 0) break;
      pos += sizeof slowo;
    }
    if (pos >= text.size()) break;
    const Utf8Step step = decode_utf8(text, pos);
    if (!step.valid) return false;
    pos += step.length;
  }
  return true;
}

std::string valid_utf8(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  // The map changes nothing; the repair comes from decoding and encoding again.
  return map_code_points(bytes, [](char32_t cp) { return cp; });
}

std::u32string to_u32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Step step = decode_utf8(utf8, pos);
    out += step.code_point;
    pos += step.length;
  }
  return out;
}

std::string to_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) append_utf8(out, cp);
  return out;
}

char32_t cp1250_code_point(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : char32_t{cp1250_high[byte - 0x80]};
}

int cp1250_byte(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp > 0xFFFF) return -1;
  const auto& table = cp1250_reverse();
  // The search key carries byte 0, below the stored bytes, which start at 0x80, so lower_bound
  // lands on the entry itself if the code point is present. For 0x20AC it finds the entry with
  // byte 0x80 and returns 128.
  const auto it = std::lower_bound(table.begin(), table.end(), std::pair<char16_t, unsigned char>{
                                                                   static_cast<char16_t>(cp), 0});
  if (it == table.end() || it->first != cp) return -1;
  return it->second;
}

std::string cp1250_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) append_utf8(out, cp1250_code_point(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8_to_cp1250(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Step step = decode_utf8(text, pos);
    // U+FFFD is not in the code page either, so a valid one in the input also ends up as "?".
    const int byte = step.valid ? cp1250_byte(step.code_point) : -1;
    out += byte < 0 ? '?' : static_cast<char>(byte);
    pos += step.length;
  }
  return out;
}

std::optional<char32_t> first_outside_cp1250(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Step step = decode_utf8(utf8, pos);
    if (!step.valid || cp1250_byte(step.code_point) < 0) return step.code_point;
    pos += step.length;
  }
  return std::nullopt;
}

std::string encode_ansi_or_utf8(std::string_view utf8) {
  // Invalid input counts as outside the code page, so it takes the UTF-8 branch and is stored as
  // U+FFFD instead of "?".
  return first_outside_cp1250(utf8) ? encode_text(utf8, TextEncoding::utf8, true)
                                    : encode_text(utf8, TextEncoding::ansi, false);
}

// Without a mark, `named` is left untouched; decode_text relies on this to keep its fallback.
// Inputs shorter than a mark are fine, because substr clamps and the comparison then fails.
std::size_t byte_order_mark(std::string_view bytes, TextEncoding* named) {
  const auto set = [&](TextEncoding e, std::size_t n) {
    if (named) *named = e;
    return n;
  };
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return set(TextEncoding::utf8, 3);
  if (bytes.substr(0, 2) == "\xFF\xFE") return set(TextEncoding::utf16le, 2);
  if (bytes.substr(0, 2) == "\xFE\xFF") return set(TextEncoding::utf16be, 2);
  return 0;
}

std::string decode_text(std::string_view bytes, TextEncoding fallback, TextEncoding* used) {
  TextEncoding encoding = fallback;
  bytes.remove_prefix(byte_order_mark(bytes, &encoding));
  if (used) *used = encoding;
  switch (encoding) {
    case TextEncoding::ansi: return cp1250_to_utf8(bytes);
    case TextEncoding::utf8: return valid_utf8(bytes);
    case TextEncoding::utf16le:
    case TextEncoding::utf16be: {
      std::string out;
      out.reserve(bytes.size());
      append_utf16(out, bytes, encoding == TextEncoding::utf16le);
      return out;
    }
  }
  return {};
}

std::string encode_text(std::string_view utf8, TextEncoding encoding, bool with_bom) {
  switch (encoding) {
    case TextEncoding::ansi: return utf8_to_cp1250(utf8);
    case TextEncoding::utf8: return (with_bom ? std::string("\xEF\xBB\xBF") : std::string()) + valid_utf8(utf8);
    case TextEncoding::utf16le:
    case TextEncoding::utf16be: {
      const bool le = encoding == TextEncoding::utf16le;
      std::string out;
      // Two bytes of output per byte of input is an upper bound, with two more for the mark: a
      // four-byte sequence becomes one surrogate pair, also four bytes.
      out.reserve(utf8.size() * 2 + 2);
      if (with_bom) append_utf16_unit(out, 0xFEFF, le);
      for (std::size_t pos = 0; pos < utf8.size();) {
        const Utf8Step step = decode_utf8(utf8, pos);
        pos += step.length;
        if (step.code_point >= 0x10000) {
          // For 0x1F600, v is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten,
          // 0x200, give DE00.
          const char32_t v = step.code_point - 0x10000;
          append_utf16_unit(out, 0xD800 + (v >> 10), le);
          append_utf16_unit(out, 0xDC00 + (v & 0x3FF), le);
        } else {
          append_utf16_unit(out, step.code_point, le);
        }
      }
      return out;
    }
  }
  return {};
}

std::string_view trim_blanks(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  // The result is a view into `text`, so it must not outlive the caller's buffer.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

char32_t fold_case(char32_t cp) { return lower_of(cp); }

std::string to_lower(std::string_view utf8) {
  // Plain ASCII, as nearly every object word and node name is: a byte at a
  // time, without decoding.
  std::string out(utf8);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    // Starts over from the original text and drops the partial result, since a lowered letter may
    // differ in byte length and could not be replaced in place.
    if (u >= 0x80) return map_code_points(utf8, lower_of);
    if (u >= 'A' && u <= 'Z') c = static_cast<char>(u + 32);
  }
  return out;
}
std::string to_upper(std::string_view utf8) { return map_code_points(utf8, upper_of); }

int compare_ignore_case(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[j]);
    if (ca < 0x80 && cb < 0x80) {  // the common case, without decoding
      const char32_t la = lower_of(ca), lb = lower_of(cb);
      if (la != lb) return la < lb ? -1 : 1;
      ++i;
      ++j;
      continue;
    }
    // Both sides are decoded even if one is ASCII, and each index moves by its own length, so the
    // two-byte 0x0130 can match a one-byte "i".
    const Utf8Step sa = decode_utf8(a, i), sb = decode_utf8(b, j);
    const char32_t la = lower_of(sa.code_point), lb = lower_of(sb.code_point);
    if (la != lb) return la < lb ? -1 : 1;
    i += sa.length;
    j += sb.length;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool equals_ignore_case(std::string_view a, std::string_view b) {
  // Only a shortcut for identical bytes. Different sizes prove nothing, because a letter's two
  // cases can differ in length.
  if (a.size() == b.size() && a == b) return true;
  return compare_ignore_case(a, b) == 0;
}

namespace {

// A character past ASCII that shows nothing on screen: a C1 control, an
// invisible format mark (soft hyphen, zero-width characters, direction marks,
// line and paragraph separators, the byte-order mark) or a noncharacter.
bool niewidoczny(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xFDD0 && c <= 0xFDEF) ||
         (c & 0xFFFE) == 0xFFFE;
}

}  // namespace

std::string tekst_w_komunikacie(std::string_view tekst, std::size_t najwiecej) {
  static constexpr char kCyfry[] = "0123456789ABCDEF";
  std::string wynik;
  std::size_t znakow = 0;
  for (std::size_t pos = 0; pos < tekst.size();) {
    // Checked while text remains, so a text of exactly `najwiecej` characters gets no ellipsis. An
    // escape counts as one character, however many it prints.
    if (znakow == najwiecej) {
      wynik += "\u2026";
      break;
    }
    const Utf8Step krok = decode_utf8(tekst, pos);
    const auto bajt = static_cast<unsigned char>(tekst[pos]);
    if (!krok.valid || krok.code_point < 0x20 || krok.code_point == 0x7F) {
      wynik += "\\x";
      wynik += kCyfry[bajt >> 4];
      wynik += kCyfry[bajt & 0xF];
      // An invalid part advances one byte, not its whole length, so that each byte is shown: a
      // cut-off E2 82 prints as \xE2\x82.
      pos += krok.valid ? krok.length : 1;
    } else if (niewidoczny(krok.code_point)) {
      // Its code, four or more hexadecimal digits.
      wynik += "\\u";
      const int cyfry = krok.code_point > 0xFFFF ? 6 : 4;
      for (int i = cyfry - 1; i >= 0; --i) wynik += kCyfry[(krok.code_point >> (4 * i)) & 0xF];
      pos += krok.length;
    } else {
      wynik.append(tekst.substr(pos, krok.length));
      pos += krok.length;
    }
    ++znakow;
  }
  return wynik;
}

}  // namespace zen

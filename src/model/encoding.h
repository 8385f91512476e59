#pragma once
// Text encodings of the program's files and the character helpers built on them.
// Text is UTF-8 inside the program; "ANSI" files are windows-1250.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

enum class TextEncoding { ansi, utf8, utf16le, utf16be };

// One code point read from UTF-8. An invalid or cut-off sequence gives
// U+FFFD with `valid` false and `length` the bytes of its maximal invalid part
// (at least 1), so a reader always moves on.
struct Utf8Step {
  char32_t code_point;
  std::size_t length;
  bool valid;
};
Utf8Step decode_utf8(std::string_view text, std::size_t pos);

// Appends the UTF-8 form of `cp`; a surrogate or a value above U+10FFFF appends U+FFFD.
void append_utf8(std::string& out, char32_t cp);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool is_valid_utf8(std::string_view text);
// `bytes` as well-formed UTF-8: every invalid part becomes U+FFFD.
std::string valid_utf8(std::string_view bytes);

std::u32string to_u32(std::string_view utf8);
std::string to_utf8(std::u32string_view text);

// windows-1250 bytes to UTF-8. Every byte maps; the five bytes the code page leaves
// undefined map to the control characters of the same number, so the conversion
// round-trips.
std::string cp1250_to_utf8(std::string_view bytes);
// UTF-8 to windows-1250; a character the code page lacks, and each invalid part of
// the input, becomes '?'.
std::string utf8_to_cp1250(std::string_view text);
// The windows-1250 byte of a code point, or -1 when the code page lacks it.
int cp1250_byte(char32_t cp);
char32_t cp1250_code_point(unsigned char byte);
// The first character of `utf8` that windows-1250 lacks (an invalid part reads
// as U+FFFD), or nullopt when the code page holds every character.
std::optional<char32_t> first_outside_cp1250(std::string_view utf8);
// The bytes of a text whose file is kept in the ANSI code page while it can be:
// windows-1250 when the code page holds every character, else UTF-8 with its
// byte-order mark (which every reader of such a file honours), so that no
// character is lost.
std::string encode_ansi_or_utf8(std::string_view utf8);

// Length of the byte-order mark at the start of `bytes` (0 when none); `named`
// receives the encoding the mark names.
std::size_t byte_order_mark(std::string_view bytes, TextEncoding* named = nullptr);

// Decodes a file's bytes into UTF-8. A byte-order mark names the encoding and is
// dropped; without one `fallback` is used. `used` receives the encoding applied.
std::string decode_text(std::string_view bytes, TextEncoding fallback, TextEncoding* used = nullptr);
// Encodes UTF-8 text as a file's bytes, with the encoding's byte-order mark when
// `with_bom` (the ANSI code page has none).
std::string encode_text(std::string_view utf8, TextEncoding encoding, bool with_bom);

// Calls `visit(line, number)` for every line of `text` (number from 1). Lines end
// at CR LF, LF or CR; a final line break adds no empty line.
template <typename Visit>
void for_each_line(std::string_view text, Visit&& visit) {
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    ++number;
    if (end == std::string_view::npos) {
      visit(text.substr(start), number);
      return;
    }
    visit(text.substr(start, end - start), number);
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}

// `text` without the blanks (space, tab, CR, LF, VT, FF) at its ends.
std::string_view trim_blanks(std::string_view text);

// User text quoted in a message: ASCII control characters (DEL too) shown as
// "\xNN" (a NUL would end the message on screen, a line break split it), bytes
// that are not UTF-8 the same way, the other characters that show nothing (C1
// controls, invisible format marks, noncharacters) as "\uXXXX", and a text
// longer than `najwiecej` characters cut short with "…".
std::string tekst_w_komunikacie(std::string_view tekst, std::size_t najwiecej = 60);

// Simple case folding (lower case) for the Latin, Greek and Cyrillic letters.
char32_t fold_case(char32_t cp);
std::string to_lower(std::string_view utf8);
std::string to_upper(std::string_view utf8);
// Compares two texts without regard to letter case.
bool equals_ignore_case(std::string_view a, std::string_view b);
// Orders two texts without regard to letter case (code point order after folding).
int compare_ignore_case(std::string_view a, std::string_view b);

}  // namespace zen

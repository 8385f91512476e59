#pragma once
// Lower- and upper-casing of UTF-8 text, Polish letters included ("Rów" is "rów").
#include "model/encoding.h"

#include <string>
#include <string_view>

namespace zen {

inline std::string male_litery(std::string_view text) { return to_lower(text); }
// True when lower-casing leaves `text` as it is for sure: plain ASCII without
// a capital. Callers then compare the text itself and make no copy.
inline bool male_bez_zmian(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || (u >= 'A' && u <= 'Z')) return false;
  }
  return true;
}
// The lower-case form of `text`: the text itself when lower-casing leaves it
// as it is (object words nearly always), otherwise a copy made in `kopia`.
inline std::string_view male_litery_w(std::string_view text, std::string& kopia) {
  if (male_bez_zmian(text)) return text;
  kopia = to_lower(text);
  return kopia;
}
inline std::string wielkie_litery(std::string_view text) { return to_upper(text); }
// Only A to Z lower-cased: every other byte stays, so byte positions match the text's.
inline std::string male_ascii(std::string_view text) {
  std::string r(text);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

}  // namespace zen

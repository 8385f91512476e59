#pragma once
// FNV-1a, 64 bits: a hash of short texts (names, keys) quicker on them than
// the library's, and the same on every machine.
#include <cstdint>
#include <string_view>

namespace zen {

inline std::uint64_t fnv1a(std::string_view tekst) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : tekst) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

}  // namespace zen

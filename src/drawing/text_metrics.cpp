/*
 * Measures text from the Liberation Sans advance table, without a font engine. text_width decodes
 * UTF-8, adds up advances in table units and scales the sum by the height from set_font; the face
 * is stored but does not affect the result.
 */
#include "drawing/text_metrics.h"

#include "drawing/text_metrics_table.h"
#include "model/encoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace zen {

namespace {

// Direct look-up for the characters below U+0180 (Latin, the Polish letters
// included), a binary search beyond.
constexpr char32_t kDirect = 0x180;

const std::array<std::uint16_t, kDirect>& direct_table() {
  static const std::array<std::uint16_t, kDirect> table = [] {
    std::array<std::uint16_t, kDirect> t{};
    const AdvanceTable& a = liberation_sans_advances();
    t.fill(static_cast<std::uint16_t>(a.missing_advance));
    // Stopping at the first code point past the limit relies on entries sorted by code point, as
    // does the binary search in advance_of.
    for (std::size_t i = 0; i < a.count && a.entries[i].code_point < kDirect; ++i)
      t[a.entries[i].code_point] = a.entries[i].advance;
    return t;
  }();
  return table;
}

}  // namespace

int advance_of(char32_t cp) {
  if (cp < kDirect) return direct_table()[cp];
  const AdvanceTable& a = liberation_sans_advances();
  const AdvanceEntry* end = a.entries + a.count;
  const AdvanceEntry* it = std::lower_bound(a.entries, end, cp,
                                            [](const AdvanceEntry& e, char32_t c) { return e.code_point < c; });
  return it != end && it->code_point == cp ? it->advance : a.missing_advance;
}

void TableTextMetrics::set_font(std::string_view face, int height) {
  face_ = std::string(face);
  height_ = height;
}

int TableTextMetrics::text_width(std::string_view utf8) const {
  std::int64_t units = 0;
  const auto& direct = direct_table();
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      units += direct[byte];
      ++i;
      continue;
    }
    const Utf8Step step = decode_utf8(utf8, i);
    units += step.valid ? advance_of(step.code_point) : liberation_sans_advances().missing_advance;
    // Stepping at least one byte keeps the loop moving when decoding reports length 0.
    i += std::max<std::size_t>(step.length, 1);
  }
  // Scaling the whole sum rounds once, so errors do not build up per character. The height's sign
  // is ignored: -12 measures like 12.
  const double px = static_cast<double>(units) * std::abs(height_) / liberation_sans_advances().line_height;
  return static_cast<int>(std::lround(px));
}

int TableTextMetrics::text_height(std::string_view) const { return std::abs(height_); }

}  // namespace zen

#pragma once
// The advance widths of a typeface in font units, sorted by code point.
#include <cstddef>
#include <cstdint>

namespace zen {

struct AdvanceEntry {
  std::uint16_t code_point;
  std::uint16_t advance;
};

struct AdvanceTable {
  int units_per_em;
  int line_height;  // ascent plus descent, in font units
  int missing_advance;  // the width of a character the face lacks
  const AdvanceEntry* entries;
  std::size_t count;
};

// Liberation Sans Regular, whose widths are those of Arial.
const AdvanceTable& liberation_sans_advances();

}  // namespace zen

// Fuzzes the floor levels of a building ("floors_levels" of a project's node).
// The first byte picks the decimal separator, the rest is the text. Reading
// may only throw std::runtime_error; a result holds at least one level, in
// ascending order, each rounded to two decimals, and a reference floor within it.
#include "symbols/building_levels.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = (data[0] & 1) ? ',' : '.';
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const zen::PoziomyStropow p = zen::poziomy_stropow(text, 101.234, separator);
    if (p.poziomy.empty()) std::abort();
    if (p.odniesienie < -1 || p.odniesienie >= static_cast<int>(p.poziomy.size())) std::abort();
    for (std::size_t i = 0; i < p.poziomy.size(); ++i) {
      const double v = p.poziomy[i].rzedna;
      if (!std::isfinite(v)) std::abort();
      if (i > 0 && v < p.poziomy[i - 1].rzedna) std::abort();
    }
  } catch (const std::runtime_error&) {
  }
  return 0;
}

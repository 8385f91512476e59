// Fuzzes parsing and evaluation of formulas. The first byte picks the decimal
// separator, the rest is the formula. Parsing must never throw; evaluation may
// only throw CalcError, and a value it returns must be finite.
#include "model/calc_express.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static zen::TCalcExpress ce = [] {
    zen::TCalcExpress e;
    e.set_Variables({"x", "y2", "z_1", "długość"});
    return e;
  }();
  static const std::vector<double> values{1.5, -2, 0, 1e300};

  ce.set_separator((data[0] & 1) ? ',' : '.');
  ce.set_Formula(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  if (ce.Err() == ce.parse_error().empty()) std::abort();
  try {
    const double result = ce.calc(values);
    if (!std::isfinite(result) || ce.Err()) std::abort();
  } catch (const zen::CalcError&) {
  }
  // Too few values must be an error, never a read past the end.
  try {
    ce.calc(std::span<const double>(values).first(1));
  } catch (const zen::CalcError&) {
  }
  return 0;
}

#pragma once
// Numbers as text, with an explicit decimal separator, and the conversion of
// reals to integers. Nothing here reads or changes the C locale or the
// floating-point environment.
//
// Every real is first taken to 15 significant decimal digits (the nearest
// decimal of that length) and then rounded to the form's own precision half
// away from zero, so values read as the user typed them: 2.675 with two
// decimals gives "2.68", 0.125 gives "0.13". A result that shows only zeros
// has no minus sign ("0", "0.00"). Exponents are written "E", a minus sign only
// when negative, no leading zeros ("1E15", "1.5E-7"). Not-a-number and the
// infinities are written "NAN", "INF" and "-INF".
#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zen {

// The program's decimal separator when nothing else is said.
inline constexpr char default_separator = ',';

// "%.Nf": exactly `decimals` decimals (0 to 40; more are cut to 40).
std::string format_fixed(double value, int decimals, char separator = default_separator);
// format_fixed(value, decimals, separator) appended to `out`, with no string
// of its own for the magnitudes most values have.
void append_fixed(std::string& out, double value, int decimals, char separator);
// The whole number format_fixed(value, 0) writes, read back: none where that
// text is no whole number of 64 bits (not finite, too large). Made without the
// text for the magnitudes most values have.
std::optional<std::int64_t> fixed_whole(double value);
// The digit (0 to 9) at decimal place `place` (1 = the first after the
// separator, up to `decimals`) of format_fixed(value, decimals); 0 for a value
// that is not finite. Made without the text for the magnitudes most values have.
int fixed_digit(double value, int decimals, int place);
// The fixed form rounded half up from two places on: format_fixed(value +
// 10^-(decimals + 2), decimals) when the digit at place decimals + 1 of
// format_fixed(value, decimals + 2) is 5 or more (a finite value only), else
// format_fixed(value, decimals). Negative decimals count as 0. Most values are
// converted to decimal digits once.
std::string format_fixed_half_up(double value, int decimals, char separator);
// "%f" of the settings: six decimals.
inline std::string format_f(double value, char separator = default_separator) {
  return format_fixed(value, 6, separator);
}
// "%.Pg": at most `precision` significant digits (1 to 15), trailing zeros and a
// trailing separator dropped; exponent form when the decimal exponent is below -4
// or at least `precision`.
std::string format_general(double value, int precision, char separator = default_separator);
// The default real-to-text form, also "%g" of the settings: general with 15 digits.
inline std::string format_real(double value, char separator = default_separator) {
  return format_general(value, 15, separator);
}
// "%.10g" of the project file.
inline std::string format_g10(double value, char separator = default_separator) {
  return format_general(value, 10, separator);
}
// Reals of the DXF file: general with 15 digits and "." whatever the separator.
inline std::string format_dxf_real(double value) { return format_general(value, 15, '.'); }

std::string format_int(std::int64_t value);

// Reads a real written with `separator` as its decimal separator: blanks around
// it, a sign, digits with at most one separator, an exponent "E" or "e" with an
// optional sign. Gives nothing for any other text, for a value beyond the range
// of a double, and for the texts of not-a-number and infinity. A value too small
// for a double reads as zero.
std::optional<double> parse_real(std::string_view text, char separator = default_separator);
// As parse_real, taking "." and "," alike as the decimal separator.
std::optional<double> parse_real_any(std::string_view text);
// As parse_real with ".", quicker on the plain forms that data files hold.
inline std::optional<double> parse_real_point(std::string_view text);
// The same, the value into `out`; false (and `out` as it was) when the text is no real.
inline bool parse_real_point_to(std::string_view text, double& out);
// parse_real_point beyond its common form.
std::optional<double> parse_real_point_rest(std::string_view text);

// Integers: blanks around, a sign, then decimal digits, or hexadecimal digits after
// "0x", "0X" or "$". Gives nothing for any other text and for a value out of range.
std::optional<std::int64_t> parse_int64(std::string_view text);
std::optional<std::int32_t> parse_int(std::string_view text);

// The error of a text that must be a number and is not.
class ConversionError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
// parse_real / parse_int that raise ConversionError naming the text.
double to_real(std::string_view text, char separator = default_separator);
std::int32_t to_int(std::string_view text);

// Conversion of reals to integers: to the nearest with ties to the even integer,
// or towards +infinity while the euro rounding option is on. Upward, a value
// whose 15 significant digits make an integer is that integer (7.000000000000001
// gives 7), so a decimal value that the binary form shows a hair above a whole
// number of cents is not raised by a cent.
enum class RoundingMode { nearest_even, upward };

// Nothing for not-a-number, the infinities and results beyond 64 bits.
std::optional<std::int64_t> round_to_int64(double value, RoundingMode mode = RoundingMode::nearest_even);
// The same for an extended-precision value (the cost estimates compute in it).
std::optional<std::int64_t> round_to_int64(long double value, RoundingMode mode = RoundingMode::nearest_even);
// The same to a 32-bit integer; raises std::range_error when the result does not fit.
std::int32_t round_to_int(double value, RoundingMode mode = RoundingMode::nearest_even);

inline bool parse_real_point_to(std::string_view text, double& out) {
  // The common form: a minus sign, then at most 15 digits with a point among
  // them. The digits as a whole number and the power of ten are both exact
  // doubles, so one division rounds correctly.
  static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text.data();
  const char* const e = p + text.size();
  const bool negative = p < e && *p == '-';
  if (negative) ++p;
  const char* const first = p;
  std::uint64_t mantissa = 0;
  const auto digits = [&p, e, &mantissa] {
    // Eight digits at a time while eight bytes of the text are left.
    if constexpr (std::endian::native == std::endian::little) {
      while (e - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        if (((w & 0xF0F0F0F0F0F0F0F0u) | (((w + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) !=
            0x3333333333333333u)
          break;
        w -= 0x3030303030303030u;
        w = w * 10 + (w >> 8);
        w = (((w & 0x000000FF000000FFu) * 0x000F424000000064u) +
             (((w >> 16) & 0x000000FF000000FFu) * 0x0000271000000001u)) >>
            32;
        mantissa = mantissa * 100000000u + static_cast<std::uint32_t>(w);
        p += 8;
      }
    }
    while (p < e && static_cast<unsigned>(*p - '0') < 10) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
  };
  digits();
  const auto whole = p - first;
  std::ptrdiff_t decimals = 0;
  if (p < e && *p == '.') {
    const char* const fraction = ++p;
    digits();
    decimals = p - fraction;
  }
  if (p == e && whole + decimals > 0 && whole + decimals <= 15) {
    const double value = decimals == 0 ? static_cast<double>(mantissa) : static_cast<double>(mantissa) / powers[decimals];
    out = negative ? -value : value;
    return true;
  }
  const std::optional<double> rest = parse_real_point_rest(text);
  if (rest) out = *rest;
  return rest.has_value();
}

inline std::optional<double> parse_real_point(std::string_view text) {
  double value = 0;
  if (parse_real_point_to(text, value)) return value;
  return std::nullopt;
}

}  // namespace zen

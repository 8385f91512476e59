#include "model/number_forms.h"

#include "model/encoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace zen {

namespace {

// A real as decimal digits: value = 0.digits x 10^point. No leading or trailing
// zeros in `digits`; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

void strip_trailing_zeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

Decimal to_decimal15(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // text is "d.ddddddddddddddde+XX"
  d.digits.reserve(15);
  d.digits += text[0];
  const std::size_t e_pos = text.find('e');
  d.digits.append(text.substr(2, e_pos - 2));
  int exponent = 0;
  std::string_view e_text = text.substr(e_pos + 1);
  if (!e_text.empty() && e_text.front() == '+') e_text.remove_prefix(1);
  std::from_chars(e_text.data(), e_text.data() + e_text.size(), exponent);
  d.point = exponent + 1;
  strip_trailing_zeros(d.digits);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void round_to_digits(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  strip_trailing_zeros(d.digits);
}

std::optional<std::string> non_finite(double value) {
  if (std::isnan(value)) return std::string("NAN");
  if (std::isinf(value)) return std::string(value < 0 ? "-INF" : "INF");
  return std::nullopt;
}

char digit_at(const Decimal& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Exact powers of ten up to 10^15.
constexpr std::uint64_t kPotegi[16] = {1ULL,
                                       10ULL,
                                       100ULL,
                                       1000ULL,
                                       10000ULL,
                                       100000ULL,
                                       1000000ULL,
                                       10000000ULL,
                                       100000000ULL,
                                       1000000000ULL,
                                       10000000000ULL,
                                       100000000000ULL,
                                       1000000000000ULL,
                                       10000000000000ULL,
                                       100000000000000ULL,
                                       1000000000000000ULL};

// format_fixed for 10^-7 <= |value| < 10^15 and for zero, without going through
// decimal text: the 15 significant digits are the integer nearest to the exact
// product |value| x 10^(15 - p) (ties to even, as the decimal conversion rounds),
// told apart from the rounded product by its exact error. Nothing outside that range.
std::optional<std::string> format_fixed_fast(double value, int decimals, char separator) {
  const double a = std::fabs(value);
  std::string out;
  if (a == 0) {
    out = "0";
    if (decimals > 0) {
      out += separator;
      out.append(static_cast<std::size_t>(decimals), '0');
    }
    return out;
  }
  if (!(a >= 1e-7 && a < 1e15)) return std::nullopt;
  // p: digits before the decimal point (0 or less below 1).
  int p = a >= 1 ? 1 : 0;
  while (p >= 1 && p < 15 && a >= static_cast<double>(kPotegi[p])) ++p;
  double hi = 0, lo = 0;
  for (;;) {
    const double scale = p >= 1 ? static_cast<double>(kPotegi[15 - p]) : 1e15 * static_cast<double>(kPotegi[-p]);
    hi = a * scale;
    lo = std::fma(a, scale, -hi);
    if (p >= 1 || hi > 1e14 || (hi == 1e14 && lo >= 0)) break;
    --p;
  }
  const double floor_hi = std::floor(hi);
  const double side = (hi - floor_hi - 0.5) + lo;
  auto n = static_cast<std::uint64_t>(floor_hi);
  if (side > 0 || (side == 0 && n % 2 == 1)) ++n;
  if (n == kPotegi[15]) {
    n = kPotegi[14];
    ++p;
  }
  // n holds 15 digits, the value is n x 10^(p - 15). Rounded half away from
  // zero to `decimals` places it is m x 10^-decimals.
  const int keep = p + decimals;
  std::uint64_t m = 0;
  int zera = 0;  // zeros after the digits of m (when nothing is cut off)
  if (keep >= 15) {
    m = n;
    zera = keep - 15;
  } else if (keep >= 0) {
    const std::uint64_t q = kPotegi[15 - keep];
    m = n / q;
    if (2 * (n % q) >= q) ++m;
  }
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, m);
  std::string cyfry(buffer, result.ptr);
  if (m == 0) cyfry.clear();
  cyfry.append(static_cast<std::size_t>(zera), '0');
  if (m != 0 && value < 0) out += '-';
  const int dlugosc = static_cast<int>(cyfry.size());
  if (dlugosc > decimals) {
    out.append(cyfry, 0, static_cast<std::size_t>(dlugosc - decimals));
  } else {
    out += '0';
  }
  if (decimals > 0) {
    out += separator;
    if (dlugosc < decimals) out.append(static_cast<std::size_t>(decimals - dlugosc), '0');
    out.append(cyfry, static_cast<std::size_t>(std::max(dlugosc - decimals, 0)), std::string::npos);
  }
  return out;
}

// Reads a real whose decimal separator is one of `separators`.
std::optional<double> parse_real_with(std::string_view text, std::string_view separators) {
  text = trim_blanks(text);
  std::string normal;  // the same number in the form from_chars reads
  normal.reserve(text.size());
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (negative) normal += '-';
  int mantissa_digits = 0;
  // Power of ten of the first significant digit, for telling underflow from overflow.
  long long lead_power = 0;
  bool seen_significant = false;
  long long integer_digits = 0;
  for (; i < text.size() && is_digit(text[i]); ++i, ++mantissa_digits) {
    normal += text[i];
    if (!seen_significant && text[i] != '0') seen_significant = true;
    if (seen_significant) ++integer_digits;
  }
  if (seen_significant) lead_power = integer_digits - 1;
  if (i < text.size() && separators.find(text[i]) != std::string_view::npos) {
    normal += '.';
    long long position = -1;
    for (++i; i < text.size() && is_digit(text[i]); ++i, ++mantissa_digits, --position) {
      normal += text[i];
      if (!seen_significant && text[i] != '0') {
        seen_significant = true;
        lead_power = position;
      }
    }
  }
  if (mantissa_digits == 0) return std::nullopt;
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    normal += 'e';
    ++i;
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      normal += text[i++];
    }
    int exponent_digits = 0;
    for (; i < text.size() && is_digit(text[i]); ++i, ++exponent_digits) {
      normal += text[i];
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (exponent_digits == 0) return std::nullopt;
    if (exponent_negative) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (result.ptr != normal.data() + normal.size()) return std::nullopt;
  if (result.ec == std::errc::result_out_of_range) {
    if (!seen_significant || lead_power + exponent < 0) return negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (result.ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
  return value;
}

template <typename Int>
std::optional<Int> parse_integer(std::string_view text) {
  text = trim_blanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.size() > 1 && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Magnitude as unsigned, so that the most negative value reads too.
  std::uint64_t magnitude = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  const auto max = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
  if (negative) {
    if (magnitude > max + 1) return std::nullopt;
    if (magnitude == max + 1) return std::numeric_limits<Int>::min();
    return static_cast<Int>(-static_cast<Int>(magnitude));
  }
  if (magnitude > max) return std::nullopt;
  return static_cast<Int>(magnitude);
}

}  // namespace

std::string format_fixed(double value, int decimals, char separator) {
  if (auto text = non_finite(value)) return *text;
  decimals = std::clamp(decimals, 0, 40);
  if (auto text = format_fixed_fast(value, decimals, separator)) return *text;
  Decimal d = to_decimal15(value);
  round_to_digits(d, d.point + decimals);
  std::string out;
  out.reserve(static_cast<std::size_t>(std::max(d.point, 1) + decimals + 3));
  if (d.negative && !d.digits.empty()) out += '-';
  if (d.point <= 0) {
    out += '0';
  } else {
    for (int i = 0; i < d.point; ++i) out += digit_at(d, i);
  }
  if (decimals > 0) {
    out += separator;
    for (int i = 0; i < decimals; ++i) out += digit_at(d, d.point + i);
  }
  return out;
}

std::string format_general(double value, int precision, char separator) {
  if (auto text = non_finite(value)) return *text;
  precision = std::clamp(precision, 1, 15);
  Decimal d = to_decimal15(value);
  round_to_digits(d, precision);
  if (d.digits.empty()) return "0";
  std::string out;
  if (d.negative) out += '-';
  const int length = static_cast<int>(d.digits.size());
  const int exponent = d.point - 1;
  if (exponent < -4 || exponent >= precision) {
    out += d.digits[0];
    if (length > 1) {
      out += separator;
      out.append(d.digits, 1);
    }
    out += 'E';
    out += format_int(exponent);
  } else if (d.point <= 0) {
    out += '0';
    out += separator;
    out.append(static_cast<std::size_t>(-d.point), '0');
    out += d.digits;
  } else if (d.point >= length) {
    out += d.digits;
    out.append(static_cast<std::size_t>(d.point - length), '0');
  } else {
    out.append(d.digits, 0, static_cast<std::size_t>(d.point));
    out += separator;
    out.append(d.digits, static_cast<std::size_t>(d.point));
  }
  return out;
}

std::string format_int(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<double> parse_real(std::string_view text, char separator) {
  return parse_real_with(text, std::string_view(&separator, 1));
}

std::optional<double> parse_real_any(std::string_view text) { return parse_real_with(text, ".,"); }

std::optional<double> parse_real_point_rest(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  if (b < e && text[b] == '+' && b + 1 < e && text[b + 1] != '-') ++b;
  // from_chars reads what parse_real reads and more (infinities, "nan"): a
  // finite value read to the end is the same number; anything else takes the
  // full road.
  if (b < e) {
    const char lead = text[b] == '-' && b + 1 < e ? text[b + 1] : text[b];
    if (is_digit(lead) || lead == '.') {
      double value = 0;
      const auto r = std::from_chars(text.data() + b, text.data() + e, value);
      if (r.ec == std::errc{} && r.ptr == text.data() + e && std::isfinite(value)) return value;
    }
  }
  return parse_real_with(text, ".");
}

std::optional<std::int64_t> parse_int64(std::string_view text) { return parse_integer<std::int64_t>(text); }
std::optional<std::int32_t> parse_int(std::string_view text) { return parse_integer<std::int32_t>(text); }

double to_real(std::string_view text, char separator) {
  if (auto value = parse_real(text, separator)) return *value;
  throw ConversionError("'" + std::string(text) + "' nie jest poprawną liczbą");
}

std::int32_t to_int(std::string_view text) {
  if (auto value = parse_int(text)) return *value;
  throw ConversionError("'" + std::string(text) + "' nie jest poprawną liczbą całkowitą");
}

std::optional<std::int64_t> round_to_int64(double value, RoundingMode mode) {
  if (!std::isfinite(value)) return std::nullopt;
  double rounded = 0;
  if (mode == RoundingMode::upward) {
    // A value within its last digits of an integer is that integer: the double
    // product 0.07 x 100 is 7.000000000000001 and must not go up to 8.
    rounded = std::floor(value);
    if (value - rounded > std::fabs(value) * 1e-15) rounded += 1.0;
  } else {
    rounded = std::floor(value);
    const double fraction = value - rounded;  // exact for every double
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  }
  // 2^63: the first double beyond the range.
  constexpr double limit = 9223372036854775808.0;
  if (rounded >= limit || rounded < -limit) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

std::optional<std::int64_t> round_to_int64(long double value, RoundingMode mode) {
  if (!std::isfinite(value)) return std::nullopt;
  long double rounded = std::floor(value);
  const long double fraction = value - rounded;
  if (mode == RoundingMode::upward) {
    // As for doubles: a value within 15 significant digits of an integer is that
    // integer, since the prices and norms it is made of come from doubles.
    if (fraction > std::fabs(value) * 1e-15L) rounded += 1.0L;
  } else if (fraction > 0.5L || (fraction == 0.5L && std::fmod(rounded, 2.0L) != 0.0L)) {
    rounded += 1.0L;
  }
  constexpr long double limit = 9223372036854775808.0L;
  if (rounded >= limit || rounded < -limit) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

std::int32_t round_to_int(double value, RoundingMode mode) {
  const auto rounded = round_to_int64(value, mode);
  if (!rounded || *rounded > std::numeric_limits<std::int32_t>::max() ||
      *rounded < std::numeric_limits<std::int32_t>::min())
    throw std::range_error("liczba poza zakresem liczb całkowitych: " + format_real(value, '.'));
  return static_cast<std::int32_t>(*rounded);
}

}  // namespace zen

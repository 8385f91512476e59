#include "model/number_forms.h"
#include "model/number_buffer.h"

#include "model/encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Reads a real whose decimal separator is one of `separators`.
std::optional<double> parse_real_with(std::string_view text, std::string_view separators) {
  text = trim_blanks(text);
  {
    // The plain form most numbers have: a sign, then at most 15 digits with a
    // separator between two of them. The digits as a whole number and the power
    // of ten are both exact doubles, so one division gives the nearest double,
    // the value from_chars gives below.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = -1;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (is_digit(c)) {
        if (++digits > 15) break;
        mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        if (decimals >= 0) ++decimals;
      } else if (decimals < 0 && digits > 0 && separators.find(c) != std::string_view::npos) {
        decimals = 0;
      } else {
        break;
      }
    }
    if (i == text.size() && digits > 0 && decimals != 0) {
      const double value = static_cast<double>(mantissa) / static_cast<double>(kPotegi[decimals < 0 ? 0 : decimals]);
      return negative ? -value : value;
    }
  }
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

namespace {

constexpr std::uint64_t kDigits15Low = 100000000000000;    // 10^14
constexpr std::uint64_t kDigits15High = 1000000000000000;  // 10^15

// round(m x 5^k x 2^s) with ties to even, for 0 <= k <= 27; above kDigits15High
// when it is beyond the range the caller needs.
std::uint64_t scaled_product(std::uint64_t m, int k, int s) {
  __extension__ using u128 = unsigned __int128;
  static constexpr auto kPowers5 = [] {
    std::array<std::uint64_t, 28> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 5;
    return t;
  }();
  const u128 p = u128(m) * kPowers5[static_cast<std::size_t>(k)];
  if (s >= 0) return s > 20 ? kDigits15High + 1 : static_cast<std::uint64_t>(p << s);
  const int r = -s;
  if (r >= 127) return 0;
  u128 n = p >> r;
  const u128 rest = p - (n << r);
  const u128 half = u128(1) << (r - 1);
  if (rest > half || (rest == half && (n & 1) != 0)) ++n;
  return n > kDigits15High ? kDigits15High + 1 : static_cast<std::uint64_t>(n);
}

// The 15 significant decimal digits of a finite, non-zero |value| (the nearest,
// ties to even) as 10^14 <= digits < 10^15 with value = digits x 10^(exponent - 14);
// false for magnitudes this quick way does not reach (below about 10^-13 and
// from 10^15 on).
bool digits15(double magnitude, std::uint64_t& digits, int& exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0) return false;  // subnormal
  const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
  const int q = biased - 1075;  // magnitude = m x 2^q, 2^52 <= m < 2^53
  // 2^(q + 52) <= magnitude < 2^(q + 53): the decimal exponent is this or one more.
  int e10 = ((q + 52) * 78913) >> 18;  // floor((q + 52) log10 2)
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = 14 - e10;
    if (k < 0 || k > 27) return false;
    // magnitude x 10^k = m x 5^k x 2^(q + k)
    const std::uint64_t n = scaled_product(m, k, q + k);
    if (n < kDigits15Low) {
      --e10;
    } else if (n > kDigits15High) {
      ++e10;
    } else {
      digits = n;
      exponent = e10;
      if (n == kDigits15High) {  // rounded up to the next power of ten
        digits = kDigits15Low;
        ++exponent;
      }
      return true;
    }
  }
  return false;
}

// The eight decimal digits of v < 10^8 as characters, the first in the
// lowest byte: split into halves, quarters and single digits, all lanes at once.
std::uint64_t osiem_cyfr(std::uint32_t v) {
  const std::uint64_t x = (v / 10000) | (std::uint64_t{v % 10000} << 32);
  const std::uint64_t setki = ((x * 10486) >> 20) & 0x0000007F0000007Full;
  const std::uint64_t pary = setki | ((x - setki * 100) << 16);
  const std::uint64_t dziesiatki = ((pary * 103) >> 10) & 0x000F000F000F000Full;
  return (dziesiatki | ((pary - dziesiatki * 10) << 8)) | 0x3030303030303030ull;
}

constexpr const char* kDigitPairs =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of the fixed form of a magnitude 10^-7 <= a < 10^15: its 15
// significant digits (digits15), rounded half away from zero to `decimals`
// places, are a x 10^decimals = m followed by `zera` zeros (zeros only when
// nothing is cut off). Nothing outside that range.
struct CyfryStale {
  std::uint64_t m = 0;
  int zera = 0;
};
// The same from the 15 digits `n` and the decimal exponent digits15 gave.
CyfryStale cyfry_z_15(std::uint64_t n, int exponent, int decimals) {
  // n holds 15 digits, the value is n x 10^(p - 15) with p digits before the point.
  const int keep = exponent + 1 + decimals;
  CyfryStale c;
  if (keep >= 15) {
    c.m = n;
    c.zera = keep - 15;
  } else if (keep >= 0) {
    const std::uint64_t q = kPotegi[15 - keep];
    c.m = n / q;
    if (2 * (n % q) >= q) ++c.m;
  }
  return c;
}
std::optional<CyfryStale> cyfry_stale(double a, int decimals) {
  std::uint64_t n = 0;
  int exponent = 0;
  if (!(a >= 1e-7 && a < 1e15) || !digits15(a, n, exponent)) return std::nullopt;
  return cyfry_z_15(n, exponent, decimals);
}

// The digit at `place` of the fixed form with `decimals` decimals made of `c`.
int cyfra_na_miejscu(const CyfryStale& c, int decimals, int place) {
  // The place counts from the right end of the digits, zeros included.
  const int od_prawej = decimals - place - c.zera;
  if (od_prawej < 0) return 0;
  std::uint64_t m = c.m;
  for (int i = 0; i < od_prawej && m != 0; ++i) m /= 10;
  return static_cast<int>(m % 10);
}

// The text of the fixed form made of `c`: its sign, digits and separator,
// written at `end` (room for 64 characters); gives the end of the text.
char* tekst_cyfr_do(char* end, const CyfryStale& c, bool ujemna, int decimals, char separator) {
  const std::uint64_t m = c.m;
  const int zera = c.zera;
  char cyfry[64];
  char* koniec_cyfr = m == 0 ? cyfry : std::to_chars(cyfry, cyfry + 24, m).ptr;
  std::memset(koniec_cyfr, '0', static_cast<std::size_t>(zera));
  koniec_cyfr += zera;
  const int dlugosc = static_cast<int>(koniec_cyfr - cyfry);
  if (m != 0 && ujemna) *end++ = '-';
  const int calosci = dlugosc - decimals;
  if (calosci > 0) {
    std::memcpy(end, cyfry, static_cast<std::size_t>(calosci));
    end += calosci;
  } else {
    *end++ = '0';
  }
  if (decimals > 0) {
    *end++ = separator;
    if (dlugosc < decimals) {
      std::memset(end, '0', static_cast<std::size_t>(decimals - dlugosc));
      end += decimals - dlugosc;
    }
    const int od = std::max(calosci, 0);
    std::memcpy(end, cyfry + od, static_cast<std::size_t>(dlugosc - od));
    end += dlugosc - od;
  }
  return end;
}
std::string tekst_cyfr(const CyfryStale& c, bool ujemna, int decimals, char separator) {
  char out[64];
  return std::string(out, tekst_cyfr_do(out, c, ujemna, decimals, separator));
}

// format_fixed for 10^-7 <= |value| < 10^15 and for zero, without going
// through decimal text, written at `out` (room for 64 characters); gives the
// end of the text. Null outside that range.
char* format_fixed_fast(char* out, double value, int decimals, char separator) {
  const double a = std::fabs(value);
  char* end = out;
  if (a == 0) {
    *end++ = '0';
    if (decimals > 0) {
      *end++ = separator;
      std::memset(end, '0', static_cast<std::size_t>(decimals));
      end += decimals;
    }
    return end;
  }
  const auto c = cyfry_stale(a, decimals);
  if (!c) return nullptr;
  return tekst_cyfr_do(out, *c, value < 0, decimals, separator);
}

}  // namespace

std::string format_fixed(double value, int decimals, char separator) {
  if (auto text = non_finite(value)) return std::move(*text);
  decimals = std::clamp(decimals, 0, 40);
  char tekst[64];
  if (char* const end = format_fixed_fast(tekst, value, decimals, separator)) return std::string(tekst, end);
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

void append_fixed(std::string& out, double value, int decimals, char separator) {
  char text[64];
  char* const end =
      std::isfinite(value) ? format_fixed_fast(text, value, std::clamp(decimals, 0, 40), separator) : nullptr;
  if (end != nullptr) out.append(text, end);
  else out += format_fixed(value, decimals, separator);
}

std::optional<std::int64_t> fixed_whole(double value) {
  const double a = std::fabs(value);
  if (a == 0) return 0;
  if (const auto c = cyfry_stale(a, 0)) {
    const auto whole = static_cast<std::int64_t>(c->m * kPotegi[c->zera]);
    return value < 0 ? -whole : whole;
  }
  return parse_int64(format_fixed(value, 0, '.'));
}

int fixed_digit(double value, int decimals, int place) {
  decimals = std::clamp(decimals, 0, 40);
  if (place < 1 || place > decimals || !std::isfinite(value)) return 0;
  const double a = std::fabs(value);
  if (a == 0) return 0;
  if (const auto c = cyfry_stale(a, decimals)) return cyfra_na_miejscu(*c, decimals, place);
  const std::string text = format_fixed(value, decimals, '.');
  return text[text.size() - static_cast<std::size_t>(decimals - place) - 1] - '0';
}

std::string format_fixed_half_up(double value, int decimals, char separator) {
  decimals = std::max(decimals, 0);
  // The step added is the power of ten std::pow gives, without its cost.
  static constexpr double kKroki[] = {1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12,
                                      1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
  const auto krok = [decimals] {
    return decimals < static_cast<int>(std::size(kKroki)) ? kKroki[decimals] : std::pow(10.0, -(decimals + 2));
  };
  const double a = std::fabs(value);
  std::uint64_t n = 0;
  int exponent = 0;
  if (decimals <= 38 && a >= 1e-7 && a < 1e15 && digits15(a, n, exponent)) {
    // The digit that decides and the form itself come from the same 15 digits.
    if (cyfra_na_miejscu(cyfry_z_15(n, exponent, decimals + 2), decimals + 2, decimals + 1) < 5)
      return tekst_cyfr(cyfry_z_15(n, exponent, decimals), value < 0, decimals, separator);
    return format_fixed(value + krok(), decimals, separator);
  }
  if (std::isfinite(value) && fixed_digit(value, decimals + 2, decimals + 1) >= 5) value += krok();
  return format_fixed(value, decimals, separator);
}

char* format_general_to(char* out, double value, int precision, char separator) {
  const auto copy = [&out](std::string_view t) {
    std::memcpy(out, t.data(), t.size());
    return out + t.size();
  };
  if (std::isnan(value)) return copy("NAN");
  if (std::isinf(value)) return copy(value < 0 ? "-INF" : "INF");
  if (value == 0) return copy("0");
  precision = std::clamp(precision, 1, 15);
  // A whole number of at most `precision` digits is its own digits: most reals
  // of a drawing in millimetres are.
  if (const double a = std::fabs(value); a < static_cast<double>(kPotegi[precision])) {
    const auto whole = static_cast<std::int64_t>(value);
    if (static_cast<double>(whole) == value) return std::to_chars(out, out + 24, whole).ptr;
  }
  std::uint64_t n = 0;
  int exponent = 0;
  char cyfry[16];
  int length = 0;
  if (digits15(std::fabs(value), n, exponent)) {
    if (precision < 15) {
      // Half away from zero at `precision` digits.
      const std::uint64_t q = kPotegi[15 - precision];
      std::uint64_t r = n / q;
      if (2 * (n % q) >= q) ++r;
      if (r == kPotegi[precision]) {
        r = kPotegi[precision - 1];
        ++exponent;
      }
      n = r * q;
    }
    if constexpr (std::endian::native == std::endian::little) {
      // The 15 digits as seven and eight, all lanes at once; the zeros at the
      // end are the word's zero bytes at its top.
      const std::uint64_t gorne = osiem_cyfr(static_cast<std::uint32_t>(n / 100000000));
      const std::uint64_t dolne = osiem_cyfr(static_cast<std::uint32_t>(n % 100000000));
      char slowa[16];
      std::memcpy(slowa, &gorne, 8);
      std::memcpy(slowa + 8, &dolne, 8);
      std::memcpy(cyfry, slowa + 1, 15);
      constexpr std::uint64_t zera = 0x3030303030303030ull;
      if (dolne != zera)
        length = 15 - std::countl_zero(dolne - zera) / 8;
      else
        length = 7 - std::countl_zero(gorne - zera) / 8;
    } else {
      for (int i = 13; i >= -1; i -= 2) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        cyfry[i + 1] = kDigitPairs[pair + 1];
        if (i >= 0) cyfry[i] = kDigitPairs[pair];
      }
      length = 15;
      while (length > 1 && cyfry[length - 1] == '0') --length;
    }
  } else {
    Decimal d = to_decimal15(value);
    round_to_digits(d, precision);
    if (d.digits.empty()) return copy("0");
    length = static_cast<int>(d.digits.size());
    std::memcpy(cyfry, d.digits.data(), d.digits.size());
    exponent = d.point - 1;
  }
  if (value < 0) *out++ = '-';
  const std::string_view tekst(cyfry, static_cast<std::size_t>(length));
  const int point = exponent + 1;
  if (exponent < -4 || exponent >= precision) {
    *out++ = cyfry[0];
    if (length > 1) {
      *out++ = separator;
      out = copy(tekst.substr(1));
    }
    *out++ = 'E';
    out = std::to_chars(out, out + 8, exponent).ptr;
  } else if (point <= 0) {
    *out++ = '0';
    *out++ = separator;
    for (int i = 0; i < -point; ++i) *out++ = '0';
    out = copy(tekst);
  } else if (point >= length) {
    out = copy(tekst);
    for (int i = length; i < point; ++i) *out++ = '0';
  } else {
    out = copy(tekst.substr(0, static_cast<std::size_t>(point)));
    *out++ = separator;
    out = copy(tekst.substr(static_cast<std::size_t>(point)));
  }
  return out;
}

std::string format_general(double value, int precision, char separator) {
  char buffer[kGeneralFormRoom];
  return std::string(buffer, format_general_to(buffer, value, precision, separator));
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

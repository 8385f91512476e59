#include "drawing/dxf_sink.h"

#include "model/point3d.h"
#include "model/encoding.h"
#include "model/number_forms.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zen {

namespace {

// One group is put together in a small buffer and handed to the sink at once.
struct GroupBuffer {
  char data[96];
  char* end = data;

  void integer(std::int64_t value) {
    end = std::to_chars(end, data + sizeof data, value).ptr;
    line_end();
  }
  void line_end() {
    *end++ = '\r';
    *end++ = '\n';
  }
  // The real in the general form with 15 digits and "."; false when it needs
  // the number forms (the exponent form, values that are no number).
  //
  // The value is taken to 15 significant digits exactly: v = m * 2^q, so
  // v * 10^k = m * 5^k * 2^(q + k) is an integer product shifted, rounded to
  // the nearest with ties to even, as the number forms' conversion does.
  bool real(double value) {
    if (value == 0) {  // either zero shows no sign
      *end++ = '0';
      line_end();
      return true;
    }
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e15)) return false;
    int binary_exponent = 0;
    const double fraction = std::frexp(magnitude, &binary_exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int q = binary_exponent - 53;
    // 2^(e - 1) <= v < 2^e: the decimal exponent is this or one more.
    int e10 = static_cast<int>(std::floor((binary_exponent - 1) * 0.30102999566398120));
    static constexpr std::array<double, 21> kPowers10{1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,
                                                      1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    if (e10 + 5 >= 0 && e10 + 5 < static_cast<int>(kPowers10.size()) &&
        magnitude >= kPowers10[static_cast<std::size_t>(e10 + 5)])
      ++e10;
    std::uint64_t digits = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
      digits = scaled(mantissa, q, 14 - e10);
      if (digits < kLow) --e10;
      else if (digits > kHigh) ++e10;
      else break;
    }
    if (digits < kLow || digits > kHigh) return false;
    if (digits == kHigh) {  // rounded up to the next power of ten
      digits = kLow;
      ++e10;
    }
    if (e10 < -4 || e10 >= 15) return false;
    char text[16];
    for (int i = 13; i >= -1; i -= 2) {
      const auto pair = static_cast<std::size_t>(digits % 100) * 2;
      digits /= 100;
      text[i + 1] = kPairs[pair + 1];
      if (i >= 0) text[i] = kPairs[pair];
    }
    int length = 15;
    while (length > 1 && text[length - 1] == '0') --length;
    if (value < 0) *end++ = '-';
    if (e10 >= 0) {
      const int whole = e10 + 1;
      for (int i = 0; i < whole; ++i) *end++ = i < length ? text[i] : '0';
      if (length > whole) {
        *end++ = '.';
        for (int i = whole; i < length; ++i) *end++ = text[i];
      }
    } else {
      *end++ = '0';
      *end++ = '.';
      for (int i = 0; i < -e10 - 1; ++i) *end++ = '0';
      for (int i = 0; i < length; ++i) *end++ = text[i];
    }
    line_end();
    return true;
  }

  static constexpr const char* kPairs =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  static constexpr std::uint64_t kLow = 100000000000000;    // 10^14
  static constexpr std::uint64_t kHigh = 1000000000000000;  // 10^15

  // round(m * 10^k * 2^q) for 0 <= k <= 19, or a value beyond kHigh when it
  // does not fit the range the caller needs.
  static std::uint64_t scaled(std::uint64_t m, int q, int k) {
    __extension__ using u128 = unsigned __int128;
    if (k < 0 || k > 19) return k < 0 ? 0 : kHigh + 1;
    static constexpr auto kPowers5 = [] {
      std::array<std::uint64_t, 20> t{};
      t[0] = 1;
      for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 5;
      return t;
    }();
    const u128 p = u128(m) * kPowers5[static_cast<std::size_t>(k)];
    const int shift = q + k;
    if (shift >= 0) return shift > 20 ? kHigh + 1 : static_cast<std::uint64_t>(p << shift);
    const int s = -shift;
    if (s >= 127) return 0;
    u128 n = p >> s;
    const u128 rest = p - (n << s);
    const u128 half = u128(1) << (s - 1);
    if (rest > half || (rest == half && (n & 1) != 0)) ++n;
    return n > kHigh ? kHigh + 1 : static_cast<std::uint64_t>(n);
  }
  void append(std::string_view bytes) {
    std::memcpy(end, bytes.data(), bytes.size());
    end += bytes.size();
  }
  std::size_t room() const { return static_cast<std::size_t>(data + sizeof data - end); }
  std::string_view view() const { return {data, static_cast<std::size_t>(end - data)}; }
};

bool is_ascii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

namespace {

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace

void write_text_group(ByteSink& sink, int code, std::string_view utf8) {
  // A value is one line of the file and a name holds no control character: a
  // line break would start a group of its own, a NUL ends the name for many
  // readers. Names (layers, blocks, line types, styles) take "_" in their
  // place, texts a blank.
  if (std::find_if(utf8.begin(), utf8.end(), is_control) != utf8.end()) {
    const char zamiennik = code == 2 || code == 6 || code == 7 || code == 8 ? '_' : ' ';
    std::string czysty(utf8);
    std::replace_if(czysty.begin(), czysty.end(), is_control, zamiennik);
    write_text_group(sink, code, czysty);
    return;
  }
  GroupBuffer g;
  g.integer(code);
  if (!is_ascii(utf8)) {
    sink.write(g.view());
    sink.write(utf8_to_cp1250(utf8));
    sink.write("\r\n");
    return;
  }
  // ASCII is the same bytes in either encoding.
  if (utf8.size() + 2 <= g.room()) {
    g.append(utf8);
    g.line_end();
    sink.write(g.view());
    return;
  }
  sink.write(g.view());
  sink.write(utf8);
  sink.write("\r\n");
}

void write_int_group(ByteSink& sink, int code, std::int64_t value) {
  GroupBuffer g;
  g.integer(code);
  g.integer(value);
  sink.write(g.view());
}

void write_real_group(ByteSink& sink, int code, double value) {
  GroupBuffer g;
  g.integer(code);
  if (g.real(value)) {
    sink.write(g.view());
    return;
  }
  sink.write(g.view());
  sink.write(format_dxf_real(value));
  sink.write("\r\n");
}

void write_point_groups(ByteSink& sink, int code, const Point3D& p) {
  write_real_group(sink, code, p.x);
  write_real_group(sink, code + 10, p.y);
  write_real_group(sink, code + 20, p.z);
}

std::string fixed_scientific_text(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, 14);
  if (ec != std::errc()) return "NAN";
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const auto e = text.find('e');
  const std::string_view mantissa = text.substr(0, e);
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  std::string out;
  out += std::signbit(value) && value != 0 ? '-' : ' ';
  out += mantissa;
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  std::string digits = std::to_string(std::abs(exponent));
  out += std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
  return out;
}

}  // namespace zen

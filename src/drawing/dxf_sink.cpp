#include "drawing/dxf_sink.h"

#include "model/point3d.h"
#include "model/encoding.h"
#include "model/number_buffer.h"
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
  char data[128];
  char* end = data;

  void integer(std::int64_t value) {
    end = std::to_chars(end, data + sizeof data, value).ptr;
    line_end();
  }
  void line_end() {
    *end++ = '\r';
    *end++ = '\n';
  }
  // The real in the general form with 15 digits and ".".
  void real(double value) {
    end = format_general_to(end, value, 15, '.');
    line_end();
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
  g.real(value);
  sink.write(g.view());
}

void write_point_groups(ByteSink& sink, int code, const Point3D& p) {
  // The three groups go to the sink together.
  GroupBuffer g;
  g.integer(code);
  g.real(p.x);
  g.integer(code + 10);
  g.real(p.y);
  g.integer(code + 20);
  g.real(p.z);
  sink.write(g.view());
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

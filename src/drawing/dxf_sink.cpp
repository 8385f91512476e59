#include "drawing/dxf_sink.h"

#include "model/point3d.h"
#include "model/encoding.h"
#include "model/number_forms.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zen {

namespace {

void write_group_head(ByteSink& sink, int code) {
  sink.write(format_int(code));
  sink.write("\r\n");
}

}  // namespace

void write_text_group(ByteSink& sink, int code, std::string_view utf8) {
  write_group_head(sink, code);
  sink.write(utf8_to_cp1250(utf8));
  sink.write("\r\n");
}

void write_int_group(ByteSink& sink, int code, std::int64_t value) {
  write_group_head(sink, code);
  sink.write(format_int(value));
  sink.write("\r\n");
}

void write_real_group(ByteSink& sink, int code, double value) {
  write_group_head(sink, code);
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

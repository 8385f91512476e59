#pragma once
// A canvas that writes down what is painted on it, one line per call, and the
// changes of pen and font as they reach the implementation.
#include "drawing/canvas.h"

#include <cmath>

#include <string>
#include <vector>

namespace zen::test {

class RecordingCanvas : public Canvas {
public:
  std::vector<std::string> calls;

  void move_to(DevicePoint p) override { calls.push_back("move " + pt(p)); }
  void line_to(DevicePoint p) override { calls.push_back("line " + pt(p)); }
  void ellipse(DevicePoint a, DevicePoint b) override { calls.push_back("ellipse " + pt(a) + " " + pt(b)); }
  void arc(DevicePoint a, DevicePoint b, DevicePoint s, DevicePoint e) override {
    calls.push_back("arc " + pt(a) + " " + pt(b) + " " + pt(s) + " " + pt(e));
  }
  void polygon(std::span<const DevicePoint> points) override { calls.push_back("polygon" + pts(points)); }
  void polyline(std::span<const DevicePoint> points) override { calls.push_back("polyline" + pts(points)); }
  void text_out(DevicePoint p, std::string_view utf8) override {
    calls.push_back("text " + pt(p) + " h" + std::to_string(font_height()) + " esc" +
                    std::to_string(font_escapement()) + " align" + std::to_string(static_cast<int>(text_align())) +
                    " \"" + std::string(utf8) + "\"");
  }
  void set_pixel(DevicePoint p, std::uint32_t colour) override {
    calls.push_back("pixel " + pt(p) + " " + hex(colour));
  }

  // The calls that paint something, without the state changes.
  std::vector<std::string> painted() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind("pen ", 0) != 0 && c.rfind("font ", 0) != 0) out.push_back(c);
    return out;
  }

protected:
  void pen_changed() override {
    calls.push_back("pen " + hex(pen_colour()) + " style" + std::to_string(static_cast<int>(pen_style())) + " w" +
                    std::to_string(pen_width()));
  }

private:
  static std::string pt(DevicePoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  static std::string pts(std::span<const DevicePoint> points) {
    std::string s;
    for (const auto& p : points) s += " " + pt(p);
    return s;
  }
  static std::string hex(std::uint32_t c) {
    static const char* digits = "0123456789ABCDEF";
    std::string s(6, '0');
    for (int i = 5; i >= 0; --i, c >>= 4) s[static_cast<std::size_t>(i)] = digits[c & 15];
    return s;
  }
};

// A mapping of one pixel per drawing unit with y upwards from the device row
// `height` (x to the right from column 0), with a scale.
inline coord_convert simple_mapping(double scale = 1, double height = 1000) {
  return [scale, height](const Point3D& P, const pMatrix& OCS) {
    const Point3D q = transformed_point(OCS, P);
    return DevicePoint{static_cast<std::int32_t>(std::lround(q.x * scale)),
                       static_cast<std::int32_t>(std::lround(height - q.y * scale))};
  };
}

}  // namespace zen::test

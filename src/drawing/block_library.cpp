#include "drawing/block_library.h"

#include "drawing/dxf_sink.h"
#include "model/point3d.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace zen {

namespace {

constexpr int kByBlock = 0;

class BlockText {
public:
  explicit BlockText(std::string_view name) {
    write_text_group(s_, 0, "BLOCK");
    write_text_group(s_, 8, "0");
    write_text_group(s_, 2, name);
    write_int_group(s_, 70, 0);
    write_point_groups(s_, 10, {0, 0, 0});
    write_text_group(s_, 3, name);
  }

  void line(double x1, double y1, double x2, double y2) {
    head("LINE");
    write_point_groups(s_, 10, {x1, y1, 0});
    write_point_groups(s_, 11, {x2, y2, 0});
  }
  // A closed outline through the points.
  void outline(std::initializer_list<std::pair<double, double>> pts) {
    const auto* prev = pts.end() - 1;
    for (const auto* p = pts.begin(); p != pts.end(); prev = p++) line(prev->first, prev->second, p->first, p->second);
  }
  void rectangle(double x0, double y0, double x1, double y1) { outline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }
  void circle(double x, double y, double r) {
    head("CIRCLE");
    write_point_groups(s_, 10, {x, y, 0});
    write_real_group(s_, 40, r);
  }

  std::string finish() {
    write_text_group(s_, 0, "ENDBLK");
    write_text_group(s_, 8, "0");
    std::string t = s_.bytes();
    t.resize(t.size() - 2);  // no line end after the last line
    return t;
  }

private:
  void head(std::string_view name) {
    write_text_group(s_, 0, name);
    write_text_group(s_, 8, "0");
    write_int_group(s_, 62, kByBlock);
  }
  StringSink s_;
};

// Distribution box: walls 5 cm thick from 10 cm below the outgoing invert to
// its rim 40.5 cm above it, room on the left for the riser (0.32 m wide,
// 0.16 m left of the node), the outlet at the base point.
std::string slrr() {
  BlockText b("SLRR");
  b.rectangle(-45, -10, 10, 40.5);
  b.rectangle(-40, -5, 5, 40.5);
  b.circle(0, 5.5, 5.5);
  return b.finish();
}

// Closing sump: a box around the line's end, rim 40.5 cm above its invert,
// with the sampling tube's place on the right.
std::string slrbou() {
  BlockText b("SLRBOU");
  b.rectangle(-15, -10, 35, 40.5);
  b.rectangle(-10, -5, 30, 40.5);
  b.circle(-10, 5.5, 5.5);
  return b.finish();
}

// Collecting well: shaft 1 m wide, bottom at the base point, inlet 1.1 m up.
std::string slrcolv() {
  BlockText b("SLRCOLV");
  b.rectangle(-55, -10, 55, 160);
  b.rectangle(-50, 0, 50, 160);
  b.circle(-50, 115.5, 5.5);
  return b.finish();
}

// Sampling tube of a closing sump, 22.25 cm right of the node, slotted in
// its lower part.
std::string piezo() {
  BlockText b("PIEZO");
  b.rectangle(19.75, -5, 24.75, 40.5);
  for (int i = 0; i < 4; ++i) {
    const double y = 2.0 + 6.0 * i;
    b.line(19.75, y, 24.75, y + 3);
  }
  return b.finish();
}

// A pipe end-on: the unit circle around the base point, scaled by the
// inserts to the pipe's radius.
std::string kolizja() {
  BlockText b("KOLIZJA");
  b.circle(0, 0, 1);
  return b.finish();
}

}  // namespace

const std::string& obiekty(std::string_view nazwa) {
  static const std::array<std::pair<std::string_view, std::string>, 5> library{{
      {"slrr", slrr()},
      {"slrbou", slrbou()},
      {"slrcolv", slrcolv()},
      {"kol", kolizja()},
      {"piezo", piezo()},
  }};
  static const std::string none;
  for (const auto& [name, text] : library)
    if (name == nazwa) return text;
  return none;
}

}  // namespace zen

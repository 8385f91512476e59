#include "drawing/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zen {

DevicePoint coord_convert::by_function(const Point3D& P, const pMatrix& OCS) const { return function_(P, OCS); }

void Box2D::include(double x, double y) {
  if (empty()) {
    xmin = xmax = x;
    ymin = ymax = y;
    return;
  }
  xmin = std::min(xmin, x);
  xmax = std::max(xmax, x);
  ymin = std::min(ymin, y);
  ymax = std::max(ymax, y);
}

Box3D Box3D::transformed(const pMatrix& m) const {
  if (!m || empty()) return *this;
  Box3D out;
  for (int i = 0; i < 8; ++i) {
    const Point3D corner{(i & 1) ? emax.x : emin.x, (i & 2) ? emax.y : emin.y, (i & 4) ? emax.z : emin.z};
    out.include(transformed_point(*m, corner));
  }
  return out;
}

std::optional<Box2D> region_in_local_coordinates(const Box2D& world, const pMatrix& matrix) {
  if (!matrix) return world;
  const auto& v = matrix->val;
  // Plan coordinates must not depend on the height, nor the fourth column
  // carry a projection.
  if (v[2][0] != 0 || v[2][1] != 0 || v[0][3] != 0 || v[1][3] != 0 || v[2][3] != 0 || v[3][3] != 1)
    return std::nullopt;
  const double det = v[0][0] * v[1][1] - v[0][1] * v[1][0];
  if (!std::isfinite(det) || std::fabs(det) < 1e-300) return std::nullopt;
  // (x, y) = (lx, ly) x [[a b][c d]] + (tx, ty); the inverse maps back.
  const double a = v[0][0], b = v[0][1], c = v[1][0], d = v[1][1];
  const double tx = v[3][0], ty = v[3][1];
  Box2D local;
  const std::array<std::array<double, 2>, 4> corners{
      {{world.xmin, world.ymin}, {world.xmax, world.ymin}, {world.xmin, world.ymax}, {world.xmax, world.ymax}}};
  for (const auto& corner : corners) {
    const double x = corner[0] - tx;
    const double y = corner[1] - ty;
    local.include((x * d - y * c) / det, (y * a - x * b) / det);
  }
  return local;
}

namespace {

// Stores the value and reports whether it changed.
template <typename T>
bool assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

void Canvas::set_pen_colour(std::uint32_t colour) {
  if (assign(pen_colour_, colour)) pen_changed();
}
void Canvas::set_pen_style(PenStyle style) {
  if (assign(pen_style_, style)) pen_changed();
}
void Canvas::set_pen_width(int width) {
  if (assign(pen_width_, width)) pen_changed();
}
void Canvas::set_brush_colour(std::optional<std::uint32_t> colour) {
  if (assign(brush_colour_, colour)) brush_changed();
}
void Canvas::set_font_height(int height) {
  if (assign(font_height_, height)) font_changed();
}
void Canvas::set_font_colour(std::uint32_t colour) {
  if (assign(font_colour_, colour)) font_changed();
}
void Canvas::set_font_escapement(int tenths) {
  if (assign(font_escapement_, tenths)) font_changed();
}
void Canvas::set_text_align(TextAlign align) {
  if (assign(text_align_, align)) font_changed();
}

}  // namespace zen

/*
 * Keeps a world window and its scale and converts between drawing units and pixels. set_parameters
 * fits the first view and sets initialized; until then zooming, re-centring and panning do
 * nothing. Zooming and re-centring save the view in previous_params before they change it, and
 * each of these moves also records its result in my_params, which set_parameters leaves alone so
 * that My_Prev can bring the view back after a new fit. A scale of zero marks a view that was
 * never set.
 */
#include "drawing/zoom_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zen {

// Only stores the size, negative values as 0; views already held are not refitted.
void Zoom_view::set_client_size(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
}

params Zoom_view::window_around(double cx, double cy, double scale) const {
  params p;
  p.xscale = p.yscale = scale;
  p.xmid = cx;
  p.ymid = cy;
  p.xmin = cx - width_ / 2.0 / scale;
  p.xmax = cx + width_ / 2.0 / scale;
  p.ymin = cy - height_ / 2.0 / scale;
  p.ymax = cy + height_ / 2.0 / scale;
  return p;
}

// Recording comes before painting, so a repaint handler already finds the new view in my_params.
void Zoom_view::view_changed() {
  my_params = current_params;
  if (repaint) repaint();
}

// The smaller scale wins, so both directions fit: 700 x 400 pixels with margins of 20 and a box of
// 100 x 50 give 6.6 and 7.2, hence 6.6. An extent of zero takes scale 1 to avoid dividing by zero.
// Nothing is repainted here.
void Zoom_view::set_parameters(double xmn, double xmx, double ymn, double ymx, double xm, double ym) {
  const double sx = xmx == xmn ? 1 : (width_ - 2 * xm) / (xmx - xmn);
  const double sy = ymx == ymn ? 1 : (height_ - 2 * ym) / (ymx - ymn);
  double scale = std::min(sx, sy);
  // An area smaller than its margins, or extents given upside down, would give
  // a scale that maps nothing; the drawing is then shown one pixel per unit.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  original_params = window_around((xmn + xmx) / 2, (ymn + ymx) / 2, scale);
  current_params = original_params;
  initialized = true;
}

// The window grows about its centre as the scale falls: a factor of 1.25 turns scale 10 into 8 and
// widens the window by 10/8. A factor that is zero, negative or not finite is ignored.
void Zoom_view::Zoom(double factor) {
  if (!initialized || !(factor > 0) || !std::isfinite(factor)) return;
  previous_params = current_params;
  params& c = current_params;
  const double cx = (c.xmin + c.xmax) / 2;
  const double cy = (c.ymin + c.ymax) / 2;
  const double half_w = (c.xmax - c.xmin) / 2;
  const double half_h = (c.ymax - c.ymin) / 2;
  const double old_x = c.xscale, old_y = c.yscale;
  c.xscale /= factor;
  c.yscale /= factor;
  c.xmin = cx - half_w * old_x / c.xscale;
  c.xmax = cx + half_w * old_x / c.xscale;
  c.ymin = cy - half_h * old_y / c.yscale;
  c.ymax = cy + half_h * old_y / c.yscale;
  c.xmid = cx;
  c.ymid = cy;
  view_changed();
}

// Only one view is kept and it is not replaced here, so a second call shows the same view again.
void Zoom_view::Zoom_Prev() {
  if (previous_params.xscale == 0 || previous_params.yscale == 0) return;
  current_params = previous_params;
  view_changed();
}

bool Zoom_view::My_Prev() {
  if (my_params.xscale == 0 || my_params.yscale == 0) return false;
  current_params = my_params;
  view_changed();
  return true;
}

void Zoom_view::ReCentre(int mx, int my, bool ref) {
  if (!initialized) return;
  previous_params = current_params;
  // The pixel must be converted before the window moves, since the conversion uses the current
  // view.
  const Point2D centre = screen_to_real({mx, my});
  params& c = current_params;
  const double half_w = (c.xmax - c.xmin) / 2;
  const double half_h = (c.ymax - c.ymin) / 2;
  c.xmid = centre.x;
  c.ymid = centre.y;
  c.xmin = centre.x - half_w;
  c.xmax = centre.x + half_w;
  c.ymin = centre.y - half_h;
  c.ymax = centre.y + half_h;
  // Recorded directly instead of through view_changed, which would repaint even when ref is false.
  my_params = current_params;
  if (ref && repaint) repaint();
}

// A pixel right of the centre gives a negative dx, so the window moves left and the drawing
// follows the pointer. previous_params is left alone, so panning does not replace the view
// Zoom_Prev returns to.
void Zoom_view::pan(int mx, int my, double jedn) {
  if (!initialized) return;
  if (jedn == 0 || !std::isfinite(jedn)) jedn = 1;
  params& c = current_params;
  const Point2D p = screen_to_real({mx, my});
  const double dx = c.xmid - p.x;
  const double dy = c.ymid - p.y;
  const double kx = c.xscale / jedn;
  const double ky = c.yscale / jedn;
  const double width = c.xmax - c.xmin;
  const double height = c.ymax - c.ymin;
  c.xmid += dx * kx;
  c.ymid += dy * ky;
  c.xmax += dx;
  c.xmin = c.xmax - width;
  c.ymax += dy;
  c.ymin = c.ymax - height * ky / kx;
  view_changed();
}

DevicePoint Zoom_view::real_to_screen(const Point3D& P, const pMatrix& OCS) const { return mapping()(P, OCS); }

// Pixel rows grow downwards, so row 0 lies at ymax. With scale 10 and xmin 5, column 200 is x =
// 25.
Point2D Zoom_view::screen_to_real(DevicePoint P1) const {
  const params& c = current_params;
  if (c.xscale == 0 || c.yscale == 0) return {c.xmin, c.ymax};
  return {P1.x / c.xscale + c.xmin, c.ymax - P1.y / c.yscale};
}

coord_convert Zoom_view::mapping() const {
  const params& c = current_params;
  return coord_convert::view(c.xmin, c.xscale, c.ymax, c.yscale, 0, rounding);
}

Box2D Zoom_view::visible_region(int margin) const {
  const params& c = current_params;
  if (!initialized || c.xscale <= 0 || c.yscale <= 0) return {};
  const double mx = margin / c.xscale;
  const double my = margin / c.yscale;
  // The window as the mapping sees it: from xmin and ymax over the client area.
  return {c.xmin - mx, c.ymax - height_ / c.yscale - my, c.xmin + width_ / c.xscale + mx, c.ymax + my};
}

// Taking the inner of each pair of bounds keeps the result within visible_region. The top pixel
// limits ymax and the bottom one ymin, as the y axis is flipped.
Box2D Zoom_view::visible_part(int left, int top, int right, int bottom, int reach, int margin) const {
  Box2D b = visible_region(margin);
  if (b.empty()) return b;
  const params& c = current_params;
  b.xmin = std::max(b.xmin, c.xmin + (left - reach) / c.xscale);
  b.xmax = std::min(b.xmax, c.xmin + (right + reach) / c.xscale);
  b.ymin = std::max(b.ymin, c.ymax - (bottom + reach) / c.yscale);
  b.ymax = std::min(b.ymax, c.ymax - (top - reach) / c.yscale);
  return b;
}

// The corners may come in any order. Both axes are fitted to the shorter client side: in 700 x 400
// pixels a box of 50 x 20 units gives 8 and 20, so the scale is 8.
bool Zoom_view::zoom_to_rectangle(DevicePoint from, DevicePoint to) {
  if (!initialized) return false;
  if (std::abs(from.x - to.x) <= 2 || std::abs(from.y - to.y) <= 2) return false;
  previous_params = current_params;
  const Point2D a = screen_to_real(from);
  const Point2D b = screen_to_real(to);
  const double dx = std::fabs(b.x - a.x);
  const double dy = std::fabs(b.y - a.y);
  const double m = std::min(width_, height_);
  const double sx = dx == 0 ? 1 : m / dx;
  const double sy = dy == 0 ? 1 : m / dy;
  current_params = window_around((a.x + b.x) / 2, (a.y + b.y) / 2, std::min(sx, sy));
  view_changed();
  return true;
}

// Both points start equal, so a press without movement spans 0 pixels and end_drag does not zoom.
void Zoom_view::begin_drag(DevicePoint p) {
  zooming_rect = true;
  Ini_Point = Old_Point = p;
}

void Zoom_view::drag_to(DevicePoint p) {
  if (zooming_rect) Old_Point = p;
}

bool Zoom_view::end_drag() {
  if (!zooming_rect) return false;
  // Cleared before zooming, so the repaint it causes no longer sees a drag in progress.
  zooming_rect = false;
  return zoom_to_rectangle(Ini_Point, Old_Point);
}

void Zoom_view::double_click() { ReCentre(Ini_Point.x, Ini_Point.y, true); }

}  // namespace zen

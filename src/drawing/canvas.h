#pragma once
// The surface that drawing entities paint on, whatever it is: the preview on
// the screen, a printer page or an image. Entities never know the view's
// scale: every point goes through a coordinate mapping (coord_convert) that
// returns the device point, x to the right and y downwards.
//
// The canvas keeps its pen, brush, font and text alignment; a setter tells the
// implementation only when the value really changes, so painters may set the
// same colour for every entity at no cost.
#include "drawing/geometry.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zen {

struct DevicePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

// Device coordinates are kept within this many pixels of the origin, so that a
// deep zoom never hands the canvas a value it cannot hold.
inline constexpr std::int32_t device_coordinate_limit = 1 << 24;

// A device coordinate: clamped to the limit, then rounded (not-a-number gives 0).
// Every painted point passes through it, so it stays inline.
[[gnu::always_inline]] inline std::int32_t clamped_pixel(double v, RoundingMode mode) {
  if (std::isnan(v)) return 0;
  const double limit = device_coordinate_limit;
  if (v >= limit) return device_coordinate_limit;
  if (v <= -limit) return -device_coordinate_limit;
  if (mode == RoundingMode::nearest_even) {
    // Within the limit the value is exact enough for the plain rule, which is
    // quicker than the general conversion: to the nearest, halves to even. The
    // floor is taken by integer truncation rather than by a library call.
    const double t = v + 0.5;
    auto r = static_cast<std::int64_t>(t);
    if (static_cast<double>(r) > t) --r;
    if (static_cast<double>(r) - v == 0.5 && (r & 1) != 0) --r;
    return static_cast<std::int32_t>(r);
  }
  return static_cast<std::int32_t>(round_to_int64(v, mode).value_or(0));
}

// Maps a drawing point, transformed first by the matrix when there is one, to
// the device. The mapping of a view (the preview's, a printed page's) is a
// scale and a shift per axis with y turned downwards, worked out inline for
// every point; any other mapping is a function called per point.
//
//   coord_convert view = coord_convert::view(xmin, scale, ymax, scale, 0, RoundingMode::nearest_even);
//   coord_convert any = [](const Point3D& P, const pMatrix& OCS) { return DevicePoint{...}; };
class coord_convert {
public:
  using Function = std::function<DevicePoint(const Point3D& P, const pMatrix& OCS)>;

  coord_convert() = default;
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, coord_convert> &&
             std::is_invocable_r_v<DevicePoint, const F&, const Point3D&, const pMatrix&>)
  coord_convert(F function) : function_(std::move(function)) {}

  // x to (x - xmin) * xscale and y to (ymax - y) * yscale - yshift, each
  // through clamped_pixel with `rounding`.
  static coord_convert view(double xmin, double xscale, double ymax, double yscale, double yshift,
                            RoundingMode rounding) {
    coord_convert c;
    c.view_ = true;
    c.xmin_ = xmin;
    c.xscale_ = xscale;
    c.ymax_ = ymax;
    c.yscale_ = yscale;
    c.yshift_ = yshift;
    c.rounding_ = rounding;
    return c;
  }

  [[gnu::always_inline]] DevicePoint operator()(const Point3D& P, const pMatrix& OCS) const {
    if (view_) [[likely]]
      return OCS ? on_view(transformed_point(*OCS, P)) : on_view(P);
    return by_function(P, OCS);
  }

private:
  DevicePoint by_function(const Point3D& P, const pMatrix& OCS) const;
  [[gnu::always_inline]] DevicePoint on_view(const Point3D& q) const {
    return {clamped_pixel((q.x - xmin_) * xscale_, rounding_), clamped_pixel((ymax_ - q.y) * yscale_ - yshift_, rounding_)};
  }

  bool view_ = false;
  double xmin_ = 0;
  double xscale_ = 0;
  double ymax_ = 0;
  double yscale_ = 0;
  double yshift_ = 0;
  RoundingMode rounding_ = RoundingMode::nearest_even;
  Function function_;
};

enum class PenStyle { solid, dash, dot, dash_dot, dash_dot_dot };
enum class TextAlign { left, centre, right };

// A plan rectangle of drawing coordinates; an empty one has min above max.
struct Box2D {
  double xmin = 1;
  double ymin = 1;
  double xmax = 0;
  double ymax = 0;
  bool empty() const { return !(xmin <= xmax && ymin <= ymax); }
  bool intersects(const Box2D& o) const {
    return !empty() && !o.empty() && xmin <= o.xmax && o.xmin <= xmax && ymin <= o.ymax && o.ymin <= ymax;
  }
  void include(double x, double y);
  friend bool operator==(const Box2D&, const Box2D&) = default;
};

// Extents in three dimensions; an empty one has min above max.
struct Box3D {
  Point3D emin{1, 1, 1};
  Point3D emax{0, 0, 0};
  bool empty() const { return !(emin.x <= emax.x && emin.y <= emax.y && emin.z <= emax.z); }
  void include(const Point3D& p) {
    if (empty()) {
      emin = emax = p;
      return;
    }
    lower_to_min(emin, p);
    raise_to_max(emax, p);
  }
  void include(const Box3D& b) {
    if (b.empty()) return;
    include(b.emin);
    include(b.emax);
  }
  // The box around this one's eight corners transformed by m (none: unchanged).
  Box3D transformed(const pMatrix& m) const;
  Box2D plan() const {
    if (empty()) return {};
    return {emin.x, emin.y, emax.x, emax.y};
  }
};

// The part of a view that a paint must cover, in the coordinates of the points
// that the painter hands to the mapping together with `matrix` (none: the
// drawing's own). Entities whose extents miss it are not visited.
// Within a block reference the region is carried into the block's own
// coordinates when the reference keeps plan and height apart (no tilted
// extrusion); otherwise the block is painted whole.
std::optional<Box2D> region_in_local_coordinates(const Box2D& world, const pMatrix& matrix);

class Canvas {
public:
  virtual ~Canvas() = default;

  std::uint32_t pen_colour() const { return pen_colour_; }
  PenStyle pen_style() const { return pen_style_; }
  int pen_width() const { return pen_width_; }
  // The fill of polygons: a screen colour, or none (polygons are outlined only).
  std::optional<std::uint32_t> brush_colour() const { return brush_colour_; }
  // The font's cell height in pixels, colour and escapement (tenths of a degree,
  // counter-clockwise).
  int font_height() const { return font_height_; }
  std::uint32_t font_colour() const { return font_colour_; }
  int font_escapement() const { return font_escapement_; }
  TextAlign text_align() const { return text_align_; }
  // The screen colour of the block reference being painted, which the block's
  // entities of colour 0 ("by block") take; none outside references.
  std::optional<std::uint32_t> by_block_colour() const { return by_block_colour_; }
  void set_by_block_colour(std::optional<std::uint32_t> colour) { by_block_colour_ = colour; }

  void set_pen_colour(std::uint32_t colour);
  void set_pen_style(PenStyle style);
  void set_pen_width(int width);
  void set_brush_colour(std::optional<std::uint32_t> colour);
  void set_font_height(int height);
  void set_font_colour(std::uint32_t colour);
  void set_font_escapement(int tenths);
  void set_text_align(TextAlign align);
  // The width the drawing gives the next text on the device, in pixels (its
  // measure at its height there, times its width factor); below 0 when it is
  // not known. A canvas that cannot show a text readably stands a bar of this
  // length for it, so that the bar covers what the text covers in the file.
  double text_width() const { return text_width_; }
  void set_text_width(double pixels) { text_width_ = pixels; }

  virtual void move_to(DevicePoint p) = 0;
  // A line from the current position to p (p itself not painted); p becomes the
  // current position.
  virtual void line_to(DevicePoint p) = 0;
  // An ellipse in the box with the corners a and b.
  virtual void ellipse(DevicePoint a, DevicePoint b) = 0;
  // An arc of the ellipse in the box a–b, from the radial through `start` to the
  // radial through `end`, counter-clockwise as seen on the device.
  virtual void arc(DevicePoint a, DevicePoint b, DevicePoint start, DevicePoint end) = 0;
  virtual void polygon(std::span<const DevicePoint> points) = 0;
  virtual void polyline(std::span<const DevicePoint> points) = 0;
  // The text at p with the current font and alignment (on the baseline).
  virtual void text_out(DevicePoint p, std::string_view utf8) = 0;
  virtual void set_pixel(DevicePoint p, std::uint32_t colour) = 0;

protected:
  virtual void pen_changed() {}
  virtual void brush_changed() {}
  virtual void font_changed() {}

private:
  std::uint32_t pen_colour_ = 0;
  PenStyle pen_style_ = PenStyle::solid;
  int pen_width_ = 1;
  std::optional<std::uint32_t> brush_colour_;
  int font_height_ = 0;
  std::uint32_t font_colour_ = 0;
  int font_escapement_ = 0;
  TextAlign text_align_ = TextAlign::left;
  double text_width_ = -1;
  std::optional<std::uint32_t> by_block_colour_;
};

}  // namespace zen

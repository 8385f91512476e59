/*
 * Draws the canvas operations through a QPainter, with a shortcut that writes pixels straight into
 * the image for suitable lines, small text bars and single pixels. The constructor decides once
 * whether the shortcut is possible and records the buffer and the allowed area in raster_. Pen and
 * font changes only set dirty flags, and sync_pen or apply_font must run before the painter uses
 * them. The painter is shared and held by reference, so it must outlive the canvas.
 */
#include "ui/qt_canvas.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zen::ui {

namespace {

Qt::PenStyle qt_style(PenStyle s) {
  switch (s) {
    case PenStyle::solid: return Qt::SolidLine;
    case PenStyle::dash: return Qt::DashLine;
    case PenStyle::dot: return Qt::DotLine;
    case PenStyle::dash_dot: return Qt::DashDotLine;
    case PenStyle::dash_dot_dot: return Qt::DashDotDotLine;
  }
  return Qt::SolidLine;
}

QPoint qpoint(DevicePoint p) { return {p.x, p.y}; }

// Takes corners in any order. QRect includes its bottom-right point, so one is subtracted there:
// (30, 25) and (10, 20) give x 10 to 29 and y 20 to 24, a box of 20 by 5.
QRect box(DevicePoint a, DevicePoint b) {
  return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
}

// Degrees counter-clockwise on the device from the centre c to p.
double device_angle(QPointF c, DevicePoint p) {
  // The y difference is reversed because device y grows downwards: a point straight above the
  // centre gives 90 degrees.
  return std::atan2(c.y() - p.y, p.x - c.x()) * 180 / std::numbers::pi;
}

// Counts code points by skipping UTF-8 continuation bytes, whose top bits are 10. A two-byte
// letter counts once.
int characters(std::string_view utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  }));
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, const QFont& base_font) : painter_(painter), font_(base_font) {
  // Direct pixel writes bypass the painter, so they are allowed only where it would map points one
  // to one: no transform, no clipping, 32-bit pixels and a pixel ratio of 1. The stored pointer
  // holds only while the image keeps this buffer.
  if (painter_.isActive() && painter_.device() && painter_.device()->devType() == QInternal::Image &&
      painter_.worldTransform().isIdentity() && !painter_.hasClipping()) {
    auto* image = static_cast<QImage*>(painter_.device());
    const auto f = image->format();
    if ((f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied) &&
        image->devicePixelRatio() == 1)
      raster_ = Raster{reinterpret_cast<std::uint32_t*>(image->bits()), image->bytesPerLine() / 4, image->width(),
                       image->height(), 0, image->height(), 0, image->width()};
  }
  // A cosmetic pen keeps its width in device pixels under a transform.
  pen_.setCosmetic(true);
  pen_changed();
  sync_pen();
  brush_changed();
}

QtCanvas::QtCanvas(QPainter& painter, const QFont& base_font, const QRect& part) : QtCanvas(painter, base_font) {
  const QPaintDevice* device = painter_.device();
  if (!device) return;
  const QRect area = part.intersected(QRect(0, 0, device->width(), device->height()));
  if (raster_) {
    // The end row and column are exclusive. A part outside the device gives an empty area, in
    // which nothing is painted.
    raster_->first_row = area.top();
    raster_->end_row = area.top() + area.height();
    raster_->first_column = area.left();
    raster_->end_column = area.left() + area.width();
  }
  // The clip comes after the delegated constructor, which refuses the direct path for a painter
  // that already clips. Raster writes ignore this clip and obey the limits stored above.
  painter_.setClipRect(area);
}

QColor QtCanvas::to_qcolor(std::uint32_t colour) {
  // The lowest byte is red: 0xFF8040 gives red 64, green 128, blue 255.
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

void QtCanvas::pen_changed() {
  // The direct path needs only this value, so the costlier painter pen waits until sync_pen.
  pen_argb_ = to_argb(pen_colour());
  pen_dirty_ = true;
}

void QtCanvas::sync_pen() {
  if (!pen_dirty_) return;
  pen_.setColor(to_qcolor(pen_colour()));
  pen_.setStyle(qt_style(pen_style()));
  pen_.setWidth(std::max(1, pen_width()));
  painter_.setPen(pen_);
  pen_dirty_ = false;
}

void QtCanvas::brush_changed() {
  if (const auto c = brush_colour())
    painter_.setBrush(to_qcolor(*c));
  else
    painter_.setBrush(Qt::NoBrush);
}

void QtCanvas::move_to(DevicePoint p) { current_ = qpoint(p); }

void QtCanvas::line_to(DevicePoint p) {
  const QPoint to = qpoint(p);
  if (direct_line()) {
    raster_line(current_, to, pen_argb_);
  } else {
    sync_pen();
    painter_.drawLine(current_, to);
  }
  current_ = to;
}

// Needs raster_ to be set. A line whose ends coincide inside the image paints nothing.
void QtCanvas::raster_line(QPoint a, QPoint b, std::uint32_t argb) {
  // The segment clipped to the image (Liang-Barsky) unless both ends lie in it,
  // then walked pixel by pixel without its end pixel, as a line to a point is.
  const Raster& r = *raster_;
  const auto inside = [&r](QPoint p) { return p.x() >= 0 && p.y() >= 0 && p.x() < r.width && p.y() < r.height; };
  int xa = a.x(), ya = a.y(), xb = b.x(), yb = b.y();
  bool end_clipped = false;
  if (!inside(a) || !inside(b)) {
    const double x0 = xa, y0 = ya;
    const double dx = xb - x0, dy = yb - y0;
    double t0 = 0, t1 = 1;
    // Narrows the visible range t0 to t1 against one border. A negative p means entering and
    // raises t0, a positive p means leaving and lowers t1, and zero means parallel, kept only if
    // inside. From (-50, 10) to (50, 10) in a 100-wide image, the left border gives -50 / -100, so
    // t0 is 0.5 and the walk starts at x 0.
    const auto clip = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double ratio = q / p;
      if (p < 0) {
        if (ratio > t1) return false;
        t0 = std::max(t0, ratio);
      } else {
        if (ratio < t0) return false;
        t1 = std::min(t1, ratio);
      }
      return true;
    };
    if (!clip(-dx, x0) || !clip(dx, r.width - 1 - x0) || !clip(-dy, y0) || !clip(dy, r.height - 1 - y0)) return;
    // A cut end is a border pixel and not the line's real end, so the walk must paint it.
    end_clipped = t1 < 1;
    // Clipped ends lie within the image, so the walk needs no test per pixel.
    const auto pixel = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    xa = std::clamp(pixel(x0 + t0 * dx), 0, r.width - 1);
    ya = std::clamp(pixel(y0 + t0 * dy), 0, r.height - 1);
    xb = std::clamp(pixel(x0 + t1 * dx), 0, r.width - 1);
    yb = std::clamp(pixel(y0 + t1 * dy), 0, r.height - 1);
  }
  // A part of the image takes the pixels of the same walk that lie in it.
  if (std::max(ya, yb) < r.first_row || std::min(ya, yb) >= r.end_row || std::max(xa, xb) < r.first_column ||
      std::min(xa, xb) >= r.end_column)
    return;
  const bool part = r.first_row > 0 || r.end_row < r.height || r.first_column > 0 || r.end_column < r.width;
  const int sx = xa < xb ? 1 : -1, sy = ya < yb ? 1 : -1;
  const int ex = std::abs(xb - xa), ey = -std::abs(yb - ya);
  // Integer error walk. From (0, 0) to (3, 1) ex is 3, ey is -1 and err starts at 2; the pixels
  // painted are (0, 0), (1, 0) and (2, 1), and the end is left out.
  int err = ex + ey;
  for (;;) {
    const bool at_end = xa == xb && ya == yb;
    if (at_end && !end_clipped) break;
    if (!part || (ya >= r.first_row && ya < r.end_row && xa >= r.first_column && xa < r.end_column))
      r.bits[ya * r.stride + xa] = argb;
    else if ((sy > 0 ? ya >= r.end_row : ya < r.first_row) || (sx > 0 ? xa >= r.end_column : xa < r.first_column))
      break;  // past the part, never to come back
    if (at_end) break;
    const int e2 = 2 * err;
    if (e2 >= ey) {
      err += ey;
      xa += sx;
    }
    if (e2 <= ex) {
      err += ex;
      ya += sy;
    }
  }
}

void QtCanvas::raster_fill(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::uint32_t argb) {
  // The rectangle cut to the image on all four sides; one wholly beside it,
  // or with no width or height, paints nothing.
  const Raster& r = *raster_;
  // In 64 bits x + w cannot overflow for device coordinates near the int limits.
  const std::int64_t x0 = std::max<std::int64_t>(r.first_column, x), y0 = std::max<std::int64_t>(r.first_row, y);
  const std::int64_t x1 = std::min<std::int64_t>(r.end_column, x + w), y1 = std::min<std::int64_t>(r.end_row, y + h);
  if (x0 >= x1 || y0 >= y1) return;
  for (std::int64_t row = y0; row < y1; ++row) {
    std::uint32_t* line = r.bits + row * r.stride;
    std::fill(line + x0, line + x1, argb);
  }
}

void QtCanvas::ellipse(DevicePoint a, DevicePoint b) {
  sync_pen();
  painter_.drawEllipse(box(a, b));
}

// Draws counter-clockwise from the direction of start to that of end; only the directions from the
// centre matter, not the distances.
void QtCanvas::arc(DevicePoint a, DevicePoint b, DevicePoint start, DevicePoint end) {
  sync_pen();
  const QRect r = box(a, b);
  const QPointF c((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
  const double from = device_angle(c, start);
  // With start above and end to the right, 0 - 90 is raised to 270. Equal directions give a full
  // turn.
  double span = device_angle(c, end) - from;
  while (span <= 0) span += 360;
  // Qt takes angles in sixteenths of a degree, so 90 becomes 1440.
  painter_.drawArc(r, static_cast<int>(std::lround(from * 16)), static_cast<int>(std::lround(span * 16)));
}

// Reuses one buffer, so the result is valid only until the next call.
const QPolygon& QtCanvas::to_polygon(std::span<const DevicePoint> points) {
  buffer_.resize(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) buffer_[static_cast<int>(i)] = qpoint(points[i]);
  return buffer_;
}

void QtCanvas::polygon(std::span<const DevicePoint> points) {
  sync_pen();
  painter_.drawPolygon(to_polygon(points));
}

void QtCanvas::polyline(std::span<const DevicePoint> points) {
  sync_pen();
  painter_.drawPolyline(to_polygon(points));
}

// A cell height of 12 gives a 10-pixel font. The metrics are rebuilt with it, as text_out aligns
// by them.
void QtCanvas::apply_font() {
  if (!font_dirty_) return;
  // The cell height holds the ascent and the descent; Qt sizes fonts by the em.
  font_.setPixelSize(std::max(1, static_cast<int>(std::lround(std::abs(font_height()) / 1.2))));
  painter_.setFont(font_);
  metrics_.emplace(font_, painter_.device());
  font_dirty_ = false;
}

void QtCanvas::text_out(DevicePoint p, std::string_view utf8) {
  const int cell = std::abs(font_height());
  const double turn = font_escapement() / 10.0;
  if (cell < smallest_readable_text) {
    // A bar as long as the drawing makes the text (as long as it might be
    // when that is not known) and a third of the cell high (about the height
    // of its small letters), on the baseline.
    const double width = std::min(text_width(), static_cast<double>(device_coordinate_limit));
    // A negative width means unknown: five characters in a cell of 2 then give a bar of 5.
    const int length = width >= 0 ? std::max(1, static_cast<int>(std::lround(width)))
                                  : std::max(1, characters(utf8) * cell / 2);
    const int height = std::max(1, cell / 3);
    const int shift = text_align() == TextAlign::left ? 0 : text_align() == TextAlign::centre ? length / 2 : length;
    if (raster_ && (font_escapement() % 900) == 0) {
      // Bars along the axes: the rectangle turned in quarter turns about the anchor.
      const int quarter = ((font_escapement() / 900) % 4 + 4) % 4;
      const std::int64_t x = p.x, y = p.y;
      const std::int64_t a = -shift, b = length - shift;  // along the text
      const std::int64_t c = -height, d = 0;               // across it, upwards negative
      const std::uint32_t argb = to_argb(font_colour());
      // With length 10, height 3 and left alignment at (50, 50), the bar covers x 50 to 60 and y
      // 47 to 50 unturned, x 47 to 50 and y 40 to 50 after one quarter, x 40 to 50 and y 50 to 53
      // after two, and x 50 to 53 and y 50 to 60 after three.
      switch (quarter) {
        case 0: raster_fill(x + a, y + c, b - a, d - c, argb); break;
        case 1: raster_fill(x + c, y - b, d - c, b - a, argb); break;
        case 2: raster_fill(x - b, y, b - a, d - c, argb); break;
        default: raster_fill(x, y + a, d - c, b - a, argb); break;
      }
      return;
    }
    const QColor colour = to_qcolor(font_colour());
    if (turn == 0) {
      painter_.fillRect(p.x - shift, p.y - height, length, height, colour);
      return;
    }
    painted_text_paths_ = true;
    painter_.save();
    painter_.translate(p.x, p.y);
    // QPainter turns clockwise for positive angles and the escapement counts the other way, hence
    // the sign.
    painter_.rotate(-turn);
    painter_.fillRect(-shift, -height, length, height, colour);
    painter_.restore();
    return;
  }
  apply_font();
  painted_text_paths_ = true;
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  int shift = 0;
  if (text_align() != TextAlign::left) {
    const int width = metrics_->horizontalAdvance(text);
    shift = text_align() == TextAlign::centre ? width / 2 : width;
  }
  painter_.setPen(to_qcolor(font_colour()));
  // The painter now holds the text colour, so the next shape must set its own pen again.
  pen_dirty_ = true;
  if (turn == 0) {
    painter_.drawText(QPoint(p.x - shift, p.y), text);
  } else {
    painter_.save();
    painter_.translate(p.x, p.y);
    painter_.rotate(-turn);
    painter_.drawText(QPoint(-shift, 0), text);
    painter_.restore();
  }
}

void QtCanvas::set_pixel(DevicePoint p, std::uint32_t colour) {
  // raster_fill also drops a pixel that lies outside the allowed area.
  if (raster_)
    raster_fill(p.x, p.y, 1, 1, to_argb(colour));
  else
    painter_.fillRect(p.x, p.y, 1, 1, to_qcolor(colour));
}

}  // namespace zen::ui

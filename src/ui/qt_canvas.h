#pragma once
// The drawing canvas on a QPainter: the preview widget, a printer page and an
// image all paint the drawing through it.
//
// Texts whose cell is only a few pixels high cannot be read; they are painted
// as a bar of their estimated length, which also keeps a whole drawing seen
// from afar quick to paint. On a 32-bit image with no transformation or clip
// the canvas writes thin solid lines, pixels and bars into the image itself,
// which is many times quicker than a painter call for each short line.
#include "drawing/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRect>

#include <cstdint>
#include <optional>

namespace zen::ui {

class QtCanvas final : public Canvas {
public:
  // The painter stays the caller's; the canvas sets its pen, brush and font.
  explicit QtCanvas(QPainter& painter, const QFont& base_font = QFont(QStringLiteral("Arial")));
  // A canvas that paints only the pixels of `part` of the painter's image (the
  // painter with no transformation and no clip, then clipped to it):
  // everything is placed as on the whole image and what falls in the part is
  // painted, pixel for pixel as the whole image has it (except texts painted
  // as paths: see painted_text_paths), so that the parts of one image can be
  // painted at once on several threads.
  QtCanvas(QPainter& painter, const QFont& base_font, const QRect& part);

  // Texts with a cell below this many pixels are painted as bars; 0 paints
  // every text in glyphs (a page for a printer of high resolution).
  int smallest_readable_text = 10;

  void move_to(DevicePoint p) override;
  void line_to(DevicePoint p) override;
  void ellipse(DevicePoint a, DevicePoint b) override;
  void arc(DevicePoint a, DevicePoint b, DevicePoint start, DevicePoint end) override;
  void polygon(std::span<const DevicePoint> points) override;
  void polyline(std::span<const DevicePoint> points) override;
  void text_out(DevicePoint p, std::string_view utf8) override;
  void set_pixel(DevicePoint p, std::uint32_t colour) override;

  static QColor to_qcolor(std::uint32_t colour);
  // Whether a text was painted through the painter as a path: in glyphs
  // (readable), or as a bar turned off the axes. Such a text across the edge
  // of a part is not always shaded as on the whole image.
  bool painted_text_paths() const { return painted_text_paths_; }

protected:
  void pen_changed() override;
  void brush_changed() override;
  // The painter's pen follows the canvas's only when the painter draws.
  void sync_pen();
  void font_changed() override { font_dirty_ = true; }

private:
  // The image written directly, when the painter allows it.
  struct Raster {
    std::uint32_t* bits = nullptr;
    qsizetype stride = 0;  // pixels per row
    int width = 0;
    int height = 0;
    // The pixels written, from the first row and column up to the end ones:
    // all of them unless the canvas paints a part of the image.
    int first_row = 0;
    int end_row = 0;
    int first_column = 0;
    int end_column = 0;
  };
  bool direct_line() const { return raster_ && pen_style() == PenStyle::solid && pen_width() <= 1; }
  void raster_line(QPoint a, QPoint b, std::uint32_t argb);
  void raster_fill(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::uint32_t argb);
  static std::uint32_t to_argb(std::uint32_t colour) {
    return 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  }

  const QPolygon& to_polygon(std::span<const DevicePoint> points);
  void apply_font();

  QPainter& painter_;
  QPen pen_;
  QFont font_;
  std::optional<QFontMetrics> metrics_;
  bool font_dirty_ = true;
  QPoint current_;
  QPolygon buffer_;
  std::optional<Raster> raster_;
  std::uint32_t pen_argb_ = 0xFF000000u;
  bool pen_dirty_ = true;
  bool painted_text_paths_ = false;
};

}  // namespace zen::ui

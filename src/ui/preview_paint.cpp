#include "ui/preview_paint.h"

#include "platform/worker_pool.h"
#include "ui/qt_canvas.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <optional>

namespace zen::ui {

namespace {

// Rows of a band at the least: below that the threads cost more than they save.
constexpr int kLeastBandRows = 64;
// The rows beyond its own that a band takes the entities of: what lies wholly
// farther cannot reach into it (a pen or a text's glyphs reach less far).
constexpr int kBandReach = 64;

void paint_lists(QtCanvas& canvas, std::span<const Entity_List* const> lists, const coord_convert& map,
                 const Box2D& region) {
  canvas.set_pen_width(1);
  canvas.set_brush_colour(std::nullopt);
  for (const Entity_List* l : lists) l->draw_primitives(canvas, map, std::nullopt, &region);
}

}  // namespace

void paint_preview(QImage& image, const QColor& background, std::span<const Entity_List* const> lists,
                   const Zoom_view& view, const QFont& font) {
  const coord_convert map = view.mapping();
  // Block references keep what they find of their blocks as they are painted:
  // a drawing with them is painted on this thread alone. The lists of a drawing
  // read are of one kind each, named after it.
  const bool references = std::any_of(lists.begin(), lists.end(), [](const Entity_List* l) {
    return l->list_name == "Insert_" || l->list_name == "Block_";
  });
  WorkerPool& pool = WorkerPool::shared();
  const int rows = image.height();
  const int most = static_cast<int>(std::min<std::size_t>(pool.size(), 4));
  const int bands = references ? 1 : std::clamp(rows / kLeastBandRows, 1, most);
  const auto on_one_thread = [&] {
    QPainter painter(&image);
    QtCanvas canvas(painter, font);
    paint_lists(canvas, lists, map, view.visible_region());
  };
  if (bands <= 1) {
    on_one_thread();
    return;
  }
  // The lists' bounds, kept by each list once measured, are measured before
  // the bands read them.
  for (const Entity_List* l : lists) l->paint_bounds();
  // One buffer, each band writing rows of its own.
  uchar* const bits = image.bits();
  const int width = image.width();
  const qsizetype line = image.bytesPerLine();
  const QImage::Format format = image.format();
  const qreal ratio = image.devicePixelRatio();
  std::atomic<bool> text_paths{false};
  pool.run(static_cast<std::size_t>(bands), static_cast<std::size_t>(bands), [&](std::size_t b) {
    const int first = static_cast<int>(static_cast<long long>(rows) * static_cast<long long>(b) / bands);
    const int end = static_cast<int>(static_cast<long long>(rows) * static_cast<long long>(b + 1) / bands);
    // The whole buffer, painted in the band's rows only.
    QImage band(bits, width, rows, line, format);
    band.setDevicePixelRatio(ratio);
    QPainter painter(&band);
    QtCanvas canvas(painter, font, first, end);
    paint_lists(canvas, lists, map, view.visible_rows(first, end, kBandReach));
    if (canvas.painted_text_paths()) text_paths = true;
  });
  if (text_paths) {
    image.fill(background);
    on_one_thread();
  }
}

}  // namespace zen::ui

#include "ui/preview_paint.h"

#include "platform/worker_pool.h"
#include "ui/qt_canvas.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <optional>

namespace zen::ui {

namespace {

// Pixels of a part at the least, across the strips: below that the threads
// cost more than they save.
constexpr int kLeastPart = 64;
// The pixels beyond its own that a part takes the entities of: what lies
// wholly farther cannot reach into it (a pen or a text's glyphs reach less far).
constexpr int kPartReach = 64;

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
  const auto on_one_thread = [&] {
    QPainter painter(&image);
    QtCanvas canvas(painter, font);
    paint_lists(canvas, lists, map, view.visible_region());
  };
  // Block references keep what they find of their blocks as they are painted:
  // a drawing with them is painted on this thread alone. The lists of a drawing
  // read are of one kind each, named after it.
  const bool references = std::any_of(lists.begin(), lists.end(), [](const Entity_List* l) {
    return l->list_name == "Insert_" || l->list_name == "Block_";
  });
  WorkerPool& pool = WorkerPool::shared();
  const int most = static_cast<int>(std::min<std::size_t>(pool.size(), 4));
  if (references || most < 2 || image.isNull()) {
    on_one_thread();
    return;
  }
  // The lists' bounds, kept by each list once measured, are measured before
  // the parts read them; where the drawing lies on the image, from them.
  Box3D all;
  for (const Entity_List* l : lists) all.include(l->paint_bounds());
  const int width = image.width(), rows = image.height();
  if (all.empty()) {
    on_one_thread();
    return;
  }
  const DevicePoint a = view.real_to_screen({all.emin.x, all.emax.y, 0}, std::nullopt);
  const DevicePoint b = view.real_to_screen({all.emax.x, all.emin.y, 0}, std::nullopt);
  const int left = std::clamp(std::min(a.x, b.x), 0, width), right = std::clamp(std::max(a.x, b.x), 0, width);
  const int top = std::clamp(std::min(a.y, b.y), 0, rows), bottom = std::clamp(std::max(a.y, b.y), 0, rows);
  // Strips across the drawing's longer side, each as long a piece of it: a
  // long profile is painted in columns, a tall drawing in rows.
  const bool columns = right - left >= bottom - top;
  const int from = columns ? left : top, to = columns ? right : bottom, side = columns ? width : rows;
  const int parts = std::clamp((to - from) / kLeastPart, 1, most);
  if (parts < 2) {
    on_one_thread();
    return;
  }
  const auto edge = [&](int k) {
    if (k == 0) return 0;
    if (k == parts) return side;
    return from + static_cast<int>(static_cast<long long>(to - from) * k / parts);
  };
  // One buffer, each part writing pixels of its own.
  uchar* const bits = image.bits();
  const qsizetype line = image.bytesPerLine();
  const QImage::Format format = image.format();
  const qreal ratio = image.devicePixelRatio();
  std::atomic<bool> text_paths{false};
  pool.run(static_cast<std::size_t>(parts), static_cast<std::size_t>(parts), [&](std::size_t k) {
    const int first = edge(static_cast<int>(k)), end = edge(static_cast<int>(k) + 1);
    const QRect part = columns ? QRect(first, 0, end - first, rows) : QRect(0, first, width, end - first);
    // The whole buffer, painted in the part only.
    QImage whole(bits, width, rows, line, format);
    whole.setDevicePixelRatio(ratio);
    QPainter painter(&whole);
    QtCanvas canvas(painter, font, part);
    paint_lists(canvas, lists, map,
                view.visible_part(part.left(), part.top(), part.left() + part.width(), part.top() + part.height(),
                                  kPartReach));
    if (canvas.painted_text_paths()) text_paths = true;
  });
  if (text_paths) {
    image.fill(background);
    on_one_thread();
  }
}

}  // namespace zen::ui

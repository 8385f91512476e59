#pragma once
// The preview's drawing painted onto an image: the panel on the screen and
// whatever else shows the preview as the panel does paint through it.
#include "drawing/containers.h"
#include "drawing/zoom_view.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <span>

namespace zen::ui {

// Paints `lists` in order over `image`, cleared to `background`, as `view`
// shows them. A large drawing is painted in strips across its longer side on
// the pool's threads at once, each strip pixel for pixel as one painter over
// the whole image paints it; should a strip paint a text as a path (in
// glyphs, in a view zoomed in on few entities, or turned), the image is
// cleared and painted again by one painter.
void paint_preview(QImage& image, const QColor& background, std::span<const Entity_List* const> lists,
                   const Zoom_view& view, const QFont& font);

}  // namespace zen::ui

/*
 * Renders the drawing into an off-screen image and copies it to the screen, and turns mouse events
 * into calls on the Zoom_view shared with the owner. The view holds the drag state: a left press
 * begins it, moves stretch it and the release ends it, while painting reads the same two corners
 * to lay the band over the image.
 */
#include "ui/zoom_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace zen::ui {

namespace {

DevicePoint device(const QPointF& p) { return {static_cast<std::int32_t>(p.x()), static_cast<std::int32_t>(p.y())}; }

}  // namespace

Zoom_panel::Zoom_panel(Zoom_view& view, QWidget* parent) : QWidget(parent), view_(view) {
  setObjectName("Zoombox");
  setCursor(Qt::CrossCursor);
  // Without tracking, Qt reports moves just while a button is held, and OnMouseMove would miss
  // plain hovering.
  setMouseTracking(true);
  // Qt no longer erases the background, so paintEvent has to cover the whole panel, which the
  // full-size image does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(50, 50);
  // The view has one repaint slot: a second panel on the same view would take it over.
  view_.repaint = [this] { update(); };
}

void Zoom_panel::resizeEvent(QResizeEvent* event) {
  view_.set_client_size(width(), height());
  QWidget::resizeEvent(event);
}

void Zoom_panel::paintEvent(QPaintEvent*) {
  // The drawing goes into an image first: the canvas writes thin lines into
  // its pixels directly, far quicker than a painter call for each.
  const QSize size(qMax(1, width()), qMax(1, height()));
  if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
  image_.fill(tlo);
  if (view_.initialized && OnPaintImage) {
    OnPaintImage(image_);
  } else if (view_.initialized && OnPaint) {
    QPainter ip(&image_);
    QtCanvas canvas(ip, QFont(font_family));
    OnPaint(canvas);
  }
  QPainter p(this);
  p.drawImage(0, 0, image_);
  if (view_.zooming_rect) {
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(view_.Ini_Point.x, view_.Ini_Point.y), QPoint(view_.Old_Point.x, view_.Old_Point.y))
                   .normalized());
  }
}

void Zoom_panel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && view_.initialized) view_.begin_drag(device(event->position()));
  if (OnMouseDown) OnMouseDown(event);
}

void Zoom_panel::mouseMoveEvent(QMouseEvent* event) {
  if (view_.zooming_rect) {
    view_.drag_to(device(event->position()));
    update();
  }
  if (OnMouseMove) OnMouseMove(event);
}

void Zoom_panel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && view_.zooming_rect) {
    view_.drag_to(device(event->position()));
    if (!view_.end_drag()) update();
  }
  if (OnMouseUp) OnMouseUp(event);
}

void Zoom_panel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !view_.initialized) return;
  // Cleared first, so that a band left from a drag is not drawn after re-centring.
  view_.zooming_rect = false;
  view_.Ini_Point = device(event->position());
  view_.double_click();
}

void Zoom_panel::wheelEvent(QWheelEvent* event) {
  // A purely horizontal turn has y equal to 0 and is not reported as "down".
  if (OnWheel && event->angleDelta().y() != 0) OnWheel(event->angleDelta().y() > 0);
  event->accept();
}

}  // namespace zen::ui

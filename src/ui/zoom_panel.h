#pragma once
// The preview panel: shows a drawing through a Zoom_view. A left drag zooms
// onto the rubber band, a double click re-centres, the wheel zooms; the owner
// paints the drawing in OnPaint and handles the other mouse events.
#include "drawing/zoom_view.h"
#include "ui/qt_canvas.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

namespace zen::ui {

class Zoom_panel final : public QWidget {
  Q_OBJECT
public:
  Zoom_panel(Zoom_view& view, QWidget* parent = nullptr);

  Zoom_view& view() const { return view_; }
  // The family of the texts painted.
  QString font_family = QStringLiteral("Arial");
  // The panel's background.
  QColor tlo = Qt::black;
  std::function<void(QtCanvas&)> OnPaint;
  // Paints the drawing onto the panel's image, cleared to `tlo`, in place of
  // OnPaint when set: the owner paints the image as it likes (on threads).
  std::function<void(QImage&)> OnPaintImage;
  std::function<void(QMouseEvent*)> OnMouseDown;
  std::function<void(QMouseEvent*)> OnMouseUp;
  std::function<void(QMouseEvent*)> OnMouseMove;
  // Wheel up (towards the user's screen) or down.
  std::function<void(bool up)> OnWheel;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  Zoom_view& view_;
  QImage image_;
};

}  // namespace zen::ui

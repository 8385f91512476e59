// The drawing page's preview of the examples, painted as the panel paints it
// (in parts on several threads when the drawing allows), shows every pixel as
// one painter over the whole panel would: at the zoom the page opens at, and
// zoomed in by dragging a band over the panel, where the texts are glyphs.
#include "drawing/containers.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/qt_canvas.h"
#include "ui/zoom_panel.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <optional>

#include "support/examples.h"
#include "preview_page.h"
#include "test_home.h"

namespace {

// The preview painted by one painter over the whole image, as the panel
// painted it before it painted in parts.
QImage one_painter(const zen::TForm1& f, QSize size, const QString& family, const QColor& background) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  zen::ui::QtCanvas canvas(painter, QFont(family));
  canvas.set_pen_width(1);
  canvas.set_brush_colour(std::nullopt);
  const zen::Box2D region = f.Zoombox.visible_region();
  const zen::coord_convert map = f.Zoombox.mapping();
  for (const zen::Entity_List* l : f.podglad.painted_lists()) l->draw_primitives(canvas, map, std::nullopt, &region);
  return image;
}

}  // namespace

class PreviewPartsTest : public QObject {
  Q_OBJECT
private slots:
  void thePanelShowsEveryPixelAsOnePainterWould() {
    for (const char* przyklad : {"kanalizacja-ul-lesna.zen", "wodociag-dwa-profile.zen"}) {
      zen::ui::Application app({});
      app.start();
      zen::Program& program = app.program();
      auto* panel = panel_przykladu(app, przyklad);
      QVERIFY(panel != nullptr);
      const zen::TForm1& f = *program.Form1;
      QVERIFY(panel->height() >= 256);
      // Zoomed in three times onto the middle of the panel, the last time far
      // enough for the texts to be read.
      for (int zoom = 0; zoom < 4; ++zoom) {
        if (zoom > 0) {
          const QPoint middle = panel->rect().center();
          const QPoint from = middle - QPoint(panel->width() / 6, panel->height() / 6);
          const QPoint to = middle + QPoint(panel->width() / 6, panel->height() / 6);
          QTest::mousePress(panel, Qt::LeftButton, {}, from);
          QTest::mouseMove(panel, to);
          QTest::mouseRelease(panel, Qt::LeftButton, {}, to);
        }
        const QImage shown = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = one_painter(f, panel->size(), panel->font_family, panel->tlo);
        QCOMPARE(shown.size(), expected.size());
        QVERIFY2(shown == expected, qPrintable(QStringLiteral("%1, zoom %2").arg(przyklad).arg(zoom)));
        if (zoom == 0) {
          // The whole drawing is in sight.
          int drawn = 0;
          for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) drawn += expected.pixel(x, y) != panel->tlo.rgb();
          QVERIFY(drawn > 1000);
        }
      }
    }
  }
};

ZEN_UI_TEST_MAIN(PreviewPartsTest)

#include "preview_parts_test.moc"

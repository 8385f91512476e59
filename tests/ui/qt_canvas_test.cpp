// The Qt canvas paints the drawing entities onto an image: directly into the
// image's pixels for thin solid lines, pixels and unreadable texts, through
// the painter for everything else.
#include "drawing/containers.h"
#include "drawing/zoom_view.h"
#include "ui/qt_canvas.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include "test_home.h"

namespace {

using namespace zen;

const QRgb black = qRgb(0, 0, 0);

QImage blank(int w = 40, int h = 40) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  return image;
}

int count_colour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

// One pixel per drawing unit, y upwards from the bottom row.
coord_convert mapping_for(const QImage& image) {
  const int h = image.height();
  return [h](const Point3D& P, const pMatrix& OCS) {
    const Point3D q = OCS ? transformed_point(*OCS, P) : P;
    return DevicePoint{static_cast<std::int32_t>(std::lround(q.x)), static_cast<std::int32_t>(std::lround(h - 1 - q.y))};
  };
}

}  // namespace

class QtCanvasTest : public QObject {
  Q_OBJECT
private slots:
  void solidLinesLeaveOutTheirEndPixel() {
    QImage image = blank();
    {
      QPainter painter(&image);
      ui::QtCanvas canvas(painter);
      Line_(Point3D{1, 38, 0}, Point3D{8, 38, 0}, 1).Draw(canvas, mapping_for(image), std::nullopt);
    }
    for (int x = 1; x < 8; ++x) QCOMPARE(image.pixel(x, 1), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(8, 1), black);
    QCOMPARE(count_colour(image, qRgb(255, 0, 0)), 7);
  }

  void farEndsAreClippedNotLost() {
    // A line between clamped device points far outside still crosses the image
    // where it should.
    QImage image = blank();
    {
      QPainter painter(&image);
      ui::QtCanvas canvas(painter);
      canvas.set_pen_colour(screen_colour(0, 255, 0));
      canvas.move_to({-device_coordinate_limit, 20});
      canvas.line_to({device_coordinate_limit, 20});
    }
    QCOMPARE(count_colour(image, qRgb(0, 255, 0)), 40);
  }

  void dashedLinesHaveGaps() {
    QImage image = blank(100, 10);
    {
      QPainter painter(&image);
      ui::QtCanvas canvas(painter);
      Line_ dashed(Point3D{0, 5, 0}, Point3D{99, 5, 0}, 3);
      dashed.line_type_my = "DASH";
      dashed.Draw(canvas, mapping_for(image), std::nullopt);
    }
    const int lit = count_colour(image, qRgb(0, 255, 0));
    QVERIFY(lit > 30);
    QVERIFY(lit < 95);
  }

  void unreadableTextsAreBarsAlongTheirDirection() {
    QImage image = blank(60, 60);
    {
      QPainter painter(&image);
      ui::QtCanvas canvas(painter);
      const auto map = mapping_for(image);
      // One unit high: a cell of 1.6 x 3 = 5 pixels, a bar 10 long, 1 thick.
      Text_(z_axis_unit, {5, 50, 0}, origin3D, "abcd", 1, 1, 1, 0, 0).Draw(canvas, map, std::nullopt);
      Text_(z_axis_unit, {50, 5, 0}, origin3D, "abcd", 1, 1, 5, 0, 90).Draw(canvas, map, std::nullopt);
    }
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    QCOMPARE(count_colour(image, red), 10);
    QCOMPARE(image.pixel(5, 8), red);
    QCOMPARE(image.pixel(14, 8), red);
    QCOMPARE(image.pixel(5, 10), black);
    QCOMPARE(count_colour(image, blue), 10);
    // Turned a quarter: upwards from the anchor row, on the anchor's left.
    QCOMPARE(image.pixel(49, 53), blue);
    QCOMPARE(image.pixel(49, 44), blue);
    QCOMPARE(image.pixel(48, 54), black);
    QCOMPARE(image.pixel(50, 50), black);
  }

  void readableTextsAndCirclesGoThroughThePainter() {
    QImage image = blank(200, 60);
    {
      QPainter painter(&image);
      ui::QtCanvas canvas(painter);
      const auto map = mapping_for(image);
      Text_(z_axis_unit, {10, 10, 0}, origin3D, "Studnia", 20, 1, 2, 0, 0).Draw(canvas, map, std::nullopt);
      Circle_(z_axis_unit, {150, 30, 0}, 10, 4).Draw(canvas, map, std::nullopt);
    }
    QVERIFY(count_colour(image, qRgb(255, 255, 0)) > 30);
    QVERIFY(count_colour(image, qRgb(0, 255, 255)) > 30);
    QCOMPARE(image.pixel(150, 29), black);
  }

  void arcsRunCounterClockwiseFromStartToEnd() {
    QImage image = blank(60, 60);
    {
      QPainter painter(&image);
      ui::QtCanvas canvas(painter);
      // A quarter from 0 to 90 degrees, and one from 90 to 0 (three quarters).
      Arc_(z_axis_unit, {15, 45, 0}, 10, 0, 90, 1).Draw(canvas, mapping_for(image), std::nullopt);
      Arc_(z_axis_unit, {45, 15, 0}, 10, 90, 0, 3).Draw(canvas, mapping_for(image), std::nullopt);
    }
    const auto lit = [&](int x0, int y0, int x1, int y1, QRgb c) {
      int n = 0;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += image.pixel(x, y) == c;
      return n;
    };
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0);
    // Centre of the red arc at device (15, 14): only its upper-right quarter.
    QVERIFY(lit(17, 3, 26, 12, red) > 5);
    QCOMPARE(lit(3, 16, 13, 26, red), 0);
    QCOMPARE(lit(3, 3, 13, 12, red), 0);
    // Centre of the green arc at device (45, 44): all but its upper-right quarter.
    QCOMPARE(lit(47, 33, 56, 42, green), 0);
    QVERIFY(lit(33, 33, 43, 42, green) > 5);
    QVERIFY(lit(47, 46, 56, 56, green) > 5);
  }

  void aTransformedPainterIsLeftToDraw() {
    QImage image = blank();
    {
      QPainter painter(&image);
      painter.translate(10, 0);
      ui::QtCanvas canvas(painter);
      canvas.set_pen_colour(screen_colour(255, 255, 255));
      canvas.move_to({0, 5});
      canvas.line_to({10, 5});
    }
    QCOMPARE(image.pixel(5, 5), black);
    QCOMPARE(image.pixel(15, 5), qRgb(255, 255, 255));
  }

  void zoomViewPaintsOnlyWhatItShows() {
    DXF_Layer layer("0");
    layer.add_entity_to_layer(std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{100, 0, 0}, 1));
    layer.add_entity_to_layer(std::make_unique<Line_>(Point3D{0, 100, 0}, Point3D{100, 100, 0}, 3));
    selection_lists selection{{layer.entity_lists[0].get()}};
    QImage image = blank(200, 100);
    Zoom_view view;
    view.set_client_size(image.width(), image.height());
    view.set_parameters(0, 100, 0, 100, 0, 0);
    view.Zoom(0.25);
    const Box2D region = view.visible_region();
    {
      QPainter painter(&image);
      ui::QtCanvas canvas(painter);
      selection.draw(canvas, view.mapping(), &region);
    }
    // Zoomed four times into the middle, neither line is in sight.
    QCOMPARE(count_colour(image, black), 200 * 100);
  }
};

ZEN_UI_TEST_MAIN(QtCanvasTest)
#include "qt_canvas_test.moc"

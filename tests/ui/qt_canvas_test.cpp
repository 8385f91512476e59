// The Qt canvas paints the drawing entities onto an image: directly into the
// image's pixels for thin solid lines, pixels and unreadable texts, through
// the painter for everything else.
#include "drawing/containers.h"
#include "drawing/text_metrics.h"
#include "drawing/zoom_view.h"
#include "ui/qt_canvas.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "test_home.h"

namespace {

using namespace zen;

// The length of the bar that stands for a text one pixel high: the text's
// measure at that height times its width factor.
int bar_length(const char* text, double width_factor) {
  TableTextMetrics m;
  m.set_font("arial", 1000);
  return static_cast<int>(std::lround(m.text_width(text) / 1000.0 * width_factor));
}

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


// An image inside a larger buffer: a frame of guard pixels around it, and
// guard pixels at the end of every row (the image's rows are longer than its
// width), so a write beside the image shows as a changed guard pixel.
class GuardedImage {
public:
  static constexpr std::uint32_t guard = 0xFF123456u;
  static constexpr int frame = 64;

  GuardedImage(int w, int h) : w_(w), h_(h), stride_(w + 2 * frame), pixels_((h + 2 * frame) * stride_, guard) {
    image_ = QImage(reinterpret_cast<uchar*>(pixels_.data() + frame * stride_ + frame), w, h, stride_ * 4,
                    QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::black);
  }
  QImage& image() { return image_; }
  // The guard pixels written: each one outside the image.
  int guards_touched() const {
    int n = 0;
    for (int y = 0; y < h_ + 2 * frame; ++y)
      for (int x = 0; x < stride_; ++x) {
        const bool inside = y >= frame && y < frame + h_ && x >= frame && x < frame + w_;
        n += !inside && pixels_[static_cast<std::size_t>(y * stride_ + x)] != guard;
      }
    return n;
  }

private:
  int w_, h_, stride_;
  std::vector<std::uint32_t> pixels_;
  QImage image_;
};

// The entity kinds a drawing holds, each a maker of one at a point: a text
// small enough to be a bar, a readable text, a circle too small to be more
// than a pixel, an arc, a line and a filled (hatched) region.
enum class Kind { bar_text, glyph_text, pixel_circle, arc, line, hatch };
constexpr Kind kinds[] = {Kind::bar_text, Kind::glyph_text, Kind::pixel_circle, Kind::arc, Kind::line, Kind::hatch};

std::unique_ptr<DXF_Entity> entity(Kind kind, double x, double y, double size, std::int32_t turn, std::int32_t align) {
  switch (kind) {
    case Kind::bar_text:
      return std::make_unique<Text_>(z_axis_unit, Point3D{x, y, 0}, Point3D{x, y, 0}, "abcdefgh", 1 + size / 8, 1, 1,
                                     align, turn);
    case Kind::glyph_text:
      return std::make_unique<Text_>(z_axis_unit, Point3D{x, y, 0}, Point3D{x, y, 0}, "Studnia", 8 + size, 1, 2,
                                     align, turn);
    case Kind::pixel_circle: return std::make_unique<Circle_>(z_axis_unit, Point3D{x, y, 0}, 0.2, 3);
    case Kind::arc: return std::make_unique<Arc_>(z_axis_unit, Point3D{x, y, 0}, 1 + size, turn, turn + 200, 4);
    case Kind::line: return std::make_unique<Line_>(Point3D{x, y, 0}, Point3D{x + size, y - size / 2, 0}, 5);
    case Kind::hatch:
      return std::make_unique<Solid_>(
          z_axis_unit,
          std::vector<Point3D>{{x, y, 0}, {x + size, y, 0}, {x + size, y + size, 0}, {x, y + size / 2, 0}}, 6, 0);
  }
  return nullptr;
}

// Paints one entity with the canvas's fill on, as the preview paints regions.
void paint(QImage& image, const DXF_Entity& e) {
  QPainter painter(&image);
  ui::QtCanvas canvas(painter);
  canvas.set_brush_colour(screen_colour(0, 128, 255));
  e.Draw(canvas, mapping_for(image), std::nullopt);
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
      // One unit high: a cell of 1.6 x 3 = 5 pixels, a bar 1 thick and as long
      // as the text is at that height, five times widened.
      Text_(z_axis_unit, {5, 50, 0}, origin3D, "abcd", 1, 5, 1, 0, 0).Draw(canvas, map, std::nullopt);
      Text_(z_axis_unit, {50, 5, 0}, origin3D, "abcd", 1, 5, 5, 0, 90).Draw(canvas, map, std::nullopt);
    }
    const int bar = bar_length("abcd", 5);
    QVERIFY(bar >= 8 && bar <= 12);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    QCOMPARE(count_colour(image, red), bar);
    QCOMPARE(image.pixel(5, 8), red);
    QCOMPARE(image.pixel(5 + bar - 1, 8), red);
    QCOMPARE(image.pixel(5 + bar, 8), black);
    QCOMPARE(image.pixel(5, 10), black);
    QCOMPARE(count_colour(image, blue), bar);
    // Turned a quarter: upwards from the anchor row, on the anchor's left.
    QCOMPARE(image.pixel(49, 53), blue);
    QCOMPARE(image.pixel(49, 54 - bar), blue);
    QCOMPARE(image.pixel(49, 53 - bar), black);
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

  void entitiesBesideTheImagePaintNothingOutsideIt() {
    // Every kind anchored just beside each edge of a small image, a little
    // further and far away, turned in quarter turns and aligned every way:
    // nothing is written outside the image. Those anchored well away leave the
    // image as it was.
    const int w = 12, h = 9;
    struct Place {
      const char* side;
      double x, y;
      bool away;  // far enough that nothing of the entity reaches the image
    };
    const double far = device_coordinate_limit;
    const Place places[] = {
        {"left", -1, 4, false},   {"left", -200, 4, true},       {"left", -far, 4, true},
        {"right", w, 4, false},   {"right", w + 200, 4, true},   {"right", far, 4, true},
        {"above", 5, h, false},   {"above", 5, h + 200, true},   {"above", 5, far, true},
        {"below", 5, -1, false},  {"below", 5, -200, true},      {"below", 5, -far, true},
        {"corner", -1, -1, false}, {"corner", w + 1, h + 1, false},
    };
    for (const Kind kind : kinds)
      for (const Place& place : places)
        for (const std::int32_t turn : {0, 90, 180, 270, 30})
          for (const std::int32_t align : {0, 1, 2}) {
            GuardedImage guarded(w, h);
            paint(guarded.image(), *entity(kind, place.x, place.y, 6, turn, align));
            const QString what = QStringLiteral("kind %1 %2 (%3, %4) turn %5 align %6")
                                     .arg(static_cast<int>(kind))
                                     .arg(QString::fromLatin1(place.side))
                                     .arg(place.x)
                                     .arg(place.y)
                                     .arg(turn)
                                     .arg(align);
            QVERIFY2(guarded.guards_touched() == 0, qPrintable(what));
            if (place.away) QVERIFY2(count_colour(guarded.image(), black) == w * h, qPrintable(what));
          }
  }

  void barsAcrossAnEdgeAreCutToTheImage() {
    // A bar half outside keeps the part inside: a text one pixel high, five
    // times widened, makes a bar about 10 long and 1 high, 4 of its pixels
    // left of column 0.
    GuardedImage guarded(8, 8);
    paint(guarded.image(), Text_(z_axis_unit, {-4, 4, 0}, origin3D, "abcd", 1, 5, 1, 0, 0));
    QCOMPARE(guarded.guards_touched(), 0);
    QCOMPARE(count_colour(guarded.image(), qRgb(255, 0, 0)), std::min(bar_length("abcd", 5) - 4, 8));
    // A width factor past any screen, or none that is a number, still paints
    // a bar within the image.
    for (const double factor : {1e300, std::nan("")}) {
      GuardedImage wide(8, 8);
      paint(wide.image(), Text_(z_axis_unit, {0, 4, 0}, origin3D, "abcd", 1, factor, 1, 0, 0));
      QCOMPARE(wide.guards_touched(), 0);
      QVERIFY(count_colour(wide.image(), qRgb(255, 0, 0)) > 0);
    }
  }

  void randomEntitiesOnRandomSmallImagesStayInside() {
    std::mt19937 random(20261213);
    const auto between = [&random](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    const auto whole = [&random](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
    for (int round = 0; round < 400; ++round) {
      const int w = whole(1, 24), h = whole(1, 24);
      GuardedImage guarded(w, h);
      QPainter painter(&guarded.image());
      ui::QtCanvas canvas(painter);
      canvas.set_brush_colour(screen_colour(0, 128, 255));
      const auto map = mapping_for(guarded.image());
      for (int n = 0; n < 12; ++n) {
        const Kind kind = kinds[whole(0, 5)];
        // Mostly near the image, now and then at the device's limits.
        const bool huge = whole(0, 9) == 0;
        const double x = huge ? between(-2.0 * device_coordinate_limit, 2.0 * device_coordinate_limit)
                              : between(-3.0 * w, 4.0 * w);
        const double y = huge ? between(-2.0 * device_coordinate_limit, 2.0 * device_coordinate_limit)
                              : between(-3.0 * h, 4.0 * h);
        entity(kind, x, y, between(0, 3.0 * std::max(w, h)), whole(-1, 8) * 45, whole(0, 2))
            ->Draw(canvas, map, std::nullopt);
      }
      painter.end();
      QVERIFY2(guarded.guards_touched() == 0, qPrintable(QStringLiteral("round %1").arg(round)));
    }
  }

  void partsPaintEachPixelAsTheWholeImage() {
    // The same entities painted over the whole image and part by part, the
    // parts cut at random rows and columns (one pixel across now and then):
    // every pixel the same, unless a part painted a text as a path, as it says.
    std::mt19937 random(20261215);
    const auto between = [&random](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    const auto whole = [&random](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
      const int w = whole(8, 90), h = whole(8, 90);
      std::vector<std::unique_ptr<DXF_Entity>> entities;
      for (int n = 0; n < 16; ++n) {
        const bool huge = whole(0, 9) == 0;
        const double x = huge ? between(-2.0 * device_coordinate_limit, 2.0 * device_coordinate_limit)
                              : between(-1.0 * w, 2.0 * w);
        const double y = huge ? between(-2.0 * device_coordinate_limit, 2.0 * device_coordinate_limit)
                              : between(-1.0 * h, 2.0 * h);
        // Texts in glyphs or turned in every third round only; in the others
        // texts are bars along the axes.
        Kind kind = kinds[whole(0, 5)];
        const bool bar = round % 3 != 0 && (kind == Kind::glyph_text || kind == Kind::bar_text);
        if (bar) kind = Kind::bar_text;
        entities.push_back(entity(kind, x, y, bar ? between(0, 8) : between(0, 2.0 * std::max(w, h)),
                                  bar ? whole(-1, 4) * 90 : whole(-1, 8) * 45, whole(0, 2)));
      }
      bool text_paths = false;
      const auto paint_part = [&](QImage& image, std::optional<QRect> part) {
        QPainter painter(&image);
        std::optional<ui::QtCanvas> canvas;
        if (part)
          canvas.emplace(painter, QFont(QStringLiteral("Arial")), *part);
        else
          canvas.emplace(painter);
        canvas->set_brush_colour(screen_colour(0, 128, 255));
        for (const auto& e : entities) e->Draw(*canvas, mapping_for(image), std::nullopt);
        text_paths = text_paths || (part && canvas->painted_text_paths());
      };
      QImage one = blank(w, h);
      paint_part(one, std::nullopt);
      // The cuts across one side: now and then one pixel apart.
      const auto cuts = [&](int side) {
        std::vector<int> at{0};
        while (at.back() < side) at.push_back(std::min(side, at.back() + (whole(0, 4) == 0 ? 1 : whole(1, side / 2))));
        return at;
      };
      QImage parts = blank(w, h);
      const std::vector<int> rows = cuts(h), columns = cuts(w);
      for (std::size_t r = 0; r + 1 < rows.size(); ++r)
        for (std::size_t c = 0; c + 1 < columns.size(); ++c)
          paint_part(parts, QRect(columns[c], rows[r], columns[c + 1] - columns[c], rows[r + 1] - rows[r]));
      QVERIFY2(parts == one || text_paths, qPrintable(QStringLiteral("round %1").arg(round)));
      compared += !text_paths;
    }
    // Most rounds are compared pixel by pixel.
    QVERIFY(compared > 150);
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

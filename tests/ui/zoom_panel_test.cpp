// The preview panel: a left drag zooms onto the band, a double click
// re-centres, the wheel reaches the owner, and the drawing is painted through
// the view's mapping.
#include "drawing/containers.h"
#include "ui/zoom_panel.h"

#include <QImage>
#include <QtTest>

#include "test_home.h"
#include "until.h"

namespace {

using namespace zen;

// Each test lets a visible panel and its Zoom_view share state: synthetic mouse, wheel and paint
// events go in through the panel, and the results are read from the view, the callbacks or the
// grabbed pixels.
class ZoomPanelTest : public QObject {
  Q_OBJECT

private slots:
  void dragZoomsOntoTheBandAndDoubleClickRecentres() {
    Zoom_view view;
    ui::Zoom_panel panel(view);
    panel.resize(400, 300);
    panel.show();
    QVERIFY(zen::test::exposed(&panel));
    QCOMPARE(view.client_width(), 400);
    // Maps 400 by 300 drawing units onto a panel of that size, so one unit is one pixel.
    view.set_parameters(0, 400, 0, 300, 0, 0);
    const params whole = view.current_params;

    // A click without a drag changes nothing.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(view.current_params, whole);

    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&panel, QPoint(200, 175));
    QVERIFY(view.zooming_rect);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(200, 175));
    QVERIFY(!view.zooming_rect);
    // The band is 100 by 75 pixels, a quarter of the panel each way, so the scale should grow
    // about fourfold; the bound of 2 leaves room for margins.
    QVERIFY(view.current_params.xscale > whole.xscale * 2);
    QCOMPARE(view.previous_params, whole);

    // Undoes the zoom, so the expected centre follows from the one-to-one mapping.
    view.set_parameters(0, 400, 0, 300, 0, 0);
    QTest::mouseDClick(&panel, Qt::LeftButton, {}, QPoint(300, 100));
    QCOMPARE(view.current_params.xmid, 300.0);
    // Drawing y grows upwards while pixel y grows downwards: 300 - 100 = 200.
    QCOMPARE(view.current_params.ymid, 200.0);
  }

  void wheelReachesTheOwnerAndPaintGoesThroughTheMapping() {
    Zoom_view view;
    ui::Zoom_panel panel(view);
    panel.resize(200, 100);
    int ups = 0, downs = 0;
    panel.OnWheel = [&](bool up) { (up ? ups : downs)++; };
    DXF_Object drawing("d");
    drawing.create_or_find_layer("0")->add_entity_to_layer(
        std::make_unique<Line_>(Point3D{0, 50, 0}, Point3D{200, 50, 0}, 1));
    Entity_List* lines = drawing.layer("0")->find_list("Line_");
    // Asks for the mapping at each paint, so the parameters set after show() still apply.
    panel.OnPaint = [&](ui::QtCanvas& c) { lines->draw_primitives(c, view.mapping(), std::nullopt); };
    panel.show();
    QVERIFY(zen::test::exposed(&panel));
    view.set_parameters(0, 200, 0, 100, 0, 0);

    QWheelEvent up(QPointF(50, 50), panel.mapToGlobal(QPointF(50, 50)), {}, {0, 120}, Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so the counters can be checked at once.
    QApplication::sendEvent(&panel, &up);
    QCOMPARE(ups, 1);
    QCOMPARE(downs, 0);

    const QImage shot = panel.grab().toImage();
    int red = 0;
    for (int x = 0; x < shot.width(); ++x) red += qRed(shot.pixel(x, 50)) > 200 && qGreen(shot.pixel(x, 50)) < 50;
    // The line spans all 200 columns at y 50, mid-height.
    QVERIFY(red > 150);
    QCOMPARE(shot.pixel(100, 10), qRgb(0, 0, 0));
  }
};

}  // namespace

ZEN_UI_TEST_MAIN(ZoomPanelTest)
#include "zoom_panel_test.moc"

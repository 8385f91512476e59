// Painting a large drawing through the Qt canvas onto a full-HD image: 100,000
// short lines and 30,000 texts, seen whole (fit-all) and zoomed ten times into
// its middle. One iteration is one frame: clear the image, paint the selection.
// The argument chooses what is painted: 0 the whole drawing, 1 the lines only,
// 2 the texts only.
#include "drawing/containers.h"
#include "drawing/zoom_view.h"
#include "ui/qt_canvas.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <random>

namespace {

using namespace zen;

// The drawing: 10,000 x 5,000 units. Written as a drawing is written, object
// by object: chains of 20 short lines of one colour (terrain, pipes, frames of
// the table), with the texts among them, at 0 or 90 degrees. The scattered
// drawing puts every line and text anywhere, each in a colour of its own: the
// worst case for the caches and the pen.
struct BigDrawing {
  DXF_Object drawing;
  selection_lists selection;
  Point3D emin, emax;

  explicit BigDrawing(bool scattered) {
    std::mt19937 random(18);
    std::uniform_real_distribution<double> x(0, 10000), y(0, 5000), d(-60, 60);
    std::uniform_int_distribution<int> colour(1, 255);
    DXF_Layer* layer = drawing.new_layer("0", false);
    Point3D at;
    int chain_colour = 1;
    for (int i = 0; i < 100000; ++i) {
      if (scattered || i % 20 == 0) {
        at = {x(random), y(random), 0};
        chain_colour = colour(random);
      }
      const Point3D to{std::clamp(at.x + d(random), 0.0, 10000.0), std::clamp(at.y + d(random), 0.0, 5000.0), 0};
      auto line = std::make_unique<Line_>(at, to, scattered ? colour(random) : chain_colour);
      // As the reader gives them: the line type of the layer.
      line->line_type_my = "CONTINUOUS";
      layer->add_entity_to_layer(std::move(line));
      at = to;
    }
    std::uniform_real_distribution<double> near(-100, 100);
    for (int i = 0; i < 30000; ++i) {
      // Near the lines of the same place in the drawing.
      const auto& anchor = dynamic_cast<const Line_&>(*layer->entity_lists[0]->entities[static_cast<std::size_t>(i) * 3]);
      const Point3D a = scattered ? Point3D{x(random), y(random), 0}
                                  : Point3D{anchor.p1.x + near(random), anchor.p1.y + near(random), 0};
      layer->add_entity_to_layer(std::make_unique<Text_>(z_axis_unit, a, origin3D, "S" + std::to_string(i) + " 12,50", 12,
                                                         1, scattered ? colour(random) : 7, i % 3,
                                                         scattered ? (i % 4) * 90 : (i % 2) * 90));
    }
    for (const auto& l : layer->entity_lists) selection.entity_lists.push_back(l.get());
    emax = {-1e300, -1e300, -1e300};
    emin = {1e300, 1e300, 1e300};
    drawing.max_min_extents(emax, emin);
  }
};

BigDrawing& big_drawing(bool scattered) {
  static BigDrawing chained_drawing(false);
  static BigDrawing scattered_drawing(true);
  return scattered ? scattered_drawing : chained_drawing;
}

enum Part { whole = 0, lines = 1, texts = 2 };

void paint_frames(benchmark::State& state, double zoom, bool scattered = false) {
  BigDrawing& d = big_drawing(scattered);
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  Zoom_view view;
  view.set_client_size(image.width(), image.height());
  view.set_parameters(d.emin.x, d.emax.x, d.emin.y, d.emax.y, 20, 20);
  if (zoom != 1) view.Zoom(1 / zoom);
  const coord_convert map = view.mapping();
  const Box2D region = view.visible_region();
  for (auto _ : state) {
    image.fill(Qt::black);
    QPainter painter(&image);
    ui::QtCanvas canvas(painter);
    const auto part = state.range(0);
    if (part == whole)
      d.selection.draw(canvas, map, &region);
    else
      d.selection.entity_lists[part == lines ? 0 : 1]->draw_primitives(canvas, map, std::nullopt, &region);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_PaintFitAll(benchmark::State& state) { paint_frames(state, 1); }
void BM_PaintZoom10(benchmark::State& state) { paint_frames(state, 10); }
void BM_PaintScatteredFitAll(benchmark::State& state) { paint_frames(state, 1, true); }
BENCHMARK(BM_PaintFitAll)->Arg(whole)->Arg(lines)->Arg(texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintZoom10)->Arg(whole)->Arg(lines)->Arg(texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintScatteredFitAll)->Arg(whole)->Unit(benchmark::kMillisecond);

}  // namespace

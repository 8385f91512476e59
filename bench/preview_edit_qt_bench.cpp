// One edit with the floating preview open: the terrain of a node in the middle
// of the current profile is committed, the profile recalculated, the preview's
// drawing made, read back and painted onto a 1280 x 800 image. The arguments
// are the profiles and the nodes of each; the table under each profile has
// seven rows.
#include "bench_project.h"
#include "configuration/ttopcje.h"
#include "mainwindow/cell_edit.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/number_forms.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "ui/qt_canvas.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <filesystem>

namespace {

using namespace zen;

// A program with `profile` profiles of `wezly` nodes and the floating preview
// switched on, and the edit of one terrain cell followed by painting the preview.
struct PodgladPlywajacy {
  PodgladPlywajacy(std::size_t profile, std::size_t wezly)
      : home(std::filesystem::temp_directory_path() / "zen-preview-bench"),
        fakes(home.string(), home.string()),
        program(fakes.services()),
        scope(program),
        f((program.create_windows(), *program.Form1)),
        wiersz(static_cast<std::uint16_t>(wezly / 2 + 2)) {
    bench::zbuduj(program, profile, wezly);
    bench::wiersze_tabeli(program);
    ter = pozycja_kolumny(program, "ter");
    f.Zoombox.set_client_size(1280, 800);
    f.tb_PreviewOnOffClick(true);
  }
  void edytuj_i_maluj(double h) {
    zatwierdz_komorke(program, ter, wiersz, format_fixed(h, 2), false);
    image.fill(Qt::black);
    QPainter painter(&image);
    ui::QtCanvas canvas(painter);
    const Box2D region = f.Zoombox.visible_region();
    const coord_convert map = f.Zoombox.mapping();
    for (const Entity_List* l : f.podglad.painted_lists()) l->draw_primitives(canvas, map, std::nullopt, &region);
  }

  std::filesystem::path home;
  platform::FakeServices fakes;
  Program program;
  ProgramScope scope;
  TForm1& f;
  std::uint16_t wiersz;
  std::uint8_t ter = 0;
  QImage image{1280, 800, QImage::Format_RGB32};
};

void BM_PreviewEdit(benchmark::State& state) {
  PodgladPlywajacy p(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
  double h = 120;
  for (auto _ : state) {
    h = h > 125 ? 120 : h + 0.01;
    p.edytuj_i_maluj(h);
  }
  if (!p.f.podglad.database_loaded) state.SkipWithError("the preview was not loaded");
  state.counters["entities"] = static_cast<double>(p.f.podglad.model_size());
}
// Three seconds of edits each, so that the steady state outweighs the first ones.
BENCHMARK(BM_PreviewEdit)->Args({5, 50})->Args({50, 200})->MinTime(3)->Unit(benchmark::kMillisecond);

// The first edit after the floating preview is switched on, in a program made
// afresh for every iteration (making it and switching the preview on are not
// timed).
void BM_PreviewFirstEdit(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      PodgladPlywajacy p(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
      state.ResumeTiming();
      p.edytuj_i_maluj(121.37);
      state.PauseTiming();
      if (!p.f.podglad.database_loaded) state.SkipWithError("the preview was not loaded");
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PreviewFirstEdit)->Args({50, 200})->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

// Printing through the Qt printer service's file printer: one A3 landscape
// vector page of 100,000 entities into a PDF, and one A0 raster page at
// 600 dpi sent in bands (its counter "peak_MB" is the process's peak resident
// memory; run it alone with --benchmark_filter=BM_PrintA0Raster).
#include "drawing/print_run.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "program/windows.h"
#include "ui/qt_printer.h"

#include <benchmark/benchmark.h>

#include <QPageLayout>
#include <QPageSize>

#include <sys/resource.h>

#include <filesystem>
#include <random>

namespace {

using namespace zen;

// A program with the print dialog and a preview holding `lines` short lines
// in chains of one colour and a tenth as many texts over 10,000 x 5,000 units.
struct PrintBench : PodgladWydruku {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "zen-print-bench";
  // The shipped data seeds its configuration folder, so the settings it
  // writes stay in its own folder.
  platform::FakeServices fakes{dir.string(), ZEN_BENCH_DATA "/"};
  Program program{fakes.services()};
  ProgramScope scope{program};
  ui::QtPrinters printers{false};
  DrawingPreview preview;
  Ttustawienia_wydruku* d = nullptr;

  PrintBench(int lines, QPageSize::PageSizeId size, QPageLayout::Orientation orientation) {
    std::filesystem::create_directories(dir);
    program.create_windows();
    program.platform.printers = &printers;
    printers.set_page_layout(QPageLayout(QPageSize(size), orientation, QMarginsF(), QPageLayout::Millimeter));
    preview.DXF_main = std::make_unique<DXF_Object>("bench");
    DXF_Layer* layer = preview.DXF_main->new_layer("0", false);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, 10000), y(0, 5000), dd(-60, 60);
    // Chains of 20 short lines of one colour, as a drawing is written.
    Point3D a;
    for (int i = 0; i < lines; ++i) {
      if (i % 20 == 0) a = {x(random), y(random), 0};
      const Point3D b{a.x + dd(random), a.y + dd(random), 0};
      layer->add_entity_to_layer(std::make_unique<Line_>(a, b, 1 + (i / 20) % 250));
      a = b;
      if (i % 10 == 0)
        layer->add_entity_to_layer(
            std::make_unique<Text_>(z_axis_unit, a, origin3D, "S" + std::to_string(i), 12, 1, 7, 0, 0));
    }
    preview.emax = {-1e10, -1e10, -1e10};
    preview.emin = {1e15, 1e15, 1e15};
    preview.DXF_main->max_min_extents(preview.emax, preview.emin);
    preview.refresh_listbox(true);
    d = program.tustawienia_wydruku.get();
    d->podglad = this;
    d->pobierz_param_strony();
    d->cb_PrintToFile = true;
    d->cb_Fit = true;
    d->cb_FitClick();
  }
  ~PrintBench() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void wczytaj_rysunek() override {}
  const DrawingPreview& rysunek() const override { return preview; }
  void print(benchmark::State& state) {
    ZlecenieWydruku z;
    z.plik = dir.string() + "/print.pdf";
    const WynikWydruku w = drukuj_strony(*d, preview, printers, z);
    if (!w.blad.empty()) state.SkipWithError(w.blad.c_str());
  }
};

void BM_PrintA3VectorPdf(benchmark::State& state) {
  PrintBench b(100000, QPageSize::A3, QPageLayout::Landscape);
  for (auto _ : state) b.print(state);
}
BENCHMARK(BM_PrintA3VectorPdf)->Unit(benchmark::kMillisecond);

void BM_PrintA0Raster(benchmark::State& state) {
  PrintBench b(10000, QPageSize::A0, QPageLayout::Portrait);
  b.d->cb_PrintMode = 1;
  b.d->cb_PrintToFile = false;  // the file printer: bands into its PDF
  for (auto _ : state) b.print(state);
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_MB"] = static_cast<double>(u.ru_maxrss) / 1024;
}
BENCHMARK(BM_PrintA0Raster)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

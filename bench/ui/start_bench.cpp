// The program's start up to its shown main window, offscreen: the program
// context with every window's form, the Qt views of the windows, and the main
// window's show with its first-show handling. The settings and the
// configuration folder are made by a first start before the measured ones, so
// each run is an ordinary start of a user who has used the program before.
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "platform/fakes.h"
#include "platform/memory.h"
#include "ui/application.h"
#include "ui/views.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The whole start: what runs before the main window is on the screen.
void BM_Start(benchmark::State& state) {
  for (auto _ : state) {
    auto app = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app->start();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(app->views().main_window().isVisible());
    state.PauseTiming();
    app.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The program context alone: every window's form created, no view.
void BM_ProgramContext(benchmark::State& state) {
  for (auto _ : state) {
    zen::platform::FakeServices fakes(qEnvironmentVariable("HOME").toStdString(), zen::platform::program_data_folder());
    zen::Program p(fakes.services());
    zen::ProgramScope scope(p);
    p.create_windows();
    p.Form1->FormShow();
    benchmark::DoNotOptimize(p.odcinki.size());
  }
}
BENCHMARK(BM_ProgramContext)->Unit(benchmark::kMillisecond);

// The Qt views of every window, built over a program context.
void BM_Views(benchmark::State& state) {
  zen::ui::QtServices services;
  zen::Program p(services.services());
  zen::ProgramScope scope(p);
  p.create_windows();
  for (auto _ : state) {
    zen::ui::Views views(p, services.window_host);
    benchmark::DoNotOptimize(&views.main_window());
  }
}
BENCHMARK(BM_Views)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zen::platform::keep_freed_memory();
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", (home.path() + "/Documents").toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  {
    // The first start seeds the configuration folder and the settings.
    zen::ui::Application first({});
    first.start();
    QCoreApplication::processEvents();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The main of the Qt benchmarks: a Qt application offscreen around Google
// Benchmark. Called as "BINARY --first-edit ..." it is the fresh process of
// BM_PreviewFirstEdit instead (see preview_edit_qt_bench.cpp).
#include "platform/memory.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>
#include <string_view>

namespace zen::bench {
int pierwsza_edycja_w_procesie(int argc, char** argv);
}

int main(int argc, char** argv) {
  // The heap behaves as in the program.
  zen::platform::keep_freed_memory();
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  if (argc >= 2 && std::string_view(argv[1]) == "--first-edit") return zen::bench::pierwsza_edycja_w_procesie(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The main of the core benchmarks: Google Benchmark's, with the heap set up
// as the program sets it. Called as "BINARY --read-dxf PATH" it is the
// process of BM_DxfReadVersus that reads a drawing (dxf_read_versus_bench.cpp).
#include "platform/memory.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace zen::bench {
int read_dxf_in_process(int argc, char** argv);
}

int main(int argc, char** argv) {
  zen::platform::keep_freed_memory();
  if (argc >= 2 && std::string_view(argv[1]) == "--read-dxf") return zen::bench::read_dxf_in_process(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

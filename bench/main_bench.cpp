// The main of the core benchmarks: Google Benchmark's, with the heap set up
// as the program sets it.
#include "platform/memory.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  zen::platform::keep_freed_memory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

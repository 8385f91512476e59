// The whole drawing for the CAD program: 50 profiles of 200 nodes each, every
// profile recalculated, the table under each with the terrain, invert, depth,
// chainage, length, material and node-name rows, 200 crossings, 100 casing
// pipes and 50 soil columns with their marks and table values, and the file
// written.
#include "bench_project.h"
#include "configuration/option_store.h"
#include "configuration/table_rows.h"
#include "configuration/ttopcje.h"
#include "model/project.h"
#include "platform/fakes.h"
#include "program/draw.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

void BM_DrawMakeOut50x200(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / "zen-draw-bench";
  zen::platform::FakeServices fakes(home.string(), home.string());
  zen::Program program(fakes.services());
  zen::ProgramScope scope(program);
  program.create_windows();
  zen::bench::zbuduj(program, 50, 200);
  zen::bench::wiersze_tabeli(program);
  zen::bench::elementy_trasy(program, 200, 100, 50);
  zen::OptionStore& opcje = program.okno_opcji->kontrolki;
  for (const char* o : {"cb_CrossingOrdinate", "cb_DimensionBetweenCrossingAndPipe", "cb_CrossingPipeDepth",
                        "cb_ProtTubesOrdinate", "cb_ProtTubesEndOrdinate"})
    opcje.set_checked(o, true);
  std::size_t bajty = 0;
  for (auto _ : state) {
    const zen::WynikRysunku w = zen::rysuj_projekt(program, "out");
    if (!w.zapisany) {
      state.SkipWithError(w.blad.c_str());
      return;
    }
  }
  bajty = std::filesystem::file_size(program.katalog_konfiguracji + "rysunek.dxf");
  state.counters["bytes"] = static_cast<double>(bajty);
  state.SetBytesProcessed(static_cast<std::int64_t>(bajty * state.iterations()));
  state.counters["nodes"] = 50 * 200;
  state.counters["crossings"] = 200;
}
BENCHMARK(BM_DrawMakeOut50x200)->Unit(benchmark::kMillisecond);

}  // namespace

// Pasting a column of 1,000 terrain ordinates into an empty profile: the
// nodes are appended, then every line is committed and the profile
// recalculated, as the node grid's paste does it.
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "program/program.h"

#include "bench_project.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_WklejKolumne(benchmark::State& state) {
  zen::bench::ProgramZOknem program;
  zen::Program& p = program.p;
  zen::TForm1& f = *p.Form1;
  p.okno_opcji->ustaw_separator('.');
  const auto n = static_cast<int>(state.range(0));
  std::string tekst;
  for (int i = 0; i < n; ++i) tekst += std::to_string(120 + (i % 97) * 0.01) + "\r\n";
  program.fakes.clipboard.content = tekst;
  for (auto _ : state) {
    state.PauseTiming();
    p.odcinki.assign(1, zen::odcinek{});
    p.biezacy_odcinek = 0;
    f.odswiez_dane(0, 0, true);
    f.sg1.Col = f.mapa_kolumn[zen::k_ter];
    f.sg1.Row = 2;
    state.ResumeTiming();
    f.a_CellPasteExecute();
  }
  if (p.odcinki[0].wezly.size() != static_cast<std::size_t>(n)) state.SkipWithError("nodes missing");
  state.counters["lines"] = n;
}
BENCHMARK(BM_WklejKolumne)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

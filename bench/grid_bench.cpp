// Writing a long profile into the main window's node grid: every cell text of
// 10,000 nodes, as after each recalculation of the profile.
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "model/recalc.h"
#include "program/program.h"

#include "bench_project.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

void BM_OdswiezDane(benchmark::State& state) {
  zen::bench::ProgramZOknem program;
  zen::Program& p = program.p;
  zen::TForm1& f = *p.Form1;
  zen::odcinek& o = p.odcinki[0];
  const auto n = static_cast<std::size_t>(state.range(0));
  o.rzedna = 1;  // pipe ordinates at the axis: every invert cell is shifted
  for (std::size_t i = 0; i < n; ++i) {
    zen::wezel w = zen::czysty_wezel(p);
    const double x = static_cast<double>(i);
    w.id = static_cast<std::uint16_t>(i % 65000 + 1);
    w.wez = "S" + std::to_string(i + 1);
    w.mat = "PVC";
    w.wsplx = x * 10;
    w.wsply = 30 * std::sin(x / 25);
    w.fi = {i % 50 < 25 ? 200.0 : 300.0, i % 50 < 25 ? 200.0 : 300.0};
    if (i % 3 == 0) w.ter = {120 + 3 * std::sin(x / 40), 120 + 3 * std::sin(x / 40)};
    if (i % 4 == 0) w.dno = {118 - x * 0.001, 118 - x * 0.001};
    w.flow = 0.25;
    o.wezly.push_back(std::move(w));
  }
  zen::przelicz(p, 0, true, 255);
  for (auto _ : state) f.odswiez_dane(0, 0, true);
  state.counters["nodes"] = static_cast<double>(n);
}
BENCHMARK(BM_OdswiezDane)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

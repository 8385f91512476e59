// The whole flow pass over a network of 300 sewer profiles of 100 nodes each,
// 200 of which join another profile at one of its nodes.
#include "configuration/ttopcje.h"
#include "model/flows.h"
#include "model/project.h"
#include "platform/fakes.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr int profile_count = 300;
constexpr int node_count = 100;
constexpr int join_count = 200;

void build_network(zen::Program& program) {
  std::mt19937 random(4242);
  program.odcinki.assign(profile_count, zen::odcinek{});
  for (int t = 0; t < profile_count; ++t) {
    zen::odcinek& o = program.odcinki[static_cast<std::size_t>(t)];
    o.idp = static_cast<std::uint16_t>(t + 1);
    o.networktype = u'k';
    o.pl2r_wart = 1;
    o.rysuj = 1;
    o.wezly.resize(node_count);
    for (int i = 0; i < node_count; ++i) {
      zen::wezel& w = o.wezly[static_cast<std::size_t>(i)];
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wez = "P" + std::to_string(t) + "N" + std::to_string(i);
      w.flow = 0.01 * (i % 7);
    }
  }
  // Profiles 1..200 end at a node of a profile before them: a tree of joins.
  for (int t = 1; t <= join_count; ++t) {
    std::uniform_int_distribution<int> parent(0, t - 1), node(0, node_count - 2);
    const int p = parent(random);
    program.odcinki[static_cast<std::size_t>(t)].wezly.back().wez =
        program.odcinki[static_cast<std::size_t>(p)].wezly[static_cast<std::size_t>(node(random))].wez;
  }
}

// Argument 1: the outlets also take the invert and the terrain of the node they join.
void BM_FlowPass300Profiles(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / "zen-flow-bench";
  zen::platform::FakeServices fakes(home.string(), home.string());
  zen::Program program(fakes.services());
  zen::ProgramScope scope(program);
  program.create_windows();
  const bool wyrownanie = state.range(0) != 0;
  program.okno_opcji->kontrolki.set_checked("cb_CalculateInvertsAccordToMainSection", wyrownanie);
  program.okno_opcji->kontrolki.set_checked("cb_CalculateTerrainAccordToMainSection", wyrownanie);
  build_network(program);
  zen::przelicz_przeplywy(program);
  int joined = 0;
  for (const zen::odcinek& o : program.odcinki)
    for (const zen::wezel& w : o.wezly) joined += w.doplyw > 0;
  if (joined == 0) {
    state.SkipWithError("no profile joined another");
    return;
  }
  for (auto _ : state) {
    zen::przelicz_przeplywy(program);
    benchmark::DoNotOptimize(program.odcinki.front().wezly.front().sflow);
  }
  state.counters["nodes"] = profile_count * node_count;
  state.counters["join_nodes"] = joined;
}
BENCHMARK(BM_FlowPass300Profiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

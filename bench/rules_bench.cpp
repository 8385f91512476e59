// The user's warning rules: ten rules over one profile of 5,000 nodes, each
// side filled by the tag expander and evaluated at every node.
#include "documents/user_rules.h"
#include "model/recalc.h"

#include "bench_project.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_UserRules(benchmark::State& state) {
  zen::bench::ProgramZOknem program;
  zen::Program& p = program.p;
  zen::bench::zbuduj(p, 1, 5000);
  p.odcinki[0].networktype = u'k';
  zen::przelicz(p, 0, true, 255);
  std::vector<zen::rule_def> reguly;
  const char* formuly[] = {"@_td_rzedna_terenu>121",          "@_td_rzedna_terenu<118.5",
                           "@_td_rzedna_terenu-118>2.5",       "@_td_rzedna_terenu>=121.9",
                           "@_td_rzedna_terenu<=118.2",        "(@_td_rzedna_terenu-100)*2>41",
                           "@_td_rzedna_terenu=120",           "@_td_rzedna_terenu/2<59.2",
                           "@_td_rzedna_terenu+1<@_td_rzedna_terenu", "100<@_td_rzedna_terenu-19.5"};
  for (const char* f : formuly) {
    zen::rule_def r;
    r.opis = "@n (@s): @vl / @vr";
    r.formula = f;
    r.media = "k,w,";
    reguly.push_back(r);
  }
  std::size_t dodane = 0;
  for (auto _ : state) {
    dodane = zen::sprawdz_reguly(p, reguly, ',');
    benchmark::DoNotOptimize(dodane);
  }
  state.counters["warnings"] = static_cast<double>(dodane);
}
BENCHMARK(BM_UserRules)->Unit(benchmark::kMillisecond);

}  // namespace

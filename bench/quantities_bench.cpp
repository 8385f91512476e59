// The quantities of a whole project: volumes and statistics of every profile
// and the bills of materials, 50 profiles of 200 nodes with a manhole on every
// other node. The run should stay under 30 ms.
#include "bench_project.h"
#include "quantities/statystyka.h"
#include "quantities/zestawienie.h"

#include <benchmark/benchmark.h>

namespace zen::bench {
namespace {

struct Projekt {
  platform::FakeServices fakes;
  Program p{fakes.services()};
  ProgramScope scope{p};
  Projekt() {
    zbuduj(p, 50, 200);
    for (odcinek& o : p.odcinki)
      for (std::size_t i = 0; i < o.wezly.size(); ++i) {
        wezel& w = o.wezly[i];
        w.ter_obl = w.terp_obl = w.ter;
        w.zag = w.zag_ter = {w.ter.s1 - w.dno.s1, w.ter.s2 - w.dno.s2};
        w.szer = {1.0, 0.8};
        w.spad = 0.8;
        if (i % 2 == 1) {
          w.obiekt = "rewizyjna";
          w.kom = "@1";
        }
      }
  }
};

void BM_Ilosci(benchmark::State& state) {
  Projekt x;
  const UstawieniaIlosci u;
  for (auto _ : state) {
    pro_stat(x.p, u);
    zestawienie_materialow(x.p, 0, u);
    benchmark::DoNotOptimize(x.p.biezacy_projekt.materialy.data());
  }
}
BENCHMARK(BM_Ilosci)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zen::bench

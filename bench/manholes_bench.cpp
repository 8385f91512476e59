// The manholes' pass before a drawing over a large project: 20 profiles of N
// nodes (N from 125 to 2,000, doubling), 30 % of them "sump" nodes whose names
// two profiles share.
#include "model/manholes.h"
#include "platform/fakes.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void zbuduj(zen::Program& p, std::size_t wezly) {
  constexpr std::size_t profile = 20;
  p.odcinki.assign(profile, zen::odcinek{});
  auto& st = p.biezacy_projekt.studzienki_projektu;
  st.clear();
  for (std::size_t t = 0; t < profile; ++t) {
    zen::odcinek& o = p.odcinki[t];
    o.idp = static_cast<std::uint16_t>(t + 1);
    o.rysuj = 1;
    o.wezly.resize(wezly);
    for (std::size_t i = 0; i < wezly; ++i) {
      zen::wezel& n = o.wezly[i];
      n.id = static_cast<std::uint16_t>(i + 1);
      const double x = static_cast<double>(i);
      n.dno = {110 - x * 0.01, 110 - x * 0.01 - (i % 7 == 0 ? 0.3 : 0)};
      n.terp_obl = {112 - x * 0.01, 112 - x * 0.01};
      n.fi = {200, 200};
      n.spad = 0.5;
      n.kat = static_cast<double>(i % 40);
      if (i % 10 < 3) {
        // Profiles 2k and 2k+1 share their manholes by name.
        n.obiekt = "sump";
        n.wez = "S" + std::to_string(t / 2) + "_" + std::to_string(i);
        if (t % 2 == 0) {
          zen::mat_studzienka s;
          s.adds.wezly = n.wez;
          s.height_bottom2inlet = 100;
          s.fittings = "zas;wod;";
          st.push_back(s);
        }
      } else {
        n.wez = "W" + std::to_string(t) + "_" + std::to_string(i);
      }
    }
  }
}

void BM_Studzienek(benchmark::State& state) {
  zen::platform::FakeServices fakes;
  zen::Program p(fakes.services());
  zbuduj(p, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    zen::PrzebiegStudzienek przebieg(p);
    for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
      const auto& wz = p.odcinki[t].wezly;
      for (std::size_t i = 0; i < wz.size(); ++i)
        if (wz[i].obiekt == "sump") przebieg.odswiez(static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(i));
    }
    benchmark::DoNotOptimize(p.biezacy_projekt.studzienki_projektu.back().bottom_ordinate);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Studzienek)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The EPANET export of a water network of 20,000 nodes: 20 profiles of 1,000
// nodes, each profile after the first fed at a named node of the one before.
#include "exchange/network_export.h"
#include "model/project.h"
#include "platform/fakes.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void siec(zen::Program& p) {
  constexpr int profile = 20;
  constexpr int wezly = 1000;
  p.odcinki.assign(profile, zen::odcinek{});
  for (int t = 0; t < profile; ++t) {
    zen::odcinek& o = p.odcinki[static_cast<std::size_t>(t)];
    o.idp = static_cast<std::uint16_t>(t + 1);
    o.networktype = u'w';
    o.rysuj = 1;
    o.pl2r_wart = t % 2 == 0 ? 1 : 0;
    for (int i = 0; i < wezly; ++i) {
      zen::wezel w;
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wez = "W" + std::to_string(t) + "_" + std::to_string(i);
      w.ter_obl = {120.0 - i * 0.01, 120.0 - i * 0.01};
      w.fi = {160, 160};
      w.dlug = 12.5;
      w.flow = 0.05;
      w.doplyw = 0.1;
      w.pompownia = i % 250 == 0 ? 1 : 0;
      o.wezly.push_back(std::move(w));
    }
    if (t > 0) o.wezly.front().wez = "W" + std::to_string(t - 1) + "_500";
  }
  p.odcinki.front().wezly.front().obiekt = "zbiornikW";
}

void BM_EksportEpanet20000(benchmark::State& state) {
  zen::platform::FakeServices fakes;
  zen::Program p(fakes.services());
  zen::ProgramScope scope(p);
  siec(p);
  const zen::UslugiEksportu uslugi;
  for (auto _ : state) {
    const zen::WynikEksportu w = zen::tekst_epanet(p, uslugi);
    benchmark::DoNotOptimize(w.tekst.data());
  }
}
BENCHMARK(BM_EksportEpanet20000)->Unit(benchmark::kMillisecond);

}  // namespace

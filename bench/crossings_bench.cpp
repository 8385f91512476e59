// The placed lists' share of a drawing's pre-pass over a large project: 20
// profiles of 500 nodes with 200 crossings each; every profile's entries
// follow their nodes, its crossings are cleaned and refreshed (the current
// profile's rows too) and their drawing-time clearance computed.
#include "annotations/ttkolizje.h"
#include "model/profile_reshape.h"
#include "platform/fakes.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

namespace {

void zbuduj(zen::Program& p) {
  constexpr std::size_t profile = 20, wezly = 500, kolizje = 200;
  p.odcinki.assign(profile, zen::odcinek{});
  for (std::size_t t = 0; t < profile; ++t) {
    zen::odcinek& o = p.odcinki[t];
    o.idp = static_cast<std::uint16_t>(t + 1);
    o.rysuj = 1;
    o.wezly.resize(wezly);
    for (std::size_t i = 0; i < wezly; ++i) {
      zen::wezel& n = o.wezly[i];
      n.id = static_cast<std::uint16_t>(i + 1);
      n.odl = static_cast<double>(i) * 10;
      n.dlug = i + 1 < wezly ? 10 : 0;
      n.dno = {110 - n.odl * 0.005, 110 - n.odl * 0.005};
      n.fi = {200, 200};
    }
    for (std::size_t k = 0; k < kolizje; ++k) {
      zen::kolizja c;
      c.medium = k % 2 ? "gaz" : "woda";
      c.wezel_id = static_cast<std::uint16_t>(k * 2 + 1);
      c.odleglosc = 3;
      c.srednica = 110;
      c.rzedna_dna = 108 + static_cast<double>(k % 5);
      c.wysokosc = k % 3 ? 0 : 300;
      o.kolizje.push_back(c);
    }
  }
}

void BM_PrzebiegKolizji(benchmark::State& state) {
  zen::platform::FakeServices fakes;
  zen::Program p(fakes.services());
  zbuduj(p);
  zen::Ttkolizje edytor(p);
  edytor.przygotuj_wezly();
  for (auto _ : state) {
    for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
      const auto tab = static_cast<std::uint16_t>(t);
      zen::odswiez_odl(p, tab);
      edytor.odswiez_kolizje(tab);
      zen::przelicz_kolizje(p, tab);
    }
    benchmark::DoNotOptimize(p.odcinki.back().kolizje.back().h);
  }
}
BENCHMARK(BM_PrzebiegKolizji)->Unit(benchmark::kMillisecond);

}  // namespace

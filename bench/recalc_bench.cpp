// Recalculation of one long profile with every interpolation option on.
#include "model/column_map.h"
#include "model/project.h"
#include "model/recalc.h"
#include "platform/fakes.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A profile of `n` nodes 10 m apart with a winding plan route, terrain entered
// at every third node, design terrain at every fifth, lines 1 and 2 at every
// seventh and eleventh, inverts at every fourth, a few vertical arcs, and
// 500 additional ordinates of both terrains.
void zbuduj_profil(zen::Program& p, std::size_t n) {
  zen::odcinek& o = p.odcinki[0];
  o.wezly.clear();
  o.wezly.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    zen::wezel w = zen::czysty_wezel(p);
    const double x = static_cast<double>(i);
    w.id = static_cast<std::uint16_t>(i % 65000 + 1);
    w.wez = "s" + std::to_string(i + 1);
    w.wsplx = x * 10;
    w.wsply = 30 * std::sin(x / 25);
    w.fi = {i % 50 < 25 ? 200.0 : 300.0, i % 50 < 25 ? 200.0 : 300.0};
    if (i % 3 == 0) w.ter = {120 + 3 * std::sin(x / 40), 120 + 3 * std::sin(x / 40)};
    if (i % 5 == 0) w.terp = {119 + 2 * std::sin(x / 30), 119 + 2 * std::sin(x / 30)};
    if (i % 7 == 0) w.lin = {118, 118};
    if (i % 11 == 0) w.lin2 = {117, 117};
    if (i % 4 == 0) w.dno = {118 - x * 0.001, 118 - x * 0.001};
    if (i % 97 == 0) w.rad = 400;
    o.wezly.push_back(std::move(w));
  }
  o.rzedne.clear();
  for (std::size_t j = 0; j < 500; ++j) {
    zen::rzedne_npm r;
    const std::size_t wezel = (j * 7919) % (n > 1 ? n - 1 : 1);
    r.linia = j % 2 == 0 ? 0 : 8;
    r.odl_wezla = static_cast<double>(wezel) * 10;
    r.odleglosc = 3.5;
    r.para = {121, 121};
    o.rzedne.push_back(r);
  }
}

void BM_Przelicz(benchmark::State& state) {
  zen::platform::FakeServices fakes;
  zen::Program p(fakes.services());
  p.odcinki.assign(1, zen::odcinek{});
  zen::UstawieniaPrzeliczenia& u = p.ustawienia_przeliczenia;
  u.cb_InterpolationGroundExists = u.cb_InterpolationGroundProj = u.cb_InterpolationLine1 = true;
  u.cb_InterpolationLine2 = u.cb_InterpolationPipeBottom = true;
  u.cb_ExtrapolationGroundExists = u.cb_ExtrapolationGroundProj = true;
  u.cb_TerrainProj = false;  // design terrain as entered, with its own additional ordinates
  u.cb_AutoTrenchSlope = true;
  u.rg_AutoTrenchWidth = 2;
  zbuduj_profil(p, static_cast<std::size_t>(state.range(0)));
  zen::przelicz(p, 0, false, zen::wszystkie_kolumny);
  for (auto _ : state) {
    zen::przelicz(p, 0, false, zen::wszystkie_kolumny);
    benchmark::DoNotOptimize(p.odcinki[0].wezly.back().zag_ter);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Przelicz)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

namespace {

// A project of `profile` branching profiles of `n` nodes each, every node with
// plan coordinates: each profile after the first starts at an interior node of
// the one before it, so every first node finds its branch point by name.
void zbuduj_projekt(zen::Program& p, std::size_t profile, std::size_t n) {
  p.odcinki.assign(profile, zen::odcinek{});
  for (std::size_t t = 0; t < profile; ++t) {
    zen::odcinek& o = p.odcinki[t];
    o.networktype = t % 5 == 4 ? u'w' : u'k';
    o.wezly.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      zen::wezel w = zen::czysty_wezel(p);
      const double x = static_cast<double>(i);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wez = "P" + std::to_string(t + 1) + "-" + std::to_string(i + 1);
      w.wsplx = 1000 * static_cast<double>(t) + x * 10;
      w.wsply = 30 * std::sin(x / 25) + 7 * static_cast<double>(t);
      w.ter = {120 + 3 * std::sin(x / 40), 120 + 3 * std::sin(x / 40)};
      w.dno = {118 - x * 0.001, 118 - x * 0.001};
      w.fi = {200, 200};
      o.wezly.push_back(std::move(w));
    }
    if (t > 0) o.wezly[0].wez = "P" + std::to_string(t) + "-" + std::to_string(n / 2);
  }
}

// Every profile of the project recalculated in turn with one branch index, as
// before a drawing.
void BM_PrzeliczProjekt(benchmark::State& state) {
  zen::platform::FakeServices fakes;
  zen::Program p(fakes.services());
  p.ustawienia_przeliczenia.cb_InterpolationGroundExists = true;
  zbuduj_projekt(p, static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
  const auto przelicz_wszystkie = [&p] {
    zen::IndeksOdgalezien indeks(p);
    for (std::size_t t = 0; t < p.odcinki.size(); ++t)
      zen::przelicz(p, static_cast<std::uint16_t>(t), false, zen::wszystkie_kolumny, &indeks);
  };
  przelicz_wszystkie();
  // With a second argument of 1 the processor's caches are filled with other
  // data before each pass, as the drawing that follows a pass does in the
  // program: the project is then read from memory whatever its size. Without
  // it, a project small enough for the cache stays there between passes.
  std::vector<char> inne(state.range(2) != 0 ? std::size_t{768} << 20 : 0);
  for (auto _ : state) {
    if (!inne.empty()) {
      state.PauseTiming();
      for (std::size_t i = 0; i < inne.size(); i += 64) inne[i] = static_cast<char>(inne[i] + 1);
      benchmark::ClobberMemory();
      state.ResumeTiming();
    }
    przelicz_wszystkie();
    benchmark::DoNotOptimize(p.odcinki.back().wezly.front().kat);
  }
  state.counters["nodes"] = static_cast<double>(state.range(0) * state.range(1));
}
BENCHMARK(BM_PrzeliczProjekt)
    ->ArgNames({"profile", "wezly", "zimna"})
    ->ArgsProduct({{50, 100, 200, 400}, {1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

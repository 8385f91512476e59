// Arranging the description texts of a large drawing: 10,000 texts, a third
// of them node descriptions, crowded along the profiles, in the mode that
// keeps node descriptions at their nodes.
#include "profile_drawing/profile_drawing.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

std::vector<zen::tekst> kolejka(std::size_t n) {
  std::mt19937 los(11);
  std::uniform_real_distribution<double> x(0, 2e6), h(0.2, 0.5);
  std::vector<zen::tekst> t(n);
  for (std::size_t i = 0; i < n; ++i) {
    zen::tekst& e = t[i];
    e.tresc = "opis";
    e.wysokosc = h(los);
    e.odstep_od = -0.25;
    e.odstep_do = 0.25;
    e.x_pozycja = x(los);
    e.typ_wiersza = i % 3 == 0 ? 0 : U'k';
  }
  return t;
}

// Argument 1: 1 mode B (node descriptions keep their nodes), 0 mode A.
void BM_Arrangement(benchmark::State& state) {
  const std::vector<zen::tekst> wzor = kolejka(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<zen::tekst> t = wzor;
    zen::uloz_teksty(t, state.range(1) != 0, false, 1000);
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(BM_Arrangement)->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond);

}  // namespace

// A pipe system's table of lengths: 100 diameters with a group of lengths
// each, shown as rows and written back into the lists, and the same table
// pasted from the clipboard's text form. Growth with the number of rows
// should stay linear.
#include "annotations/ttpipesparams.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

zen::mat_rura_typosz system_rur(int dlugosci_na_srednice) {
  zen::mat_rura_typosz t;
  for (int i = 0; i < 100; ++i) {
    t.srednice.push_back(std::to_string(32 + 8 * i));
    t.grubosci.push_back("3,2");
    std::string dl, ix;
    for (int k = 0; k < dlugosci_na_srednice; ++k) {
      dl += (k ? "|" : "") + std::to_string(1000 * (k + 1));
      ix += (k ? "|" : "") + std::string("IDX-") + std::to_string(i) + "-" + std::to_string(k);
    }
    t.dlugosci.push_back(dl);
    t.indeksy.push_back(ix);
  }
  return t;
}

void BM_PokazIZapiszRury(benchmark::State& state) {
  const zen::mat_rura_typosz t = system_rur(static_cast<int>(state.range(0)));
  zen::TStringGrid g(zen::kKolumnyRur, 2, 0, 1);
  zen::mat_rura_typosz wynik;
  for (auto _ : state) {
    zen::pokaz_rury(t, g);
    zen::zapisz_rury(g, wynik);
    benchmark::DoNotOptimize(wynik.dlugosci.data());
  }
  state.SetItemsProcessed(state.iterations() * 100 * state.range(0));
}
BENCHMARK(BM_PokazIZapiszRury)->Arg(1)->Arg(10)->Arg(100);

void BM_WklejTabeleRur(benchmark::State& state) {
  const zen::mat_rura_typosz t = system_rur(static_cast<int>(state.range(0)));
  zen::TStringGrid g(zen::kKolumnyRur, 2, 0, 1);
  zen::pokaz_rury(t, g);
  const std::string tekst = zen::tekst_tabeli(g);
  for (auto _ : state) {
    zen::TStringGrid cel(zen::kKolumnyRur, 2, 0, 1);
    cel.Row = 1;
    zen::wklej_zakres(cel, tekst);
    benchmark::DoNotOptimize(cel.RowCount);
  }
  state.SetItemsProcessed(state.iterations() * 100 * state.range(0));
}
BENCHMARK(BM_WklejTabeleRur)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

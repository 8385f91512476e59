// The cost estimates: one whole recomputation of 3 estimates of 2,000
// positions with 5 items each (aim: under 50 ms), and the reading of a
// 50,000-line catalogue (aim: under 0.5 s).
#include "quantities/katalog_rms.h"
#include "quantities/przeliczenie.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

zen::kosztorysy estimates() {
  zen::kosztorysy k;
  k.parametry.n_vat = 23;
  k.parametry.n_kpR = 65;
  k.parametry.n_zR = 10;
  k.CorM = 1.05;
  for (int e = 0; e < 3; ++e) {
    zen::kosztorys est;
    for (int l = 0; l < 20; ++l) {
      zen::koszt_element el;
      el.opis = "Element " + std::to_string(l);
      el.ilosc = 1;
      for (int p = 0; p < 100; ++p) {
        zen::koszt_pozycja poz;
        poz.opis = "Pozycja " + std::to_string(p);
        poz.kat_nazwa = "KNR";
        poz.kat_nr = "2-01 " + std::to_string(p % 40);
        poz.ilosc = 1.5 + p;
        for (int m = 0; m < 5; ++m) {
          zen::koszt_material item;
          item.rodzaj = m < 2 ? u'r' : m < 4 ? u'm' : u's';
          item.main.kod = m * 1000 + p;
          item.cena = static_cast<std::uint32_t>(1000 + 37 * m + p);
          item.norma = 0.125 * (m + 1);
          poz.materialy.push_back(item);
        }
        el.pozycje.push_back(std::move(poz));
      }
      est.elementy.push_back(std::move(el));
    }
    k.lista_kosztorysow.push_back(std::move(est));
  }
  return k;
}

void BM_RecomputeThreeEstimatesOf2000Positions(benchmark::State& state) {
  zen::kosztorysy k = estimates();
  zen::stan_kosztow stan;
  for (auto _ : state) {
    const auto wynik = zen::przelicz(k, stan, zen::RoundingMode::upward);
    if (!wynik.ok) state.SkipWithError(wynik.blad.c_str());
    benchmark::DoNotOptimize(k.wartosc.netto);
  }
}
BENCHMARK(BM_RecomputeThreeEstimatesOf2000Positions)->Unit(benchmark::kMillisecond);

void BM_Read50000LineCatalogue(benchmark::State& state) {
  std::vector<zen::koszt_material> katalog;
  for (int i = 0; i < 50'000; ++i) {
    zen::koszt_material m;
    m.rodzaj = i % 3 == 0 ? u'r' : i % 3 == 1 ? u'm' : u's';
    m.main.kod = i;
    m.main.jedn = 40;
    m.cena = static_cast<std::uint32_t>(i * 7);
    m.main.nazwa = "Rura PVC ściekowa " + std::to_string(i);
    katalog.push_back(std::move(m));
  }
  const std::string bytes = zen::tekst_katalogu_rms(katalog);
  for (auto _ : state) {
    std::vector<zen::koszt_material> wynik;
    const auto w = zen::czytaj_tekst_rms(bytes, wynik);
    if (!w.ok || wynik.size() != katalog.size()) state.SkipWithError("catalogue not read");
    benchmark::DoNotOptimize(wynik.data());
  }
}
BENCHMARK(BM_Read50000LineCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

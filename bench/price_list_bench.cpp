// The price-list import: a materials list of 50,000 lines merged into a
// catalogue of 50,000 entries, half of them known indexes (aim: under 1 s);
// and the catalogue window's grid refilled with 50,000 rows (aim: under 100 ms).
#include "bench_project.h"
#include "model/encoding.h"
#include "platform/atomic_file.h"
#include "quantities/import_cennika.h"
#include "quantities/ttmaterials.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

std::string pole(std::string t, std::size_t n, bool w_prawo) {
  const std::string odstep(n > t.size() ? n - t.size() : 0, ' ');
  return w_prawo ? odstep + t : t + odstep;
}

void BM_Import50000LinesInto50000Entries(benchmark::State& state) {
  zen::kosztorysy poczatek;
  for (int i = 0; i < 50000; ++i) {
    zen::koszt_material m;
    m.rodzaj = u'm';
    m.main.kod = i * 2;
    m.main.jedn = 40;
    m.main.nazwa = "Materiał " + std::to_string(i);
    m.cena = m.cena_kat = 100;
    poczatek.katalog_rms.push_back(std::move(m));
  }
  std::string tekst = "CENNIK\r\n";
  for (int i = 0; i < 50000; ++i)
    tekst += pole(std::to_string(i + 25000), 7, true) + pole("40", 3, true) +
             pole("Rura cisnieniowa PE " + std::to_string(i), 42, false) + pole("12,34", 10, true) + "\r\n";
  const std::string plik = (std::filesystem::temp_directory_path() / "zen_bench_cennik.txt").string();
  if (!zen::platform::write_file_atomic(plik, zen::utf8_to_cp1250(tekst))) state.SkipWithError("no file");
  for (auto _ : state) {
    state.PauseTiming();
    zen::kosztorysy k = poczatek;
    zen::stan_kosztow stan;
    state.ResumeTiming();
    const auto w = zen::koszt_import_sekocenbud(k, stan, u'm', plik, zen::RoundingMode::upward);
    if (!w.ok || k.katalog_rms.size() != 75000) state.SkipWithError("list not merged");
    benchmark::DoNotOptimize(k.katalog_rms.data());
  }
  std::filesystem::remove(plik);
}
BENCHMARK(BM_Import50000LinesInto50000Entries)->Unit(benchmark::kMillisecond);

// Every filter change refills the grid: the summaries are rebuilt, every entry
// is filtered and the rows are sorted by kind.
void BM_Refill50000CatalogueRows(benchmark::State& state) {
  zen::bench::ProgramZOknem program;
  zen::Program& p = program.p;
  for (int i = 0; i < 50000; ++i) {
    zen::koszt_material m;
    m.rodzaj = i % 3 == 0 ? u'r' : i % 3 == 1 ? u'm' : u's';
    m.main.kod = i;
    m.main.jedn = 40;
    m.main.nazwa = "Rura ciśnieniowa PE " + std::to_string(i);
    m.cena = m.cena_kat = static_cast<std::uint32_t>(i);
    p.kosztorysy_projektu.katalog_rms.push_back(std::move(m));
  }
  zen::TtMaterials& okno = *p.tMaterials;
  for (auto _ : state) {
    okno.RefreshList(true);
    if (okno.wiersze.size() != 50000) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(okno.wiersze.data());
  }
}
BENCHMARK(BM_Refill50000CatalogueRows)->Unit(benchmark::kMillisecond);

}  // namespace

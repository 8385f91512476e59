// The shipped estimate template over two estimates of 50 elements of 40
// positions with 10 items each: every block repeated, every tag filled and the
// document written.
#include "documents/ttskojarzone.h"

#include "../tests/support/estimate_builder.h"
#include "bench_project.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

void BM_KosztorysZSzablonu(benchmark::State& state) {
  zen::bench::ProgramZOknem program;
  zen::Program& p = program.p;
  zen::kosztorysy& k = p.kosztorysy_projektu;
  k.lista_kosztorysow = {zen::test::przykladowy_kosztorys("a", 50, 40, 10),
                         zen::test::przykladowy_kosztorys("b", 50, 40, 10)};
  k.zestawienie_r = k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zen-bench-estimate";
  std::filesystem::create_directories(folder);
  p.katalog_konfiguracji = folder.string() + "/";
  const std::string szablon = std::string(ZEN_BENCH_DATA) + "/config/templates/kosztorys.wzr";
  for (auto _ : state) benchmark::DoNotOptimize(p.tskojarzone->wypelnij_wzorzec(szablon, false));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KosztorysZSzablonu)->Unit(benchmark::kMillisecond);

}  // namespace

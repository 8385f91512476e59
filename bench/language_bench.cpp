// The language switch (target: 50 ms) and 1,000 single-key reads of the
// language file (target: 50 ms together).
#include "bench_project.h"
#include "configuration/ttopcje.h"
#include "model/utils.h"
#include "platform/folders.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LanguageSwitch(benchmark::State& state) {
  zen::bench::ProgramZOknem program;
  program.p.katalog_programu = zen::platform::program_data_folder();
  zen::Ttopcje& o = *program.p.okno_opcji;
  bool english = true;
  for (auto _ : state) {
    o.kontrolki.set_text("cb_Language", english ? "english" : "polski");
    o.control_changed("cb_Language");
    english = !english;
  }
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

void BM_LanguageKeys1000(benchmark::State& state) {
  zen::bench::ProgramZOknem program;
  program.p.katalog_programu = zen::platform::program_data_folder();
  zen::Ttopcje& o = *program.p.okno_opcji;
  o.cb_LanguageChange(true);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(zen::ini_czytaj_zapisz(o.plik_jezyka, "topcje", i % 2 ? "cb_Fit2Page" : "x", "y"));
  }
}
BENCHMARK(BM_LanguageKeys1000)->Unit(benchmark::kMillisecond);

}  // namespace

// Filling a document of 200 lines with 20 tags each over a project of 200
// nodes: every line is filled for its own node, as a node block of a template
// is, in plain text and in rich text.
#include "documents/ttskojarzone.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "model/project.h"
#include "model/recalc.h"

#include "bench_project.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

void BM_WypelnijLinie(benchmark::State& state, const char* typ) {
  zen::bench::ProgramZOknem program;
  zen::Program& p = program.p;
  p.biezacy_projekt.dane.inwestor = "Gmina Leśna Dolina";
  p.biezacy_projekt.dane.inwestycja = "Kanalizacja sanitarna ul. Leśnej";
  zen::odcinek& o = p.odcinki[0];
  o.nazwa = "Kanał K1";
  constexpr std::size_t kWezly = 200;
  for (std::size_t i = 0; i < kWezly; ++i) {
    zen::wezel w = zen::czysty_wezel(p);
    const double x = static_cast<double>(i);
    w.id = static_cast<std::uint16_t>(i + 1);
    w.wez = std::string("S").append(std::to_string(i + 1));
    w.obiekt = "rurociąg";
    w.var = "200|1,5";
    w.kom = "Studnia @_td_wezel";
    w.ter = {120 + 3 * std::sin(x / 40), 120 + 3 * std::sin(x / 40)};
    w.dlug = 25;
    o.wezly.push_back(std::move(w));
  }
  zen::przelicz(p, 0, true, 255);
  o.stat_dlugosc = 4975;
  // 20 tags a line: descriptions, suffixes, statistics, row numbers, node data.
  const std::string linia =
      "@_t2_lp. @_inwestor (@_inwestor$), @_inwestycja, @_nazwa_profilu~: teren @_td_rzedna_terenu, "
      "linia @_td_linia1, @_td_rzedna_terenu|1 m, dł. @_stat_dlugosc|1 m @_stat_dlugosc# "
      "[@_projekt_nr_zlecenia] @_firma_nazwa @_designer_name_1 @_t3_lp/@_t4_lp @_v1 @_td_komentarz "
      "@_stat_ailosc_wywozow_nadmiaru_ziemi @_ska @_data";
  zen::Ttskojarzone& e = *p.tskojarzone;
  std::size_t znaki = 0;
  for (auto _ : state) {
    e.re.clear();
    for (std::size_t i = 0; i < kWezly; ++i) {
      const std::string wynik = e.wypelnij_linie(linia, typ, 0, static_cast<int>(i), 0, 11111);
      znaki += wynik.size();
    }
    if (typ == std::string_view("rtf")) benchmark::DoNotOptimize(e.re.rtf());
  }
  benchmark::DoNotOptimize(znaki);
  state.counters["tags"] = benchmark::Counter(static_cast<double>(state.iterations()) * kWezly * 20,
                                              benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_WypelnijLinie, txt, "txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WypelnijLinie, rtf, "rtf")->Unit(benchmark::kMillisecond);

}  // namespace

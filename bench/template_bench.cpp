// Making a text document from a template whose node block holds 20 tags, over
// a profile of 10,000 nodes: the header, the splitting, the tree repeated
// 10,000 times, every copy filled and the document written.
#include "documents/ttskojarzone.h"
#include "model/recalc.h"
#include "platform/atomic_file.h"

#include "bench_project.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

void BM_DokumentZSzablonu(benchmark::State& state) {
  zen::bench::ProgramZOknem program;
  zen::Program& p = program.p;
  zen::bench::zbuduj(p, 1, 10000);
  zen::przelicz(p, 0, true, 255);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zen-bench-template";
  std::filesystem::create_directories(folder);
  p.katalog_konfiguracji = folder.string() + "/";
  const std::string szablon = (folder / "wezly.wzr").string();
  const bool zapisany = zen::platform::write_file_atomic(
      szablon,
      "<HEADER>\r\n<TYPE>txt</TYPE>\r\n<FILE_NAME>wezly</FILE_NAME>\r\n</HEADER>\r\n"
      "<_dan>@_t2_lp @_td_wezel @_td_odleglosc @_td_rzedna_terenu @_td_rzedna_terenu_l @_td_rzedna_terenu_p "
      "@_td_rzedna_dna_rury @_td_rzedna_rury @_td_zaglebienie @_td_dlugosc @_td_spadek @_td_material "
      "@_td_srednica @_td_srednica_m @_td_kat @_td_wspl_x @_td_wspl_y @_td_linia1 @_td_szerokosc "
      "@_nazwa_profilu</dan>\r\n");
  if (!zapisany) state.SkipWithError("the template was not written");
  for (auto _ : state) {
    if (!zapisany) break;
    if (!p.tskojarzone->wypelnij_wzorzec(szablon, false)) {
      state.SkipWithError("the document was not made");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DokumentZSzablonu)->Unit(benchmark::kMillisecond);

}  // namespace

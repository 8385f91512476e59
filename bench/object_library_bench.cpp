// The object library over 3,000 object files in 30 folders: opening the
// window (the scan, the kinds and the first list) and one keystroke in the
// search field (the list rebuilt for the new text).
#include "objects/ttobjects.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "program/windows.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kFolderow = 30;
constexpr int kPlikow = 100;
constexpr const char* kRodzaje[] = {"osadnik", "sump", "zasuwa", "separatoro", "budynek"};

// The library tree under the program's configuration folder, made once.
void zbuduj_biblioteke(const std::string& katalog) {
  const fs::path objects = fs::path(katalog) / "objects";
  if (fs::exists(objects / "f29" / "o99.zeo")) return;
  for (int f = 0; f < kFolderow; ++f) {
    const fs::path folder = objects / ("f" + std::to_string(f));
    fs::create_directories(folder);
    for (int i = 0; i < kPlikow; ++i) {
      std::ofstream(folder / ("o" + std::to_string(i) + ".zeo"))
          << "[object]\ntype=" << kRodzaje[(f + i) % 5] << "\nname=Obiekt " << f << "-" << i
          << "\nproducer=Producent " << i % 17 << "\ndescription=opis " << i << "\nlength=2000\nwidth=1000\n";
    }
  }
}

struct Biblioteka {
  Biblioteka()
      : home(fs::temp_directory_path() / "zen-library-bench"), fakes(home.string(), home.string()),
        program(fakes.services()), scope(program) {
    program.create_windows();
    zbuduj_biblioteke(program.katalog_konfiguracji);
  }
  fs::path home;
  zen::platform::FakeServices fakes;
  zen::Program program;
  zen::ProgramScope scope;
};

void BM_OpenLibrary3000(benchmark::State& state) {
  Biblioteka b;
  zen::TtObjects& okno = *b.program.tObjects;
  for (auto _ : state) {
    okno.l_Found_Hint = "osadnik";
    okno.FormShow();
    benchmark::DoNotOptimize(okno.lb_Objects_Items.size());
    state.PauseTiming();
    okno.FormClose();
    state.ResumeTiming();
  }
  state.counters["files"] = 3000;
}
BENCHMARK(BM_OpenLibrary3000)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke3000(benchmark::State& state) {
  Biblioteka b;
  zen::TtObjects& okno = *b.program.tObjects;
  okno.l_Found_Hint = "";
  okno.FormShow();
  int i = 0;
  for (auto _ : state) {
    // One more character typed, or taken back.
    okno.e_Search = (i++ % 2 == 0) ? "producent 1" : "producent ";
    okno.e_SearchChange();
    benchmark::DoNotOptimize(okno.lb_Objects_Items.size());
  }
}
BENCHMARK(BM_SearchKeystroke3000)->Unit(benchmark::kMillisecond);

}  // namespace

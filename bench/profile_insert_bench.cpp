// Inserting a profile of another project file whose every node is a manhole:
// one profile of N nodes, each bound by name to a manhole of its own, copied
// into a project of one short profile with "Wstaw profil", as the dialog's OK
// does it (the copy, its manholes, the recalculation). The time should grow
// with N, not faster: BM_WstawProfilStudzienki/8000 and /16000 each, and
// BM_WstawProfilStudzienkiLiniowo, which times both sizes in turn in each
// iteration and gives the ratio of their times ("16000/8000": about 2 when
// linear, about 4 when every manhole were compared with every other).
#include "exchange/ttwstaw_tab.h"
#include "mainwindow/project_io.h"
#include "model/project.h"
#include "platform/folders.h"

#include "bench_project.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// A project file of one profile of `wezly` nodes with a manhole on every node,
// written into a folder of its own, removed with it.
struct PlikZrodla {
  explicit PlikZrodla(std::size_t wezly) {
    folder = fs::temp_directory_path() / ("zen-bench-insert-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    // Saved by a program at home in that folder.
    zen::platform::FakeServices fakes(folder.string(), zen::platform::program_data_folder());
    zen::Program p(fakes.services());
    zen::ProgramScope scope(p);
    p.create_windows();
    p.Form1->FormShow();
    fakes.messages.asked.clear();
    zen::bench::zbuduj(p, 1, wezly);
    zen::bench::obiekty_wezlow(p, zen::bench::Obiekty::kanalizacja);
    plik = (folder / ("studzienki-" + std::to_string(wezly) + ".zen")).string();
    zapisany = zen::zapisz_plik_projektu(p, plik) && fakes.messages.asked.empty();
  }
  ~PlikZrodla() {
    std::error_code error;
    fs::remove_all(folder, error);
  }
  PlikZrodla(const PlikZrodla&) = delete;
  PlikZrodla& operator=(const PlikZrodla&) = delete;

  fs::path folder;
  std::string plik;
  bool zapisany = false;
};

// A program with a project of one short profile, into which the source's
// profile is inserted again and again.
struct Wstawianie {
  zen::bench::ProgramZOknem program;
  const PlikZrodla& zrodlo;
  std::size_t wezly;

  Wstawianie(const PlikZrodla& z, std::size_t n) : zrodlo(z), wezly(n) {}

  // The project as it was before the insert, and the dialog with the source's
  // profile selected; false when the dialog refused the source.
  bool przygotuj() {
    zen::Program& p = program.p;
    program.fakes.messages.asked.clear();
    zen::bench::zbuduj(p, 1, 3);
    p.biezacy_projekt.studzienki_projektu.clear();
    p.biezacy_odcinek = 0;
    zen::Ttwstaw_tab& okno = *p.twstaw_tab;
    okno.l_ProfileName_Tag = 1;
    okno.FormShow();
    if (!okno.wybierz_plik(zrodlo.plik)) return false;
    okno.lb_odcinkiKeyDown(U'a', true);
    return true;
  }
  void wstaw() { program.p.twstaw_tab->sb_okClick(); }
  // Whether the insert made the copy with all its manholes and said nothing.
  bool wstawiono() const {
    const zen::Program& p = program.p;
    return p.odcinki.size() == 2 && p.biezacy_projekt.studzienki_projektu.size() == wezly &&
           program.fakes.messages.asked.empty();
  }
};

void BM_WstawProfilStudzienki(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const PlikZrodla zrodlo(n);
  if (!zrodlo.zapisany) {
    state.SkipWithError("the source file was not written");
    return;
  }
  Wstawianie w(zrodlo, n);
  for (auto _ : state) {
    state.PauseTiming();
    const bool gotowe = w.przygotuj();
    state.ResumeTiming();
    if (!gotowe) {
      state.SkipWithError("the source file was refused");
      break;
    }
    w.wstaw();
    if (!w.wstawiono()) {
      state.SkipWithError("the insert was refused or left manholes out");
      break;
    }
  }
  state.counters["manholes"] = static_cast<double>(n);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WstawProfilStudzienki)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_WstawProfilStudzienkiLiniowo(benchmark::State& state) {
  const PlikZrodla maly_plik(8000);
  const PlikZrodla duzy_plik(16000);
  if (!maly_plik.zapisany || !duzy_plik.zapisany) {
    state.SkipWithError("the source file was not written");
    return;
  }
  Wstawianie maly(maly_plik, 8000);
  Wstawianie duzy(duzy_plik, 16000);
  double czas_maly = 0;
  double czas_duzy = 0;
  for (auto _ : state) {
    for (Wstawianie* w : {&maly, &duzy}) {
      state.PauseTiming();
      const bool gotowe = w->przygotuj();
      state.ResumeTiming();
      if (!gotowe) {
        state.SkipWithError("the source file was refused");
        return;
      }
      const auto start = std::chrono::steady_clock::now();
      w->wstaw();
      const std::chrono::duration<double> czas = std::chrono::steady_clock::now() - start;
      (w == &maly ? czas_maly : czas_duzy) += czas.count();
      if (!w->wstawiono()) {
        state.SkipWithError("the insert was refused or left manholes out");
        return;
      }
    }
  }
  if (czas_maly > 0) state.counters["16000/8000"] = czas_duzy / czas_maly;
}
BENCHMARK(BM_WstawProfilStudzienkiLiniowo)->Unit(benchmark::kMillisecond)->MinTime(4);

}  // namespace

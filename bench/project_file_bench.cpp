// Speed of opening and saving a large project: 200 profiles of 200 nodes, every
// node column filled, through the main window's open and the save with its
// safety copy and atomic write.
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "platform/fakes.h"
#include "platform/folders.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kProfile = 200;
constexpr int kWezly = 200;

// A program in a home of its own, with a large project open and saved once.
struct DuzyProjekt {
  explicit DuzyProjekt(int profile = kProfile, int wezly = kWezly) {
    home = fs::temp_directory_path() / ("zen-bench-project-" + std::to_string(std::random_device{}()));
    fs::create_directories(home);
    fakes = std::make_unique<zen::platform::FakeServices>(home.string(), zen::platform::program_data_folder());
    program = std::make_unique<zen::Program>(fakes->services());
    scope = std::make_unique<zen::ProgramScope>(*program);
    program->create_windows();
    program->Form1->FormShow();
    std::mt19937 los(7);
    std::uniform_real_distribution<double> u(0, 1);
    for (int t = 0; t < profile; ++t) {
      if (t > 0 && zen::prof_kreator(*program, static_cast<std::int16_t>(t - 1), "", true, false) == zen::brak_indeksu) {
        blad = "profile " + std::to_string(t + 1) + " was refused";
        return;
      }
      zen::odcinek& o = program->odcinki.back();
      o.nazwa = "Profil " + std::to_string(t + 1);
      o.networktype = u'k';
      double odl = 0, dno = 110;
      for (int i = 0; i < wezly; ++i) {
        zen::wezel w = zen::czysty_wezel(*program);
        w.id = static_cast<std::uint16_t>(i + 1);
        const double dlug = 20 + 30 * u(los);
        w.odl = odl;
        w.dlug = dlug;
        w.ter = {112 + u(los), 112 + u(los)};
        w.terp = w.ter;
        w.dno = {dno, dno - 0.01};
        w.zag = {w.ter.s1 - w.dno.s1, w.ter.s2 - w.dno.s2};
        w.spad = 0.3 + u(los);
        w.fi = {200, 200};
        w.szer = {0.8, 0.8};
        w.mat = "PVC-U SN8";
        w.obiekt = i % 4 == 0 ? "sump" : "";
        w.wez = "S" + std::to_string(i + 1);
        w.kom = i % 10 == 0 ? "przejście pod drogą" : "";
        w.flow = 0.25 * (i % 5);
        w.sflow = 0.25 * i;
        w.wsplx = 5600000 + 1000 * u(los);
        w.wsply = 6300000 + 1000 * u(los);
        w.kat = 180 * u(los) - 90;
        o.wezly.push_back(w);
        odl += dlug;
        dno -= dlug * w.spad / 100;
      }
    }
    plik = (home / "duzy.zen").string();
    program->plik_projektu = plik;
    if (!program->Form1->a_ProjectSaveExecute() || !fakes->messages.asked.empty()) blad = "the first save failed";
  }
  ~DuzyProjekt() {
    scope.reset();
    program.reset();
    std::error_code error;
    fs::remove_all(home, error);
  }
  // Whether the project was made and saved whole; otherwise the benchmark
  // ends with the reason.
  bool gotowy(benchmark::State& state) const {
    if (!blad.empty()) state.SkipWithError(blad.c_str());
    return blad.empty();
  }
  // Opens the project once before the timing: the day's first open also
  // makes the file's safety copy, which no later open or save of the day does.
  bool pierwsze_otwarcie(benchmark::State& state) {
    if (!gotowy(state)) return false;
    if (program->Form1->otworz(plik, false) && fakes->messages.asked.empty()) return true;
    state.SkipWithError("open failed");
    return false;
  }

  fs::path home;
  std::string plik;
  std::string blad;
  std::unique_ptr<zen::platform::FakeServices> fakes;
  std::unique_ptr<zen::Program> program;
  std::unique_ptr<zen::ProgramScope> scope;
};

void BM_ProjectOpen(benchmark::State& state) {
  DuzyProjekt d;
  if (!d.pierwsze_otwarcie(state)) return;
  state.counters["bytes"] = static_cast<double>(fs::file_size(d.plik));
  for (auto _ : state) {
    if (!d.program->Form1->otworz(d.plik, false)) {
      state.SkipWithError("open failed");
      break;
    }
  }
}
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ProjectSave(benchmark::State& state) {
  DuzyProjekt d;
  if (!d.gotowy(state)) return;
  for (auto _ : state) {
    if (!d.program->Form1->a_ProjectSaveExecute()) {
      state.SkipWithError("save failed");
      break;
    }
  }
}
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond)->MinTime(2);

// Open and save of projects of about 10 MB and 100 MB (the argument): the time
// should grow with the size, not faster. Six seconds each, so that the large
// project too is opened and saved several times and not once.
//
// The file holds at most 255 profiles of at most 65,534 nodes: the size comes
// from profiles of 200 nodes up to 200 profiles, and past that from longer
// profiles, so that 100 MB is 200 profiles of about 1,740 nodes.
constexpr double kBajtyWezla = 288;  // one full node in the file
constexpr int kNajwiecejProfili = 200;

struct Rozmiar {
  int profile;
  int wezly;
};

Rozmiar rozmiar_na_mb(std::int64_t mb) {
  const auto wezly = static_cast<int>(static_cast<double>(mb) * 1e6 / kBajtyWezla);
  const int profile = std::clamp((wezly + kWezly - 1) / kWezly, 1, kNajwiecejProfili);
  return {profile, (wezly + profile - 1) / profile};
}

// The project of about `mb` megabytes, opened once; false (the benchmark
// ended with the reason) when it could not be made, saved or opened.
bool przygotuj_mb(benchmark::State& state, std::unique_ptr<DuzyProjekt>& d) {
  const Rozmiar r = rozmiar_na_mb(state.range(0));
  d = std::make_unique<DuzyProjekt>(r.profile, r.wezly);
  return d->pierwsze_otwarcie(state);
}

void BM_ProjectOpenMB(benchmark::State& state) {
  std::unique_ptr<DuzyProjekt> d;
  if (!przygotuj_mb(state, d)) return;
  const auto bajty = static_cast<std::int64_t>(fs::file_size(d->plik));
  for (auto _ : state) {
    if (!d->program->Form1->otworz(d->plik, false)) {
      state.SkipWithError("open failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * bajty);
  state.counters["MB"] = static_cast<double>(bajty) / 1e6;
  state.counters["profiles"] = static_cast<double>(d->program->odcinki.size());
}
BENCHMARK(BM_ProjectOpenMB)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(6);

void BM_ProjectSaveMB(benchmark::State& state) {
  std::unique_ptr<DuzyProjekt> d;
  if (!przygotuj_mb(state, d)) return;
  const auto bajty = static_cast<std::int64_t>(fs::file_size(d->plik));
  for (auto _ : state) {
    if (!d->program->Form1->a_ProjectSaveExecute()) {
      state.SkipWithError("save failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * bajty);
  state.counters["MB"] = static_cast<double>(bajty) / 1e6;
}
BENCHMARK(BM_ProjectSaveMB)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(6);

}  // namespace

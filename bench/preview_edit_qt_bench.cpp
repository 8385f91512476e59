// One edit with the floating preview open: the terrain of a node in the middle
// of the current profile is committed, the profile recalculated, the preview's
// drawing made, read back and painted onto a 1280 x 800 image. The arguments
// are the profiles, the nodes of each and the node objects (0 none, 1 a sewer
// with a manhole on every node, 2 a water main with a fitting on every third
// node); the table under each profile has seven rows. A fourth argument,
// "busy", starts that many processes that keep a processor busy each, as
// other programs do on a loaded machine.
#include "bench_project.h"
#include "configuration/ttopcje.h"
#include "mainwindow/cell_edit.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/number_forms.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "ui/preview_paint.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace zen;

// A program with `profile` profiles of `wezly` nodes with the objects
// `obiekty` and the floating preview switched on, and the edit of one terrain
// cell followed by painting the preview.
struct PodgladPlywajacy {
  PodgladPlywajacy(std::size_t profile, std::size_t wezly, bench::Obiekty obiekty)
      : home(std::filesystem::temp_directory_path() /
             ("zen-preview-bench-" + std::to_string(getpid()) + "-" + std::to_string(static_cast<int>(obiekty)))),
        fakes(home.string(), home.string()),
        program(fakes.services()),
        scope(program),
        f((program.create_windows(), *program.Form1)),
        wiersz(static_cast<std::uint16_t>(wezly / 2 + 2)) {
    bench::zbuduj(program, profile, wezly);
    bench::obiekty_wezlow(program, obiekty);
    bench::wiersze_tabeli(program);
    ter = pozycja_kolumny(program, "ter");
    f.Zoombox.set_client_size(1280, 800);
    f.tb_PreviewOnOffClick(true);
  }
  ~PodgladPlywajacy() {
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }
  void edytuj_i_maluj(double h) {
    // Another program may have been made after this one (a paired run).
    const ProgramScope w_tym(program);
    zatwierdz_komorke(program, ter, wiersz, format_fixed(h, 2), false);
    // As the preview's panel paints it.
    image.fill(Qt::black);
    ui::paint_preview(image, Qt::black, f.podglad.painted_lists(), f.Zoombox, QFont(QStringLiteral("Arial")));
  }

  std::filesystem::path home;
  platform::FakeServices fakes;
  Program program;
  ProgramScope scope;
  TForm1& f;
  std::uint16_t wiersz;
  std::uint8_t ter = 0;
  QImage image{1280, 800, QImage::Format_RGB32};
};

bench::Obiekty obiekty_z(const benchmark::State& state) { return static_cast<bench::Obiekty>(state.range(2)); }

// Processes that each keep a processor busy, stopped until go(): the same
// edits can then be timed with them running and without, in one run.
class BusyProcesses {
public:
  explicit BusyProcesses(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        // A program of its own, so that the child shares no page with this
        // process (each page it shared would be copied when either writes it).
        execl("/bin/sh", "sh", "-c", "while :; do :; done", static_cast<char*>(nullptr));
        _exit(127);
      }
      if (pid > 0) pids_.push_back(pid);
    }
    // Stopped until first told to go.
    stop();
    for (const pid_t pid : pids_) {
      int status = 0;
      waitpid(pid, &status, WUNTRACED);
    }
  }
  ~BusyProcesses() {
    for (const pid_t pid : pids_) kill(pid, SIGKILL);
    for (const pid_t pid : pids_) waitpid(pid, nullptr, 0);
  }
  BusyProcesses(const BusyProcesses&) = delete;
  BusyProcesses& operator=(const BusyProcesses&) = delete;
  std::size_t size() const { return pids_.size(); }
  void go() {
    for (const pid_t pid : pids_) kill(pid, SIGCONT);
  }
  void stop() {
    for (const pid_t pid : pids_) kill(pid, SIGSTOP);
  }

private:
  std::vector<pid_t> pids_;
};

// A fixed piece of work on one thread, as long as a few milliseconds: with
// busy processes on every processor, the share of a processor any one
// thread gets bounds what an edit can keep of its quiet speed.
std::uint64_t serial_work() {
  std::uint64_t x = 88172645463325252ull;
  // Not known to the compiler, so that the loop is run, not folded.
  benchmark::DoNotOptimize(x);
  for (int i = 0; i < 20'000'000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
  }
  return x;
}

// With busy processes, each iteration times one edit with them stopped and
// one with them running (the time reported), so that the ratio of the two
// ("busy/quiet") is measured in one run on the same machine. The same is done
// for a fixed piece of work on one thread ("serial busy/quiet"): the ratio an
// edit could not beat unless it ran wholly in parallel.
void BM_PreviewEdit(benchmark::State& state) {
  const auto busy_count = static_cast<std::size_t>(state.range(3));
  std::optional<BusyProcesses> busy;
  if (busy_count > 0) busy.emplace(busy_count);
  PodgladPlywajacy p(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)),
                     obiekty_z(state));
  double h = 120;
  if (busy_count == 0) {
    for (auto _ : state) {
      h = h > 125 ? 120 : h + 0.01;
      p.edytuj_i_maluj(h);
    }
  } else {
    if (busy->size() != busy_count) state.SkipWithError("cannot start the busy processes");
    // The first edits, which fill what the later ones reuse, are not timed.
    for (int i = 0; i < 2; ++i) p.edytuj_i_maluj(h += 0.01);
    using clock = std::chrono::steady_clock;
    std::chrono::duration<double> quiet{0}, loaded{0}, serial_quiet{0}, serial_loaded{0};
    for (auto _ : state) {
      h = h > 125 ? 120 : h + 0.01;
      auto start = clock::now();
      p.edytuj_i_maluj(h);
      quiet += clock::now() - start;
      h += 0.01;
      busy->go();
      // The busy processes are given the processors before the edit starts.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      start = clock::now();
      p.edytuj_i_maluj(h);
      const std::chrono::duration<double> edit = clock::now() - start;
      busy->stop();
      loaded += edit;
      state.SetIterationTime(edit.count());
      start = clock::now();
      benchmark::DoNotOptimize(serial_work());
      serial_quiet += clock::now() - start;
      busy->go();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      start = clock::now();
      benchmark::DoNotOptimize(serial_work());
      serial_loaded += clock::now() - start;
      busy->stop();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["quiet_ms"] = n > 0 ? 1000 * quiet.count() / n : 0;
    state.counters["busy/quiet"] = quiet.count() > 0 ? loaded.count() / quiet.count() : 0;
    state.counters["serial busy/quiet"] = serial_quiet.count() > 0 ? serial_loaded.count() / serial_quiet.count() : 0;
  }
  if (!p.f.podglad.database_loaded) state.SkipWithError("the preview was not loaded");
  state.counters["entities"] = static_cast<double>(p.f.podglad.model_size());
  state.SetLabel(bench::nazwa_obiektow(obiekty_z(state)));
}
// Three seconds of edits each, so that the steady state outweighs the first ones.
BENCHMARK(BM_PreviewEdit)
    ->ArgNames({"profiles", "nodes", "objects", "busy"})
    ->Args({5, 50, 0, 0})
    ->Args({50, 200, 0, 0})
    ->Args({50, 200, 1, 0})
    ->Args({50, 200, 2, 0})
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewEdit)
    ->ArgNames({"profiles", "nodes", "objects", "busy"})
    ->Args({50, 200, 1, 8})
    ->Args({50, 200, 1, 4})
    ->UseManualTime()
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

// The processor time of this thread, in seconds.
double czas_watku() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The same edit of two programs side by side in one process, the 50 x 200
// sewer with a manhole on every node and without objects, one after the other
// in each iteration, so that whatever else the machine runs weighs on both
// alike; the time reported is the edit with the manholes. "objects/none" is
// the ratio of their times, "main objects/none" that of the processor time
// of the thread the edit runs on (the writing, which the pool's threads
// cannot take over); both also in milliseconds.
void BM_PreviewEditObjects(benchmark::State& state) {
  PodgladPlywajacy bez(50, 200, bench::Obiekty::brak);
  PodgladPlywajacy z(50, 200, bench::Obiekty::kanalizacja);
  double h = 120;
  // The first edits, which fill what the later ones reuse, are not timed.
  for (int i = 0; i < 2; ++i) {
    bez.edytuj_i_maluj(h += 0.01);
    z.edytuj_i_maluj(h);
  }
  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> czas_bez{0}, czas_z{0};
  double watek_bez = 0, watek_z = 0;
  for (auto _ : state) {
    h = h > 125 ? 120 : h + 0.01;
    auto start = clock::now();
    double watek = czas_watku();
    bez.edytuj_i_maluj(h);
    watek_bez += czas_watku() - watek;
    czas_bez += clock::now() - start;
    start = clock::now();
    watek = czas_watku();
    z.edytuj_i_maluj(h);
    watek_z += czas_watku() - watek;
    const std::chrono::duration<double> edycja = clock::now() - start;
    czas_z += edycja;
    state.SetIterationTime(edycja.count());
  }
  if (!bez.f.podglad.database_loaded || !z.f.podglad.database_loaded) state.SkipWithError("the preview was not loaded");
  const double n = static_cast<double>(state.iterations());
  state.counters["none_ms"] = n > 0 ? 1000 * czas_bez.count() / n : 0;
  state.counters["objects/none"] = czas_bez.count() > 0 ? czas_z.count() / czas_bez.count() : 0;
  state.counters["main_none_ms"] = n > 0 ? 1000 * watek_bez / n : 0;
  state.counters["main_objects_ms"] = n > 0 ? 1000 * watek_z / n : 0;
  state.counters["main objects/none"] = watek_bez > 0 ? watek_z / watek_bez : 0;
}
BENCHMARK(BM_PreviewEditObjects)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);

// The resident memory of this process, kB.
double rss_kb() {
  std::ifstream statm("/proc/self/statm");
  long strony = 0, rezydentne = 0;
  statm >> strony >> rezydentne;
  return static_cast<double>(rezydentne) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// The first edit after the floating preview is switched on, each in a fresh
// process (this binary run with "--first-edit"), so that nothing a process
// keeps from one drawing to the next is warm: the program is made, the project
// built and the preview switched on untimed, then the first edit is timed; 19
// more edits follow, and the process's resident memory after the first and
// after the twentieth edit is reported.
void BM_PreviewFirstEdit(benchmark::State& state) {
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    state.SkipWithError("cannot find this binary");
    return;
  }
  double rss1 = 0, rss20 = 0;
  for (auto _ : state) {
    const std::string polecenie = std::string(self) + " --first-edit " + std::to_string(state.range(0)) + " " +
                                  std::to_string(state.range(1)) + " " + std::to_string(state.range(2)) + " 20";
    FILE* potok = popen(polecenie.c_str(), "r");
    double sekundy = 0;
    const int przeczytane = potok ? std::fscanf(potok, "%lf %lf %lf", &sekundy, &rss1, &rss20) : 0;
    const int status = potok ? pclose(potok) : -1;
    if (przeczytane != 3 || status != 0) {
      state.SkipWithError("the fresh process failed");
      return;
    }
    state.SetIterationTime(sekundy);
  }
  state.counters["rss_first_MB"] = rss1 / 1024;
  state.counters["rss_20_MB"] = rss20 / 1024;
  state.counters["rss_growth_%"] = rss1 > 0 ? 100 * (rss20 - rss1) / rss1 : 0;
  state.SetLabel(bench::nazwa_obiektow(obiekty_z(state)));
}
BENCHMARK(BM_PreviewFirstEdit)
    ->ArgNames({"profiles", "nodes", "objects"})
    ->Args({50, 200, 0})
    ->Args({50, 200, 1})
    ->Args({50, 200, 2})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace zen::bench {

// The fresh process of BM_PreviewFirstEdit: "--first-edit PROFILES NODES
// OBJECTS EDITS" prints the seconds of the first edit and the resident memory
// (kB) after the first and after the last edit.
int pierwsza_edycja_w_procesie(int argc, char** argv) {
  if (argc != 6) return 2;
  PodgladPlywajacy p(std::stoul(argv[2]), std::stoul(argv[3]), static_cast<Obiekty>(std::stol(argv[4])));
  const int edycje = std::stoi(argv[5]);
  const auto start = std::chrono::steady_clock::now();
  p.edytuj_i_maluj(121.37);
  const std::chrono::duration<double> pierwsza = std::chrono::steady_clock::now() - start;
  if (!p.f.podglad.database_loaded) return 1;
  const double rss1 = rss_kb();
  double h = 121.37;
  for (int i = 1; i < edycje; ++i) p.edytuj_i_maluj(h += 0.01);
  std::printf("%.9f %.0f %.0f\n", pierwsza.count(), rss1, rss_kb());
  return 0;
}

}  // namespace zen::bench

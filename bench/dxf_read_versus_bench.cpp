// Reading a drawing file in a process of its own, as a user's CAD library
// would: our reader against the dime library and against ezdxf (Python) on
// the same files in one run. The files: the drawing of the 50 x 200 sewer
// with a manhole on every node (written by the program), and 100,000
// entities (lines, circles, texts, polylines) written by ezdxf as R12 and as
// R2000; each with the layers its entities name in its layer table, and
// without them (the sewer's drawing without its layer table, ezdxf's files
// with only the layers ezdxf always declares), as other programs write files.
// Each iteration starts our reader and dime's, each in a fresh process;
// ezdxf, far slower, reads once. Reported: the wall time of each (ours is the
// benchmark's time), the processor time per MB, the peak resident memory, the
// parts our reader read the entities in at once (0: on one thread) and the
// ratios, all from the same run. The other readers are left out when missing
// (dime: libdime-dev; ezdxf: python3-ezdxf).
#include "bench_project.h"
#include "drawing/dxf_reader.h"
#include "program/draw.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one process used: wall and processor seconds, and its peak resident
// memory in MiB. The peak is what the process prints last, "VmHWM: N kB" of
// its /proc/self/status: the system's own count for a child starts with the
// copy of this process it was forked from. Our reader also prints "parts N".
struct Usage {
  bool ok = false;
  double wall = 0, cpu = 0, peak_mib = 0, parts = 0;
};

Usage run_process(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    close(out[0]);
    if (dup2(out[1], STDOUT_FILENO) < 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string printed;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;)
    if (n > 0) printed.append(buffer, static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  close(out[0]);
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid) return {};
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  Usage u;
  u.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  u.wall = wall.count();
  u.cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
          static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  if (const auto at = printed.rfind("VmHWM:"); at != std::string::npos)
    u.peak_mib = std::strtod(printed.c_str() + at + 6, nullptr) / 1024.0;
  if (const auto at = printed.find("parts "); at != std::string::npos)
    u.parts = std::strtod(printed.c_str() + at + 6, nullptr);
  return u;
}

std::string self_path() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).string();
}

constexpr const char* python = "/usr/bin/python3";

bool have_ezdxf() {
  static const bool have = run_process({python, "-c", "import ezdxf"}).ok;
  return have;
}

// The drawing of the sewer, written by the program.
std::string sewer_file() {
  static const std::string path = [] {
    const fs::path home = fs::temp_directory_path() / ("zen-read-versus-" + std::to_string(getpid()));
    const fs::path out = fs::temp_directory_path() / "zen_bench_sewer_50x200.dxf";
    {
      zen::platform::FakeServices fakes(home.string(), home.string());
      zen::Program program(fakes.services());
      zen::ProgramScope scope(program);
      program.create_windows();
      zen::bench::zbuduj(program, 50, 200);
      zen::bench::obiekty_wezlow(program, zen::bench::Obiekty::kanalizacja);
      zen::bench::wiersze_tabeli(program);
      zen::bench::elementy_trasy(program, 200, 100, 50);
      const zen::WynikRysunku w = zen::rysuj_projekt(program, "out");
      std::error_code ec;
      if (w.zapisany) fs::copy_file(program.katalog_konfiguracji + "rysunek.dxf", out, fs::copy_options::overwrite_existing, ec);
    }
    std::error_code ec;
    fs::remove_all(home, ec);
    return out.string();
  }();
  return path;
}

// The sewer's drawing without its layer table: every layer is met first in
// the entities or the blocks.
std::string sewer_file_undeclared() {
  static const std::string path = [] {
    const fs::path out = fs::temp_directory_path() / "zen_bench_sewer_50x200_undeclared.dxf";
    std::ifstream in(sewer_file(), std::ios::binary);
    std::ofstream to(out, std::ios::binary | std::ios::trunc);
    // Group by group (two lines each): the groups from "0 TABLE", "2 LAYER"
    // through the table's "0 ENDTAB" are left out.
    const auto trimmed = [](std::string s) {
      while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
      const auto first = s.find_first_not_of(' ');
      return first == std::string::npos ? std::string() : s.substr(first);
    };
    std::string code, value, held;
    bool in_layers = false;
    while (std::getline(in, code) && std::getline(in, value)) {
      const std::string group = code + "\n" + value + "\n";
      const std::string c = trimmed(code), v = trimmed(value);
      if (!held.empty()) {
        in_layers = c == "2" && v == "LAYER";
        if (!in_layers) to << held << group;
        held.clear();
        continue;
      }
      if (in_layers) {
        in_layers = !(c == "0" && v == "ENDTAB");
        continue;
      }
      if (c == "0" && v == "TABLE")
        held = group;
      else
        to << group;
    }
    return out.string();
  }();
  return path;
}

// 100,000 entities written by ezdxf in `version` (R12 or R2000), with their
// layers in the layer table or not; kept in the temporary folder, since
// writing them takes ezdxf about a minute.
std::string ezdxf_file(const std::string& version, bool declared) {
  const fs::path out = fs::temp_directory_path() /
                       ("zen_bench_ezdxf_" + version + (declared ? "" : "_undeclared") + "_100k.dxf");
  if (fs::exists(out) || !have_ezdxf()) return out.string();
  static const char* script = R"(
import ezdxf, math, random, sys
version, path, declared = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
doc = ezdxf.new(version)
msp = doc.modelspace()
if declared:
    for name in ("teren", "rura", "opisy", "obiekty"):
        doc.layers.add(name)
rnd = random.Random(7)
n = 0
k = 0
while n < 100000:
    x = k * 2.5
    y = 150 + 5 * math.sin(x / 300) + rnd.uniform(-.5, .5)
    msp.add_line((x, y), (x + 2.5, y + rnd.uniform(-.5, .5)), dxfattribs={"layer": "teren"})
    msp.add_line((x, y - 2.5), (x + 2.5, y - 2.5025), dxfattribs={"layer": "rura", "color": 1})
    msp.add_text("rzedna %.2f" % y, dxfattribs={"layer": "opisy", "height": 2.5, "insert": (x + 0.3, 110), "rotation": 90})
    msp.add_circle((x, y - 2.5), 0.6, dxfattribs={"layer": "obiekty"})
    points = [(x, y), (x + 1, y - 1), (x + 2, y), (x + 3, y - 1)]
    if version == "R12":
        msp.add_polyline2d(points, dxfattribs={"layer": "teren"})
    else:
        msp.add_lwpolyline(points, dxfattribs={"layer": "teren"})
    n += 5
    k += 1
doc.saveas(path + ".part")
)";
  const fs::path part = out.string() + ".part";
  if (run_process({python, "-c", script, version, out.string(), declared ? "1" : "0"}).ok) {
    std::error_code ec;
    fs::rename(part, out, ec);
  }
  return out.string();
}

// Arguments: the file (0 the sewer's drawing, 1 ezdxf's R12, 2 ezdxf's
// R2000) and whether its layer table declares its layers (1) or not (0).
void BM_DxfReadVersus(benchmark::State& state) {
  const bool declared = state.range(1) != 0;
  const std::string path = state.range(0) == 0   ? (declared ? sewer_file() : sewer_file_undeclared())
                           : state.range(0) == 1 ? ezdxf_file("R12", declared)
                                                 : ezdxf_file("R2000", declared);
  std::error_code ec;
  const auto bytes = fs::file_size(path, ec);
  if (ec) {
    state.SkipWithError("the file could not be made");
    return;
  }
  const double mb = static_cast<double>(bytes) / 1e6;
  const std::string self = self_path();
#ifdef ZEN_BENCH_DIME_READ
  const std::string dime = ZEN_BENCH_DIME_READ;
#else
  const std::string dime;
#endif
  Usage ours_sum, dime_sum, ezdxf;
  double ours_peak = 0, dime_peak = 0, ours_parts = 0;
  bool first = true;
  for (auto _ : state) {
    const Usage ours = run_process({self, "--read-dxf", path});
    if (!ours.ok) {
      state.SkipWithError("our reader failed");
      return;
    }
    state.SetIterationTime(ours.wall);
    ours_sum.wall += ours.wall;
    ours_sum.cpu += ours.cpu;
    ours_peak = std::max(ours_peak, ours.peak_mib);
    ours_parts = ours.parts;
    if (!dime.empty()) {
      const Usage d = run_process({dime, path});
      dime_sum.ok = d.ok;
      dime_sum.wall += d.wall;
      dime_sum.cpu += d.cpu;
      dime_peak = std::max(dime_peak, d.peak_mib);
    }
    if (first && have_ezdxf())
      ezdxf = run_process({python, "-c",
                           "import ezdxf, sys\nezdxf.readfile(sys.argv[1])\nprint(open('/proc/self/status').read())",
                           path});
    first = false;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["MB"] = mb;
  state.counters["ours_ms"] = 1000 * ours_sum.wall / n;
  state.counters["ours_cpu_ms/MB"] = 1000 * ours_sum.cpu / n / mb;
  state.counters["ours_threads"] = ours_sum.cpu / ours_sum.wall;
  state.counters["ours_peak_MiB"] = ours_peak;
  state.counters["ours_parts"] = ours_parts;
  if (dime_sum.ok) {
    state.counters["dime_ms"] = 1000 * dime_sum.wall / n;
    state.counters["dime_cpu_ms/MB"] = 1000 * dime_sum.cpu / n / mb;
    state.counters["dime_peak_MiB"] = dime_peak;
    state.counters["x_dime_time"] = dime_sum.wall / ours_sum.wall;
    state.counters["cpu/MB_vs_dime"] = ours_sum.cpu / dime_sum.cpu;
    state.counters["peak_vs_dime"] = ours_peak / dime_peak;
  }
  if (ezdxf.ok) {
    state.counters["ezdxf_ms"] = 1000 * ezdxf.wall;
    state.counters["x_ezdxf_time"] = ezdxf.wall / (ours_sum.wall / n);
  }
  std::string label = state.range(0) == 0 ? "sewer drawing" : state.range(0) == 1 ? "ezdxf R12" : "ezdxf R2000";
  label += declared ? ", layers declared" : ", layers undeclared";
  label += ours_parts > 1 ? ", read on more than one thread" : ", read on one thread";
  state.SetLabel(label);
}
BENCHMARK(BM_DxfReadVersus)
    ->ArgNames({"file", "declared"})
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace zen::bench {

// The process BM_DxfReadVersus starts for our reader: "--read-dxf PATH" reads
// the file as the program opens a drawing and prints the records read and
// the parts the entities were read in at once.
int read_dxf_in_process(int argc, char** argv) {
  if (argc != 3) return 2;
  DXF_read_report report;
  const auto drawing = create_from_file(argv[2], nullptr, &report);
  std::printf("%lld\nparts %zu\n", static_cast<long long>(report.entity_records), report.entity_parts);
  std::ifstream status("/proc/self/status");
  std::cout << status.rdbuf() << std::flush;
  return report.stopped || !drawing ? 1 : 0;
}

}  // namespace zen::bench

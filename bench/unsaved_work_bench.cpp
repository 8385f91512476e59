// Whether the project has work to save is asked of the text its file would
// hold. After a command on the 50 x 200 sewer (a manhole on every node, with
// crossings, casing pipes and soil columns) the main window makes that text
// once, and after edits once the user pauses. BM_OdciskPoEdycji times a typed
// cell of the middle profile (committed and the profile recalculated) and the
// check that follows it ("refresh_ms", which makes the text and sets "Zapisz"
// to its answer), in the same run; "ratio" is the fingerprint's time over the
// edit's. The window waits for a pause in typing before that check on a
// project whose text takes this long. BM_OdswiezZapiszWlaczony is the cheap
// step every key pays between two checks ("Zapisz" lit by the flag).
#include "bench_project.h"
#include "configuration/ttopcje.h"
#include "mainwindow/cell_edit.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/project.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

struct Kanalizacja50x200 {
  zen::bench::ProgramZOknem okno;
  zen::Program& p = okno.p;
  zen::TForm1& f = *p.Form1;
  Kanalizacja50x200() {
    zen::bench::zbuduj(p, 50, 200);
    zen::bench::obiekty_wezlow(p, zen::bench::Obiekty::kanalizacja);
    zen::bench::wiersze_tabeli(p);
    zen::bench::elementy_trasy(p, 200, 100, 50);
    f.tabs_odswiez(25);
  }
  // Two terrain values of node 100 in turn, with the program's decimal separator.
  std::string teren(int i) const {
    const char sep = p.okno_opcji ? p.okno_opcji->separator : ',';
    return std::string(i % 2 ? "121" : "122") + sep + "5";
  }
};

void BM_OdciskPoEdycji(benchmark::State& state) {
  Kanalizacja50x200 k;
  const std::uint8_t ter = zen::pozycja_kolumny(k.p, "ter");
  using zegar = std::chrono::steady_clock;
  std::chrono::duration<double> edycja{}, odswiezenie{}, odcisk{};
  int i = 0;
  for (auto _ : state) {
    k.f.a_ProjectSave_Enabled = false;
    const auto t0 = zegar::now();
    zen::zatwierdz_komorke(k.p, ter, 102, k.teren(i++), false);
    const auto t1 = zegar::now();
    benchmark::DoNotOptimize(k.f.odswiez_zapisz());
    const auto t2 = zegar::now();
    benchmark::DoNotOptimize(k.f.rozni_sie_od_zapisu());
    const auto t3 = zegar::now();
    edycja += t1 - t0;
    odswiezenie += t2 - t1;
    odcisk += t3 - t2;
    state.SetIterationTime(std::chrono::duration<double>(t3 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["edit_ms"] = 1000 * edycja.count() / n;
  state.counters["refresh_ms"] = 1000 * odswiezenie.count() / n;
  state.counters["fingerprint_ms"] = 1000 * odcisk.count() / n;
  state.counters["ratio"] = edycja.count() > 0 ? odcisk.count() / edycja.count() : 0;
  state.counters["nodes"] = 50 * 200;
}
BENCHMARK(BM_OdciskPoEdycji)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OdswiezZapiszWlaczony(benchmark::State& state) {
  Kanalizacja50x200 k;
  k.f.a_ProjectSave_Enabled = true;
  for (auto _ : state) k.f.odswiez_zapisz_z_flagi();
  benchmark::DoNotOptimize(k.f.a_ProjectSave_Enabled);
}
BENCHMARK(BM_OdswiezZapiszWlaczony)->Unit(benchmark::kNanosecond);

}  // namespace

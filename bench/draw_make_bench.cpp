// The whole drawing for the CAD program: 50 profiles of 200 nodes each, every
// profile recalculated, the table under each with the terrain, invert, depth,
// chainage, length, material and node-name rows, 200 crossings, 100 casing
// pipes and 50 soil columns with their marks and table values, and the file
// written. The argument is the node objects (0 none, 1 a sewer with a manhole
// on every node, 2 a water main with a fitting on every third node).
// BM_DrawView draws the other views of the sewer: the plan schematic, one
// cross-section and one manhole, each for a file (the whole project renewed
// first) and as the preview redraws the view it shows after an edit.
#include "bench_project.h"
#include "configuration/option_store.h"
#include "configuration/table_rows.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "platform/fakes.h"
#include "program/draw.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

struct Projekt50x200 {
  explicit Projekt50x200(zen::bench::Obiekty obiekty)
      : home(std::filesystem::temp_directory_path() / "zen-draw-bench"),
        fakes(home.string(), home.string()),
        program(fakes.services()),
        scope(program) {
    program.create_windows();
    zen::bench::zbuduj(program, 50, 200);
    zen::bench::obiekty_wezlow(program, obiekty);
    zen::bench::wiersze_tabeli(program);
    zen::bench::elementy_trasy(program, 200, 100, 50);
    zen::OptionStore& opcje = program.okno_opcji->kontrolki;
    for (const char* o : {"cb_CrossingOrdinate", "cb_DimensionBetweenCrossingAndPipe", "cb_CrossingPipeDepth",
                          "cb_ProtTubesOrdinate", "cb_ProtTubesEndOrdinate"})
      opcje.set_checked(o, true);
  }
  std::filesystem::path home;
  zen::platform::FakeServices fakes;
  zen::Program program;
  zen::ProgramScope scope;
};

void BM_DrawMakeOut50x200(benchmark::State& state) {
  const auto obiekty = static_cast<zen::bench::Obiekty>(state.range(0));
  Projekt50x200 p(obiekty);
  zen::Program& program = p.program;
  std::size_t bajty = 0;
  for (auto _ : state) {
    const zen::WynikRysunku w = zen::rysuj_projekt(program, "out");
    if (!w.zapisany) {
      state.SkipWithError(w.blad.c_str());
      return;
    }
  }
  bajty = std::filesystem::file_size(program.katalog_konfiguracji + "rysunek.dxf");
  state.counters["bytes"] = static_cast<double>(bajty);
  state.SetBytesProcessed(static_cast<std::int64_t>(bajty * state.iterations()));
  state.counters["nodes"] = 50 * 200;
  state.counters["crossings"] = 200;
  state.SetLabel(zen::bench::nazwa_obiektow(obiekty));
}
BENCHMARK(BM_DrawMakeOut50x200)->ArgName("objects")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The view drawn (0 the plan schematic, 1 cross-section 0 of the current
// profile, 2 the manhole of the current profile's middle node) of the 50 x 200
// sewer with a manhole on every node, with its file.
void BM_DrawView(benchmark::State& state) {
  Projekt50x200 p(zen::bench::Obiekty::kanalizacja);
  zen::Program& program = p.program;
  const zen::WidokRysunku widok = state.range(0) == 0   ? zen::WidokRysunku::schemat
                                  : state.range(0) == 1 ? zen::WidokRysunku::przekroj
                                                        : zen::WidokRysunku::studzienka;
  const int indeks = state.range(0) == 2 ? 100 : 0;
  const bool podglad = state.range(1) == 1;
  zen::TForm1& f = *program.Form1;
  if (podglad) {
    // The preview redraws the view it shows, as after each edit.
    f.tb_PreviewScheme_Down = widok == zen::WidokRysunku::schemat;
    f.tb_PreviewCrossSection_Down = widok == zen::WidokRysunku::przekroj;
    f.tb_PreviewSump_Down = widok == zen::WidokRysunku::studzienka;
    f.cb_CrossSections_ItemIndex = indeks;
    f.studzienka_podgladu = indeks;
  }
  program.indeks_widoku = indeks;
  for (auto _ : state) {
    if (podglad) {
      f.rysuj_do_podgladu();
      if (!program.flagi_projektu[zen::f_rysunek]) {
        state.SkipWithError("the preview made no drawing");
        return;
      }
      continue;
    }
    const zen::WynikRysunku w = zen::rysuj_projekt(program, "out", widok);
    if (!w.zapisany) {
      state.SkipWithError(w.blad.c_str());
      return;
    }
  }
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(program.katalog_konfiguracji + "rysunek.dxf"));
  state.SetLabel(std::string(state.range(0) == 0 ? "schematic" : state.range(0) == 1 ? "cross-section" : "manhole") +
                 (podglad ? ", preview" : ", file"));
}
BENCHMARK(BM_DrawView)
    ->ArgNames({"view", "preview"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

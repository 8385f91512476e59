// The whole drawing for the CAD program: 50 profiles of 200 nodes each, every
// profile recalculated, the table under each with the terrain, invert, depth,
// chainage, length, material and node-name rows, and the file written.
#include "configuration/table_rows.h"
#include "configuration/ttopcje.h"
#include "model/project.h"
#include "platform/fakes.h"
#include "program/draw.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

void zbuduj(zen::Program& p, std::size_t profile, std::size_t wezly) {
  p.odcinki.resize(profile);
  for (std::size_t t = 0; t < profile; ++t) {
    zen::odcinek& o = p.odcinki[t];
    o.rysuj = 1;
    o.idp = static_cast<std::uint16_t>(t + 1);
    o.nazwa = "P" + std::to_string(t + 1);
    o.wezly.clear();
    for (std::size_t i = 0; i < wezly; ++i) {
      zen::wezel w = zen::czysty_wezel(p);
      const double x = static_cast<double>(i);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wez = "S" + std::to_string(i + 1);
      w.odl = x * 12.5;
      w.dlug = i + 1 < wezly ? 12.5 : 0;
      w.ter = {120 + 2 * std::sin(x / 20), 120 + 2 * std::sin(x / 20)};
      w.dno = {118 - x * 0.01, 118 - x * 0.01};
      w.fi = {i % 40 < 20 ? 200.0 : 250.0, i % 40 < 20 ? 200.0 : 250.0};
      w.mat = "PVC";
      o.wezly.push_back(std::move(w));
    }
  }
}

void BM_DrawMakeOut50x200(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / "zen-draw-bench";
  zen::platform::FakeServices fakes(home.string(), home.string());
  zen::Program program(fakes.services());
  zen::ProgramScope scope(program);
  program.create_windows();
  zbuduj(program, 50, 200);
  auto& wiersze = program.okno_opcji->zmienne.wiersze_tabeli;
  wiersze.clear();
  for (const char* id : {"teren", "dno", "zaglebienie", "odleglosc", "dlugosc", "mat_spad", "wez"}) {
    zen::dane_pod_profil r;
    r.id = id;
    r.tytul = id;
    r.pokaz = true;
    r.w_wezle = std::string(id) != "dlugosc";
    wiersze.push_back(r);
  }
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
  state.counters["nodes"] = 50 * 200;
}
BENCHMARK(BM_DrawMakeOut50x200)->Unit(benchmark::kMillisecond);

}  // namespace

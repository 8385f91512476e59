// The plan schematic of a tree of 250 profiles of 100 nodes each (every
// profile after the first hangs on a node of an earlier one), written with its
// file: the network walk, the pipes with their breaks and labels, the node
// circles and descriptions.
#include "configuration/controls.h"
#include "configuration/ttopcje.h"
#include "drawing/block_library.h"
#include "drawing/text_metrics.h"
#include "model/project.h"
#include "platform/fakes.h"
#include "profile_drawing/profile_drawing.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

void BM_SchematicTree250x100(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / "zen-schematic-bench";
  zen::platform::FakeServices fakes(home.string(), home.string());
  zen::Program p(fakes.services());
  zen::ProgramScope scope(p);
  p.create_windows();
  constexpr std::size_t kProfile = 250, kWezly = 100;
  p.odcinki.resize(kProfile);
  for (std::size_t t = 0; t < kProfile; ++t) {
    zen::odcinek& o = p.odcinki[t];
    o.rysuj = 1;
    o.idp = static_cast<std::uint16_t>(t + 1);
    o.nazwa = "P" + std::to_string(t + 1);
    o.networktype = u'k';
    o.startAngle = t % 2 == 0 ? 60 : -60;
    for (std::size_t i = 0; i < kWezly; ++i) {
      zen::wezel w = zen::czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wez = "S" + std::to_string(t) + "_" + std::to_string(i);
      w.odl = 25.0 * static_cast<double>(i);
      w.dlug = i + 1 < kWezly ? 25 : 0;
      w.dno = {100 - 0.01 * static_cast<double>(i), 100 - 0.01 * static_cast<double>(i)};
      w.fi = {200, 200};
      w.kat = i % 10 == 5 ? 15 : 0;
      o.wezly.push_back(w);
    }
    o.dlugosc = 25.0 * (kWezly - 1);
    // The first node takes the name of a node of an earlier profile.
    if (t > 0) o.wezly[0].wez = p.odcinki[(t - 1) / 2].wezly[(t * 37) % kWezly].wez;
  }
  zen::Ttopcje& op = *p.okno_opcji;
  op.kontrolki.set_text({zen::kOknoGlowne, "cb_NodeDescription"}, "@_td_wezel");
  op.kontrolki.set_text({zen::kOknoGlowne, "cb_SectionDescription"}, "L=@_td_dlugosc m");
  op.zmienne.dlugosc_skracania_odcinkow = 20;
  const char sep = p.ustawienia_modelu.forma.separator;
  const std::string plik = (home / "schemat.dxf").string();
  std::size_t bajty = 0;
  for (auto _ : state) {
    zen::RysunekProfilu rys(p, op.zmienne.wiersze_tabeli, op.zmienne.definicje_linii,
                            zen::ustawienia_profilu_z_opcji(op.kontrolki, sep));
    zen::TableTextMetrics miara;
    zen::StanRysunku stan;
    zen::DXF_Writer w(zen::WejscieRysunku{op.kontrolki, op.zmienne, p.odcinki, miara, rys,
                                          [](std::string_view n) { return zen::obiekty(n); }, "out",
                                          zen::WidokRysunku::schemat, 15, 4, 0x00FFFFFF, 0, false, {}, sep,
                                          zen::RoundingMode::nearest_even},
                      stan);
    w.write_file();
    std::string blad;
    if (!w.zapisz(plik, blad)) {
      state.SkipWithError(blad.c_str());
      return;
    }
  }
  bajty = std::filesystem::file_size(plik);
  // The profiles hung on the node they share with an earlier one.
  std::size_t polaczone = 0;
  for (std::size_t t = 1; t < kProfile; ++t) {
    const zen::Point3D& a = p.odcinki[t].wezly[0].poz_schematu;
    const zen::Point3D& b = p.odcinki[(t - 1) / 2].wezly[(t * 37) % kWezly].poz_schematu;
    if (a.x == b.x && a.y == b.y) ++polaczone;
  }
  state.counters["bytes"] = static_cast<double>(bajty);
  state.counters["nodes"] = kProfile * kWezly;
  state.counters["joined"] = static_cast<double>(polaczone);
}
BENCHMARK(BM_SchematicTree250x100)->Unit(benchmark::kMillisecond);

}  // namespace

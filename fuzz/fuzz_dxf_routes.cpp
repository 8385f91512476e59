// Fuzzes the DXF route import: the reader's routes of any bytes through the
// building of profiles (chains, joins, cuts and names) and the crossing and
// boundary searches with the routes. An import either is refused with a
// reason, leaving the project as it was, or makes profiles of at most the node
// limit whose node ids are unique; no list of a profile grows past what a
// project file holds; the project so made is written as the save writes it,
// and that text opens again.
#include "configuration/ttopcje.h"
#include "exchange/dxf_route_import.h"
#include "fuzz_check.h"
#include "fuzz_program.h"
#include "mainwindow/project_io.h"
#include "model/dump.h"
#include "model/columns.h"
#include "model/project.h"
#include "model/value_ranges.h"
#include "platform/fakes.h"
#include "program/program.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

using zen::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zen::fuzz::FuzzProgram context = [] {
    zen::fuzz::FuzzProgram c("zen-fuzz-dxf-routes-home");
    c.fakes->messages.default_answer = zen::platform::Answer::No;
    c.program->okno_opcji->kontrolki.set_checked("cb_AutoBackup", false);
    return c;
  }();
  zen::Program& program = *context.program;
  zen::kasowanie_profili(program, false);
  const zen::DaneDxf dane = zen::czytaj_dxf(std::string_view(reinterpret_cast<const char*>(data), size));
  // The layer of the first route, else the first of the table.
  zen::OpcjeImportuDxf opcje;
  if (!dane.trasy.empty()) opcje.warstwa = dane.trasy.front().warstwa;
  else if (!dane.warstwy.empty()) opcje.warstwa = dane.warstwy.front();
  opcje.kolumna_z = size % 2 == 0 ? "ter" : "";
  opcje.dokladnosc = static_cast<int>(size % 4) - 1;

  const std::string przed = zen::zrzut_projektu(program);
  const zen::WynikImportuDxf w = zen::importuj_trasy(program, program.uslugi_planu, zen::TrybImportuDxf::wezly, dane,
                                                     opcje, [](std::size_t, std::size_t) { return true; });
  context.fakes->messages.asked.clear();
  if (!w.odmowa.empty()) {
    check(w.trasy == 0);
    check(zen::zrzut_projektu(program) == przed);
    return 0;
  }
  check(!w.przerwany);
  // Every value the import keeps lies within its column's range: the plan,
  // the lengths and chainages, z, and what the recalculation made of them
  // (inverts, depths, slopes), so that every profile made can be drawn.
  check(zen::wartosci_poza_zakresem(program, 1).empty());
  for (const zen::odcinek& o : program.odcinki) {
    check(o.wezly.size() <= zen::maks_wezlow);
    std::set<std::uint16_t> ids;
    for (const zen::wezel& n : o.wezly) check(n.id != 0 && ids.insert(n.id).second);
  }

  // The routes again, crossing the profiles just made, then as plot
  // boundaries: none of them stays.
  const std::size_t profile = program.odcinki.size();
  zen::importuj_trasy(program, program.uslugi_planu, zen::TrybImportuDxf::kolizje, dane, opcje);
  context.fakes->messages.asked.clear();
  check(program.odcinki.size() == profile);
  zen::importuj_trasy(program, program.uslugi_planu, zen::TrybImportuDxf::granice, dane, opcje);
  context.fakes->messages.asked.clear();
  check(program.odcinki.size() == profile);
  for (const zen::odcinek& o : program.odcinki)
    check(o.kolizje.size() <= zen::maks_wezlow && o.granice.size() <= zen::maks_wezlow);

  // What the save writes opens again.
  const std::string name = program.katalog_konfiguracji + "fuzz.zen";
  std::string saved;
  for (const std::string& piece : zen::tekst_pliku_projektu(program, name)) saved += piece;
  check(zen::otworz_projekt_z_bajtow(program, name, saved, false));
  context.fakes->messages.asked.clear();
  return 0;
}

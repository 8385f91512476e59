// Fuzzes the whole opening of a project file as the main window does it: the
// project part, the settings the file carries, the title block, then the
// recalculation of every profile. Any bytes either are refused, leaving the
// open project as it was, or open; an opened project is written as the save
// writes it, and that text opens again.
//
// Nothing is written to disk per input: the open's safety copy is switched
// off, and a settings file the bytes name is never agreed to.
#include "configuration/ttopcje.h"
#include "fuzz_check.h"
#include "fuzz_program.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/flows.h"
#include "model/recalc.h"
#include "platform/fakes.h"
#include "program/program.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using zen::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zen::fuzz::FuzzProgram context = [] {
    zen::fuzz::FuzzProgram c("zen-fuzz-project-open-home");
    c.fakes->messages.default_answer = zen::platform::Answer::No;
    c.program->okno_opcji->kontrolki.set_checked("cb_AutoBackup", false);
    return c;
  }();
  zen::Program& program = *context.program;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string name = program.katalog_konfiguracji + "fuzz.zen";

  const std::size_t profiles_before = program.odcinki.size();
  const std::string file_before = program.plik_projektu;
  if (!zen::otworz_projekt_z_bajtow(program, name, std::string(bytes), false)) {
    // Refused: the open project stays.
    check(program.odcinki.size() == profiles_before);
    check(program.plik_projektu == file_before);
    context.fakes->messages.asked.clear();
    return 0;
  }
  check(program.plik_projektu == name);
  zen::przelicz_przeplywy(program);
  for (std::size_t t = 0; t < program.odcinki.size(); ++t)
    if (program.odcinki[t].wezly.size() > 1)
      zen::przelicz(program, static_cast<std::uint16_t>(t), true, zen::wszystkie_kolumny);

  // What the save writes opens again.
  std::string saved;
  for (const std::string& piece : zen::tekst_pliku_projektu(program, name)) saved += piece;
  context.fakes->messages.asked.clear();
  check(zen::otworz_projekt_z_bajtow(program, name, saved, false));
  context.fakes->messages.asked.clear();
  return 0;
}

// Fuzzes the cell paste of the node grid: any clipboard text pasted into a
// text, a numeric or the object column never crashes, never indexes past a
// list, and adds at most one node per line. The first byte picks the column,
// the decimal separator and the row.
#include "configuration/ttopcje.h"
#include "fuzz_program.h"
#include "mainwindow/grid_clipboard.h"
#include "mainwindow/tform1.h"
#include "model/project.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

zen::fuzz::FuzzProgram& program() {
  static zen::fuzz::FuzzProgram p("zen_fuzz_paste");
  static const bool shown = [] {
    p.program->Form1->FormShow();
    return true;
  }();
  (void)shown;
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  auto& fp = program();
  zen::Program& p = *fp.program;
  zen::TForm1& f = *p.Form1;
  constexpr zen::kolumna kolumny[] = {zen::k_ter, zen::k_fi, zen::k_dlug, zen::k_mat, zen::k_obiekt, zen::k_kom};
  const std::uint8_t wybor = data[0];
  const std::string tekst(reinterpret_cast<const char*>(data + 1), size - 1);

  // A small profile with a manhole, a tank and object parameters to refer to.
  p.okno_opcji->ustaw_separator(wybor & 0x80 ? ',' : '.');
  p.odcinki.assign(1, zen::odcinek{});
  auto& wezly = p.odcinki[0].wezly;
  for (std::uint16_t i = 0; i < 3; ++i) {
    zen::wezel w = zen::czysty_wezel(p);
    w.id = static_cast<std::uint16_t>(i + 1);
    wezly.push_back(w);
  }
  wezly[0].obiekt = "sump";
  wezly[1].obiekt = "osadnik";
  wezly[2].obiekt = "budynek";
  p.odcinki[0].osadniki.resize(1);
  p.odcinki[0].osadniki[0].adds.id_wezla = 2;
  p.biezacy_projekt.studzienki_projektu.assign(1, zen::mat_studzienka{});
  p.biezacy_odcinek = 0;
  f.odswiez_dane(0, 0, true);
  f.sg1.Col = f.mapa_kolumn[kolumny[(wybor & 0x7F) % std::size(kolumny)]];
  f.sg1.Row = 2 + (wybor >> 3) % 3;
  f.sg1.Selection = {f.sg1.Col, f.sg1.Row, f.sg1.Col, f.sg1.Row};
  fp.fakes->clipboard.content = tekst;

  const std::size_t przed = wezly.size();
  const std::size_t linie = zen::linie_schowka(tekst).size();
  f.a_CellPasteExecute();
  check(p.odcinki.size() == 1);
  check(p.odcinki[0].wezly.size() <= przed + linie);
  check(p.biezacy_projekt.studzienki_projektu.size() <= 2);
  check(p.odcinki[0].osadniki.size() <= 2);
  // Whatever was pasted copies out again.
  f.a_CellCopyExecute();
  fp.fakes->messages.asked.clear();
  return 0;
}

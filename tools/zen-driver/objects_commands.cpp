// The object commands of the driver:
//   zen-driver object IN OUT
//       reads the object file IN as the object library loads it (by its
//       "type") into the working object and saves that as OUT; the warnings
//       of the reading go to the error output.
//   zen-driver manholes IN OUT
//       opens the project IN, makes its drawing (whose first pass recomputes
//       every manhole from its nodes) and writes each manhole's computed part
//       to OUT, one line a manhole; U+001E is shown as "~".
#include "driver.h"

#include "mainwindow/tform1.h"
#include "model/lowercase.h"
#include "model/object_kinds.h"
#include "model/utils.h"
#include "objects/object_file.h"
#include "platform/atomic_file.h"
#include "program/program.h"

#include <iostream>
#include <sstream>

namespace zen::driver {

namespace {

int polecenie_object(const std::vector<std::string>& args) {
  if (args.size() != 2) return 2;
  auto plik = wczytaj_plik_obiektu(args[0]);
  if (!plik) {
    std::cerr << "zen-driver: cannot read " << args[0] << "\n";
    return 1;
  }
  obiekt_roboczy_t r;
  TekstyParametrow teksty;
  const std::string rodzaj = male_litery(plik->ini.read("object", "type"));
  if (jest_obiekt2(rodzaj, "osadnikopodobne")) czytaj_dane_osadnik(*plik, r.osadnik, r, std::nullopt);
  else if (rodzaj == "sump") czytaj_dane_studzienka(*plik, r.studzienka, r, std::nullopt);
  else if (rodzaj == "pipe") czytaj_dane_typosz(*plik, r.typosz, r, std::nullopt, separator_z_lokalizacji());
  else teksty = czytaj_dane_vars(*plik, r, std::nullopt, separator_z_lokalizacji());
  for (const std::string& w : plik->ostrzezenia) std::cerr << "zen-driver: " << w << "\n";
  const WynikZapisuObiektu w = zapisz_obiekt(args[1], r, rodzaj, teksty);
  if (!w.zapisany) {
    std::cerr << "zen-driver: " << w.blad << "\n";
    return 1;
  }
  return 0;
}

int polecenie_manholes(const std::vector<std::string>& args) {
  if (args.size() != 2) return 2;
  Sesja s = sesja_wlasna();
  Program& program = *s.program;
  if (!otworz_i_rysuj(s, args[0])) return 1;
  const auto pokaz = [](const std::string& t) { return zamien_tekst("\x1E", "~", t); };
  std::ostringstream out;
  const auto& st = program.biezacy_projekt.studzienki_projektu;
  for (std::size_t i = 0; i < st.size(); ++i) {
    const mat_studzienka& m = st[i];
    out << "manhole " << i << " node=" << m.adds.wezly << " bottom=" << m.bottom_ordinate
        << " height=" << m.computed_height << " drop=" << m.signed_drop_diameter
        << " fittings=" << int{m.fittings_count} << " nodes=" << pokaz(m.inlet_nodes)
        << " angles=" << pokaz(m.inlet_angles) << " inverts=" << pokaz(m.inlet_inverts)
        << " diameters=" << pokaz(m.inlet_diameters) << "\n";
  }
  if (!platform::write_file_atomic(args[1], out.str())) {
    std::cerr << "zen-driver: cannot write " << args[1] << "\n";
    return 1;
  }
  return 0;
}

constexpr Command kPolecenia[] = {
    {"object", "object IN OUT       reads the object file IN as the library loads it and saves it as OUT",
     polecenie_object},
    {"manholes", "manholes IN OUT     writes each manhole of project IN as the drawing's first pass computes it",
     polecenie_manholes},
};

}  // namespace

std::span<const Command> objects_commands() { return kPolecenia; }

}  // namespace zen::driver

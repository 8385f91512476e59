// Fuzzes the object-file reader with the link lists and the recomputation of a
// manhole read from it. The input is the file's bytes. Every reader must cope;
// what one save and read gives must come back unchanged from a second save and
// read; an entry appended to the read link list must be found in it; the
// manhole recomputed over a small profile must keep its fields in range. Each
// input is saved and read four times over, so this target is slow;
// fuzz_object fuzzes the reading alone, fast.
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/manholes.h"
#include "model/object_kinds.h"
#include "objects/object_file.h"
#include "platform/fakes.h"
#include "program/program.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace {

// Stops on a broken property, naming its line.
#define check(condition) zaloz((condition), __LINE__)
void zaloz(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_object_roundtrip: property broken at line %d\n", line);
  std::abort();
}

constexpr const char* kSciezka = "/zen-fuzz/objects/plik.zeo";

struct Odczyt {
  zen::obiekt_roboczy_t r;
  zen::TekstyParametrow teksty;
};

Odczyt czytaj(zen::PlikObiektu& f) {
  Odczyt o;
  zen::czytaj_dane_osadnik(f, o.r.osadnik, o.r, std::nullopt);
  zen::czytaj_dane_studzienka(f, o.r.studzienka, o.r, zen::WezelObiektu{"W", 2});
  zen::czytaj_dane_typosz(f, o.r.typosz, o.r, std::nullopt, ',');
  o.teksty = zen::czytaj_dane_vars(f, o.r, std::nullopt, ',');
  return o;
}

// Saves what was read into a new document per kind (the kinds share keys) and reads that.
Odczyt przez_zapis(const Odczyt& o) {
  const auto zapisany = [&](const std::function<void(zen::IniDocument&)>& pisz) {
    zen::IniDocument ini;
    zen::zapisz_dane_obiekt(ini, o.r.main, o.r.adds);
    pisz(ini);
    // UTF-8 with its mark, so that any text read comes back as it was.
    return zen::plik_obiektu_z_bajtow(zen::encode_text(ini.to_text(), zen::TextEncoding::utf8, true), kSciezka);
  };
  Odczyt w;
  zen::PlikObiektu f = zapisany([&](zen::IniDocument& ini) { zen::zapisz_osadnik(ini, o.r.osadnik); });
  zen::czytaj_dane_osadnik(f, w.r.osadnik, w.r, std::nullopt);
  f = zapisany([&](zen::IniDocument& ini) { zen::zapisz_studzienke(ini, o.r.studzienka); });
  zen::czytaj_dane_studzienka(f, w.r.studzienka, w.r, zen::WezelObiektu{"W", 2});
  f = zapisany([&](zen::IniDocument& ini) { zen::zapisz_typosz(ini, o.r.typosz); });
  zen::czytaj_dane_typosz(f, w.r.typosz, w.r, std::nullopt, ',');
  f = zapisany([&](zen::IniDocument& ini) { zen::zapisz_vars(ini, o.r.adds.typ, o.teksty); });
  w.teksty = zen::czytaj_dane_vars(f, w.r, std::nullopt, ',');
  // The link list is not saved with the manhole.
  w.r.studzienka.inlets = o.r.studzienka.inlets;
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zen::platform::FakeServices fakes;
  static zen::Program program(fakes.services());
  const std::string_view bajty(reinterpret_cast<const char*>(data), size);

  zen::PlikObiektu f = zen::plik_obiektu_z_bajtow(bajty, kSciezka);
  const Odczyt pierwszy = czytaj(f);
  const Odczyt drugi = przez_zapis(pierwszy);
  const Odczyt trzeci = przez_zapis(drugi);
  check(trzeci.r.osadnik == drugi.r.osadnik);
  check(trzeci.r.studzienka == drugi.r.studzienka);
  check(trzeci.r.typosz == drugi.r.typosz);
  check(trzeci.teksty == drugi.teksty);
  check(trzeci.r.adds == drugi.r.adds);

  // The link list: an appended entry is found, and the list ends as it should.
  std::string linki = pierwszy.r.studzienka.inlets;
  const auto idp = static_cast<std::uint16_t>(size % 65536);
  zen::dopisz_link(linki, idp, 2);
  check(zen::link_zawiera(linki, idp, 2));
  check(linki.ends_with('\x1E'));

  // The manhole recomputed over a profile of three nodes, the middle one its own.
  program.odcinki.assign(1, zen::odcinek{});
  zen::odcinek& o = program.odcinki[0];
  o.idp = idp;
  o.rysuj = 1;
  o.wezly.resize(3);
  for (std::uint16_t i = 0; i < 3; ++i) {
    zen::wezel& n = o.wezly[i];
    n.id = static_cast<std::uint16_t>(i + 1);
    n.obiekt = "sump";
    n.dno = {100.0 + i, 99.5 + i};
    n.terp_obl = {102, 102};
    n.fi = {200, 160};
    n.spad = i == 0 ? 1 : -1;
  }
  o.wezly[1].wez = pierwszy.r.studzienka.adds.wezly;
  zen::mat_studzienka s = pierwszy.r.studzienka;
  s.inlets = linki;
  program.biezacy_projekt.studzienki_projektu.assign(1, s);
  for (int wez = 0; wez < 3; ++wez) zen::odswiez_studzienke(program, 0, wez, -1, true);
  zen::odswiez_studzienke(program, 0, 0, 0, true);
  const zen::mat_studzienka& wynik = program.biezacy_projekt.studzienki_projektu[0];
  check(wynik.inlet_nodes.empty() || wynik.inlet_nodes.ends_with('\x1E'));
  return 0;
}

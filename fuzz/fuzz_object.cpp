// Fuzzes the reading of an object file alone: its bytes read as the library
// reads them, by every kind's reader. Nothing may crash; a file without the
// object section is told apart; every warning names the file and shows the
// text it quotes in a visible form (no NUL, no line break, valid UTF-8).
// fuzz_object_roundtrip adds the saving and the manholes' recomputation.
#include "fuzz_check.h"
#include "model/encoding.h"
#include "objects/object_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using zen::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string kSciezka = "/zen-fuzz/objects/plik.zeo";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zen::PlikObiektu f = zen::plik_obiektu_z_bajtow(bytes, kSciezka);
  check(zen::jest_plikiem_obiektu(f) == f.ini.has_section("object"));

  zen::obiekt_roboczy_t r;
  zen::czytaj_dane_osadnik(f, r.osadnik, r, std::nullopt);
  zen::czytaj_dane_studzienka(f, r.studzienka, r, zen::WezelObiektu{"W", 2});
  zen::czytaj_dane_typosz(f, r.typosz, r, std::nullopt, ',');
  (void)zen::czytaj_dane_vars(f, r, std::nullopt, '.');
  for (const std::string& w : f.ostrzezenia) {
    check(w.find(kSciezka) != std::string::npos);
    check(w.find_first_of(std::string_view("\0\r\n", 3)) == std::string::npos);
    check(zen::is_valid_utf8(w));
  }
  return 0;
}

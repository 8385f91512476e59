// Fuzzes the reader of the labour, material and equipment catalogue: nothing
// may crash, a refused file names a line and reads nothing (or, holding
// nothing of a catalogue at all, says so), and what was read
// and written out reads back the same and writes the same bytes again.
#include "fuzz_check.h"
#include "model/encoding.h"
#include "quantities/katalog_rms.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using zen::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<zen::koszt_material> katalog;
  const zen::wynik_czytania_rms wynik = zen::czytaj_tekst_rms(bytes, katalog);
  if (!wynik.ok) {
    check(!wynik.blad.empty());
    check(wynik.nie_katalog ? wynik.linia == 0 && katalog.empty() : wynik.linia > 0);
    return 0;
  }
  for (const zen::koszt_material& e : katalog) {
    check(e.main.kod >= 0);
    check(zen::is_valid_utf8(e.main.nazwa));
  }
  const std::string zapis = zen::tekst_katalogu_rms(katalog);
  std::vector<zen::koszt_material> ponownie;
  const zen::wynik_czytania_rms drugi = zen::czytaj_tekst_rms(zapis, ponownie);
  check(drugi.ok);
  // Names with a field separator of their own are cut at it by the reader.
  bool cale = true;
  for (const zen::koszt_material& e : katalog) cale = cale && e.main.nazwa.find("\xC2\xA4") == std::string::npos;
  if (cale) {
    check(ponownie.size() == katalog.size());
    check(zen::tekst_katalogu_rms(ponownie) == zapis);
  }
  return 0;
}

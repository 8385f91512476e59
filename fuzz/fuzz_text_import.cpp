// Fuzzes the reading of delimited node files: the lines of any bytes, the
// header guess and the field splitter under every mix of separators. No field
// is empty or holds a ticked separator, the guess stays within the lines, and
// splitting the fields joined by one separator gives the same fields.
#include "exchange/text_import.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t wybor = data[0];
  const std::size_t dlugosc_innego = data[1] % 4;
  if (size < 2 + dlugosc_innego) return 0;
  zen::Separatory s;
  s.spacja = (wybor & 1) != 0;
  s.tabulator = (wybor & 2) != 0;
  s.przecinek = (wybor & 4) != 0;
  s.srednik = (wybor & 8) != 0;
  s.inny = (wybor & 16) != 0;
  s.inny_tekst.assign(reinterpret_cast<const char*>(data + 2), dlugosc_innego);
  // Lines hold no line breaks, so a separator holding one never matches.
  if (s.inny_tekst.find_first_of("\r\n") != std::string::npos) s.inny_tekst.clear();
  const std::string bajty(reinterpret_cast<const char*>(data + 2 + dlugosc_innego), size - 2 - dlugosc_innego);

  const std::vector<std::string> linie = zen::linie_importu(bajty);
  zen::fuzz::check(zen::zgadnij_naglowek(linie) <= linie.size());
  for (const std::string& linia : linie) {
    zen::fuzz::check(!linia.empty());
    const std::vector<std::string> pola = zen::rozbij_linie(linia, s);
    std::string zlaczone;
    for (const std::string& pole : pola) {
      zen::fuzz::check(!pole.empty());
      if (s.srednik) zen::fuzz::check(pole.find(';') == std::string::npos);
      if (s.przecinek) zen::fuzz::check(pole.find(',') == std::string::npos);
      if (s.inny && !s.inny_tekst.empty()) zen::fuzz::check(pole.find(s.inny_tekst) == std::string::npos);
      if (!zlaczone.empty()) zlaczone += '\n';
      zlaczone += pole;
    }
    zen::fuzz::check(zen::rozbij_linie(zlaczone, s) == pola);
  }
  return 0;
}

// Fuzzes the reader of title-block templates: nothing may crash, every text read
// is well-formed UTF-8, and a title block written out reads back the same and
// writes the same bytes again.
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/title_block.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zen::Metryka pierwsza;
  const bool tytuly = zen::czytaj_metryke(zen::dekoduj_plik_metryki(bytes), pierwsza, {});
  check(pierwsza.pola().size() <= 256);
  for (const auto& [numer, pole] : pierwsza.pola()) {
    check(numer >= 0 && numer <= zen::maks_numer_pola && numer == pole.numer);
    check(pole.linie.size() <= zen::maks_linii_pola);
    check(zen::is_valid_utf8(pole.tekst));
    for (const std::string& linia : pole.linie) check(zen::is_valid_utf8(linia));
  }
  for (const char* co : {"last", "min_l", "min_t", "max_r", "max_b"}) (void)pierwsza.last_busy(co);

  const std::string tekst = zen::tekst_szablonu(pierwsza, tytuly);
  zen::Metryka druga;
  const bool tytuly2 = zen::czytaj_metryke(zen::dekoduj_plik_metryki(tekst), druga, {});
  check(tytuly2 == tytuly);
  check(druga.pola() == pierwsza.pola());
  check(zen::tekst_szablonu(druga, tytuly2) == tekst);
  return 0;
}

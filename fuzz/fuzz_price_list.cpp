// Fuzzes the reader of fixed-column price lists: nothing may crash, a refused
// list names a line and yields no item, every item read is well formed, and
// merging the items into a catalogue leaves one entry per new index.
#include "fuzz_check.h"
#include "model/encoding.h"
#include "quantities/import_cennika.h"
#include "quantities/katalog_rms.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

using zen::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the list's kind and the rounding.
  const char16_t rodzaj = (data[0] & 1) ? u's' : u'm';
  const auto tryb = (data[0] & 2) ? zen::RoundingMode::upward : zen::RoundingMode::nearest_even;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<zen::pozycja_cennika> pozycje;
  const zen::wynik_importu_cennika w = zen::czytaj_cennik(bytes, rodzaj, tryb, pozycje);
  if (!w.ok) {
    check(w.linia > 0 && !w.blad.empty() && pozycje.empty());
    return 0;
  }
  std::set<std::int32_t> indeksy;
  int poprzednia = rodzaj == u'm' ? 1 << 30 : 0;
  for (const zen::pozycja_cennika& p : pozycje) {
    const zen::koszt_material& m = p.material;
    check(m.rodzaj == rodzaj && m.main.kod >= 0 && m.cena == m.cena_kat);
    check(zen::is_valid_utf8(m.main.nazwa));
    check(zen::to_u32(m.main.nazwa).size() <= (rodzaj == u'm' ? 42u : 30u));
    if (rodzaj == u's') check(m.main.jedn == 148);
    // Materials merge from the bottom up, equipment from the top down.
    check(rodzaj == u'm' ? p.linia < poprzednia : p.linia > poprzednia);
    poprzednia = p.linia;
    indeksy.insert(m.main.kod);
  }
  zen::kosztorysy k;
  zen::stan_kosztow stan;
  std::vector<zen::koszt_material> nowe;
  for (const zen::pozycja_cennika& p : pozycje) nowe.push_back(p.material);
  check(zen::koszt_dodaj_materialy_do_katalogu(k, stan, nowe) == indeksy.size());
  check(k.katalog_rms.size() == indeksy.size());
  return 0;
}

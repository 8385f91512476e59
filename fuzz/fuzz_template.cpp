// Fuzzes the reading of document templates: the header with its keys and
// multi-line values, the body cut into lines, the block splitting, the block
// tree and its repetition with data sets of a few items, and the document's
// pieces. The first byte picks the output type; the rest is the file.
// Nothing may throw or read out of bounds, and every piece's node lies in the tree.
#include "documents/templates.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr const char* kTypy[] = {"txt", "htm", "rtf"};
  const std::string typ = kTypy[data[0] % 3];
  const std::string bajty(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string tekst = zen::tekst_szablonu(bajty);
  const zen::head_info h =
      zen::czytaj_naglowek(tekst, "/t/fuzz.wzr", "Arial", 10, [](std::string_view w) { return std::string(w); });
  if (h.linie_naglowka < 0 || h.typ.size() > 12) std::abort();
  if (h.nazwa_pliku.find('/') != std::string::npos) std::abort();
  std::string podzielony = zen::rozdziel_znaczniki(zen::tresc_szablonu(tekst, h.linie_naglowka), typ);
  podzielony += "\r\n\x0E_\x0F";
  zen::DrzewoWzoru drzewo;
  zen::drzewo_kreator(podzielony, drzewo);
  // Data blocks of up to three items, fewer for deeper parents, so the copies stay small.
  zen::drzewo_replikator(drzewo, [](std::string_view n, std::span<const int> r) -> std::optional<std::vector<int>> {
    if (n == "profs" || n == "dan" || n == "kol") {
      const int ile = r.size() >= 3 ? 0 : 3 - static_cast<int>(r.size());
      std::vector<int> v;
      for (int i = ile - 1; i >= 0; --i) v.push_back(i);
      return v;
    }
    if (n == "osl") return std::vector<int>{};
    return std::nullopt;
  });
  std::size_t dlugosc = 0;
  for (const zen::WpisDokumentu& w : zen::wpisy_dokumentu(drzewo)) {
    if (w.wezel == nullptr) std::abort();
    dlugosc += zen::bez_znacznikow(w.wezel->opis).size();
  }
  (void)zen::bajty_dokumentu(tekst, typ);
  return dlugosc == static_cast<std::size_t>(-1) ? 1 : 0;
}

// Fuzzes the calculation scheme: any scheme builds an estimate or stops with a
// reason that names a scheme section, and never crashes.
#include "fuzz_check.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "quantities/kosztorysuj.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using zen::fuzz::check;

namespace {

zen::mat_stat wiersz(const char* typ, const char* nazwa, std::int32_t kod, double ilosc, double par1) {
  zen::mat_stat r;
  r.adds.typ = typ;
  r.main.nazwa = nazwa;
  r.main.kod = kod;
  r.main.ilosc = ilosc;
  r.main.par1 = par1;
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const zen::IniDocument schemat = zen::IniDocument::parse(zen::decode_text(bytes, zen::TextEncoding::ansi));
  static const std::vector<zen::mat_stat> bom = {
      wiersz("r", "Rura", 0, 10, 0), wiersz("s", "s", 1000, 3, 7.5), wiersz("s", "s", 1000, 0, 1),
      wiersz("a", "Przepad, 1", 123, 1, 1), wiersz("d", "Krąg", 1, 1, 1), wiersz("p", "p", 800, 2, 5)};
  static const zen::IniDocument lib = zen::IniDocument::parse(
      "[Rura]\n1=r\xC2\xA4" "1\xC2\xA4" "7\n[studzienka fi 1000]\nalias=Rura\n");
  zen::kosztorysy k;
  std::vector<zen::error_spec> ostrzezenia;
  std::vector<std::string> uwagi;
  zen::KontekstBiblioteki kb;
  kb.biblioteka = &lib;
  kb.koszty = &k;
  kb.ostrzezenia = &ostrzezenia;
  kb.uwagi = &uwagi;
  zen::kosztorys e;
  const zen::wynik_kosztorysowania w =
      zen::buduj_kosztorys(e, schemat, bom, {"p"}, kb, {}, zen::RoundingMode::nearest_even);
  if (!w.ok) {
    check(w.blad.find('[') != std::string::npos);
    // User text in the reason is shown in a visible form: no NUL cuts it short.
    check(w.blad.find('\0') == std::string::npos);
    return 0;
  }
  for (const zen::koszt_element& el : e.elementy) {
    check(el.ilosc > 0);
    for (const zen::koszt_pozycja& p : el.pozycje) check(p.ilosc > 0);
  }
  return 0;
}

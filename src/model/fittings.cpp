/*
 * Splits stored lists at a terminator character, either into views or into owned strings.
 */
#include "model/fittings.h"

namespace zen {

void pozycje_listy(std::string_view tekst, char koniec_pozycji, std::vector<std::string_view>& pozycje) {
  pozycje.clear();
  std::size_t start = 0;
  while (start < tekst.size()) {
    const std::size_t koniec = tekst.find(koniec_pozycji, start);
    if (koniec == std::string_view::npos) {
      // The last item has no terminator; "a;;b" gives "a", "" and "b".
      pozycje.push_back(tekst.substr(start));
      break;
    }
    pozycje.push_back(tekst.substr(start, koniec - start));
    start = koniec + 1;
  }
}

std::vector<std::string> pozycje_listy(std::string_view tekst, char koniec_pozycji) {
  std::vector<std::string_view> widoki;
  pozycje_listy(tekst, koniec_pozycji, widoki);
  // Copies the characters, so the result does not depend on `tekst` staying alive.
  return {widoki.begin(), widoki.end()};
}

std::vector<std::string> kody_armatury(std::string_view tekst) { return pozycje_listy(tekst, ';'); }

}  // namespace zen

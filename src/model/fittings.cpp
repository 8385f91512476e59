#include "model/fittings.h"

namespace zen {

std::vector<std::string> kody_armatury(std::string_view tekst) {
  std::vector<std::string> kody;
  std::size_t start = 0;
  while (start < tekst.size()) {
    const std::size_t koniec = tekst.find(';', start);
    if (koniec == std::string_view::npos) {
      kody.emplace_back(tekst.substr(start));
      break;
    }
    kody.emplace_back(tekst.substr(start, koniec - start));
    start = koniec + 1;
  }
  return kody;
}

}  // namespace zen

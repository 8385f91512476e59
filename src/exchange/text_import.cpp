#include "exchange/text_import.h"

#include "model/encoding.h"

namespace zen {

std::vector<std::string> rozbij_linie(std::string_view linia, const Separatory& s) {
  std::vector<std::string_view> ciecia;
  if (s.spacja) ciecia.emplace_back(" ");
  if (s.tabulator) ciecia.emplace_back("\t");
  if (s.przecinek) ciecia.emplace_back(",");
  if (s.srednik) ciecia.emplace_back(";");
  if (s.inny && !s.inny_tekst.empty()) ciecia.emplace_back(s.inny_tekst);

  std::vector<std::string> pola;
  std::string pole;
  const auto zamknij = [&] {
    const std::string_view t = trim_blanks(pole);
    if (!t.empty()) pola.emplace_back(t);
    pole.clear();
  };
  std::size_t i = 0;
  while (i < linia.size()) {
    std::size_t dlugosc = 0;
    for (const std::string_view c : ciecia)
      if (linia.substr(i, c.size()) == c && c.size() > dlugosc) dlugosc = c.size();
    if (dlugosc > 0) {
      zamknij();
      i += dlugosc;
      continue;
    }
    const char z = linia[i++];
    // A line break inside a line cuts it as well.
    if (z == '\r' || z == '\n') zamknij();
    else pole += z;
  }
  zamknij();
  return pola;
}

std::vector<std::string> linie_importu(std::string_view bytes) {
  const std::string tekst = decode_text(bytes, TextEncoding::ansi);
  std::vector<std::string> linie;
  for_each_line(tekst, [&](std::string_view l, int) {
    if (!trim_blanks(l).empty()) linie.emplace_back(l);
  });
  return linie;
}

std::size_t zgadnij_naglowek(const std::vector<std::string>& linie) {
  for (std::size_t j = 0; j < linie.size(); ++j) {
    std::size_t cyfry = 0;
    std::size_t litery = 0;
    for (const char z : linie[j]) {
      if (z >= '0' && z <= '9') ++cyfry;
      else if ((z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z')) ++litery;
    }
    if (cyfry > litery) return j;
  }
  return linie.size();
}

}  // namespace zen

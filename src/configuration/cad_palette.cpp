/*
 * Computes the CAD palette from hues and shades, and converts media sets between text, flags and
 * readable names. The palette is built on first use and then shared, and kolor_cad_na_ekran reads
 * it. The media functions work by index into litery_typow_sieci, so flags, letters and names have
 * to agree in position.
 */
#include "configuration/cad_palette.h"

#include "model/flows.h"
#include "model/encoding.h"

namespace zen {

namespace {

// The base colour of each of the 24 hues, as levels 0..4 of 0, 63, 127, 191, 255.
constexpr std::array<std::array<std::uint8_t, 3>, 24> kOdcienie{{
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
}};

// What each level becomes in each of the ten shades of a hue.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kCienie{{
    {0, 63, 127, 191, 255},
    {127, 159, 191, 223, 255},
    {0, 47, 96, 144, 207},
    {96, 127, 144, 175, 207},
    {0, 32, 79, 111, 144},
    {79, 95, 111, 128, 144},
    {0, 31, 63, 95, 127},
    {63, 79, 95, 111, 127},
    {0, 15, 32, 48, 79},
    {32, 47, 48, 63, 79},
}};

// Entries 1 to 9 are fixed, 10 to 249 come from hue and shade, and 250 to 255 are greys. Entry 0
// keeps the zeros of the initialiser.
std::array<RGB, 256> zbuduj_palete() {
  std::array<RGB, 256> p{};
  p[1] = {255, 0, 0};
  p[2] = {255, 255, 0};
  p[3] = {0, 255, 0};
  p[4] = {0, 255, 255};
  p[5] = {0, 0, 255};
  p[6] = {255, 0, 255};
  p[7] = {1, 1, 1};
  p[8] = {127, 127, 127};
  p[9] = {191, 191, 191};
  for (std::size_t h = 0; h < kOdcienie.size(); ++h) {
    for (std::size_t k = 0; k < kCienie.size(); ++k) {
      const auto& cien = kCienie[k];
      const auto& baza = kOdcienie[h];
      // Index 34 is hue 2, shade 4: levels {4, 2, 0} become {144, 79, 0}. The last index reached
      // is 10 + 230 + 9 = 249.
      p[10 + 10 * h + k] = {cien[baza[0]], cien[baza[1]], cien[baza[2]]};
    }
  }
  // Three entries of the standard palette that the shade rule does not give.
  p[85] = {96, 144, 79};
  // The rule gives {0, 96, 207} here and {255, 127, 223} for 221, so these lines must come after
  // the loop.
  p[152] = {0, 86, 207};
  p[221] = {255, 127, 255};
  constexpr std::array<std::uint8_t, 6> kSzarosci{47, 80, 128, 175, 208, 255};
  for (std::size_t i = 0; i < kSzarosci.size(); ++i) p[250 + i] = {kSzarosci[i], kSzarosci[i], kSzarosci[i]};
  return p;
}

}  // namespace

const std::array<RGB, 256>& paleta_cad() {
  static const std::array<RGB, 256> p = zbuduj_palete();
  return p;
}

std::uint32_t kolor_cad_na_ekran(int indeks) {
  // Also keeps the array access below in range, as 256 would be one past its end.
  if (indeks < 1 || indeks > 255) return 0xFFFFFF;
  const RGB c = paleta_cad()[static_cast<std::size_t>(indeks)];
  // Red takes the lowest byte: index 1 gives 0x0000FF and index 5 gives 0xFF0000.
  return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b) << 16;
}

const std::vector<std::string>& nazwy_typow_sieci() {
  static const std::vector<std::string> n{"wodociąg",   "deszcz",     "kanalizacja", "gazociąg",
                                          "ciepłociąg", "melioracja", "inny"};
  return n;
}

std::array<bool, 7> typy_zestawu(std::string_view media) {
  std::array<bool, 7> typy{};
  if (media.empty() || media == "a") {
    typy.fill(true);
    return typy;
  }
  std::size_t poczatek = 0;
  // With "w,g," the last pass starts at the end of the text and finds an empty piece, which is
  // skipped.
  while (poczatek <= media.size()) {
    std::size_t koniec = media.find(',', poczatek);
    if (koniec == std::string_view::npos) koniec = media.size();
    const std::string_view kawalek = media.substr(poczatek, koniec - poczatek);
    if (!kawalek.empty()) {
      // Only the first character of a piece counts. The unsigned cast keeps bytes above 127 from
      // turning negative.
      const std::uint8_t i = getflowindex(static_cast<unsigned char>(kawalek.front()));
      if (i < typy.size()) typy[i] = true;
    }
    poczatek = koniec + 1;
  }
  return typy;
}

std::string zestaw_z_typow(const std::array<bool, 7>& typy) {
  bool wszystkie = true;
  std::string zestaw;
  for (std::size_t i = 0; i < typy.size(); ++i) {
    if (!typy[i]) {
      wszystkie = false;
      continue;
    }
    zestaw += litery_typow_sieci[i];
    // The comma follows the last letter too ("w,g,"), and media2txt searches for letter and comma
    // together.
    zestaw += ',';
  }
  return wszystkie ? "a" : zestaw;
}

std::string media2txt(std::string_view media, const std::vector<std::string>& nazwy, std::string_view mi_All) {
  if (media.empty()) return {};
  // A caption without a space is taken whole, since find then gives npos.
  if (media == "a") return to_lower(mi_All.substr(0, mi_All.find(' ')));
  std::string tekst;
  for (std::size_t i = 0; i < litery_typow_sieci.size() && i < nazwy.size(); ++i) {
    const char litera[] = {litery_typow_sieci[i], ',', '\0'};
    if (media.find(litera) == std::string_view::npos) continue;
    tekst += nazwy[i];
    tekst += ',';
  }
  // Drops the comma after the last name; pop_back on an empty string would be undefined.
  if (!tekst.empty()) tekst.pop_back();
  return tekst;
}

}  // namespace zen

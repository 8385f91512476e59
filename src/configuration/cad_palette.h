#pragma once
// The CAD colour palette, the colours of the network types and media sets.
//
// Drawings carry CAD colour indexes: 1..255 from the palette below, 256 meaning
// the layer's colour. A media set names the network types that a line kind or a
// rule applies to: "a" for all of them, else the letter of each chosen type
// followed by "," ("w,k,"), the letters in the order w, k, d, g, c, m, i.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct RGB {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const RGB&, const RGB&) = default;
};

// Red, green and blue of the CAD colour indexes 1..255; entry 0 is unused (black).
const std::array<RGB, 256>& paleta_cad();
// The palette colour of an index as a screen colour 00BBGGRR; white for an index
// outside 1..255 (256, by layer, among them).
std::uint32_t kolor_cad_na_ekran(int indeks);

// The network-type letters in their order, and the CAD colour of each type.
inline constexpr std::string_view litery_typow_sieci = "wkdgcmi";
inline constexpr std::array<std::uint16_t, 7> kolory_sieci{5, 34, 84, 2, 200, 112, 9};
// The names of the network types in letter order, as the main window lists them.
const std::vector<std::string>& nazwy_typow_sieci();

// The network types a media set holds, by letter index: "a" and the empty set
// hold all of them; a piece whose first character is no network-type letter is
// ignored.
std::array<bool, 7> typy_zestawu(std::string_view media);
// The media set of the chosen types: "a" when all are chosen, empty when none.
std::string zestaw_z_typow(const std::array<bool, 7>& typy);

// A media set as readable names: "a" gives the caption of "Wszystkie profile" up
// to its first space, lower-cased; otherwise the names of the types the set
// holds joined by ","; the empty set gives an empty text.
std::string media2txt(std::string_view media, const std::vector<std::string>& nazwy = nazwy_typow_sieci(),
                      std::string_view mi_All = "Wszystkie profile");

}  // namespace zen

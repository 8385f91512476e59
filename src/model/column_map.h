#pragma once
// Grid positions of the node columns. A recalculation or an edit names a column
// by its grid position; these two functions are the one place that knows where
// each column key stands.
#include <array>
#include <cstdint>
#include <string_view>

namespace zen {

// The 27 node column keys, in the order of the column kinds.
inline constexpr std::array<std::string_view, 27> klucze_kolumn = {
    "ter", "dno",  "zag", "dlug", "spad", "pipe", "mat",   "fi",    "odl",   "obiekt", "kom",   "wez", "terp", "kat",
    "lin", "lin2", "kol", "osl",  "szer", "flow", "sflow", "scale", "wsplx", "wsply",  "user1", "rad", "rad_h"};

// A column position that stands for every column.
inline constexpr std::uint8_t wszystkie_kolumny = 255;

// Grid position of the column `klucz`; wszystkie_kolumny for an unknown key.
// Columns stand in the order of their kinds until the column layout can be changed.
constexpr std::uint8_t pozycja_kolumny(std::string_view klucz) {
  for (std::size_t i = 0; i < klucze_kolumn.size(); ++i)
    if (klucze_kolumn[i] == klucz) return static_cast<std::uint8_t>(i);
  return wszystkie_kolumny;
}

// Key of the column at grid position `pozycja`; empty when no column stands there.
constexpr std::string_view klucz_kolumny(std::uint8_t pozycja) {
  return pozycja < klucze_kolumn.size() ? klucze_kolumn[pozycja] : std::string_view{};
}

}  // namespace zen

#pragma once
// The texts the grids exchange with the clipboard.
#include "platform/string_grid.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

// What an object reference names: a project manhole, a tank of a profile, or
// the object parameters of a node.
enum class rodzaj_odnosnika : std::uint8_t { studzienka, osadnik, zmienne };

struct odnosnik_obiektu {
  std::string slowo;       // the object keyword
  std::size_t profil = 0;  // index of the source profile
  std::size_t rekord = 0;  // manhole, tank or node index
  rodzaj_odnosnika rodzaj = rodzaj_odnosnika::zmienne;
};

// A reference "<keyword>|<profile>|<record>" as one whole text with two
// unsigned integers and a keyword of a manhole, a tank-like object or an
// object with parameters; none for any other text.
std::optional<odnosnik_obiektu> czytaj_odnosnik(std::string_view tekst);

}  // namespace zen

#pragma once
// The fitting codes of a manhole's fittings row and of a fittings-group node:
// "r" a pipe piece, "wod" a water meter, "zas" a gate valve, "z" a valve and
// "zz" a check valve, each followed by ";" in the stored text.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct PozycjaArmatury {
  std::string_view kod;
  std::string_view nazwa;
};
inline constexpr std::array<PozycjaArmatury, 5> kKatalogArmatury{{
    {"r", "rura"}, {"wod", "wodomierz"}, {"zas", "zasuwa"}, {"z", "zawór"}, {"zz", "zawór zwrotny"}}};

// The fittings codes of a stored text: split at ";", a final ";" adding no
// code; empty codes between two ";" are kept (an empty slot of a row).
std::vector<std::string> kody_armatury(std::string_view tekst);

}  // namespace zen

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
// The items of a list whose items each end with `koniec_pozycji` (the last
// one may lack it; a trailing one adds no item).
std::vector<std::string> pozycje_listy(std::string_view tekst, char koniec_pozycji);
// The same items as views into `tekst`, put into `pozycje` (emptied first), so
// that a list read for every node keeps its room and copies no text.
void pozycje_listy(std::string_view tekst, char koniec_pozycji, std::vector<std::string_view>& pozycje);

}  // namespace zen

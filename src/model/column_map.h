#pragma once
// Grid positions of the node columns in the main window's layout. A
// recalculation or an edit names a column by its grid position; these two
// functions turn keys into positions and back.
#include "model/columns.h"

#include <cstdint>
#include <string_view>

namespace zen {

struct ProjectContext;

// A column position that stands for every column.
inline constexpr std::uint8_t wszystkie_kolumny = brak_kolumny;

// Grid position of the column `klucz` (through `mapa_kolumn`); wszystkie_kolumny
// for an unknown key. Without a main window the kinds stand in their own order.
std::uint8_t pozycja_kolumny(const ProjectContext& program, std::string_view klucz);

// Key of the column at grid position `pozycja`; empty when no column stands there.
std::string_view klucz_kolumny(const ProjectContext& program, std::uint8_t pozycja);

}  // namespace zen

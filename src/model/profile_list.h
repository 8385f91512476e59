#pragma once
// Operations on the list of profiles: default names, new ids, copies, moves
// and deletions. They change the project's data only; the main window shows
// the result (its tabs, the current profile).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zen {

struct ProjectContext;

// The add-profile command refuses once the project holds this many profiles;
// default names run from "profil1" to "profil254".
inline constexpr std::size_t limit_profili = 255;

// The message that refuses a new profile at the limit (msg_ProfileAddBlock).
std::string komunikat_limitu_profili(const ProjectContext& program);

// The smallest n in 1 … 254 for which no profile is named `prefix` followed by
// n (exact, case-sensitive); 255 when every such name is taken.
std::uint16_t new_profil_number(const ProjectContext& program, std::string_view prefix);

// Gives out the id of a new profile: above every profile's id, every id a
// crossing links to and every id given out before in this run. Where the
// 16-bit range is used up, the smallest id no profile or link names.
std::uint16_t nastepny_idp(ProjectContext& program);

// Inserts a copy of profile `zrodlo` right after it, named "profil" with the
// smallest free number: its settings, nodes (ids kept), tanks and placed lists;
// a new id, no start point, empty bill-of-materials lists. The main profile
// stays on the same profile. Returns the copy's index; brak_indeksu when
// `zrodlo` does not exist or the list is full (nothing changes then).
std::uint16_t profil_duplikuj_dane(ProjectContext& program, std::uint16_t zrodlo);

// Moves the profile at `fromIndex` to `toindex`; the profiles between shift by
// one. The main profile keeps designating the same profile. False (nothing
// moved) for equal or out-of-range positions.
bool profil_przenies(ProjectContext& program, std::uint16_t fromIndex, std::uint16_t toindex);

}  // namespace zen

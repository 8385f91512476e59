#pragma once
// The short "@" placeholders of crossing and casing-pipe descriptions, filled
// from the entry and from the profile at its chainage.
//
// Crossings: "@m" medium, "@l" chainage, "@k" angle, "@d" "@o" "@w" sizes,
// "@t" terrain, "@h" clearance (each its first occurrence); "@p" "@pd" "@po"
// the pipe there, "@r" "@rd" "@ro" the crossing's ordinate, "@z" "@zd" "@zo"
// its depth (every occurrence). Casing pipes: "@d" diameter, "@l" length,
// "@m" material, "@t" type (first occurrences). Terrain descriptions: "@l"
// length as stored, "@s" abbreviation (first occurrences).
#include <cstdint>
#include <string>
#include <string_view>

namespace zen {

struct OptionsContext;

// The description `opis` of crossing `nr` of profile `nr_tab`; the text as it
// is when there is no such crossing.
std::string uzupelnij_opis_kolizji(const OptionsContext& program, std::string_view opis, std::uint16_t nr,
                                   std::uint16_t nr_tab);
// The description `opis` of casing pipe `nr` of profile `nr_tab`.
std::string uzupelnij_opis_oslonowej(const OptionsContext& program, std::string_view opis, std::uint16_t nr,
                                     std::uint16_t nr_tab);

// The description `opis` of terrain description `nr` of profile `nr_tab`.
std::string uzupelnij_opis_terenu(const OptionsContext& program, std::string_view opis, std::uint16_t nr,
                                  std::uint16_t nr_tab);

}  // namespace zen

#pragma once
// Object kinds at nodes: the groups of kind keywords and the look-up of a
// node's object record.
#include <cstdint>
#include <string>
#include <string_view>

namespace zen {

struct Program;

// True when `oryg` (lower-cased) is a kind of the group `typ`: "osadnikopodobne",
// "budynkopodobne", "studzienki", "inne", "armatura", "vars" or "all" (compared exactly).
bool jest_obiekt2(std::string_view oryg, std::string_view typ);

// Index of the object record of node `node_idx` of profile `tab_idx` (its tank
// in the profile's list or its manhole in the project's), -1 when none; the
// result is also stored in the node's `obiekt_idx`.
int znajdz_obiekt(Program& program, std::uint16_t tab_idx, std::uint16_t node_idx);

// Whether a manhole's link list holds the entry "<profile id>|<node id>" as a
// whole entry (entries end with U+001E).
bool link_zawiera(std::string_view linki, std::uint16_t idp, std::uint16_t id);

}  // namespace zen

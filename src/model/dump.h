#pragma once
// A plain-text dump of the open project: one line per profile, then one line
// per node with the node's id and "key=value" for each node column key. It is
// what the headless driver prints, so end-to-end checks can compare projects.
#include "model/column_map.h"

#include <array>
#include <string>
#include <string_view>

namespace zen {

struct Program;

// The node column keys, in their table order.
inline constexpr const auto& klucze_kolumn_zrzutu = klucze_kolumn;

std::string zrzut_projektu(const Program& program);

}  // namespace zen

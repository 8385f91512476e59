#pragma once
// A plain-text dump of the open project: one line per profile, then one line
// per node with the node's id and "key=value" for each node column key. It is
// what the headless driver prints, so end-to-end checks can compare projects.
#include <array>
#include <string>
#include <string_view>

namespace zen {

struct Program;

// The 27 node column keys, in their table order.
inline constexpr std::array<std::string_view, 27> klucze_kolumn_zrzutu = {
    "ter", "dno",  "zag", "dlug", "spad", "pipe", "mat",   "fi",    "odl",   "obiekt", "kom",   "wez", "terp", "kat",
    "lin", "lin2", "kol", "osl",  "szer", "flow", "sflow", "scale", "wsplx", "wsply",  "user1", "rad", "rad_h"};

std::string zrzut_projektu(const Program& program);

}  // namespace zen

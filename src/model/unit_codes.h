#pragma once
// The unit codes of bills of materials and cost positions: a byte from 20 to
// 190, 24 of which have a text.
#include <cstdint>
#include <string>

namespace zen {

// The unit's text; "szt." for a code without one.
std::string koszt_jedn2txt(std::uint8_t kod);

}  // namespace zen

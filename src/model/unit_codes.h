#pragma once
// The unit codes of bills of materials and cost positions: a byte from 20 to
// 190, 24 of which have a text.
#include <cstdint>
#include <string>
#include <string_view>

namespace zen {

// The unit's text; "szt." for a code without one.
std::string koszt_jedn2txt(std::uint8_t kod);
// Text to unit code, letter case included; codes without a text have the empty
// text (so "" gives 22); any other text gives 20.
std::uint8_t koszt_txt2jedn(std::string_view txt);

}  // namespace zen

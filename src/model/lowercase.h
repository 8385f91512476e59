#pragma once
// Lower- and upper-casing of UTF-8 text, Polish letters included ("Rów" is "rów").
#include "model/encoding.h"

#include <string>
#include <string_view>

namespace zen {

inline std::string male_litery(std::string_view text) { return to_lower(text); }
inline std::string wielkie_litery(std::string_view text) { return to_upper(text); }

}  // namespace zen

#pragma once
// Lower-casing of UTF-8 text, Polish letters included ("Rów" is "rów").
#include <string>
#include <string_view>

namespace zen {

std::string male_litery(std::string_view text);
std::string wielkie_litery(std::string_view text);

}  // namespace zen

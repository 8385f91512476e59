#pragma once
// Colour texts of the settings and project files: the name of a standard colour,
// else "$" and eight hexadecimal digits (00BBGGRR).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

std::string kolor_na_tekst(std::uint32_t colour);
std::optional<std::uint32_t> tekst_na_kolor(std::string_view text);

}  // namespace zen

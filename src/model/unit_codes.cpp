#include "model/unit_codes.h"

#include <array>
#include <string_view>
#include <utility>

namespace zen {

namespace {

constexpr std::array<std::pair<std::uint8_t, std::string_view>, 24> jednostki = {{
    {20, "szt."},  {21, "otwór"},   {33, "kg"},      {34, "t"},       {40, "m"},        {43, "km"},
    {45, "dm"},    {46, "cm"},      {50, "m2"},      {52, "ha"},      {60, "m3"},       {66, "dm3"},
    {90, "kpl"},   {101, "odcinek"}, {107, "przepust"}, {108, "pomiar"}, {110, "zestaw"}, {123, "miejsce"},
    {125, "element"}, {148, "m-g"}, {149, "r-g"},    {172, "próba"},  {178, "przyłącze"}, {190, "kurs"},
}};

}  // namespace

std::string koszt_jedn2txt(std::uint8_t kod) {
  for (const auto& [k, tekst] : jednostki)
    if (k == kod) return std::string(tekst);
  return "szt.";
}

}  // namespace zen

/*
 * Translates unit codes to texts and back by scanning one table, so both directions use the same
 * pairs; a failed lookup falls back to code 20 or its text.
 */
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

std::uint8_t koszt_txt2jedn(std::string_view txt) {
  // Runs through the codes, not the table rows, so codes without a row take part too, with t left
  // empty. The lowest matching code wins: "m3" passes 20 to 59 and returns 60.
  for (unsigned kod = 20; kod <= 190; ++kod) {
    std::string_view t;
    for (const auto& [k, tekst] : jednostki)
      if (k == kod) t = tekst;
    if (txt == t) return static_cast<std::uint8_t>(kod);
  }
  return 20;
}

}  // namespace zen

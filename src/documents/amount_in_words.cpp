/*
 * Spells an amount by cutting it into whole złoty and grosze, then each number into groups of
 * three digits that share one routine for 0 to 999. Word lookups are offsets into a single table,
 * so its order and the base offsets 40, 50, 60 and 70 must change together. Partial results end in
 * a space, which lets them be joined directly.
 */
#include "documents/amount_in_words.h"

#include <array>
#include <cmath>
#include <string_view>

namespace zen {

namespace {

// Eight groups of ten: 0-19 the numbers below twenty, 20-29 the tens, 30-39 the
// hundreds, then the forms of thousand, million, złoty and grosz by last digit.
constexpr std::array<std::string_view, 80> kSlowa = {
    "", "jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem", "dziewięć",
    "dziesięć", "jedenaście", "dwanaście", "trzynaście", "czternaście", "piętnaście", "szesnaście",
    "siedemnaście", "osiemnaście", "dziewiętnaście",
    "", "dziesięć", "dwadzieścia", "trzydzieści", "czterdzieści", "pięćdziesiąt", "sześćdziesiąt",
    "siedemdziesiąt", "osiemdziesiąt", "dziewięćdziesiąt",
    "", "sto", "dwieście", "trzysta", "czterysta", "pięćset", "sześćset", "siedemset", "osiemset", "dziewięćset",
    "tysięcy", "tysiąc", "tysiące", "tysiące", "tysiące", "tysięcy", "tysięcy", "tysięcy", "tysięcy", "tysięcy",
    "milionów", "milion", "miliony", "miliony", "miliony", "milionów", "milionów", "milionów", "milionów",
    "milionów",
    "złotych", "złotych", "złote", "złote", "złote", "złotych", "złotych", "złotych", "złotych", "złotych",
    "groszy", "groszy", "grosze", "grosze", "grosze", "groszy", "groszy", "groszy", "groszy", "groszy",
};

// The table's empty entries (0, 20 and 30) would give a lone space, so callers skip zero digits.
std::string slowo(int i) { return std::string(kSlowa[static_cast<std::size_t>(i)]) + " "; }

// The words of a group of thousands or millions with its inflected name; the
// teens and a last digit 1 (other than the group 1 itself) take the genitive.
std::string grupa_slownie(int g, int baza, std::string_view dopelniacz) {
  std::string s = setki_slownie(g);
  // The teens are tested on the last two digits: 112 takes the genitive although it ends in 2,
  // while 122 takes the form for 2.
  if (g % 100 >= 10 && g % 100 <= 19) s += std::string(dopelniacz) + " ";
  else if (g != 0) s += (g % 10 != 1 || g == 1) ? slowo(baza + g % 10) : std::string(dopelniacz) + " ";
  return s;
}

std::string forma(std::int32_t n, std::string_view jeden, std::string_view dopelniacz, int baza) {
  if (n == 0) return {};
  // One is handled before the table because entries 61 and 71 hold the genitive needed by 21 or
  // 101.
  if (n == 1) return std::string(jeden);
  if (n % 100 >= 10 && n % 100 <= 19) return std::string(dopelniacz);
  return std::string(kSlowa[static_cast<std::size_t>(baza + n % 10)]);
}

}  // namespace

cyfry_liczby rozbij_liczbe(std::int32_t n) {
  return {n % 10, n / 10 % 10, n / 100 % 10, n / 1000 % 1000, n / 1000000};
}

std::string setki_slownie(int n) {
  const int h = n / 100 % 10, t = n / 10 % 10, u = n % 10;
  std::string s;
  if (h != 0) s += slowo(30 + h);
  if (t >= 2) s += slowo(20 + t);
  // A tens digit of 1 was skipped above and is joined with the units here: 112 gives "sto", then
  // entry 12, "dwanaście".
  const int f = 10 * t + u;
  if (f >= 1 && f <= 19) s += slowo(f);
  else if (f >= 20 && u != 0) s += slowo(u);
  return s;
}

std::string liczba_slownie(std::int32_t n) {
  const cyfry_liczby c = rozbij_liczbe(n);
  const std::string tysiace = grupa_slownie(c.tysiace, 40, "tysięcy") + setki_slownie(n % 1000);
  return grupa_slownie(c.miliony, 50, "milionów") + tysiace;
}

std::string forma_zlotych(std::int32_t n) { return forma(n, "złoty", "złotych", 60); }
std::string forma_groszy(std::int32_t n) { return forma(n, "grosz", "groszy", 70); }

std::optional<std::string> kwota_slownie(double x) {
  if (!std::isfinite(x) || x < 0 || x >= 1e9) return std::nullopt;
  const double cale = std::trunc(x);
  auto z = static_cast<std::int32_t>(cale);
  // The grosze: halves go to the even neighbour.
  const double setne = (x - cale) * 100;
  // The fraction 0.125 gives 12.5 and stays at 12, while 0.375 gives 37.5 and goes to 38.
  double g = std::floor(setne);
  const double reszta = setne - g;
  if (reszta > 0.5 || (reszta == 0.5 && std::fmod(g, 2) != 0)) g += 1;
  auto grosze = static_cast<std::int32_t>(g);
  // 1.999 rounds to 100 grosze and becomes 2 złoty and zero grosze. The limit is tested again
  // because 999999999.999 passes the first check and reaches 1000000000 only here.
  if (grosze == 100) {
    grosze = 0;
    ++z;
    if (z >= 1000000000) return std::nullopt;
  }
  // Zero is spelled out here because both the number's words and its noun form are empty for 0.
  const std::string zlote = z == 0 ? "zero złotych" : liczba_slownie(z) + forma_zlotych(z);
  const std::string gr = grosze == 0 ? "zero groszy" : liczba_slownie(grosze) + forma_groszy(grosze);
  return zlote + " " + gr;
}

}  // namespace zen

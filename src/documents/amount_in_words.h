#pragma once
// Money amounts in Polish words, as invoices and estimates print them: the
// whole złoty followed by the grosze ("sto dwanaście złotych zero groszy").
// Every word is followed by one space in the partial forms.
#include <cstdint>
#include <optional>
#include <string>

namespace zen {

// The digits and groups of a whole number.
struct cyfry_liczby {
  int jednosci = 0;   // units digit
  int dziesiatki = 0; // tens digit
  int setki = 0;      // hundreds digit
  int tysiace = 0;    // (n div 1000) mod 1000
  int miliony = 0;    // n div 1 000 000
};
cyfry_liczby rozbij_liczbe(std::int32_t n);

// The words of 0 to 999, each followed by a space; empty for 0.
std::string setki_slownie(int n);
// The words of 0 to 999 999 999 with "tysiąc" and "milion" inflected.
std::string liczba_slownie(std::int32_t n);
// The form of "złoty" (of "grosz", 0 to 99) that goes with n; empty for 0.
std::string forma_zlotych(std::int32_t n);
std::string forma_groszy(std::int32_t n);

// The amount in words; the grosze are the fraction times 100 rounded to the
// nearest (halves to even), 100 grosze carrying into the złoty. Nothing for an
// amount the words cannot name: negative, 1 000 000 000 złoty or more, or not
// finite.
std::optional<std::string> kwota_slownie(double x);

}  // namespace zen

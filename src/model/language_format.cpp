#include "model/language_format.h"

#include "model/number_forms.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {

// Counts UTF-8 characters, for widths and the precision of texts.
std::size_t znaki(std::string_view t) {
  return static_cast<std::size_t>(std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string_view pierwsze_znaki(std::string_view t, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t liczba = 0; i < t.size(); ++i) {
    if ((t[i] & 0xC0) != 0x80) {
      if (liczba == n) break;
      ++liczba;
    }
  }
  return t.substr(0, i);
}

std::string tekst_argumentu(const ArgumentJezyka& a, char rodzaj, int precyzja, char separator) {
  if (const auto* t = std::get_if<std::string_view>(&a.wartosc)) {
    const std::string_view tekst = rodzaj == 's' && precyzja >= 0 ? pierwsze_znaki(*t, static_cast<std::size_t>(precyzja)) : *t;
    return std::string(tekst);
  }
  const double x = std::holds_alternative<double>(a.wartosc) ? std::get<double>(a.wartosc)
                                                             : static_cast<double>(std::get<std::int64_t>(a.wartosc));
  if (!std::isfinite(x)) return format_general(x, 15, separator);
  switch (rodzaj) {
    case 'd': {
      // A precision is the least number of digits, made up with zeros.
      const auto* n = std::get_if<std::int64_t>(&a.wartosc);
      std::string t = format_int(n ? *n : round_to_int64(x).value_or(0));
      const std::size_t znak = !t.empty() && t[0] == '-' ? 1 : 0;
      if (precyzja > 0 && t.size() - znak < static_cast<std::size_t>(precyzja))
        t.insert(znak, static_cast<std::size_t>(precyzja) - (t.size() - znak), '0');
      return t;
    }
    case 'f': return format_fixed(x, precyzja < 0 ? 6 : std::min(precyzja, 30), separator);
    case 'g': return format_general(x, precyzja < 0 ? 6 : std::clamp(precyzja, 1, 17), separator);
    default:
      if (const auto* n = std::get_if<std::int64_t>(&a.wartosc)) return format_int(*n);
      return format_general(x, 15, separator);
  }
}

}  // namespace

std::string formatuj_jezyk(std::string_view wzor, std::span<const ArgumentJezyka> argumenty, char separator) {
  std::string wynik;
  auto nastepny = argumenty.begin();
  std::size_t i = 0;
  while (i < wzor.size()) {
    const char c = wzor[i];
    if (c != '%') {
      wynik += c;
      ++i;
      continue;
    }
    if (i + 1 < wzor.size() && wzor[i + 1] == '%') {
      wynik += '%';
      i += 2;
      continue;
    }
    // "%", optional "-", width, optional "." and precision, then the kind.
    std::size_t j = i + 1;
    const bool lewo = j < wzor.size() && wzor[j] == '-';
    if (lewo) ++j;
    const auto liczba = [&](int& n) {
      n = -1;
      const std::size_t poczatek = j;
      while (j < wzor.size() && wzor[j] >= '0' && wzor[j] <= '9' && j - poczatek < 4) {
        n = (n < 0 ? 0 : n * 10) + (wzor[j] - '0');
        ++j;
      }
    };
    int szerokosc = -1;
    int precyzja = -1;
    liczba(szerokosc);
    if (j < wzor.size() && wzor[j] == '.') {
      ++j;
      liczba(precyzja);
      if (precyzja < 0) precyzja = 0;
    }
    const char rodzaj = j < wzor.size() ? wzor[j] : '\0';
    const bool znany = rodzaj == 's' || rodzaj == 'd' || rodzaj == 'f' || rodzaj == 'g';
    if (!znany || nastepny == argumenty.end()) {
      // Left as written: the "%" and what follows it are plain text.
      wynik += '%';
      ++i;
      continue;
    }
    std::string tekst = tekst_argumentu(*nastepny++, rodzaj, precyzja, separator);
    const std::size_t dlugosc = znaki(tekst);
    if (szerokosc > 0 && dlugosc < static_cast<std::size_t>(szerokosc)) {
      const std::string wypelnienie(static_cast<std::size_t>(szerokosc) - dlugosc, ' ');
      tekst = lewo ? tekst + wypelnienie : wypelnienie + tekst;
    }
    wynik += tekst;
    i = j + 1;
  }
  return wynik;
}

}  // namespace zen

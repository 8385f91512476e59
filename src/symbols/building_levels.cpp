/*
 * Splits the slab text into entries, reads each as a rounded level with its mark flag, then sorts
 * the levels. The reference floor is held by value until the sort is done, because its index is
 * only known then. One bad entry throws, so no partial list is returned.
 */
#include "symbols/building_levels.h"

#include "model/encoding.h"
#include "model/number_forms.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace zen {

namespace {

// The level as its label shows it: two decimals, read back.
double dwa_miejsca(double v) {
  // Levels with the same label become the same double, which the exact comparisons in the sort and
  // search rely on.
  const auto r = parse_real_any(format_fixed(v, 2, '.'));
  return r ? *r : v;
}

std::runtime_error nie_liczba(std::string_view wpis) {
  return std::runtime_error("rzędna stropu \"" + std::string(wpis) +
                            "\" parametru \"floors_levels\" nie jest liczbą");
}

}  // namespace

PoziomyStropow poziomy_stropow(std::string_view tekst, double teren, char separator) {
  PoziomyStropow wynik;
  if (trim_blanks(tekst) == "0") {
    wynik.podane = false;
    wynik.poziomy.push_back({dwa_miejsca(teren), false});
    return wynik;
  }
  // Entries end at ";" or a line break; one after the last entry only ends it.
  std::vector<std::string_view> wpisy;
  std::size_t start = 0;
  // Running to i == size closes the last entry without a separator, so empty text still yields one
  // entry.
  for (std::size_t i = 0; i <= tekst.size(); ++i) {
    if (i < tekst.size() && tekst[i] != ';' && tekst[i] != '\n' && tekst[i] != '\r') continue;
    wpisy.push_back(tekst.substr(start, i - start));
    // Takes "\r\n" as one break; otherwise an empty entry would appear between the two characters.
    if (i + 1 < tekst.size() && tekst[i] == '\r' && tekst[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Drops just one blank tail: "100;;" still keeps an empty second entry.
  if (wpisy.size() > 1 && trim_blanks(wpisy.back()).empty()) wpisy.pop_back();

  std::vector<PoziomStropu> poziomy;
  std::optional<PoziomStropu> odniesienie;
  for (const std::string_view wpis : wpisy) {
    std::string t;
    bool opis = true;
    for (const char c : wpis) {
      if (c == 'x' || c == 'X')
        opis = false;
      else
        t += c;
    }
    const std::string_view liczba = trim_blanks(t);
    std::optional<double> v = parse_real(liczba, separator);
    if (!v) v = parse_real_any(liczba);
    if (!v || !std::isfinite(*v)) throw nie_liczba(wpis);
    const PoziomStropu p{dwa_miejsca(*v), opis};
    // A digit must follow the zero, so "0.5" is an ordinary level; with several marked entries the
    // last wins.
    if (liczba.size() > 1 && liczba[0] == '0' && std::isdigit(static_cast<unsigned char>(liczba[1]))) odniesienie = p;
    poziomy.push_back(p);
  }
  if (poziomy.empty()) throw nie_liczba(tekst);
  std::stable_sort(poziomy.begin(), poziomy.end(), [](const PoziomStropu& a, const PoziomStropu& b) {
    return a.rzedna != b.rzedna ? a.rzedna < b.rzedna : !a.opis && b.opis;
  });
  if (odniesienie) {
    // Matches value and mark together: "0103;x103" sorts to x103, 103 and gives index 1.
    const auto it = std::find(poziomy.begin(), poziomy.end(), *odniesienie);
    wynik.odniesienie = static_cast<int>(it - poziomy.begin());
  }
  wynik.poziomy = std::move(poziomy);
  return wynik;
}

}  // namespace zen

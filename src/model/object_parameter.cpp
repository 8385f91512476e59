#include "model/object_parameter.h"

#include "model/lowercase.h"
#include "model/object_kinds.h"
#include "model/number_forms.h"
#include "model/program.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

namespace {

// TEMPORARY: stands in for the cell-value codec's object parameter reader
// until it is available; only the defaults the calculations ask for are here.
std::optional<double> jako_liczba(std::string_view tekst) { return parse_real_any(tekst); }

std::string_view pozycja_listy(std::string_view lista, int idx) {
  for (int i = 0;; ++i) {
    const std::size_t kon = lista.find('|');
    if (i == idx) return lista.substr(0, kon);
    if (kon == std::string_view::npos) return {};
    lista.remove_prefix(kon + 1);
  }
}

double domyslny(const wezel& w, int idx, int level) {
  const std::string kind = male_litery(w.obiekt);
  if (kind == "rów") {
    constexpr std::array<double, 5> d = {0, 0.5, 0.35, 0, 111};
    if (idx == 0) return std::min(w.dno.s1, w.dno.s2) - 0.5;
    return idx >= 0 && idx < 5 ? d[static_cast<std::size_t>(idx)] : 0;
  }
  if (jest_obiekt2(kind, "budynkopodobne")) {
    if (level == 2 && idx == 0) {
      if (kind == "rynna") return 100;
      if (kind == "zestaw wodomierzowy" || kind == "wejscie do budynku") return 0;
    }
    constexpr std::array<double, 12> d = {0, 0, -1.5, 0.2, 0.1, 0, 45, 0, 0.5, 0.8, 0.4, 90};
    return idx >= 0 && idx < 12 ? d[static_cast<std::size_t>(idx)] : 0;
  }
  return 0;
}

}  // namespace

double parametr_obiektu(const Program& program, std::uint16_t tab, std::uint16_t wez, int idx, int level) {
  if (tab >= program.odcinki.size() || wez >= program.odcinki[tab].wezly.size()) return 0;
  const wezel& w = program.odcinki[tab].wezly[wez];
  const std::string& lista = level == 1 ? w.var : w.var2;
  if ((level == 1 || level == 2) && !lista.empty() && idx >= 0)
    if (const auto v = jako_liczba(pozycja_listy(lista, idx))) return *v;
  return domyslny(w, idx, level);
}

}  // namespace zen

#include "model/object_kinds.h"

#include "model/lowercase.h"
#include "model/program.h"

#include <algorithm>
#include <array>

namespace zen {

namespace {

constexpr std::array<std::string_view, 7> osadnikopodobne = {"osadnik", "oczyszczalnia", "separatoro", "deszcz",
                                                            "filtr",   "separatort",    "lpg_tank"};
constexpr std::array<std::string_view, 5> budynkopodobne = {"budynek", "rynna", "szafkb", "zestaw wodomierzowy",
                                                           "wejscie do budynku"};
constexpr std::array<std::string_view, 3> studzienki = {"sump", "rewizyjna", "wodomierzowa"};
constexpr std::array<std::string_view, 4> inne_wlasne = {"rów", "szafka", "zbiornikw", "pion"};
constexpr std::array<std::string_view, 13> armatura = {"nawiertka", "trójnik",       "rurociąg", "hydrant nadz.",
                                                      "hydrant podz.", "zasuwa", "kolano", "zawor",
                                                      "przejscie", "zdroj", "odpowietrznik", "spust", "grupa"};

template <std::size_t N>
bool w(const std::array<std::string_view, N>& lista, std::string_view s) {
  return std::find(lista.begin(), lista.end(), s) != lista.end();
}

// The separator after every entry of a manhole's link list.
constexpr std::string_view separator_linkow = "\x1E";

}  // namespace

bool jest_obiekt2(std::string_view oryg, std::string_view typ) {
  const std::string s = male_litery(oryg);
  const bool inne = w(budynkopodobne, s) || w(inne_wlasne, s);
  if (typ == "osadnikopodobne") return w(osadnikopodobne, s);
  if (typ == "budynkopodobne") return w(budynkopodobne, s);
  if (typ == "studzienki") return w(studzienki, s);
  if (typ == "inne") return inne;
  if (typ == "armatura") return w(armatura, s);
  if (typ == "vars") return inne || w(armatura, s);
  if (typ == "all") return inne || w(armatura, s) || w(osadnikopodobne, s) || w(studzienki, s);
  return false;
}

bool link_zawiera(std::string_view linki, std::uint16_t idp, std::uint16_t id) {
  const std::string wpis = std::to_string(idp) + "|" + std::to_string(id);
  std::size_t start = 0;
  while (start <= linki.size()) {
    std::size_t end = linki.find(separator_linkow, start);
    if (end == std::string_view::npos) end = linki.size();
    if (linki.substr(start, end - start) == wpis) return true;
    if (end == linki.size()) break;
    start = end + separator_linkow.size();
  }
  return false;
}

int znajdz_obiekt(Program& program, std::uint16_t tab_idx, std::uint16_t node_idx) {
  if (tab_idx >= program.odcinki.size()) return -1;
  odcinek& o = program.odcinki[tab_idx];
  if (node_idx >= o.wezly.size()) return -1;
  wezel& n = o.wezly[node_idx];
  int wynik = -1;
  if (jest_obiekt2(n.obiekt, "osadnikopodobne")) {
    for (std::size_t i = 0; i < o.osadniki.size(); ++i) {
      if (o.osadniki[i].adds.id_wezla == n.id) {
        wynik = static_cast<int>(i);
        break;
      }
    }
  } else if (male_litery(n.obiekt) == "sump") {
    const auto& st = program.biezacy_projekt.studzienki_projektu;
    if (!n.wez.empty()) {
      for (std::size_t i = 0; i < st.size() && wynik < 0; ++i)
        if (st[i].adds.wezly == n.wez) wynik = static_cast<int>(i);
    }
    if (wynik < 0) {
      // A manhole linked to this node by its link list; whole entries only, so
      // "1|2" never matches inside "11|2".
      for (std::size_t i = 0; i < st.size() && wynik < 0; ++i) {
        if (link_zawiera(st[i].inlets, o.idp, n.id)) {
          wynik = static_cast<int>(i);
          if (!n.wez.empty()) n.wez = st[i].adds.wezly;
        }
      }
    }
  }
  n.obiekt_idx = static_cast<std::int16_t>(wynik);
  return wynik;
}

}  // namespace zen

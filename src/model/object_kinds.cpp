/*
 * Sorts node objects into groups by their keyword, translates keywords to captions and back, and
 * ties each node to its tank or manhole record. One caption table serves both directions of
 * naming, with the project's current captions taking precedence over the built-in ones. A manhole
 * is tied to a node by a shared name or, failing that, by an entry in its link list, and a match
 * through the list is turned into a name match. The drain tests are built on that look-up, so they
 * write to the project too and must be given a changeable context.
 */
#include "model/object_kinds.h"

#include "model/encoding.h"
#include "model/lowercase.h"
#include "model/manholes.h"
#include "model/number_forms.h"
#include "model/project_context.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace zen {

namespace {

// The entries of these group lists must be in lower case, because the text searched for is
// lower-cased first and then compared exactly.
constexpr std::array<std::string_view, 7> osadnikopodobne = {"osadnik", "oczyszczalnia", "separatoro", "deszcz",
                                                            "filtr",   "separatort",    "lpg_tank"};
constexpr std::array<std::string_view, 5> budynkopodobne = {"budynek", "rynna", "szafkb", "zestaw wodomierzowy",
                                                           "wejscie do budynku"};
constexpr std::array<std::string_view, 3> studzienki = {"sump", "rewizyjna", "wodomierzowa"};
// Kept apart from the building list because "budynkopodobne" is also asked for alone; the group
// "inne" is the two lists together.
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

// Row order matters: from keyword to name the first usable row wins, from name to keyword the
// last. "osadnik" has two rows, so it is shown as "Osadnik", while both "Osadnik" and "Zbiornik"
// lead back to it. The rows with both flags off are skipped in either direction and are reached
// only through kategoria().
constexpr std::array<podpis_obiektu, 33> tabela_podpisow = {{
    {"osadnik", "mi_SepticTank", "Osadnik"},
    {"osadnik", "mi_Tank", "Zbiornik", false, true},
    {"oczyszczalnia", "mi_SewageTreatmentPlant", "Oczyszczalnia"},
    {"filtr", "", "Filtr doczyszczający"},
    {"separatort", "mi_GreaseSeparator", "Separator tłuszczu"},
    {"separatoro", "mi_OilSeparator", "Separator węglowodorów"},
    {"deszcz", "mi_RainwaterTank", "Zbiornik na deszczówkę"},
    {"lpg_tank", "mi_lpgTank", "Zbiornik na gaz płynny"},
    {"sump", "mi_Sump", "Studzienka"},
    {"budynek", "mi_Building", "Budynek"},
    {"rynna", "mi_Gutter", "Rynna"},
    {"szafkb", "mi_GasBoxOnTheWall", "Szafka na budynku"},
    {"zestaw wodomierzowy", "mi_WaterMeterSet", "Zestaw wodomierzowy"},
    {"wejscie do budynku", "mi_BuildingEntrance", "Wejście do budynku"},
    {"rów", "mi_TrenchSlope", "Rów"},
    {"szafka", "mi_GasBox", "Szafka"},
    {"zbiornikw", "mi_Reservoir", "Zbiornik wodny"},
    {"pion", "mi_Stack", "Pion"},
    {"nawiertka", "mi_ClampSaddle", "Nawiertka z zasuwą"},
    {"trójnik", "mi_PipeTee", "Trójnik"},
    {"rurociąg", "mi_Pipe", "Rurociąg"},
    {"hydrant nadz.", "mi_GroundHydrant", "Hydrant nadz."},
    {"hydrant podz.", "mi_UndergroundHydrant", "Hydrant podz."},
    {"zasuwa", "mi_GateValve", "Zasuwa"},
    {"kolano", "mi_Elbow", "Kolano"},
    {"zawor", "mi_Valve", "Zawór", true, false},
    {"przejscie", "mi_Transition", "Przejście"},
    {"zdroj", "mi_StreetWaterPump", "Zdrój uliczny"},
    {"odpowietrznik", "mi_Deaerator", "Odpowietrznik"},
    {"spust", "mi_DrainValve", "Zawór spustowy"},
    {"pipe", "a_PipeSystem", "Typoszereg rur", true, false},
    // The two category submenus, named by their words.
    {"armatura", "mi_Fittings", "Armatura", false, false},
    {"inne", "mi_Other", "Inne", false, false},
}};

// Kinds whose display name is given whether or not categories are asked for.
constexpr std::array<std::string_view, 9> nazwy_zawsze = {"osadnik",  "oczyszczalnia", "filtr", "separatort", "separatoro",
                                                          "deszcz",   "lpg_tank",      "sump",  "pipe"};

// The current caption of an entry: the main window's, else the Polish one.
std::string podpis(const ProjectContext& program, const podpis_obiektu& p) {
  // A control missing from the captions falls through to the Polish text, so a partly filled map
  // still gives a name for every row.
  if (!p.kontrolka.empty()) {
    const auto& podpisy = program.podpisy;
    if (auto it = podpisy.find(p.kontrolka); it != podpisy.end()) return it->second;
  }
  return std::string(p.podpis);
}

// The word must have a row with both flags off, that is "armatura" or "inne": the search result is
// dereferenced without a test for the end.
const podpis_obiektu& kategoria(std::string_view slowo) {
  return *std::find_if(tabela_podpisow.begin(), tabela_podpisow.end(),
                       [&](const podpis_obiektu& p) { return p.obiekt == slowo && !p.do_nazwy && !p.do_obiektu; });
}

}  // namespace

// The span points into a constant table, so it stays valid for the whole run.
std::span<const podpis_obiektu> podpisy_obiektow() { return tabela_podpisow; }

podpisy_kontrolek domyslne_podpisy_obiektow() {
  podpisy_kontrolek wynik;
  // Flags are not looked at here, so the category rows get their captions as well. Of the 33 rows
  // only "filtr", which has no control, is left out.
  for (const podpis_obiektu& p : tabela_podpisow)
    if (!p.kontrolka.empty()) wynik.emplace(p.kontrolka, p.podpis);
  return wynik;
}

std::string obiekt2nazwa(const ProjectContext& program, std::string_view oryg, bool lista_kategorii) {
  std::string wynik(oryg);
  // Gives the caption of the first row that may name the keyword, else the text as it came in;
  // "grupa", for one, has no row and keeps its own word.
  auto z_tabeli = [&] {
    for (const podpis_obiektu& p : tabela_podpisow)
      if (p.do_nazwy && p.obiekt == oryg) return podpis(program, p);
    return wynik;
  };
  if (w(nazwy_zawsze, oryg)) {
    wynik = z_tabeli();
  } else if (lista_kategorii) {
    // With categories on, "zasuwa" gives the caption of "armatura" and "budynek" that of "inne",
    // as buildings belong to "inne". No keyword is in both groups, so the second test never
    // overrides the first.
    if (jest_obiekt2(oryg, "armatura") || oryg == "armatura") wynik = podpis(program, kategoria("armatura"));
    if (jest_obiekt2(oryg, "inne") || oryg == "inne") wynik = podpis(program, kategoria("inne"));
  } else if (oryg == "armatura" || oryg == "inne") {
    wynik.clear();
  } else {
    wynik = z_tabeli();
  }
  return male_litery(wynik);
}

std::string nazwa2obiekt(const ProjectContext& program, std::string_view oryg) {
  std::string wynik(oryg);
  const std::string szukana = male_litery(oryg);
  // The loop has no early exit, which is what lets the last match win when two captions are the
  // same in the current language. Captions are lower-cased at each comparison because they can be
  // replaced while the program runs.
  for (const podpis_obiektu& p : tabela_podpisow)
    if (p.do_obiektu && male_litery(podpis(program, p)) == szukana) wynik = p.obiekt;
  return wynik;
}

std::optional<std::string_view> prefiks_katalogowy(std::string_view slowo) {
  // The positions in this table are written as plain numbers in the switch below, so the two must
  // be changed together.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> prefiksy = {{
      {"osadn", "epurbloc"},
      {"separ", "sl-sg"},
      {"zloze", "sl-fe"},
      {"rozdz", "sl-rr"},
      {"zamyk", "sl-rbou"},
      {"zbier", "sl-rcolv"},
      {"napow", "sl-rap"},
  }};
  static_assert(std::all_of(prefiksy.begin(), prefiksy.end(), [](const auto& p) { return p.first.size() == 5; }));
  // Every drawing asks this for each node several times: every word is five
  // letters, told apart by its first two, and then compared whole once.
  if (slowo.size() != 5) return std::nullopt;
  // Starting at the table's size means "no candidate"; a first or second letter that fits nothing
  // leaves it there.
  std::size_t i = prefiksy.size();
  switch (slowo[0]) {
    case 'o': i = 0; break;
    case 's': i = 1; break;
    case 'r': i = 3; break;
    case 'n': i = 6; break;
    // Three words start with "z", so the second letter decides: "zbier" gives 5 and so "sl-rcolv".
    // Reading it is allowed because the length is already known to be five.
    case 'z': i = slowo[1] == 'l' ? 2 : slowo[1] == 'a' ? 4 : slowo[1] == 'b' ? 5 : i; break;
    default: break;
  }
  // The letters only pick a candidate; the full comparison then rejects other five-letter words
  // with the same start.
  if (i < prefiksy.size() && std::memcmp(prefiksy[i].first.data(), slowo.data(), 5) == 0) return prefiksy[i].second;
  return std::nullopt;
}

bool jest_obiekt2(std::string_view oryg, std::string_view typ) {
  // Object words are nearly always lower-case ASCII already: no copy then.
  std::string kopia;
  // The view may point into kopia, so kopia has to live as long as the view is used.
  const std::string_view s = male_litery_w(oryg, kopia);
  // Only the lists the group asks for are searched: a drawing asks this for
  // every node several times.
  const auto inne = [s] { return w(budynkopodobne, s) || w(inne_wlasne, s); };
  if (typ == "osadnikopodobne") return w(osadnikopodobne, s);
  if (typ == "budynkopodobne") return w(budynkopodobne, s);
  if (typ == "studzienki") return w(studzienki, s);
  if (typ == "inne") return inne();
  if (typ == "armatura") return w(armatura, s);
  if (typ == "vars") return inne() || w(armatura, s);
  // "all" is "vars" plus the tanks and the manholes.
  if (typ == "all") return inne() || w(armatura, s) || w(osadnikopodobne, s) || w(studzienki, s);
  return false;
}

WpisLinkuTekstem::WpisLinkuTekstem(std::uint16_t idp, std::uint16_t id) {
  // A 16-bit id has at most five digits (65535), so neither conversion can run out of room, and
  // the longest entry takes 11 characters. No terminating zero is written; the length alone marks
  // the end. Ids 7 and 12 give "7|12" with length 4.
  char* k = std::to_chars(tekst_, tekst_ + 5, idp).ptr;
  *k++ = '|';
  dlugosc_ = static_cast<std::size_t>(std::to_chars(k, k + 5, id).ptr - tekst_);
}

std::string wpis_linku(std::uint16_t idp, std::uint16_t id) { return std::string(WpisLinkuTekstem(idp, id).tekst()); }

std::optional<WpisLinku> czytaj_wpis_linku(std::string_view wpis) {
  // The split is at the first bar, so "1|2|3" leaves "2|3" as the node part, which is no number,
  // and nothing is returned.
  const std::size_t kreska = wpis.find('|');
  if (kreska == std::string_view::npos) return std::nullopt;
  const auto idp = parse_int64(trim_blanks(wpis.substr(0, kreska)));
  const auto id = parse_int64(trim_blanks(wpis.substr(kreska + 1)));
  if (!idp || !id) return std::nullopt;
  // The ids stay 64 bits wide and are not checked against the 16-bit range that the writing side
  // uses.
  return WpisLinku{*idp, *id};
}

void dopisz_link(std::string& linki, std::uint16_t idp, std::uint16_t id) {
  // An entry left without its terminator (the node chooser writes one so) is
  // closed first, so that two entries never run into one.
  if (!linki.empty() && !linki.ends_with(separator_linkow)) linki += separator_linkow;
  // Existing entries are not searched, so adding the same node twice stores it twice.
  linki += wpis_linku(idp, id);
  linki += separator_linkow;
}

// Compares text, not numbers: an entry with blanks or leading zeros does not match here, although
// czytaj_wpis_linku would read it.
bool link_zawiera(std::string_view linki, std::uint16_t idp, std::uint16_t id) {
  const std::string wpis = wpis_linku(idp, id);
  std::size_t start = 0;
  while (start <= linki.size()) {
    std::size_t end = linki.find(separator_linkow, start);
    // A last entry without its terminator runs to the end of the list and is still compared.
    if (end == std::string_view::npos) end = linki.size();
    if (linki.substr(start, end - start) == wpis) return true;
    if (end == linki.size()) break;
    start = end + separator_linkow.size();
  }
  return false;
}

// The index refers to the profile's tanks or to the project's manholes, depending on the node's
// kind, so a caller must check the kind before using it. Indexes out of range return before
// anything is stored.
int znajdz_obiekt(ProjectContext& program, std::uint16_t tab_idx, std::uint16_t node_idx) {
  if (tab_idx >= program.odcinki.size()) return -1;
  odcinek& o = program.odcinki[tab_idx];
  if (node_idx >= o.wezly.size()) return -1;
  wezel& n = o.wezly[node_idx];
  int wynik = -1;
  // A manhole node is by far the most common: its kind is told first, without
  // lower-casing it.
  const bool studzienka = n.obiekt == "sump";
  if (!studzienka && jest_obiekt2(n.obiekt, "osadnikopodobne")) {
    for (std::size_t i = 0; i < o.osadniki.size(); ++i) {
      if (o.osadniki[i].adds.id_wezla == n.id) {
        wynik = static_cast<int>(i);
        break;
      }
    }
  } else if (studzienka || male_litery(n.obiekt) == "sump") {
    auto& st = program.biezacy_projekt.studzienki_projektu;
    // May be null, in which case the manholes are scanned directly.
    IndeksStudzienek* indeks = indeks_przebiegu(program);
    if (!n.wez.empty()) {
      // The first manhole of the node's name: from the live pass's index, else
      // by scanning them all.
      if (indeks != nullptr) wynik = indeks->studzienka_wezla(tab_idx, node_idx, n.wez);
      else
        for (std::size_t i = 0; i < st.size() && wynik < 0; ++i)
          if (st[i].adds.wezly == n.wez) wynik = static_cast<int>(i);
    }
    // Reached when the node has no name or no manhole bears it.
    if (wynik < 0) {
      // A manhole linked to this node by its link list; whole entries only, so
      // "1|2" never matches inside "11|2".
      for (std::size_t i = 0; i < st.size() && wynik < 0; ++i) {
        if (link_zawiera(st[i].inlets, o.idp, n.id)) {
          wynik = static_cast<int>(i);
          // The manhole takes the node's name, so later look-ups find it by name.
          if (!n.wez.empty()) {
            st[i].adds.wezly = n.wez;
            // The name just changed is what the look-up by name relies on, so the index is told at
            // once.
            if (indeks != nullptr) indeks->odswiez_nazwy_studzienek();
          }
        }
      }
    }
  }
  // Stored on failure as well, so a node that lost its object does not keep an old index.
  n.obiekt_idx = static_cast<std::int16_t>(wynik);
  return wynik;
}

namespace {

// The kind letter of the project manhole at a node, '0' when it has none.
char16_t rodzaj_studzienki(ProjectContext& program, std::uint16_t odc, std::uint16_t wez) {
  // The node must exist, as the text is read below without a range check. The kind is tested again
  // because a tank's index would otherwise be used in the manhole list.
  const int idx = znajdz_obiekt(program, odc, wez);
  const std::string& obiekt = program.odcinki[odc].wezly[wez].obiekt;
  if (idx < 0 || (obiekt != "sump" && male_litery(obiekt) != "sump")) return u'0';
  return program.biezacy_projekt.studzienki_projektu[static_cast<std::size_t>(idx)].kind;
}

// Whether a drain may leave a node (a distribution box), and whether one may
// end at it (a closing or collecting box); the node's object looked up once.
struct StronyDrenazu {
  bool poczatek = false, koniec = false;
};
// Either sign is enough: a catalogue prefix anywhere in the object's text, or the kind letter of
// its manhole. The look-up runs first even where the text alone would decide, so its effects on
// the project do not depend on the text. The buffer kopia is reused between calls; the result
// holds no view into it.
StronyDrenazu strony_drenazu(ProjectContext& program, std::uint16_t odc, std::uint16_t wez, std::string& kopia) {
  const char16_t k = rodzaj_studzienki(program, odc, wez);
  const std::string_view obiekt = male_litery_w(program.odcinki[odc].wezly[wez].obiekt, kopia);
  return {obiekt.find("sl-rr") != std::string_view::npos || k == u'r',
          obiekt.find("sl-rbou") != std::string_view::npos || obiekt.find("sl-rcolv") != std::string_view::npos ||
              k == u'z'};
}

}  // namespace

bool czy_jest_drenaz(ProjectContext& program, std::uint16_t odc_, std::uint16_t wez_) {
  if (odc_ >= program.odcinki.size()) return false;
  const std::size_t ilosc = program.odcinki[odc_].wezly.size();
  if (static_cast<std::size_t>(wez_) + 1 >= ilosc) return false;
  std::string kopia;
  const bool poczatek = strony_drenazu(program, odc_, wez_, kopia).poczatek;
  // The right-hand node is examined first in this expression so that its look-up happens even when
  // the left one starts no drain. The left node's answer was taken beforehand, which keeps the
  // look-ups in node order.
  return strony_drenazu(program, odc_, static_cast<std::uint16_t>(wez_ + 1), kopia).koniec && poczatek;
}

std::vector<char> drenaze_profilu(ProjectContext& program, std::uint16_t odc_) {
  std::vector<char> wynik;
  if (odc_ >= program.odcinki.size()) return wynik;
  const std::size_t ilosc = program.odcinki[odc_].wezly.size();
  wynik.assign(ilosc, 0);
  if (ilosc < 2) return wynik;
  std::string kopia;
  // Each inner node ends one section and starts the next, so its start flag is carried over to the
  // next step. For a distribution box, a closing box and a plain node the result is 1, 0, 0; the
  // last entry stays 0 because no section follows it.
  bool poczatek = strony_drenazu(program, odc_, 0, kopia).poczatek;
  for (std::size_t i = 1; i < ilosc; ++i) {
    const StronyDrenazu s = strony_drenazu(program, odc_, static_cast<std::uint16_t>(i), kopia);
    wynik[i - 1] = poczatek && s.koniec;
    poczatek = s.poczatek;
  }
  return wynik;
}

// Also true for a project without profiles.
bool wszystkie_profile_wlaczone(const ProjectContext& program) {
  return std::all_of(program.odcinki.begin(), program.odcinki.end(), [](const odcinek& o) { return o.rysuj != 0; });
}

}  // namespace zen

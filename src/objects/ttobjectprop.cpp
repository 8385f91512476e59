#include "objects/ttobjectprop.h"

#include "model/pipe_systems.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/cell_codec.h"
#include "model/encoding.h"
#include "model/language_format.h"
#include "model/lowercase.h"
#include "model/manholes.h"
#include "model/node_names.h"
#include "model/object_kinds.h"
#include "model/project.h"
#include "model/object_parameter.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"

#include <algorithm>
#include <array>
#include <limits>
#include <variant>

namespace zen {

namespace {

constexpr int kPierwszyWierszRodzaju = 9;
constexpr kolor_ekranu kSzary = 0xD1D1D1;

constexpr int kBackspace = 0x08, kEnter = 0x0D, kEscape = 0x1B, kSpacja = 0x20, kLewo = 0x25, kGora = 0x26,
              kPrawo = 0x27, kDol = 0x28, kDelete = 0x2E, kF3 = 0x72;

// A field of a record that a row shows and stores.
using Pole = std::variant<std::monostate, std::uint16_t*, std::int16_t*, std::int32_t*, std::int8_t*, std::uint8_t*>;

// How a row shows its field and what the cell is multiplied by when stored.
enum class Forma : std::uint8_t {
  m,        // value / 1000, two decimals; stored x 1000
  g,        // value / 1000, shortest form; stored x 1000
  mm10,     // value / 10, two decimals; stored x 10
  d,        // the integer; stored x 1
  licznik,  // -1 "brak", 0 "auto", else the integer
  flaga,    // the glyphs
  m_staly,  // shown as m, never stored
};

std::int64_t odczytaj(const Pole& p) {
  return std::visit(
      [](auto& x) -> std::int64_t {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) return 0;
        else return static_cast<std::int64_t>(*x);
      },
      p);
}

// Stores `v` when it fits the field; false when it does not.
bool zapisz_pole(const Pole& p, std::int64_t v) {
  return std::visit(
      [v](auto& x) -> bool {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) {
          return false;
        } else {
          using T = std::remove_pointer_t<std::decay_t<decltype(x)>>;
          if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
          *x = static_cast<T>(v);
          return true;
        }
      },
      p);
}

std::pair<std::int64_t, std::int64_t> zakres(const Pole& p) {
  return std::visit(
      [](auto& x) -> std::pair<std::int64_t, std::int64_t> {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) {
          return {0, 0};
        } else {
          using T = std::remove_pointer_t<std::decay_t<decltype(x)>>;
          return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
        }
      },
      p);
}

// The number of characters of a UTF-8 text.
std::size_t znakow(std::string_view tekst) {
  return static_cast<std::size_t>(
      std::count_if(tekst.begin(), tekst.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A field's value as its row shows it; `brak` and `auto_` are the words of
// the counts -1 and 0.
std::string tekst_pola(Forma forma, std::int64_t v, char sep, const std::string& brak, const std::string& auto_) {
  switch (forma) {
    case Forma::g: return format_general(static_cast<double>(v) / 1000.0, 15, sep);
    case Forma::mm10: return format_fixed(static_cast<double>(v) / 10.0, 2, sep);
    case Forma::d: return format_int(v);
    case Forma::flaga: return std::string(v != 0 ? kZaznaczone : kNiezaznaczone);
    case Forma::licznik: return v == -1 ? brak : v == 0 ? auto_ : format_int(v);
    default: return format_fixed(static_cast<double>(v) / 1000.0, 2, sep);
  }
}

int potega_formy(Forma forma) { return forma == Forma::mm10 ? 1 : forma == Forma::d ? 0 : 3; }

// Why a cell's text was not stored.
enum class Zapis { zapisany, nie_liczba, poza_zakresem };

// Stores a numeric cell into its field: an empty cell is 0; a count takes
// the count rule (words of three characters or more leave it, a short
// number sets it, anything else means none).
Zapis zapisz_liczbe(const Pole& pole, Forma forma, std::string_view tekst, char sep) {
  std::optional<std::int64_t> v;
  if (forma == Forma::licznik) {
    if (znakow(tekst) >= 3) return Zapis::zapisany;
    v = TtObjectProp::zaokr_2int(tekst, 0, sep).value_or(-1);
  } else if (trim_blanks(tekst).empty()) {
    v = 0;
  } else {
    v = TtObjectProp::zaokr_2int(trim_blanks(tekst), potega_formy(forma), sep);
    if (!v) return Zapis::nie_liczba;
  }
  return zapisz_pole(pole, *v) ? Zapis::zapisany : Zapis::poza_zakresem;
}

// Reports a text that was not stored; true when it was.
bool zglos(Zapis z, std::string_view tekst, const Pole& pole, OptionsContext& program) {
  if (z == Zapis::zapisany) return true;
  std::string komunikat;
  if (z == Zapis::nie_liczba) {
    komunikat = formatuj_jezyk(read_lang_msg(program, "msg_NotANumber", "\"%s\" nie jest poprawną liczbą."), {tekst});
  } else {
    const auto [od, do_] = zakres(pole);
    komunikat = formatuj_jezyk(
        read_lang_msg(program, "msg_ValueOutOfRangeOfField", "Wartość \"%s\" jest poza zakresem pola (od %d do %d)."),
        {tekst, od, do_});
  }
  program.messages().show(komunikat, program.tytul_programu, platform::Icon::Error);
  return false;
}

struct WierszOsadnika {
  const char* tytul;
  Forma forma;
  Pole (*pole)(mat_osadnik&);  // null: the pair of the upper radii
};

#define ZEN_POLE(expr) +[](mat_osadnik& o) -> Pole { return &o.expr; }
const std::array<WierszOsadnika, 35> wiersze_osadnika = {{
    {"Pojemność [m3]", Forma::m, ZEN_POLE(volume)},
    {"Szerokość/średnica [m]", Forma::m, ZEN_POLE(width)},
    {"Długość [m]", Forma::m, ZEN_POLE(length)},
    {"Wysokość [m]", Forma::m, ZEN_POLE(height)},
    {"Wysokość do wlotu [m]", Forma::m, ZEN_POLE(height_inlet_bottom)},
    {"Wysokość do wylotu [m]", Forma::m, ZEN_POLE(height_outlet_bottom)},
    {"Średnica wlotu/wylotu [mm]", Forma::d, ZEN_POLE(inlet_diameter)},
    {"Właz 1: szerokość/średnica [m]", Forma::m, ZEN_POLE(wlazy[0].width)},
    {"Właz 1: długość [m]", Forma::m, ZEN_POLE(wlazy[0].length)},
    {"Właz 1: odl. od lewej [m]", Forma::m, ZEN_POLE(wlazy[0].distance_from_left)},
    {"Właz 1: wysokość komina [m]", Forma::m, ZEN_POLE(wlazy[0].height)},
    {"Właz 1: wysokość nadstawki [m]", Forma::m, ZEN_POLE(wlazy[0].extension_height)},
    {"Właz 1: maks. ilość nadstawek [szt.]", Forma::licznik, ZEN_POLE(wlazy[0].max_extension_count)},
    {"Właz 2: szerokość/średnica [m]", Forma::m, ZEN_POLE(wlazy[1].width)},
    {"Właz 2: długość [m]", Forma::m, ZEN_POLE(wlazy[1].length)},
    {"Właz 2: odl. od lewej [m]", Forma::m, ZEN_POLE(wlazy[1].distance_from_left)},
    {"Właz 2: wysokość komina [m]", Forma::m, ZEN_POLE(wlazy[1].height)},
    {"Właz 2: wysokość nadstawki [m]", Forma::m, ZEN_POLE(wlazy[1].extension_height)},
    {"Właz 2: maks. ilość nadstawek [szt.]", Forma::licznik, ZEN_POLE(wlazy[1].max_extension_count)},
    {"Właz 2: średnica filtra [m]", Forma::m, ZEN_POLE(wlazy[1].filter_diameter)},
    {"Promień zaokr. górnych narożników [m]", Forma::m, nullptr},
    {"Promień zaokr. dolnych narożników [m]", Forma::m, ZEN_POLE(r_bottom)},
    {"Fundament: szerokość/średnica [m]", Forma::m, ZEN_POLE(basement_width)},
    {"Fundament: długość [m]", Forma::m, ZEN_POLE(basement_length)},
    {"Fundament: wysokość [m]", Forma::m, ZEN_POLE(basement_height)},
    {"Podpora 1: odl. od lewej [m]", Forma::m, ZEN_POLE(base1_distance_from_left)},
    {"Podpora 1: długość [m]", Forma::m, ZEN_POLE(base1_width)},
    {"Podpora 2: odl. od prawej [m]", Forma::m, ZEN_POLE(base2_distance_from_right)},
    {"Podpora 2: długość [m]", Forma::m, ZEN_POLE(base2_width)},
    {"Podpory: wysokość [m]", Forma::m, ZEN_POLE(base1_height)},
    {"Grubość ścianki [mm]", Forma::mm10, ZEN_POLE(thickness)},
    {"Przegroda 1: odl. od lewej [m]", Forma::m, ZEN_POLE(partition1_left)},
    {"Przegroda 1: wysokość [m]", Forma::m, ZEN_POLE(partition1_height)},
    {"Przegroda 2: odl. od lewej [m]", Forma::m, ZEN_POLE(partition2_left)},
    {"Przegroda 2: wysokość [m]", Forma::m, ZEN_POLE(partition2_height)},
}};
#undef ZEN_POLE

// Manhole rows; rows without a field are handled one by one.
struct WierszStudzienki {
  const char* tytul;
  char typ;
  Forma forma;
  Pole (*pole)(mat_studzienka&);
};
#define ZEN_POLE(expr) +[](mat_studzienka& s) -> Pole { return &s.expr; }
const std::array<WierszStudzienki, 24> wiersze_studzienki = {{
    {"Wysokość całkowita - H [m]", 'f', Forma::m, ZEN_POLE(height_all)},
    {"Wysokość od dna do wlotu - Ho [m]", 'f', Forma::m, ZEN_POLE(height_bottom2inlet)},
    {"Wysokość ponad teren proj. - Ht [m]", 'f', Forma::m, ZEN_POLE(height_above_terrain)},
    {"Rzędna dna [m n.p.m.]", 'f', Forma::m, ZEN_POLE(height_ordinate)},
    {"Średnica wewn. - D [m]", 'f', Forma::g, ZEN_POLE(diameter)},
    {"Średnica włazu - d [m]", 'f', Forma::m, ZEN_POLE(cover_diameter)},
    {"Odl. włazu od skraju - L [m]", 'f', Forma::m, ZEN_POLE(cover_distance_from_border)},
    {"Wysokość komina - Hk [m]", 'f', Forma::m, ZEN_POLE(cover_height)},
    {"Wysokość stożka - Hs [m]", 'f', Forma::m, ZEN_POLE(cone_height)},
    {"Wysokość nadstawki - Hn [m]", 'f', Forma::m, ZEN_POLE(extension_height)},
    {"Maks. ilość nadstawek [szt.]", 'd', Forma::licznik, ZEN_POLE(max_extension_count)},
    {"Grubość ścianki [mm]", 'f', Forma::mm10, ZEN_POLE(thickness)},
    {"Grubość dna [mm]", 'f', Forma::mm10, ZEN_POLE(bottom_thickness)},
    {"Typ", 'c', Forma::d, nullptr},
    {"Równaj właz do terenu", 'b', Forma::flaga, ZEN_POLE(anchor2ground)},
    {"Bez dna", 'b', Forma::flaga, ZEN_POLE(without_bottom)},
    {"Przepad", 'b', Forma::flaga, ZEN_POLE(drop)},
    {"Przepad - korekta Y [mm]", 'd', Forma::d, ZEN_POLE(drop_corr_y)},
    {"Przepad - średnica [m]", 'f', Forma::m, ZEN_POLE(drop_diameter)},
    {"Armatura [szt.]", 's', Forma::d, nullptr},
    {"Podniesienie armatury [m]", 'f', Forma::g, ZEN_POLE(fittings_raise)},
    {"Dopływ dodatkowy [m n.p.m./mm]", 's', Forma::d, nullptr},
    {"[auto] Dopływy", 'f', Forma::d, nullptr},
    {"[auto] Wysokość [m]", 'f', Forma::m_staly, ZEN_POLE(computed_height)},
}};
#undef ZEN_POLE
constexpr int kWierszDna = kPierwszyWierszRodzaju + 12;
constexpr int kWierszTypu = kPierwszyWierszRodzaju + 13;
constexpr int kWierszArmatury = kPierwszyWierszRodzaju + 19;
constexpr int kWierszDoplywu = kPierwszyWierszRodzaju + 21;
constexpr int kWierszDoplywow = kPierwszyWierszRodzaju + 22;

constexpr std::string_view kLicznik = "muv_none|muv_auto";
constexpr std::string_view kTypyStudzienki =
    "muv_standard|muv_distributing|muv_closing|muv_aerating|muv_watermeter|muv_pump";
constexpr std::string_view kMedia = "muv_water|muv_gas|muv_sewage|muv_heat";

struct SlowoJezyka {
  std::string_view klucz;
  std::string_view domyslne;
  char litera;
};
constexpr std::array<SlowoJezyka, 12> slowa = {{
    {"muv_none", "brak", 0},
    {"muv_auto", "auto", 0},
    {"muv_standard", "standard", 's'},
    {"muv_distributing", "rozdzielcza", 'r'},
    {"muv_closing", "zamykająca", 'z'},
    {"muv_aerating", "napowietrzająca", 'n'},
    {"muv_watermeter", "wodomierzowa", 'w'},
    {"muv_pump", "przepompownia", 'p'},
    {"muv_water", "woda", 'w'},
    {"muv_gas", "gaz", 'g'},
    {"muv_sewage", "ścieki", 's'},
    {"muv_heat", "ciepło", 'h'},
}};

std::string_view domyslne_slowo(std::string_view klucz) {
  for (const SlowoJezyka& s : slowa)
    if (s.klucz == klucz) return s.domyslne;
  return {};
}

std::vector<std::string> podziel(std::string_view tekst, std::string_view sep) {
  std::vector<std::string> w;
  std::size_t start = 0;
  while (true) {
    const std::size_t koniec = tekst.find(sep, start);
    w.emplace_back(tekst.substr(start, koniec == std::string_view::npos ? std::string_view::npos : koniec - start));
    if (koniec == std::string_view::npos) break;
    start = koniec + sep.size();
  }
  return w;
}

std::string bez(std::string_view tekst, char znak) {
  std::string w;
  for (char c : tekst)
    if (c != znak) w += c;
  return w;
}

// The first and last entry of a list joined by " .. ".
std::string pierwszy_ostatni(const std::vector<std::string>& lista) {
  if (lista.empty()) return {};
  return formatuj_jezyk("%s .. %s", {lista.front(), lista.back()});
}

std::string polacz(const std::vector<std::string>& lista, std::string_view sep) {
  std::string w;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    if (i > 0) w += sep;
    w += lista[i];
  }
  return w;
}

// The eight rows every kind shows first.
const std::vector<std::string>& tytuly_wspolne() {
  static const std::vector<std::string> t{"Typ", "Nazwa", "Opis", "Producent", "Indeks", "Materiał", "Data", "Kolor"};
  return t;
}

const std::vector<std::string>& tytuly_typoszeregu() {
  static const std::vector<std::string> t{
      "Klasa [-]", "Szereg wymiarowy SDR [-]", "Sztywność obwodowa SN [-]", "Ciśnienie nominalne PN [bar]",
      "Maks. ciśnienie rob. MOP [bar]", "Chropowatość [mm]", "Zastosowanie", "Średnice [mm]",
      "Grubości ścianki [mm]", "Długości [mm]", "Katalog [-]"};
  return t;
}

// The keys of the language file whose titles replace a parameter-text kind's
// two blocks of rows (its first and its second parameter text).
std::pair<std::string_view, std::string_view> klucze_tytulow(std::string_view rodzaj) {
  std::string_view klucz = "muv_TitlesBuilding", klucz2 = "muv_TitlesGutter";
  if (rodzaj == "nawiertka") klucz = "muv_TitlesBranch";
  else if (rodzaj == "rurociąg" || rodzaj == "trójnik") klucz = "muv_TitlesPipe";
  else if (rodzaj == "pion") klucz = "muv_TitlesStack";
  else if (rodzaj == "rów") klucz = "muv_TitlesTrench";
  else if (rodzaj == "hydrant nadz." || rodzaj == "hydrant podz.") klucz = "muv_Hydrant";
  else if (rodzaj == "grupa") klucz = "muv_FittingsGroup";
  if (rodzaj == "zestaw wodomierzowy" || rodzaj == "wejscie do budynku") klucz2 = "muv_TitlesWaterMeterSet";
  return {klucz, klucz2};
}

// The titles of the rows a block of parameter texts shows (items without a row left out).
std::vector<std::string> tytuly_parametrow(std::span<const parametr_def> defs) {
  std::vector<std::string> t;
  for (const parametr_def& d : defs)
    if (!d.tytul.empty()) t.emplace_back(d.tytul);
  return t;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> TtObjectProp::bloki_tytulow() {
  std::vector<std::pair<std::string, std::vector<std::string>>> bloki;
  const auto dodaj = [&bloki](std::string_view klucz, std::vector<std::string> tytuly) {
    if (tytuly.empty()) return;
    for (const auto& b : bloki)
      if (b.first == klucz) return;
    bloki.emplace_back(std::string(klucz), std::move(tytuly));
  };
  dodaj("muv_TitlesAdds", tytuly_wspolne());
  std::vector<std::string> t;
  for (const WierszOsadnika& r : wiersze_osadnika) t.emplace_back(r.tytul);
  dodaj("muv_TitlesTanks", std::move(t));
  t.clear();
  for (const WierszStudzienki& r : wiersze_studzienki) t.emplace_back(r.tytul);
  dodaj("muv_TitlesSumps", std::move(t));
  dodaj("muv_TitlesPipeSystem", tytuly_typoszeregu());
  // One kind of each pair of keys stands for the kinds that share it.
  for (std::string_view rodzaj : {"budynek", "rynna", "zestaw wodomierzowy", "rów", "pion", "nawiertka", "rurociąg",
                                  "hydrant nadz.", "grupa"}) {
    const parametry_rodzaju p = parametry_obiektu(rodzaj);
    const auto [klucz, klucz2] = klucze_tytulow(rodzaj);
    dodaj(klucz, tytuly_parametrow(p.var));
    dodaj(klucz2, tytuly_parametrow(p.var2));
  }
  return bloki;
}

TtObjectProp::TtObjectProp(OptionsContext& program)
    : Form("TtObjectProp", "Parametry obiektu"), sag_ObjectProps(2, 2, 1, 1), program_(program) {
  Name = "tObjectProp";
  sag_ObjectProps.set_ColWidth(0, 190);
  sag_ObjectProps.set_ColWidth(1, 187);
  sag_ObjectProps.set_ColAlignment(1, Wyrownanie::prawo);
  sag_ObjectProps.DefaultRowHeight = 18;
  sag_ObjectProps.set_Cells(0, 0, "Parametr");
  sag_ObjectProps.set_Cells(1, 0, "Wartość");
  using K = platform::ComponentKind;
  const auto skladnik = [this](const char* nazwa, K rodzaj, const char* podpis) {
    platform::Component c;
    c.name = nazwa;
    c.kind = rodzaj;
    c.caption = podpis;
    add_component(std::move(c));
  };
  skladnik("l_ObjectKind", K::Label, "Typ:");
  skladnik("b_OK", K::Caption, "OK");
  skladnik("b_Cancel", K::Caption, "&Anuluj");
  skladnik("a_ObjectFromFile", K::Action, "Otwórz z pliku...");
  skladnik("tb_SaveAs", K::Caption, "&Zapisz jako...");
  skladnik("tb_Save", K::Caption, "Zapisz");
  platform::Component siatka;
  siatka.name = "sag_ObjectProps";
  siatka.kind = K::Grid;
  siatka.grid = &sag_ObjectProps;
  add_component(std::move(siatka));
  // The rows' titles and the words of the choice lists come from [MostUsedValues].
  for (auto& [klucz, tytuly] : bloki_tytulow()) key_texts.push_back({"MostUsedValues", klucz, polacz(tytuly, "¤")});
  for (const SlowoJezyka& s : slowa)
    key_texts.push_back({"MostUsedValues", std::string(s.klucz), std::string(s.domyslne)});
}

char TtObjectProp::separator() const { return program_.okno_opcji ? program_.okno_opcji->separator : default_separator; }

std::string TtObjectProp::jezyk(std::string_view klucz, std::string_view domyslny) const {
  const std::string plik = program_.okno_opcji ? program_.okno_opcji->plik_jezyka : std::string();
  if (plik.empty()) return std::string(domyslny);
  return ini_czytaj_zapisz(plik, "MostUsedValues", klucz, domyslny);
}

void TtObjectProp::blad(const std::string& tekst) {
  program_.messages().show(tekst, program_.tytul_programu, platform::Icon::Error);
}

int TtObjectProp::biezacy_wezel() const {
  if (program_.biezacy_odcinek >= program_.odcinki.size()) return -1;
  const int row = biezacy_wiersz ? biezacy_wiersz() : 2;
  const int wez = row - 2;
  const auto& wezly = program_.odcinki[program_.biezacy_odcinek].wezly;
  return wez >= 0 && static_cast<std::size_t>(wez) < wezly.size() ? wez : -1;
}

wezel* TtObjectProp::wezel_biezacy() {
  const int wez = biezacy_wezel();
  return wez < 0 ? nullptr : &program_.odcinki[program_.biezacy_odcinek].wezly[static_cast<std::size_t>(wez)];
}

char TtObjectProp::typ_wiersza(int row) const {
  return row >= 1 && static_cast<std::size_t>(row - 1) < mat_types.size() ? mat_types[static_cast<std::size_t>(row - 1)]
                                                                          : 's';
}

const std::string& TtObjectProp::wybor_wiersza(int row) const {
  static const std::string pusty;
  return row >= 1 && static_cast<std::size_t>(row - 1) < mat_defaults.size() ? mat_defaults[static_cast<std::size_t>(row - 1)]
                                                                             : pusty;
}

void TtObjectProp::ustaw(int row, std::string tekst) {
  if (static_cast<std::size_t>(row) >= pokazane_.size()) pokazane_.resize(static_cast<std::size_t>(row) + 1);
  pokazane_[static_cast<std::size_t>(row)] = tekst;
  sag_ObjectProps.set_Cells(1, row, std::move(tekst));
}

// ---------------------------------------------------------------------------
// Opening

int TtObjectProp::otworz(CelObiektu cel_, int tag, std::string rodzaj, int indeks, std::string sciezka, int typoszereg) {
  cel = cel_;
  Tag = tag;
  l_ObjectKind_Hint = std::move(rodzaj);
  l_ObjectKind_Tag = indeks;
  sciezka_biblioteki = std::move(sciezka);
  wybrany_typoszereg = typoszereg;
  FormShow();
  return ShowModal();
}

void TtObjectProp::a_ObjectEditExecute() {
  const wezel* w = wezel_biezacy();
  if (w == nullptr || w->obiekt.empty()) return;
  const std::string rodzaj = w->obiekt;
  const int idx = znajdz_obiekt(program_, program_.biezacy_odcinek, static_cast<std::uint16_t>(biezacy_wezel()));
  otworz(CelObiektu::wezel, 1, rodzaj, idx);
}

void TtObjectProp::dodaj_wiersze(std::string_view klucz_tytulow, std::vector<std::string> tytuly, std::string typy,
                                 std::vector<std::string> wybory, bool wspolne) {
  // A language's titles replace the block's only when they are as many.
  std::string z_jezyka = jezyk(klucz_tytulow, "");
  if (!z_jezyka.empty()) {
    if (wspolne) z_jezyka = "   " + z_jezyka;
    const std::vector<std::string> nowe = podziel(z_jezyka, "¤");
    if (nowe.size() == tytuly.size())
      for (std::size_t i = 0; i < nowe.size(); ++i)
        if (!nowe[i].empty()) tytuly[i] = nowe[i];
  }
  mat_titles.insert(mat_titles.end(), tytuly.begin(), tytuly.end());
  mat_types += typy;
  wybory.resize(tytuly.size());
  mat_defaults.insert(mat_defaults.end(), wybory.begin(), wybory.end());
}

void TtObjectProp::FormShow() {
  const std::string rodzaj = male_litery(l_ObjectKind_Hint);
  tb_OpenFromFile_Enabled = cel != CelObiektu::podglad;
  tb_Save_Enabled = Tag == 0;
  mat_titles.clear();
  mat_types.clear();
  mat_defaults.clear();
  dodaj_wiersze("muv_TitlesAdds", tytuly_wspolne(), "sssssssk", {}, true);
  if (jest_obiekt2(rodzaj, "osadnikopodobne")) {
    std::vector<std::string> t, w(wiersze_osadnika.size());
    for (const WierszOsadnika& r : wiersze_osadnika) t.emplace_back(r.tytul);
    for (std::size_t i = 0; i < wiersze_osadnika.size(); ++i)
      if (wiersze_osadnika[i].forma == Forma::licznik) w[i] = kLicznik;
    dodaj_wiersze("muv_TitlesTanks", t, std::string(wiersze_osadnika.size(), 'f'), w);
  } else if (rodzaj == "sump") {
    std::vector<std::string> t, w(wiersze_studzienki.size());
    std::string typy;
    for (const WierszStudzienki& r : wiersze_studzienki) {
      t.emplace_back(r.tytul);
      typy += r.typ;
    }
    w[static_cast<std::size_t>(kWierszTypu - kPierwszyWierszRodzaju)] = kTypyStudzienki;
    w[10] = kLicznik;
    w[static_cast<std::size_t>(kWierszArmatury - kPierwszyWierszRodzaju)] = "butt_fittings";
    dodaj_wiersze("muv_TitlesSumps", t, typy, w);
  } else if (rodzaj == "pipe") {
    dodaj_wiersze("muv_TitlesPipeSystem", tytuly_typoszeregu(), "sfffffcssss",
                  {"", "", "", "", "", "", std::string(kMedia), "butt_diam", "butt_diam", "butt_diam", "butt_diam"});
  } else {
    const parametry_rodzaju p = parametry_obiektu(rodzaj);
    const auto blok = [this](std::span<const parametr_def> defs, std::string_view klucz) {
      std::vector<std::string> w;
      std::string typy;
      for (const parametr_def& d : defs) {
        if (d.tytul.empty()) continue;
        typy += d.typ;
        w.emplace_back(d.tytul == "Armatura [szt.]" ? "butt_fittings" : "");
      }
      if (!typy.empty()) dodaj_wiersze(klucz, tytuly_parametrow(defs), typy, w);
    };
    const auto [klucz, klucz2] = klucze_tytulow(rodzaj);
    blok(p.var, klucz);
    blok(p.var2, klucz2);
  }
  sag_ObjectProps.set_row_count(static_cast<int>(mat_titles.size()) + 1);
  for (std::size_t i = 0; i < mat_titles.size(); ++i) sag_ObjectProps.set_Cells(0, static_cast<int>(i) + 1, mat_titles[i]);
  for (int r = 1; r < sag_ObjectProps.RowCount; ++r) sag_ObjectProps.set_Cells(1, r, "");
  pokazane_.assign(static_cast<std::size_t>(sag_ObjectProps.RowCount), std::string());
  lb_listy_Visible = false;
  sb_ObjectParameters_Visible = false;

  obiekt_roboczy_t& r = program_.biezacy_projekt.obiekt_roboczy;
  if (Tag == 1) {
    const wezel* w = wezel_biezacy();
    if (cel == CelObiektu::typoszeregi) {
      auto& lista = program_.biezacy_projekt.typoszeregi;
      if (wybrany_typoszereg >= 0 && static_cast<std::size_t>(wybrany_typoszereg) < lista.size()) {
        const mat_rura_typosz& t = lista[static_cast<std::size_t>(wybrany_typoszereg)];
        r.typosz = t;
        r.main = t.main;
        r.adds = t.adds;
      }
    } else if (l_ObjectKind_Tag >= 0) {
      const auto idx = static_cast<std::size_t>(l_ObjectKind_Tag);
      auto& studzienki = program_.biezacy_projekt.studzienki_projektu;
      if (cel == CelObiektu::wezel && w != nullptr && jest_obiekt2(w->obiekt, "osadnikopodobne")) {
        auto& osadniki = program_.odcinki[program_.biezacy_odcinek].osadniki;
        if (idx < osadniki.size()) {
          r.osadnik = osadniki[idx];
          r.main = osadniki[idx].main;
          r.adds = osadniki[idx].adds;
          r.adds.typ = w->obiekt;
        }
      } else if (cel == CelObiektu::studzienki || (w != nullptr && male_litery(w->obiekt) == "sump")) {
        if (cel != CelObiektu::studzienki && w != nullptr)
          odswiez_studzienke(program_, program_.biezacy_odcinek, biezacy_wezel(), l_ObjectKind_Tag, true);
        if (idx < studzienki.size()) {
          r.studzienka = studzienki[idx];
          r.main = studzienki[idx].main;
          r.adds = studzienki[idx].adds;
          r.adds.typ = cel == CelObiektu::studzienki ? std::string("sump") : w->obiekt;
        }
      }
    }
    odswiez_dane_obiektu(biezacy_wezel(), false, "");
  } else {
    odswiez_dane_obiektu(biezacy_wezel(), false, sciezka_biblioteki);
  }
}

// ---------------------------------------------------------------------------
// Display

void TtObjectProp::pokaz_osadnik() {
  mat_osadnik& o = program_.biezacy_projekt.obiekt_roboczy.osadnik;
  const char sep = separator();
  const std::string brak = jezyk("muv_none", "brak"), auto_ = jezyk("muv_auto", "auto");
  for (std::size_t i = 0; i < wiersze_osadnika.size(); ++i) {
    const int row = kPierwszyWierszRodzaju + static_cast<int>(i);
    const WierszOsadnika& w = wiersze_osadnika[i];
    if (w.pole == nullptr) {
      ustaw(row, zlacz(o.r_top[0] / 1000.0, o.r_top[1] / 1000.0, 2, sep));
      continue;
    }
    ustaw(row, tekst_pola(w.forma, odczytaj(w.pole(o)), sep, brak, auto_));
  }
}

void TtObjectProp::pokaz_studzienke() {
  mat_studzienka& s = program_.biezacy_projekt.obiekt_roboczy.studzienka;
  const char sep = separator();
  const std::string brak = jezyk("muv_none", "brak"), auto_ = jezyk("muv_auto", "auto");
  for (std::size_t i = 0; i < wiersze_studzienki.size(); ++i) {
    const int row = kPierwszyWierszRodzaju + static_cast<int>(i);
    const WierszStudzienki& w = wiersze_studzienki[i];
    if (row == kWierszTypu) {
      std::string slowo;
      append_utf8(slowo, s.kind);
      for (const SlowoJezyka& k : slowa)
        if (k.litera != 0 && k.klucz != "muv_water" && k.klucz != "muv_gas" && k.klucz != "muv_sewage" &&
            k.klucz != "muv_heat" && static_cast<char16_t>(k.litera) == s.kind)
          slowo = jezyk(k.klucz, k.domyslne);
      ustaw(row, slowo);
    } else if (row == kWierszArmatury) {
      ustaw(row, format_int(s.fittings_count));
    } else if (row == kWierszDoplywu) {
      ustaw(row, s.extra_inflow);
    } else if (row == kWierszDoplywow) {
      std::vector<std::string> wpisy = podziel(s.inlet_inverts, "\x1E");
      if (!wpisy.empty() && wpisy.back().empty()) wpisy.pop_back();
      ustaw(row, polacz(wpisy, "; "));
    } else {
      ustaw(row, tekst_pola(w.forma, odczytaj(w.pole(s)), sep, brak, auto_));
    }
  }
}

void TtObjectProp::pokaz_typoszereg() {
  const mat_rura_typosz& t = program_.biezacy_projekt.obiekt_roboczy.typosz;
  int row = kPierwszyWierszRodzaju;
  for (const std::string* tekst : {&t.klasa, &t.sdr, &t.sn, &t.pn, &t.mop, &t.roughness}) ustaw(row++, *tekst);
  std::string medium = t.medium;
  for (const char* klucz : {"muv_water", "muv_gas", "muv_sewage", "muv_heat"})
    if (t.medium.size() == 1 && t.medium[0] == klucz[4]) medium = jezyk(klucz, domyslne_slowo(klucz));
  ustaw(row++, medium);
  ustaw(row++, pierwszy_ostatni(t.srednice));
  ustaw(row++, pierwszy_ostatni(t.grubosci));
  ustaw(row++, polacz(t.dlugosci, "\r\n"));
  ustaw(row++, polacz(t.indeksy, "\r\n"));
}

void TtObjectProp::odswiez_dane_obiektu(int wez, bool, const std::string& sciezka) {
  tb_Save_Enabled = cel == CelObiektu::podglad;
  const std::string rodzaj = male_litery(l_ObjectKind_Hint);
  obiekt_roboczy_t& r = program_.biezacy_projekt.obiekt_roboczy;
  if (program_.biezacy_odcinek >= program_.odcinki.size()) return;
  const auto& odc = program_.odcinki[program_.biezacy_odcinek];
  const wezel* w = wez >= 0 && static_cast<std::size_t>(wez) < odc.wezly.size() ? &odc.wezly[static_cast<std::size_t>(wez)]
                                                                               : nullptr;
  std::optional<WezelObiektu> dla;
  if (w != nullptr) dla = WezelObiektu{w->wez, w->id};
  std::optional<PlikObiektu> plik;
  if (!sciezka.empty()) {
    plik = wczytaj_plik_obiektu(sciezka);
    if (!plik) {
      blad(komunikat_nieodczytanego_pliku(program_.komunikaty_jezyka, sciezka));
      return;
    }
    if (!jest_plikiem_obiektu(*plik)) {
      blad(formatuj_jezyk(read_lang_msg(program_, "msg_NotAnObjectFile", "To nie jest plik obiektu: %s"), {sciezka}));
      return;
    }
  }
  const bool zmienne = jest_obiekt2(rodzaj, "vars") && rodzaj != "sump";
  if (jest_obiekt2(rodzaj, "osadnikopodobne")) {
    if (plik) czytaj_dane_osadnik(*plik, r.osadnik, r, dla);
    pokaz_osadnik();
  } else if (rodzaj == "sump") {
    if (plik) czytaj_dane_studzienka(*plik, r.studzienka, r, dla);
    pokaz_studzienke();
  } else if (rodzaj == "pipe") {
    if (plik) czytaj_dane_typosz(*plik, r.typosz, r, dla, separator());
    pokaz_typoszereg();
  } else if (!odc.wezly.empty() || plik) {
    TekstyParametrow teksty;
    if (plik) {
      teksty = czytaj_dane_vars(*plik, r, dla, separator());
    } else {
      czysc_Mat_adds(r.adds);
      r.main.nazwa.clear();
      if (w != nullptr) {
        r.adds.typ = w->obiekt;
        teksty = {w->var, w->var2};
      }
    }
    std::vector<std::string> wartosci = podziel(teksty.var + teksty.var2, "|");
    // The piece after the last "|" is no item.
    if (!wartosci.empty() && wartosci.back().empty()) wartosci.pop_back();
    const std::size_t wierszy = static_cast<std::size_t>(std::max(0, sag_ObjectProps.RowCount - kPierwszyWierszRodzaju));
    while (wartosci.size() < wierszy) {
      if (!teksty.var.empty()) wartosci.emplace_back();
      else wartosci.insert(wartosci.begin(), std::string());
    }
    for (std::size_t i = 0; i < wierszy; ++i) {
      const int row = kPierwszyWierszRodzaju + static_cast<int>(i);
      const std::string& v = wartosci[i];
      switch (typ_wiersza(row)) {
        case 'b': ustaw(row, std::string(v == "1" ? kZaznaczone : kNiezaznaczone)); break;
        case 'f': ustaw(row, v.empty() ? std::string("auto") : popraw_separator(v, separator())); break;
        default: ustaw(row, v.empty() ? std::string("auto") : v); break;
      }
    }
  }
  ustaw(1, obiekt2nazwa(program_, r.adds.typ, false));
  ustaw(2, r.main.nazwa);
  ustaw(3, r.adds.opis);
  ustaw(4, r.adds.producent);
  ustaw(5, r.adds.indeks);
  ustaw(6, r.adds.material);
  ustaw(7, r.adds.data);
  ustaw(8, read_lang_msg(program_, "msg_ClickToChoose", "Kliknij, aby wybrać..."));
  // Parameter-text kinds keep no producer, index, material, date or colour.
  if (zmienne)
    for (int row = 4; row <= 8; ++row) ustaw(row, std::string(kNieuzywane));
  Refresh();
}

// ---------------------------------------------------------------------------
// Editing

std::optional<std::int64_t> TtObjectProp::zaokr_2int(std::string_view tekst, int potega, char separator) {
  std::optional<double> v = parse_real(tekst, separator);
  if (!v) v = parse_real_any(tekst);
  if (!v) return std::nullopt;
  double x = *v;
  for (int i = 0; i < potega; ++i) x *= 10;
  return parse_int64(formatuj_zaokr(0, x, separator));
}

bool TtObjectProp::zapisz_osadnik(int row, const std::string& tekst) {
  mat_osadnik& o = program_.biezacy_projekt.obiekt_roboczy.osadnik;
  const WierszOsadnika& w = wiersze_osadnika[static_cast<std::size_t>(row - kPierwszyWierszRodzaju)];
  const char sep = separator();
  if (w.pole == nullptr) {
    // The upper radii: one number for both, or "left/right".
    const std::vector<std::string> strony = podziel(tekst, "/");
    std::int32_t l = 0, p = 0;
    if (!zglos(zapisz_liczbe(Pole(&l), Forma::m, strony[0], sep), tekst, Pole(&l), program_)) return false;
    p = l;
    if (strony.size() > 1 && !zglos(zapisz_liczbe(Pole(&p), Forma::m, strony[1], sep), tekst, Pole(&p), program_))
      return false;
    o.r_top = {l, p};
    return true;
  }
  return zglos(zapisz_liczbe(w.pole(o), w.forma, tekst, sep), tekst, w.pole(o), program_);
}

bool TtObjectProp::zapisz_studzienke(int row, const std::string& tekst) {
  mat_studzienka& s = program_.biezacy_projekt.obiekt_roboczy.studzienka;
  const WierszStudzienki& w = wiersze_studzienki[static_cast<std::size_t>(row - kPierwszyWierszRodzaju)];
  const char sep = separator();
  if (row == kWierszTypu || row == kWierszDoplywow || w.forma == Forma::m_staly) return true;
  if (row == kWierszArmatury) {
    if (tekst.empty()) {
      s.fittings.clear();
      s.fittings_count = 0;
    } else if (tekst.find(';') != std::string::npos) {
      s.fittings = tekst;
      s.fittings_count = liczba_armatury(tekst);
    }
    return true;
  }
  if (row == kWierszDoplywu) {
    s.extra_inflow = popraw_separator(tekst, sep);
    return true;
  }
  const Pole pole = w.pole(s);
  if (w.forma == Forma::flaga) return zapisz_pole(pole, tekst == kZaznaczone ? 1 : 0);
  return zglos(zapisz_liczbe(pole, w.forma, row == kWierszDna ? bez(tekst, '-') : tekst, sep), tekst, pole, program_);
}

void TtObjectProp::sag_ObjectPropsAfterEdit(int row) {
  if (row < 1 || row >= sag_ObjectProps.RowCount) return;
  const std::string tekst = sag_ObjectProps.Cells(1, row);
  const std::string rodzaj = male_litery(l_ObjectKind_Hint);
  const bool zmienne = jest_obiekt2(rodzaj, "vars") && rodzaj != "sump";
  if (zmienne && row >= kPierwszyWierszRodzaju) {
    if (tekst.empty()) sag_ObjectProps.set_Cells(1, row, "auto");
    return;
  }
  // A cell left as it was shown stores nothing: a value shown rounded stays
  // as it is stored. The column is shown again all the same, since a choice
  // from a list changes the record without changing the cell.
  const bool bez_zmian =
      static_cast<std::size_t>(row) < pokazane_.size() && tekst == pokazane_[static_cast<std::size_t>(row)];
  obiekt_roboczy_t& r = program_.biezacy_projekt.obiekt_roboczy;
  if (!bez_zmian) {
    switch (row) {
      case 2: r.main.nazwa = tekst; break;
      case 3: r.adds.opis = tekst; break;
      case 4: r.adds.producent = tekst; break;
      case 5: r.adds.indeks = tekst; break;
      case 6: r.adds.material = tekst; break;
      case 7: r.adds.data = tekst; break;
      default:
        if (row >= kPierwszyWierszRodzaju) {
          if (jest_obiekt2(rodzaj, "osadnikopodobne")) {
            zapisz_osadnik(row, tekst);
          } else if (rodzaj == "sump") {
            zapisz_studzienke(row, tekst);
          } else if (rodzaj == "pipe" && row < kPierwszyWierszRodzaju + 6) {
            std::string* pola[] = {&r.typosz.klasa, &r.typosz.sdr, &r.typosz.sn,
                                   &r.typosz.pn,    &r.typosz.mop, &r.typosz.roughness};
            *pola[row - kPierwszyWierszRodzaju] = tekst;
          }
        }
        break;
    }
  }
  if (!zmienne) odswiez_dane_obiektu(biezacy_wezel(), false, "");
}

std::string TtObjectProp::make_vars(int od, int do_) const {
  std::string wynik;
  bool cos = false;
  for (int row = od; row <= do_; ++row) {
    std::string v = sag_ObjectProps.Cells(1, row);
    if (v == "auto") v.clear();
    else if (v == kZaznaczone) v = "1";
    else if (v == kNiezaznaczone) v = "0";
    if (!v.empty() && v != "0") cos = true;
    wynik += v + "|";
  }
  return cos ? wynik : std::string();
}

std::string TtObjectProp::teksty_wierszy(int od, int do_) const {
  std::string wynik;
  for (int row = od; row <= do_; ++row) wynik += sag_ObjectProps.Cells(1, row) + "|";
  return wynik;
}

WygladWlasciwosci TtObjectProp::sag_ObjectPropsGetCellParams(int col, int row) const {
  WygladWlasciwosci w;
  w.pogrubiona = row == 1;
  w.linia_nad = row == kPierwszyWierszRodzaju;
  if (col == 1 && sag_ObjectProps.Cells(1, row) == kNieuzywane) {
    w.tlo = kSzary;
    w.tekst = kSzary;
  } else if (col == 1 && typ_wiersza(row) == 'k') {
    w.tlo = program_.biezacy_projekt.obiekt_roboczy.adds.kolor;
  }
  return w;
}

bool TtObjectProp::sag_ObjectPropsCanEdit(int col, int row) const {
  if (col != 1 || row <= 1 || row >= sag_ObjectProps.RowCount) return false;
  return sag_ObjectProps.Cells(1, row) != kNieuzywane && typ_wiersza(row) != 'k';
}

void TtObjectProp::sag_ObjectPropsSelectCell(int, int row) {
  lb_listy_Visible = false;
  const std::string& wybor = wybor_wiersza(row);
  sb_ObjectParameters_Visible = wybor.rfind("butt", 0) == 0;
  sb_ObjectParameters_Row = sb_ObjectParameters_Visible ? row : -1;
  sb_ObjectParameters_Hint = sb_ObjectParameters_Visible ? wybor : std::string();
}

void TtObjectProp::sb_ObjectParametersClick() {
  if (!sb_ObjectParameters_Visible) return;
  if (otworz_przycisk) otworz_przycisk(sb_ObjectParameters_Hint);
  odswiez_dane_obiektu(biezacy_wezel(), false, "");
}

void TtObjectProp::sag_ObjectPropsClick(int row) {
  if (row < 1 || row >= sag_ObjectProps.RowCount) return;
  if (typ_wiersza(row) == 'b' && sag_ObjectProps.Cells(1, row) != kNieuzywane) {
    sag_ObjectProps.set_Cells(1, row, std::string(sag_ObjectProps.Cells(1, row) == kZaznaczone ? kNiezaznaczone : kZaznaczone));
    sag_ObjectPropsAfterEdit(row);
  } else if (typ_wiersza(row) == 'k' && program_.platform.colour_dialog != nullptr) {
    mat_adds& a = program_.biezacy_projekt.obiekt_roboczy.adds;
    if (const auto kolor = program_.platform.colour_dialog->choose(a.kolor)) {
      a.kolor = *kolor;
      if (tcolor2cadcolor) a.kolor_cad = tcolor2cadcolor(*kolor);
    }
  }
  Refresh();
}

bool TtObjectProp::sag_ObjectPropsKeyDown(int key, bool ctrl, bool edytowana) {
  if (ctrl && key == kEnter) {
    b_OKClick();
    ModalResult = platform::mrOk;
    Hide();
    return true;
  }
  const int row = sag_ObjectProps.Row;
  if (lb_listy_Visible && edytowana) {
    switch (key) {
      case kEnter: lb_listyWybierz(); return true;
      case kEscape: lb_listy_Visible = false; return true;
      case kGora: lb_listy_ItemIndex = std::max(0, lb_listy_ItemIndex - 1); return true;
      case kDol:
        lb_listy_ItemIndex = std::min(static_cast<int>(lb_listy_Items.size()) - 1, lb_listy_ItemIndex + 1);
        return true;
      case kLewo:
      case kPrawo:
      case kDelete: return false;
      default: return true;
    }
  }
  if ((key == kEnter || key == kF3) && wybor_wiersza(row).rfind("butt", 0) == 0) {
    sag_ObjectPropsSelectCell(1, row);
    sb_ObjectParametersClick();
    return true;
  }
  if (key == kSpacja && !edytowana && (typ_wiersza(row) == 'b' || typ_wiersza(row) == 'k')) {
    sag_ObjectPropsClick(row);
    return true;
  }
  if (key == kDelete && !edytowana && (typ_wiersza(row) == 'd' || typ_wiersza(row) == 'f') &&
      sag_ObjectPropsCanEdit(1, row)) {
    sag_ObjectProps.set_Cells(1, row, "");
    return true;
  }
  return false;
}

char32_t TtObjectProp::sag_ObjectPropsKeyPress(char32_t key, std::string_view tekst) {
  if (key == U'|') return 0;
  if (typ_wiersza(sag_ObjectProps.Row) == 's') return key;
  const char sep = separator();
  if (key == U',' || key == U'.') key = static_cast<char32_t>(sep);
  if (key == static_cast<char32_t>(sep)) {
    if (tekst.find(sep) != std::string_view::npos && !ukosnik_po_separatorze_) return 0;
    ukosnik_po_separatorze_ = false;
    return key;
  }
  if (key == U'/') {
    if (tekst.find('/') != std::string_view::npos) return 0;
    ukosnik_po_separatorze_ = true;
    return key;
  }
  if (key == kBackspace || key == kEnter || key == U'-' || key == U'm' || (key >= U'0' && key <= U'9')) return key;
  return 0;
}

void TtObjectProp::sag_ObjectPropsKeyUp(int row, std::string_view tekst) {
  const std::string& wybor = wybor_wiersza(row);
  if (wybor.rfind("muv", 0) != 0 || lb_listy_Visible || !tekst.empty()) return;
  lb_listy_Items.clear();
  for (const std::string& klucz : podziel(wybor, "|")) lb_listy_Items.push_back(klucz + "=" + jezyk(klucz, domyslne_slowo(klucz)));
  lb_listy_ItemIndex = 0;
  lb_listy_Row = row;
  lb_listy_Visible = true;
}

std::string TtObjectProp::tekst_pozycji(const std::string& pozycja) {
  const std::size_t p = pozycja.find('=');
  return p == std::string::npos ? pozycja : pozycja.substr(p + 1);
}

void TtObjectProp::lb_listyWybierz() {
  if (!lb_listy_Visible || lb_listy_ItemIndex < 0 || static_cast<std::size_t>(lb_listy_ItemIndex) >= lb_listy_Items.size())
    return;
  const std::string& pozycja = lb_listy_Items[static_cast<std::size_t>(lb_listy_ItemIndex)];
  const std::string klucz = pozycja.substr(0, pozycja.find('='));
  obiekt_roboczy_t& r = program_.biezacy_projekt.obiekt_roboczy;
  const int row = lb_listy_Row;
  if (klucz == "muv_none") sag_ObjectProps.set_Cells(1, row, "-1");
  else if (klucz == "muv_auto") sag_ObjectProps.set_Cells(1, row, "0");
  else if (male_litery(l_ObjectKind_Hint) == "pipe" && klucz.size() > 4) r.typosz.medium = std::string(1, klucz[4]);
  else
    for (const SlowoJezyka& s : slowa)
      if (s.klucz == klucz && s.litera != 0) r.studzienka.kind = static_cast<char16_t>(s.litera);
  lb_listy_Visible = false;
  sag_ObjectPropsAfterEdit(row);
  Refresh();
}

// ---------------------------------------------------------------------------
// Storing

int TtObjectProp::wiersze_var2() const {
  const std::string rodzaj = male_litery(l_ObjectKind_Hint);
  if (rodzaj == "rynna") return 1;
  if (rodzaj == "zestaw wodomierzowy" || rodzaj == "wejscie do budynku") return 2;
  return 0;
}

void TtObjectProp::b_OKClick() {
  if (zakoncz_edycje) zakoncz_edycje();
  obiekt_roboczy_t& r = program_.biezacy_projekt.obiekt_roboczy;
  projekt& proj = program_.biezacy_projekt;
  // A library preview only shows the object: the library's own confirmation stores it.
  if (cel == CelObiektu::podglad) return;
  if (cel == CelObiektu::typoszeregi) {
    mat_rura_typosz* cel_ = nullptr;
    if (Tag == 1) {
      if (wybrany_typoszereg >= 0 && static_cast<std::size_t>(wybrany_typoszereg) < proj.typoszeregi.size())
        cel_ = &proj.typoszeregi[static_cast<std::size_t>(wybrany_typoszereg)];
    } else {
      // Numbers skip the profiles' "none" and stop where a node's field ends.
      const auto numer = nowy_numer_typoszeregu(proj.nastepny_typosz, proj.typoszeregi);
      if (!numer) {
        blad(read_lang_msg(program_, "msg_TooManyPipeSystems", "Nie można dodać kolejnego typoszeregu."));
        return;
      }
      r.main.kod = *numer;
      cel_ = &proj.typoszeregi.emplace_back();
    }
    if (cel_ == nullptr) return;
    // A full copy: the stored system's lists are its own.
    *cel_ = r.typosz;
    cel_->main = r.main;
    cel_->adds = r.adds;
    if (Tag == 1 && a_SetAsDefault) a_SetAsDefault();
    return;
  }

  const bool z_okna_studzienek = cel == CelObiektu::studzienki;
  if (program_.biezacy_odcinek >= program_.odcinki.size()) return;
  if (program_.odcinki[program_.biezacy_odcinek].wezly.empty() && !z_okna_studzienek && wstaw_wezel) wstaw_wezel();
  odcinek& odc = program_.odcinki[program_.biezacy_odcinek];
  const int wez = biezacy_wezel();
  wezel* w = wez >= 0 ? &odc.wezly[static_cast<std::size_t>(wez)] : nullptr;
  const std::uint16_t id = w != nullptr ? w->id : 0;
  const std::string rodzaj = male_litery(l_ObjectKind_Hint);
  // A manhole that would be new is refused before anything changes while the
  // project's list holds what its file can.
  if (z_okna_studzienek || (w != nullptr && male_litery(w->obiekt) == "sump")) {
    const auto& st = proj.studzienki_projektu;
    const int idx = st.empty()           ? -1
                    : z_okna_studzienek ? l_ObjectKind_Tag
                                        : znajdz_obiekt(program_, program_.biezacy_odcinek, static_cast<std::uint16_t>(wez));
    if ((idx < 0 || static_cast<std::size_t>(idx) >= st.size()) && !miejsce_na_studzienki(program_, 1)) return;
  }

  // A tank: the profile's tank of the node, or a new one.
  if (!z_okna_studzienek && w != nullptr && jest_obiekt2(w->obiekt, "osadnikopodobne")) {
    auto& osadniki = odc.osadniki;
    auto it = std::find_if(osadniki.begin(), osadniki.end(), [id](const mat_osadnik& o) { return o.adds.id_wezla == id; });
    mat_osadnik& o = it != osadniki.end() ? *it : osadniki.emplace_back();
    o = r.osadnik;
    o.main = r.main;
    o.adds = r.adds;
    // The tank belongs to its node by the node's id.
    o.adds.id_wezla = id;
    if (Tag == 1) {
      const std::uint16_t L = o.length != 0 ? o.length : o.width;
      w->dlug = L / 1000.0;
      // A tank without length or width has no slope of its own: the node keeps its.
      if (L != 0)
        w->spad = program_.ustawienia_przeliczenia.mnoznik_spadku * 100.0 *
                  (static_cast<double>(o.height_inlet_bottom) - o.height_outlet_bottom) / L;
      w->obiekt = r.adds.typ;
    }
  }

  // A manhole.
  if (z_okna_studzienek || (w != nullptr && male_litery(w->obiekt) == "sump")) {
    auto& studzienki = proj.studzienki_projektu;
    int idx = -1;
    if (!studzienki.empty()) {
      if (z_okna_studzienek) idx = l_ObjectKind_Tag;
      else idx = znajdz_obiekt(program_, program_.biezacy_odcinek, static_cast<std::uint16_t>(wez));
    }
    if (idx < 0 || static_cast<std::size_t>(idx) >= studzienki.size()) {
      studzienki.emplace_back();
      idx = static_cast<int>(studzienki.size()) - 1;
    }
    // Linking from the manholes window is the node chooser's: the grid's node
    // there is not the manhole's.
    if (!z_okna_studzienek && !link_zawiera(r.studzienka.inlets, odc.idp, id)) dopisz_link(r.studzienka.inlets, odc.idp, id);
    mat_studzienka& s = studzienki[static_cast<std::size_t>(idx)];
    s = r.studzienka;
    s.main = r.main;
    s.adds = r.adds;
    if (!z_okna_studzienek && w != nullptr) {
      if (w->kom.empty()) w->kom = r.main.nazwa;
      if (r.studzienka.kind == u'r' && program_.okno_opcji != nullptr) {
        const OptionStore& k = program_.okno_opcji->kontrolki;
        const bool drenaz = k.item_index({kOknoGlowne, "PageControl2"}) == 0;
        w->dlug = k.value({kOknoGlowne, drenaz ? "tb_DrainageTrenchLength" : "tb_SandFilterLength"});
        w->spad = program_.ustawienia_przeliczenia.mnoznik_spadku;
        w->mat = "Drenaż PCV";
      }
      zmien_wartosc_wezla_1par(program_, "obiekt", "Obiekt", w->obiekt, w->wez);
      s.adds.wezly = w->wez;
    }
  }

  // Parameter texts, by the dialog's kind.
  if (w != nullptr && jest_obiekt2(rodzaj, "vars") && rodzaj != "sump" && !jest_obiekt2(rodzaj, "osadnikopodobne")) {
    const int r2 = wiersze_var2();
    const int ostatni = sag_ObjectProps.RowCount - 1;
    w->var = make_vars(kPierwszyWierszRodzaju, ostatni - r2);
    if (r2 > 0) w->var2 = make_vars(ostatni - r2 + 1, ostatni);
  }

  if (!z_okna_studzienek && program_.obserwator != nullptr)
    program_.obserwator->odswiez_dane(program_.biezacy_odcinek, program_.biezacy_odcinek, false);
}

void TtObjectProp::b_CancelClick() {
  // Only a new object put on the node for this dialog is taken off again.
  if (Tag != 0 || cel != CelObiektu::wezel) return;
  if (wezel* w = wezel_biezacy()) {
    w->obiekt.clear();
    w->wez.clear();
    if (program_.obserwator != nullptr)
      program_.obserwator->odswiez_dane(program_.biezacy_odcinek, program_.biezacy_odcinek, false);
  }
}

WynikZapisuObiektu TtObjectProp::SaveObject(const std::string& sciezka) {
  if (zakoncz_edycje) zakoncz_edycje();
  const std::string rodzaj = male_litery(l_ObjectKind_Hint);
  TekstyParametrow teksty;
  if (jest_obiekt2(rodzaj, "vars") && rodzaj != "sump" && !jest_obiekt2(rodzaj, "osadnikopodobne")) {
    const int r2 = wiersze_var2();
    const int ostatni = sag_ObjectProps.RowCount - 1;
    teksty.var = teksty_wierszy(kPierwszyWierszRodzaju, ostatni - r2);
    if (r2 > 0) teksty.var2 = teksty_wierszy(ostatni - r2 + 1, ostatni);
  }
  return zapisz_obiekt(sciezka, program_.biezacy_projekt.obiekt_roboczy, rodzaj, teksty, program_.komunikaty_jezyka);
}

void TtObjectProp::tb_SaveClick() {
  if (sciezka_biblioteki.empty()) return;
  const WynikZapisuObiektu w = SaveObject(sciezka_biblioteki);
  if (!w.zapisany) {
    blad(w.blad);
    return;
  }
  const obiekt_roboczy_t& r = program_.biezacy_projekt.obiekt_roboczy;
  if (wpis_biblioteki) wpis_biblioteki(sciezka_biblioteki, r.main, r.adds);
}

void TtObjectProp::tb_SaveAsClick() {
  if (program_.platform.file_dialogs == nullptr) return;
  platform::FileDialogRequest z;
  z.default_ext = "zeo";
  z.filter = read_lang_msg(program_, "d_ObjectFilter", "Zentaril - obiekt (*.zeo)|*.zeo");
  z.title = read_lang_msg(program_, "d_ObjectSave", "Zapisz obiekt");
  z.initial_dir = program_.katalog_konfiguracji + "objects/";
  const auto sciezka = program_.platform.file_dialogs->save_file(z);
  if (!sciezka) return;
  const WynikZapisuObiektu w = SaveObject(*sciezka);
  if (!w.zapisany) {
    blad(w.blad);
    return;
  }
  program_.messages().show(read_lang_msg(program_, "msg_ObjectSaveSuccess", "Obiekt zapisany pomyślnie."),
                           program_.tytul_programu, platform::Icon::None);
}

void TtObjectProp::a_ObjectFromFileExecute() {
  if (!tb_OpenFromFile_Enabled || !otworz_biblioteke) return;
  if (otworz_biblioteke(l_ObjectKind_Hint)) odswiez_dane_obiektu(biezacy_wezel(), false, "");
}

}  // namespace zen

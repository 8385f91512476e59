/*
 * Fills the "@_" tags of document templates with figures and texts from the project, the options
 * and the main window. wypelnij_linie walks one line, takes each tag's name from nazwa_znacznika
 * and passes it to zamien, which strips the suffixes, asks wartosc for the value and then applies
 * the suffixes to it. wartosc tries designers, profile tags, the fixed dictionary and the cost
 * estimate, in that order. A tag that fails throws, and wypelnij_linie turns that into an entry in
 * diagnostyka and an empty value. zamien leaves the apostrophe flag, the yes/no texts and the
 * decimals in members before it calls wartosc, so they describe the tag being worked on at that
 * moment.
 */
#include "documents/ttskojarzone.h"

#include "configuration/options_context.h"
#include "configuration/table_rows.h"
#include "configuration/ttopcje.h"
#include "documents/amount_in_words.h"
#include "model/cell_codec.h"
#include "model/columns.h"
#include "model/encoding.h"
#include "model/node_ops.h"
#include "model/object_kinds.h"
#include "model/project_description.h"
#include "model/tag_text.h"
#include "model/warnings.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cctype>
#include <cmath>
#include <ctime>
#include <unordered_map>

namespace zen {

namespace {

// Stands in whenever no source is set, so that zrodla_ can be used without a null check. It has
// static storage, so its address stays good for as long as a window holds it.
const ZrodlaZnacznikow kBezZrodel;

// A date in a short form such as "dd.mm.yyyy": "d" and "m" give the day and
// the month ("dd", "mm" two digits), "yy" the year's last two digits, "yyyy"
// the whole year; any other character stands as it is.
std::string data_krotka(std::string_view wzor, const std::tm& tm) {
  // The pattern is read in runs of one repeated letter, and the run's length picks the form. For 5
  // March 2024 "dd.mm.yyyy" gives "05.03.2024" and "d.m.yy" gives "5.3.24"; a run of three "y"
  // already gives the whole year.
  std::string out;
  for (std::size_t i = 0; i < wzor.size();) {
    // Lowered for the comparison alone: "DD" works like "dd", while other characters are copied
    // below from the pattern with their case kept.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(wzor[i])));
    std::size_t n = 1;
    while (i + n < wzor.size() && std::tolower(static_cast<unsigned char>(wzor[i + n])) == c) ++n;
    const auto cyfry = [&](int v, std::size_t szerokosc) {
      // Zeros are added but digits are not cut, so a single "d" on the 15th still gives "15".
      std::string t = std::to_string(v);
      if (t.size() < szerokosc) t.insert(0, szerokosc - t.size(), '0');
      out += t;
    };
    // std::tm counts months from 0 and years from 1900, hence the additions here.
    if (c == 'd') cyfry(tm.tm_mday, n >= 2 ? 2 : 1);
    else if (c == 'm') cyfry(tm.tm_mon + 1, n >= 2 ? 2 : 1);
    else if (c == 'y' && n >= 3) cyfry(tm.tm_year + 1900, 4);
    else if (c == 'y') cyfry((tm.tm_year + 1900) % 100, 2);
    else out.append(wzor.substr(i, n));
    i += n;
  }
  return out;
}

// Characters that end a tag name in running text. The bar, apostrophe, "#", "$" and underscore are
// left out because they belong to a tag's name or its suffixes. A full stop or comma after a tag
// ends it and stays in the document.
bool ogranicznik(char32_t c) {
  switch (c) {
    case 0x09: case 0x0D: case 0x0E: case 0x0F: case 0x20: case 0x22: case 0x3B: case 0x3C: case 0x3E:
    case 0x40: case 0x5B: case 0x5D: case 0x5E: case 0x7E: case 0x84: case 0x94:
      return true;
    default:
      // This range is the brackets, "*", "+", ",", "-", "." and "/", so "@_a/@_b" is two tags with
      // a slash between them.
      return c >= 0x28 && c <= 0x2F;
  }
}

// The families of this dictionary. A tag name belongs to one family only.
enum class Rodzina : std::uint8_t {
  opis,           // project description
  firma,          // company
  stat_profilu,   // statistics of the current profile
  stat_projektu,  // project totals
  oczyszczalnia,  // treatment plant and trench
  numer_wiersza,  // numbers of the enclosing blocks
  parametr,       // object parameters v1..v8
  biblioteka,     // object library
  rysunek,        // drawing and profile
};

// What a dictionary name leads to. The meaning of `i` depends on the family: mostly a position in
// that family's table, but a grid row for the company, a code from 1 to 4 for row numbers and a
// Rysunek value for drawings.
struct Wpis {
  Rodzina rodzina;
  int i;
};

// Rows of the families, each a Polish and an English name (empty: none).
using Nazwy = std::pair<std::string_view, std::string_view>;

// The order is that of the rows of the options grid "sag_Company", beginning at row 1. Moving an
// entry makes its tag read another row.
constexpr std::array<Nazwy, 11> kFirma = {{
    {"firma_nazwa", "company_name"}, {"firma_miejscowosc", "company_place"}, {"firma_kod", "company_zip_code"},
    {"firma_poczta", "company_post"}, {"firma_telefon", "company_phone"}, {"firma_fax", "company_fax"},
    {"firma_mail", "company_mail"}, {"firma_wwww", "company_www"}, {"firma_wlasne1", "company_user1"},
    {"firma_wlasne2", "company_user2"}, {"firma_wlasne3", "company_user3"},
}};

// The member pointer lets one line in wartosc serve all rows of the table; a new figure of this
// kind needs just a row here.
struct StatProfilu {
  Nazwy nazwy;
  double odcinek::*pole;
  int miejsca;
};
// The number of sections is held as a double like the rest, so it has 0 decimals here to be
// written as a whole number.
const std::array<StatProfilu, 15> kStatProfilu = {{
    {{"stat_objetosc_wymiany", "stat_volume_to_exchange"}, &odcinek::stat_objetosc_wymiany, 2},
    {{"stat_objetosc_nasypow", "stat_volume_embankment"}, &odcinek::stat_objetosc_nasypow, 2},
    {{"stat_objetosc_wykopow", "stat_volume_excavation"}, &odcinek::stat_objetosc_wykopow, 2},
    {{"stat_objetosc_obsypki", "stat_volume_sidefill"}, &odcinek::stat_objetosc_obsypki, 2},
    {{"stat_objetosc_podsypki", "stat_volume_bedding"}, &odcinek::stat_objetosc_podsypki, 2},
    {{"stat_powierzchnia_uzbrojenia", "stat_infrastructure_area"}, &odcinek::stat_powierzchnia_uzbrojenia, 2},
    {{"stat_powierzchnia_darni", "stat_area"}, &odcinek::stat_powierzchnia_darni, 2},
    {{"stat_powierzchnia_scian", "stat_walls_area"}, &odcinek::stat_powierzchnia_scian, 2},
    {{"stat_zaglebienie_maks", "stat_depth_max"}, &odcinek::stat_zaglebienie_maks, 2},
    {{"stat_zaglebienie_min", "stat_depth_min"}, &odcinek::stat_zaglebienie_min, 2},
    {{"stat_spadek_maks", "stat_slope_max"}, &odcinek::stat_spadek_maks, 2},
    {{"stat_spadek_min", "stat_slope_min"}, &odcinek::stat_spadek_min, 2},
    {{"stat_dlugosc", "stat_length"}, &odcinek::stat_dlugosc, 2},
    {{"stat_ilosc_odcinkow", "stat_sections_quantity"}, &odcinek::stat_ilosc_odcinkow, 0},
    {{"stat_odcinek_maks", "stat_section_max"}, &odcinek::stat_odcinek_maks, 2},
}};

// The position of a row is the case number in wartosc's switch for this family, so a row added or
// moved here needs the same change there. The last row is answered by that switch's default.
constexpr std::array<Nazwy, 22> kStatProjektu = {{
    {"stat_ailosc_kolizji", "stat_acrossings_count"},
    {"stat_aobjetosc_wymiany", "stat_avolume_to_exchange"},
    {"stat_aobjetosc_nasypow", "stat_avolume_embankment"},
    {"stat_aobjetosc_wykopow", "stat_avolume_excavation"},
    {"stat_aobjetosc_obsypki", "stat_avolume_sidefill"},
    {"stat_aobjetosc_podsypki", "stat_avolume_bedding"},
    {"stat_apowierzchnia_uzbrojenia", "stat_ainfrastructure_area"},
    {"stat_apowierzchnia_darni", "stat_aarea"},
    {"stat_apowierzchnia_scian", "stat_awalls_area"},
    {"stat_azaglebienie_maks", "stat_adepth_max"},
    {"stat_azaglebienie_min", "stat_adepth_min"},
    {"stat_aspadek_maks", "stat_aslope_max"},
    {"stat_aspadek_min", "stat_aslope_min"},
    {"stat_adlugosc", "stat_alength"},
    {"stat_ailosc_odcinkow", "stat_asections_quantity"},
    {"stat_aodcinek_maks", "stat_asection_max"},
    {"stat_ailosc_wcinek", "stat_joins_amount"},
    {"stat_ailosc_przejsc_przez_sciane", "stat_wall_quantity"},
    {"stat_aobjetosc_wykopu_pod_osadniki", "stat_tank_excavation_volume"},
    {"stat_ailosc_wywozow_nadmiaru_ziemi", "stat_yield_surplus_disposal_quantity"},
    {"stat_ailosc_pompowni", "stat_pumpstation_quantity"},
    {"jest_pompownia", "pumpstation_exists"},
}};

// Positions here are also case numbers in wartosc, with the last row taken by the default.
// "o_separator" has no English name, and slownik then registers the Polish one alone.
constexpr std::array<Nazwy, 20> kOczyszczalnia = {{
    {"wentylacja_sciana_wewn", "ventilation_wall_inside"},
    {"wentylacja_sciana_zewn", "ventilation_wall_outside"},
    {"wentylacja_maszt", "ventilation_mast"},
    {"wykop_podsypka_wysokosc", "trench_bedding_height"},
    {"wykop_obsypka_wysokosc", "trench_sidefill_height"},
    {"o_filtr_szerokosc", "o_filter_width"},
    {"o_filtr_dlugosc", "o_filter_length"},
    {"o_filtr_powierzchnia", "o_filter_area"},
    {"o_drenaz_ilosc_nitek", "o_drain_trench_quantity"},
    {"o_drenaz_dlugosc_nitki", "o_drain_trench_length"},
    {"o_drenaz_ilosc_poletek", "o_drain_field_quantity"},
    {"o_drenaz_dlugosc", "o_drain_length"},
    {"o_drenaz_objetosc_zwiru", "o_gravel_volume"},
    {"o_drenaz_objetosc_piasku", "o_sand_volume"},
    {"o_geowloknina_dlugosc", "o_geotextile_length"},
    {"o_objetosc_osadnikow", "o_septic_tanks_volume"},
    {"o_osadnik", "o_septic_tank"},
    {"o_separator", ""},
    {"o_went_dlugosc", "o_vent_length"},
    {"o_odl_pompowni", "o_pumpstation_distance"},
}};

// Row numbers: 1 gives l3 as it is, 2 to 4 the index l2, l3, l4 plus one.
constexpr std::array<std::pair<std::string_view, int>, 9> kNumeryWierszy = {{
    {"t_lp", 1}, {"t1_lp", 1}, {"t1_no", 1}, {"t2_lp", 2}, {"t2_no", 2}, {"t3_lp", 3}, {"t3_no", 3}, {"t4_lp", 4},
    {"t4_no", 4},
}};

// Positions select the field in wartosc's library case; the date, last, is its default.
constexpr std::array<Nazwy, 6> kBiblioteka = {{
    {"obj_nazwa", "obj_name"}, {"obj_producent", "obj_producer"}, {"obj_opis", "obj_description"},
    {"obj_nr", "obj_idx"}, {"obj_material", ""}, {"obj_data", "obj_date"},
}};

// Drawing tags use named values instead of table positions because several names share one
// meaning: "data", "dat" and "date" all lead to r_data.
enum Rysunek { r_poziom, r_nazwa_profilu, r_nazwa_rysunku, r_nr_rysunku, r_nazwa_przekroju, r_data, r_ska,
               r_skala_x, r_skala_y };
constexpr std::array<std::pair<std::string_view, int>, 18> kRysunek = {{
    {"poziom_por", r_poziom}, {"compare_level", r_poziom},
    {"nazwa_profilu", r_nazwa_profilu}, {"profile_name", r_nazwa_profilu},
    {"nazwa_rysunku", r_nazwa_rysunku}, {"drawing_name", r_nazwa_rysunku},
    {"nr_rysunku", r_nr_rysunku}, {"drawing_number", r_nr_rysunku},
    {"nazwa_przekroju", r_nazwa_przekroju}, {"crosssection_name", r_nazwa_przekroju},
    {"data", r_data}, {"dat", r_data}, {"date", r_data},
    {"ska", r_ska}, {"skala_x", r_skala_x}, {"scale_x", r_skala_x}, {"skala_y", r_skala_y}, {"scale_y", r_skala_y},
}};

// Tags whose pair value the final step reduces to the side l4.
constexpr std::array<std::string_view, 10> kTagiStron = {
    "td_rzedna_terenu", "td_ground_level", "td_rzedna_rury", "td_pipe_level", "td_zaglebienie",
    "td_depth", "td_linia1", "td_line1", "td_linia2", "td_line2"};

// Stems of the designers' tags: 14 characters, then the row digit.
constexpr std::array<Nazwy, 4> kProjektanci = {{
    {"projektant_naz", "designer_name_"}, {"projektant_sta", "designer_offic"},
    {"projektant_upr", "designer_right"}, {"projektant_spe", "designer_speci"},
}};
// wartosc compares exactly this many characters and reads the digit at this index, so a stem of
// another length in kProjektanci would not be matched.
constexpr std::size_t kDlugoscRdzenia = 14;

// Every fixed tag name with its family, built once.
const std::unordered_map<std::string_view, Wpis>& slownik() {
  // A function-local static is built on the first call and, by the language, once even with
  // several threads. The keys are views of string literals, which outlive the map.
  static const std::unordered_map<std::string_view, Wpis> mapa = [] {
    std::unordered_map<std::string_view, Wpis> m;
    // emplace keeps the entry already there when a name comes twice, so a repeated name would stay
    // with the family registered first.
    auto dodaj = [&](Nazwy n, Rodzina r, int i) {
      m.emplace(n.first, Wpis{r, i});
      if (!n.second.empty()) m.emplace(n.second, Wpis{r, i});
    };
    // The loop's length comes from the project description's field list and its index is used on
    // kOpis, so the two must have the same length and the same order.
    for (std::size_t i = 0; i < pola_dane_proj.size(); ++i) {
      static constexpr std::array<Nazwy, 17> kOpis = {{
          {"inwestor", "investor"}, {"inwestor_miejscowosc", "investor_place"},
          {"inwestor_kod", "investor_zip_code"}, {"inwestor_poczta", "investor_post"}, {"obiekt", "object"},
          {"inwestycja", "investment"}, {"inwestycja_miejscowosc", "investment_place"},
          {"inwestycja_kod", "investment_zip_code"}, {"inwestycja_poczta", "investment_post"},
          {"inwestycja_gmina", "investment_commune"}, {"inwestycja_nr_dzialki", "investment_allotment_no"},
          {"projekt_branza", "project_type"}, {"projekt_nr_zlecenia", "project_oder_no"},
          {"projekt_data", "project_date"}, {"wlasne1", "user1"}, {"wlasne2", "user2"}, {"wlasne3", "user3"},
      }};
      dodaj(kOpis[i], Rodzina::opis, static_cast<int>(i));
    }
    // The shift by one turns a table position into a grid row: "firma_nazwa", at position 0, is
    // read from row 1.
    for (std::size_t i = 0; i < kFirma.size(); ++i) dodaj(kFirma[i], Rodzina::firma, static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < kStatProfilu.size(); ++i)
      dodaj(kStatProfilu[i].nazwy, Rodzina::stat_profilu, static_cast<int>(i));
    for (std::size_t i = 0; i < kStatProjektu.size(); ++i)
      dodaj(kStatProjektu[i], Rodzina::stat_projektu, static_cast<int>(i));
    for (std::size_t i = 0; i < kOczyszczalnia.size(); ++i)
      dodaj(kOczyszczalnia[i], Rodzina::oczyszczalnia, static_cast<int>(i));
    for (const auto& [n, i] : kNumeryWierszy) m.emplace(n, Wpis{Rodzina::numer_wiersza, i});
    static constexpr std::array<std::string_view, 8> kParametry = {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8"};
    for (std::size_t i = 0; i < kParametry.size(); ++i)
      m.emplace(kParametry[i], Wpis{Rodzina::parametr, static_cast<int>(i)});
    for (std::size_t i = 0; i < kBiblioteka.size(); ++i)
      dodaj(kBiblioteka[i], Rodzina::biblioteka, static_cast<int>(i));
    for (const auto& [n, i] : kRysunek) m.emplace(n, Wpis{Rodzina::rysunek, i});
    return m;
  }();
  return mapa;
}

bool zawiera(std::string_view s, std::string_view w) { return s.find(w) != std::string_view::npos; }

// An empty text counts as blank too. zamien uses this to leave values without content out of
// transliteration and wording.
bool pusty(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

// Returns the lowered name after the first mark in the text, with its suffixes and quoted texts
// still attached. The result is empty when there is no mark or when a delimiter follows it at
// once.
std::string nazwa_znacznika(std::string_view tekst, std::string_view znacznik) {
  const std::size_t p = tekst.find(znacznik);
  if (p == std::string_view::npos) return {};
  std::string nazwa;
  bool po_kresce = false;
  bool cudzyslow = false;
  for (std::size_t i = p + znacznik.size(); i < tekst.size();) {
    // Reading goes by code point, so bytes inside a multi-byte letter are not mistaken for the
    // delimiters 0x84 and 0x94.
    const Utf8Step z = decode_utf8(tekst, i);
    const char32_t c = z.code_point;
    // Inside quotes spaces and commas are part of the tag, which lets "x_czy_y|'tak, jest'|'nie
    // ma'" be read as one name. A bar before the closing quote ends the name.
    if (cudzyslow) {
      if (c == U'|') break;
    } else if (ogranicznik(c)) {
      break;
    }
    // An apostrophe counts as a quote only after a bar. Before the first bar it is the suffix that
    // zamien turns into apostrof_.
    if (c == U'|') po_kresce = true;
    else if (c == U'\'' && po_kresce) cudzyslow = !cudzyslow;
    // Lowering is limited to A-Z and keeps the byte count. wypelnij_linie skips the tag by the
    // size of this name, so a change of length here would make it drop or repeat template text.
    if (c >= U'A' && c <= U'Z') nazwa += static_cast<char>(c - U'A' + U'a');
    else nazwa.append(tekst.substr(i, z.length));
    i += z.length;
  }
  return nazwa;
}

Ttskojarzone::Ttskojarzone(OptionsContext& program)
    : Form("Ttskojarzone", "Szablony dokumentów"), program_(program), zrodla_(&kBezZrodel) {
  // The window's texts, for the language.
  using K = platform::ComponentKind;
  add_components({{"l_Search", K::Label, "Szukaj:"},
                  {"sb_TemplateEdit", K::Caption, "Edytuj", "Edytuj wzorzec dokumentu"},
                  {"sb_TemplateHide", K::Caption, "+/-", "Ukryj/Przywróć szablon"},
                  {"sb_ShowHiddenTemplates", K::Caption, "~", "Pokaż ukryte szablony"},
                  {"sb_Make", K::Caption, "Utwórz"},
                  {"sb_Cancel", K::Caption, "Anuluj"}});
}

// The source is borrowed, not owned: it has to live as long as it is set. Passing null goes back
// to the empty source.
void Ttskojarzone::set_zrodla(const ZrodlaZnacznikow* zrodla) { zrodla_ = zrodla ? zrodla : &kBezZrodel; }

// Asked anew for each tag, so a changed option takes effect at once. Values are written and parsed
// again with the same character, which zamien's second formatting depends on.
char Ttskojarzone::separator() const {
  return program_.okno_opcji ? program_.okno_opcji->separator : default_separator;
}

// Adds one message per distinct text, so a tag that fails the same way in many table rows is
// listed once.
void Ttskojarzone::zglos(std::string_view oryg, std::string_view powod) {
  std::string tekst = wypelnij_komunikat(
      read_lang_msg(program_, "msg_BadTag", "Niepoprawny znacznik \"@_%s\": %s"), {oryg, powod});
  // The list stops growing at its limit, and later messages are dropped silently.
  if (diagnostyka.size() >= maks_diagnostyk) return;
  if (std::find(diagnostyka.begin(), diagnostyka.end(), tekst) == diagnostyka.end())
    diagnostyka.push_back(std::move(tekst));
}

// Copies the text before each tag, adds the value and goes on behind the tag. In
// "L=@_stat_dlugosc|1 m" it copies "L=", then skips 2 + 14 characters and continues at " m". For
// "rtf" the same pieces also go to the editor `re`, in the same order.
std::string Ttskojarzone::wypelnij_linie(std::string_view id2, std::string_view typ, int l1, int l2, int l3,
                                         int l4) {
  const bool rtf = typ == "rtf";
  // A text filled from inside a tag's value (a node comment) counts one level deeper.
  struct Poziom {
    // The counter is lowered in the destructor, so it is right again on each way out, exceptions
    // included.
    int& g;
    explicit Poziom(int& glebokosc) : g(glebokosc) { ++g; }
    ~Poziom() { --g; }
  } poziom(glebokosc_);
  // Past the limit tags are replaced by nothing and not looked up. This ends the recursion when a
  // comment contains a tag that leads back to itself.
  const bool za_gleboko = glebokosc_ > maks_glebokosc;
  std::string wynik;
  std::string_view reszta = id2;
  for (std::size_t p = reszta.find("@_"); p != std::string_view::npos; p = reszta.find("@_")) {
    const std::string nazwa = nazwa_znacznika(reszta, "@_");
    std::string wart;
    if (!nazwa.empty() && !za_gleboko) {
      // The catch is inside the loop so that one bad tag costs its own value only, and the rest of
      // the line is still filled.
      try {
        wart = zamien(nazwa, l1, l2, l3, l4);
      } catch (const std::exception& e) {
        zglos(nazwa, e.what());
        wart.clear();
      }
    }
    if (rtf) {
      re.wstaw(reszta.substr(0, p));
      re.Attrib(re.CurrText().font, wart);
    }
    wynik.append(reszta.substr(0, p));
    wynik += wart;
    // The search goes on in the template and not in the value, so an "@_" inside an inserted value
    // is not expanded at this level. With an empty name just the two characters of the mark are
    // dropped.
    reszta.remove_prefix(p + 2 + nazwa.size());
  }
  // The text after the last tag, and a line without tags, reach the editor here. The line break
  // goes to the editor alone; the returned text has none.
  if (rtf) {
    re.wstaw(reszta);
    re.wstaw("\r\n");
  }
  wynik.append(reszta);
  return bez_znakow_tyldy(std::move(wynik));
}

std::string Ttskojarzone::zamien(std::string_view oryg, int row_, int l2, int l3, int l4) {
  // Suffixes, from the end: "$", "#", "'", then "|N" or the yes/no texts.
  std::string tag(oryg);
  // Suffixes are peeled in one fixed order, so they must be written as "name|2#$". In "name|2$#"
  // the "$" is no longer last when it is looked for and stays in the decimals.
  bool transliteracja = false, slownie = false;
  if (!tag.empty() && tag.back() == '$') {
    tag.pop_back();
    transliteracja = true;
  }
  if (!tag.empty() && tag.back() == '#') {
    tag.pop_back();
    slownie = true;
  }
  // Yes/no tags are recognised by their name. Their apostrophes quote the two texts, so a closing
  // one must not be taken for the apostrophe suffix.
  const bool tak_nie = zawiera(tag, "_czy_") || zawiera(tag, "_is_");
  apostrof_ = !tak_nie && !tag.empty() && tag.back() == '\'';
  if (apostrof_) tag.pop_back();
  // A tag made up of suffixes alone names nothing and gives an empty value without a message.
  if (tag.empty()) return {};
  // The default is handed to the value functions through miejsca_wywolania_. The rewriting below
  // happens just when the tag itself gives a number.
  int miejsca = 4;
  bool miejsca_podane = false;
  std::string nazwa = tag;
  // Set again for each tag, so texts given by an earlier tag do not carry over.
  tak_ = "Tak";
  nie_ = "Nie";
  if (const std::size_t k = tag.find('|'); k != std::string::npos) {
    if (tak_nie) {
      // The name, then the yes and the no text when both are given.
      std::string bez = tag;
      std::erase(bez, '\'');
      std::vector<std::string> czesci;
      // Splits at the bars: "x_czy_y|'jest'|'brak'" gives the name, "jest" and "brak". With any
      // other number of parts the name is still used and the default texts stay.
      for (std::size_t od = 0;;) {
        const std::size_t z = bez.find('|', od);
        czesci.push_back(bez.substr(od, z == std::string::npos ? std::string::npos : z - od));
        if (z == std::string::npos) break;
        od = z + 1;
      }
      nazwa = czesci[0];
      if (czesci.size() == 3) {
        tak_ = czesci[1];
        nie_ = czesci[2];
      }
    } else {
      // N has to fit a signed byte. Anything else, including nothing after the bar, throws and is
      // reported by wypelnij_linie.
      const auto n = parse_int(std::string_view(tag).substr(k + 1));
      if (!n || *n < -128 || *n > 127) throw BladZnacznika(read_lang_msg(program_, "msg_BadDecimals",
                                                                         "niepoprawna liczba miejsc po przecinku"));
      miejsca = *n;
      miejsca_podane = true;
      nazwa = tag.substr(0, k);
    }
  }

  // The members must be set before wartosc reads them. A value that fills further tags can
  // overwrite them, so the steps after the call rely on local variables.
  miejsca_wywolania_ = miejsca;
  std::string wynik = wartosc(nazwa, row_, l2, l3, l4);

  const char sep = separator();
  // Decimals: a number is written again with N decimals (the inlet list has them already).
  const bool lista_doplywow = nazwa == "ts_doplywy" || nazwa == "ts_inlets";
  // Works on the finished text, not on the original number: 12.3456 written with two decimals is
  // "12,35", and "|3" then makes "12,350". Texts that are not numbers stay as they are, and a
  // negative N changes nothing here.
  if (miejsca_podane && miejsca >= 0 && !lista_doplywow)
    if (const auto v = parse_real(wynik, sep)) wynik = format_fixed(*v, miejsca, sep);
  if (transliteracja && !pusty(wynik)) wynik = bez_polskich_znakow(wynik);
  // Comes after the decimals, so "|0#" words the rounded number. If the value is no number or
  // cannot be worded, the text is kept.
  if (slownie && !pusty(wynik))
    if (const auto v = parse_real(wynik, sep))
      if (auto s = kwota_slownie(*v)) wynik = std::move(*s);
  // The side l4 of a pair value of the node tags (a manhole's node tag "ts_td_…" is one of them).
  const std::string_view wezlowa = std::string_view(nazwa).substr(nazwa.starts_with("ts_td_") ? 3 : 0);
  // Side 1 takes the first value of the pair and side 2 the second: 1.2 and 1.5 with l4 = 2 give
  // 1.5. With 0 or another number the pair stays whole, and other tags are not touched.
  if (l4 != 0 && wezlowa.starts_with("td_") &&
      std::find(kTagiStron.begin(), kTagiStron.end(), wezlowa) != kTagiStron.end() && !wynik.empty()) {
    if (const auto v = parse_real(wynik, sep)) {
      wynik = format_real(*v, sep);
    } else if (const auto para = czytaj_pare(wynik, sep); para && (l4 == 1 || l4 == 2)) {
      wynik = format_real(l4 == 1 ? para->first : para->second, sep);
    }
  }
  return wynik;
}

// The indices change meaning with the family: l1 is a profile for drawing tags and parameters but
// an object for library tags, and l2 is a node or an outer row. A name that nobody knows gives an
// empty text, not an error.
std::string Ttskojarzone::wartosc(std::string_view nazwa, int l1, int l2, int l3, int l4) {
  const OptionsContext& p = program_;
  const char sep = separator();
  auto f2 = [&](double v) { return format_fixed(v, 2, sep); };
  auto calk = [](std::int64_t v) { return format_int(v); };
  // Only builds the exception; the caller throws it. This keeps the message the same for all
  // lists.
  auto poza_lista = [&]() -> BladZnacznika {
    return BladZnacznika(read_lang_msg(p, "msg_IndexOutOfList", "indeks poza listą"));
  };
  // Returns a reference into the project or throws, so the code behind it can use the profile
  // without another test.
  auto profil = [&](int i) -> const odcinek& {
    if (i < 0 || static_cast<std::size_t>(i) >= p.odcinki.size()) throw poza_lista();
    return p.odcinki[static_cast<std::size_t>(i)];
  };
  auto wezel_profilu = [&](const odcinek& o, int i) -> const wezel& {
    if (i < 0 || static_cast<std::size_t>(i) >= o.wezly.size()) throw poza_lista();
    return o.wezly[static_cast<std::size_t>(i)];
  };

  // Designers: a 14-character stem and the row digit after it.
  if (nazwa.size() >= kDlugoscRdzenia) {
    // "projektant_naz2" splits into the stem and the digit 2 and reads row 1, column 0 of the
    // staff table. The position in kProjektanci is the column, and characters after the digit are
    // ignored.
    const std::string_view rdzen = nazwa.substr(0, kDlugoscRdzenia);
    for (std::size_t k = 0; k < kProjektanci.size(); ++k) {
      if (rdzen != kProjektanci[k].first && rdzen != kProjektanci[k].second) continue;
      if (nazwa.size() == kDlugoscRdzenia || nazwa[kDlugoscRdzenia] < '0' || nazwa[kDlugoscRdzenia] > '9')
        throw BladZnacznika(read_lang_msg(p, "msg_DesignerRow", "brak numeru projektanta"));
      // Row 0 is the grid's title row.
      const auto wiersz = static_cast<std::size_t>(nazwa[kDlugoscRdzenia] - '0');
      // Digits 1 to 9 are turned into indices 0 to 8, so kadra() must hold nine rows. Row 0 or no
      // table gives an empty value instead of an error.
      if (!p.tabela_kadry || wiersz == 0) return {};
      return p.tabela_kadry->kadra()[wiersz - 1][k];
    }
  }

  // Asked before the dictionary, so a name answered here takes precedence over an equal fixed
  // name. No value means that the name is not a profile tag.
  if (auto v = wartosc_profilu(nazwa, l1, l2, l4)) return std::move(*v);

  const auto& m = slownik();
  const auto it = m.find(nazwa);
  if (it == m.end()) return wartosc_kosztorysu(nazwa, l1, l2, l3, l4).value_or(std::string());
  const int i = it->second.i;
  const projekt& pr = p.biezacy_projekt;
  switch (it->second.rodzina) {
    case Rodzina::opis:
      return pole(pr.dane, static_cast<std::size_t>(i));

    case Rodzina::firma:
      if (!p.okno_opcji) return {};
      return p.okno_opcji->kontrolki.grid("sag_Company").cell(1, i);

    case Rodzina::stat_profilu: {
      // Reads the current profile of the program and not l1, so these tags give the same figure in
      // each row of a table.
      const StatProfilu& s = kStatProfilu[static_cast<std::size_t>(i)];
      return format_fixed(profil(p.biezacy_odcinek).*(s.pole), s.miejsca, sep);
    }

    case Rodzina::stat_projektu:
      switch (i) {
        case 0: return calk(pr.stat_ilosc_kolizji);
        case 1: return f2(pr.stat_objetosc_wymiany);
        case 2: return f2(pr.stat_objetosc_nasypow);
        case 3: return f2(pr.stat_objetosc_wykopow);
        case 4: return f2(pr.stat_objetosc_obsypki);
        case 5: return f2(pr.stat_objetosc_podsypki);
        case 6: return f2(pr.stat_powierzchnia_uzbrojenia);
        case 7: return f2(pr.stat_powierzchnia_darni);
        case 8: return f2(pr.stat_powierzchnia_scian);
        case 9: return f2(pr.stat_zaglebienie_maks.wartosc);
        case 10: return f2(pr.stat_zaglebienie_min.wartosc);
        case 11: return f2(pr.stat_spadek_maks.wartosc);
        case 12: return f2(pr.stat_spadek_min.wartosc);
        case 13: return f2(pr.stat_dlugosc);
        case 14: return format_fixed(pr.stat_ilosc_odcinkow, 0, sep);
        case 15: return f2(pr.stat_odcinek_maks.wartosc);
        case 16: return calk(pr.stat_ilosc_wcinek);
        case 17: return calk(pr.stat_ilosc_przejsc);
        case 18: return f2(pr.stat_objetosc_wykopu_pod_osadniki);
        case 19: {
          // Loads of 15 m3 of loosened soil (factor 1.4); a hair of binary noise
          // above a whole number of loads does not add a load.
          const double ladunki = (pr.stat_objetosc_wymiany - pr.stat_objetosc_nasypow) * 1.4 / 15;
          // With 100 m3 to exchange and 25 m3 of embankment, 75 * 1.4 / 15 is 7 loads; with 76 m3
          // left over it is 7.09, which makes 8. A result that does not fit an integer gives an
          // empty text.
          const auto n = round_to_int64(std::ceil(zaokraglij(9, ladunki)));
          return n ? calk(*n) : std::string();
        }
        case 20: return calk(pr.stat_ilosc_pompowni);
        default: return pr.stat_ilosc_pompowni > 0 ? "1" : "0";
      }

    case Rodzina::oczyszczalnia: {
      // The window's state is fetched once, so all figures of the tag come from the same moment.
      const StanOknaGlownego o = zrodla_->okno_glowne();
      const double drenaz = pr.stat_dlugosc_drenazu;
      const double zwir = p.okno_opcji ? p.okno_opcji->zmienne.wysokosc_warstwy_zwiru : 0.3;
      const double piasek = p.okno_opcji ? p.okno_opcji->zmienne.wysokosc_warstwy_piasku : 0.4;
      // Finds a node of the current profile by the word's catalogue prefix and gives its object.
      // Index 0 means not found, and the word has to be one that prefiks_katalogowy knows, since
      // its result is used without a test.
      auto obiekt = [&](std::string_view slowo) -> std::string {
        const odcinek& od = profil(p.biezacy_odcinek);
        const std::uint16_t n = obiekt_szuk(p, *prefiks_katalogowy(slowo), p.biezacy_odcinek);
        return n == 0 || n >= od.wezly.size() ? std::string() : od.wezly[n].obiekt;
      };
      switch (i) {
        case 0: return o.rb_VentWallInside ? "1" : "0";
        case 1: return o.rb_VentWallOutside ? "1" : "0";
        case 2: return o.cb_VentMast ? "1" : "0";
        case 3: return format_real(p.okno_opcji ? p.okno_opcji->zmienne.wysokosc_podsypki : 0, sep);
        case 4: return format_real(p.okno_opcji ? p.okno_opcji->zmienne.wysokosc_obsypki : 0, sep);
        case 5: return calk(o.tb_SandFilterWidth);
        case 6: return calk(o.tb_SandFilterLength);
        // One factor is widened first, so the product is computed in 64 bits and cannot overflow
        // int.
        case 7: return calk(std::int64_t{o.tb_SandFilterWidth} * o.tb_SandFilterLength);
        case 8: return calk(o.tb_DrainageTrenchAmount);
        case 9: return calk(o.tb_DrainageTrenchLength);
        case 10: return calk(o.se_DrainageBedsAmount);
        case 11: return f2(drenaz);
        // Drain length times layer height times 0.5: 60 m with a 0.3 m layer gives 9.00. Sand and
        // geotextile below use the same factor.
        case 12: return f2(drenaz * zwir * 0.5);
        case 13: return f2(drenaz * piasek * 0.5);
        case 14: return f2(drenaz * 0.5);
        case 15: return f2(pr.stat_objetosc_osadnikow);
        case 16: return obiekt("osadn");
        case 17: return obiekt("separ");
        case 18: return o.e_VentLength;
        // An empty distance is written as "0", unlike the vent length above, which is passed on as
        // entered.
        default: return o.e_ElectrLength.empty() ? "0" : o.e_ElectrLength;
      }
    }

    case Rodzina::numer_wiersza:
      switch (i) {
        case 1: return calk(l3);
        // Widened before adding, so even the largest int index does not overflow.
        case 2: return calk(std::int64_t{l2} + 1);
        case 3: return calk(std::int64_t{l3} + 1);
        default: return calk(std::int64_t{l4} + 1);
      }

    case Rodzina::parametr: {
      // Parameters are given only to a caller that passes this number in l4; for others the tag is
      // empty.
      if (l4 != 11111) return {};
      const odcinek& o = profil(l1);
      // Called for its range check alone. It must come before the casts below, which would wrap a
      // negative or large index into a valid-looking one.
      wezel_profilu(o, l2);
      return wyciag_var(p, static_cast<std::int8_t>(i), static_cast<std::uint16_t>(l1),
                        static_cast<std::uint16_t>(l2), false, 1, sep);
    }

    case Rodzina::biblioteka: {
      const auto& biblioteka = program_.biblioteka_obiektow;
      // An index outside the library gives an empty text here, while a bad profile or node index
      // throws.
      if (l1 < 0 || static_cast<std::size_t>(l1) >= biblioteka.size()) return {};
      const mat_stat& s = biblioteka[static_cast<std::size_t>(l1)].lob.ms;
      switch (i) {
        case 0: return s.main.nazwa;
        case 1: return s.adds.producent;
        case 2: return s.adds.opis;
        case 3: return s.adds.indeks;
        case 4: return s.adds.material;
        default: return s.adds.data;
      }
    }

    case Rodzina::rysunek: {
      const StanOknaGlownego o = zrodla_->okno_glowne();
      // The column of the drawing shown: 1 profile, 2 cross-section, 3 schematic; the later test wins.
      // The manhole view is drawn at the cross-section's scales, and its sheet
      // carries that column's title, number and scale: a printed manhole sheet
      // never shows an empty scale.
      auto kolumna = [&] {
        int k = 0;
        if (o.tb_PreviewProfile) k = 1;
        if (o.tb_PreviewCrossSection || o.tb_PreviewSump) k = 2;
        if (o.tb_PreviewScheme) k = 3;
        return k;
      };
      auto komorka = [&](int kol, int wiersz) -> std::string {
        // Column 0 stands for no known view, so without a drawing the title, number and scale are
        // empty.
        if (kol == 0 || !p.okno_opcji) return {};
        return p.okno_opcji->kontrolki.grid("sag_DrawingProperties").cell(kol, wiersz);
      };
      // The horizontal scale; the profile's is "różne" when the drawn profiles differ in it.
      auto skala_x = [&](int kol) -> std::string {
        if (kol == 1) {
          bool automatyczna = false;
          if (p.okno_opcji) {
            const auto& wiersze = p.okno_opcji->zmienne.wiersze_tabeli;
            // The row is found by its title because its place in the table can vary. The result
            // must be compared with brak_wiersza before it is used as an index.
            const std::uint8_t w = TitleNr(wiersze, "skala", "");
            automatyczna = w != brak_wiersza && wiersze[w].pokaz_auto;
          }
          if (pr.skale_rozne != 0 || automatyczna) return read_lang_msg(p, "msg_Varies", "różne");
        }
        // In this grid row 1 holds the horizontal scale, row 2 the vertical one, row 3 the title
        // and row 4 the number.
        return komorka(kol, 1);
      };
      switch (i) {
        case r_poziom: return f2(profil(l1).poziom_wart);
        case r_nazwa_profilu: return profil(l1).nazwa;
        case r_nazwa_rysunku: return komorka(kolumna(), 3);
        case r_nr_rysunku: return komorka(kolumna(), 4);
        case r_nazwa_przekroju: {
          const odcinek& od = profil(p.biezacy_odcinek);
          // The cross-section view is tested first. If the profile has no cross-sections, control
          // falls through to the manhole view and then to an empty name.
          if (o.tb_PreviewCrossSection && !od.przekroje.empty()) {
            const int k = o.cb_CrossSections_ItemIndex;
            // A selection of -1 is caught here as well and is reported as an index outside the
            // list.
            if (k < 0 || static_cast<std::size_t>(k) >= od.przekroje.size()) throw poza_lista();
            return od.przekroje[static_cast<std::size_t>(k)].nazwa;
          }
          // The tag carries the manhole's index raised by 100, so 102 means index 2. Smaller tags
          // give an empty name.
          if (o.tb_PreviewSump && o.tb_PreviewSump_Tag >= 100) {
            const auto k = static_cast<std::size_t>(o.tb_PreviewSump_Tag - 100);
            if (k >= pr.studzienki_projektu.size()) throw poza_lista();
            const mat_studzienka& s = pr.studzienki_projektu[k];
            return s.main.nazwa + ", [" + s.adds.wezly + "]";
          }
          return {};
        }
        case r_data: {
          // The time comes from zegar() and not straight from the system, so whoever sets that
          // clock decides the printed date. It is converted to local time.
          const std::time_t t = std::chrono::system_clock::to_time_t(zegar());
          std::tm tm{};
          localtime_r(&t, &tm);
          return data_krotka(read_lang_msg(p, "msg_ShortDateFormat", "dd.mm.yyyy"), tm);
        }
        case r_ska: {
          const int k = kolumna();
          // Without a view the whole text is empty, which avoids a bare "1: /". Otherwise the
          // vertical scale comes first: 100 vertical and 500 horizontal give "1: 100/500".
          if (k == 0) return {};
          return "1: " + komorka(k, 2) + "/" + skala_x(k);
        }
        case r_skala_x: return skala_x(kolumna());
        default: return komorka(kolumna(), 2);
      }
    }

  }
  // Each family above returns by itself; this line gives the function an end for a value outside
  // the enumeration.
  return {};
}

}  // namespace zen

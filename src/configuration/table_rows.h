#pragma once
// The rows of the table drawn under each profile, the user's warning rules and
// the rows of the crossing-colour grid, with their text forms in the settings
// file. Fields of a row or rule are joined by "¤".
//
//   std::vector<dane_pod_profil> wiersze;
//   dodaj_parametry_wiersza_tabeli(wiersze, "1¤1¤1¤2¤Teren¤m n.p.m.¤¤Rzędna terenu¤teren¤100");
//   std::uint8_t i = TitleNr(wiersze, "teren", "");   // brak_wiersza when there is none
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

// One row of the table under the profile.
struct dane_pod_profil {
  std::string id = "user";         // "user", or the built-in quantity the row shows
  std::string nazwa = "Nazwa";     // short name (shown for built-in rows)
  std::string tytul = "Opis";      // caption in the title column; may hold "@flow_unit"
  std::string formula;             // formula of a user row
  std::string jednostka = "jedn.";
  std::uint8_t dokladnosc = 2;     // index into precision_items(): "0" .. "0.005"
  bool pokaz = false;              // shown in the table
  bool pokaz_auto = false;         // set by the drawing for automatic rows with data; never stored
  bool flaga_z_pliku = true;       // kept from the file and written back
  bool w_wezle = true;             // the value belongs to the node
  bool narysowany = false;         // drawn for the profile being written; never stored
  bool laczenie = false;           // "Łącz": equal neighbouring sections are joined
  std::uint8_t wysokosc = 100;     // height of the row in percent
  float pozycja_y = 0;             // the row's top in the drawn table; never stored

  bool operator==(const dane_pod_profil&) const = default;
};

// One user warning rule.
struct rule_def {
  std::string opis;           // the warning shown
  std::string formula;        // the condition
  std::string media = "a";    // "a" for all network types, else their letters each followed by ","
  std::uint32_t kolor = 0x0000FF;  // screen colour 00BBGGRR (red)
  bool wlaczona = true;

  bool operator==(const rule_def&) const = default;
};

// One row of the crossing-colour grid (medium, "Tylko istn.", CAD colour index as text).
struct kolor_kolizji {
  std::string medium;
  bool tylko_istniejace = false;
  std::string kolor;

  bool operator==(const kolor_kolizji&) const = default;
};

// A row is addressed by one byte; this value stands for no row, so a table holds at most 255 rows.
inline constexpr std::uint8_t brak_wiersza = 255;
inline constexpr std::size_t maks_wierszy_tabeli = 255;

// The index of the first row whose `id` equals `title_id` exactly (when it is not
// empty) or whose `tytul` equals `title_desc` without regard to letter case (when
// it is not empty); brak_wiersza when no row matches.
std::uint8_t TitleNr(const std::vector<dane_pod_profil>& wiersze, std::string_view title_id,
                     std::string_view title_desc);

// The fields of a list text: split at "¤" and at line breaks; an empty text has
// none. A final "¤" adds no field, unless `ostatnie_puste`: then it ends an empty
// last field (the rules and crossing colours whose last text is empty are written so).
std::vector<std::string> pola_tekstu(std::string_view tekst, bool ostatnie_puste = false);

// A row from its text of eleven fields (pokaz, flaga_z_pliku, w_wezle, dokladnosc,
// nazwa, jednostka, formula, tytul, id, wysokosc, laczenie). Missing fields take
// their defaults; a flag is on only when its field is exactly "1". Nothing for an
// empty text. A precision that is not a whole number from 0 to 8, or a height that
// is not one from 0 to 255, takes its default and sets `uszkodzony`.
std::optional<dane_pod_profil> wiersz_z_tekstu(std::string_view tekst, bool* uszkodzony = nullptr);
std::string tekst_wiersza(const dane_pod_profil& w);
// Appends the row of `wiersz` (nothing for an empty text or a full table); true when one was appended.
bool dodaj_parametry_wiersza_tabeli(std::vector<dane_pod_profil>& wiersze, std::string_view wiersz,
                                    bool* uszkodzony = nullptr);

// A rule from its five fields (wlaczona "1", colour text, opis, formula, media).
// Nothing for an empty text. Too few fields, or a colour text that is neither a
// colour name nor a number, keep what the text holds (missing texts empty, the
// colour its default) and set `uszkodzony`.
std::optional<rule_def> regula_z_tekstu(std::string_view tekst, bool* uszkodzony = nullptr);
std::string tekst_reguly(const rule_def& r);

// A crossing-colour row from its three fields (medium, "1" for existing only, colour).
// Nothing for an empty text; fewer than three fields set `uszkodzony`.
std::optional<kolor_kolizji> kolor_kolizji_z_tekstu(std::string_view tekst,
                                                    bool* uszkodzony = nullptr);
std::string tekst_koloru_kolizji(const kolor_kolizji& k);

// The rows of the table under the profile when the language file offers none: the
// program's own [TableContent], keys "tab_0", "tab_1", … in this order.
const std::vector<std::string>& wbudowane_wiersze_tabeli();

// The seven rows that every table read from settings holds: id, the language
// file's key of the row's text, and the text used when that key is missing.
struct WierszWymagany {
  std::string_view id;
  std::string_view klucz;
  std::string_view tekst;
};
const std::vector<WierszWymagany>& wymagane_wiersze_tabeli();

}  // namespace zen

#pragma once
// The position library: a file in ini form of ready-made estimate positions,
// one section per position, named by its key. This holds the position reader
// (shared with the estimate file), the loader, the filter of the library list,
// the reader of a position's items and the writer of one position.
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/kosztorysy.h"
#include "model/number_forms.h"
#include "quantities/teksty_bledow.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

// The defaults of a position read from a section without keys.
inline constexpr std::string_view domyslny_opis_pozycji = "Position";

// `def_poz` with the position keys of section `sec_` read over it: the
// description ("alias" when the section has an "alias" key), catalogue data,
// additions, extra-parameter text, specification, colour and fixed net value.
// Key, quantity, extra-parameter value, items and value block stay those of
// `def_poz`. An integer that is not a whole number in its range reads as its
// default; a colour that is not a colour reads as white. An empty section name
// gives `def_poz` unchanged.
koszt_pozycja koszt_czytaj_poz_from_ini(const IniDocument& plik, std::string_view sec_, const koszt_pozycja& def_poz);
// The same from a file (its encoding by [format] "utf" or a byte-order mark);
// a file that cannot be read reads as empty.
koszt_pozycja koszt_czytaj_poz_from_ini(const std::string& plik, std::string_view sec_, const koszt_pozycja& def_poz);

// The library file's positions, sorted by key without regard to letter case,
// each read over an empty position with its section name as key; [format],
// which names the file's encoding, is no position.
std::vector<koszt_pozycja> pozycje_z_biblioteki(const IniDocument& plik);
// Loads the library file into `pozycje_biblioteki`; a file that does not exist
// leaves the loaded library as it was and gives false.
bool LoadKnrFile(stan_kosztow& stan, const std::string& plik_);

// The catalogue reference text of a position: "%s %s %.4d-%.2d%.2d" from the
// catalogue name, number, table, column and variant while the table is not 0,
// else the free reference, else the catalogue name.
std::string koszt_zwroc_knr(const koszt_pozycja& poz_);

// The indices of the library positions the list shows: aliases only with
// `pokaz_powiazane`; with a search text only those whose description, or else
// whose catalogue reference, holds it (letter case ignored).
std::vector<std::size_t> filtr_listy_knr(const std::vector<koszt_pozycja>& pozycje, std::string_view szukaj,
                                         bool pokaz_powiazane);

// The field separator of item values, "¤", and a value split at every one.
inline constexpr std::string_view separator_pol = "\xC2\xA4";
std::vector<std::string_view> podziel_pola(std::string_view wartosc);

// One item value of a library position as written: kind, norm (or its formula
// text) and the catalogue index, for a material followed by its unit code.
struct element_biblioteki {
  char16_t rodzaj = u'r';
  std::string norma;  // as written: a number with "." or ",", a formula with "@_" tags, or empty
  std::int32_t indeks = 0;
};

// An item value that cannot be read: names the section and the key.
class BladPozycji : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The items "1", "2", ... of section `sec_`, up to the first missing number.
// An empty value is passed over; a value with fewer than three fields or an
// empty kind is passed over with a note in `uwagi`. An index that is not a
// whole number (for a material: before its three-digit unit code) raises
// BladPozycji naming the section and the key.
std::vector<element_biblioteki> elementy_pozycji(const IniDocument& plik, std::string_view sec_,
                                                 std::vector<std::string>* uwagi = nullptr,
                                                 const TekstyBledowKosztow& teksty = {});

// An item as the library writes it: "%s¤%.5f¤%d" for labour and equipment,
// "%s¤%.5f¤%d%.3d" for a material (with its unit code), the norm's formula
// text in place of the number when it has one.
std::string wartosc_elementu_biblioteki(const koszt_material& m, char separator);

// Writes position `poz` (its items included) into the section named by its key
// in the library document: the keys in their fixed order, "knr_nr" only when
// not empty (an emptied one is removed), item keys above the new count removed,
// "alias" and the keys not written kept. False when the key is empty.
bool wpisz_pozycje_biblioteki(IniDocument& plik, const koszt_pozycja& poz, char separator);
// The same in the file `plik` (created when missing), written atomically and
// kept in its encoding while it holds every text; a file in the ANSI code page
// handed a character the code page lacks is written in UTF-8 with [format]
// "utf=1". False when the key is empty or the file cannot be written.
bool zapisz_pozycje_biblioteki(const std::string& plik, const koszt_pozycja& poz, char separator);
// Sets "alias" of section `klucz` to `cel` in the library file, kept in its
// encoding as above and written atomically. False when a key is empty or the file
// cannot be written.
bool zapisz_alias_biblioteki(const std::string& plik, const std::string& klucz, const std::string& cel);
// Erases section `klucz` from the library file, kept in its encoding and
// written atomically. False when the key is empty or the file cannot be written.
bool usun_pozycje_biblioteki(const std::string& plik, const std::string& klucz);

}  // namespace zen

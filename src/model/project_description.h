#pragma once
// The project description (investor, object, place) with its file section
// [dane_proj], its clipboard form and the designers rows stored beside it.
#include "model/encoding.h"
#include "model/records.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class IniDocument;
class StringList;

// One of the 17 texts of a description: its key in [dane_proj], its key on the
// clipboard and the field it lives in.
struct pole_dane_proj {
  const char* klucz;
  const char* klucz_schowka;
  std::string projekt_dane::*pole;
};

// The 17 texts in their fixed order.
extern const std::array<pole_dane_proj, 17> pola_dane_proj;

// The text of field `i` (0 to 16) of a description.
const std::string& pole(const projekt_dane& dane, std::size_t i);
std::string& pole(projekt_dane& dane, std::size_t i);

// Empties the 17 texts.
void czysc_dane_proj2(projekt_dane& dane);

// The 17 lines "key=text" of [dane_proj], in order, without the header.
std::vector<std::string> linie_dane_proj(const projekt_dane& dane);

// Appends the 17 lines of [dane_proj] to the line list `linie` (the shared work
// list), emptied first with `clear_ll`; the caller writes the section header.
// `plik` names the file the list is meant for.
void zapisz_dane_proj_ll(StringList& linie, const projekt_dane& dane, const std::string& plik, bool clear_ll);

// Sets the 17 keys of [dane_proj] in a document, or in the file `plikn` (which is
// then written anew in UTF-8 through a temporary file; false when it cannot be).
void zapisz_dane_proj(IniDocument& dokument, const projekt_dane& dane);
bool zapisz_dane_proj(const projekt_dane& dane, const std::string& plikn);

// The description in [dane_proj] of a document, or of the file `plikn` (read in
// the encoding its [format] "utf" key names; a missing file or key gives empty
// texts). `kodowanie` receives the file's encoding.
projekt_dane czytaj_dane_proj(const IniDocument& dokument);
projekt_dane czytaj_dane_proj(const std::string& plikn, TextEncoding* kodowanie = nullptr);

// The clipboard text of a description: 17 lines "clipboard key=text", each
// ending with CR LF.
std::string dane_proj_do_schowka(const projekt_dane& dane);

// A description from a clipboard text: each field takes the value of the first
// line whose name (the part before "=", compared without regard to case) is its
// clipboard key; a field without such a line is empty.
projekt_dane dane_proj_ze_schowka(std::string_view tekst);

// The designers: ten rows of four cells (name and three further texts).
constexpr std::size_t ilosc_projektantow = 10;
using wiersz_kadry = std::array<std::string, 4>;
using kadra_projektu = std::array<wiersz_kadry, ilosc_projektantow>;

// The value of a designers key "proj1" … "proj10": every cell followed by "¤".
std::string zapisz_wiersz_kadry(const wiersz_kadry& wiersz);

// A designers row read from its value: the value is cut at "¤" four times; a
// cell is the text before the next "¤", and once no "¤" is left the remaining
// cells are empty.
wiersz_kadry czytaj_wiersz_kadry(std::string_view wartosc);

// The designers rows of [dane_proj]: the lines "proj1=…" to "proj10=…", and the
// rows read from a document (a missing key gives an empty row).
std::vector<std::string> linie_kadry(const kadra_projektu& kadra);
kadra_projektu czytaj_kadre(const IniDocument& dokument);

}  // namespace zen

#pragma once
// Object files (".zeo"): one object of any kind in the ini form, one section
// [object], saved to and read from the object library. Readers fill a record
// of the object's kind and leave its name and descriptive block in the shared
// working head; writers change only the keys they write, so keys of other
// kinds and the library's "hide" stay in the file.
#include "model/ini_text.h"
#include "model/number_forms.h"
#include "model/records.h"
#include "model/string_list.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

// An object file read into memory, with the warnings its reading gave (one per
// key whose value was unreadable or beyond its field, naming file and key).
struct PlikObiektu {
  std::string sciezka;
  IniDocument ini;
  std::vector<std::string> ostrzezenia;
};

// The bytes of an object file read as if from `sciezka`.
PlikObiektu plik_obiektu_z_bajtow(std::string_view bajty, const std::string& sciezka);
// Reads an object file; nothing when it cannot be read.
std::optional<PlikObiektu> wczytaj_plik_obiektu(const std::string& sciezka);
// Whether the file holds an object at all (its [object] section): a picture or
// an empty file does not, and is refused rather than read as an object of defaults.
bool jest_plikiem_obiektu(const PlikObiektu& plik);

// The node an object is read for: its name and id go to the descriptive block.
struct WezelObiektu {
  std::string nazwa;
  std::uint16_t id = 0;
};

// The name ("name") into `cel` and the working head.
void czytaj_dane_obiekt_main(PlikObiektu& plik, mat_main& cel, obiekt_roboczy_t& roboczy);
// The keys of every object into `cel`, then the node's name and id when one is
// given; the same block goes to the working head.
void czytaj_dane_obiekt_adds(PlikObiektu& plik, mat_adds& cel, obiekt_roboczy_t& roboczy,
                             const std::optional<WezelObiektu>& wezel);
void czytaj_dane_osadnik(PlikObiektu& plik, mat_osadnik& cel, obiekt_roboczy_t& roboczy,
                         const std::optional<WezelObiektu>& wezel);
void czytaj_dane_studzienka(PlikObiektu& plik, mat_studzienka& cel, obiekt_roboczy_t& roboczy,
                            const std::optional<WezelObiektu>& wezel);
// Fills the four lists of the pipe system anew. Wall thicknesses are read with
// `separator` as their decimal separator.
void czytaj_dane_typosz(PlikObiektu& plik, mat_rura_typosz& cel, obiekt_roboczy_t& roboczy,
                        const std::optional<WezelObiektu>& wezel, char separator = default_separator);

// The two parameter texts of a parameter-text kind.
struct TekstyParametrow {
  std::string var;
  std::string var2;
  bool operator==(const TekstyParametrow&) const = default;
};
// The parameter texts of the file's kind ("type", lower-cased), reals with
// `separator`; a text whose items are all empty or "0" is empty.
TekstyParametrow czytaj_dane_vars(PlikObiektu& plik, obiekt_roboczy_t& roboczy,
                                  const std::optional<WezelObiektu>& wezel, char separator = default_separator);

// Writers into a document, each key in its place.
void zapisz_dane_obiekt(IniDocument& ini, const mat_main& main, const mat_adds& adds);
void zapisz_osadnik(IniDocument& ini, const mat_osadnik& o);
void zapisz_studzienke(IniDocument& ini, const mat_studzienka& s);
void zapisz_typosz(IniDocument& ini, const mat_rura_typosz& t);
// The parameter keys of `rodzaj` from its parameter texts: an empty item, "auto"
// and the off glyph give an empty value; a flag item that is on gives "1".
void zapisz_vars(IniDocument& ini, std::string_view rodzaj, const TekstyParametrow& teksty);

// The result of a save: `blad` says why nothing was written.
struct WynikZapisuObiektu {
  bool zapisany = false;
  std::string blad;
};
// Writes the keys `wypelnij` sets into the file at `sciezka`, keeping its other
// keys and its encoding: a new file is windows-1250 without [format], a file
// with a byte-order mark keeps it. A text windows-1250 cannot hold stops the
// save, naming its key. The file is replaced atomically. `komunikaty` are the
// language messages the reason is written in (Polish when empty).
WynikZapisuObiektu zapisz_plik_obiektu(const std::string& sciezka, const std::function<void(IniDocument&)>& wypelnij,
                                       const StringList& komunikaty = {});

// Saves the working object of kind `rodzaj`: the keys of every object from the
// working head, then the kind's own keys from its working record, or from the
// parameter texts for a parameter-text kind.
WynikZapisuObiektu zapisz_obiekt(const std::string& sciezka, const obiekt_roboczy_t& roboczy, std::string_view rodzaj,
                                 const TekstyParametrow& teksty = {}, const StringList& komunikaty = {});

}  // namespace zen

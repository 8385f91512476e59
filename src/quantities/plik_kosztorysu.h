#pragma once
// The estimate file ".kst": one estimate with the cost settings in force when
// it was saved, its own project description, and its elements and positions
// with their items. Its writer and reader, and the estimate window's file
// actions that use them.
#include "model/ini_text.h"
#include "model/kosztorysy.h"
#include "platform/messages.h"
#include "quantities/teksty_bledow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;

// The bytes of estimate `kos_nr`: the "koszt" settings subset, [dane_proj],
// [format] "utf=1", then "[e1]" with its positions "[p1]", "[p2]", ...; UTF-8
// with a byte-order mark, CR LF.
std::string tekst_kosztorysu(OptionsContext& program, std::uint16_t kos_nr);

enum class wynik_zapisu_kosztorysu { zapisany, bez_elementow, blad_zapisu };
// Writes estimate `kos_nr` over `plik` (temporary file renamed over the old
// one, so a failed write keeps the old file). An estimate without elements is
// not written and the old file stays. A written estimate is no longer modified.
wynik_zapisu_kosztorysu Koszt_zapisz(OptionsContext& program, std::uint16_t kos_nr, const std::string& plik);

// The estimate an estimate file holds, read into a new record: its elements
// and positions (without library look-up), its project description, its file
// name, sign 1, not modified. Nothing when a value does not read; `blad` then
// names the section and the key.
std::optional<kosztorys> czytaj_kosztorys(const IniDocument& plik, const std::string& nazwa, std::string* blad,
                                          const TekstyBledowKosztow& teksty = {});
// Whether a parsed file holds anything of an estimate file: its description,
// format or cost sections, or an element or item.
bool ma_sekcje_kosztorysu(const IniDocument& d);

// Reads `plik` into a new estimate appended to the list and made current; the
// file's cost settings replace those in force and are copied into it. A file
// that cannot be read or holds a value that does not read adds nothing and
// changes no setting; false then, with the reason in `blad`. A file with
// nothing of an estimate in it is refused the same way.
bool Koszt_otworz(OptionsContext& program, const std::string& plik, std::string* blad = nullptr);

// The proposed name of a never-saved estimate's file, without folder: the
// text with blanks as "_", Polish letters plain and no character a file name
// must not hold.
std::string proponowana_nazwa_kosztorysu(const std::string& tekst);

// The estimate window's file actions. Each returns the window caption it leaves.
// Writes estimate `nr` to its file; one never saved asks for a file first,
// proposing a name from the investment place and the investor. False when no
// file was chosen.
bool zapisz_kosztorys_nr(OptionsContext& program, std::uint16_t nr);
std::string a_CalcSaveExecute(OptionsContext& program);
std::string a_CalcSaveAsExecute(OptionsContext& program);
// Nothing when the dialog was cancelled.
std::optional<std::string> a_CalcOpenExecute(OptionsContext& program);
std::string a_CalcSaveAllExecute(OptionsContext& program);

// Asks whether to save the current estimate while it is modified and not
// empty; Yes saves it. No when nothing was asked.
platform::Answer czy_zapis_kosztorys(OptionsContext& program);

}  // namespace zen

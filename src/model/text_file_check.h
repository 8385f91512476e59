#pragma once
// Whether a file the user points the program at is the kind of file it
// claims to be: settings, calculation schemes, position libraries and
// templates are text files, most of them made of "[section]" blocks. A
// picture or an archive under such a name is refused with a reason instead of
// being read as an empty file.
#include <string>
#include <string_view>

namespace zen {

struct ProjectState;

enum class ZawartoscPliku {
  tekst,       // what the kind needs
  binarna,     // bytes no text file holds (control characters, NUL)
  bez_sekcji,  // text, but it does not begin with a "[section]" line
  bez_sekcji_ustawien,  // text, but none of its sections is one of a settings file
};

// Whether byte `c` may stand in a text file of the program's: every byte but
// the control characters, of which TAB, LF, CR, FF and the record separator
// U+001E pass (the program's own files put U+001E between the items of a
// value: the layers and line kinds of the settings, a node's links).
bool bajt_tekstu(char c);

// `z_sekcjami`: the kind is made of sections, so the first line that is
// neither blank nor a comment (";") must name one. A byte-order mark is allowed.
ZawartoscPliku sprawdz_plik_tekstowy(std::string_view bajty, bool z_sekcjami);

// The message that refuses file `plik` as the kind `rodzaj` (language key and
// Polish default, in the nominative: "schemat kalkulacji"), with the reason `z`.
std::string komunikat_odrzuconego_pliku(const ProjectState& program, const std::string& plik,
                                        std::string_view klucz_rodzaju, std::string_view rodzaj, ZawartoscPliku z);

}  // namespace zen

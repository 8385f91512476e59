/*
 * Sorts a file's bytes into text or binary and, for kinds made of sections, lets the first
 * meaningful line decide whether the file passes. The verdict is an enum value, which the message
 * builder turns into a refusal with its reason. Nothing is kept between calls.
 */
#include "model/text_file_check.h"

#include "model/encoding.h"
#include "model/warnings.h"

#include <algorithm>

namespace zen {

bool bajt_tekstu(char c) {
  return static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\x1E';
}

ZawartoscPliku sprawdz_plik_tekstowy(std::string_view bajty, bool z_sekcjami) {
  if (bajty.substr(0, 3) == "\xEF\xBB\xBF") bajty.remove_prefix(3);
  // The whole file is scanned before any line is looked at, so one NUL near the end makes it
  // binary even when it begins with a section.
  if (!std::all_of(bajty.begin(), bajty.end(), bajt_tekstu)) return ZawartoscPliku::binarna;
  if (!z_sekcjami) return ZawartoscPliku::tekst;
  while (!bajty.empty()) {
    const std::size_t koniec = bajty.find('\n');
    std::string_view linia = bajty.substr(0, koniec);
    // The last line may have no LF. Without the npos case, npos + 1 would wrap to 0, nothing would
    // be removed and a final comment line would loop forever.
    bajty.remove_prefix(koniec == std::string_view::npos ? bajty.size() : koniec + 1);
    linia = trim_blanks(linia);
    while (!linia.empty() && linia.back() == '\r') linia.remove_suffix(1);
    if (linia.empty() || linia.front() == ';') continue;
    return linia.front() == '[' && linia.back() == ']' ? ZawartoscPliku::tekst : ZawartoscPliku::bez_sekcji;
  }
  // Reached when the file is empty or holds just blank lines and comments.
  return ZawartoscPliku::bez_sekcji;
}

std::string komunikat_odrzuconego_pliku(const ProjectState& program, const std::string& plik,
                                        std::string_view klucz_rodzaju, std::string_view rodzaj, ZawartoscPliku z) {
  std::string tekst = wypelnij_komunikat(
      read_lang_msg(program, "msg_FileNotOfKind", "Nie użyto pliku %s: to nie jest %s."),
      {tekst_w_komunikacie(plik, 200), read_lang_msg(program, klucz_rodzaju, rodzaj)});
  tekst += "\n";
  switch (z) {
    case ZawartoscPliku::binarna:
      return tekst + read_lang_msg(program, "msg_FileHasBinaryBytes", "Zawiera bajty, których nie ma w pliku tekstowym.");
    case ZawartoscPliku::bez_sekcji_ustawien:
      return tekst + read_lang_msg(program, "msg_FileHasNoSettingsSection", "Nie ma w nim sekcji pliku ustawień.");
    case ZawartoscPliku::tekst:
    case ZawartoscPliku::bez_sekcji:
      break;
  }
  return tekst + read_lang_msg(program, "msg_FileHasNoSection", "Nie zaczyna się od nazwy sekcji w nawiasach kwadratowych.");
}

}  // namespace zen

// Fuzzes the reading of a settings file alone, without the options store: its
// encoding, its sections and keys, the value forms the settings use (flags,
// integers, reals with either separator, colours) and the test that decides
// whether a file a project names may be used as a settings file. Nothing may
// crash; a file that reads as a settings file still reads as one once the
// program has written it back (the closing of the main window rewrites it);
// and a colour read is written and read back the same.
#include "configuration/settings_file.h"
#include "fuzz_check.h"
#include "model/colour_text.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/number_forms.h"
#include "model/project_file.h"
#include "model/utils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using zen::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zen::TextEncoding used = zen::TextEncoding::ansi;
  const zen::IniDocument document = zen::decode_ini(bytes, &used);
  check(used == zen::ini_encoding(bytes));

  // The value forms, on each value as the key tables read it (the look-up of
  // keys by name is fuzz_ini's).
  for (const zen::IniSection& section : document.sections()) {
    for (const zen::IniLine& line : section.lines) {
      if (!line.has_value) continue;
      (void)zen::parse_int(line.value);
      (void)zen::parse_real_any(line.value);
      for (const char separator : {',', '.'}) {
        try {
          (void)zen::to_real(line.value, separator);
        } catch (const zen::ConversionError&) {
        }
        check(zen::is_valid_utf8(zen::popraw_separator(line.value, separator)));
      }
      if (const auto colour = zen::tekst_na_kolor(line.value))
        check(zen::tekst_na_kolor(zen::kolor_na_tekst(*colour)) == colour);
    }
  }

  if (zen::czyta_sie_jak_plik_ustawien(bytes)) {
    check(!document.sections().empty());
    check(!zen::ma_profil_projektu(document));
    const std::string written = zen::encode_text(document.to_text(), zen::TextEncoding::utf8, true);
    check(zen::czyta_sie_jak_plik_ustawien(written));
  }
  return 0;
}

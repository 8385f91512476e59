// Fuzzes the position library reader: nothing may crash, every position is
// sorted and readable, an item that does not read names its section, and a
// position written back reads back the same.
#include "fuzz_check.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "quantities/biblioteka_pozycji.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using zen::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const zen::IniDocument doc = zen::decode_ini(bytes);
  const std::vector<zen::koszt_pozycja> lib = zen::pozycje_z_biblioteki(doc);
  for (std::size_t i = 1; i < lib.size(); ++i) check(zen::compare_ignore_case(lib[i - 1].klucz, lib[i].klucz) <= 0);
  check(zen::filtr_listy_knr(lib, "", true).size() == lib.size());
  zen::filtr_listy_knr(lib, "a", false);
  for (const zen::koszt_pozycja& p : lib) {
    check(zen::is_valid_utf8(p.opis) && zen::is_valid_utf8(p.klucz));
    try {
      zen::elementy_pozycji(doc, p.klucz);
    } catch (const zen::BladPozycji& e) {
      // The message names the section (a name may hold a NUL, which ends the message's C text).
      const std::string_view blad(e.what());
      const bool nul = p.klucz.find('\0') != std::string::npos;
      check(blad.rfind("[", 0) == 0 && (nul || blad.substr(1, p.klucz.size()) == p.klucz));
    }
    zen::koszt_pozycja kopia = p;
    kopia.klucz = "x";
    zen::IniDocument nowy;
    check(zen::wpisz_pozycje_biblioteki(nowy, kopia, ','));
    const zen::IniDocument znowu = zen::IniDocument::parse(nowy.to_text());
    zen::koszt_pozycja def;
    def.klucz = "x";
    const zen::koszt_pozycja back = zen::koszt_czytaj_poz_from_ini(znowu, "x", def);
    // Texts on more than one line, or with blanks at their ends, are written on one trimmed line.
    auto prosty = [](const std::string& s) {
      return s.find_first_of("\r\n") == std::string::npos && zen::trim_blanks(s) == s;
    };
    if (prosty(p.opis) && prosty(p.spec) && prosty(p.par1) && prosty(p.knr_nr) && prosty(p.kat_nr) &&
        prosty(p.kat_nazwa) && p.opis != "alias") {
      check(back.opis == kopia.opis && back.kat_jedn == kopia.kat_jedn && back.kat_tab == kopia.kat_tab &&
            back.kolor == kopia.kolor && back.pomS == kopia.pomS && back.knr_nr == kopia.knr_nr);
    }
  }
  return 0;
}

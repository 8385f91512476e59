#include "quantities/ttkosztoryspoz.h"

#include "configuration/options_context.h"
#include "model/ini_text.h"
#include "model/warnings.h"
#include "quantities/biblioteka_pozycji.h"

namespace zen {

platform::Answer TtKosztorysPoz::zapisz_do_biblioteki(bool nowy_klucz, kolor_ekranu kolor) {
  koszt_pozycja poz = program_.koszty.pozycja_robocza;
  poz.kolor = kolor;
  if (poz.klucz.empty()) return platform::Answer::No;
  const std::string& plik = program_.kosztorysy_projektu.library;
  if (nowy_klucz && load_ini(plik).has_section(poz.klucz)) {
    const std::string pytanie = wypelnij_komunikat(
        read_lang_msg(program_, "msg_ItemExistsQuestion",
                      "Pozycja o nazwie: \"%s\" już istnieje.%sCzy obecną zapisać zamiast istniejącej?"),
        {poz.klucz, "\n"});
    const platform::Answer a = program_.messages().ask(pytanie, program_.tytul_programu,
                                                       platform::Buttons::YesNoCancel, platform::Icon::Question);
    if (a != platform::Answer::Yes) return a;
  }
  if (!zapisz_pozycje_biblioteki(plik, poz, program_.ustawienia_modelu.forma.separator)) {
    program_.messages().show(
        wypelnij_komunikat(read_lang_msg(program_, "msg_LibraryNotSaved", "Nie można zapisać biblioteki pozycji: %s"),
                           {plik}),
        program_.tytul_programu, platform::Icon::Error);
    return platform::Answer::Cancel;
  }
  if (nowy_klucz) LoadKnrFile(program_.koszty, plik);
  return platform::Answer::Yes;
}

}  // namespace zen

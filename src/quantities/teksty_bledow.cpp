/*
 * Gathers the messages for failed reads of cost files and words the refusal of a file that could
 * not be read. teksty_bledow_kosztow looks each text up by its key, with a Polish text to fall
 * back on, and keeps a pointer to the message list. odmowa_odczytu uses both, together with the
 * calling thread's last read failure, so it has to be called before that thread reads another
 * file.
 */
#include "quantities/teksty_bledow.h"

#include "model/project_state.h"
#include "model/string_list.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"

#include <cerrno>

namespace zen {

// The Polish texts repeat the member defaults in the header, so change both together. The order of
// the "%s" places matters too, because they are filled in sequence.
TekstyBledowKosztow teksty_bledow_kosztow(const ProjectState& p) {
  TekstyBledowKosztow t;
  t.nie_liczba = read_lang_msg(p, "msg_CostNotNumber", "%s: to nie jest liczba: \"%s\"");
  t.nie_calkowita = read_lang_msg(p, "msg_CostNotWholeNumber", "%s: to nie jest liczba całkowita: \"%s\"");
  t.poza_zakresem = read_lang_msg(p, "msg_CostOutOfRange", "%s: wartość poza zakresem: %s");
  t.za_malo_pol = read_lang_msg(p, "msg_CostTooFewFields", "%s: za mało pól: \"%s\"");
  t.norma = read_lang_msg(p, "msg_CostNormNotNumber", "%s: norma nie jest liczbą: \"%s\"");
  t.nie_czyta_pliku = read_lang_msg(p, "msg_CostCannotRead", "Nie można odczytać pliku %s");
  t.wzor = read_lang_msg(p, "msg_CostFormula", "%s: nie można obliczyć wzoru \"%s\": %s");
  t.przed_elementem =
      read_lang_msg(p, "msg_CostBeforeFirstElement", "%s: pozycja przed pierwszym elementem została pominięta");
  t.brak_jednostki = read_lang_msg(p, "msg_CostNoUnitCode", "%s: brak kodu jednostki po indeksie: %s");
  t.indeks = read_lang_msg(p, "msg_CostIndexNotWhole", "%s: indeks nie jest liczbą całkowitą: %s");
  t.wiersz_katalogu = read_lang_msg(p, "msg_CostCatalogueLine", "Wiersz %s katalogu: %s");
  t.wiersz_cennika = read_lang_msg(p, "msg_CostPriceListLine", "Wiersz %s cennika: %s");
  t.za_malo_pol_wiersza = read_lang_msg(p, "msg_CostTooFewFieldsLine", "za mało pól");
  t.brak_rodzaju = read_lang_msg(p, "msg_CostNoKind", "brak rodzaju");
  t.nieznany_rodzaj = read_lang_msg(p, "msg_CostUnknownKind", "nieznany rodzaj");
  t.liczba_calkowita = read_lang_msg(p, "msg_CostNotInteger", "'%s' nie jest liczbą całkowitą");
  t.indeks_cennika = read_lang_msg(p, "msg_CostPriceListIndex", "indeks '%s' nie jest liczbą całkowitą");
  t.ujemny_indeks = read_lang_msg(p, "msg_CostNegativeIndex", "ujemny indeks");
  t.kod_jednostki = read_lang_msg(p, "msg_CostUnitCode", "kod jednostki '%s' poza zakresem 0-255");
  t.ujemna_cena = read_lang_msg(p, "msg_CostNegativePrice", "ujemna cena '%s'");
  t.cena = read_lang_msg(p, "msg_CostPriceNotNumber", "cena '%s' nie jest liczbą");
  t.brak_pliku = read_lang_msg(p, "msg_FileMissing", "Pliku nie znaleziono: %s%s");
  // A pointer, not a copy: the project state must outlive the returned texts.
  t.komunikaty = &p.komunikaty_jezyka;
  return t;
}

std::string odmowa_odczytu(const TekstyBledowKosztow& teksty, const std::string& plik) {
  const platform::ReadFailure& f = platform::last_read_failure();
  // Missing means both a regular file kind and ENOENT. The first "%s" takes the line break, which
  // puts the file name on its own line.
  if (f.kind == platform::FileKind::regular && f.error == ENOENT) return wypelnij_komunikat(teksty.brak_pliku, {"\n", plik});
  // An empty list used when the texts were made by default and carry no message list.
  static const StringList wbudowane;
  return komunikat_nieodczytanego_pliku(teksty.komunikaty ? *teksty.komunikaty : wbudowane, plik);
}

}  // namespace zen

/*
 * Turns one stored list into drop-down choices and recognises, by its last place, the choice that
 * leads to the editor.
 */
#include "configuration/value_lists.h"

#include "configuration/language_keys.h"
#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/utils.h"

namespace zen {

std::vector<std::string> pozycje_listy_z_edytorem(const OptionsContext& program, std::size_t lista) {
  std::vector<std::string> w;
  const Ttopcje* o = program.okno_opcji;
  // Without the dialog, or with an index past the last list, the editor's entry stands alone, so
  // the result is never empty.
  if (o != nullptr && lista < o->zmienne.listy_autouzupelniania.size())
    for (std::string& p : elementy_listy(o->zmienne.listy_autouzupelniania[lista], "¤"))
      if (!p.empty()) w.push_back(std::move(p));
  w.push_back(muv_CustomizeList(o != nullptr ? o->plik_jezyka : std::string()));
  return w;
}

bool wpis_edytora_listy(const std::vector<std::string>& pozycje, std::string_view tekst) {
  return !pozycje.empty() && !trim_blanks(tekst).empty() && trim_blanks(tekst) == trim_blanks(pozycje.back());
}

}  // namespace zen

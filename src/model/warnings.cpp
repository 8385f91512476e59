/*
 * Keeps a warnings list and its observer in step, and fetches and fills message texts. Each change
 * is made first and reported afterwards, so the observer hears the list's new condition. The
 * overloads taking a ProjectState only pass its members on to the general ones.
 */
#include "model/warnings.h"

#include "model/language_format.h"
#include "model/project_state.h"
#include "model/string_list.h"

#include <algorithm>
#include <vector>

namespace zen {

void error_add(std::vector<error_spec>& lista, const error_spec& err, const WarningsObserver& observer) {
  lista.push_back(err);
  if (observer) observer(true);
}

void error_del(std::vector<error_spec>& lista, char16_t typ, const WarningsObserver& observer) {
  // The letter 'a' is reserved for emptying the list, so no entry kind can use it.
  if (typ == u'a') lista.clear();
  else std::erase_if(lista, [typ](const error_spec& e) { return e.kind == typ; });
  // Reported even when nothing was removed.
  if (observer) observer(!lista.empty());
}

void error_add(ProjectState& state, const error_spec& err) {
  error_add(state.lista_ostrzezen, err, state.ostrzezenia_dostepne);
}

void error_del(ProjectState& state, char16_t typ) {
  error_del(state.lista_ostrzezen, typ, state.ostrzezenia_dostepne);
}

std::string read_lang_msg(const StringList& komunikaty, std::string_view key, std::string_view default_value) {
  // The default depends on the name being absent, not on the value being empty.
  if (const auto i = komunikaty.index_of_name(key)) return komunikaty.value_from_index(*i);
  return std::string(default_value);
}

std::string read_lang_msg(const ProjectState& state, std::string_view key, std::string_view default_value) {
  return read_lang_msg(state.komunikaty_jezyka, key, default_value);
}

std::string wypelnij_komunikat(std::string_view wzor, std::initializer_list<std::string_view> wstawki) {
  std::vector<ArgumentJezyka> argumenty(wstawki.begin(), wstawki.end());
  return formatuj_jezyk(wzor, argumenty);
}

}  // namespace zen

#pragma once
// The key tables of the settings sections [format], [inne] and [program].
#include "configuration/settings_keys.h"

namespace zen {

// The version the project writer puts into [format] "wersja".
inline constexpr const char* kWersjaProgramu = "2025.04_testowa";

const KeyTable& tabela_format();
const KeyTable& tabela_inne();
const KeyTable& tabela_program();

// Row choosers: a writer block by its written words, a reader part by its read words.
inline auto blok(Slowa written) {
  return [written](const KeyRow& row) { return row.written == written; };
}
inline auto czytane(Slowa read) {
  return [read](const KeyRow& row) { return row.read == read; };
}

// "%s" of a language text replaced by `arg` ("%%" gives "%").
std::string formatuj_s(std::string_view pattern, std::string_view arg);
// A path shortened for a label: lower case, up to and including its first
// separator, " ... ", then its last part ("c:\dane\x\u.ini" gives "c:\ ... \u.ini").
std::string skroc_sciezke(std::string_view path);
// The first item of a data list: its text up to the first "¤", empty when it has none.
std::string pierwsza_pozycja_listy(std::string_view lista);

}  // namespace zen

#pragma once
// The interface language: language files applied to the windows' components,
// and the switch between languages.
//
// A window's section of the language file (named as the window, "Form1",
// "topcje") gives each component's texts by its name; [h] gives the hints.
// The two-character sequences "\n" and "\r" inside a value (a backslash and
// the letter) separate list items and grid columns.
#include "model/ini_text.h"
#include "platform/form.h"

#include <string>
#include <string_view>
#include <vector>

namespace zen {

// A value cut at a two-character separator ("\\n" or "\\r").
std::vector<std::string> kawalki_jezyka(std::string_view value, std::string_view separator);

// Applies the language document to one window and to every window of the list;
// windows and components of tag 100 are left alone.
void tlumacz_formularz(const IniDocument& jezyk, platform::Form& okno);
void tlumacz_formularze(const IniDocument& jezyk, const std::vector<platform::Form*>& okna);

// The language file of the windows' built-in texts: [format] "utf" "1", the
// column titles and units given, a section per window with its caption and
// every component's texts in the value formats the translator reads, and [h]
// with the hints. Grids give their title row, and fixed columns every row.
// [TableContent] holds the built-in rows of the table under the profile.
struct KolumnaJezyka {
  std::string id, nazwa, jednostka;
};
std::string plik_jezyka_z_okien(const std::vector<platform::Form*>& okna, const std::vector<KolumnaJezyka>& kolumny);

struct OptionsContext;

// Keeps the language chosen in the options ([inne] "lang", `indeks` of
// `cb_Language`) in the configuration folder's settings file, which the next
// start reads whatever settings file a project binds; with `tylko_gdy_brak`
// only when that file names none yet (the language the first start chose).
void zapamietaj_jezyk(const OptionsContext& program, int indeks, bool tylko_gdy_brak);

// The language for a system locale name ("pl_PL", "de_DE"): "polski" for Polish, "english" otherwise.
std::string jezyk_systemu(std::string_view locale);

}  // namespace zen

#pragma once
// The three operations that move settings between the options store and files:
// the list writer (a subset's lines appended to the shared line list), the
// in-place writer (a subset's keys updated inside an existing file) and the
// reader (a subset read from any ini-form file).
//
// Subset words: "opcje" (all options), "plik" (what a project file carries),
// "koszt" (cost parameters of an estimate file), "opcje_koszt" (estimate-options
// dialog), "close" (rows of the table under the profile), "lang" (what a change
// of interface language takes again: the sections of the language, never what
// a project file carries, so the open project keeps its values). Any other
// word runs only the steps every call runs.
//
// A value that does not convert is not fatal: the key takes its default, the
// whole file is still read, and one warning lists the damaged keys. The reader
// works on copies of the store and the variables and puts them in place only
// when the file has been read to its end, so a read is never half applied.
#include <optional>
#include <string>
#include <string_view>

namespace zen {

struct OptionsContext;
class IniDocument;

// Appends subset `typ` to `linie_robocze`, emptied first when `clear_ll`. `plik`
// is handed on to the project-description writer of the subset "plik".
void zapisz_opcje_ll(OptionsContext& program, const std::string& plik, std::string_view typ, bool clear_ll);

// Updates subset `typ` in the file `plik` (created when missing) and writes it
// back in UTF-8 with "utf=1". False when the file cannot be written.
bool zapisz_opcje(OptionsContext& program, const std::string& plik, std::string_view typ);

// Reads subset `typ` from the file `plik`; a missing file reads as empty (every
// key takes its default). Ends with var2contr.
void czytaj_opcje(OptionsContext& program, const std::string& plik, std::string_view typ);
// The same from a file's bytes; `nazwa` names it in the warning about damaged values.
void czytaj_opcje_z_tekstu(OptionsContext& program, std::string_view bajty, std::string_view typ,
                           const std::string& nazwa = {});

// The same from a file already parsed (its encoding found by the caller).
void czytaj_opcje_z_dokumentu(OptionsContext& program, const IniDocument& dokument, std::string_view typ,
                              const std::string& nazwa = {});

// How a line of a project file counts when the program asks whether the
// project has work to save. The file names its sections of the interface
// language ("[table_content_polski]"); a language switch changes none of the
// project's values, so such a header counts without its language. The drawing
// titles the file carries are the settings' own, which opening a project never
// reads back: their lines count not at all. `w_tytulach` carries the section
// from one line to the next. Gives the text to count, or nothing.
std::optional<std::string_view> linia_do_porownania(std::string_view linia, bool& w_tytulach);

// Saves `linie_robocze` over `plik` as UTF-8 with the byte-order mark; false when it cannot.
bool zapisz_linie_robocze(OptionsContext& program, const std::string& plik);

// Whether a file's bytes read as a settings file: lines of sections, keys and
// comments only, at least one section, and every section one that settings
// files hold. A project file, a picture or a letter does not.
bool czyta_sie_jak_plik_ustawien(std::string_view bajty);
// The refusal of the file `plik` of bytes `bajty` as a settings file, in the
// interface language; nothing when it reads as one.
std::optional<std::string> odmowa_pliku_ustawien(const OptionsContext& program, const std::string& plik,
                                                 std::string_view bajty);
// The user's remembered answer to using `plik` (the file it names, links
// followed) as a project's settings file; nothing when never asked.
std::optional<bool> zgoda_na_plik_ustawien(const OptionsContext& program, const std::string& plik);
void zapamietaj_zgode_na_plik_ustawien(OptionsContext& program, const std::string& plik, bool zgoda);

// "zentaril.ini" in the configuration folder.
std::string domyslny_plik_ustawien(const OptionsContext& program);
// The settings file bound to the project, or the default one. A bound file
// that exists but does not read as a settings file is never written: the
// default one stands for it.
std::string plik_ustawien(const OptionsContext& program);
// The factory defaults "nofile.ini": the configuration folder's, else the program's shipped one.
std::string plik_ustawien_fabrycznych(const OptionsContext& program);

// At start-up: the projects and cost-estimate folders ([inne] "userzendir",
// "usercalcdir"), made when missing, and the encoding of the default settings file.
void czytaj_ustawienia_startowe(OptionsContext& program);

}  // namespace zen

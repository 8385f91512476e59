#pragma once
// Free routines shared by the whole program: text replacement and deletion,
// rounding and rounded text, the decimal separator, key filters of number
// boxes, file-name helpers, the dated safety copy of a file and the reading of
// one ini value. Texts are UTF-8. Where a routine takes `separator`, it is the
// program's decimal separator.
#include "model/number_forms.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

// Replaces the first occurrence of `wzor` by `zamiennik` and starts again from the
// beginning until no occurrence is left, so occurrences that a replacement forms
// with its neighbours are replaced too (two spaces by one collapses every run of
// spaces). A replacement that contains the pattern would never finish: then every
// occurrence is replaced in one pass instead.
std::string zamien_tekst(std::string_view wzor, std::string_view zamiennik, std::string_view tekst);
// Replaces every occurrence in one left-to-right pass (case-sensitive); what the
// replacements produce is not searched again.
std::string zamien_wszystkie(std::string_view wzor, std::string_view zamiennik, std::string_view tekst);
// Deletes the first occurrence of `wzor`, `ile` times; `ile` 0 deletes until none is left.
std::string usun_tekst(std::string_view tekst, std::string_view wzor, unsigned ile);

// Drops \ / ? : * " > < | and the full stop (characters a file name must not hold).
std::string usun_znaki_niedozwolone(std::string_view tekst);
// The items of a list text, each ended by `koniec`; the one that ends the text
// makes no empty item, and a last item may lack it.
std::vector<std::string> elementy_listy(std::string_view tekst, std::string_view koniec);
// Replaces the 18 Polish letters by their plain Latin letters.
std::string bez_polskich_znakow(std::string_view tekst);
// Replaces every `kod` by the plus-minus sign for "%%p", by the degree sign for any other code.
std::string kody_dxf_na_znaki(std::string_view tekst, std::string_view kod);
// "0" followed by the digits 0-9 of the text in their order.
std::string tylko_cyfry(std::string_view tekst);
// The digits of an amount with exactly two decimals (more are cut off, not
// rounded), read by callers as a whole number of hundredths: "12,5" gives "01250".
std::string cyfry_kwoty(std::string_view tekst, char separator = default_separator);
// One character for a flag; the program writes flags as "1" and "0".
std::string bool2znak(bool flaga, char32_t prawda = U'1', char32_t falsz = U'0');
// Turns decimal points and commas into `separator`: with "." every "," becomes
// "."; otherwise every "." becomes `separator`.
std::string popraw_separator(std::string_view tekst, char separator = default_separator);

// `wartosc` rounded to `cyfry` decimals: the 64-bit integer nearest to the exact
// product 10^cyfry x wartosc, ties to even (or the product rounded upward, see
// round_to_int64), divided by 10^cyfry. Negative `cyfry`,
// not-a-number, infinities and values whose scaled form leaves the 64-bit range
// come back unchanged.
double zaokraglij(int cyfry, double wartosc, RoundingMode mode = RoundingMode::nearest_even);
// Lengths in metres that differ by less than this are one length: what a
// subtraction of ordinates leaves (101.50 - 99.10 - 2.10 gives
// 0.3000000000000056) is far below it, and a millimetre far above it.
inline constexpr double tolerancja_dlugosci = 1e-6;
// A count taken from a computed length: how many pieces of `krok` cover
// `dlugosc` (both in metres), the smallest whole number n with
// n x krok >= dlugosc - tolerancja_dlugosci, so a length that is a whole
// number of pieces takes that number and never one piece more. A piece of 0
// or below, not-a-number and the infinities give what std::ceil makes of the
// quotient.
double ile_odcinkow(double dlugosc, double krok);

// The value with exactly `cyfry` decimals, rounded half up on its decimal text:
// 1.245 gives "1,25" whatever its nearest double is; a negative value moves
// towards zero on a half (-1.245 gives "-1,24").
std::string formatuj_zaokr(int cyfry, double wartosc, char separator = default_separator);

// Key filters of number boxes: the key to pass on (0 drops it) and whether to beep.
struct KeyFilterResult {
  char32_t key;
  bool beep;
};
// Real numbers: "," and "." become the separator; backspace, Enter, "-", digits
// and the separator pass; a separator is refused when the box's text already holds one.
KeyFilterResult filtr_klawisza_liczby(char32_t key, std::string_view box_text, char separator = default_separator);
// Whole numbers: backspace, Enter, "-" and digits pass.
KeyFilterResult filtr_klawisza_calkowitej(char32_t key);

// What an edit box shows for a path: its last component, with the whole path as hint.
struct FileNameDisplay {
  std::string text;
  std::string hint;
};
FileNameDisplay pokaz_nazwe_pliku(std::string_view path);

// Size of a file in bytes; raises std::filesystem::filesystem_error when it cannot be opened.
std::uintmax_t rozmiar_pliku(const std::string& path);

// The current time; tests pass their own.
using Clock = std::function<std::chrono::system_clock::time_point()>;
Clock system_clock();

// Keeps a dated safety copy of a file: path + extension ("plan.zen" and "err" give
// "plan.zen.err"; a name too long for that gets a bounded one,
// nazwa_kopii_zapasowej). Nothing happens when the file does not exist. A missing copy is
// made; an existing one is renewed when it is at least `dni` days old (calendar
// days, local time), and for ".err" also when it is smaller than the file. The
// copy's last-write time is set to the time of copying. Raises
// std::filesystem::filesystem_error when the copy cannot be made; the file itself
// is never touched. True when a copy was made now.
//
// With `dowiazanie` the copy is a hard link where the file system allows one: it
// costs no space, and it is a copy only for a file that is about to be replaced
// by a new one under its name (as every save does); it shares the file's
// last-write time until then.
bool kopia_zapasowa(const std::string& path, std::string_view rozszerzenie, int dni,
                    const Clock& clock = system_clock(), bool dowiazanie = false);

// The name of the safety copy of `path` with the extension `rozszerzenie`
// ("bak" or ".bak"): the path followed by it, or, where that name would pass
// the longest name a folder's entry may have, a bounded form of the file's
// name (platform::bounded_file_name) followed by it, in the same folder.
std::string nazwa_kopii_zapasowej(const std::string& path, std::string_view rozszerzenie);

// Whole calendar days (local time) from a file's last write to now: the date
// part of now minus the date part of the file's time. Nothing when the file's
// time cannot be read.
std::optional<long long> dni_od_zapisu(const std::string& path, const Clock& clock = system_clock());

// The full form of a path: absolute and without "." and ".." steps, so that it
// names the same file whatever the current folder is later.
std::string dluga_nazwa_pliku(const std::string& path);

// The text value of `key` in `section` of an ini file (encoding by its [format]
// "utf" key), or `fallback` when the file, the section or the key is missing.
// The file remembered by ini_zapamietaj (the language file, parsed at each
// switch of language) is served from memory.
class IniDocument;
void ini_zapamietaj(const std::string& path, IniDocument document);
std::string ini_czytaj_zapisz(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback);

}  // namespace zen

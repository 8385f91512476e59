#pragma once
// The commit of a typed cell of the node grid or of the side panel: the text
// is decoded, converted from the way the column shows a value to the way the
// node stores it, written into the node of the current profile, recorded for
// undo, carried over to same-named nodes where the column asks for it, and the
// profile is recalculated, which writes it back into the grid.
//
// How values are shown and stored:
//  - pipe ordinates are shown at the profile's reference (invert, axis, crown:
//    invert + diameter x m / 2000, m = 0, 1, 2) and stored as the invert;
//  - depths are shown to that reference unless depths always count to the
//    invert, and stored to the invert;
//  - slopes are shown in per cent, per mille or as 100 / slope and stored in
//    per cent;
//  - flows are shown in the chosen flow unit and stored in m3/h.
#include "model/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

struct MainContext;

// The pair a cell text gives: two numbers joined by "/" (a side left out
// reads 0), or one number for both sides. "." and "," both count as the
// decimal separator. None for a text that is not a number or a pair of
// numbers, and for an empty text.
std::optional<dwie_wart> odczytaj_komorke(std::string_view tekst);

// What became of a committed cell.
enum class wynik_edycji : std::uint8_t {
  pominieta,  // nothing was done: no node at that row, or the edit was cancelled
  odrzucona,  // the text was not a number, or a negative length: the message was shown, the node keeps its value
  zapisana    // the value was stored (or the column stores nothing) and the profile recalculated
};

// Commits `tekst` typed into the cell of the column at position
// `pozycja_kolumny` (a grid column, or the position of a side-panel row) for
// the node of grid row `wiersz` (node index + 2) of the current profile.
// `z_panelu` tells that it was typed into the side panel, where the pipe
// ordinate is always shown at the profile's reference. After the commit the
// grid and the side panel show the node again, so a rejected text gives way to
// the old value.
wynik_edycji zatwierdz_komorke(MainContext& program, std::uint8_t pozycja_kolumny, std::uint16_t wiersz,
                               std::string tekst, bool z_panelu);

// Why `tekst` committed into the column at position `pozycja_kolumny` for the
// node of grid row `wiersz` would be refused, as the message says it: a text
// that is no number, a negative length, a value out of the column's range,
// or a value typed into a cell that this profile computes from the column it
// takes as entered by hand. None when the text would be taken.
std::optional<std::string> odmowa_komorki(const MainContext& program, std::uint8_t pozycja_kolumny, std::uint16_t wiersz,
                                          std::string_view tekst);

// Why a keystroke typed into a cell of the column at position
// `pozycja_kolumny` was refused, as the status bar says it: `znak` is no part
// of a number (`drugi` false), or a second decimal separator or "/" (`drugi`
// true).
std::string odmowa_klawisza(const MainContext& program, std::uint8_t pozycja_kolumny, char32_t znak, bool drugi);

// Whether `tekst` committed into the column at position `pozycja_kolumny`
// would be taken without an error message: any text in a text or computed
// column, an empty text, else a number or a pair that the column can store.
bool komorka_przyjmie(const MainContext& program, std::uint8_t pozycja_kolumny, std::string_view tekst);

// Empties the cell of logical column `id` for node `wez` of the current
// profile as committing an empty text would (an ordinate pair becomes the
// empty pair, the invert shows 0 at the profile's reference), without undo
// entry or recalculation.
void oproznij_komorke(MainContext& program, std::uint16_t wez, std::uint8_t id);

// Whether two nodes stand at the same plan point: both have non-zero X and Y
// and they are equal.
bool czy_wezly_takie_same_wspl(const wezel& a, const wezel& b);

}  // namespace zen

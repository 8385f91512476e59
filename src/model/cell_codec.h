#pragma once
// Cell texts and numbers. A value pair is written as one number when its sides
// are equal and as "a/b" when they differ; a missing side reads as 0 ("/b",
// "a/"). Numbers are read and written with the given decimal separator.
//
// Side selectors `co`: "s1" (left), "s2" (right), "min", "max". Any other
// selector gives 0.
//
// Object parameters: a node's `var` (level 1) and `var2` (level 2) hold items
// joined by "|", addressed from 0; a missing or empty item takes the default of
// the node's object kind. A node comment may end in "@" and a number or a pair,
// the parameters of older objects.
#include "model/number_forms.h"
#include "model/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zen {

struct ProjectContext;

// The two sides of a pair text, or nothing when a side does not read as a number.
std::optional<std::pair<double, double>> czytaj_pare(std::string_view tekst, char separator = default_separator);

// Decodes a cell text. A pair gives the side chosen by `co` ("min" and "max"
// the smaller and the larger side); a pair with an unreadable side gives 0. A
// single number is the result whatever `co`; a text that is no number shows the
// error box "Niepoprawny format danych: " and gives 0.
double wyciag(ProjectContext& program, std::string_view oryg, std::string_view co, char separator = default_separator);

// One side of a pair: equal sides give `s1` whatever the selector.
double wyciag2(const dwie_wart& oryg, std::string_view co);

// A pair as cell text with `zao` decimals: one number when the sides are equal
// at 10^-9 (both are first rounded there, ties to even), else "left/right".
std::string zlacz(double l, double p, std::uint8_t zao, char separator = default_separator);

// Sets the left side; the right side follows when the old sides were equal, so
// a one-number cell stays one.
dwie_wart nwsta(double nowa_lewa, const dwie_wart& stare_2_wart);

// Replaces side `gdzie` ("s1" or "s2") of a pair text by `wst`; a text without
// "/" becomes `wst`. Empty for any other side.
std::string wsta(std::string_view jest, std::string_view wst, std::string_view gdzie);

// Re-formats a cell text (one number or a pair) with `dokladnosc_tabel`
// decimals; empty for an empty text and for anything that does not read as numbers.
std::string zaokr(std::string_view oryg, int dokladnosc_tabel, char separator = default_separator);
// The number with `dokladnosc_tabel` decimals; empty for not-a-number and the infinities.
std::string zaokr_num(double oryg, int dokladnosc_tabel, char separator = default_separator);

// Parameter |`idx_`| of the object of node `wez_` of profile `odc_`, from `var`
// (`level` 1) or `var2` (`level` 2). A negative index, another level, a missing
// or empty item give the default of the object kind, or an empty text with
// `surowa`. A stored item comes back with its separators turned into
// `separator`; an item that holds no ";" and no "x" and does not read as a number
// comes back exactly as stored. Indexes out of range give the default of no kind.
std::string wyciag_var(const ProjectContext& program, std::int8_t idx_, std::uint16_t odc_, std::uint16_t wez_,
                       bool surowa, std::uint8_t level, char separator = default_separator);

// An old-style object parameter from a node comment: the number or pair after the
// first "@" (the run of digits, ",", "-", "." and "/"), side `co` ("s1" or "s2");
// a 0 takes the default of `obiekt` ("rewizyjna" and "wodomierzowa" 0.2 and
// 2000, "rów" 0.5, the hydrants 80, "rynna" 0.1).
double wyc_kol(std::string_view oryg, std::string_view obiekt, std::string_view co,
               char separator = default_separator);

// The same for a chamber ("rewizyjna", "wodomierzowa") of a node with comment
// `kom` and object parameters `var`: reading a project moves a comment's "@"
// parameters into the object parameters (first the diameter, then the bottom),
// so without "@" in the comment they are taken from there. Other objects read
// the comment alone.
double wyc_kol_komory(std::string_view kom, std::string_view var, std::string_view obiekt, std::string_view co,
                      char separator = default_separator);

}  // namespace zen

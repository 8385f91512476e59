#pragma once
// The drawing of the open project for a target ("in", "out", "print"): the
// driver with the program's options, the profile drawing as its ENTITIES
// writer and the built-in block library.
#include "drawing/draw_make.h"

#include <optional>
#include <string>

namespace zen {

struct Program;

// `widok` draws that view whatever the preview shows (the preview's view for "in" otherwise, the profile for the rest).
WynikRysunku rysuj_projekt(Program& program, const std::string& cel, std::optional<WidokRysunku> widok = std::nullopt);

// Only what a drawing does to the project first (manholes, warnings,
// recalculation, the placed lists), with the program's services.
void przebieg_wstepny_projektu(Program& program);

}  // namespace zen

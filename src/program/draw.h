#pragma once
// The drawing of the open project for a target ("in", "out", "print"): the
// driver with the program's options, the profile drawing as its ENTITIES
// writer and the built-in block library.
#include "drawing/draw_make.h"

#include <string>

namespace zen {

struct Program;

WynikRysunku rysuj_projekt(Program& program, const std::string& cel);

// Only what a drawing does to the project first (manholes, warnings,
// recalculation, the placed lists), with the program's services.
void przebieg_wstepny_projektu(Program& program);

}  // namespace zen

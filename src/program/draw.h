#pragma once
// The drawing of the open project for a target ("in", "out", "print"): the
// driver with the program's options, the profile drawing as its ENTITIES
// writer and the built-in block library.
#include "drawing/draw_make.h"

#include <optional>
#include <string>

namespace zen {

struct Program;

// Every target draws the view whose preview button is down (the schematic,
// the cross-section, the manhole or the profile); `widok` draws that view
// whatever the preview shows.
WynikRysunku rysuj_projekt(Program& program, const std::string& cel, std::optional<WidokRysunku> widok = std::nullopt);
WidokRysunku wybrany_widok(const Program& program);

// Lays the plan schematic out without a file: every drawn node gets its
// schematic position (wezel::poz_schematu), as the exports need it. Gives the
// reason when the layout failed, empty when it was made.
std::string uklad_schematu(Program& program);

// Only what a drawing does to the project first (manholes, warnings,
// recalculation, the placed lists), with the program's services.
void przebieg_wstepny_projektu(Program& program);

}  // namespace zen

#pragma once
// The program's own library of block definitions that the profile and the
// cross-section insert by name. Every block is drawn on layer "0" with the
// colour of the reference (by block), its base point at the origin:
//
//   "slrr"    SLRR     distribution box of a drainage field, in centimetres,
//                      based on the outgoing invert (inserted at 1/100 of the
//                      horizontal and vertical factors);
//   "slrbou"  SLRBOU   closing sump of a drainage line, based on its invert;
//   "slrcolv" SLRCOLV  collecting well, based 1.1 m below its inlet invert;
//   "piezo"   PIEZO    sampling tube beside a closing sump, same base;
//   "kol"     KOLIZJA  a pipe seen end-on: the circle of radius 1 about the base point.
//
// Each text is whole group lines (code, value), CR LF between them and no
// line end after the last.
#include <string>
#include <string_view>

namespace zen {

// The definitions for a library name; empty for a name the library lacks.
const std::string& obiekty(std::string_view nazwa);

}  // namespace zen

#pragma once
// The floor-slab levels of a building, read from its "floors_levels" text:
// ordinates separated by ";" (or line breaks), an "x" in an entry for a slab
// drawn without its ordinate mark, and a leading "0" before the digits for the
// reference floor ("0106.5" is the floor 106.50 that depths may count from).
//
//   PoziomyStropow p = poziomy_stropow("x100.5;103.5;0106.5", 101.2, ',');
//   // p.poziomy: 100.50 (no mark), 103.50, 106.50; p.odniesienie == 2
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct PoziomStropu {
  double rzedna = 0;   // rounded to two decimals, as it is labelled
  bool opis = true;    // drawn with its ordinate mark
  bool operator==(const PoziomStropu&) const = default;
};

struct PoziomyStropow {
  std::vector<PoziomStropu> poziomy;  // ascending by value; never empty
  int odniesienie = -1;               // index of the reference floor, -1 none
  bool podane = true;                 // false for the text "0": one slab at the ground
};

// Parses `tekst`. The text "0" (blanks aside) is one unmarked slab at
// `teren`. Either decimal separator is read. Levels are sorted by value;
// equal values put an unmarked slab first. An entry that is not a number (an
// empty one before the last separator included) throws std::runtime_error
// quoting the entry.
PoziomyStropow poziomy_stropow(std::string_view tekst, double teren, char separator);

}  // namespace zen

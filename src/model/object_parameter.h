#pragma once
// The parameters that object kinds keep in a node's parameter texts: per kind
// and text the items in their fixed order with the dialog title, the type
// letter, the object-file key and the default; and the parameters read as
// numbers for the calculations.
#include <cstdint>
#include <span>
#include <string_view>

namespace zen {

struct ProjectContext;

// A default that depends on the node rather than being fixed.
enum class DomyslnaWezla : std::uint8_t {
  stala,             // the fixed text `domyslna`
  dno_minus_pol,     // the smaller side of the node's invert pair - 0.5, two decimals
  mniejsza_srednica, // the smaller side of the node's diameter pair, four decimals
  os_sieci,          // invert s1 + the larger first diameter of this and the previous node / 2000, four decimals
  os_sieci_z_y,      // as os_sieci plus the node's item 3 ("vertical_offset")
};

// One item of a parameter text.
struct parametr_def {
  std::string_view tytul;      // title of its dialog row; empty: no dialog row
  char typ;                    // 'f' real, 's' text, 'b' flag
  std::string_view klucz;      // object-file key; empty: none
  std::string_view domyslna;   // written with "." as the separator
  DomyslnaWezla wyliczana = DomyslnaWezla::stala;
};

// The items of a kind: those of `obiekt_var` and of `obiekt_var2`.
struct parametry_rodzaju {
  std::span<const parametr_def> var;
  std::span<const parametr_def> var2;
};

// The items of a kind keyword (lower case); empty spans for a kind without
// parameters and for any other text.
parametry_rodzaju parametry_obiektu(std::string_view obiekt);

// Object parameter `idx` (from 0) of node `wez` of profile `tab` at `level`
// (1 the node's `var`, 2 its `var2`) read as a number. A parameter that is
// missing, empty or not a number takes the default of the node's object kind,
// so a calculation never stops half-way on an unreadable parameter.
double parametr_obiektu(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez, int idx, int level = 1);

}  // namespace zen

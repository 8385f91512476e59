#pragma once
// The user's warning rules: each compares two expressions with "@_" tags at
// every node of the profiles of its network types and adds a warning of kind
// "u" where the comparison holds.
#include "configuration/table_rows.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct ProjectContext;

// A formula cut at its operator: the first of ">=", "<=", ">", "<", "=" that
// occurs in it, every occurrence of which ends a line. None unless that gives
// exactly two lines (a trailing line end makes no line of its own).
struct PodzialReguly {
  std::string op;
  std::string lewa;
  std::string prawa;
};
std::optional<PodzialReguly> podziel_formule(std::string_view formula);

// Whether the rule fires for the two values: the comparison holds, or, for
// every operator but "=", either value is not a number.
bool regula_spelniona(std::string_view op, double lewa, double prawa);

// The message of a fired rule: "@s" the profile's name, "@n" the node's name,
// "@vl" and "@vr" the two values, "@vmin" and "@vmax" the smaller and the larger
// (the left one when either is not a number), the values in the shortest
// general form with `separator`. Replaced in one pass: what a replacement puts
// in (a name holding "@vl") stays as written.
std::string komunikat_reguly(std::string_view wzor, std::string_view profil, std::string_view wezel, double lewa,
                             double prawa, char separator);

// The check: removes the warnings of kind "u", then tests every enabled rule at
// every node of every profile with nodes whose network letter the rule's media
// set holds ("a": every profile). A side is filled by the project's tag
// expander for (profile, node, 0, 1), trimmed of spaces, and evaluated by an
// evaluator of the check's own; a side that comes out empty, holds a letter or
// a colon, or fails to evaluate is not a number, and the rule does not apply at
// that node. Returns the number of warnings added.
std::size_t sprawdz_reguly(ProjectContext& program, const std::vector<rule_def>& reguly, char separator);

}  // namespace zen

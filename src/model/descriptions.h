#pragma once
// Placeholders of node descriptions: the pipe description beside each pipe of a
// cross-section, and the numbers that comments of older project files carried
// after an "@".
#include "model/number_forms.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zen {

struct ProjectContext;

// Fills the pipe-description template `opis` for node `nr` of profile `nr_tab`
// on the pipe left of the node (`lewa`, the incoming section) or right of it.
// Each of "@m" (material), "@d" (diameter), "@o" (the other diameter, only when
// the node's two diameters differ), "@r" (pipe invert) and "@z" (depth of the
// invert below the terrain) is replaced once, at its first occurrence, in that
// order. `odl_wez` is the distance of the cross-section from the node along the
// profile; at the node, or through an object (`is_sump`), the invert is the
// node's own. "@r" and "@z" stay when there is no invert (or terrain) there.
std::string uzupelnij_opis(const ProjectContext& program, std::string_view opis, std::uint16_t nr, std::uint16_t nr_tab,
                           double odl_wez, bool is_sump, bool lewa, char separator = default_separator);

// Takes apart an old comment in which one or two numbers followed an "@"
// ("abc @12/3 def"): the result is the comment without the second number, "|",
// the first number, "|", the second, "|" ("abc @12 def|12|3|"), the numbers
// with `separator` as their decimal separator. A comment without "@", or whose
// "@" starts an "@_" placeholder, comes back unchanged.
std::string czysc_komentarz(std::string_view oryg, char separator = default_separator);

}  // namespace zen

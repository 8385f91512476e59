#pragma once
// What the expansion of the "@_" document tags makes of a text, as far as a
// text without tags goes: such a text needs no expander.
#include <algorithm>
#include <string>
#include <string_view>

namespace zen {

// Whether `tekst` holds a tag ("@_" and its name) to expand.
inline bool ma_znaczniki(std::string_view tekst) { return tekst.find("@_") != std::string_view::npos; }

// What an expansion makes of a text once its tags are replaced: its "~"
// marks dropped. A text without tags expands to just this.
inline std::string bez_znakow_tyldy(std::string tekst) {
  std::erase(tekst, '~');
  return tekst;
}

}  // namespace zen

#pragma once
// The options' value lists as the windows offer them: the entries of one list
// and the last entry that opens the list's editor.
#include <cstddef>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;

// The entries of value list `lista` (items joined by "¤"; no empty entries).
std::vector<std::string> pozycje_listy_opcji(const OptionsContext& program, std::size_t lista);

// The text of the entry that opens a list's editor: the language file's
// [MostUsedValues] "muv_CustomizeList", by default "            dostosuj listę...".
std::string muv_CustomizeList(const OptionsContext& program);

}  // namespace zen

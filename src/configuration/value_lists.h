#pragma once
// The options' value lists as the windows offer them in a drop-down: the
// entries of one list followed by the entry that opens the list's editor.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct OptionsContext;

// The entries of value list `lista` (items joined by "¤"; no empty entries),
// then the editor's entry (language_keys.h, muv_CustomizeList).
std::vector<std::string> pozycje_listy_z_edytorem(const OptionsContext& program, std::size_t lista);

// Whether `tekst` is the editor's entry that ends `pozycje`, blanks around it
// aside: that entry opens the list's editor and is never a value itself.
bool wpis_edytora_listy(const std::vector<std::string>& pozycje, std::string_view tekst);

}  // namespace zen

#pragma once
// The warnings list of the open project and the language messages.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class StringList;
struct ProjectState;

// One warning. `kind` is the character code of its letter: '2' profile with one
// node, 'd' empty required cell, 'k' cost position missing from the catalogue,
// 'l' pipes jammed at a crossing, 'r' bend radius too small, 's' manhole, 'u'
// user rule. For 'd', `profile` and `node` hold the grid column and row.
struct error_spec {
  std::uint16_t kind = 0;
  std::string label;    // short label shown in a box of the entry's colour
  std::string message;
  std::uint16_t profile = 0;
  std::uint16_t node = 0;
  std::uint32_t colour = 0;  // screen colour of the label box
  // The entry of the profile's list the warning is about (a crossing's index
  // in its profile's crossings); -1 for a warning about no entry.
  std::int32_t entry = -1;
};

// Label colours: red for errors, yellow for warnings.
inline constexpr std::uint32_t kolor_bledu = 255;
inline constexpr std::uint32_t kolor_ostrzezenia = 65535;

// Told, after every change of the list, whether the warnings action is enabled
// (exactly while the list is not empty).
using WarningsObserver = std::function<void(bool enabled)>;

// Appends a copy of the entry.
void error_add(std::vector<error_spec>& lista, const error_spec& err, const WarningsObserver& observer = {});
// Removes every entry of kind `typ`, keeping the others in their order; 'a' empties the list.
void error_del(std::vector<error_spec>& lista, char16_t typ, const WarningsObserver& observer = {});
// The same on the open project's `lista_ostrzezen`, telling its observer.
void error_add(ProjectState& state, const error_spec& err);
void error_del(ProjectState& state, char16_t typ);

// The text of the line named `key` in the language messages, or `default_value`
// (the Polish text) when there is no such line. A line with an empty value gives
// an empty text.
std::string read_lang_msg(const StringList& komunikaty, std::string_view key, std::string_view default_value);
std::string read_lang_msg(const ProjectState& state, std::string_view key, std::string_view default_value);

// A message with its "%s" and "%d" filled in order from `wstawki` (numbers
// come already as text); placeholders past the last insert stay as they are.
std::string wypelnij_komunikat(std::string_view wzor, std::initializer_list<std::string_view> wstawki);

}  // namespace zen

/*
 * Holds the current value of each row of the control table and finds it by window and name. The
 * store's vector keeps the table's order, so one index of positions, built on first use and shared
 * by all stores, serves each of them. Setters go through at(), bring the value into range, then
 * mostly call rules(), which sets the enabled flags and ends with changed() to run the owner's
 * hook. Those that call changed() directly skip the flags.
 */
#include "configuration/option_store.h"
#include "model/fnv_hash.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace zen {

namespace {

// The separator keeps pairs apart: without it "ab" + "c" and "a" + "bc" would give the same key.
// find() joins the same bytes by hand, so the two must change together.
std::string lookup_key(std::string_view window, std::string_view name) {
  std::string key;
  key.reserve(window.size() + name.size() + 1);
  key.append(window).push_back('\x1f');
  key.append(name);
  return key;
}

// Keys are looked up by a view, so a look-up makes no string.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return static_cast<std::size_t>(fnv1a(key)); }
};
using ControlIndex = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;

const ControlIndex& index_of_controls() {
  static const ControlIndex index = [] {
    ControlIndex map;
    const auto& table = control_table();
    for (std::size_t i = 0; i < table.size(); ++i) {
      // emplace() keeps the first entry and returns false for a repeated key, which would
      // otherwise leave the second control unreachable.
      const bool fresh = map.emplace(lookup_key(table[i].window, table[i].name), i).second;
      if (!fresh) throw std::logic_error("control listed twice: " + table[i].window + "." + table[i].name);
    }
    return map;
  }();
  return index;
}

// Headings from items fill row 0 first, then the cells, indexed by row and then column, go over
// them. An empty cell is skipped, so it leaves a heading standing: items A, B with first cell row
// "", X give A, X.
GridCells built_grid(const ControlDef& def) {
  GridCells grid(def.grid_cols, def.grid_rows, def.fixed_cols, def.fixed_rows);
  for (std::size_t c = 0; c < def.items.size(); ++c) grid.set_cell(static_cast<int>(c), 0, def.items[c]);
  for (std::size_t r = 0; r < def.cells.size(); ++r)
    for (std::size_t c = 0; c < def.cells[r].size(); ++c)
      if (!def.cells[r][c].empty()) grid.set_cell(static_cast<int>(c), static_cast<int>(r), def.cells[r][c]);
  return grid;
}

}  // namespace

std::string Control::value_text() const {
  switch (kind()) {
    case ControlKind::Check:
    case ControlKind::RadioButton:
    case ControlKind::ToolButton:
    case ControlKind::Action: return checked ? "1" : "0";
    case ControlKind::Radio:
    case ControlKind::Spin:
    case ControlKind::TrackBar: return std::to_string(index);
    case ControlKind::Combo: return def->read_as_text ? text : std::to_string(index);
    case ControlKind::Panel: return std::to_string(colour);
    // Cells are parted by tabs and each row ends in a newline, so a 2 by 2 grid reads
    // "a\tb\nc\td\n".
    case ControlKind::Grid: {
      std::string all;
      for (int r = 0; r < grid.RowCount; ++r) {
        for (int c = 0; c < grid.ColCount; ++c) {
          if (c > 0) all += '\t';
          all += grid.cell(c, r);
        }
        all += '\n';
      }
      return all;
    }
    case ControlKind::Label: return text + "|" + hint;
    case ControlKind::Group:
    case ControlKind::Button: return {};
    case ControlKind::Edit:
    case ControlKind::Memo:
    case ControlKind::FileDialog: return text;
  }
  return text;
}

// Caption and enabled state are left out: the first follows the interface language and the second
// is worked out by rules().
bool Control::same_value(const Control& other) const {
  return text == other.text && hint == other.hint && items == other.items && index == other.index &&
         checked == other.checked && colour == other.colour && grid == other.grid;
}

OptionStore::OptionStore() {
  const auto& table = control_table();
  index_of_controls();  // checks the table once
  controls_.reserve(table.size());
  for (const ControlDef& def : table) {
    Control c;
    // Points into the table itself, which must therefore stay in place as long as the store lives.
    c.def = &def;
    c.text = def.text;
    c.hint = def.hint;
    c.caption = def.caption;
    c.items = def.items;
    c.index = def.index;
    c.checked = def.checked;
    c.colour = def.colour;
    if (def.kind == ControlKind::Grid) {
      // A grid's items are its headings and go into row 0 of the grid, so no second copy is kept
      // here.
      c.items.clear();
      c.grid = built_grid(def);
    }
    controls_.push_back(std::move(c));
  }
  // Sets the first enabled flags. No hook is attached yet, so nothing is called back.
  rules();
}

const Control* OptionStore::find(ControlKey key) const {
  const auto& index = index_of_controls();
  // Keys are short: joined on the stack; a longer one (never a control's) goes through a string.
  char joined[128];
  const std::size_t size = key.window.size() + 1 + key.name.size();
  ControlIndex::const_iterator it;
  if (size <= sizeof joined) {
    std::memcpy(joined, key.window.data(), key.window.size());
    joined[key.window.size()] = '\x1f';
    std::memcpy(joined + key.window.size() + 1, key.name.data(), key.name.size());
    it = index.find(std::string_view(joined, size));
  } else {
    it = index.find(lookup_key(key.window, key.name));
  }
  // The position found in the table is used directly in controls_; adding, removing or reordering
  // controls after construction would break this.
  return it == index.end() ? nullptr : &controls_[it->second];
}

const Control& OptionStore::at(ControlKey key) const {
  const Control* c = find(key);
  if (c == nullptr) throw std::out_of_range("no control " + std::string(key.window) + "." + std::string(key.name));
  return *c;
}

// as_const selects the const overload; without it this function would call itself without end.
Control& OptionStore::at(ControlKey key) { return const_cast<Control&>(std::as_const(*this).at(key)); }

std::vector<const Control*> OptionStore::page(int index) const {
  std::vector<const Control*> result;
  for (const Control& c : controls_)
    if (c.window() == kOknoOpcji && c.page() == index) result.push_back(&c);
  return result;
}

void OptionStore::set_checked(ControlKey key, bool on) {
  at(key).checked = on;
  rules();
}

// With three items, 7 becomes 2 in a radio group but -1 in other lists, and -4 becomes -1 in both.
// A combo with no items takes -1, while other kinds without items keep the number given.
void OptionStore::set_item_index(ControlKey key, int index) {
  Control& c = at(key);
  const int count = static_cast<int>(c.items.size());
  if (count > 0) {
    if (c.kind() == ControlKind::Radio)
      index = std::clamp(index, -1, count - 1);
    else if (index < -1 || index >= count)
      index = -1;
  } else if (c.kind() == ControlKind::Combo) {
    index = -1;
  }
  c.index = index;
  // A combo's text follows its index, so choosing -1 also clears typed text.
  if (c.kind() == ControlKind::Combo) c.text = index >= 0 ? c.items[static_cast<std::size_t>(index)] : std::string();
  rules();
}

void OptionStore::set_text(ControlKey key, std::string text) {
  Control& c = at(key);
  if (c.kind() == ControlKind::Combo) {
    // The search must come before the move below empties the argument. Text not among the items is
    // kept with index -1; among equal items the first wins.
    const auto it = std::find(c.items.begin(), c.items.end(), text);
    c.index = it == c.items.end() ? -1 : static_cast<int>(it - c.items.begin());
  }
  c.text = std::move(text);
  rules();
}

void OptionStore::set_value(ControlKey key, int value) {
  Control& c = at(key);
  // The range counts only when min is below max. With 1 to 10, 15 is stored as 10; with both 0 it
  // stays 15.
  if (c.def->min < c.def->max) value = std::clamp(value, c.def->min, c.def->max);
  c.index = value;
  changed();
}

void OptionStore::set_colour(ControlKey key, std::uint32_t colour) { at(key).colour = colour; }

void OptionStore::set_hint(ControlKey key, std::string hint) {
  at(key).hint = std::move(hint);
  rules();
}

void OptionStore::set_items(ControlKey key, std::vector<std::string> items) {
  Control& c = at(key);
  c.items = std::move(items);
  if (c.kind() == ControlKind::Combo && !c.def->read_as_text) {
    // The index is kept so that a translated list still shows the same choice, with its text taken
    // from the new items. Index 4 with three new items falls back to 0, and an empty list gives
    // -1.
    if (c.index >= static_cast<int>(c.items.size())) c.index = c.items.empty() ? -1 : 0;
    c.text = c.index >= 0 ? c.items[static_cast<std::size_t>(c.index)] : std::string();
  }
  changed();
}

bool OptionStore::enabled(ControlKey key) const {
  const Control& c = at(key);
  if (!c.enabled) return false;
  // Climbs from group to group within the same window, so one disabled group disables what stands
  // in it. Group names must not form a loop.
  if (!c.def->group_name.empty()) return enabled(ControlKey{c.window(), c.def->group_name});
  return true;
}

bool OptionStore::cell_selectable(ControlKey grid_key, int col, int row) const {
  if (grid_key.window == kOknoOpcji && grid_key.name == "sag_DrawingProperties" && col == 1 && row == 1)
    return !checked("cb_Fit2Page");
  return true;
}

// Writes the flags directly, since set_checked() and its like would call back into rules(). A
// control named here but absent from the table makes at() throw, even during construction.
void OptionStore::rules() {
  at("e_skala_krot").enabled = checked("cb_Fit2Page");
  at("gb_Node").enabled = checked("cb_Node");
  at("e_wez").enabled = item_index("rg_NodePrefix") == 1;
  at("cb_DontCalculateNodeWithManholeObject").enabled = checked("cb_CalculateInvertsAccordToMainSection");
  at("sb_ClearSettingsFile").enabled = !hint("l_FileSettings").empty();
  changed();
}

bool OptionStore::same_values(const OptionStore& other) const {
  if (controls_.size() != other.controls_.size()) return false;
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (!controls_[i].same_value(other.controls_[i])) return false;
  return true;
}

}  // namespace zen

#pragma once
// The controls that hold the program's settings: the options dialog's controls,
// page by page, and the few controls of other windows that the settings file
// feeds. Each control is described once here (its window, page, kind, caption,
// items, built-in value, range and key filter); the option store keeps its value.
#include "platform/string_grid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zen {

// What kind of control holds a setting, and so how it is read.
enum class ControlKind : std::uint8_t {
  Edit,        // one-line text
  Memo,        // several lines of text
  Check,       // check box: checked state
  Combo,       // drop-down list: item index (some are read as their text)
  Radio,       // radio group: item index, first item 0
  RadioButton, // a single radio button: checked state
  Spin,        // whole number with arrows: value within [min, max]
  TrackBar,    // position within [min, max]
  Grid,        // string grid: cells
  Panel,       // colour panel: colour
  Label,       // label: caption and hint
  ToolButton,  // tool or speed button that stays down: pressed state
  Action,      // checkable action: checked state
  Group,       // group box whose enabled state passes to the controls in it
  Button,      // push button: no value, only its enabled state
  FileDialog,  // open or save dialog: its starting folder (text)
};

// Which keys an edit lets through while typing.
enum class KeyFilter : std::uint8_t {
  None,
  Real,     // digits, "-" and one decimal separator ("," and "." become the locale's)
  Integer,  // digits and "-"
};

// The cells of a string grid, addressed (column, row) as the window library
// does, with the grid's current cell and editing state: the one grid model.
using GridCells = TStringGrid;

// Where a control sits and what it holds when the window is built.
struct ControlDef {
  std::string window;   // class name of the window: "Ttopcje", "TForm1", ...
  std::string name;     // component name, unique within its window
  int page = -1;        // page of the options dialog, -1 elsewhere
  ControlKind kind = ControlKind::Edit;
  std::string caption;  // Polish caption as built (labels of edits, check-box texts)
  std::string group;    // caption of the group frame it stands in, when any
  std::string group_name;  // component name of that group when it has an enabling rule
  std::vector<std::string> items;  // items of lists and radio groups, column titles of grids
  std::string hint;
  // Built-in value.
  std::string text;
  int index = -1;       // item index, spin value or track-bar position
  bool checked = false;
  std::uint32_t colour = 0;
  int min = 0, max = 0; // range of spins and track bars
  int max_length = 0;   // characters an edit accepts, 0 = any
  int grid_cols = 0, grid_rows = 0, fixed_cols = 1, fixed_rows = 1;
  std::vector<std::vector<std::string>> cells;  // built-in grid rows from row 0 (titles: `items`)
  KeyFilter filter = KeyFilter::None;
  bool visible = true;
  bool read_as_text = false;  // a list read by its text rather than its item index

  // Builders used by the table.
  ControlDef& with_hint(std::string h) { hint = std::move(h); return *this; }
  ControlDef& in_group(std::string caption_of_group, std::string name_of_group = {}) {
    group = std::move(caption_of_group);
    group_name = std::move(name_of_group);
    return *this;
  }
  // Stands in the named group frame (a control of kind Group of the table).
  ControlDef& in_frame(std::string name_of_group) {
    group_name = std::move(name_of_group);
    return *this;
  }
  ControlDef& hidden() { visible = false; return *this; }
  ControlDef& by_text() { read_as_text = true; return *this; }
  ControlDef& filtered(KeyFilter f) { filter = f; return *this; }
  ControlDef& limited(int characters) { max_length = characters; return *this; }
};

// One page of the options dialog.
struct OptionsPage {
  int index;
  std::string name;     // "ts_Scale"
  std::string caption;  // "&Rysunek"
};

// One node of the options dialog's tree, counted from the top.
struct OptionsTreeNode {
  int node;
  std::string text;
  int level;
  int page;
};

inline constexpr const char* kOknoOpcji = "Ttopcje";
inline constexpr const char* kOknoGlowne = "TForm1";

// The 17 pages of the options dialog, in page order.
const std::vector<OptionsPage>& options_pages();
// The tree that chooses the page, node by node.
const std::vector<OptionsTreeNode>& options_tree();
// Every control that holds a setting, options pages first.
const std::vector<ControlDef>& control_table();

// Items of lists that several controls share.
const std::vector<std::string>& precision_items();    // "0" .. "0.005" (9 items)
const std::vector<std::string>& line_type_items();    // five line-type pictures
const std::vector<std::string>& data_list_names();    // the 14 data lists

}  // namespace zen

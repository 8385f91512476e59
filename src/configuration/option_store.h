#pragma once
// The options store: the value of every control of the control table, by
// window and name. The options dialog's controls are its settings; the store
// also keeps the values of the other windows' controls that the settings file
// feeds, so that settings can be read and written with no view of any window.
//
// Reading an option:   store.checked("cb_DropUp"), store.item_index("cb_jedn"),
//                      store.text("e_Slope"), store.grid("sag_Fonts").cell(1, 1)
// Another window's:    store.checked({"TForm1", "sb_LockTabShifting"})
//
// Setters keep the value within what the control can hold (a list's items, a
// spin's range) and re-run the enabling rules of the options pages.
#include "configuration/controls.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

// Names a control: the options dialog's by name alone, another window's by both.
struct ControlKey {
  constexpr ControlKey(const char* control) : name(control) {}
  constexpr ControlKey(std::string_view control) : name(control) {}
  ControlKey(const std::string& control) : name(control) {}
  constexpr ControlKey(std::string_view window_class, std::string_view control)
      : window(window_class), name(control) {}
  std::string_view window = kOknoOpcji;
  std::string_view name;
};

// The colour of the preview panel "Zoombox", chosen in the options (settings
// key "kolor_tla"): the panel is painted in it and the preview's drawing made
// for it.
inline constexpr ControlKey kTloPodgladu{kOknoGlowne, "Zoombox"};

// The value a control holds now.
struct Control {
  const ControlDef* def = nullptr;
  std::string text;                // edit and memo text, label caption, list text
  std::string hint;
  std::string caption;             // caption in the interface language (built in: def->caption)
  std::vector<std::string> items;  // list and radio-group items (the language may change them)
  int index = -1;                  // item index, spin value, track-bar position
  bool checked = false;            // check box, radio button, pressed button, checked action
  std::uint32_t colour = 0;        // colour panel
  bool enabled = true;
  GridCells grid;

  const std::string& name() const { return def->name; }
  const std::string& window() const { return def->window; }
  ControlKind kind() const { return def->kind; }
  int page() const { return def->page; }
  // The value as a view shows it, for listing: "1"/"0", the index, the text...
  std::string value_text() const;
  bool same_value(const Control& other) const;
};

class OptionStore {
public:
  // Every control at its built-in value, real numbers with the locale's separator.
  OptionStore();

  // Throws std::out_of_range naming the control when it is not in the table.
  Control& at(ControlKey key);
  const Control& at(ControlKey key) const;
  // nullptr when not in the table.
  const Control* find(ControlKey key) const;

  const std::vector<Control>& controls() const { return controls_; }
  // The options dialog's controls of one page, in table order.
  std::vector<const Control*> page(int index) const;

  bool checked(ControlKey key) const { return at(key).checked; }
  void set_checked(ControlKey key, bool on);
  // Item index of a list or radio group; -1 when none is chosen.
  int item_index(ControlKey key) const { return at(key).index; }
  void set_item_index(ControlKey key, int index);
  // Edit, memo or label text; a list's text (its chosen item, or what was typed).
  const std::string& text(ControlKey key) const { return at(key).text; }
  void set_text(ControlKey key, std::string text);
  // Spin value or track-bar position.
  int value(ControlKey key) const { return at(key).index; }
  void set_value(ControlKey key, int value);
  std::uint32_t colour(ControlKey key) const { return at(key).colour; }
  void set_colour(ControlKey key, std::uint32_t colour);
  const std::string& hint(ControlKey key) const { return at(key).hint; }
  void set_hint(ControlKey key, std::string hint);
  void set_items(ControlKey key, std::vector<std::string> items);
  const GridCells& grid(ControlKey key) const { return at(key).grid; }
  // Cells are edited in place; call rules() afterwards when a rule depends on them.
  GridCells& grid(ControlKey key) { return at(key).grid; }

  // Enabled by itself and by the group it stands in.
  bool enabled(ControlKey key) const;
  // While "Dopasuj rysunek profilu do strony" is on, the profile's horizontal
  // scale (column 1, row 1 of sag_DrawingProperties) cannot be selected.
  bool cell_selectable(ControlKey grid_key, int col, int row) const;

  // Re-runs every enabling rule of the options pages.
  void rules();

  // Values equal, control by control (for tests and round trips).
  bool same_values(const OptionStore& other) const;

  // Called after every change through the setters and after rules(): the
  // owner mirrors the values it keeps elsewhere. A copy of the store has none.
  void on_change(std::function<void()> hook) { on_change_.hook = std::move(hook); }

private:
  std::vector<Control> controls_;
  struct ChangeHook {
    std::function<void()> hook;
    ChangeHook() = default;
    ChangeHook(const ChangeHook&) {}
    ChangeHook& operator=(const ChangeHook&) { return *this; }
  };
  ChangeHook on_change_;
  void changed() const {
    if (on_change_.hook) on_change_.hook();
  }
};

}  // namespace zen

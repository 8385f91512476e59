#pragma once
// The headless side of a window: its caption, its visibility and the way the
// core asks the user interface to show it. Every window of the program is one
// instance of a class derived from Form; its controls' values and its handlers
// live in that class, and a view in the user interface mirrors them.
#include "platform/string_grid.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zen::platform {

class Form;

// What kind of component a window holds, as far as its texts go.
enum class ComponentKind {
  Label,       // label, panel, edit: a missing text keeps the built-in one
  Caption,     // tab page, check box, radio button, group box, buttons, static
               // text, menu item: a missing caption becomes empty
  Action,      // a missing caption stays
  List,        // combo box, list box: items
  RadioGroup,  // caption and items
  TreeView,    // node texts from the top
  TabControl,  // tab texts
  Grid,        // cells by column, from the title row down
};

// One component of a window and its texts: what the language file replaces.
// Tag 100 marks a component the language never touches.
struct Component {
  std::string name;
  ComponentKind kind = ComponentKind::Label;
  int tag = 0;
  std::string caption;              // caption or text
  std::vector<std::string> items;   // list items, tree nodes, tabs
  int item_index = -1;
  std::string hint;
  TStringGrid* grid = nullptr;      // a grid's cells, held by its owner
  bool translated_items = true;     // false: items the language must not change
};

// Shows and hides the views of forms. The Qt program supplies one; headless
// runs use the default, which only records visibility.
class WindowHost {
public:
  virtual ~WindowHost() = default;
  virtual void show(Form& form) = 0;
  virtual void hide(Form& form) = 0;
  // Shows the form modally and returns its modal result.
  virtual int show_modal(Form& form) = 0;
  // The form's state changed: its view reads it again.
  virtual void refresh(Form& form) = 0;
};

// Modal results, as the window library numbers them.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class Form {
public:
  Form(std::string class_name, std::string caption);
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& class_name() const { return class_name_; }
  std::string Caption;
  bool Visible = false;
  int ModalResult = mrNone;

  // The host through which the form is shown; nullptr shows nothing.
  void set_host(WindowHost* host) { host_ = host; }
  void Show();
  void Hide();
  // Closing a window only hides it; the instance lives until the program ends.
  void Close() { Hide(); }
  int ShowModal();
  // Runs as a modal showing ends with `result`, before the program looks at
  // what the window changed.
  virtual void modal_closed(int /*result*/) {}
  // Tells the view that the form's state (caption, control values) changed.
  void Refresh();

  // Runs once, right after the window is created and before the next one is.
  virtual void FormCreate() {}

  // The window's component name (the section of the language file: "Form1",
  // "topcje"), its tag, and its components with their built-in Polish texts.
  std::string Name;
  int Tag = 0;
  std::vector<Component> components;
  Component* component(std::string_view name);
  const Component* component(std::string_view name) const;
  Component& add_component(Component c);
  // Registers components that have a caption and perhaps a hint.
  struct Text {
    std::string_view name;
    ComponentKind kind;
    std::string_view caption;
    std::string_view hint = {};
  };
  void add_components(std::initializer_list<Text> texts);
  // Registers a list, a tab control or a tree view with its items.
  void add_items(std::string_view name, ComponentKind kind, std::vector<std::string> items);
  // A component's caption (or text), empty for a name not registered.
  std::string text(std::string_view name) const;
  // Texts the window reads by key from sections of the language file other
  // than its own ([MostUsedValues] ...), with their built-in Polish values:
  // the language file's generator writes them.
  struct KeyText {
    std::string section, key, text;
  };
  std::vector<KeyText> key_texts;
  // Counts the changes of the components' texts by a language, so a view
  // knows when to take them again.
  int texts_generation = 0;
  // Before the components' texts are read or changed: the form points them at
  // what it holds now (a grid's cells).
  virtual void texts_about_to_change() {}
  // The language changed the components' texts: the form takes them back into
  // its own fields, and the view shows them.
  virtual void texts_changed() { Refresh(); }

private:
  std::string class_name_;
  WindowHost* host_ = nullptr;
};

}  // namespace zen::platform

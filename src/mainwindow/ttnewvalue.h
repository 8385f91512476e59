#pragma once
// Headless form class of the window TtNewValue "Zmiana wartości": sets,
// multiplies or shifts the values of one node column in the selected rows or
// the whole column, of the current profile, the profiles of its network type
// or all profiles, optionally only where the present value is less than,
// equal to or greater than a given value. The controls keep their choices
// between uses.
#include "platform/form.h"

#include <string>

namespace zen {

struct MainContext;

class TtNewValue : public platform::Form {
public:
  explicit TtNewValue(MainContext& program) : Form("TtNewValue", "Zmiana wartości"), program_(program) {
    // The window's texts, for the language. The second item of the first two
    // groups is made from the column and the network type when shown.
    using K = platform::ComponentKind;
    add_items("rg_ChangeInSelection_Column", K::RadioGroup, {"zaznaczeniu", "kolumnie: "});
    component("rg_ChangeInSelection_Column")->caption = "Zmień w: ";
    add_items("rg_ChangeInCurrent_All", K::RadioGroup, {"bieżącym profilu", "profilach typu: ", "wszystkich profilach"});
    add_items("rg_NewValue", K::RadioGroup, {"jak poniżej", "pomnóż przez", "zmień o"});
    component("rg_NewValue")->caption = "Nowa wartość: ";
    add_components({{"GroupBox1", K::Caption, "Tylko jeżeli obecna wartość jest"},
                    {"cb_CondLowerThan", K::Caption, "mniejsza niż"},
                    {"cb_CondEqual", K::Caption, "równa"},
                    {"cb_CondBiggerThan", K::Caption, "większa niż"},
                    {"b_OK", K::Caption, "&OK"},
                    {"b_Cancel", K::Caption, "Anuluj"}});
  }

  // The column changed: its position in the column order (a grid column, or
  // the position of a side-panel row).
  int Tag = 0;

  // "Zmień w: " 0 "zaznaczeniu", 1 the whole column.
  int rg_ChangeInSelection_Column = 0;
  std::string rg_ChangeInSelection_Column_Item0 = "zaznaczeniu";
  std::string rg_ChangeInSelection_Column_Item1 = "kolumnie: ";
  // 0 "bieżącym profilu", 1 the profiles of the current network type, 2 "wszystkich profilach".
  int rg_ChangeInCurrent_All = 0;
  bool rg_ChangeInCurrent_All_Enabled = false;
  std::string rg_ChangeInCurrent_All_Item1 = "profilach typu: ";
  // "Nowa wartość: " 0 "jak poniżej", 1 "pomnóż przez", 2 "zmień o".
  int rg_NewValue = 0;
  bool rg_NewValue_Enabled = true;
  std::string e_NewValue;
  // "Tylko jeżeli obecna wartość jest": "mniejsza niż", "równa", "większa niż" e_CurrentValue.
  bool cb_CondLowerThan = true;
  bool cb_CondEqual = true;
  bool cb_CondBiggerThan = true;
  bool cb_CondLowerThan_Enabled = true;
  bool cb_CondBiggerThan_Enabled = true;
  std::string e_CurrentValue;

  // Each showing: the captions that name the column and the network type, and
  // the choices a text column allows ("jak poniżej" and "równa" only).
  void FormShow();
  // The scope was chosen: other profiles only with the whole column and more
  // than one profile.
  void rg_ChangeInSelection_ColumnClick();
  // A character typed into either edit: "," and "." become the decimal
  // separator unless the column holds texts.
  char32_t e_NewValueKeyPress(char32_t key) const;
  // "&OK": the change. Values are compared and changed as the grid shows
  // them (pipe ordinates and depths at the profile's reference, slopes and
  // flows in their chosen units). A new value that is no number keeps the
  // window open with a message; otherwise the values change (no undo
  // entries), the current profile is recalculated and the window closes.
  void b_OKClick();
  void b_CancelClick();

  // Whether the column holds texts.
  bool tekstowa() const;

private:
  MainContext& program_;
};

}  // namespace zen

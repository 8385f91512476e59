#pragma once
// Headless form class of the window Ttwstaw_tab: inserting empty profiles
// next to the current one, or renaming the current profile.
#include "platform/form.h"

#include <string>
#include <vector>

namespace zen {

struct OptionsContext;

class Ttwstaw_tab : public platform::Form {
public:
  explicit Ttwstaw_tab(OptionsContext& program) : Form("Ttwstaw_tab", "Wstaw profil"), program_(program) {
    // The window's texts, for the language.
    using K = platform::ComponentKind;
    add_components({{"Label1", K::Label, "Nazwa: "},
                    {"Label2", K::Label, "Krotność"},
                    {"cb_InsertBefore", K::Caption, "&Przed bieżącym profilem"},
                    {"gb_InsertFromFile", K::Caption, "Wstaw z pliku "},
                    {"sb_ok", K::Caption, "OK"},
                    {"sb_cancel", K::Caption, "&Anuluj"}});
  }

  // The mode, set by the calling action: 1 insert, 0 rename.
  int l_ProfileName_Tag = 1;
  // "Nazwa: ", "Krotność" (1 to 200) and "&Przed bieżącym profilem".
  std::string e_tab_nazwa;
  int se_Quantity = 1;
  bool cb_InsertBefore = false;
  bool cb_InsertBefore_Enabled = true;
  bool gb_InsertFromFile_Enabled = true;
  // The source's profile names (profiles copied from files are not offered
  // here: the list stays empty, and OK inserts empty profiles).
  std::vector<std::string> lb_odcinki;
  int Height = 381;

  // Prepares the controls for the mode.
  void FormShow();
  // OK: inserts "Krotność" empty profiles (insert mode) or renames the current
  // profile, then rebuilds the tabs with the current profile selected. An
  // insert stops at the profile limit with its message.
  void sb_okClick();

private:
  OptionsContext& program_;
};

}  // namespace zen

#pragma once
// Headless form class of the window Ttwstaw_tab: inserting empty profiles, or
// copies of profiles of the open project or of another project file, next to
// the current one, or renaming the current profile.
#include "model/ini_text.h"
#include "platform/form.h"

#include <functional>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zen {

struct KontekstOdczytu;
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
                    {"rb_InsertFromCurrentFile", K::Caption, "bieżącego "},
                    {"rb_InsertFromFile", K::Caption, "istniejącego... "},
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
  // "Wstaw z pliku ": "bieżącego " (the open project) or "istniejącego... " (a
  // project file), the source's profile names with their selection, and the
  // source file's name.
  bool rb_InsertFromCurrentFile = false;
  bool rb_InsertFromFile = false;
  std::vector<std::string> lb_odcinki;
  std::vector<bool> lb_odcinki_Selected;
  int lb_odcinki_ItemIndex = -1;
  std::string st_FileName;
  int Height = 381;

  // Reads an old ".txt" project into the current profile (the main window's
  // open with its insert flag); set by the program. Unset: such a file inserts empty profiles.
  std::function<bool(const std::string& plik)> wstaw_stary_plik;

  // Prepares the controls for the mode.
  void FormShow();
  // "bieżącego ": the list shows the open project's profiles.
  void rb_InsertFromCurrentFileClick();
  // "istniejącego... ": the project open dialog, then the file's profiles.
  void sb_ChooseFileClick();
  // Reads the source file `plik` (".zen", or an old ".txt") into the list;
  // false (a message shown) when it cannot be read.
  bool wybierz_plik(const std::string& plik);
  // A double click copies the clicked profile's name into the name field.
  void lb_odcinkiDblClick();
  // Ctrl+A selects every item.
  void lb_odcinkiKeyDown(char32_t key, bool ctrl);
  // OK: inserts "Krotność" times empty profiles, or copies of the selected
  // profiles with the source's manholes of their nodes, each manhole once
  // (a manhole bound to the same node is not added again) (insert mode), or
  // renames the current profile, then rebuilds the tabs with the current
  // profile selected. An insert is whole or none: one that would pass the
  // profile limit is refused before anything changes; one stopped on its way
  // (the manholes the project file could not hold, a profile of the source
  // that does not read) is taken back whole. Either says why.
  void sb_okClick();

private:
  OptionsContext& program_;
  // The source: the project file as read, or an old text file.
  std::optional<IniDocument> zrodlo_;
  std::string zrodlo_txt_;
  // The file the profiles are read from, named in the messages of its read.
  std::string zrodlo_plik_;
  // The source is the open project itself: links to its profiles stay good.
  bool zrodlo_biezace_ = false;
  // The size of the source's text, which bounds the nodes it may declare.
  std::size_t zrodlo_rozmiar_ = 0;
  void wyczysc_zrodlo();
  // The profiles one round of OK makes.
  std::size_t profili_na_runde() const;
  // One round: inserts one copy of each selected profile of the source with
  // its manholes, adding the copies' ids to `nowe_idp`. It stops at the first
  // thing that refuses the round, with its message shown; what it made so
  // far stays for the caller to take back.
  enum class Wstawienie { wstawiono, limit_profili, limit_studzienek, blad_odczytu };
  // `odczyt` receives what the read took other than the source held.
  Wstawienie wstaw_kopie(std::set<std::uint16_t>& nowe_idp, KontekstOdczytu& odczyt);
};

}  // namespace zen

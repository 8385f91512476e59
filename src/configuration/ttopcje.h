#pragma once
// Headless form class of the options dialog Ttopcje ("Konfiguracja"), the
// program's settings store. Its one instance `okno_opcji` lives for the whole run.
//
// Every setting is a control of the store `kontrolki`, read by name:
//   program.okno_opcji->kontrolki.checked("cb_MarkInlets")
//   program.okno_opcji->kontrolki.item_index("cb_jedn")
//   program.okno_opcji->kontrolki.text("e_PipeDescription")
// Numeric and list options are also copied into the program variables
// `zmienne` on OK and Save (contr2var), and back when the dialog is shown or a
// settings file was read (var2contr).
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "model/number_forms.h"
#include "model/utils.h"
#include "platform/form.h"

#include <string>
#include <string_view>

namespace zen {

struct OptionsContext;

// The display factor of flows held in m3/h for the units the two flow lists
// choose: 10^(3v) per day, hour, minute or second.
double mnoznik_przeplywu(const OptionStore& k);
// The flow columns' unit the two lists name ("dm3/s"); empty while either names none.
std::string jednostka_przeplywu(const OptionStore& k);

class Ttopcje : public platform::Form {
public:
  explicit Ttopcje(OptionsContext& program);

  void FormCreate() override;

  // The controls' values and the program variables copied from them.
  OptionStore kontrolki;
  ZmienneOpcji zmienne;
  // The interface language file (set by the language switch); empty before it.
  std::string plik_jezyka;
  // The locale's decimal separator, used for every real an option holds; set it
  // through ustaw_separator so that the reals the edits hold follow it.
  char separator = default_separator;
  void ustaw_separator(char nowy);
  // The page shown (index into options_pages()).
  int strona = 0;

  // How reals become integers while the euro rounding option is in force.
  RoundingMode tryb_zaokraglania() const {
    return zmienne.zaokraglanie_w_gore ? RoundingMode::upward : RoundingMode::nearest_even;
  }
  // Lower-cased language name: the ending of the language-dependent sections.
  std::string jezyk() const;

  // Shows the page of tree node `node` (the tree's change handler).
  void tv_ConfigChange(int node);
  // Each showing: the variables into the controls, the table rows into their
  // grid, and the enabling rules.
  void FormShow();
  // Opens the dialog modally, at the page of tree node `node` when given.
  int pokaz(int node = -1);
  // The list chosen in `cb_listy` into the memo of the lists' page (the
  // chooser's change).
  void pokaz_liste_danych();

  // Controls into variables; true when the depth mode or a column's decimals changed.
  bool contr2var();
  // Variables into controls; `typ` empty after a settings file was read, "opcje" when shown.
  void var2contr(std::string_view typ);
  // The unit of the calculated column from its formula.
  void set_calc_column_unit();
  // The slope sign from "Dodatnia wartość spadku - rura wznosząca"; true when it changed.
  bool kier_spad();

  // Buttons.
  void b_OKClick();
  void b_SaveClick();
  void b_PreferencesSaveAsClick();
  void b_PreferencesOpenClick();
  void b_DefaultClick();
  void sb_ClearSettingsFileClick();
  void sb_DefaultInfotableChooseClick();
  void sb_DocsExploreClick();
  void sb_ConfigExploreClick();
  void sb_ChangeDocsDirectoryClick();
  void sb_ChangeConfigDirectoryClick();
  // The fonts folder chosen: the label shows it and the font list is filled again.
  void sb_FolderClick();
  // The font list: the machine's fonts and the files of the fonts folder.
  void laduj_czcionki();

  // A key typed into a control (`row` for a grid): the key to pass on, 0 to drop it.
  KeyFilterResult key_press(ControlKey key, char32_t typed, int row = -1) const;
  // A control lost the focus / its value was changed by the user.
  void control_exit(std::string_view name);
  void control_changed(std::string_view name);
  // A double click on a cell of the grids of layers, lines, text kinds and
  // crossing colours: the colour picker on a "Kolor" column (without "by
  // layer" for the layers), the media picker on the lines' media column, the
  // check columns switched. True when the click was taken, and the cell is not
  // to be edited.
  bool siatka_DblClick(std::string_view grid, int col, int row);
  // Ctrl+Shift+Down / Up in the data-list memo: swaps line `line` with the next / previous.
  void mm_swap_lines(int line, bool down);

  // The settings-file label: bound to `plik` (empty: the default file).
  void pokaz_powiazanie(const std::string& plik);
  // The slope column's unit for item `index` of "Jednostka spadku:".
  std::string jednostka_spadku(int index) const;

private:
  std::string tekst(std::string_view section, std::string_view key, std::string_view fallback) const;
  std::string komunikat(std::string_view key, std::string_view fallback) const;
  void zmien_katalog(bool dokumenty);

  OptionsContext& program_;
};

}  // namespace zen

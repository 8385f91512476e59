#pragma once
// Headless form class of the window TtImport ("Import danych"): nodes from a
// delimited text file, with a preview of the file's first data lines, the
// separators, the header lines to skip, the node column assigned to each
// field and the target of the import.
#include "exchange/text_import.h"
#include "platform/form.h"
#include "platform/string_grid.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct OptionsContext;

class TtImport : public platform::Form {
public:
  explicit TtImport(OptionsContext& program);

  void FormCreate() override;

  // Separators: "Spacja", "Tabulator", "Przecinek", "Średnik", "Inny" and its text.
  bool cb_Space = true;
  bool cb_Tab = true;
  bool cb_Comma = false;
  bool cb_Semicolon = true;
  bool cb_Other = false;
  std::string e_OtherSeparatorValue;
  // "Pomiń wiersze nagłówkowe" and the count of header lines (0 to 1000); the
  // tag holds minus the file's line count.
  bool cb_SkipHeader = false;
  int se_header_count = 0;
  int cb_SkipHeader_Tag = 0;
  static constexpr int se_header_count_MaxValue = 1000;
  // The targets of "Importuj do ": one of the three radio buttons, and
  // "Dodaj nowe węzły z importowanymi danymi".
  bool rb_ToNewProfile = true;
  bool rb_ToCurrentProfile = false;
  bool cb_Add = true;
  bool rb_UpdateNodes = false;
  bool rb_UpdateNodes_Enabled = false;
  // OK waits until a target is chosen.
  bool b_OK_Enabled() const { return rb_ToNewProfile || rb_ToCurrentProfile || rb_UpdateNodes; }

  // The preview `sag`: the title row, then the first nine data lines. Each
  // column's tag is the position of the node column assigned to it, -1 for none;
  // an assigned column shows that column's title in bold.
  static constexpr int wiersze_podgladu = 9;
  TStringGrid sag{1, wiersze_podgladu + 1, 0, 1};
  std::vector<int> sag_Tags;
  std::vector<bool> sag_TitleBold;

  // The node columns offered (`lb_Columns`): first the clear item (position
  // -1), then every importable column by position with its title.
  struct ElementListy {
    int pozycja = -1;
    std::string tekst;
  };
  std::vector<ElementListy> lb_Columns;
  int lb_Columns_ItemIndex = -1;

  // The status bar: the number of data lines, the file name.
  std::string Bar_Panel0;
  std::string Bar_Panel1;

  // The file's non-empty lines.
  std::vector<std::string> linie;

  // The menu item "&Importuj...": reads `plik`, guesses its header lines and
  // presets the target; false (with a message) when it cannot be read.
  bool wczytaj(const std::string& plik);

  // On show: the column list and the preview.
  void FormShow();
  // The preview rows from the file's first data lines; separator and header
  // changes run it.
  void refresh();
  // The preview's titles from the column tags; "Aktualizuj dane w węzłach" is
  // enabled only while some column carries the node names.
  void refresh_titles();
  // Handlers of the separator boxes, the other separator's text and the header options.
  void cb_SpaceClick() { refresh(); }
  void e_OtherSeparatorValueChange();
  void cb_SkipHeaderClick() { refresh(); }
  // A click on the preview's column `col` selects its data part.
  void sagClick(int col);
  // Double click (or Enter) on the column list: the chosen node column goes
  // to the preview's current column; the clear item removes it.
  void lb_ColumnsDblClick();
  void lb_ColumnsKeyDown(int key);
  // Chooses one of the three targets (0 new profile, 1 current, 2 update).
  void ustaw_cel(int cel);
  // "Importuj": imports the file's data lines and closes the dialog.
  void b_OKClick();

  // The separators as chosen now, and the count of header lines skipped.
  Separatory separatory() const;
  int naglowek() const;
  // The field lists of the data lines with as many fields as the first one.
  std::vector<std::vector<std::string>> przyjete_wiersze() const;

  // The caption of a control as the language gives it.
  std::string podpis(std::string_view nazwa) const;

private:
  OptionsContext& program_;
  void zapisz_pole(std::uint16_t tab, std::uint16_t wez, std::string_view klucz, const std::string& tekst);
};

}  // namespace zen

#pragma once
// Headless form class of the window Ttcols "Przenoszenie danych": moves the
// values of one node column into another column of the current profile, for
// every node or the current one, and leaves the source as it was, empties it
// or gives it the target's old values.
#include "mainwindow/node_grid.h"
#include "platform/form.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace zen {

struct MainContext;

// What becomes of the source column (`rg_SourceColData`).
enum dane_zrodla : int { zrodlo_bez_zmian = 0, zrodlo_usun = 1, zrodlo_zamien = 2 };

// How one item of the target list is painted.
struct WygladPozycjiListy {
  std::string tekst;
  int lewo = 2;  // pixels from the item's left edge
  kolor_ekranu czcionka = clWindowText;
  kolor_ekranu tlo = clWhite;
  bool podswietlona = false;  // drawn in the highlight colour, text white
};

// Moves the values of column kind `kol_from_idx` into kind `kol_to_idx` (0 to
// 26) for the nodes of the current profile: only the node of grid row
// `wiersz` when `tylko_biezacy`, else every node. Ordinate columns ("ter",
// "terp", "lin", "lin2", "dno") and the calculated column "user1" give values;
// the ordinate columns and "spad" take them. The source is left, emptied (as
// an emptied cell) or given the target's old values by `tryb`; every cell
// written is recorded for undo. A pair that cannot move changes nothing. The
// profile is recalculated. Returns the number of nodes changed.
std::size_t cols_exchange(MainContext& program, std::uint8_t kol_from_idx, std::uint8_t kol_to_idx,
                          bool tylko_biezacy, int wiersz, int tryb);

class Ttcols : public platform::Form {
public:
  explicit Ttcols(MainContext& program) : Form("Ttcols", "Przenoszenie danych"), program_(program) {
    // The window's texts, for the language.
    using K = platform::ComponentKind;
    add_components({{"Label1", K::Label, "Przenieś dane z kolumny:"},
                    {"Label2", K::Label, "do kolumny:"},
                    {"cb_OnlyCurrentNode", K::Caption, "Tylko bieżący węzeł"},
                    {"sb_Ok", K::Caption, "&OK"},
                    {"sb_Cancel", K::Caption, "&Anuluj"}});
    add_items("rg_SourceColData", K::RadioGroup, {std::begin(rg_SourceColData_Items), std::end(rg_SourceColData_Items)});
    component("rg_SourceColData")->caption = "Dane w niej: ";
  }

  // "Tylko bieżący węzeł".
  bool cb_OnlyCurrentNode = false;
  // The source column's title; its tag holds the source's column kind.
  std::string st_ColFrom;
  int st_ColFrom_Tag = 0;
  // "Dane w niej: " 0 "pozostaw niezmienione", 1 "usuń", 2 "zamień na dane z kolumny docelowej".
  int rg_SourceColData = zrodlo_bez_zmian;
  static constexpr const char* rg_SourceColData_Items[] = {"pozostaw niezmienione", "usuń",
                                                           "zamień na dane z kolumny docelowej"};
  // The target columns: "<kind>=<title>"; item height 18 pixels.
  std::vector<std::string> lb_ColumnList_Items;
  int lb_ColumnList_ItemIndex = -1;
  static constexpr int lb_ColumnList_ItemHeight = 18;

  // Fills the list with the targets of source kind `zrodlo` (the kinds of the
  // source's unit; for "user1", whose unit follows its formula, every column
  // that is not a text) and selects the first.
  void pokaz_zrodlo(std::uint8_t zrodlo);
  // The kind of list item `i`; brak_kolumny for none.
  std::uint8_t rodzaj_pozycji(int i) const;

  // Double click, "&OK" and Enter in the list: the transfer into the selected
  // target, then the window closes.
  void lb_ColumnListDblClick();
  void sb_OkClick() { lb_ColumnListDblClick(); }
  // Enter chooses, Esc closes; true when the key was taken.
  bool lb_ColumnListKeyDown(int key);
  void sb_CancelClick();
  // The look of item `i`, selected or not.
  WygladPozycjiListy lb_ColumnListDrawItem(int i, bool wybrana) const;

private:
  MainContext& program_;
};

}  // namespace zen

#pragma once
// The node table as it leaves the program: an HTML table for a web browser and
// tab-separated text for a spreadsheet or the clipboard, both built from a
// snapshot of the node grid as it is displayed.
#include "platform/string_grid.h"

#include <string>
#include <vector>

namespace zen {

// The node grid as displayed: every cell (title and unit rows first), each
// column's alignment and whether it is hidden, and the style of the grid's font.
struct ObrazSiatki {
  std::vector<std::vector<std::string>> komorki;  // rows of cells
  std::vector<Wyrownanie> wyrownanie;
  std::vector<bool> ukryta;
  int stale_wiersze = 2;
  int stale_kolumny = 0;
  bool pogrubienie = false;
  bool kursywa = false;
  bool podkreslenie = false;
  bool przekreslenie = false;
};

// A snapshot of a grid; a column whose width is 0 or less counts as hidden.
ObrazSiatki obraz_siatki(const TStringGrid& siatka);

// One table, lines ending CR LF: a row per grid row, a cell per column (hidden
// columns included), header cells on the fixed rows and columns, alignment of
// the data cells, the font's styles around every non-empty text. Cell texts are
// escaped, so a "<" or "&" in a node name reads back as typed.
std::string Contents2HTML(const ObrazSiatki& obraz);

// Every row of the grid, the visible columns joined by TAB, rows ending CR LF;
// a cell holding a line break, a TAB or a double quote is enclosed in double
// quotes, its quotes doubled.
std::string tabela_tsv(const ObrazSiatki& obraz);

}  // namespace zen

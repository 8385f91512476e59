#pragma once
// A grid of texts as every grid of the program holds it (the main window's
// node grid and side panel, the options dialog's tables): cells addressed
// (column, row), fixed title rows, column widths and alignments, the current
// cell, the selected range and the editing switches. The Qt views only show it.
//
// Cells may be written beyond the visible columns (the node grid keeps there the
// texts of the columns standing in the side panel); a row at or past RowCount
// reads as empty.
#include <cstdint>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

enum class Wyrownanie : std::uint8_t { lewo, prawo, srodek };

// A range of cells, both corners included.
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};

class TStringGrid {
public:
  // `kolumny_zapisane`: how many columns the grid keeps texts for at least,
  // whatever ColCount is.
  explicit TStringGrid(int kolumny_zapisane = 0);
  // A grid of `cols` x `rows` empty cells with its fixed columns and rows.
  TStringGrid(int cols, int rows, int fixed_cols = 1, int fixed_rows = 1);

  // Sizes, the fixed rows and columns, the current cell.
  int ColCount = 1;
  int RowCount = 1;
  int FixedRows = 0;
  int FixedCols = 0;
  int Col = 0;
  int Row = 0;
  TGridRect Selection;

  // Whether a range of cells can be selected, whether cells are edited in place,
  // and whether a cell editor is open now.
  bool RangeSelect = false;
  bool Editing = true;
  bool EditorMode = false;
  bool Visible = true;

  // Row height in pixels and font size in points of the cells; font size of the
  // column titles.
  int DefaultRowHeight = 24;
  int FontSize = 8;
  int TitleFontSize = 8;

  const std::string& Cells(int col, int row) const;
  void set_Cells(int col, int row, std::string text);
  const std::string& cell(int col, int row) const { return Cells(col, row); }
  void set_cell(int col, int row, std::string text) { set_Cells(col, row, std::move(text)); }
  // Changing the size keeps the cells that stay inside; cells that come back
  // into it are empty.
  void set_row_count(int rows);
  void set_col_count(int cols);
  // Deletes row `row` (the rows below move up) or inserts an empty one before
  // it (at most at RowCount); the current row stays within the grid.
  void delete_row(int row);
  void insert_row(int row);
  // Moves row `from` to the place of row `to`, the rows between shifting by one.
  void move_row(int from, int to);

  // Same sizes, fixed rows and columns and texts of the cells inside.
  bool operator==(const TStringGrid& other) const;
  // Empties every cell of the rows from `od_wiersza` on and drops what was kept
  // for rows at or past RowCount.
  void wyczysc(int od_wiersza = 0);

  // Width in pixels and alignment of a column (defaults for a column never set).
  int ColWidth(int col) const;
  void set_ColWidth(int col, int width);
  Wyrownanie ColAlignment(int col) const;
  void set_ColAlignment(int col, Wyrownanie alignment);

private:
  int kolumny_zapisane_;
  int szerokosc_wiersza_ = 0;  // columns kept per stored row
  std::vector<std::string> komorki_;  // row-major, szerokosc_wiersza_ per row
  std::vector<int> szerokosci_;
  std::vector<Wyrownanie> wyrownania_;
  void poszerz(int kolumny);
  void obetnij_wiersze();
};

// The selected range in order, or the current cell when it lies outside the
// selection; held within the grid.
TGridRect zakres_zaznaczenia(const TStringGrid& g);
// The cells of a range as clipboard text: CR LF after each row, a TAB after
// each cell when the range is wider than one column; the end is trimmed of
// blanks, TABs and breaks.
std::string tekst_komorek(const TStringGrid& siatka, const TGridRect& zakres);
// The whole grid, title rows included, as TAB-separated rows ending CR LF.
std::string tekst_tabeli(const TStringGrid& siatka);
// The lines of a clipboard text: CR LF, LF and CR all end a line, and a break
// at the very end starts no further line. An empty text is one empty line.
std::vector<std::string> linie_schowka(std::string_view tekst);
// The range paste: the clipboard text's lines from the current row down, its
// TAB-separated cells from the current column right. Rows are added at the end
// for lines past the last row; cells past the last column are left out.
void wklej_zakres(TStringGrid& siatka, std::string_view tekst);
// A click on a title cell: column `col` becomes current and is selected from
// row 2 to the last row; a current row outside that range becomes row 2.
// Nothing for a cell outside the title rows.
bool zaznacz_kolumne(TStringGrid& siatka, int col, int row);

}  // namespace zen

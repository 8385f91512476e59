/*
 * Stores a grid's texts in one flat row-major vector that grows on write, and turns ranges of it
 * into clipboard text and back. A write past the row stride goes through poszerz, which lays the
 * rows out anew; a read outside what is stored gives an empty text, so rows that were never
 * written take no room. The vector holds whole rows of the current stride, and the row operations
 * count on that when they compute offsets. The free functions work through the public members:
 * zakres_zaznaczenia puts a selection in order for tekst_komorek, and wklej_zakres splits its text
 * with linie_schowka before writing cells.
 */
#include "platform/string_grid.h"

#include <algorithm>

namespace zen {

namespace {
constexpr int domyslna_szerokosc = 64;
}

TStringGrid::TStringGrid(int kolumny_zapisane) : kolumny_zapisane_(std::max(kolumny_zapisane, 0)) {}

TStringGrid::TStringGrid(int cols, int rows, int fixed_cols, int fixed_rows)
    : ColCount(std::max(cols, 0)), RowCount(std::max(rows, 0)), FixedRows(fixed_rows), FixedCols(fixed_cols),
      kolumny_zapisane_(0) {}

// Cuts the storage at RowCount, so that rows which come back after a shrink read as empty. Storage
// shorter than RowCount is left as it is.
void TStringGrid::obetnij_wiersze() {
  if (szerokosc_wiersza_ == 0) return;
  const std::size_t koniec = static_cast<std::size_t>(std::max(RowCount, 0)) * static_cast<std::size_t>(szerokosc_wiersza_);
  if (komorki_.size() > koniec) komorki_.resize(koniec);
}

void TStringGrid::set_row_count(int rows) {
  RowCount = std::max(rows, 0);
  obetnij_wiersze();
  if (Row >= RowCount) Row = std::max(RowCount - 1, 0);
}

void TStringGrid::set_col_count(int cols) {
  ColCount = std::max(cols, 0);
  // Texts kept past the new last column would come back if it grew again.
  for (int r = 0; r < RowCount; ++r)
    for (int c = ColCount; c < szerokosc_wiersza_ && c >= kolumny_zapisane_; ++c) set_Cells(c, r, {});
  if (Col >= ColCount) Col = std::max(ColCount - 1, 0);
}

void TStringGrid::delete_row(int row) {
  if (row < 0 || row >= RowCount) return;
  const auto szer = static_cast<std::size_t>(szerokosc_wiersza_);
  const std::size_t od = static_cast<std::size_t>(row) * szer;
  // A row past the stored ones has no texts to erase, and then only the count drops.
  if (od < komorki_.size())
    komorki_.erase(komorki_.begin() + static_cast<std::ptrdiff_t>(od),
                   komorki_.begin() + static_cast<std::ptrdiff_t>(std::min(od + szer, komorki_.size())));
  --RowCount;
  if (Row >= RowCount) Row = std::max(RowCount - 1, 0);
}

void TStringGrid::insert_row(int row) {
  row = std::clamp(row, 0, RowCount);
  const auto szer = static_cast<std::size_t>(szerokosc_wiersza_);
  const std::size_t od = static_cast<std::size_t>(row) * szer;
  // With fewer rows stored than `row`, the new row and those after it already read as empty, so
  // only the count grows. At exactly the end of the storage one empty row is appended.
  if (od <= komorki_.size()) komorki_.insert(komorki_.begin() + static_cast<std::ptrdiff_t>(od), szer, std::string());
  ++RowCount;
}

void TStringGrid::move_row(int from, int to) {
  if (from < 0 || to < 0 || from >= RowCount || to >= RowCount || from == to) return;
  std::vector<std::string> wiersz;
  // Copied over the whole stride, not just ColCount, so that texts kept past the visible columns
  // travel with the row. The copy has to come before delete_row, which erases the originals.
  for (int c = 0; c < szerokosc_wiersza_; ++c) wiersz.push_back(Cells(c, from));
  delete_row(from);
  // `to` counts in the finished order, so it needs no correction for the deleted row: moving row 1
  // to 3 in A B C D leaves A C D, and inserting at 3 gives A C D B.
  insert_row(to);
  for (int c = 0; c < static_cast<int>(wiersz.size()); ++c) set_Cells(c, to, std::move(wiersz[static_cast<std::size_t>(c)]));
}

bool TStringGrid::operator==(const TStringGrid& other) const {
  if (ColCount != other.ColCount || RowCount != other.RowCount || FixedCols != other.FixedCols ||
      FixedRows != other.FixedRows)
    return false;
  // Compared through Cells, so a row not stored equals a stored row of empty texts. Texts past
  // ColCount, widths, alignments and the selection do not count.
  for (int r = 0; r < RowCount; ++r)
    for (int c = 0; c < ColCount; ++c)
      if (Cells(c, r) != other.Cells(c, r)) return false;
  return true;
}

const std::string& TStringGrid::Cells(int col, int row) const {
  static const std::string pusty;
  // A column past the stride must be refused here, or it would land in the next row: with a stride
  // of 4, column 5 of row 1 would be index 9, which is column 1 of row 2. A column past ColCount
  // but within the stride is still read.
  if (col < 0 || row < 0 || row >= RowCount || col >= szerokosc_wiersza_) return pusty;
  const auto i = static_cast<std::size_t>(row) * static_cast<std::size_t>(szerokosc_wiersza_) +
                 static_cast<std::size_t>(col);
  return i < komorki_.size() ? komorki_[i] : pusty;
}

// Moves every stored text to its index under the wider stride: going from 3 to 5 columns, column 1
// of row 2 moves from index 7 to 11. The stride never gets narrower here.
void TStringGrid::poszerz(int kolumny) {
  const int nowa = std::max({kolumny, kolumny_zapisane_, szerokosc_wiersza_});
  if (nowa == szerokosc_wiersza_) return;
  const std::size_t wiersze = szerokosc_wiersza_ == 0 ? 0 : komorki_.size() / static_cast<std::size_t>(szerokosc_wiersza_);
  std::vector<std::string> nowe(wiersze * static_cast<std::size_t>(nowa));
  for (std::size_t r = 0; r < wiersze; ++r)
    for (int c = 0; c < szerokosc_wiersza_; ++c)
      nowe[r * static_cast<std::size_t>(nowa) + static_cast<std::size_t>(c)] =
          std::move(komorki_[r * static_cast<std::size_t>(szerokosc_wiersza_) + static_cast<std::size_t>(c)]);
  komorki_ = std::move(nowe);
  szerokosc_wiersza_ = nowa;
}

void TStringGrid::set_Cells(int col, int row, std::string text) {
  if (col < 0 || row < 0 || row >= RowCount) return;
  // Widening to ColCount at once spares a new layout for each further column when a row is filled
  // from left to right.
  if (col >= szerokosc_wiersza_) poszerz(std::max(col + 1, ColCount));
  const auto szer = static_cast<std::size_t>(szerokosc_wiersza_);
  const auto i = static_cast<std::size_t>(row) * szer + static_cast<std::size_t>(col);
  // Grows to the end of the row, not just to the cell, which keeps the storage in whole rows.
  if (i >= komorki_.size()) komorki_.resize((static_cast<std::size_t>(row) + 1) * szer);
  komorki_[i] = std::move(text);
}

void TStringGrid::wyczysc(int od_wiersza) {
  if (szerokosc_wiersza_ == 0) return;
  const auto szer = static_cast<std::size_t>(szerokosc_wiersza_);
  const std::size_t koniec = std::min(komorki_.size(), static_cast<std::size_t>(std::max(RowCount, 0)) * szer);
  komorki_.resize(koniec);
  // Runs over the whole stride, so texts kept past ColCount are emptied too.
  for (std::size_t i = static_cast<std::size_t>(std::max(od_wiersza, 0)) * szer; i < komorki_.size(); ++i)
    komorki_[i].clear();
}

int TStringGrid::ColWidth(int col) const {
  if (col < 0 || static_cast<std::size_t>(col) >= szerokosci_.size()) return domyslna_szerokosc;
  return szerokosci_[static_cast<std::size_t>(col)];
}

void TStringGrid::set_ColWidth(int col, int width) {
  if (col < 0) return;
  if (static_cast<std::size_t>(col) >= szerokosci_.size())
    szerokosci_.resize(static_cast<std::size_t>(col) + 1, domyslna_szerokosc);
  szerokosci_[static_cast<std::size_t>(col)] = std::max(width, 0);
}

Wyrownanie TStringGrid::ColAlignment(int col) const {
  if (col < 0 || static_cast<std::size_t>(col) >= wyrownania_.size()) return Wyrownanie::lewo;
  return wyrownania_[static_cast<std::size_t>(col)];
}

void TStringGrid::set_ColAlignment(int col, Wyrownanie alignment) {
  if (col < 0) return;
  if (static_cast<std::size_t>(col) >= wyrownania_.size())
    wyrownania_.resize(static_cast<std::size_t>(col) + 1, Wyrownanie::lewo);
  wyrownania_[static_cast<std::size_t>(col)] = alignment;
}

TGridRect zakres_zaznaczenia(const TStringGrid& g) {
  TGridRect r{std::min(g.Selection.Left, g.Selection.Right), std::min(g.Selection.Top, g.Selection.Bottom),
              std::max(g.Selection.Left, g.Selection.Right), std::max(g.Selection.Top, g.Selection.Bottom)};
  // Tested after the corners are put in order, since a range dragged up or left has them swapped.
  if (g.Col < r.Left || g.Col > r.Right || g.Row < r.Top || g.Row > r.Bottom) r = {g.Col, g.Row, g.Col, g.Row};
  r.Left = std::clamp(r.Left, 0, std::max(g.ColCount - 1, 0));
  // Left is clamped first because it is the lower bound here; the range therefore stays in order,
  // and a grid without cells gives 0, 0, 0, 0.
  r.Right = std::clamp(r.Right, r.Left, std::max(g.ColCount - 1, 0));
  r.Top = std::clamp(r.Top, 0, std::max(g.RowCount - 1, 0));
  r.Bottom = std::clamp(r.Bottom, r.Top, std::max(g.RowCount - 1, 0));
  return r;
}

std::string tekst_komorek(const TStringGrid& siatka, const TGridRect& zakres) {
  std::string tekst;
  const bool jedna_kolumna = zakres.Left == zakres.Right;
  for (int r = zakres.Top; r <= zakres.Bottom; ++r) {
    for (int c = zakres.Left; c <= zakres.Right; ++c) {
      tekst += siatka.Cells(c, r);
      if (!jedna_kolumna) tekst += '\t';
    }
    tekst += "\r\n";
  }
  // Only the end is trimmed: a leading empty cell or line keeps its place.
  while (!tekst.empty() && static_cast<unsigned char>(tekst.back()) <= ' ') tekst.pop_back();
  return tekst;
}

std::string tekst_tabeli(const TStringGrid& siatka) {
  std::string tekst;
  for (int r = 0; r < siatka.RowCount; ++r) {
    for (int c = 0; c < siatka.ColCount; ++c) {
      if (c > 0) tekst += '\t';
      tekst += siatka.Cells(c, r);
    }
    tekst += "\r\n";
  }
  return tekst;
}

bool zaznacz_kolumne(TStringGrid& siatka, int col, int row) {
  if (col < 0 || col >= siatka.ColCount || row < 0 || row >= siatka.FixedRows) return false;
  siatka.Col = col;
  // Bottom is at least 2, so the range stays in order in a grid of fewer than three rows. Row 2
  // does not exist there, and the current row is then left alone.
  siatka.Selection = {col, 2, col, std::max(siatka.RowCount - 1, 2)};
  // The current cell stays inside the column: a title row made current by
  // the click gives way to the first data row, else the range would read as
  // the title cell alone.
  const bool poza = siatka.Row < siatka.Selection.Top || siatka.Row > siatka.Selection.Bottom;
  if (poza && siatka.RowCount > siatka.Selection.Top) siatka.Row = siatka.Selection.Top;
  return true;
}

std::vector<std::string> linie_schowka(std::string_view tekst) {
  std::vector<std::string> linie;
  std::size_t start = 0;
  while (true) {
    const std::size_t koniec = tekst.find_first_of("\r\n", start);
    if (koniec == std::string_view::npos) {
      // A break at the very end starts no further line.
      if (start < tekst.size() || linie.empty()) linie.emplace_back(tekst.substr(start));
      break;
    }
    linie.emplace_back(tekst.substr(start, koniec - start));
    // A CR LF pair is stepped over as one break, so "a\r\n\r\nb" gives "a", an empty line and "b".
    start = koniec + (tekst.compare(koniec, 2, "\r\n") == 0 ? 2 : 1);
    if (start == tekst.size()) break;
  }
  return linie;
}

void wklej_zakres(TStringGrid& siatka, std::string_view tekst) {
  const std::vector<std::string> linie = linie_schowka(tekst);
  const int row = std::max(siatka.Row, siatka.FixedRows);
  const int col = std::max(siatka.Col, siatka.FixedCols);
  const auto potrzebne = static_cast<std::size_t>(row) + linie.size();
  // The rows must exist before the writing starts, because set_Cells ignores a row at or past
  // RowCount.
  if (potrzebne > static_cast<std::size_t>(siatka.RowCount)) siatka.set_row_count(static_cast<int>(potrzebne));
  for (std::size_t i = 0; i < linie.size(); ++i) {
    const std::string_view linia = linie[i];
    int c = col;
    std::size_t start = 0;
    while (c < siatka.ColCount) {
      const std::size_t koniec = linia.find('\t', start);
      // Without a further TAB `koniec` is npos, and the huge length makes substr take the rest of
      // the line. A TAB at the end of a line leaves an empty last piece, which empties the cell it
      // falls on.
      siatka.set_Cells(c++, row + static_cast<int>(i), std::string(linia.substr(start, koniec - start)));
      if (koniec == std::string_view::npos) break;
      start = koniec + 1;
    }
  }
}

}  // namespace zen

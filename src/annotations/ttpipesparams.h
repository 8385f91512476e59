#pragma once
// Headless form class of the window TtPipesParams: the four parallel lists of
// a pipe system (diameters, wall thicknesses, and per diameter its lengths and
// catalogue indexes joined by "|") edited as one table with a row per length.
// It edits the working pipe system only; the property dialog's OK stores it.
#include "model/object_records.h"
#include "model/utils.h"
#include "platform/form.h"
#include "platform/string_grid.h"

#include <string>
#include <string_view>

namespace zen {

struct OptionsContext;

// Column 0 diameter, 1 wall thickness, 2 length, 3 catalogue index.
inline constexpr int kKolumnyRur = 4;

// The table form of a system's lists: a group of rows per diameter, the first
// carrying the diameter and the thickness, each row one length and its index.
void pokaz_rury(const mat_rura_typosz& t, TStringGrid& siatka);
// The lists from the table: a row with a diameter different from the row
// above starts a group; rows with an empty or equal diameter continue it;
// rows before the first diameter are dropped. Values are trimmed of blanks.
void zapisz_rury(const TStringGrid& siatka, mat_rura_typosz& t);

class TtPipesParams : public platform::Form {
public:
  explicit TtPipesParams(OptionsContext& program);

  // Shows the working pipe system's lists modally; returns the modal result.
  int otworz();

  TStringGrid sag_Pipes;
  void FormShow();
  // The grid's actions, on the current row. The paste refuses a text
  // holding "|" as a whole, with a box telling why.
  void a_AddPipeExecute();
  void a_InsertPipeExecute();
  void a_RemovePipeExecute();
  void a_PasteExecute();
  void a_CopyExecute();
  // A key down in the grid: Down on the last row adds a row; Ins, Del, Ctrl+V
  // and Ctrl+C run their actions while no cell editor is open. True when taken.
  bool sag_PipesKeyDown(int key, bool ctrl);
  // A character typed into column `col` whose editor holds `tekst`: numbers
  // only in the diameter, thickness and length columns. "|" is refused in
  // every column (it joins a group's items where they are kept), with the
  // reason in `sb_Hint`.
  KeyFilterResult sag_PipesKeyPress(int col, char32_t key, std::string_view tekst);
  // The text `tekst` finished in cell (col, row): stored into the cell, or,
  // when it holds "|", refused with the reason in `sb_Hint` (the cell keeps
  // what it held). True when stored.
  bool sag_PipesAfterEdit(int col, int row, const std::string& tekst);
  // The status line: why the last key, cell or paste was refused; it stands
  // until the next refusal or the next showing.
  std::string sb_Hint;
  // Rows that start a group (a diameter in their first cell) are shaded.
  bool wiersz_zacieniony(int row) const;
  static constexpr std::uint32_t kKolorGrupy = 0xF0F0F0;

  // OK writes the table into the working lists; both buttons close and empty the cells.
  void b_OKClick();
  void b_CancelClick();
  void FormClose();

private:
  OptionsContext& program_;
  // Why a "|" in column `col` is refused.
  std::string odmowa_kreski(int col) const;
};

}  // namespace zen

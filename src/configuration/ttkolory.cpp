#include "configuration/ttkolory.h"

#include "configuration/cad_palette.h"
#include "model/number_forms.h"

#include <algorithm>

namespace zen {

namespace {

constexpr int kJakWarstwa = 256;
// Key codes as the window library numbers them.
constexpr int kEnter = 13;
constexpr int kEscape = 27;

}  // namespace

Ttkolory::Ttkolory(OptionsContext& program) : Form("Ttkolory", "Wybierz kolor:"), program_(program) {
  // The window's texts, for the language.
  using K = platform::ComponentKind;
  add_components({{"st_bylayer", K::Caption, st_bylayer_Caption}, {"sb_ok", K::Caption, "&OK"}, {"sb_Cancel", K::Caption, "&Anuluj"}});
  se_kolorChange();
}

void Ttkolory::texts_changed() {
  // The panel shows the "by layer" caption for 256, so it follows the language too.
  st_bylayer_Caption = text("st_bylayer");
  se_kolorChange();
  Refresh();
}

void Ttkolory::FormCreate() {
  for (int c = 0; c < sag_MainColors.ColCount; ++c) sag_MainColors.set_cell(c, 0, format_int(c + 1));
  for (int c = 0; c < sag_Colors.ColCount; ++c)
    for (int r = 0; r < sag_Colors.RowCount; ++r) sag_Colors.set_cell(c, r, format_int(c * 10 + r + 10));
  for (int c = 0; c < sag_GrayScale.ColCount; ++c) sag_GrayScale.set_cell(c, 0, format_int(c + 250));
}

std::optional<int> Ttkolory::wybierz(std::string_view komorka, bool jak_warstwa, std::string siatka) {
  se_kolor_MaxValue = jak_warstwa ? kJakWarstwa : 255;
  st_bylayer_Enabled = jak_warstwa;
  se_kolor_Hint = std::move(siatka);
  // An empty cell, or one that holds no index, opens on the previous choice.
  ustaw_kolor(parse_int(komorka).value_or(se_kolor));
  if (ShowModal() != platform::mrOk) return std::nullopt;
  return se_kolor;
}

void Ttkolory::ustaw_kolor(int kolor) {
  se_kolor = std::clamp(kolor, 1, se_kolor_MaxValue);
  se_kolorChange();
}

void Ttkolory::se_kolorChange() {
  if (se_kolor >= kJakWarstwa) {
    p_kolor_Color = 0xFFFFFF;
    p_kolor_Caption = st_bylayer_Caption;
  } else {
    p_kolor_Color = kolor_cad_na_ekran(se_kolor);
    p_kolor_Caption.clear();
  }
  Refresh();
}

void Ttkolory::sag_Click(const GridCells& grid, int col, int row) {
  if (const auto n = parse_int(grid.cell(col, row))) ustaw_kolor(*n);
}

void Ttkolory::sag_DblClick(const GridCells& grid, int col, int row) {
  sag_Click(grid, col, row);
  sb_okClick();
}

void Ttkolory::st_bylayerClick() {
  if (st_bylayer_Enabled) ustaw_kolor(kJakWarstwa);
}

void Ttkolory::st_bylayerDblClick() {
  if (!st_bylayer_Enabled) return;
  st_bylayerClick();
  sb_okClick();
}

bool Ttkolory::key_down(int key) {
  if (key == kEnter) sb_okClick();
  else if (key == kEscape) sb_CancelClick();
  else return false;
  return true;
}

void Ttkolory::sb_okClick() {
  ModalResult = platform::mrOk;
  Close();
}

void Ttkolory::sb_CancelClick() {
  ModalResult = platform::mrCancel;
  Close();
}

}  // namespace zen

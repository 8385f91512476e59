#pragma once
// Headless form class of the colour picker Ttkolory ("Wybierz kolor:"): a CAD
// colour index chosen from the palette's swatches, or 256 for "by layer".
//
//   std::optional<int> kolor = program.tkolory->wybierz("7", true);  // nothing when cancelled
#include "configuration/controls.h"
#include "platform/form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

struct OptionsContext;

class Ttkolory : public platform::Form {
public:
  explicit Ttkolory(OptionsContext& program);

  // The swatch grids: indexes 1..9, the 24 hues of ten shades (cell (c, r)
  // holds 10c + r + 10) and the greys 250..255.
  GridCells sag_MainColors{9, 1, 0, 0};
  GridCells sag_Colors{24, 10, 0, 0};
  GridCells sag_GrayScale{6, 1, 0, 0};
  // The chosen index (1..se_kolor_MaxValue); its hint names the grid the choice is for.
  int se_kolor = 1;
  int se_kolor_MaxValue = 256;
  std::string se_kolor_Hint;
  // The panel showing the choice: its colour (00BBGGRR) and, for 256, a caption.
  std::uint32_t p_kolor_Color = 0;
  std::string p_kolor_Caption;
  // "Jak Warstwa": chooses 256 while enabled.
  std::string st_bylayer_Caption = "Jak Warstwa";
  bool st_bylayer_Enabled = true;

  void FormCreate() override;
  void texts_changed() override;

  // Opens the picker modally on the index in `komorka` (the previous choice
  // when the text is empty or no index), with 256 offered or not, and gives
  // the index chosen; nothing when cancelled. `siatka` goes into the hint.
  std::optional<int> wybierz(std::string_view komorka, bool jak_warstwa, std::string siatka = {});

  // The spin edit's value, kept within its range; the panel follows it.
  void ustaw_kolor(int kolor);
  void se_kolorChange();
  // A swatch of a grid clicked, or double-clicked (chosen and confirmed).
  void sag_Click(const GridCells& grid, int col, int row);
  void sag_DblClick(const GridCells& grid, int col, int row);
  void st_bylayerClick();
  void st_bylayerDblClick();
  // Enter confirms, Escape cancels, in the spin edit and the grids; true when taken.
  bool key_down(int key);
  void sb_okClick();
  void sb_CancelClick();

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen

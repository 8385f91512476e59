#pragma once
// What the node grid and the side panel show besides their texts: the fixed
// look of each column kind, the look of a painted cell, the colours the grids
// use and the state of the grid's context menu. The texts themselves and the
// handlers are members of the main window's form class (mainwindow/tform1.h).
#include "platform/keys.h"
#include "platform/string_grid.h"
#include "model/columns.h"
#include "model/mat_stat.h"

#include <array>
#include <cstdint>
#include <string>

namespace zen {

// Colours of the grids, as 0x00BBGGRR.
inline constexpr kolor_ekranu clWindowText = 0x000000;
inline constexpr kolor_ekranu clBtnFace = 0xF0F0F0;
inline constexpr kolor_ekranu clGray = 0x808080;
// Design-terrain cells that differ from the existing terrain (red 210, green 255, blue 200).
inline constexpr kolor_ekranu kolor_terenu_projektowanego = 13172690;
// Title and unit cells of the side panel's header row (red 212, green 208, blue 200).
inline constexpr kolor_ekranu kolor_naglowka_panelu = 13160660;

// Alignment of the cells of each column kind.
inline constexpr std::array<Wyrownanie, liczba_kolumn> wyrownanie_kolumn = [] {
  std::array<Wyrownanie, liczba_kolumn> w{};
  for (auto& x : w) x = Wyrownanie::prawo;
  for (rodzaj_kol rodzaj : {rk_pipe, rk_mat, rk_fi, rk_obiekt, rk_wez, rk_kol, rk_osl}) w[rodzaj] = Wyrownanie::srodek;
  w[rk_kom] = Wyrownanie::lewo;
  return w;
}();

// Whether the numbers of a logical column always show no decimals: "pipe",
// "mat", "obiekt", "kom", "wez", "kol", "osl" and "scale".
constexpr bool kolumna_bez_miejsc(std::uint8_t id) {
  return id == k_pipe || id == k_mat || id == k_obiekt || id == k_kom || id == k_wez || id == k_kol ||
         id == k_osl || id == k_scale;
}

// The look of one painted cell.
struct WygladKomorki {
  kolor_ekranu tlo = clWhite;
  kolor_ekranu czcionka = clWindowText;
  bool pogrubiona = false;
  // Painted in the active-row colour (`kolor_podswietlenia`) over the background.
  bool podswietlona = false;
  kolor_ekranu kolor_podswietlenia = clWhite;
  bool operator==(const WygladKomorki&) const = default;
};

// The items of the grid's context menu `pm_dane`, as its opening sets them.
struct MenuDane {
  bool mi_col2panel_Visible = false;
  std::string mi_col2panel_Caption;
  bool mi_col2data_Visible = false;
  std::string mi_col2data_Caption;
  bool a_AdjustColWidths_Visible = false;
  bool mi_SlopeInterpolation_Visible = false;
  bool mi_InterpolationBetweenNodes_Visible = false;
  bool mi_ColExchange_Visible = false;
  bool mi_ColExchange_Enabled = false;
  bool mi_ObjectEdit_Visible = false;
  bool mi_ChangeValue_Enabled = false;
  bool a_ProfileSplit_Enabled = false;
};

// What changed in the main window's form, for its view.
enum class ZmianaOkna : std::uint8_t {
  siatka,     // the grid's or the panel's texts, sizes or current cell
  kolumny,    // the grid's columns and the panel's rows were laid out again
  panel,      // the side panel was shown or hidden, or its captions changed
  pasek,      // the status bar
  zakladki,   // the profile tabs
  czcionka,   // the grids' font size and row heights
  strona_danych,  // the data page is brought to front
};

// Virtual-key codes of the keys the main window handles itself.

}  // namespace zen

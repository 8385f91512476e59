#pragma once
// Headless form class of the window TtMaterialProp: one labour, material or
// equipment record of the catalogue, of a summary or of a position.
#include "model/kosztorysy.h"
#include "model/utils.h"
#include "platform/form.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;
class TtMaterials;

// What the dialog edits; the caller knows it and names it.
enum class RodzajRekordu {
  nowy_w_katalogu,  // a new catalogue entry
  wpis_katalogu,    // an existing catalogue entry
  wpis_zestawienia, // an entry of a labour, material or equipment summary
  pozycji,          // an item of the position being edited
};

class TtMaterialProp : public platform::Form {
public:
  explicit TtMaterialProp(OptionsContext& program);

  // The catalogue window, whose list the dialog refills after a change.
  TtMaterials* tMaterials = nullptr;

  // The record the dialog was prepared with and what it is.
  koszt_material temp_mat;
  RodzajRekordu rodzaj = RodzajRekordu::nowy_w_katalogu;
  // For an existing catalogue entry: its place in the catalogue.
  std::size_t indeks_katalogu = 0;

  // The controls.
  int rg_Kind = 1;  // 0 labour, 1 material, 2 equipment
  std::string e_Index;
  std::string e_Name;
  std::string cb_Unit;
  std::vector<std::string> cb_Unit_Items;  // sorted
  std::string e_Price;
  std::string e_Naklad;
  bool b_CopyPriceFromCatalogue_Visible = true;
  bool gb_MaterialCalcProp_Visible = false;
  std::string l_LimitValue = "0,00";
  std::string l_TotalValue = "0,00";
  std::string l_PercentCalcValue = "0,0";
  std::string l_PercentElementValue = "0,0";
  std::string l_PercentPosValue = "0,0";
  int g_c = 0, g_e = 0, g_p = 0;
  // The price caption is blue for a summary entry whose items carry different prices.
  bool l_Price_Blue = false;
  // Height at 96 pixels per inch, scaled by the screen's.
  int PixelsPerInch = 96;
  int Height = 260;
  // The control that gets the focus with its text selected ("e_Price" on showing).
  std::string fokus = "e_Price";

  // Fills the unit list: every unit text of the codes 20 to 190, sorted.
  void FormCreate() override;
  // Fills the dialog from `tmat`; with `show_calc_group` the calculation group
  // shows the item's limit, value and shares in position `p` of element `e` of
  // estimate `c`.
  void PrepareToShow(const koszt_material& tmat, std::size_t c, std::size_t e, std::size_t p, bool show_calc_group,
                     RodzajRekordu co);
  void FormShow() { fokus = "e_Price"; }
  // The unit list's entry: its text, and its code drawn as three grey digits.
  struct WygladJednostki {
    std::string tekst;
    std::string kod;
  };
  static WygladJednostki cb_UnitDrawItem(const std::string& tekst);
  // "," and "." typed into the price or the norm become the decimal separator.
  char32_t e_PriceKeyPress(char32_t key) const;
  // The index box takes whole-number keys; with Ctrl held every key passes.
  KeyFilterResult e_IndexKeyPress(char32_t key, bool ctrl) const;
  // "Copy from cat.": the price of the first catalogue entry with the
  // record's index, without a correction factor.
  void b_CopyPriceFromCatalogueClick();
  // Stores the record; false (and ModalResult none) when the dialog stays open.
  bool b_OKClick();
  void b_CancelClick() { ModalResult = platform::mrCancel; }
  // Enter anywhere confirms.
  bool FormKeyDown(int key);

private:
  char separator() const;
  std::string tekst(std::string_view klucz, std::string_view domyslny) const;
  OptionsContext& program_;
  // The price text shown when the dialog was prepared: left unchanged, the
  // stored price stays exactly as it was.
  std::string cena_pokazana_;
};

}  // namespace zen

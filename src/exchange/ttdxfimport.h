#pragma once
// Headless form class of the window TtDXFImport: the choice of the layer whose
// routes are imported and the options of the import (rounding, network type,
// the column that takes z, or the crossings' medium and depth).
#include "exchange/dxf_route_import.h"
#include "platform/form.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zen {

struct OptionsContext;

class TtDXFImport : public platform::Form {
public:
  explicit TtDXFImport(OptionsContext& program);

  void FormCreate() override;

  // The import the dialog serves, and the layers of the file (the caller sets both).
  TrybImportuDxf tryb = TrybImportuDxf::wezly;
  std::vector<std::string> warstwy;

  // "Wybierz warstwę, z której zostaną wczytane dane:" and "Szukaj:".
  std::vector<std::string> lb_Layers_Items;
  int lb_Layers_ItemIndex = -1;
  std::string e_Search;
  // "Liczba miejsc po przecinku importowanych liczb: ": "Bez zaokrąglania", "0" to "10".
  std::vector<std::string> cb_Precision_Items;
  int cb_Precision_ItemIndex = 0;
  // "Importuj jako: " (node mode): the network type and the column of z
  // (key and title; the first item imports no z).
  bool gb_ImportAs_Visible = true;
  std::vector<std::string> cb_NetworkType_Items;
  int cb_NetworkType_ItemIndex = 0;
  std::vector<std::pair<std::string, std::string>> cb_Z_Items;
  int cb_Z_ItemIndex = 0;
  // "Importuj jako: " (crossing mode): the medium and the depth.
  bool gb_ImportCrossingsAs_Visible = false;
  std::vector<std::string> cb_Medium_Items;
  std::string cb_Medium_Text;
  std::string e_Depth = "0";
  // "Nadawaj nazwy nienazwanym wspólnym węzłom w istniejących profilach".
  bool cb_ForceNodeNamesForExistingProfiles = false;
  bool cb_ForceNodeNamesForExistingProfiles_Visible = false;

  // Sets the controls for the mode and the file's layers.
  void FormShow();
  // The list shows the layers that contain the search text (both lower-cased).
  void e_SearchChange();
  // A double click on a layer, or OK: a depth that is no number, or a column
  // of z the import cannot fill, is refused with a message and the dialog
  // stays; else the dialog closes with OK.
  void lb_LayersDblClick() { b_OKClick(); }
  void b_OKClick();
  void b_CancelClick();
  // The depth box's key filter: the key to pass on, 0 to drop it.
  char32_t e_DepthKeyPress(char32_t key) const;

  // The options the controls hold (the layer selected, or none).
  OpcjeImportuDxf opcje() const;

  // The progress of the import after OK, shown by the view: pokaz_postep
  // answers false once the user has cancelled, ukryj_postep ends the showing.
  // Unset: nothing is shown and nothing can cancel.
  PostepImportu pokaz_postep;
  std::function<void()> ukryj_postep;
  // The text over the import's progress.
  std::string tekst_postepu() const;

private:
  OptionsContext& program_;
};

}  // namespace zen

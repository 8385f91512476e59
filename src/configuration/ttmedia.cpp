#include "configuration/ttmedia.h"

#include "configuration/cad_palette.h"

#include <algorithm>

namespace zen {

TtMedia::TtMedia(OptionsContext& program) : Form("TtMedia", "Media"), program_(program) {
  // The window's texts, for the language.
  using K = platform::ComponentKind;
  add_components({{"cb_CheckAll", K::Caption, cb_CheckAll_Caption}, {"b_OK", K::Caption, "OK"}, {"b_Cancel", K::Caption, "Cancel"}});
}

std::optional<std::string> TtMedia::wybierz(const std::string& media) {
  clb_Media_Hint = media;
  FormShow();
  if (ShowModal() != platform::mrOk) return std::nullopt;
  return clb_Media_Hint;
}

void TtMedia::FormShow() {
  clb_Media_Items = nazwy_typow_sieci();
  clb_Media_Checked = typy_zestawu(clb_Media_Hint);
  Refresh();
}

void TtMedia::cb_CheckAllClick() {
  clb_Media_Checked.fill(cb_CheckAll);
  Refresh();
}

void TtMedia::b_OKClick() {
  clb_Media_Hint = zestaw_z_typow(clb_Media_Checked);
  ModalResult = platform::mrOk;
  Close();
}

void TtMedia::b_CancelClick() {
  ModalResult = platform::mrCancel;
  Close();
}

}  // namespace zen

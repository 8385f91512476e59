#include "configuration/ttmedia.h"

#include "configuration/cad_palette.h"
#include "configuration/options_context.h"

#include <algorithm>

namespace zen {

NazwySieci nazwy_sieci_okna(const OptionsContext& program) {
  NazwySieci n;
  n.typy = nazwy_typow_sieci();
  if (!program.okna_programu) return n;
  for (const platform::Form* okno : program.okna_programu()) {
    if (okno == nullptr || okno->Name != "Form1") continue;
    // Only a whole list replaces the built-in names: a short one would shift the letters.
    if (const platform::Component* c = okno->component("cb_NetworkType"); c && c->items.size() == n.typy.size())
      n.typy = c->items;
    if (const platform::Component* c = okno->component("mi_All"); c && !c->caption.empty()) n.wszystkie = c->caption;
    break;
  }
  return n;
}

std::string media_w_jezyku(const OptionsContext& program, std::string_view media) {
  const NazwySieci n = nazwy_sieci_okna(program);
  return media2txt(media, n.typy, n.wszystkie);
}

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
  clb_Media_Items = nazwy_sieci_okna(program_).typy;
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

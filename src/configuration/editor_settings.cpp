/*
 * Copies what the placed-list editors need, partly from the stored variables and partly from the
 * dialog's controls, into a plain value with no tie to the options object. The result starts at
 * its defaults and is filled field by field, so an absent source, such as an empty network type
 * list, leaves the default standing.
 */
#include "configuration/editor_settings.h"

#include "configuration/controls.h"
#include "configuration/ttopcje.h"
#include "model/columns.h"

#include <algorithm>

namespace zen {

UstawieniaEdytorow ustawienia_edytorow_z_opcji(const Ttopcje& o) {
  const OptionStore& k = o.kontrolki;
  UstawieniaEdytorow u;
  u.dokladnosc_ogolna = o.zmienne.dokladnosc_tabel;
  u.dokladnosc_odleglosci = o.zmienne.miejsca_dziesietne_kolumn[rk_odl];
  for (std::size_t i = 0; i < u.listy_danych.size() && i < o.zmienne.listy_autouzupelniania.size(); ++i)
    u.listy_danych[i] = o.zmienne.listy_autouzupelniania[i];
  const int teren = k.item_index("rg_CrossingEditorCalculateDepthToProjGroundLevel");
  // No choice, index -1, and anything past 2 count as 2.
  u.teren_glebokosci_kolizji = teren < 0 || teren > 2 ? 2 : teren;
  u.stale_zaglebienie_kolizji = k.checked("cb_CrossingDepthLikeConst");
  u.auto_opis_kolizji = k.checked("cb_CrossingEditorAutoDescription");
  u.kolor_tla_automatu = o.zmienne.kolor_komorki_wyliczonej;
  u.podsypka = o.zmienne.wysokosc_podsypki;
  u.wys_drenaz_piasek = o.zmienne.wysokosc_warstwy_piasku;
  u.wys_drenaz_zwir = o.zmienne.wysokosc_warstwy_zwiru;
  if (const Control* typy = k.find({kOknoGlowne, "cb_NetworkType"}); typy && !typy->items.empty())
    u.typy_sieci = typy->items;
  return u;
}

}  // namespace zen

#include "mainwindow/editor_links.h"

#include "configuration/ttopcje.h"
#include "mainwindow/main_context.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/tform1.h"

namespace zen {

int OknoGlowneEdytorow::rozmiar_czcionki() const { return okno_.sg1.FontSize; }

int OknoGlowneEdytorow::wysokosc_wiersza() const { return okno_.sg1.DefaultRowHeight; }

std::string OknoGlowneEdytorow::tytul_kolumny_odleglosci() const {
  const MainContext& p = okno_.program();
  return p.okno_opcji ? p.okno_opcji->zmienne.nazwy_kolumn[rk_odl] : "Odległość";
}

std::uint16_t OknoGlowneEdytorow::biezaca_zakladka() const { return okno_.tab_index; }

void OknoGlowneEdytorow::kopiuj_wezel(std::uint16_t tab, int w_from) { okno_.kopiuj_wezel(tab, w_from); }

void OknoGlowneEdytorow::wstaw_wezel() { okno_.Wstaw1Click(); }

void OknoGlowneEdytorow::wklej_wezel() {
  zen::wklej_wezel(okno_.program());
  okno_.program().flagi_projektu[f_zmodyfikowany] = 1;
  okno_.a_ProjectSave_Enabled = true;
}

}  // namespace zen

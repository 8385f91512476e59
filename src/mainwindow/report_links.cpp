/*
 * Serves the report windows from the main window's own state: the reads look at the live grid at
 * each call, and the commands are passed on to TForm1's own handlers, so nothing is cached here.
 */
#include "mainwindow/report_links.h"

#include "mainwindow/tform1.h"

#include <algorithm>

namespace zen {

int OknoGlowneRaportow::wiersze_siatki() const { return okno_.sg1.RowCount; }

int OknoGlowneRaportow::kolumny_siatki() const {
  // The smaller count wins: with ColCount 12 and kolumny_siatki 10, komorka returns an empty text
  // for columns 10 and 11.
  return std::min<int>(okno_.sg1.ColCount, okno_.kolumny_siatki);
}

std::string OknoGlowneRaportow::komorka(int kolumna, int wiersz) const {
  if (kolumna < 0 || wiersz < 0 || kolumna >= kolumny_siatki() || wiersz >= okno_.sg1.RowCount) return {};
  return okno_.sg1.Cells(kolumna, wiersz);
}

bool OknoGlowneRaportow::podglad_widoczny() const { return okno_.ts_DrawingPreview_Visible; }

void OknoGlowneRaportow::pokaz_dane() {
  okno_.ts_Data_Visible = true;
  if (okno_.zmieniono) okno_.zmieniono(ZmianaOkna::strona_danych);
}

void OknoGlowneRaportow::pokaz_profil(std::uint16_t profil) { okno_.tab_profile_newChange(profil); }

void OknoGlowneRaportow::zaznacz(int kolumna, int wiersz) {
  TStringGrid& g = okno_.sg1;
  // Rows 0 and 1 cannot be selected; a column out of range, such as -1, keeps the grid's current
  // one.
  if (wiersz < 2 || wiersz >= g.RowCount) return;
  const int kol = kolumna >= 0 && kolumna < g.ColCount ? kolumna : g.Col;
  okno_.sg1SelectCell(kol, wiersz);
}

void OknoGlowneRaportow::dodaj_wezel() { okno_.Dodaj1Click(); }

}  // namespace zen

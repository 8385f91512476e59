// The preview's table-content menu: the rows of the table under the profile,
// switched on and off from the toolbar.
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"

#include <filesystem>

namespace zen {

void TForm1::pm_TableContentPopup() {
  pm_TableContent.clear();
  if (!program_.okno_opcji) return;
  for (const dane_pod_profil& w : program_.okno_opcji->zmienne.wiersze_tabeli)
    pm_TableContent.push_back({w.tytul, w.pokaz});
}

void TForm1::pm_TableContentClick(int item) {
  if (!program_.okno_opcji || item < 0 || static_cast<std::size_t>(item) >= pm_TableContent.size()) return;
  auto& wiersze = program_.okno_opcji->zmienne.wiersze_tabeli;
  // The menu was built from the rows as they were; a row gone since has nothing to switch.
  if (static_cast<std::size_t>(item) >= wiersze.size()) return;
  PozycjaMenu& pozycja = pm_TableContent[static_cast<std::size_t>(item)];
  pozycja.Checked = !pozycja.Checked;
  wiersze[static_cast<std::size_t>(item)].pokaz = !wiersze[static_cast<std::size_t>(item)].pokaz;
  ts_DrawingPreviewShow();
  std::string plik = program_.biezacy_projekt.plik_konfiguracji;
  if (plik.empty()) plik = domyslny_plik_ustawien(program_);
  zapisz_opcje(plik, "close");
  Refresh();
}

}  // namespace zen

#include "exchange/ttwstaw_tab.h"

#include "configuration/options_context.h"
#include "model/profile_list.h"
#include "model/project.h"

#include <algorithm>

namespace zen {

void Ttwstaw_tab::FormShow() {
  lb_odcinki.clear();
  se_Quantity = 1;
  const bool wstaw = l_ProfileName_Tag == 1;
  gb_InsertFromFile_Enabled = wstaw;
  cb_InsertBefore_Enabled = wstaw;
  Height = wstaw ? 381 : 100;
  e_tab_nazwa.clear();
  if (!wstaw && program_.biezacy_odcinek < program_.odcinki.size())
    e_tab_nazwa = program_.odcinki[program_.biezacy_odcinek].nazwa;
  Refresh();
}

void Ttwstaw_tab::sb_okClick() {
  auto& odcinki = program_.odcinki;
  if (odcinki.empty()) return;
  if (l_ProfileName_Tag == 1) {
    const int ile = std::clamp(se_Quantity, 1, 200);
    for (int i = 0; i < ile; ++i) {
      if (odcinki.size() >= limit_profili) {
        program_.messages().show(komunikat_limitu_profili(program_), program_.tytul_programu,
                                 platform::Icon::Warning);
        break;
      }
      const int biezacy = std::min<int>(program_.biezacy_odcinek, static_cast<int>(odcinki.size()) - 1);
      const int ind = biezacy - (cb_InsertBefore ? 1 : 0);
      const std::string nazwa =
          e_tab_nazwa.empty() ? "profil" + std::to_string(new_profil_number(program_, "profil")) : e_tab_nazwa;
      const std::uint16_t nowy = prof_kreator(program_, static_cast<std::int16_t>(ind), nazwa, false, false);
      if (nowy == brak_indeksu) break;
      program_.biezacy_odcinek = nowy;
    }
    program_.flagi_projektu[f_zmodyfikowany] = 1;
  } else if (program_.biezacy_odcinek < odcinki.size()) {
    odcinki[program_.biezacy_odcinek].nazwa = e_tab_nazwa;
    program_.flagi_projektu[f_zmodyfikowany] = 1;
  }
  ModalResult = platform::mrOk;
  if (program_.okno_glowne) program_.okno_glowne->tabs_odswiez(program_.biezacy_odcinek);
  Close();
}

}  // namespace zen

#pragma once
// Headless form class of the warnings window TtWarnings: the warnings list of
// the open project, the empty-cell check of the shown profile, the way from a
// warning to its place and "error.log" on closing.
#include "documents/data_view.h"
#include "platform/form.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;
struct error_spec;

class TtWarnings : public platform::Form {
public:
  explicit TtWarnings(OptionsContext& program) : Form("TtWarnings", "Ostrzeżenia"), program_(program) {
    // The window's texts, for the language.
    using K = platform::ComponentKind;
    add_components({{"a_AddPositionToRMS", K::Action, "Dodaj pozycję do katalogu..."},
                    {"mi_UseExistingItem", K::Action, "Użyj istniejącej pozycji..."},
                    {"mi_AddToIgnored", K::Action, "Dodaj do ignorowanych pozycji"},
                    {"mi_Copy2Clipboard", K::Action, "Kopiuj do schowka"},
                    {"sb_GoToNode", K::Caption, "Przejdź do węzła", "Wskaż zaznaczoną wartość w tabeli \"Dane\""},
                    {"b_OK", K::Caption, "&OK"}});
  }

  // The main window's grid and places, and the cost-estimate window's repair
  // actions (the program sets them; none: nothing to read, nowhere to go).
  WidokDanych* widok = nullptr;
  NaprawaKosztorysu* kosztorys = nullptr;

  // The empty-cell check: replaces the warnings of kind "d" by one per empty
  // required cell of the shown grid (terrain, invert, depth, length, slope,
  // diameter and distance; on the last node only terrain, invert, depth and
  // distance). True when none is empty. Columns standing in the side panel
  // are not looked at. The arguments are not used.
  bool err_lok(std::uint16_t er_x = 0, std::uint16_t er_y = 0);

  // Shows the window modally: the check, the list, then the window; on
  // closing "error.log".
  int pokaz();

  // The list `lb_err`: one item "%d=%s | %s" (index, label, message) per
  // warning; the number before "=" leads back to the warning.
  std::vector<std::string> lb_err_Items;
  int lb_err_ItemIndex = -1;
  bool sb_GoToNode_Enabled = false;
  // Pop-up items offered only while the cost-estimate window is on screen.
  bool a_AddPositionToRMS_Visible = false;
  bool mi_UseExistingItem_Visible = false;
  bool N_Estimate_Visible = false;  // their separator
  bool mi_AddToIgnored_Visible = false;

  void FormShow();
  // Writes the items to "error.log" in the configuration folder (ANSI, CR LF);
  // nothing when the list is empty. A failed write is reported.
  void FormClose();

  // How item `index` is drawn, with `szerokosc_etykiety` the pixel width of its
  // label in the list's font: a white item, a box of the warning's colour from
  // x 2 to `pudelko_prawa` and from the top to 2 pixels above the bottom, the
  // label at x 6 in the window text colour, the message at `tekst_x`.
  struct WygladPozycji {
    std::string etykieta;
    std::string komunikat;
    std::uint32_t kolor = 0;
    int pudelko_lewa = 2;
    int pudelko_prawa = 0;
    int etykieta_x = 6;
    int tekst_x = 0;
    int odstep_dolu = 2;
  };
  WygladPozycji lb_errDrawItem(int index, int szerokosc_etykiety) const;

  // Goes to the place of the selected warning (`dbl`: a double click).
  void pokaz_kom(bool dbl);
  void lb_errClick() { pokaz_kom(false); }
  // Goes there, then closes the window.
  void lb_errDblClick();
  void sb_GoToNodeClick() { lb_errDblClick(); }
  void b_OKClick() { Close(); }
  void pm_WarningsPopup();
  void a_AddPositionToRMSClick();
  void mi_UseExistingItemClick();
  void mi_AddToIgnoredClick();
  // Every item, one per line, on the clipboard.
  void mi_Copy2ClipboardClick();

private:
  // The warning behind the selected item; none when nothing is selected or the
  // list no longer holds it.
  const error_spec* wybrany() const;
  void wypelnij();
  OptionsContext& program_;
};

}  // namespace zen

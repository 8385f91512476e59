#pragma once
// Headless form class of the statistics window Ttraport: the fifteen figures
// of one drawn profile or of all of them, the bill of materials, and the way
// to the node of an extreme.
#include "documents/data_view.h"
#include "documents/project_refresh.h"
#include "platform/form.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;
class TtWarnings;

// The options the window reads.
struct UstawieniaStatystyk {
  char separator = ',';
  // Slope entry mode: 0 per cent, 1 per mille, 2 ratio (100 / slope).
  int tryb_spadku = 0;
  // Decimals and unit of the slope column.
  int miejsca_spadku = 1;
  std::string jednostka_spadku = "%";
  // Side-fill and bedding heights in metres.
  double wysokosc_obsypki = 0;
  double wysokosc_podsypki = 0;
};
// From the options dialog; the defaults without one.
UstawieniaStatystyk ustawienia_statystyk(const OptionsContext& program);

// A slope held in per cent as the slope column shows it: per mille times 10,
// ratio 100 divided by it (0 stays 0), with the column's decimals.
std::string format_spadku(double spadek, const UstawieniaStatystyk& u);

class Ttraport : public platform::Form {
public:
  explicit Ttraport(OptionsContext& program);

  // The main window's places, its refresh of the project and the warnings
  // window's empty-cell check (the program sets them).
  WidokDanych* widok = nullptr;
  ProjectRefresh* odswiezanie = nullptr;
  TtWarnings* ostrzezenia = nullptr;

  static constexpr int liczba_wierszy = 15;

  // The profile box: one entry per profile and, last, all drawn profiles.
  std::vector<std::string> lb_ProfileList_Items;
  int lb_ProfileList_ItemIndex = -1;
  // Refills the profile box from the project and selects its last entry (the
  // statistics computation calls it).
  void wypelnij_liste_profili();

  // The network-type box: all network types, then each type.
  std::vector<std::string> cb_NetworkType_Items;
  int cb_NetworkType_ItemIndex = 0;
  bool cb_NetworkType_Enabled = false;
  bool l_NetworkType_Enabled = false;

  // The statistics grid: title, unit and value of each of the fifteen rows.
  std::array<std::array<std::string, 3>, liczba_wierszy> sag_Stat{};
  int sag_Stat_Row = 0;
  std::string sag_Stat_Hint;
  // The materials grid: row 0 the titles, then name, quantity and unit.
  std::vector<std::array<std::string, 3>> sag_mat;
  std::array<int, 3> sag_mat_ColWidths{64, 64, 64};

  // The page showing: statistics or materials.
  enum class Strona { statystyka, materialy };
  Strona PageControl1_ActivePage = Strona::statystyka;
  bool sb_GoToNode_Enabled = false;

  // "&Statystyki": the drawing and the bills of materials made current, then
  // the window shown modally; `ctrl`: Ctrl held down (the materials page first).
  int pokaz_statystyki(bool ctrl);
  int pokaz(bool ctrl);

  void FormShow(bool ctrl);
  void lb_ProfileListChange();
  void cb_NetworkTypeChange() { lb_ProfileListChange(); }
  void sag_StatClick(int wiersz);
  void sag_StatDblClick();
  void sb_GoToNodeClick() { sag_StatDblClick(); }
  // The pointer over row `wiersz` of the statistics grid: its hint.
  void sag_StatMouseMove(int wiersz);
  void sb_CopyToClipboardClick();
  void PageControl1Change(Strona strona);
  void ts_MaterialsShow() { sb_GoToNode_Enabled = false; }
  void ts_MaterialsExit() { sb_GoToNode_Enabled = true; }
  // The window resized: the materials columns follow the grid's width.
  void FormResize(int szerokosc_siatki);
  void FormDeactivate() { Close(); }
  void b_OKClick() { Close(); }

  // Goes to node `wiersz` of profile `odcinek` for statistics row `param` + 1;
  // only the rows of the depth, slope and longest-section extremes act, and a
  // profile or node that is not there leads nowhere.
  void pokaz(int wiersz, int odcinek, int param);

private:
  bool wszystkie_wybrane() const;
  OptionsContext& program_;
};

}  // namespace zen

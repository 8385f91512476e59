#pragma once
// Headless form class of the main window: start-up, first show, closing, the
// profile tabs and the new project.
#include "model/calc_express.h"
#include "platform/form.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct Program;

class TForm1 : public platform::Form {
public:
  explicit TForm1(Program& program);

  // Creation: folders, title, the first empty profile.
  void FormCreate() override;
  // First display: a new project, then the command-line project.
  void FormShow();
  // Whether the window may close: the save question of a modified project.
  bool FormCloseQuery();
  void FormClose();

  // Action "Nowy": replaces the open project by a new one.
  void sb_nowy_projektClick();
  // Asks whether to save a modified, non-empty project; Yes saves.
  platform::ModalResult czy_zapis();

  // Profile tabs: captions from the profiles; selects `active_tab` (the last
  // one when it is past the end) and makes that profile current.
  void tabs_odswiez(std::uint16_t active_tab);
  std::vector<std::string> tabs;
  std::uint16_t tab_index = 0;

  // A profile was created at index `nowy` (the grid is cleared; with
  // `odswiez_tabs` the tabs are rebuilt and the new one selected).
  void profil_utworzony(std::uint16_t nowy, bool odswiez_tabs);
  // The project was reset to one empty profile.
  void profile_wyczyszczone(bool odswiez_tabs);

  // Frees the title block's boxes and refreshes the preview.
  void czysc_tabele() {}
  // Fills the side panel from node `wez` of the current profile.
  void odcinek_2_panel(std::uint16_t /*wez*/) {}

  // The formula evaluator of the main window.
  TCalcExpress CE;

  // The button that locks the moving of profile tabs.
  bool sb_LockTabShifting_Enabled = false;
  // The Save action.
  bool a_ProjectSave_Enabled = false;
  // Coordinate mode of the side panel.
  int tryb_wspolrzednych = 1;

  // The project file named on the command line, kept by FormShow for opening;
  // empty when there was none or it did not exist.
  std::string plik_z_linii_polecen;

private:
  Program& program_;
  bool shown_ = false;
};

}  // namespace zen

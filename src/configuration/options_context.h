#pragma once
// The context of the options and the settings file: the project's context, the
// options dialog, and the narrow ways to the main window and the project-data
// window that reading a settings file touches. The program context fills the
// pointers when it creates its windows; without those windows they stay null.
#include "configuration/editor_settings.h"
#include "model/project_context.h"
#include "model/project_description.h"

#include "platform/form.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zen {

class Ttopcje;
class Ttkolory;
class TtMedia;
class TsInfoTable;

// What the options and the settings file ask of the main window.
class MainWindowHooks {
public:
  virtual ~MainWindowHooks() = default;
  // The autosave timer from the options' interval.
  virtual void ustaw_t_Save() = 0;
  // Font size of the node grid and the side panel.
  virtual void resajz(std::uint8_t size) = 0;
  // The window's caption after a change of language.
  virtual void ustaw_podpis(const std::string& /*podpis*/) {}
  // Rebuilds the grid's columns from the options' column order.
  virtual void przypisz_kolumny(std::uint8_t all2panel) = 0;
  // Recalculates profile `tab` (column position `kol`, 255 for everything).
  virtual bool przelicz(std::uint16_t tab, bool clear_last_row, std::uint8_t kol) = 0;
  // Draws the preview again when it is showing.
  virtual void odswiez_podglad_rysunku() = 0;
  // The treatment-plant page's panels shown again from their controls: the
  // drainage field, the sand filter. A main window without the page draws nothing.
  virtual void aktual() {}
  virtual void aktual_filtr() {}
  // Rebuilds the profile tabs selecting `active_tab`, which becomes current.
  virtual void tabs_odswiez(std::uint16_t /*active_tab*/) {}
  // A settings subset was read: the side panel shows the current profile's
  // own rules again. A read never changes an open project's profiles; the
  // rules it carries are those a new project's profile takes.
  virtual void ustawienia_wczytane() {}
};

// The staff table of the project-data window, which the settings file carries.
class StaffTable {
public:
  virtual ~StaffTable() = default;
  virtual kadra_projektu kadra() const = 0;
  virtual void ustaw_kadre(const kadra_projektu& kadra) = 0;
  // Shows the project's data again.
  virtual void pokaz_dane() = 0;
};

struct OptionsContext : ProjectContext {
  using ProjectContext::ProjectContext;

  // The options the placed-list editors read, filled alongside `ustawienia_modelu`.
  UstawieniaEdytorow ustawienia_edytorow;

  // The options dialog, and the colour and media pickers its grids open.
  Ttopcje* okno_opcji = nullptr;
  Ttkolory* tkolory = nullptr;
  TtMedia* tMedia = nullptr;
  // The main window, and its title-block page "&Metryka".
  MainWindowHooks* okno_glowne = nullptr;
  TsInfoTable* ts_InfoTable = nullptr;
  // The staff table of the project-data window.
  StaffTable* tabela_kadry = nullptr;
  // Every window of the program, in the order of their creation (the language
  // is applied to them all).
  std::function<std::vector<platform::Form*>()> okna_programu;
};

}  // namespace zen

#pragma once
// Headless form class of the main window: start-up, first show, closing, the
// profile tabs and the new project.
#include "mainwindow/undo.h"
#include "model/calc_express.h"
#include "model/columns.h"
#include "model/object_kinds.h"
#include "model/recent_files.h"
#include "model/title_block_page.h"
#include "model/utils.h"
#include "platform/form.h"
#include "platform/timers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct Program;

class TForm1 : public platform::Form {
public:
  explicit TForm1(Program& program);

  // Creation: folders, title, the first empty profile, the recent files and
  // the autosave timer.
  void FormCreate() override;
  // First display: a new project, then the recovery of an autosave file left by
  // an abnormal end, or else the project named on the command line.
  void FormShow();
  // Whether the window may close: the save question of a modified project.
  bool FormCloseQuery();
  // Closing: the recent files and folders into the settings file, the autosave
  // file deleted.
  void FormClose();

  // Action "Nowy": replaces the open project by a new one.
  void sb_nowy_projektClick();
  // Action "O projekcie...": the project's description in its window, modally.
  void a_ProjectDataExecute();

  // Asks whether to save a modified, non-empty project, and puts the project's
  // file on top of the recent files; Yes saves. A save that is cancelled or
  // fails answers Cancel, so the caller keeps the project.
  platform::ModalResult czy_zapis();

  // --- The project file ---
  // "&Zapisz": saves to `plik_projektu`, asking for a name when there is none.
  // True when the file was written.
  bool a_ProjectSaveExecute();
  // "Z&apisz jako...": saves under a name asked for; the old name stays when
  // the dialog is cancelled or the save fails.
  bool mi_SaveAsClick();
  // The autosave timer: the project into "autosave.~ze" of the configuration
  // folder. The modified flag, the Save action and the caption stay as they
  // are; nothing happens while the About window shows or while an open or a
  // save is in progress.
  void t_SaveTimer();
  // Opens the project file `plikn` (`tylko_odcinek`: only the node data of an
  // old text file, into the current profile). False when nothing was opened.
  bool otworz(const std::string& plikn, bool tylko_odcinek);
  // "&Otwórz": the save question, then the open dialog.
  void PJSB_otworzClick();
  // Item `i` (0 to 3) of the recent projects.
  void plik1Click(std::size_t i);
  // The recent projects `plik1` … `plik4`.
  ListaOstatnich PM_rec;
  // Puts `file_name` on top of the recent projects (an empty name only refreshes).
  void recent2(const std::string& file_name);
  // The autosave timer `t_Save` (none without a timer service) and its interval
  // from the options (0 minutes switches it off).
  std::unique_ptr<platform::Timer> t_Save;
  void ustaw_t_Save();
  // The clock of the dated safety copies; tests set their own.
  Clock zegar = system_clock();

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

  // The title-block page "&Metryka".
  TsInfoTable ts_InfoTable;
  // Frees the title block's boxes and refreshes the preview.
  void czysc_tabele() { ts_InfoTable.czysc_tabele(); }
  // Measures of the title block and its first free box number.
  std::uint16_t last_busy(std::string_view co) const { return ts_InfoTable.last_busy(co); }
  int first_empty(std::string_view co) const { return ts_InfoTable.first_empty(co); }
  // Writes the nodes of the profiles `from_tab` … `to_tab` into the node grid;
  // with `clear_last_row` the section cells of the last row are emptied.
  void odswiez_dane(std::uint16_t /*from_tab*/, std::uint16_t /*to_tab*/, bool /*clear_last_row*/) {}
  // Fills the side panel from node `wez` of the current profile.
  void odcinek_2_panel(std::uint16_t /*wez*/) {}

  // The node grid `sg1` as far as the node operations need it: node i of the
  // current profile stands in row i + 2.
  int sg1_Row = 2;
  int sg1_RowCount = 3;
  bool sg1_EditorMode = false;      // a cell is being edited
  std::uint8_t sg1_SelectionLeft = 0;  // position of the selection's left column
  // Commits the cell being edited (the grid's cell-finish event).
  void sg1_FinishCellEditing() { sg1_EditorMode = false; }
  // Paints the columns, tinting those the program computes.
  void koloruj_kolumny() {}
  // Node cells from `from_` to `to_` after an edit (nothing to do).
  void koloruj_komorki(std::uint16_t /*from_*/, std::uint16_t /*to_*/) {}
  // Makes the floating preview again when it is showing.
  void odswiez_podglad_plywajacy() {}
  // Prepares the working node from the grid's current row; inserts a first node
  // into an empty profile.
  void init_odc();

  // The column layout: the order the grid was laid out with and the map from
  // logical column id to position.
  kolejnosc_kolumn_t kolejnosc_w_siatce = kolejnosc_rodzajow();
  mapa_kolumn_t mapa_kolumn = buduj_mape_kolumn(kolejnosc_rodzajow());
  void ustaw_kolumny(const kolejnosc_kolumn_t& kolejnosc);
  // Whether the column at a position holds texts (kolumny_tekstowe).
  bool kolumna_tekstowa(std::uint8_t pozycja) const;

  // The settings file (configuration/settings_file.h): list writer, in-place
  // writer and reader of a subset, and the copy between the options dialog's
  // controls and the program variables (configuration/ttopcje.h).
  void zapisz_opcje_ll(const std::string& plik, std::string_view typ, bool clear_ll);
  bool zapisz_opcje(const std::string& plik, std::string_view typ);
  void czytaj_opcje(const std::string& plik, std::string_view typ);
  bool contr2var();
  void var2contr(std::string_view typ);
  // The rows of the table under the profile (configuration/table_rows.h): the
  // index of the row with this id or title, 255 when there is none; a row
  // appended from its settings text.
  std::uint8_t TitleNr(std::string_view title_id, std::string_view title_desc) const;
  void dodaj_parametry_wiersza_tabeli(std::string_view wiersz);

  // Font size of the node grid and the side panel.
  void resajz(std::uint8_t /*size*/) {}
  // Rebuilds the node grid's columns and the side panel from the column tables;
  // the map from logical column id to position follows the options' column order.
  void przypisz_kolumny(std::uint8_t all2panel);
  // Recalculates profile `tab` (column position `kol`, 255 for everything).
  bool przelicz(std::uint16_t tab, bool clear_last_row, std::uint8_t kol);
  // The drawing-preview tab: whether it is showing, and its show handler.
  bool ts_DrawingPreview_Visible = false;
  void ts_DrawingPreviewShow() {}

  // Undo and redo of cell edits (mainwindow/undo.h) and the enabled state of
  // the actions "Cofnij" and "Ponów".
  lista_edycji lista_cofnij;
  lista_edycji lista_ponow;
  bool a_Undo_Enabled = false;
  bool a_Redo_Enabled = false;
  void a_UndoExecute();
  void a_RedoExecute();

  // The formula evaluator of the main window.
  TCalcExpress CE;

  // The button that locks the moving of profile tabs.
  bool sb_LockTabShifting_Enabled = false;
  // The Save action.
  bool a_ProjectSave_Enabled = false;
  // Coordinate mode of the side panel.
  int tryb_wspolrzednych = 1;

  // Shows `text_` as a yellow hint in the status bar; the last hint shown is
  // kept in `ostatnia_podpowiedz`.
  void show_hint(const std::string& text_);
  std::string ostatnia_podpowiedz;

  // Captions of the object menu's items and of the pipe-system action, by
  // control name (the display names of object kinds); the language switch
  // replaces them.
  podpisy_kontrolek podpisy = domyslne_podpisy_obiektow();

  // The project file named on the command line, kept by FormShow for opening;
  // empty when there was none or it did not exist.
  std::string plik_z_linii_polecen;

private:
  Program& program_;
  bool shown_ = false;
  // An open or a save is running: the autosave and another open or save wait.
  bool w_toku_ = false;
  // An autosave failed: the next failures are not reported again until one succeeds.
  bool blad_autozapisu_ = false;
};

}  // namespace zen

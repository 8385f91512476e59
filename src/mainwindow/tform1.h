#pragma once
// Headless form class of the main window: start-up, first show, closing, the
// profile tabs and the new project.
#include "configuration/options_context.h"
#include "documents/project_refresh.h"
#include "documents/template_hooks.h"
#include "documents/tag_sources.h"
#include "drawing/drawing_preview.h"
#include "drawing/ttpreview.h"
#include "drawing/ttustawienia_wydruku.h"
#include "drawing/zoom_view.h"
#include "mainwindow/node_grid.h"
#include "platform/string_grid.h"
#include "mainwindow/undo.h"
#include "mainwindow/value_list.h"
#include "model/calc_express.h"
#include "model/columns.h"
#include "model/object_kinds.h"
#include "model/profile_reshape.h"
#include "model/project_observer.h"
#include "model/recent_files.h"
#include "model/title_block_page.h"
#include "model/utils.h"
#include "objects/treatment_plant.h"
#include "platform/form.h"
#include "platform/timers.h"
#include "quantities/ttsearch.h"

#include <array>
#include <optional>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct MainContext;
class IniDocument;
struct mat_rura_typosz;

class TForm1 : public platform::Form,
               public ProjectObserver,
               public MainWindowHooks,
               public ZrodlaZnacznikow,
               public PodgladWydruku,
               public GlownyPodglad,
               public ProjectRefresh,
               public TemplateHooks,
               public PlacedDescriptions,
               public CelWyszukiwania {
public:
  explicit TForm1(MainContext& program);
  // The window's built-in texts as its components, for the language.
  void zarejestruj_teksty();
  // After a switch of language: the captions and items of the window's settings follow.
  void texts_changed() override;

  // Creation, once the start has found the user's folders and the title: the
  // settings, the first empty profile, the recent files and the autosave timer.
  void FormCreate() override;
  // First display: a new project, then the recovery of an autosave file left by
  // an abnormal end, or else the project named on the command line.
  void FormShow();
  // Whether the window may close: the save question of a modified project.
  bool FormCloseQuery();
  // Closing: the recent files and folders into the settings file, the autosave
  // file deleted.
  void FormClose();
  // The session ends with no one to ask (SIGTERM, SIGHUP, SIGINT: a logout,
  // a shutdown, Ctrl+C in the terminal), at any moment, the start's questions
  // included: with unsaved work the autosave is written afresh and stays for
  // the next start to offer; with none the window's state is written as a
  // closing writes it, and the autosave goes unless it still holds the work
  // of an earlier session that was not recovered. Nothing is asked or
  // written after it (sesja_zakonczona).
  void koniec_sesji();
  // The session has ended (koniec_sesji): what was under way when it came
  // stops there, and the program ends.
  bool sesja_zakonczona() const { return sesja_zakonczona_; }
  // Whether leaving the project would lose work: what its file would hold
  // now is not what was last opened, made new or saved (rozni_sie_od_zapisu),
  // whatever the modified flag says. A new project, or one whose file would
  // equal the one it started as, has nothing to lose; a project of no nodes
  // whose description, manholes or settings changed has.
  bool niezapisane_zmiany() const;
  // Whether the text a save would write now differs from the one of the
  // project as last opened, made new or saved. A recovered autosave, an old
  // text file's nodes read in, have none: they differ until saved.
  bool rozni_sie_od_zapisu() const;
  // The one answer given to "Zapisz": it is enabled exactly when there is
  // unsaved work (niezapisane_zmiany), which makes the project's text once;
  // the modified flag is set to the same answer. The window runs it after
  // every command, dialog and edit, once the user pauses; nothing changes
  // while an open or a save is in progress. True when there is unsaved work.
  bool odswiez_zapisz();
  // The cheap step between two of those: "Zapisz" is enabled at once when an
  // edit set the modified flag, so that Ctrl+S right after it saves it. The
  // check above puts it out again should the edit have changed nothing.
  void odswiez_zapisz_z_flagi();
  // Once every window exists: the project the program starts with is the one
  // leaving compares with until a project is made new, opened or saved.
  void projekt_poczatkowy();
  // An edit of the project that did not go through the node grid (the title
  // block's boxes, a row of the preview's table menu): marks the project,
  // lights "Zapisz" at once and tells the window, whose check then puts it
  // out again should the project be as saved.
  void po_edycji();

  // Action "Nowy": replaces the open project by a new one.
  void sb_nowy_projektClick();
  // Another project has taken the open one's place (opened, recovered or
  // new): what the window kept of the one before is dropped, so the preview's
  // next kind button shows the new drawing whole.
  void inny_projekt();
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
  // Makes "rysunek.dxf" for the target `cel`; a drawing that fails shows why
  // and leaves the previous file, one that names values out of range says so
  // (for the preview the drawing itself does). True when the file was written.
  bool draw_make(const std::string& cel);
  // "Otwórz rysunek w aplikacji CAD": draws for "out" and hands the file to
  // the desktop's program for DXF files; when there is none, offers to choose one.
  void SpeedButton10Click();
  // "Z&apisz jako...": saves under a name asked for; the old name stays when
  // the dialog is cancelled or the save fails.
  bool mi_SaveAsClick();
  // The autosave timer: the project into "autosave.~ze" of the configuration
  // folder. The modified flag, the Save action and the caption stay as they
  // are; nothing happens while the About window shows or while an open or a
  // save is in progress.
  void t_SaveTimer();
  // The project into this instance's autosave file with its record; false
  // when it could not be written (nothing said).
  bool zapisz_autozapis();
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
  void ustaw_t_Save() override;
  // The clock of the dated safety copies; tests set their own.
  Clock zegar = system_clock();

  // Profile tabs: captions from the profiles; selects `active_tab` (the last
  // one when it is past the end) and runs the tab change.
  void tabs_odswiez(std::uint16_t active_tab) override;
  std::vector<std::string> tabs;
  std::uint16_t tab_index = 0;

  // A profile was created at index `nowy` (the grid is cleared; with
  // `odswiez_tabs` the tabs are rebuilt and the new one selected).
  void profil_utworzony(std::uint16_t nowy, bool odswiez_tabs) override;
  // The project was reset to one empty profile.
  void profile_wyczyszczone(bool odswiez_tabs) override;

  // The title-block page "&Metryka".
  TsInfoTable ts_InfoTable;
  // The treatment-plant page "&Oczyszczalnia ścieków": the settings reader
  // shows its panels again through aktual() and aktual_filtr().
  StronaOczyszczalni ts_SewageTreatmentPlant;
  void aktual() override { ts_SewageTreatmentPlant.tb_DrainageTrenchLengthChange(); }
  void aktual_filtr() override { ts_SewageTreatmentPlant.pokaz_filtr(); }
  // Frees the title block's boxes (the preview shows the project once it is
  // read: pokaz_projekt_w_podgladzie).
  void czysc_tabele() { ts_InfoTable.czysc_tabele(); }
  // A project opened or made: shown at once on the preview page, in its
  // profile view, and in the floating window while that shows.
  void pokaz_projekt_w_podgladzie();
  // Measures of the title block and its first free box number.
  std::uint16_t last_busy(std::string_view co) const { return ts_InfoTable.last_busy(co); }
  int first_empty(std::string_view co) const { return ts_InfoTable.first_empty(co); }

  // --- The node grid `sg1` and the side panel `sag_Panel` (mainwindow/node_grid.cpp) ---
  // Node i of the current profile stands in grid row i + 2; rows 0 and 1 hold
  // the column titles and units. Grid column p shows the column at position p of
  // the column order; the texts of the columns standing in the panel are kept
  // beyond the visible columns. The panel has one header row, then one row per
  // column standing in it: column 0 its title, 1 its unit, 2 its value.
  TStringGrid sg1{static_cast<int>(liczba_kolumn)};
  TStringGrid sag_Panel{3};
  int& sg1_Row = sg1.Row;
  int& sg1_RowCount = sg1.RowCount;
  bool& sg1_EditorMode = sg1.EditorMode;
  // Commits the cell being edited (the grid's cell-finish event).
  void sg1_FinishCellEditing() { sg1_EditorMode = false; }
  // Called after every change the view shows (unset: nothing).
  std::function<void(ZmianaOkna)> zmieniono;

  // The column layout: the order the grid was laid out with, the map from
  // logical column id to position, the number of grid columns (0 while every
  // column stands in the panel), the decimals by logical id (dokladnosc_kolumn)
  // and the positions whose cells are texts (kolumny_tekstowe, with 201, the
  // extra text column of the project file).
  // The order and the map are the project context's, which the project's
  // routines read.
  kolejnosc_kolumn_t& kolejnosc_w_siatce;
  mapa_kolumn_t& mapa_kolumn;
  std::uint8_t kolumny_siatki = static_cast<std::uint8_t>(liczba_kolumn);
  std::array<std::uint8_t, liczba_kolumn> dokladnosc_kolumn{};
  std::bitset<256> kolumny_tekstowe;
  // Lays the grid out by an order as it is (no settings read, no view told).
  void ustaw_kolumny(const kolejnosc_kolumn_t& kolejnosc);
  // Whether the column at a position holds texts.
  bool kolumna_tekstowa(std::uint8_t pozycja) const { return kolumny_tekstowe.test(pozycja); }
  // Position of a logical column; whether a position is a grid column; the panel
  // row of a position (0 for a grid column) and the position of a panel row.
  std::uint8_t pozycja(kolumna id) const { return mapa_kolumn[id]; }
  bool w_siatce(std::uint8_t pozycja) const { return pozycja < kolumny_siatki; }
  int wiersz_panelu(std::uint8_t pozycja) const;
  std::uint8_t pozycja_wiersza_panelu(int wiersz) const;
  // Logical id of the column at a position; brak_kolumny for none.
  std::uint8_t id_na_pozycji(int pozycja) const;
  // Background of each grid column (koloruj_kolumny).
  std::vector<kolor_ekranu> kolory_kolumn;

  // Rebuilds the grid's columns and the panel's rows from the options' column
  // order; `all2panel` puts every column into the panel.
  void przypisz_kolumny(std::uint8_t all2panel) override;
  void ustaw_podpis(const std::string& podpis) override {
    Caption = podpis;
    Refresh();
  }
  // Tints the grid columns whose values the program computes.
  void koloruj_kolumny();
  // Node cells from `from_` to `to_` after an edit: cells take their colours when
  // painted, so there is nothing to do.
  void koloruj_komorki(std::uint16_t /*from_*/, std::uint16_t /*to_*/) {}
  // Font size of the node grid and the side panel, and the row heights.
  void resajz(std::uint8_t size) override;
  int PixelsPerInch = 96;
  // A grid column dragged from one position to another; a panel row likewise.
  // The grid's current cell and the panel's current row stay on the columns
  // they stood on.
  void sg1ColumnMoved(int FromIndex, int ToIndex);
  void sag_PanelRowMoved(int FromIndex, int ToIndex);
  // "Przenieś kolumnę do "Panela"" and "Przenieś kolumnę do tabeli "Dane"".
  // The column moved stays current: the panel's current row after a move to
  // the panel, the grid's current column after a move to the grid.
  void mi_col2panelClick();
  void mi_col2dataClick();
  // The context menu `pm_dane` opening on the grid (`na_panelu` false) or the panel.
  void pm_danePopup(bool na_panelu);
  MenuDane pm_dane;
  // The node submenu opening: node deletion needs a node.
  void a_NodeExecute();
  bool a_NodeDelete_Enabled = false;
  // Clicks on the grid: a title or unit cell, a double click, a key typed into
  // the cell editor; fitting the column widths to their contents.
  void sg1FixedCellClick(int col, int row);
  void sg1DblClick();
  void sg1EditorKeyPress();
  // A character typed into a cell editor of the grid (`na_panelu` false) or of
  // the side panel, the opening key of the editor included; `tekst` is what the
  // cell holds besides the character (the editor's text without its
  // selection). Gives the character to put in, 0 to drop it. Number cells take
  // digits, "-", "/" (one pair), "m" and the decimal separator ("," and "."
  // become it; one per number of a pair); a node name stops at 10 characters.
  char32_t sg1KeyPress(bool na_panelu, char32_t key, std::string_view tekst);
  void a_AdjustColWidthsExecute();
  // Width in pixels of a cell text as the grid paints it; the view sets it.
  std::function<int(const std::string&)> szerokosc_tekstu;
  // The grid's widths back into the column tables (before they are saved).
  void sg1ColWidthsChanged();

  // Writes the nodes of the profiles `from_tab` … `to_tab` into the node grid;
  // with `clear_last_row` the section cells of the last row are emptied.
  void odswiez_dane(std::uint16_t from_tab, std::uint16_t to_tab, bool clear_last_row) override;
  // Fills the side panel's captions and values from node `wez` of the current
  // profile (brak_indeksu: no node).
  void odcinek_2_panel(std::uint16_t wez);
  // How a cell is painted, and its hint.
  WygladKomorki sg1GetCellParams(int col, int row) const;
  WygladKomorki sag_PanelGetCellParams(int col, int row) const;
  std::string sg1GetHintText(int col, int row) const;
  std::string sag_PanelGetHintText(int col, int row) const;
  // A grid cell became current; a panel cell likewise.
  void sg1SelectCell(int col, int row);
  void sag_PanelSelectCell(int col, int row);
  // A click in the grid or in the panel.
  void sg1Click(bool na_panelu);
  // Double click in the panel: the crossing or casing-pipe editor of the node.
  void sag_PanelDblClick();
  // A key pressed in the panel; false when the key is swallowed.
  bool sag_PanelKeyDown(int key, bool ctrl);
  // The finished edit of cell (`col` position, `row`) of the grid: the commit
  // of the typed text (`z_panelu`: typed into the side panel). The finished
  // edit of a panel value cell commits the cell of the row's position in the
  // grid's current row. Until the commit is built, the text is only kept in
  // the grid's cell.
  void sg1_commit(std::uint8_t col, int row, const std::string& text, bool z_panelu = false);
  // The grid's key commands, tested in turn (modifiers compared exactly):
  // Shift+Down/Up copy the current column's value into the next or previous
  // node, Shift+Alt+Down/Up the whole node (the target keeps its id, its name
  // is emptied); Ctrl+C, Ctrl+V, Ctrl+Shift+C and Ctrl+Shift+V the clipboard
  // commands; the value-list hook; Down on the last row and Enter in the last
  // cell append a node, Insert inserts one, Delete deletes the selected
  // nodes, F4 toggles the side panel and F3 edits the node's object. An open
  // cell editor is committed before the copies. True when the key was taken.
  bool sg1KeyDown(int key, bool shift, bool ctrl, bool alt);
  // Enter in the grid's last cell appends a node.
  bool sg1EnterDodaje() const { return sg1.Row >= sg1.RowCount - 1 && sg1.Col >= sg1.ColCount - 1; }
  // Enter in the grid, a cell editor open in it committed first: the key's
  // command (in the last cell of the last row a blank node is appended), then
  // the grid moves on to the next column; from the last column to the first
  // column of the next row, which is the appended node's after an append.
  void sg1Enter();
  // The object parameters of the current node (F3; unset: nothing).
  std::function<void()> a_ObjectEditExecute;
  // Commits the view's open cell editor into the grid (unset: nothing open
  // beyond the form's own state).
  std::function<void()> zakoncz_edycje;
  // Actions "&Wstaw" (a blank node before the current one), "&Dodaj" (one at
  // the end) and "&Usuń" (the nodes of the selected rows, asked once).
  void Wstaw1Click();
  void Dodaj1Click();
  void Usu1Click();

  // --- Cell and node clipboard (mainwindow/grid_clipboard.cpp) ---
  // Puts the selected cells of a grid on the clipboard: one line per row, CR
  // LF between lines; cells of a wider selection each followed by a TAB; the
  // end trimmed of blanks and breaks. A single object cell of the node grid
  // is copied as a reference to the manhole, tank or parameter set behind it.
  void cell_copy(const TStringGrid& Sender);
  // "Kopiuj", "Wytnij" (copy, then each selected cell emptied and committed)
  // and "Wklej" (the clipboard's lines into the current column from the
  // current row down; see grid_clipboard.cpp).
  void a_CellCopyExecute();
  void a_CellCutExecute();
  void a_CellPasteExecute();
  // The node of grid row `w_from` of profile `tab` into the node clipboard.
  void kopiuj_wezel(std::uint16_t tab, int w_from);
  // Node "&Kopiuj", "Wkl&ej" (the node chooser while the node clipboard is
  // blank or with Ctrl, else the clipboard over the current node) and "W&ytnij".
  void mm_copyClick();
  void mm_pasteClick(bool ctrl = false);
  void a_NodeCutExecute();
  void sag_PanelAfterEdit(int row, const std::string& text);
  // Prepares the working node from the grid's current row; inserts a first node
  // into an empty profile.
  void init_odc();
  // Makes the floating preview again when it is showing.
  void odswiez_podglad_plywajacy() {
    if (tb_PreviewOnOff_Down) ts_DrawingPreviewShow();
  }

  // The side panel `p_Panel` beside the grid, the strip `pan` that toggles it and
  // the action `a_Panel` (F4). With `z_nadawca` the panel is shown or hidden,
  // without it only laid out again.
  void panClick(bool z_nadawca);
  bool p_Panel_Visible = false;
  bool a_Panel_Checked = false;
  // The side-panel tool button as the window is built: down, so the first
  // display shows the panel.
  bool tb_panel_Down = true;
  bool ts_Data_Visible = true;
  bool gb_PreviewPanel_Visible = false;
  bool gb_DataPanel_Visible = true;
  std::string pan_Caption = "«";
  int PageControl1_Width = 1000;
  int p_Panel_Width = 250;
  int pan_Width = 10;
  int sg1_Width = 985;
  int pan_Left = 984;
  // Captions above the panel: the profile and the node.
  std::string st_ProfileName;
  std::string l_NodeNo;
  // The value pick list and the object-parameters button beside the grid.
  bool lb_listy_Visible = false;
  int lb_listy_ItemHeight = 0;
  int lb_listy_Height = 0;

  // --- The value list `lb_listy` (mainwindow/value_list.cpp) ---
  // Its entries, the selected one, the first one shown, its place in the data
  // page, its width and the grid it serves ("sg1" or "sag_Panel").
  std::vector<std::string> lb_listy_Items;
  int lb_listy_ItemIndex = -1;
  int lb_listy_TopIndex = 0;
  int lb_listy_Left = 0;
  int lb_listy_Top = 0;
  int lb_listy_Width = 180;
  std::string lb_listy_Hint;
  // The group and entry of the object picker last clicked.
  int grupa_wyboru = 0;
  int pozycja_wyboru = 0;
  // The object picker: given ".." (the top level) or a chosen entry, fills
  // `lb_listy_Items` with its entries (unset: the object column shows no list).
  std::function<void(const std::string& wybor)> obiekty;
  // Closes the open cell editor without taking its text (unset: nothing open
  // beyond the form's own state); a chosen entry replaces what was typed.
  std::function<void()> porzuc_edycje;
  // A key was released in the cell editor of the grid (`na_panelu` false) or
  // the panel, whose text is `tekst`: in the material, comment, pipe-system,
  // diameter and object columns the list is filled and shows the first entry
  // that begins with the text, or hides when none does.
  void sg1KeyUp(bool na_panelu, int key, const std::string& tekst, const MiejsceKomorki& miejsce);
  // A key of the open editor while the list shows: Enter chooses, Esc hides,
  // Up and Down move round the list; true when the key is dropped (every key
  // but Left, Right and Delete).
  bool lista_wartosci_klawisz(int key);
  // Keys in the list itself: Up on the first entry selects the last, Down on
  // the last the first, Esc hides, Enter chooses. True when the key was taken.
  bool lb_listyKeyDown(int key);
  // A press on entry `index` chooses it at once.
  void lb_listyMouseDown(int index);
  // The picker's group and entry from the selected entry.
  void lb_listyClick();
  // Takes the selected entry into the cell through the commit; the last entry
  // of the material and comment lists opens the options on the list editor,
  // of the pipe-system list the pipe-system window.
  void lb_listyDblClick();
  // The list's last entry, which opens the list's editor.
  std::string muv_CustomizeList() const;

  // --- Bulk changes and interpolation (mainwindow/ttcols.cpp, ttnewvalue.cpp,
  // interpolation_commands.cpp) ---
  // "Wymiana danych" from the grid or the panel: the column-transfer window for
  // the current column.
  void mi_ColExchangeClick(bool z_panelu);
  // The transfer between column kinds with the window's choices.
  void cols_exchange(std::uint8_t kol_from_idx, std::uint8_t kol_to_idx);
  // "Zmień wartość" from the grid or the panel.
  void mi_ChangeValueClick(bool z_panelu);
  // "Interpoluj pomiędzy węzłami": a straight line along chainage between the
  // first and last selected rows of an ordinate column.
  void mi_InterpolationBetweenNodesClick();
  // "Spadek": the slope between the first and last selected nodes' pipe
  // inverts for every selected section; refused when both lie at one chainage.
  void mi_SlopeInterpolationClick();
  // "Interpoluj rzędną terenu" (Ctrl+I): a "*" in the node's name (added, or
  // the first one taken away) has the recalculation interpolate its terrain.
  void a_NodeInterpolationExecute();

  // --- Small actions (mainwindow/small_actions.cpp) ---
  // "Zawsze na wierzchu": the window stays above other windows while checked.
  bool mi_StayOnTop_Checked = false;
  void mi_StayOnTopClick();
  // "Sprawdź aktualizacje": the version page in the browser.
  void a_UpgradesExecute();
  // "Wklej z...": the node chooser.
  void a_NodePasteFromExecute();

  // --- Data exchange (mainwindow/exchange_actions.cpp) ---
  // "&Importuj...": a text file of nodes through the import window.
  void mi_ImportClick();
  // "&Eksportuj...": the network as an EPANET or SWMM file, or the node table
  // as HTML or tab-separated text; the result on the status bar.
  void mi_ExportClick();
  // "Kopiuj tabelę do schowka": the node table as tab-separated text.
  void sb_CopyToClipboardClick();

  // --- Routes from DXF files, automatic crossings and boundaries (mainwindow/dxf_import_actions.cpp) ---
  // The three DXF import items, told apart by the name of the item clicked:
  // "mi_ImportCrossingsFromDxfFile", "mi_ImportBoundariesFromDxfFile", any
  // other the node import. The options' automatic node names are off while
  // it runs and restored however it ends.
  void mi_ImportFromDxfFileClick(std::string_view sender);
  // "Wyszukaj i dodaj kolizje "powiązane"": crossings between the project's profiles.
  void mi_SearchAndAddCrossingsClick();
  // The removals of automatic crossings and boundaries, each after a question.
  void mi_RemoveAutoCrossingsFromCurrentProfileClick();
  void mi_RemoveAutoCrossingsFromProjectClick();
  void mi_RemoveAutoBoundariesFromCurrentProfileClick();
  void mi_RemoveAutoBoundariesFromProjectClick();
  // The crossing editor shows each profile's crossings afresh, its filter over all nodes.
  void odswiez_kolizje_po_szukaniu(const std::vector<std::uint16_t>& profile);
  // Deletes the automatic crossings (boundaries) of the current profile or of
  // all, from the last to the first; their number.
  int usun_automatyczne(bool kolizje, bool caly_projekt);
  bool sb_ObjectParameters_Visible = false;
  int sb_ObjectParameters_Size = 0;
  bool a_ObjectEdit_Enabled = false;

  // The status bar `Bar`: its colour, its automatic hints, the first panel's
  // text and its simple text; `show_hint` shows a text on yellow for four
  // seconds (timer `t_Hints`). The last hint shown stays in `ostatnia_podpowiedz`.
  void show_hint(const std::string& text_) override;
  // A recalculation starts: the pipe-system window rebuilds its list.
  void odswiez_typoszeregi() override;

  // The controls of this window that document tags read: the treatment
  // plant's, held in the options store. No preview button is down while the
  // preview is not built.
  StanOknaGlownego okno_glowne() const override;
  void t_HintsTimer();
  kolor_ekranu Bar_Color = clBtnFace;
  bool Bar_AutoHint = true;
  std::string Bar_Panel0;
  std::string Bar_SimpleText;
  std::unique_ptr<platform::Timer> t_Hints;
  std::string ostatnia_podpowiedz;

  // The profile tab `index` was selected: it becomes the current profile, which
  // is recalculated (with the flows of all profiles) into the grid.
  void tab_profile_newChange(std::uint16_t index);
  // The current profile written into the grid and the panel as it is (the
  // rebuilt tabs show it so).
  void pokaz_profil();
  // The profile's manually entered value or fixed distance was chosen.
  void rg_ManuallyValueClick(bool odleglosc);

  // --- Profile tabs and the profile list (mainwindow/profile_tabs.cpp) ---
  // The caption of a profile's tab: "[+]" drawn or "[-]" not, in "[" "]" for
  // the main profile, a blank and the name.
  std::string tabs_name_create(std::uint16_t tab_idx_) const;
  // Rewrites every caption in place (no selection change).
  void tabs_odswiez_nazwy();
  // The colour of the strip under a profile's tab, by its network type.
  kolor_ekranu kolor_paska_zakladki(std::uint16_t tab) const;
  // The hint of a tab: its first and last nodes' names and comments; empty
  // for a profile without nodes.
  std::string tab_profile_hint(std::uint16_t tab) const;
  // Whether the pointer shows the drag cursor over tab `nad` while the left
  // button is held (-1: over no tab).
  bool tab_profile_kursor_przeciagania(int nad) const;
  // The left button released over tab `nad` (-1: no tab): the selected tab's
  // profile moves there and stays current, unless the tabs are locked.
  void tab_profileMouseUp(int nad);
  // Deletes a profile (with a question unless `bez_pytania`); false when
  // nothing was deleted.
  bool profile_delete(std::uint16_t tab_idx_, bool bez_pytania, bool odswiez_tabs);
  // Inserts a copy of a profile after it; its index, brak_indeksu when none
  // (at the profile limit with its message).
  std::uint16_t profil_duplikuj(std::uint16_t tab, bool odswiez_tabs);
  // Whether one more profile fits (limit_profili); when not, the message.
  bool miejsce_na_profil();
  // The commands of the "Profil" menu and the tab pop-up.
  void Dodajodcinek1Click();
  void a_ProfileDuplicateExecute();
  void a_ProfileDeleteExecute();
  void mi_ChangeNameClick();
  void a_ProfileMarkAsMainExecute();
  // The draw filters of "Uwzględnij".
  void mi_that1Click();
  void mi_only1Click();
  void mi_OnlyTheSameTypeClick();
  void mi_AllWithout1Click();
  void mi_AllClick();
  // The tab pop-up and the "Profil" menu opening.
  void pm_tabsPopup();
  void mi_ProfileClick();
  bool a_ProfileMarkAsMain_Enabled = false;
  bool a_ProfileMarkAsMain_Checked = false;
  // "Rozdziel w bieżącym węźle na dwa profile": the window's menu and the
  // grid's pop-up share the command and ask this one rule for its state.
  bool a_ProfileSplit_Enabled = false;
  void odswiez_rozdzielenie();
  bool mi_ImportCrossingsFromDxfFile_Enabled = false;
  bool mi_Draw_Checked = true;
  std::string mi_OnlyTheSameType_Caption = "Tylko profile typu: %s";
  // The main page control showed another page (0 data, 1 title block, 2 preview).
  void PageControl1Change(int strona);
  bool mi_ObjectInsert_Enabled = true;
  bool a_Node_Enabled = true;
  bool tb_dane1_Visible = true;
  bool tb_podglad1_Visible = false;
  bool a_Panel_Enabled = true;
  bool mi_InfoTable_Enabled = false;
  bool tb_metryka1_Visible = false;
  // Small actions: the About window, the options, the cost estimate, the
  // search, the pipe systems and the end of the program (the view closes).
  void SpeedButton5Click();
  void SpeedButton8Click();
  void a_CalculationExecute();
  void a_SearchNodeProfilExecute();
  void a_PipeSystemExecute();
  std::function<void()> a_ExitExecute;

  // --- Split, join and reverse of the current profile (mainwindow/profile_tabs.cpp) ---
  // "Rozdziel w bieżącym węźle na dwa profile ": at the grid's current node.
  void a_ProfileSplitExecute();
  // "Dołącz do profilu...": the search window chooses the profile the current
  // one is appended to.
  void a_ProfileJoinExecute();
  // "Odwróć kolejność danych".
  void a_ProfileChangeOrderExecute();
  // After an operation that moved nodes: the undo and redo entries follow
  // them, the tabs are rebuilt on `aktywna`, the preview is made again.
  void po_przeksztalceniu(const WynikPrzeksztalcenia& wynik, std::uint16_t aktywna);
  // The reshaping commands with their profiles and node named: the window's
  // commands and the driver's run these, so both leave the project alike
  // (flows and computed values current, undo entries following their nodes).
  // Each answers whether the project changed.
  bool podziel_profil(std::uint16_t tab, std::uint16_t wez);
  bool polacz_profile(std::uint16_t cel, std::uint16_t dolaczany);
  bool odwroc_profil(std::uint16_t tab);
  bool przenies_profil(std::uint16_t z, std::uint16_t na);
  // The search window's go-to: a profile's tab (with the tab change when
  // `zmiana`), a node's row of the current profile.
  void idz_do_profilu(std::uint16_t tab, bool zmiana) override;
  void idz_do_wezla(std::uint16_t wez) override;

  // --- The profile's settings in the side panel (mainwindow/profile_settings.cpp) ---
  // Their controls are the options store's controls of this window. Showing
  // writes nothing back and runs no handler.
  void przypisz_wartosci_z_odcinka_do_kontrolek();
  // After a settings read: the controls show the current profile's own rules
  // again; no profile changes.
  void ustawienia_wczytane() override;
  // The current profile, still without nodes, of a new project (or of an old
  // text file being opened) takes the rules the settings hold for a new
  // profile: entry rule, fixed distance, pipe ordinate and the pipe-parallel
  // flag; the panel shows them and the grid is tinted by them.
  void przyjmij_reguly_nowego_profilu();
  // The project is marked modified and "Zapisz" enabled.
  void oznacz_zmiane();
  void cb_NetworkTypeChange(int item);
  void rg_PipeOrdinateModeClick(int item);
  // `z_kontrolki`: the user ticked the box (the question is asked then).
  void cb_PipellTerrainClick(bool zaznaczone, bool z_kontrolki);
  void cb_CompareLevelClick(bool zaznaczone);
  void cb_CustomXScaleClick(bool zaznaczone);
  // A changed text of e_CompareLevel, e_ProfileXScale, e_StartX, e_StartY or
  // e_StartAngle (by control name).
  void e_CompareLevelChange(const std::string& nazwa, const std::string& tekst);
  void e_CompareLevelExit();
  void e_ProfileXScaleExit();
  void rb_FlowDirectionLRClick(bool lewa_do_prawej);
  void cb_CalculateTerrainFromDepthClick(bool zaznaczone);
  // Enter in a panel edit: the compare level and scale edits give the focus to
  // the grid (true), the start edits remake the preview.
  bool e_CompareLevelKeyDown(const std::string& nazwa);
  // "Jak w edytorze" of the crossings' and the casing pipes' descriptions: the
  // own description edit is enabled when it is off; the preview is made again.
  void cb_CrossingDescLikeInEditorClick(bool zaznaczone);
  void cb_ProtectingPipeDescLikeInEditorClick(bool zaznaczone);
  // A typed text of e_CrossingDescription or e_ProtectingPipeDescription (by
  // control name): the project's description, so the project is modified.
  void e_ElementDescriptionChange(const std::string& nazwa, const std::string& tekst);
  // The items of a description combo of the preview panel (cb_NodeDescription,
  // cb_NodeWithSumpDescription, cb_SectionDescription): its list of the
  // options, then the item that opens that list for editing.
  std::vector<std::string> pozycje_opisu(const std::string& combo) const;
  // An item chosen: its text is the description, the last opens the options
  // dialog at the list (the combo keeps its description).
  void cb_NodeDescriptionChange(const std::string& combo, int item);
  // The treatment-plant page's grids and the connection length.
  void sg_FirstSumpSelectCell(int row);
  void sg_LastSumpSelectCell(int row);
  kolor_ekranu sg_FirstSumpDrawCell(const std::string& grid, int row) const;
  void e_ElectrLengthExit();
  // A key typed into a panel edit (by control name) with the edit's text
  // besides it: the key to put in, 0 to drop it. The real-number filter for
  // the compare level, the start edits and the treatment-plant lengths; whole
  // numbers without "-" for the scale.
  char32_t e_CompareLevelKeyPress(const std::string& nazwa, char32_t key, std::string_view tekst) const;
  // Asks the view to put the focus into the node grid (unset: nothing).
  std::function<void()> fokus_w_siatce;
  // Asks the view to put the focus on the preview page: into the side panel's
  // grid while the panel shows, else onto the drawing (unset: nothing).
  std::function<void()> fokus_na_podgladzie;

  // --- The window's placement (mainwindow/window_state.cpp) ---
  // Left, top, width and height in desktop pixels and whether the window is
  // maximised; the view shows the window so and puts its geometry back here
  // before the window closes.
  int Left = 0;
  int Top = 0;
  int Width = 1000;
  int Height = 700;
  bool WindowState_Maximized = true;
  // At creation: the placement from [inne] of the settings (maximised unless
  // "window_state_max" is 0), kept on the monitors; at closing, the same
  // written back with the view toggles, the column order [Dane] and the grid's
  // widths [Dane_szer].
  void czytaj_stan_okna(const IniDocument& ustawienia);
  void zapisz_stan_okna(IniDocument& ustawienia);
  // Destruction, after the closing: the timers stop. (The program never
  // changes the floating-point mode, so there is none to restore.)
  void FormDestroy();
  // The recent document templates `pm_rec_skojarzone` ([pliki_skojarzone]),
  // read at creation and written at closing.
  ListaOstatnich pm_rec_skojarzone;

  // --- Documents from templates (mainwindow/template_links.cpp) ---
  // "Dokumenty skojarzone" (Ctrl+D): the template window, modally.
  void a_TemplatesExecute();
  // Recent-templates item `i` (0 to 3): its document made and opened.
  void plis1Click(std::size_t i);
  // The drawing made for the preview before documents read the project.
  bool uaktualnij_projekt() override;
  // A document was made from `sciezka`: it goes on top of the recent templates.
  void szablon_uzyty(const std::string& sciezka) override;
  void dokument_zapisany(const std::string& sciezka) override;
  int cb_NetworkType() const override;
  // Crossing and casing-pipe descriptions with their placeholders filled.
  std::string opis_kolizji(const std::string& opis, std::uint16_t nr, std::uint16_t nr_tab) const override;
  std::string opis_oslonowej(const std::string& opis, std::uint16_t nr, std::uint16_t nr_tab) const override;

  // --- Keyboard panning of the drawing preview (mainwindow/app_message.cpp) ---
  // Every message of the program's message loop passes here before its target
  // gets it; `Handled` is never set. The arrow and page keys move the pan
  // point `skok` and pan the preview while it shows (the preview page, or the
  // floating preview window active), the program is active and the side panel
  // is hidden.
  struct TMsg {
    bool key_down = false;
    int key = 0;        // virtual-key code (klawisz::...)
    bool ctrl = false;  // Ctrl held down
  };
  void AppMessage(const TMsg& Msg, bool& Handled);
  struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
  };
  TPoint skok;
  int ts_DrawingPreview_Height = 0;
  bool Active = false;
  bool TtPreview_Active = false;
  // The preview panel's pan (Zoom_panel.pan): the screen point and the unit
  // factor. Unset until the preview exists.
  std::function<void(int x, int y, int jednostka)> Zoom_panel_pan;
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

  // Recalculates profile `tab` (column position `kol`, 255 for everything).
  bool przelicz(std::uint16_t tab, bool clear_last_row, std::uint8_t kol) override;
  // --- The drawing preview (mainwindow/preview.cpp) ---
  // The tab "&Podgląd": whether it is showing, and its show handler. With
  // `z_nadawca` the cross-section list is filled again.
  bool ts_DrawingPreview_Visible = false;
  void ts_DrawingPreviewShow(bool z_nadawca = false);
  void ts_DrawingPreviewExit() { a_Zout_ShortCut = false; }
  // Makes the drawing for the preview.
  void a_DrawMakeExecute();
  // Makes the drawing for the preview as the preview's kind asks and shows it
  // there (the tab's show, and "&Utwórz", Alt+U).
  void rysuj_do_podgladu();
  // Reads the preview drawing back; true when it was loaded.
  bool wgraj_rysunek();
  // The drawing read back, its outline and the lists painted.
  DrawingPreview podglad;
  // The preview panel's view: the window sizes it, paints through it.
  Zoom_view Zoombox;
  // The kind buttons (one is down); the hide buttons live in the options store.
  bool tb_PreviewProfile_Down = true;
  bool tb_PreviewScheme_Down = false;
  bool tb_PreviewSump_Down = false;
  bool tb_PreviewCrossSection_Down = false;
  bool tb_PreviewCrossSection_Enabled = false;
  bool tb_PreviewSump_Enabled = false;
  bool cb_CrossSections_Enabled = false;
  bool tb_TableContent_Visible = true;
  std::vector<std::string> cb_CrossSections_Items;
  int cb_CrossSections_ItemIndex = -1;
  // The project manhole that the manhole view draws, as the manholes window chose it (-1 none).
  int studzienka_podgladu = -1;
  // What the preview says over its panel when the view chosen has nothing to
  // draw (no manhole it can draw, no cross-section, no profile the drawing
  // can show); empty otherwise.
  std::string brak_widoku;
  // The last drawing had nothing to draw (WynikRysunku::pusty).
  bool rysunek_pusty = false;
  // Fills the cross-section list from the current profile; the first entry
  // is chosen when `od_pierwszego`, or when the list changed.
  void odswiez_liste_przekrojow(bool od_pierwszego);
  // The pointer's drawing coordinates.
  std::string e_xy;
  // Whether the keypad minus zooms out (the tab or the floating window in use).
  bool a_Zout_ShortCut = false;
  // The preview kind last chosen (1 profile, 2 schematic, 3 cross-section or
  // manhole) and the button that chose it.
  PreviewKindState rodzaj_podgladu;
  std::uint8_t CR() const { return rodzaj_podgladu.CR; }
  // The printable page and the print scale; nothing without a printer.
  std::function<std::optional<PageFrameSettings>()> strona_wydruku;
  // A click of a kind or hide button (its name; empty when not from a button).
  void tb_PreviewProfileClick(const std::string& przycisk);
  // The manholes button and action "Studzienki": the manholes window, modally.
  void a_SumpsExecute();
  // The manholes window's choice: the preview shows project manhole `idx` in the manhole view.
  void pokaz_studzienke(int idx);
  // The table-content drop-down: every row of the table under the profile
  // with whether it is shown; a click switches a row, draws again and keeps
  // the rows in the settings file.
  struct PozycjaTabeli {
    std::string podpis;
    bool pokaz = false;
  };
  std::vector<PozycjaTabeli> pm_TableContent() const;
  void pm_TableContentClick(std::size_t wiersz);
  void cb_CrossSectionsChange();
  void tb_zoom_inClick();
  void tb_zoom_outClick();
  // The keypad's plus and minus, the keys of "Powiększ" and "Pomniejsz":
  // they zoom while the preview is in use (its tab showing or the floating
  // window active); elsewhere they are left to what they are typed into.
  // True when the key zoomed.
  bool klawisz_zoomu(bool plus);
  void tb_prevClick();
  void zoomresetbuttonClick();
  void FormMouseWheelDown() override { tb_zoom_outClick(); }
  void FormMouseWheelUp() override { tb_zoom_inClick(); }
  // The pointer over the panel; buttons as held.
  enum class Przycisk { brak, lewy, prawy, srodkowy };
  void ZoomboxMouseMove(int x, int y, Przycisk przycisk, bool modyfikator);
  void ZoomboxMouseDown(int x, int y, Przycisk przycisk, bool modyfikator);
  void ZoomboxMouseUp(Przycisk przycisk);
  void zoombox_skok_reset();
  // The floating preview: the panel lives in it while the button is down.
  bool tb_PreviewOnOff_Down = false;
  // The button went down (the window opens with the panel) or up (it closes).
  void tb_PreviewOnOffClick(bool down);
  void podglad_zamkniety() override;
  void podglad_aktywny(bool aktywny) override;
  // The drawing-unit index of the options (0 mm .. 6 km).
  int jednostka_rysunku() const;
  void odswiez_podglad_rysunku() override {
    if (ts_DrawingPreview_Visible) ts_DrawingPreviewShow();
  }
  // What printing reads of the preview: the drawing loaded when it was made
  // since the last load.
  void wczytaj_rysunek() override {
    if (!podglad.database_loaded) wgraj_rysunek();
  }
  const DrawingPreview& rysunek() const override { return podglad; }

  // --- Printing (mainwindow/print.cpp) ---
  // "&Drukuj..." (Ctrl+P): makes the drawing for the printer, shows the print
  // dialog and prints the pages chosen in it.
  void sb_printClick();
  // The current printer's page into the print dialog.
  void pobierz_param_strony();
  // "&Ustawienia drukarki...": the printer's page-setup dialog.
  void mi_PrinterSetupClick();

  // Undo and redo of cell edits (mainwindow/undo.h) and the enabled state of
  // the actions "Cofnij" and "Ponów".
  lista_edycji lista_cofnij;
  lista_edycji lista_ponow;
  bool a_Undo_Enabled = false;
  bool a_Redo_Enabled = false;
  void a_UndoExecute();
  void a_RedoExecute();
  // The actions' enabled state from the lists, told to the view.
  void akcje_cofania();

  // --- Warnings and statistics (mainwindow/reports.cpp) ---
  // "Ostrzeżenia i błędy", enabled while the warnings list is not empty.
  bool a_Warnings_Enabled = false;
  void a_WarningsExecute();
  // "Sprawdzenie": the user's warning rules; the warnings window when any fired.
  void a_UserWarningsExecute();
  // "&Statystyki" (`ctrl`: Ctrl held, the materials page first).
  void SpeedButton9Click(bool ctrl = false);

  // The formula evaluator of the main window (the project context's).
  TCalcExpress& CE;

  // The button that locks the moving of profile tabs.
  bool sb_LockTabShifting_Enabled = false;
  // The Save action.
  bool a_ProjectSave_Enabled = false;
  // Coordinate mode of the side panel.
  int tryb_wspolrzednych = 1;


  // Captions of the object menu's items and of the pipe-system action, by
  // control name (the display names of object kinds); the language switch
  // replaces them.
  podpisy_kontrolek& podpisy;

  // The project file named on the command line, kept by FormShow for opening;
  // empty when there was none or it did not exist.
  std::string plik_z_linii_polecen;

  // --- The placed-list editors (mainwindow/list_editors.cpp) ---
  // Opening actions; an editor not yet made stays disabled.
  bool a_Crossing_Enabled = true;
  bool a_ProtectingTubes_Enabled = true;
  bool a_CrossSections_Enabled = true;
  bool a_TerrainDescription_Enabled = true;
  bool a_BoundaryDescription_Enabled = true;
  bool a_Ordinates_Enabled = true;
  void tb_kolizjeClick();
  void a_ProtectingTubesExecute();
  void a_CrossSectionsExecute();
  void a_TerrainDescriptionExecute();
  void a_BoundaryDescriptionExecute();
  void a_OrdinatesExecute();
  // The window's own surface clicked: the side panel's button while the data
  // or the preview page shows.
  void FormClick();
  MainContext& program() const { return program_; }

private:
  MainContext& program_;
  // The common opening steps of an editor; false when it is not to open.
  bool przygotuj_edytor(int linia);
  // The column position the value list serves; the node's pipe system.
  std::uint8_t pozycja_listy(bool na_panelu) const;
  const mat_rura_typosz* typoszereg_wezla() const;
  // Shift(+Alt)+Down/Up: the current column's value (or the whole node) into
  // the next or previous node. True when the key was taken.
  bool kopiuj_do_sasiada(bool w_dol, bool caly_wezel);
  // The key commands of sg1KeyDown, before "Zapisz" follows what they did.
  bool polecenie_klawisza(int key, bool shift, bool ctrl, bool alt);
  // Set while a paste commits its lines: the grid is written once at its end,
  // not after every line's recalculation.
  bool wstrzymaj_siatke_ = false;
  // The layout puts every column into the panel (the drawing preview shows).
  bool wszystko_w_panelu_ = false;
  std::array<std::uint8_t, liczba_kolumn> id_pozycji_{};
  void dopasuj_szerokosc(int col);
  // The options' column order set to the laid-out one, for a move to change.
  std::array<std::uint8_t, liczba_kolumn>& kolejnosc_do_zmiany();
  // Moves the entry at position `od` of the column order to position `do_`
  // (the entries between close up) and lays the columns out again; the grid's
  // current column and the panel's current row follow their columns, and a
  // column moved that was current stays current where it now stands, in the
  // grid or the panel.
  // `strona`: 1 puts the entry into the panel, -1 into the grid, 0 keeps it
  // where it stands.
  void przenies_kolumne(int od, int do_, int strona, std::uint8_t all2panel);
  std::string podpowiedz_tytulu(std::uint8_t pozycja) const;
  bool shown_ = false;
  // An open or a save is running: the autosave and another open or save wait.
  bool w_toku_ = false;
  // The fingerprint of the project as opened, made new or last saved
  // (odcisk_projektu); none for recovered work not yet saved.
  std::optional<std::size_t> odcisk_zapisu_;
  // An autosave failed: the next failures are not reported again until one succeeds.
  bool blad_autozapisu_ = false;
  // The save lock the user agreed to save without, and why it could not be
  // taken: the same obstacle at the same lock does not ask again.
  std::optional<std::pair<std::string, int>> zgoda_bez_blokady_;
  // The autosave file still holds the work of an earlier session, found at
  // the start and neither recovered nor written over by this one since: a
  // session end leaves it for the next start.
  bool autozapis_poprzedniej_sesji_ = false;
  // The session has ended (koniec_sesji).
  bool sesja_zakonczona_ = false;
  // The start runs and holds no work yet: the project is the blank one the
  // program starts with, whatever reading the settings made of it. Neither
  // the timer nor a session end autosaves it.
  bool start_bez_pracy_ = false;
  // The closing's writing of the window's state, the recent files and the folders.
  void zapisz_stan_zamkniecia();
};

}  // namespace zen

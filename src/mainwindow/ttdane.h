#pragma once
// Headless form class of the window Ttdane "Podstawowe parametry projektu": the
// project description on the page "&Dane główne", the designers on the page
// "&Projektanci" with their type-ahead chooser, clearing, copying and pasting.
#include "configuration/options_context.h"
#include "model/project_description.h"
#include "platform/form.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct MainContext;

// What the description window takes from the options dialog: its worker list and
// the way to open that dialog at the page of the workers.
class ListaPracownikow {
public:
  virtual ~ListaPracownikow() = default;
  // Rows 1 to 10 of the worker list, columns 0 to 3 (the name first).
  virtual std::array<std::array<std::string, 4>, ilosc_projektantow> pracownicy() const = 0;
  // Opens the options dialog modally at its page "Kadra".
  virtual void pokaz_strone_kadry() = 0;
};

// The worker list of the options dialog (its page "Kadra"), as the program
// offers it to the description window.
class PracownicyOpcji final : public ListaPracownikow {
public:
  explicit PracownicyOpcji(MainContext& program) : program_(program) {}
  std::array<std::array<std::string, 4>, ilosc_projektantow> pracownicy() const override;
  void pokaz_strone_kadry() override;

private:
  MainContext& program_;
};

// What the description window takes from the cost-estimate window.
class KosztorysDlaDanych {
public:
  virtual ~KosztorysDlaDanych() = default;
  // The cost-estimate window is showing.
  virtual bool pokazany() const = 0;
  // The description of its current estimate; nullptr when it has none.
  virtual projekt_dane* dane_biezacego() = 0;
  // Rebuilds its estimate tabs, keeping the current one.
  virtual void odswiez_zakladki() = 0;
  // The description of its current estimate was changed: the estimate is
  // modified.
  virtual void oznacz_zmiane() = 0;
};

// Keys that the designers grid and its chooser tell apart: `Znak` is a key that
// types a character, `Inny` any other key.
enum class Klawisz { Enter, Escape, Up, Down, Left, Right, Delete, Backspace, Znak, Inny };

class Ttdane : public platform::Form, public StaffTable {
public:
  explicit Ttdane(MainContext& program);

  // Services of other windows; nullptr when there is none. The workers are
  // the options dialog's unless another list is set.
  void set_lista_pracownikow(ListaPracownikow* lista) { pracownicy_ = lista; }
  void set_kosztorys(KosztorysDlaDanych* kosztorys) { kosztorys_ = kosztorys; }

  // --- Pages and grids (cells indexed [column][row], as the grids number them) ---
  enum Strona { ts_Main = 0, ts_Projektanci = 1 };
  Strona PageControl_ActivePage = ts_Main;

  static constexpr std::size_t wiersze_danych = 18;  // title row and the 17 texts
  std::array<std::array<std::string, wiersze_danych>, 2> sag_MainData;
  // The texts of the main grid are shown grey (a preview that is not yet taken).
  bool sag_MainData_szary = false;

  static constexpr std::size_t wiersze_kadry = ilosc_projektantow + 1;  // title row and 10 designers
  std::array<std::array<std::string, wiersze_kadry>, 5> sag_dane_kadra;
  int sag_dane_kadra_Col = 1;
  int sag_dane_kadra_Row = 1;

  // The designers' chooser `lb_listy`, shown under the cell it belongs to.
  std::vector<std::string> lb_listy_Items;
  bool lb_listy_Visible = false;
  int lb_listy_ItemIndex = -1;
  int lb_listy_TopIndex = 0;
  int lb_listy_Col = 1;
  int lb_listy_Row = 1;
  // The chooser's last entry, which opens the worker list for editing, in the
  // current language.
  std::string muv_CustomizeList() const;

  // --- The description shown and edited ---
  // The description the window edits: the current estimate's while the
  // cost-estimate window is showing, the project's otherwise.
  projekt_dane& cel();
  // Shows the project's description (normal colour, every field).
  void pokaz_dane() override;
  // Sets the colour of the main grid (grey with `temp`) and, for `gdzie` "all"
  // or "main", writes the 17 texts into its rows 1 to 17.
  void odswiez_dane_proj(const projekt_dane& dane, const std::string& gdzie, bool temp);

  // The designers rows 1 to 10, cells 1 to 4.
  kadra_projektu kadra() const override;
  void ustaw_kadre(const kadra_projektu& kadra) override;
  // Empties rows 1 to 10, columns 1 to 4 of the designers grid.
  void czysc_parametry_projektu_kadra();

  // --- Handlers ---
  // A cell edit of the main grid ended with `tekst` in row `row` (1 to 17).
  void sag_MainDataFinishCellEditing(int row, const std::string& tekst);
  // Ctrl+C and Ctrl+V on the main grid's cell in row `row`.
  void sag_MainDataCopyCell(int row);
  void sag_MainDataPasteCell(int row);
  // A designers cell edit ended.
  void sag_dane_kadraFinishCellEditing(int col, int row, const std::string& tekst);
  // The current cell of the designers grid changed: the chooser hides.
  void sag_dane_kadraSelectCell(int col, int row);
  // A key was released while the cell (`col`, `row`) was edited with the text
  // `tekst`; also run with Klawisz::Inny for a click on the grid.
  void sag_dane_kadraKeyUp(Klawisz klawisz, int col, int row, const std::string& tekst);
  // A key pressed while the chooser is visible; true when the key is swallowed.
  // Typed characters still reach the cell, so the chooser follows the typing.
  bool lb_listyKeyDown(Klawisz klawisz);
  // Double click or Enter on the chooser: takes the selected entry.
  void lb_listyChoose();

  // "Czyść" on the current page.
  void b_ClearClick();
  // "Wklej z pliku...".
  void b_PasteFromFileClick();
  // The actions "Kopiuj dane" and "Wklej": the 17 texts of the description
  // the window edits to the clipboard, and back from it. A paste that
  // changes the description marks its owner modified.
  void a_CopyDataExecute();
  void a_PasteDataExecute();
  // The window closes.
  void FormClose();

  // The row titles of the main grid (rows 1 to 17) and the column titles of
  // the designers grid, as the language file gives them.
  static const std::array<const char*, 17> tytuly_wierszy;
  static const std::array<const char*, 5> tytuly_kolumn_kadry;

private:
  // When description `dane` (the project's, or the current estimate's) no
  // longer equals `przed`, its owner is marked modified.
  void po_zmianie(const projekt_dane& dane, const projekt_dane& przed);
  void pokaz_liste(int col, int row, const std::string& tekst);
  void schowaj_liste();

  MainContext& program_;
  // The folder in which "Wklej z pliku..." starts; empty: the projects folder.
  std::string katalog_wklejania_;
  PracownicyOpcji pracownicy_opcji_{program_};
  ListaPracownikow* pracownicy_ = &pracownicy_opcji_;
  KosztorysDlaDanych* kosztorys_ = nullptr;
  // The workers behind the chooser's first entries, in the chooser's order.
  std::vector<std::array<std::string, 4>> lb_listy_pracownicy_;
};

}  // namespace zen

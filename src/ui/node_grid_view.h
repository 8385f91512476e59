#pragma once
// The Qt view of the main window's data page "&Dane": the node grid `sg1`, the
// profile tabs under it, the strip `pan` and the side panel `p_Panel` with its
// grid `sag_Panel`. The texts, colours, hints, widths and the layout come from
// the main window's form; every click, drag, key and finished edit goes back
// to the form's handlers.
#include "mainwindow/node_grid.h"

#include <QAbstractTableModel>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QTabBar;
class QTableView;
class QToolButton;

namespace zen {
class TForm1;
class TStringGrid;
}  // namespace zen

namespace zen::ui {

class ProfileSettingsPanel;

// The virtual-key code of a Qt key (klawisz::...); 0 for a key the program does not handle.
int klawisz_z_qt(int key);

// A form's string grid below its fixed rows, as a table model.
class StringGridModel final : public QAbstractTableModel {
  Q_OBJECT
public:
  // `panel`: the side panel (one header row, value column 2 editable); else the node grid.
  StringGridModel(TForm1& form, bool panel, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // The grid's row of a model row.
  int wiersz(int row) const;
  void przeladuj();

private:
  const TStringGrid& grid() const;
  TForm1& form_;
  bool panel_;
};

class DataPage final : public QWidget {
  Q_OBJECT
public:
  explicit DataPage(TForm1& form, QWidget* parent = nullptr);
  ~DataPage() override;

  // Shows what changed in the form.
  void odswiez(ZmianaOkna zmiana);
  void odswiez_wszystko();

  QTableView* sg1() const { return sg1_; }
  QTableView* sag_Panel() const { return panel_; }
  QTabBar* tab_profile() const { return tabs_; }
  // The row of the tab strip, for the buttons beside it.
  QHBoxLayout* pasek_zakladek() const { return pasek_zakladek_; }
  QWidget* p_Panel() const { return p_panel_; }
  QToolButton* pan() const { return pan_; }
  QLabel* st_ProfileName() const { return profil_; }
  QLabel* l_NodeNo() const { return wezel_; }
  QListWidget* lb_listy() const { return lista_; }
  // Puts the profile's settings under the side panel's grid; they are shown
  // again with the panel and the tabs.
  void ustaw_panel_ustawien(ProfileSettingsPanel* panel);
  // Stands the strip and the side panel (with the value list that floats
  // over it) in `miejsce`, a row of the page now showing; null stands them
  // back on this page, right of the grid.
  void panel_na_stronie(QBoxLayout* miejsce);
  // Commits the cell editor open in the grid or the panel, if any.
  void zakoncz_edycje();
  // Puts the keyboard focus into the node grid, at its current cell.
  void fokus();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void kolumny();
  // Both models read again. The grid or the panel that had the keyboard focus,
  // itself or in a cell editor the reset closes, keeps it, so typing goes on
  // after a commit by Tab or Enter.
  void przeladuj_modele();
  void zakladki();
  void uklad_panelu();
  // The panel's header: the current profile and the current node.
  void naglowek_panelu();
  // The form's current cell and selected range, shown in both grids.
  void biezaca_komorka();
  // The current cell and the range the user selected in the grid, told to the form.
  void zaznaczenie_do_formy();
  // The grid's selected range in the form's rows: the current cell alone when
  // the selection does not hold it.
  TGridRect zakres_widoku() const;
  // Fits the width of column `col` to its contents, as a double-click on its
  // title does.
  void dopasuj_kolumne(int col);
  void menu(bool na_panelu, const QPoint& gdzie);
  // Enter in the grid, the cell editor open in it committed first: the form's
  // command and the move to the next column.
  void enter_w_siatce();
  // The value list as the form has it; a key released in a cell editor.
  void pokaz_liste();
  void klawisz_w_edytorze(QObject* edytor, QKeyEvent* k);

  TForm1& form_;
  StringGridModel* model_ = nullptr;
  StringGridModel* model_panelu_ = nullptr;
  QTableView* sg1_ = nullptr;
  QTableView* panel_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QHBoxLayout* pasek_zakladek_ = nullptr;
  // The page's own row, and the row the strip and the panel stand in now.
  QBoxLayout* uklad_ = nullptr;
  QBoxLayout* miejsce_panelu_ = nullptr;
  QWidget* p_panel_ = nullptr;
  QToolButton* pan_ = nullptr;
  QLabel* profil_ = nullptr;
  QLabel* wezel_ = nullptr;
  QListWidget* lista_ = nullptr;
  ProfileSettingsPanel* ustawienia_ = nullptr;
  // Set while the view itself changes what it shows, so the form is not told.
  bool wczytywanie_ = false;
  // Set while the form takes the current cell the user moved to in the grid:
  // only the panel is read again, so the grid keeps what the user is doing
  // with the mouse or the keys (a drag, a Shift+click).
  bool biezaca_z_widoku_ = false;
  bool panel_do_odswiezenia_ = false;
  // The grid's cell the last press of the mouse went to; a reset of the model
  // forgets it, as the grid forgets its own.
  QPersistentModelIndex wcisniety_;
  // That cell (column, row) and the time of the press, kept through a reset.
  QPoint wcisnieta_komorka_{-1, -1};
  quint64 wcisniety_czas_ = 0;
  // The column that was selected whole when the press that began the last
  // click or double-click came; -1 for none.
  int kolumna_przed_ = -1;
};

}  // namespace zen::ui

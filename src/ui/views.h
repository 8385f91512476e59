#pragma once
// The Qt views of the program's windows.
#include "ui/qt_services.h"

#include <QDialog>
#include <QMainWindow>

#include <array>
#include <memory>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QTimer;

namespace zen {
struct Program;
class TForm1;
namespace platform {
class Form;
}
}  // namespace zen

namespace zen::ui {

class QtWindowHost;
class DataPage;
class PreviewPage;

// The main window. Closing it ends the program.
class MainWindowView final : public QMainWindow, public RefreshableView {
  Q_OBJECT
public:
  MainWindowView(Program& program, TForm1& form);
  ~MainWindowView() override;

  // The data page with the node grid, the profile tabs and the side panel.
  DataPage& ts_Data() const { return *data_; }
  // The preview page "&Podgląd".
  PreviewPage& podglad() const { return *podglad_; }
  // The first panel of the status bar `Bar`.
  QLabel* Bar() const { return bar_; }
  // Reads the caption, the Save action's state and the recent projects from the form.
  void odswiez() override;
  // Puts the keyboard focus into the node grid.
  void fokus_w_siatce();

protected:
  void closeEvent(QCloseEvent* event) override;
  // Every key of the program passes the main window's key hook first.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void pokaz_pasek();
  // The menu "Profil" and the tab pop-up `pm_tabs`.
  void dodaj_menu_profilu();
  // The menu "Wstaw &obiekt" with the object actions (ui/library_views.cpp).
  void dodaj_menu_obiektow();
  // The enabled state of Save, Undo and Redo from the form ("Zapisz" also
  // lit by the modified flag).
  void odswiez_akcje();
  // The treatment-plant page's tab and the tick of its item in "Narzędzia"
  // follow the form's state: after an open, New, a settings read, a click.
  void pokaz_strone_oczyszczalni();
  // The commands enabled per page: those of the node grid on the data page
  // only, the side panel's on the data and preview pages.
  void odswiez_strone();
  // After a command of the window: once the event is handled, "Zapisz"
  // follows what the project file would hold (once however many commands ran).
  void po_poleceniu();
  bool po_poleceniu_zaplanowane_ = false;
  // After every key and click in any window of the program and every change
  // the form reports, "Zapisz" is brought to the one answer of whether there
  // is unsaved work (sprawdz_zapis), once the user pauses: at once while the
  // project's text is quick to make, after a short pause in typing on a
  // project whose text takes long.
  void zaplanuj_sprawdzenie_zapisu();
  void sprawdz_zapis();
  QTimer* sprawdzenie_zapisu_ = nullptr;
  bool sprawdzam_zapis_ = false;
  // A key that is the shortcut of one of the window's actions, pressed in a
  // widget of this window; the cell editors are committed first.
  bool skrot_okna(QObject* watched, QKeyEvent* k);
  Program& program_;
  TForm1& form_;
  DataPage* data_ = nullptr;
  PreviewPage* podglad_ = nullptr;
  // The page control; the surface (the window or the page control) the left
  // button was pressed on where no control stands, for the click's release.
  QWidget* strony_ = nullptr;
  QObject* wcisnieta_powierzchnia_ = nullptr;
  QLabel* bar_ = nullptr;
  QAction* a_Warnings_ = nullptr;
  QWidget* oczyszczalnia_ = nullptr;
  QAction* a_SewageTreatmentPlant_ = nullptr;
  QAction* a_ProjectSave_ = nullptr;
  QAction* a_Undo_ = nullptr;
  QAction* a_Redo_ = nullptr;
  QMenu* mm_node_ = nullptr;
  QMenu* mi_ObjectInsert_ = nullptr;
  QAction* a_NodeDelete_ = nullptr;
  QAction* a_ProfileMarkAsMain_ = nullptr;
  QAction* a_ProfileSplit_ = nullptr;
  QAction* mi_ImportCrossingsFromDxfFile_ = nullptr;
  QAction* mi_OnlyTheSameType_ = nullptr;
  QMenu* pm_tabs_ = nullptr;
  QMenu* mi_Draw_ = nullptr;
  std::array<QAction*, 4> recent_{};
  std::array<QAction*, 4> recent_templates_{};
};

// A dialog window whose own page is not built yet: it shows its caption, in
// the language chosen.
class FormView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit FormView(platform::Form& form, QWidget* parent = nullptr);
  void odswiez() override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  platform::Form& form_;
  QLabel* podpis_ = nullptr;
};

// Creates a view for every window of the program, in the windows' order, and
// binds each to its form through the host.
class Views {
public:
  Views(Program& program, QtWindowHost& host);
  ~Views();
  MainWindowView& main_window() const { return *main_; }
  QWidget* view_of(platform::Form& form) const;

private:
  std::unique_ptr<MainWindowView> main_;
  std::vector<std::unique_ptr<QWidget>> dialogs_;
  QtWindowHost& host_;
};

}  // namespace zen::ui

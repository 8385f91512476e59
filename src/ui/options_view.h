#pragma once
// The Qt view of the options dialog Ttopcje ("Konfiguracja"): the page tree on
// the left, the 17 pages built from the control table, and the buttons below.
// The view keeps no settings of its own: it shows the values of the form's
// option store, writes every edit back into the store at once and hands each
// change, each leaving of an edit and each button to the form's handlers.
#include "ui/key_filter.h"
#include "ui/qt_services.h"

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;

namespace zen {
class Ttopcje;
}  // namespace zen

namespace zen::ui {

class OptionsView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit OptionsView(Ttopcje& form, QWidget* parent = nullptr);

  // Shows the store's values, the enabling rules and the form's page again.
  void odswiez() override;

  // The page tree, the pages and the widget that shows the control `name`
  // (nullptr when it has none); asking for one builds the pages.
  QTreeWidget* tv_Config();
  QStackedWidget* strony();
  QWidget* widget(const std::string& name);

protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The key filter of control `name` (of row `row` of a grid).
  FiltrZnaku filtr_opcji(const std::string& name, int row = -1);
  // One control of the store and the widgets that show it.
  struct Widok {
    std::string name;
    QWidget* widget = nullptr;
    QWidget* etykieta = nullptr;     // the caption beside it, when any
    QButtonGroup* radio = nullptr;   // the buttons of a radio group
    QGroupBox* ramka = nullptr;      // the frame of a group control
  };

  // Builds the page tree, the pages and the buttons, once.
  void zbuduj();
  QWidget* zbuduj_strone(int page);
  void zbuduj_przyciski(QLayout* layout);
  QWidget* utworz(const std::string& name, QWidget* parent, Widok& widok);
  QWidget* przycisk(const std::string& name, QWidget* parent);
  void odswiez_widok(const Widok& widok);
  void odswiez_siatke(QTableWidget* table, const std::string& name);
  void pokaz_strone();

  // An edit of the user reached the store: the form hears of it and the view follows.
  void zmieniono(const std::string& name);
  // Runs a button's handler; closes the dialog when the handler gave a modal result.
  void nacisnieto(void (Ttopcje::*handler)());
  // The focused control is left before a button acts on the values.
  void zakoncz_edycje();
  void wybierz_kolor(const std::string& name);

  Ttopcje& form_;
  std::vector<class ObslugaSiatki*> siatki_;  // owned by their grids
  QTreeWidget* drzewo_ = nullptr;
  QStackedWidget* strony_ = nullptr;
  QLabel* tytul_strony_ = nullptr;
  std::vector<Widok> widoki_;
  bool wczytywanie_ = false;
};

}  // namespace zen::ui

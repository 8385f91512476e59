/*
 * Declares a table model and two dialogs that each work on a form object they refer to but do not
 * own, so the form must outlive them. Apart from widget pointers and one flag they hold no state:
 * odswiez brings the form's values into the controls, and zaznaczenie_do_formy or do_formy takes
 * the user's input back before a handler runs. Both dialogs implement RefreshableView, through
 * which they can be redrawn without knowing which one it is.
 */
#pragma once
// The Qt views of the catalogue window TtMaterials (the catalogue and the
// estimates' summaries in a model-backed grid with its filters and menus) and
// of the catalogue item dialog TtMaterialProp.
#include "ui/qt_services.h"

#include <QAbstractTableModel>
#include <QDialog>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTableView;

namespace zen {
class TtMaterials;
class TtMaterialProp;
}  // namespace zen

namespace zen::ui {

// The grid's rows, read from the form as they are drawn.
class MaterialsModel final : public QAbstractTableModel {
  Q_OBJECT
public:
  MaterialsModel(TtMaterials& form, QObject* parent);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void przeladuj();

private:
  TtMaterials& form_;
};

// Closing needs the form's consent, so closeEvent and reject are both overridden to ask for it.
class MaterialsView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit MaterialsView(TtMaterials& form, QWidget* parent = nullptr);
  void odswiez() override;

  QTableView* sag_mats() const { return tabela_; }
  QLineEdit* e_search() const { return szukaj_; }
  QTabBar* tc_CatCal() const { return zakladki_; }

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* obj, QEvent* event) override;
  void reject() override;

private:
  void zaznaczenie_do_formy();
  void stan_menu();
  // The smaller redraw, without title and filters; enough after a filter has changed.
  void wypelnij();
  TtMaterials& form_;
  MaterialsModel* model_ = nullptr;
  QTabBar* zakladki_ = nullptr;
  QTableView* tabela_ = nullptr;
  QLineEdit* szukaj_ = nullptr;
  QButtonGroup* szukaj_w_ = nullptr;
  QButtonGroup* szukaj_gdzie_ = nullptr;
  QCheckBox* cb_r_ = nullptr;
  QCheckBox* cb_m_ = nullptr;
  QCheckBox* cb_s_ = nullptr;
  QCheckBox* uzyte_ = nullptr;
  QCheckBox* zerowe_ = nullptr;
  QComboBox* sortuj_ = nullptr;
  QLabel* znaleziono_ = nullptr;
  QLabel* suma_ = nullptr;
  QProgressBar* pb_ = nullptr;
  // True while the code itself sets the controls; slots whose signals also fire then return at
  // once.
  bool odswiezanie_ = false;
};

class MaterialPropView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit MaterialPropView(TtMaterialProp& form, QWidget* parent = nullptr);
  void odswiez() override;

  QLineEdit* e_Price() const { return cena_; }
  QLineEdit* e_Index() const { return indeks_; }
  QComboBox* cb_Unit() const { return jednostka_; }

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void do_formy();
  void zatwierdz();
  TtMaterialProp& form_;
  QButtonGroup* rodzaj_ = nullptr;
  QLineEdit* indeks_ = nullptr;
  QLineEdit* nazwa_ = nullptr;
  QComboBox* jednostka_ = nullptr;
  QLineEdit* cena_ = nullptr;
  // Its colour follows the form's l_Price_Blue.
  QLabel* l_Price_ = nullptr;
  QPushButton* z_katalogu_ = nullptr;
  QLineEdit* naklad_ = nullptr;
  // Shown or hidden as a whole, depending on the form.
  QGroupBox* obliczenia_ = nullptr;
  QLabel* limit_ = nullptr;
  QLabel* wartosc_ = nullptr;
  QLabel* udzial_c_ = nullptr;
  QLabel* udzial_e_ = nullptr;
  QLabel* udzial_p_ = nullptr;
  // Bars from 0 to 100, in the same order as the three labels above.
  QProgressBar* g_c_ = nullptr;
  QProgressBar* g_e_ = nullptr;
  QProgressBar* g_p_ = nullptr;
};

}  // namespace zen::ui

#pragma once
// The Qt views of the placed-list editors (one dialog for the family, shown
// here for the crossings editor) and of the node chooser.
#include "ui/qt_services.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QCheckBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class QTableWidget;

namespace zen {
class Ttkolizje;
class Ttcopy;
}  // namespace zen

namespace zen::ui {

template <class F>
class PisanieWSiatce;

class KolizjeView final : public QDialog, public RefreshableView {
public:
  explicit KolizjeView(Ttkolizje& form, QWidget* parent = nullptr);
  void odswiez() override;
  QTableWidget* sag() const { return sag_; }
  QListWidget* lb_listy() const { return lista_; }
  QMenu* pm_kolizje() const { return menu_; }
  // Sets the menu's entries as the form's popup handler decides, for the current cell.
  void przygotuj_menu();

private:
  Ttkolizje& form_;
  QMenu* menu_ = nullptr;
  QTableWidget* sag_ = nullptr;
  QComboBox* od_ = nullptr;
  QComboBox* do_ = nullptr;
  QComboBox* medium_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* podpowiedz_ = nullptr;
  QListWidget* lista_ = nullptr;
  QToolButton* dodaj_ = nullptr;
  QToolButton* usun_ = nullptr;
  QToolButton* w_gore_ = nullptr;
  QToolButton* w_dol_ = nullptr;
  QRadioButton* dna_ = nullptr;
  QRadioButton* osi_ = nullptr;
  PisanieWSiatce<Ttkolizje>* pisanie_ = nullptr;
  bool wczytywanie_ = false;
};

class CopyView final : public QDialog, public RefreshableView {
public:
  explicit CopyView(Ttcopy& form, QWidget* parent = nullptr);
  void odswiez() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Ttcopy& form_;
  QComboBox* profile_ = nullptr;
  QListWidget* wezly_ = nullptr;
  QCheckBox* nowy_ = nullptr;
  QLabel* l_odl_ = nullptr;
  QLineEdit* odl_ = nullptr;
  bool wczytywanie_ = false;
};

}  // namespace zen::ui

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
class QTableWidget;

namespace zen {
class Ttkolizje;
class Ttcopy;
}  // namespace zen

namespace zen::ui {

class KolizjeView final : public QDialog, public RefreshableView {
public:
  explicit KolizjeView(Ttkolizje& form, QWidget* parent = nullptr);
  void odswiez() override;
  QTableWidget* sag() const { return sag_; }
  QListWidget* lb_listy() const { return lista_; }
  QMenu* pm_kolizje() const { return menu_; }
  // Sets the menu's entries as the form's popup handler decides, for the current cell.
  void przygotuj_menu();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Ttkolizje& form_;
  QMenu* menu_ = nullptr;
  QTableWidget* sag_ = nullptr;
  QComboBox* od_ = nullptr;
  QComboBox* do_ = nullptr;
  QComboBox* medium_ = nullptr;
  QLabel* status_ = nullptr;
  QListWidget* lista_ = nullptr;
  bool wczytywanie_ = false;
};

class CopyView final : public QDialog, public RefreshableView {
public:
  explicit CopyView(Ttcopy& form, QWidget* parent = nullptr);
  void odswiez() override;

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

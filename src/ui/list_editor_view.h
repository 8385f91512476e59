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

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Ttkolizje& form_;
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

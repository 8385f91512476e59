#pragma once
// The Qt views of the warnings window TtWarnings and the statistics window
// Ttraport.
#include "ui/qt_services.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QPushButton;

namespace zen {
class TtWarnings;
class Ttraport;
}  // namespace zen

namespace zen::ui {

class WarningsView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit WarningsView(TtWarnings& form, QWidget* parent = nullptr);
  void odswiez() override;

  QListWidget* lb_err() const { return lista_; }
  QMenu* pm_Warnings() const { return menu_; }
  QPushButton* sb_GoToNode() const { return idz_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  TtWarnings& form_;
  QListWidget* lista_ = nullptr;
  QMenu* menu_ = nullptr;
  QPushButton* idz_ = nullptr;
  bool wczytywanie_ = false;
};

class StatisticsView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit StatisticsView(Ttraport& form, QWidget* parent = nullptr);
  void odswiez() override;

  QComboBox* lb_ProfileList() const { return profile_; }
  QComboBox* cb_NetworkType() const { return siec_; }
  QTabWidget* PageControl1() const { return strony_; }
  QTableWidget* sag_Stat() const { return stat_; }
  QTableWidget* sag_mat() const { return mat_; }
  QPushButton* sb_GoToNode() const { return idz_; }

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void szerokosci();
  Ttraport& form_;
  QComboBox* profile_ = nullptr;
  QComboBox* siec_ = nullptr;
  QLabel* l_siec_ = nullptr;
  QTabWidget* strony_ = nullptr;
  QTableWidget* stat_ = nullptr;
  QTableWidget* mat_ = nullptr;
  QPushButton* idz_ = nullptr;
  bool wczytywanie_ = false;
};

}  // namespace zen::ui

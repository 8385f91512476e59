#pragma once
// The Qt view of the estimate window TtKosztorys: its file and creation
// actions, the position library list with its search, and the estimates as a
// tree with their totals.
#include "ui/qt_services.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace zen {
class TtKosztorys;
struct OptionsContext;
}  // namespace zen

namespace zen::ui {

class EstimateView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  EstimateView(OptionsContext& program, TtKosztorys& form, QWidget* parent = nullptr);
  void odswiez() override;

  QLineEdit* e_search() const { return szukaj_; }
  QListWidget* lb_knrs() const { return lista_; }
  QTreeWidget* tv_koszt() const { return drzewo_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void odswiez_liste();
  OptionsContext& program_;
  TtKosztorys& form_;
  QLineEdit* szukaj_ = nullptr;
  QListWidget* lista_ = nullptr;
  QTreeWidget* drzewo_ = nullptr;
  QLabel* suma_ = nullptr;
  QAction* aliasy_ = nullptr;
};

}  // namespace zen::ui

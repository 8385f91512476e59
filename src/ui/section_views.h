#pragma once
// The Qt views of the cross-sections editor, of its soil-layer dialog and of
// the additional ordinates editor.
#include "ui/qt_services.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QListWidget;
class QTableWidget;

namespace zen {
class Ttprzekroje;
class TtGeo;
class TtOrdinates;
}  // namespace zen

namespace zen::ui {

// The editors' dialogs; their grid is the child named "sag".
std::unique_ptr<QDialog> widok_przekrojow(Ttprzekroje& form);
std::unique_ptr<QDialog> widok_rzednych(TtOrdinates& form);

class GeoView final : public QDialog, public RefreshableView {
public:
  explicit GeoView(TtGeo& form, QWidget* parent = nullptr);
  void odswiez() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TtGeo& form_;
  QTableWidget* sag_ = nullptr;
  QListWidget* grunty_ = nullptr;
  QLineEdit* woda_ = nullptr;
  bool wczytywanie_ = false;
};

}  // namespace zen::ui

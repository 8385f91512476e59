#pragma once
// The Qt view of the text import window TtImport.
#include "ui/qt_services.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QLabel;
class QTableWidget;

namespace zen {
class TtImport;
}

namespace zen::ui {

class ImportView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit ImportView(TtImport& form, QWidget* parent = nullptr);
  void odswiez() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  // Shows the chosen column selected, the current cell moved into it.
  void pokaz_kolumne();
  TtImport& form_;
  QCheckBox* cb_Space_ = nullptr;
  QCheckBox* cb_Tab_ = nullptr;
  QCheckBox* cb_Comma_ = nullptr;
  QCheckBox* cb_Semicolon_ = nullptr;
  QCheckBox* cb_Other_ = nullptr;
  QLineEdit* e_OtherSeparatorValue_ = nullptr;
  QCheckBox* cb_SkipHeader_ = nullptr;
  QSpinBox* se_header_count_ = nullptr;
  QRadioButton* rb_ToNewProfile_ = nullptr;
  QRadioButton* rb_ToCurrentProfile_ = nullptr;
  QCheckBox* cb_Add_ = nullptr;
  QRadioButton* rb_UpdateNodes_ = nullptr;
  QTableWidget* sag_ = nullptr;
  QListWidget* lb_Columns_ = nullptr;
  QPushButton* b_OK_ = nullptr;
  QLabel* panel0_ = nullptr;
  QLabel* panel1_ = nullptr;
  bool wczytywanie_ = false;
  // The controls' values into the form.
  void do_formy();
};

}  // namespace zen::ui

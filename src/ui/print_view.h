/*
 * Declares a modeless-or-modal Qt dialog that keeps a reference to its form object and pointers to
 * its widgets. The pointers start as null and are plain, so they convey no ownership by
 * themselves. The dialog can be refreshed through odswiez, and it also overrides showEvent and
 * eventFilter to react to being shown and to events of watched widgets.
 */
#pragma once
// The print dialog "Drukowanie": three pages (scale with the yellow grid of
// pages, margins and borders, method and pen), the current printer, the
// copies, and the buttons.
#include "ui/qt_services.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace zen {
class Ttustawienia_wydruku;
}

namespace zen::ui {

class WydrukView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit WydrukView(Ttustawienia_wydruku& form, QWidget* parent = nullptr);
  void odswiez() override;
  QTableWidget* sg_kartki() const { return sg_kartki_; }
  QLabel* l_CurrentPrinter() const { return l_CurrentPrinter_; }

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The field is a pointer to a std::string member, so one signature can serve different text
  // fields of the form.
  QLineEdit* edit(const char* name, std::string Ttustawienia_wydruku::* field, bool scale);
  // Held by reference: the form must outlive the dialog.
  Ttustawienia_wydruku& form_;
  QTabWidget* PageControl1_ = nullptr;
  QCheckBox* cb_CenterOnPage_ = nullptr;
  QCheckBox* cb_Fit_ = nullptr;
  QCheckBox* cb_Auto_ = nullptr;
  QLineEdit* e_mm_ = nullptr;
  QLineEdit* e_jedn_ = nullptr;
  QTableWidget* sg_kartki_ = nullptr;
  QLineEdit* e_ml_ = nullptr;
  QLineEdit* e_mr_ = nullptr;
  QLineEdit* e_mt_ = nullptr;
  QLineEdit* e_md_ = nullptr;
  QButtonGroup* rg_Borders_ = nullptr;
  QComboBox* cb_PrintMode_ = nullptr;
  QButtonGroup* rg_PenWidth_ = nullptr;
  QSpinBox* se_PenWidth_ = nullptr;
  QCheckBox* cb_BlacknWhite_ = nullptr;
  QCheckBox* cb_PrintToFile_ = nullptr;
  QLabel* l_CurrentPrinter_ = nullptr;
  QPushButton* b_PrinterSetup_ = nullptr;
  QSpinBox* se_Copies_ = nullptr;
};

}  // namespace zen::ui

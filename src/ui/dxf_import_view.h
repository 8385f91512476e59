#pragma once
// The Qt view of the DXF route import dialog TtDXFImport, and the progress of
// the import after it, which the user may cancel.
#include "ui/qt_services.h"

#include <QDialog>

#include <cstddef>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressDialog;

namespace zen {
class TtDXFImport;
}

namespace zen::ui {

class DxfImportView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit DxfImportView(TtDXFImport& form, QWidget* parent = nullptr);
  void odswiez() override;
  // How long the import runs before its progress is shown (400 ms: a short
  // import shows nothing); 0 shows it at once.
  void ustaw_czas_do_postepu(int ms);

protected:
  void showEvent(QShowEvent* event) override;

private:
  TtDXFImport& form_;
  QListWidget* lb_Layers_ = nullptr;
  QLineEdit* e_Search_ = nullptr;
  QComboBox* cb_Precision_ = nullptr;
  QGroupBox* gb_ImportAs_ = nullptr;
  QComboBox* cb_NetworkType_ = nullptr;
  QComboBox* cb_Z_ = nullptr;
  QGroupBox* gb_ImportCrossingsAs_ = nullptr;
  QComboBox* cb_Medium_ = nullptr;
  QLineEdit* e_Depth_ = nullptr;
  QCheckBox* cb_ForceNodeNames_ = nullptr;
  QProgressDialog* postep_ = nullptr;
  bool wczytywanie_ = false;
  int czas_do_postepu_ = 400;
  // The controls' values into the form.
  void do_formy();
  // OK or a double click on a layer: the controls go to the form, whose
  // handler `potwierdz` closes the dialog when it takes them.
  void ok(void (TtDXFImport::*potwierdz)());
  // Shows how far the import has come; false once the user cancelled.
  bool pokaz_postep(std::size_t zrobione, std::size_t wszystkie);
};

}  // namespace zen::ui

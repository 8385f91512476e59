#pragma once
// The Qt view of the window Ttskojarzone "Szablony dokumentów": the template
// list drawn as the form says, the search box, the buttons and the status bar.
#include "ui/qt_services.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace zen {
class Ttskojarzone;
}

namespace zen::ui {

class SkojarzoneView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit SkojarzoneView(Ttskojarzone& form, QWidget* parent = nullptr);

  // The list, the selection and the status from the form.
  void odswiez() override;

  QListWidget* cb_Templates() const { return lista_; }
  QLineEdit* e_Search() const { return szukaj_; }
  QLabel* sb_Status() const { return status_; }
  // Esc and the window's close button: the form's cancel, then the window hides.
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Ttskojarzone& form_;
  QListWidget* lista_ = nullptr;
  QLineEdit* szukaj_ = nullptr;
  QLabel* status_ = nullptr;
  QToolButton* ukryte_ = nullptr;
  bool wczytywanie_ = false;
};

}  // namespace zen::ui

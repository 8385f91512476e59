#pragma once
// The Qt views of the object library TtObjects and of the manholes window
// TtSumps. Both show their form's state, paint each line as the form's draw
// handler says and hand every click, key and edit to the form.
#include "ui/qt_services.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace zen {
class TtObjects;
class TtSumps;
}  // namespace zen

namespace zen::ui {

class ObjectsView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit ObjectsView(TtObjects& form, QWidget* parent = nullptr);
  void odswiez() override;
  QListWidget* lb_Kinds() const { return rodzaje_; }
  QListWidget* lb_Objects() const { return obiekty_; }
  QLineEdit* e_Search() const { return szukaj_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void ok();
  TtObjects& form_;
  QListWidget* rodzaje_ = nullptr;
  QListWidget* obiekty_ = nullptr;
  QLineEdit* szukaj_ = nullptr;
  QLabel* znaleziono_ = nullptr;
  QComboBox* opis_ = nullptr;
  QLabel* status_ = nullptr;
  QAction* podglad_ = nullptr;
  QAction* wszystkie_ = nullptr;
  bool wczytywanie_ = false;
};

class SumpsView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit SumpsView(TtSumps& form, QWidget* parent = nullptr);
  void odswiez() override;
  QListWidget* lb_sumps() const { return lista_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  TtSumps& form_;
  QListWidget* lista_ = nullptr;
  QComboBox* szablon_ = nullptr;
  std::array<QRadioButton*, 3> pokaz_{};
  std::array<QLineEdit*, 6> pola_{};
  QLabel* status_ = nullptr;
  std::array<QAction*, 6> akcje_{};
  bool wczytywanie_ = false;
};

}  // namespace zen::ui

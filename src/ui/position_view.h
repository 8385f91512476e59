#pragma once
// The Qt views of the position dialog TtKosztorysPoz and of the quantity prompt TtAdd.
#include "ui/qt_services.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;
class QFrame;
class QProgressBar;

namespace zen {
class TtAdd;
class TtKosztorysPoz;
}  // namespace zen

namespace zen::ui {

class PositionView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit PositionView(TtKosztorysPoz& form, QWidget* parent = nullptr);
  void odswiez() override;
  QTableWidget* sag_Position() const { return pozycja_; }
  QTableWidget* sag_Details() const { return skladniki_; }

protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Shows in the tab bar the pages the form's kind of position has, whole.
  void pokaz_strony();
  TtKosztorysPoz& form_;
  QTabWidget* strony_ = nullptr;
  QWidget* glowne_ = nullptr;
  QWidget* rms_ = nullptr;
  QWidget* inne_ = nullptr;
  QTableWidget* pozycja_ = nullptr;
  QTableWidget* skladniki_ = nullptr;
  QLineEdit* knr_[5] = {};
  QLineEdit* narzuty_[3] = {};
  QLineEdit* parametr_ = nullptr;
  QFrame* kolor_ = nullptr;
  QWidget* udzialy_ = nullptr;
  QLabel* udzial_c_ = nullptr;
  QLabel* udzial_e_ = nullptr;
  QProgressBar* g_c_ = nullptr;
  QProgressBar* g_e_ = nullptr;
  // Runs the handler of an edit that was left; the edit's signals that its
  // messages set off meanwhile are not handled again.
  void zglos(const std::function<void()>& handler);
  bool odswiezanie_ = false;
  bool przenoszenie_ = false;  // a dragged row being put back in place
  bool zglaszanie_ = false;    // an edit's handler running, with its messages
};

class AddView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit AddView(TtAdd& form, QWidget* parent = nullptr);
  void odswiez() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  TtAdd& form_;
  QLabel* nazwa_ = nullptr;
  QLabel* opis_ = nullptr;
  QLabel* ilosc_etykieta_ = nullptr;
  QLabel* parametr_etykieta_ = nullptr;
  QLineEdit* ilosc_ = nullptr;
  QLineEdit* parametr_ = nullptr;
};

}  // namespace zen::ui

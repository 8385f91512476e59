#pragma once
// The Qt views of the column-transfer window Ttcols, the change-value window
// TtNewValue and the About box Ttoprog. Each shows its form's controls when
// it is shown and hands every click and key to the form's handlers.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace zen {
class Ttcols;
class TtNewValue;
class Ttoprog;
}  // namespace zen

namespace zen::ui {

class ColsView final : public QDialog {
  Q_OBJECT
public:
  explicit ColsView(Ttcols& form, QWidget* parent = nullptr);

  QListWidget* lb_ColumnList() const { return lista_; }
  QCheckBox* cb_OnlyCurrentNode() const { return tylko_biezacy_; }
  QButtonGroup* rg_SourceColData() const { return tryb_; }
  QLabel* st_ColFrom() const { return zrodlo_; }

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The controls' values into the form before a handler runs.
  void do_formy();
  Ttcols& form_;
  QLabel* zrodlo_ = nullptr;
  QCheckBox* tylko_biezacy_ = nullptr;
  QButtonGroup* tryb_ = nullptr;
  QListWidget* lista_ = nullptr;
};

class NewValueView final : public QDialog {
  Q_OBJECT
public:
  explicit NewValueView(TtNewValue& form, QWidget* parent = nullptr);

  QButtonGroup* rg_ChangeInSelection_Column() const { return zakres_; }
  QButtonGroup* rg_ChangeInCurrent_All() const { return profile_; }
  QButtonGroup* rg_NewValue() const { return nowa_; }
  QLineEdit* e_NewValue() const { return e_nowa_; }
  QLineEdit* e_CurrentValue() const { return e_obecna_; }
  QCheckBox* cb_CondLowerThan() const { return mniejsza_; }
  QCheckBox* cb_CondEqual() const { return rowna_; }
  QCheckBox* cb_CondBiggerThan() const { return wieksza_; }

  // Shows the form's state again.
  void odswiez();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void do_formy();
  TtNewValue& form_;
  QButtonGroup* zakres_ = nullptr;
  QButtonGroup* profile_ = nullptr;
  QButtonGroup* nowa_ = nullptr;
  QLineEdit* e_nowa_ = nullptr;
  QLineEdit* e_obecna_ = nullptr;
  QCheckBox* mniejsza_ = nullptr;
  QCheckBox* rowna_ = nullptr;
  QCheckBox* wieksza_ = nullptr;
  bool wczytywanie_ = false;
};

class AboutView final : public QDialog {
  Q_OBJECT
public:
  explicit AboutView(Ttoprog& form, QWidget* parent = nullptr);
  QLabel* l_MailToAutor() const { return kontakt_; }

private:
  QLabel* kontakt_ = nullptr;
};

}  // namespace zen::ui

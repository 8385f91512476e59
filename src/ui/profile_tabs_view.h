#pragma once
// The Qt side of the profile tabs and of each profile's settings: the tab
// strip drawn by the main window's form (captions, the network-type strip,
// the hint, the drag), the side panel's group boxes of the profile's settings
// and the dialog that inserts or renames profiles.
#include <QDialog>
#include <QGroupBox>
#include <QTabBar>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QButtonGroup;
class QListWidget;

namespace zen {
class TForm1;
class OptionStore;
class Ttwstaw_tab;
class TtSearch;
}  // namespace zen

namespace zen::ui {

// The tab strip `tab_profile` at the bottom of the node grid.
class ProfileTabBar final : public QTabBar {
  Q_OBJECT
public:
  ProfileTabBar(TForm1& form, QWidget* parent = nullptr);
  // The tab pop-up `pm_tabs` at a point of the strip (unset: none).
  std::function<void(const QPoint&)> pm_tabs;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  TForm1& form_;
};

// The group boxes `gb_DataPanel` and `gb_PreviewPanel` of the side panel.
class ProfileSettingsPanel final : public QWidget {
  Q_OBJECT
public:
  ProfileSettingsPanel(TForm1& form, OptionStore& kontrolki, QWidget* parent = nullptr);
  // Shows the controls' values and states from the store.
  void odswiez();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QLineEdit* edycja(const char* nazwa, QWidget* rodzic);
  TForm1& form_;
  OptionStore& k_;
  QGroupBox* dane_ = nullptr;
  QGroupBox* podglad_ = nullptr;
  QComboBox* typ_ = nullptr;
  QButtonGroup* reczna_ = nullptr;
  QButtonGroup* odleglosc_ = nullptr;
  QButtonGroup* rzedna_ = nullptr;
  QCheckBox* rownolegle_ = nullptr;
  QCheckBox* poziom_ = nullptr;
  QCheckBox* skala_ = nullptr;
  QCheckBox* teren_z_zagl_ = nullptr;
  QRadioButton* lp_ = nullptr;
  QRadioButton* pl_ = nullptr;
  QGroupBox* gr_reczna_ = nullptr;
  bool wczytywanie_ = false;
};

// The dialog "Wstaw profil" / "Zmień nazwę".
class TwstawTabView final : public QDialog {
  Q_OBJECT
public:
  explicit TwstawTabView(Ttwstaw_tab& form, QWidget* parent = nullptr);

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Ttwstaw_tab& form_;
  QLineEdit* nazwa_ = nullptr;
  QSpinBox* krotnosc_ = nullptr;
  QCheckBox* przed_ = nullptr;
  QGroupBox* z_pliku_ = nullptr;
  QRadioButton* z_biezacego_ = nullptr;
  QRadioButton* z_istniejacego_ = nullptr;
  QListWidget* odcinki_ = nullptr;
  QLabel* plik_ = nullptr;
  // The source's list and file name as the form holds them.
  void pokaz_zrodlo();
  // The list's selection into the form, and back.
  void zaznaczenie_do_formy();
  void zaznaczenie_z_formy();
};

// The search window "Szukaj": the search box, the results and "&Przejdź".
class TtSearchView final : public QDialog {
  Q_OBJECT
public:
  explicit TtSearchView(TtSearch& form, QWidget* parent = nullptr);

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void wyniki();
  void idz();
  TtSearch& form_;
  QLineEdit* szukaj_ = nullptr;
  QListWidget* lista_ = nullptr;
  QPushButton* idz_ = nullptr;
  QLabel* sb_ = nullptr;
  bool wczytywanie_ = false;
};

}  // namespace zen::ui

#pragma once
// The Qt views of the estimate window TtKosztorys and of its small dialogs:
// the parameters, the cost options and the alias picker.
#include "ui/qt_services.h"

#include <QDialog>

#include <map>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabBar;
class QTableWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace zen {
class TtKosztorys;
class TtKosztorysAlias;
class TtKosztorysOptions;
class TtKosztorysProp;
struct Program;
}  // namespace zen

namespace zen::ui {

class EstimateView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  EstimateView(Program& program, TtKosztorys& form, QWidget* parent = nullptr);
  void odswiez() override;

  QLineEdit* e_search() const { return szukaj_; }
  QListWidget* lb_knrs() const { return lista_; }
  QTreeWidget* tv_koszt() const { return drzewo_; }
  QTabBar* tab_koss() const { return zakladki_; }
  QAction* akcja(const std::string& nazwa) const;
  // A drop at `punkt` of the tree's viewport: a position dragged in the tree
  // (`z_drzewa`) or a library position dragged from the list.
  void upusc_na(bool z_drzewa, const QPoint& punkt);

protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void odswiez_liste();
  void odswiez_drzewo();
  void odswiez_etykiety();
  void odswiez_akcje();
  // The absolute index of the tree node at a point of the tree's viewport; -1 for none.
  int wezel_pod(const QPoint& punkt) const;
  void wykonaj(void (TtKosztorys::*handler)());
  // Hands the form the control that has the focus: the library (its list or
  // its search box) or, for any other control of the window, the tree.
  void ustal_cel();
  Program& program_;
  TtKosztorys& form_;
  std::map<std::string, QAction*> akcje_;
  QLineEdit* szukaj_ = nullptr;
  QListWidget* lista_ = nullptr;
  QTreeWidget* drzewo_ = nullptr;
  QTabBar* zakladki_ = nullptr;
  QLabel* opis_ = nullptr;
  QLabel* suma_ = nullptr;
  QLabel* suma_wszystkich_ = nullptr;
  QAction* aliasy_ = nullptr;
  bool odswiezanie_ = false;
  // Whether the library list or its search box holds the focus; a menu bar
  // taking the keyboard leaves it as it was.
  bool fokus_biblioteki_ = false;
};

class EstimatePropView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  EstimatePropView(TtKosztorysProp& form, QWidget* parent = nullptr);
  void odswiez() override;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void do_formy();
  // Fills the kind list from the options' list, keeping the text in the box.
  void odswiez_rodzaje();
  TtKosztorysProp& form_;
  QCheckBox* zapisz_z_projektem_ = nullptr;
  QComboBox* rodzaj_ = nullptr;
  QLineEdit* cor_m_ = nullptr;
  QLineEdit* cor_s_ = nullptr;
  QCheckBox* jednolita_ = nullptr;
  QLineEdit* stawka_ = nullptr;
  QRadioButton* metody_[3] = {};
  QTableWidget* parametry_ = nullptr;
  QTabWidget* strony_ = nullptr;
};

class EstimateOptionsView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  EstimateOptionsView(TtKosztorysOptions& form, QWidget* parent = nullptr);
  void odswiez() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void do_formy();
  TtKosztorysOptions& form_;
  QCheckBox* tylko_biezaca_ = nullptr;
  QCheckBox* ciagla_ = nullptr;
  QCheckBox* zaokraglenia_ = nullptr;
  QCheckBox* informuj_ = nullptr;
  QLineEdit* pliki_[3] = {};
  QPlainTextEdit* ignorowane_ = nullptr;
};

class EstimateAliasView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  EstimateAliasView(TtKosztorysAlias& form, QWidget* parent = nullptr);
  void odswiez() override;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TtKosztorysAlias& form_;
  QLineEdit* szukaj_ = nullptr;
  QListWidget* lista_ = nullptr;
};

}  // namespace zen::ui

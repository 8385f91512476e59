#pragma once
// The Qt views of the object property dialog TtObjectProp and of the main
// window's treatment-plant page. Both show their form's state and hand every
// edit, click and key to the form's handlers.
#include "ui/qt_services.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTableWidget;
class QToolButton;

namespace zen {
class TtObjectProp;
class TForm1;
class OptionStore;
class StronaOczyszczalni;
}  // namespace zen

namespace zen::ui {

class ObjectPropView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit ObjectPropView(TtObjectProp& form, QWidget* parent = nullptr);

  // The grid again from the form: titles, values, colours, list and button.
  void odswiez() override;
  QTableWidget* sag_ObjectProps() const { return siatka_; }
  QListWidget* lb_listy() const { return lista_; }

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  friend class EdytorWlasciwosci;
  // The keys and clicks of the open cell editor; true when taken.
  bool filtr_edytora(QObject* watched, QEvent* event);
  // The open cell editor's text into the form, as a finished edit.
  void zatwierdz(int row, const QString& tekst);
  void wybierz_z_listy();
  void pokaz_liste();
  void ok();
  TtObjectProp& form_;
  QTableWidget* siatka_ = nullptr;
  QListWidget* lista_ = nullptr;
  QToolButton* przycisk_ = nullptr;
  bool wczytywanie_ = false;
};

// The page "&Oczyszczalnia ścieków": the drainage field and the sand filter.
class TreatmentPlantPage final : public QWidget, public RefreshableView {
  Q_OBJECT
public:
  TreatmentPlantPage(TForm1& form, OptionStore& kontrolki, QWidget* parent = nullptr);

  // The controls and the form's labels and sketches again.
  void odswiez() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  StronaOczyszczalni& strona_;
  OptionStore& k_;
  QTabWidget* strony_ = nullptr;
  QSpinBox* minimum_ = nullptr;
  QSlider* nitki_ = nullptr;
  QSlider* dlugosc_ = nullptr;
  QSpinBox* poletka_ = nullptr;
  QLineEdit* rozstaw_ = nullptr;
  QCheckBox* poprzeczka_ = nullptr;
  QCheckBox* poprzeczka_dren_ = nullptr;
  QCheckBox* piezometr_ = nullptr;
  QLabel* wymiary_ = nullptr;
  QLabel* dlugosc_rzeczywista_ = nullptr;
  QWidget* szkic_ = nullptr;
  TForm1* form_ = nullptr;
  QTableWidget* pierwsze_studzienki_ = nullptr;
  QTableWidget* ostatnie_studzienki_ = nullptr;
  QSpinBox* pole_minimum_ = nullptr;
  QSlider* szerokosc_filtra_ = nullptr;
  QSlider* dlugosc_filtra_ = nullptr;
  QCheckBox* korekta_ = nullptr;
  QCheckBox* maszt_ = nullptr;
  std::vector<QLineEdit*> liczby_;  // the number boxes, each a setting of its own name
  QLabel* wymiary_filtra_ = nullptr;
  QLabel* pole_rzeczywiste_ = nullptr;
  QWidget* szkic_filtra_ = nullptr;
  bool wczytywanie_ = false;
};

}  // namespace zen::ui

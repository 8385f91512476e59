#pragma once
// The Qt view of the window Ttdane "Podstawowe parametry projektu": the page of
// the project description and the page of the designers with their chooser.
#include "ui/qt_services.h"

#include <QDialog>

class QKeyEvent;
class QListWidget;
class QTabWidget;
class QTableWidget;
class QLineEdit;

namespace zen {
struct Program;
class Ttdane;
}  // namespace zen

namespace zen::ui {

class TdaneView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  TdaneView(Program& program, Ttdane& form, QWidget* parent = nullptr);

  // Shows the form's state again (texts, colours, the chooser), also while
  // one of its handlers waits for an answer.
  void odswiez() override;

  QTableWidget* sag_MainData() const { return main_; }
  QTableWidget* sag_dane_kadra() const { return kadra_; }
  QListWidget* lb_listy() const { return lista_; }

protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class KadraDelegate;
  void edytor_kadry(QLineEdit* editor);
  void wybierz_z_listy();
  void pokaz_liste();
  // A key pressed while the chooser shows, in the cell's editor or in the
  // grid: true when the chooser took it.
  bool klawisz_listy(QKeyEvent* event);

  [[maybe_unused]] Program& program_;
  Ttdane& form_;
  QTabWidget* strony_ = nullptr;
  QTableWidget* main_ = nullptr;
  QTableWidget* kadra_ = nullptr;
  QListWidget* lista_ = nullptr;
  QLineEdit* edytor_ = nullptr;  // the open editor of a designers cell
  bool wczytywanie_ = false;
  // The key the chooser took when it was pressed.
  int klawisz_listy_ = 0;
};

}  // namespace zen::ui

#pragma once
// The Qt views of the colour picker Ttkolory and the media picker TtMedia.
#include "ui/qt_services.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QTableWidget;

namespace zen {
class TStringGrid;
using GridCells = TStringGrid;
class Ttkolory;
class TtMedia;
}  // namespace zen

namespace zen::ui {

class KoloryView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit KoloryView(Ttkolory& form, QWidget* parent = nullptr);
  void odswiez() override;

  QTableWidget* sag_MainColors() const { return main_; }
  QTableWidget* sag_Colors() const { return colors_; }
  QTableWidget* sag_GrayScale() const { return grays_; }
  QSpinBox* se_kolor() const { return spin_; }
  QLabel* p_kolor() const { return panel_; }
  QLabel* st_bylayer() const { return bylayer_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  QTableWidget* siatka(const GridCells& cells);
  // The grid whose swatch is the colour chosen; none for "Jak Warstwa".
  QTableWidget* siatka_wybranego() const;
  Ttkolory& form_;
  QTableWidget* main_ = nullptr;
  QTableWidget* colors_ = nullptr;
  QTableWidget* grays_ = nullptr;
  QSpinBox* spin_ = nullptr;
  QLabel* panel_ = nullptr;
  QLabel* bylayer_ = nullptr;
  bool wczytywanie_ = false;
  // While an arrow key moves the highlight in a grid: the highlighted swatch is chosen.
  bool klawisz_w_siatce_ = false;
};

class MediaView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit MediaView(TtMedia& form, QWidget* parent = nullptr);
  void odswiez() override;

  QListWidget* clb_Media() const { return lista_; }
  QCheckBox* cb_CheckAll() const { return wszystkie_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  TtMedia& form_;
  QListWidget* lista_ = nullptr;
  QCheckBox* wszystkie_ = nullptr;
  bool wczytywanie_ = false;
};

}  // namespace zen::ui

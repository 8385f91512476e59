#pragma once
// The Qt views of the fittings picker Ttarmatura, the pipe table TtPipesParams
// and the pipe-systems window TtPipeSystem. They show their form's state and
// hand every click, key and edit to the form's handlers.
#include "ui/qt_services.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QTableWidget;

namespace zen {
class Ttarmatura;
class TtPipesParams;
class TtPipeSystem;
}  // namespace zen

namespace zen::ui {

class ArmaturaView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit ArmaturaView(Ttarmatura& form, QWidget* parent = nullptr);
  void odswiez() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Ttarmatura& form_;
  QListWidget* katalog_ = nullptr;
  QListWidget* wybrana_ = nullptr;
  bool wczytywanie_ = false;
};

class PipesParamsView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit PipesParamsView(TtPipesParams& form, QWidget* parent = nullptr);
  void odswiez() override;
  QTableWidget* sag_Pipes() const { return siatka_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

private:
  TtPipesParams& form_;
  QTableWidget* siatka_ = nullptr;
  QLabel* podpowiedz_ = nullptr;
  bool wczytywanie_ = false;
  void zakoncz_edycje();
};

class PipeSystemView final : public QDialog, public RefreshableView {
  Q_OBJECT
public:
  explicit PipeSystemView(TtPipeSystem& form, QWidget* parent = nullptr);
  void odswiez() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TtPipeSystem& form_;
  QListWidget* lista_ = nullptr;
  QAction* dla_typu_ = nullptr;
  QAction* dla_wszystkich_ = nullptr;
  bool wczytywanie_ = false;
};

}  // namespace zen::ui

#pragma once
// The options dialog's grids in Qt: the painting of their cells (colour
// swatches, media boxes, check glyphs, grey rows), the drop-down lists placed
// over a cell, the pop-up menus and the row drag. Every event goes to the form
// class (configuration/ttopcje.h), which decides; this only shows.
#include <QObject>
#include <QStyledItemDelegate>

#include <functional>
#include <map>
#include <string>

class QComboBox;
class QTableWidget;

namespace zen {
class Ttopcje;
}  // namespace zen

namespace zen::ui {

// Paints a cell as its form says, and gives its editor the control's name and
// row for the key filter of the dialog (`filtr`).
class SiatkaDelegate final : public QStyledItemDelegate {
public:
  SiatkaDelegate(Ttopcje& form, QObject* filtr, std::string name, int fixed_rows, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // A colour cell is as wide as its swatch and its number, so a column fitted
  // to its contents never cuts the number short.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
  // The row's colour and the grey text as the form says, over what the item holds.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
  Ttopcje& form_;
  QObject* filtr_;
  std::string name_;
  int fixed_rows_;
};

// Passes the events of one grid to the form and shows its drop-down lists.
class ObslugaSiatki final : public QObject {
public:
  ObslugaSiatki(Ttopcje& form, QTableWidget* table, std::string name, std::function<void()> odswiez);
  // The lists shown over this grid's cells, as the form places them.
  void odswiez_listy();
  QComboBox* lista(const std::string& name) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  int wiersz(int widoczny) const;
  void po_zdarzeniu();

  Ttopcje& form_;
  QTableWidget* table_;
  // Kept apart from the grid: events reach the filter while the grid and its
  // lists are being destroyed, when asking them for their parts is no longer safe.
  QWidget* viewport_;
  std::string name_;
  std::function<void()> odswiez_;
  std::map<std::string, QComboBox*> listy_;
  std::map<std::string, QWidget*> widoki_list_;
  bool przenoszenie_ = false;
};

}  // namespace zen::ui

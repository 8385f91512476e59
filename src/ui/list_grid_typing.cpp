/*
 * Translates between Qt's tables and the form's grid: key codes, the selected range in both
 * directions, and the opening and closing of cell editors. The delegate holds no editing logic; it
 * reports to the callbacks it was given, through which PisanieWSiatce tracks the open cell and
 * sees its keys first.
 */
#include "ui/list_grid_typing.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace zen::ui {

// Both Enter keys give one code. Callers treat 0 as a key to leave to Qt.
int klawisz_listy(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return klawisz::Enter;
    case Qt::Key_Escape: return klawisz::Escape;
    case Qt::Key_Up: return klawisz::Up;
    case Qt::Key_Down: return klawisz::Down;
    case Qt::Key_Left: return klawisz::Left;
    case Qt::Key_Right: return klawisz::Right;
    case Qt::Key_Insert: return klawisz::Insert;
    case Qt::Key_Delete: return klawisz::Delete;
    case Qt::Key_Space: return klawisz::Space;
    case Qt::Key_C: return klawisz::C;
    case Qt::Key_V: return klawisz::V;
    default: return 0;
  }
}

void zakresy_tabeli(QTableWidget* t) {
  t->setSelectionMode(QAbstractItemView::ContiguousSelection);
  t->setSelectionBehavior(QAbstractItemView::SelectItems);
}

// Takes the bounds of the selected cells, then shifts them by the fixed rows. With one fixed row,
// selected table rows 0 to 2 become 1 to 3; a current cell in table row 4 becomes 5, lies outside,
// and is returned alone.
TGridRect zakres_tabeli(const QAbstractItemView* t, int wiersze_stale) {
  const QModelIndex biezaca = t->currentIndex();
  const TGridRect komorka{biezaca.column(), biezaca.row() + wiersze_stale, biezaca.column(),
                          biezaca.row() + wiersze_stale};
  // The cells a user can select: the title rows never count, whatever a
  // click on them or Ctrl+A spans.
  const QModelIndexList zaznaczone = t->selectionModel()->selectedIndexes();
  if (zaznaczone.isEmpty()) return komorka;
  TGridRect z{zaznaczone.front().column(), zaznaczone.front().row(), zaznaczone.front().column(),
              zaznaczone.front().row()};
  for (const QModelIndex& i : zaznaczone) {
    z.Left = std::min(z.Left, i.column());
    z.Right = std::max(z.Right, i.column());
    z.Top = std::min(z.Top, i.row());
    z.Bottom = std::max(z.Bottom, i.row());
  }
  z.Top += wiersze_stale;
  z.Bottom += wiersze_stale;
  if (komorka.Left < z.Left || komorka.Left > z.Right || komorka.Top < z.Top || komorka.Top > z.Bottom) return komorka;
  return z;
}

// A current cell outside the table changes nothing. The current cell moves with NoUpdate so that
// only the select below sets the range.
void pokaz_zaznaczenie(QTableWidget* t, const TStringGrid& g) {
  if (g.Row < 0 || g.Row >= t->rowCount() || g.Col < 0 || g.Col >= t->columnCount()) return;
  const TGridRect r = zakres_zaznaczenia(g);
  QAbstractItemModel* m = t->model();
  QItemSelectionModel* s = t->selectionModel();
  if (t->currentIndex() != m->index(g.Row, g.Col)) s->setCurrentIndex(m->index(g.Row, g.Col), QItemSelectionModel::NoUpdate);
  s->select(QItemSelection(m->index(r.Top, r.Left), m->index(r.Bottom, r.Right)), QItemSelectionModel::ClearAndSelect);
}

QWidget* EdytorKomorkiListy::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  QWidget* e = QStyledItemDelegate::createEditor(parent, option, index);
  // No editor, no report: otherwise the cell would count as being edited with nothing to close it.
  if (e) edycja_(true, index);
  return e;
}

void EdytorKomorkiListy::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  // Reported while the editor still exists, so the listener can drop its pointer first.
  edycja_(false, index);
  QStyledItemDelegate::destroyEditor(editor, index);
}

bool EdytorKomorkiListy::eventFilter(QObject* watched, QEvent* event) {
  if (klawisze_ && klawisze_(watched, event)) return true;
  return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace zen::ui

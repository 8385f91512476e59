#include "ui/list_grid_typing.h"

namespace zen::ui {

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

QWidget* EdytorKomorkiListy::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  QWidget* e = QStyledItemDelegate::createEditor(parent, option, index);
  if (e) edycja_(true);
  return e;
}

void EdytorKomorkiListy::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  edycja_(false);
  QStyledItemDelegate::destroyEditor(editor, index);
}

bool EdytorKomorkiListy::eventFilter(QObject* watched, QEvent* event) {
  if (klawisze_ && klawisze_(watched, event)) return true;
  return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace zen::ui

#include "ui/key_filter.h"

#include "ui/qt_services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace zen::ui {

QWidget* FiltrowanyEdytor::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  QWidget* edytor = QStyledItemDelegate::createEditor(parent, option, index);
  if (edytor) edytor->installEventFilter(filtr_);
  return edytor;
}

bool filtruj_klawisz(QObject* watched, QEvent* event,
                     const std::function<KeyFilterResult(char32_t, const std::string&)>& filtr) {
  auto* pole = qobject_cast<QLineEdit*>(watched);
  if (pole == nullptr || event->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(event);
  const QList<uint> znaki = k->text().toUcs4();
  if (znaki.size() != 1 || !QChar::isPrint(static_cast<char32_t>(znaki.front())) ||
      (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  const auto wpisany = static_cast<char32_t>(znaki.front());
  const KeyFilterResult wynik = filtr(wpisany, from_qt(pole->text()));
  if (wynik.key == 0) {
    if (wynik.beep) QApplication::beep();
    return true;
  }
  if (wynik.key == wpisany) return false;
  pole->insert(QString::fromUcs4(&wynik.key, 1));
  return true;
}

}  // namespace zen::ui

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

std::optional<char32_t> wpisany_znak(const QString& tekst) {
  const QList<uint> znaki = tekst.toUcs4();
  if (znaki.size() != 1) return std::nullopt;
  const auto znak = static_cast<char32_t>(znaki.front());
  if (znak < 0x20 || (znak >= 0x7F && znak <= 0x9F)) return std::nullopt;
  return znak;
}

bool filtruj_klawisz(QObject* watched, QEvent* event,
                     const std::function<KeyFilterResult(char32_t, const std::string&)>& filtr) {
  auto* pole = qobject_cast<QLineEdit*>(watched);
  if (pole == nullptr || event->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(event);
  const std::optional<char32_t> znak = wpisany_znak(k->text());
  if (!znak || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
  const char32_t wpisany = *znak;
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

#include "ui/key_filter.h"

#include "ui/qt_services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <memory>
#include <utility>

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

FiltrZnaku filtr_znaku(std::function<char32_t(char32_t, const std::string&)> filtr) {
  return [filtr = std::move(filtr)](char32_t znak, const std::string& tekst) {
    const char32_t wynik = filtr(znak, tekst);
    return KeyFilterResult{wynik, wynik == 0};
  };
}

void wklej_przez_filtr(QLineEdit* pole, const QString& tekst, const FiltrZnaku& filtr) {
  // Typed one by one: the first character replaces the selection, each next
  // one goes in behind the one before.
  QString wynik = pole->text();
  int poz = pole->hasSelectedText() ? pole->selectionStart() : pole->cursorPosition();
  int zaznaczone = pole->hasSelectedText() ? static_cast<int>(pole->selectedText().size()) : 0;
  QString wstawiony;
  bool beep = false;
  for (const uint kod : tekst.toUcs4()) {
    const auto znak = static_cast<char32_t>(kod);
    if (!wpisany_znak(QString::fromUcs4(&znak, 1))) continue;
    const KeyFilterResult r = filtr(znak, from_qt(wynik));
    if (r.key == 0) {
      beep = beep || r.beep;
      continue;
    }
    const QString z = QString::fromUcs4(&r.key, 1);
    wynik.replace(poz, zaznaczone, z);
    poz += static_cast<int>(z.size());
    zaznaczone = 0;
    wstawiony += z;
  }
  if (beep) QApplication::beep();
  if (!wstawiony.isEmpty()) pole->insert(wstawiony);
}

namespace {

// The context menu of the edit, its paste going through the filter: the
// edit's own paste item (the one that names the paste key) gives its place
// to one of the same text.
void menu_z_filtrem(QLineEdit* pole, QContextMenuEvent* event, const FiltrZnaku& filtr) {
  std::unique_ptr<QMenu> menu(pole->createStandardContextMenu());
  const QString klawisz = '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* a : menu->actions()) {
    if (!a->text().endsWith(klawisz)) continue;
    auto* wklej = new QAction(a->text(), menu.get());
    wklej->setEnabled(a->isEnabled());
    QObject::connect(wklej, &QAction::triggered, pole,
                     [pole, filtr] { wklej_przez_filtr(pole, QApplication::clipboard()->text(), filtr); });
    menu->insertAction(a, wklej);
    menu->removeAction(a);
  }
  menu->exec(event->globalPos());
}

// filtruj_klawisz for an event that comes to `pole` or to the combo box it
// belongs to.
bool filtruj_w_polu(QLineEdit* pole, QEvent* event, const FiltrZnaku& filtr) {
  if (pole == nullptr || pole->isReadOnly()) return false;
  switch (event->type()) {
    case QEvent::KeyPress: break;
    case QEvent::ContextMenu:
      menu_z_filtrem(pole, static_cast<QContextMenuEvent*>(event), filtr);
      return true;
    case QEvent::Drop: {
      auto* upuszczenie = static_cast<QDropEvent*>(event);
      if (!upuszczenie->mimeData()->hasText()) return false;
      pole->deselect();
      pole->setCursorPosition(pole->cursorPositionAt(upuszczenie->position().toPoint()));
      wklej_przez_filtr(pole, upuszczenie->mimeData()->text(), filtr);
      upuszczenie->setDropAction(Qt::CopyAction);
      upuszczenie->accept();
      pole->setFocus(Qt::MouseFocusReason);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      // The middle button pastes the selection where the system keeps one.
      auto* mysz = static_cast<QMouseEvent*>(event);
      QClipboard* schowek = QApplication::clipboard();
      if (mysz->button() != Qt::MiddleButton || !schowek->supportsSelection()) return false;
      pole->deselect();
      pole->setCursorPosition(pole->cursorPositionAt(mysz->position().toPoint()));
      wklej_przez_filtr(pole, schowek->text(QClipboard::Selection), filtr);
      return true;
    }
    default: return false;
  }
  auto* k = static_cast<QKeyEvent*>(event);
  if (k->matches(QKeySequence::Paste)) {
    wklej_przez_filtr(pole, QApplication::clipboard()->text(), filtr);
    return true;
  }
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

// The number box's own filter, a child of the box it watches; `pole` is the
// line edit its text goes into.
class FiltrPola final : public QObject {
public:
  FiltrPola(QObject* obserwowany, QLineEdit* pole, FiltrZnaku filtr)
      : QObject(obserwowany), pole_(pole), filtr_(std::move(filtr)) {}
  bool eventFilter(QObject*, QEvent* event) override { return filtruj_w_polu(pole_, event, filtr_); }

private:
  QLineEdit* pole_;
  FiltrZnaku filtr_;
};

}  // namespace

bool filtruj_klawisz(QObject* watched, QEvent* event, const FiltrZnaku& filtr) {
  return filtruj_w_polu(qobject_cast<QLineEdit*>(watched), event, filtr);
}

void filtruj_pole(QLineEdit* pole, FiltrZnaku filtr) {
  pole->installEventFilter(new FiltrPola(pole, pole, std::move(filtr)));
}

void filtruj_pole(QComboBox* pole, FiltrZnaku filtr) {
  // The keys come to the combo box, the mouse to its line edit.
  QLineEdit* edit = pole->lineEdit();
  if (edit == nullptr) return;
  pole->installEventFilter(new FiltrPola(pole, edit, filtr));
  edit->installEventFilter(new FiltrPola(edit, edit, std::move(filtr)));
}

void filtruj_liczbe(QLineEdit* pole, std::function<char()> separator) {
  filtruj_pole(pole, [separator = std::move(separator)](char32_t znak, const std::string& tekst) {
    return filtr_klawisza_liczby(znak, tekst, separator());
  });
}

}  // namespace zen::ui

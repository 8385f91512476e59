#include "ui/form_texts.h"

#include "ui/qt_services.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <string>

namespace zen::ui {

QString tekst(const platform::Form& form, std::string_view name) { return to_qt(form.text(name)); }

namespace {

// A page of a tab widget sits in the widget's stack.
QTabWidget* zakladki_strony(QWidget* w) {
  auto* stos = qobject_cast<QStackedWidget*>(w->parentWidget());
  return stos != nullptr ? qobject_cast<QTabWidget*>(stos->parentWidget()) : nullptr;
}

template <typename SetText>
void elementy(const std::vector<std::string>& items, int count, SetText set) {
  for (int i = 0; i < count && static_cast<std::size_t>(i) < items.size(); ++i)
    set(i, to_qt(items[static_cast<std::size_t>(i)]));
}

void pokaz(QObject* o, const platform::Component& c) {
  const QString podpis = to_qt(c.caption);
  // A hint "short|long": the short part is the tool tip, the long one the status bar's.
  const QString hint = to_qt(c.hint);
  const qsizetype kreska = hint.indexOf('|');
  const QString podpowiedz = kreska < 0 ? hint : hint.left(kreska);
  const QString dluga = kreska < 0 ? hint : hint.mid(kreska + 1);
  if (auto* a = qobject_cast<QAction*>(o)) {
    if (c.kind != platform::ComponentKind::List) a->setText(podpis);
    if (!hint.isEmpty()) {
      a->setToolTip(podpowiedz);
      a->setStatusTip(dluga);
    }
    return;
  }
  auto* w = qobject_cast<QWidget*>(o);
  if (w == nullptr) return;
  if (QTabWidget* zakladki = zakladki_strony(w)) zakladki->setTabText(zakladki->indexOf(w), podpis);
  else if (auto* m = qobject_cast<QMenu*>(w)) m->setTitle(podpis);
  else if (auto* t = qobject_cast<QTabWidget*>(w))
    elementy(c.items, t->count(), [t](int i, const QString& s) { t->setTabText(i, s); });
  else if (auto* b = qobject_cast<QTabBar*>(w))
    elementy(c.items, b->count(), [b](int i, const QString& s) { b->setTabText(i, s); });
  else if (auto* l = qobject_cast<QComboBox*>(w))
    elementy(c.items, l->count(), [l](int i, const QString& s) { l->setItemText(i, s); });
  else if (auto* d = qobject_cast<QTreeWidget*>(w)) {
    std::size_t k = 0;
    for (QTreeWidgetItemIterator it(d); *it != nullptr && k < c.items.size(); ++it, ++k)
      (*it)->setText(0, to_qt(c.items[k]));
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(podpis);
    // A radio group's items are its radio buttons, in order.
    if (c.kind == platform::ComponentKind::RadioGroup) {
      const QList<QRadioButton*> przyciski = g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
      elementy(c.items, static_cast<int>(przyciski.size()), [&przyciski](int i, const QString& s) { przyciski[i]->setText(s); });
    }
  }
  else if (auto* p = qobject_cast<QAbstractButton*>(w)) p->setText(podpis);
  else if (auto* e = qobject_cast<QLabel*>(w)) e->setText(podpis);
  else if (qobject_cast<QToolBar*>(w) != nullptr || qobject_cast<QDockWidget*>(w) != nullptr) w->setWindowTitle(podpis);
  if (!hint.isEmpty()) {
    w->setToolTip(podpowiedz);
    w->setStatusTip(dluga);
  }
}

}  // namespace

void pokaz_teksty(QWidget* root, const platform::Form& form) {
  if (root == nullptr || root->property("zen_own_texts").toBool()) return;
  QList<QObject*> obiekty = root->findChildren<QObject*>();
  obiekty.prepend(root);
  for (QObject* o : obiekty) {
    const QString nazwa = o->objectName();
    if (nazwa.isEmpty()) continue;
    if (const platform::Component* c = form.component(nazwa.toStdString())) pokaz(o, *c);
  }
}

}  // namespace zen::ui

// With English chosen, no text a user reads in the main window or in the
// dialogs that build their own widgets holds a Polish letter: every caption,
// label, button, tab, menu and hint comes from the language file.
//
// Run with ZEN_SCREENSHOT=<file.png> under a real or virtual display, the test
// also keeps a picture of the English main window showing the drawing of an
// example project.
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/options_view.h"
#include "ui/views.h"
#include "ui/zoom_panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include "support/examples.h"
#include "test_home.h"

namespace {

// "name: text" of every text under `root` (and of root) that holds a Polish letter
// or is the node filter's Polish "do:", which has none.
QStringList polskie_teksty(QWidget* root) {
  static const QRegularExpression litery(QString::fromUtf8("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]|^do:$"));
  QStringList znalezione;
  const auto sprawdz = [&znalezione](const QObject* o, const QString& tekst) {
    if (tekst.contains(litery)) znalezione << o->objectName() + ": " + tekst;
  };
  QList<QWidget*> widgety = root->findChildren<QWidget*>();
  widgety.prepend(root);
  for (const QWidget* w : widgety) {
    sprawdz(w, w->windowTitle());
    sprawdz(w, w->toolTip());
    sprawdz(w, w->statusTip());
    if (auto* l = qobject_cast<const QLabel*>(w)) sprawdz(w, l->text());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) sprawdz(w, b->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) sprawdz(w, g->title());
    if (auto* m = qobject_cast<const QMenu*>(w)) sprawdz(w, m->title());
    if (auto* t = qobject_cast<const QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) sprawdz(w, t->tabText(i));
    if (auto* c = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) sprawdz(w, c->itemText(i));
    if (auto* t = qobject_cast<const QTreeWidget*>(w))
      for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(t)); *it != nullptr; ++it) sprawdz(w, (*it)->text(0));
  }
  for (const QAction* a : root->findChildren<QAction*>()) {
    sprawdz(a, a->text());
    sprawdz(a, a->toolTip());
    sprawdz(a, a->statusTip());
  }
  return znalezione;
}

zen::platform::Form* okno(zen::Program& p, const std::string& nazwa) {
  for (zen::platform::Form* f : p.okna())
    if (f->Name == nazwa) return f;
  return nullptr;
}

}  // namespace

class EnglishTextsTest : public QObject {
  Q_OBJECT
private slots:
  void noPolishLetterIsLeftInEnglish() {
    zen::ui::Application app({});
    app.start();
    zen::Program& p = app.program();
    zen::Ttopcje& opcje = *p.okno_opcji;
    // The check sees Polish texts at all: the start is Polish.
    QVERIFY(!polskie_teksty(&app.views().main_window()).isEmpty());

    opcje.kontrolki.set_text("cb_Language", "english");
    opcje.control_changed("cb_Language");
    QCOMPARE(opcje.jezyk(), std::string("english"));
    for (const char* nazwa : {"Form1", "tImport", "tkolizje", "tcopy", "tObjectProp", "toslonowe", "tTerrainDesc",
                              "tBoundaryDesc", "topcje"}) {
      zen::platform::Form* f = okno(p, nazwa);
      QVERIFY2(f != nullptr, nazwa);
      QWidget* widok = nazwa == std::string("Form1") ? &app.views().main_window() : app.views().view_of(*f);
      QVERIFY2(widok != nullptr, nazwa);
      // The options dialog builds its pages when first asked for them.
      if (auto* opcje_widok = qobject_cast<zen::ui::OptionsView*>(widok)) opcje_widok->tv_Config();
      QStringList polskie = polskie_teksty(widok);
      // The language's own label names it in both languages on purpose.
      polskie.removeIf([](const QString& t) { return t.startsWith(QString::fromUtf8("cb_Language_Label: Język / Language:")); });
      QVERIFY2(polskie.isEmpty(), qPrintable(QString(nazwa) + ": " + polskie.join(" | ")));
    }

    const QString plik = qEnvironmentVariable("ZEN_SCREENSHOT");
    if (plik.isEmpty()) return;
    QVERIFY(p.Form1->otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    QWidget& glowne = app.views().main_window();
    glowne.resize(1400, 900);
    glowne.show();
    QVERIFY(QTest::qWaitForWindowExposed(&glowne));
    auto* strony = glowne.findChild<QTabWidget*>();
    QVERIFY(strony != nullptr);
    strony->setCurrentWidget(glowne.findChild<QWidget*>("ts_DrawingPreview"));
    QTest::qWait(1500);  // drawn and painted
    QVERIFY(glowne.grab().save(plik));
    // A second picture zoomed onto the table's title column, where its rows are read.
    auto* panel = glowne.findChild<zen::ui::Zoom_panel*>();
    QVERIFY(panel != nullptr);
    const QPoint od(panel->width() * 0 / 100 + 2, panel->height() * 47 / 100);
    const QPoint do_(panel->width() * 28 / 100, panel->height() * 67 / 100);
    QTest::mousePress(panel, Qt::LeftButton, {}, od);
    QTest::mouseMove(panel, do_);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, do_);
    QTest::qWait(800);
    QVERIFY(glowne.grab().save(QString(plik).replace(".png", "-table.png")));
  }
};

ZEN_UI_TEST_MAIN(EnglishTextsTest)

#include "english_texts_test.moc"

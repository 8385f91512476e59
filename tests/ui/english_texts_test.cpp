// With English chosen, no text a user reads in the main window or in the
// dialogs that build their own widgets holds a Polish letter: every caption,
// label, button, tab, menu and hint comes from the language file.
//
// Run with ZEN_SCREENSHOT=<file.png> under a real or virtual display, the test
// also keeps a picture of the English main window showing the drawing of an
// example project.
#include "configuration/ttopcje.h"
#include "exchange/ttimport.h"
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
#include <QTableWidget>
#include <QSet>
#include <QListWidget>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include "support/examples.h"
#include "test_home.h"
#include "until.h"

namespace {

// Every text a user reads under `root` (and on root): "name: text" pairs.
QList<QPair<QString, QString>> teksty(QWidget* root) {
  QList<QPair<QString, QString>> wynik;
  const auto dodaj = [&wynik](const QObject* o, const QString& tekst) {
    if (!tekst.isEmpty()) wynik.append({o->objectName(), tekst});
  };
  QList<QWidget*> widgety = root->findChildren<QWidget*>();
  widgety.prepend(root);
  for (const QWidget* w : widgety) {
    dodaj(w, w->windowTitle());
    dodaj(w, w->toolTip());
    dodaj(w, w->statusTip());
    if (auto* l = qobject_cast<const QLabel*>(w)) dodaj(w, l->text());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) dodaj(w, b->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) dodaj(w, g->title());
    if (auto* m = qobject_cast<const QMenu*>(w)) dodaj(w, m->title());
    if (auto* t = qobject_cast<const QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) dodaj(w, t->tabText(i));
    if (auto* c = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) dodaj(w, c->itemText(i));
    if (auto* t = qobject_cast<const QTreeWidget*>(w))
      for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(t)); *it != nullptr; ++it) dodaj(w, (*it)->text(0));
    if (auto* l = qobject_cast<const QListWidget*>(w))
      for (int i = 0; i < l->count(); ++i) dodaj(w, l->item(i)->text());
    if (auto* t = qobject_cast<const QTableWidget*>(w))
      for (int c = 0; c < t->columnCount(); ++c)
        if (const QTableWidgetItem* h = t->horizontalHeaderItem(c)) dodaj(w, h->text());
  }
  for (const QAction* a : root->findChildren<QAction*>()) {
    dodaj(a, a->text());
    dodaj(a, a->toolTip());
    dodaj(a, a->statusTip());
  }
  return wynik;
}

// "name: text" of every text under `root` (and of root) that holds a Polish letter
// or is the node filter's Polish "do:", which has none.
QStringList polskie_teksty(QWidget* root) {
  static const QRegularExpression litery(QString::fromUtf8("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]|^do:$"));
  QStringList znalezione;
  for (const auto& [nazwa, tekst] : teksty(root))
    if (tekst.contains(litery)) znalezione << nazwa + ": " + tekst;
  return znalezione;
}

// The values of a language file, without their menu-letter marks.
QSet<QString> wartosci_jezyka(const QString& plik) {
  QSet<QString> wynik;
  QFile f(plik);
  if (!f.open(QIODevice::ReadOnly)) return wynik;
  for (const QString& linia : QString::fromUtf8(f.readAll()).split('\n')) {
    const qsizetype rowna = linia.indexOf('=');
    if (rowna <= 0 || linia.startsWith('[')) continue;
    QString w = linia.mid(rowna + 1).trimmed();
    w.remove('&');
    if (!w.isEmpty()) wynik.insert(w);
  }
  return wynik;
}

// "name: text" of every text under `root` that only the English language
// file has: an English caption left in the Polish interface.
QStringList angielskie_teksty(QWidget* root) {
  static const QSet<QString> angielskie = [] {
    QSet<QString> a = wartosci_jezyka(ZEN_SOURCE_DATA_DIR "/lang/english.lng");
    a.subtract(wartosci_jezyka(ZEN_SOURCE_DATA_DIR "/lang/polski.lng"));
    // Deliberately alike in both languages: unit symbols, marks and names.
    for (const char* wspolne : {"m", "mm", "m2", "m3", "%", "OK", "DXF", "RMS", "E-mail", "X", "Y", "Z", "Zentaril"})
      a.remove(QString::fromUtf8(wspolne));
    return a;
  }();
  QStringList znalezione;
  for (const auto& [nazwa, tekst] : teksty(root)) {
    QString t = tekst;
    t.remove('&');
    if (angielskie.contains(t.trimmed())) znalezione << nazwa + ": " + tekst;
  }
  return znalezione;
}

// The view of window `nazwa`, its pages built.
QWidget* widok_okna(zen::ui::Application& app, zen::platform::Form* f) {
  if (f == nullptr) return nullptr;
  QWidget* widok = f == app.program().Form1.get() ? &app.views().main_window() : app.views().view_of(*f);
  // The options dialog builds its pages when first asked for them.
  if (auto* opcje_widok = qobject_cast<zen::ui::OptionsView*>(widok)) opcje_widok->tv_Config();
  return widok;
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
    // The choice is kept for the next start: the next test starts in Polish again.
    struct PoPolsku {
      zen::Ttopcje& opcje;
      ~PoPolsku() {
        opcje.kontrolki.set_text("cb_Language", "polski");
        opcje.control_changed("cb_Language");
      }
    } po_polsku{opcje};
    for (const char* nazwa : {"Form1", "tImport", "tkolizje", "tcopy", "tObjectProp", "toslonowe", "tTerrainDesc",
                              "tBoundaryDesc", "topcje", "tPipeSystem", "tMedia", "tKosztorys"}) {
      zen::platform::Form* f = okno(p, nazwa);
      QVERIFY2(f != nullptr, nazwa);
      QWidget* widok = widok_okna(app, f);
      QVERIFY2(widok != nullptr, nazwa);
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
    QVERIFY(zen::test::exposed(&glowne));
    auto* strony = glowne.findChild<QTabWidget*>();
    QVERIFY(strony != nullptr);
    strony->setCurrentWidget(glowne.findChild<QWidget*>("ts_DrawingPreview"));
    UNTIL_VERIFY(p.Form1->podglad.DXF_main != nullptr && p.Form1->podglad.database_loaded);  // drawn
    zen::test::settle();  // painted
    QVERIFY(glowne.grab().save(plik));
    // A second picture zoomed onto the table's title column, where its rows are read.
    auto* panel = glowne.findChild<zen::ui::Zoom_panel*>();
    QVERIFY(panel != nullptr);
    const QPoint od(panel->width() * 0 / 100 + 2, panel->height() * 47 / 100);
    const QPoint do_(panel->width() * 28 / 100, panel->height() * 67 / 100);
    QTest::mousePress(panel, Qt::LeftButton, {}, od);
    QTest::mouseMove(panel, do_);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, do_);
    zen::test::settle();
    QVERIFY(glowne.grab().save(QString(plik).replace(".png", "-table.png")));
  }

  // The Polish interface speaks Polish only: no caption that only the English
  // language file has is left in the windows.
  void noEnglishCaptionIsLeftInPolish() {
    zen::ui::Application app({});
    app.start();
    zen::Program& p = app.program();
    QCOMPARE(p.okno_opcji->jezyk(), std::string("polski"));
    // The check sees an English caption at all.
    QWidget proba;
    new QLabel("Set as default", &proba);
    QCOMPARE(angielskie_teksty(&proba).size(), 1);
    for (const char* nazwa : {"Form1", "tPipeSystem", "tObjectProp", "tImport", "tMedia", "tKosztorys", "tkolizje"}) {
      QWidget* widok = widok_okna(app, okno(p, nazwa));
      QVERIFY2(widok != nullptr, nazwa);
      // The import dialog lists its columns once shown.
      if (std::string(nazwa) == "tImport") p.tImport->FormShow();
      if (auto* r = dynamic_cast<zen::ui::RefreshableView*>(widok)) r->odswiez();
      const QStringList angielskie = angielskie_teksty(widok);
      QVERIFY2(angielskie.isEmpty(), qPrintable(QString(nazwa) + ": " + angielskie.join(" | ")));
    }
  }
};

ZEN_UI_TEST_MAIN(EnglishTextsTest)

#include "english_texts_test.moc"

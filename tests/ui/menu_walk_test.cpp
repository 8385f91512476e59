// A user's walk through the main window: every command of its menus, pop-up
// menus and tool bars is run once; each window it opens is noted and closed
// with Escape. Every window of the program must be opened by some command,
// save those reached only from inside another window (listed below with
// where they are reached from).
#include "model/project.h"
#include "model/warnings.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/views.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <QtTest>

#include "test_home.h"
#include "three_nodes.h"
#include "until.h"

#include <memory>

namespace {

// The program's windows by their class names, in the order of their creation.
const QStringList& wszystkie_okna() {
  static const QStringList okna = {
#define ZEN_WINDOW(klasa, nazwa) QStringLiteral(#klasa),
#include "program/windows_list.inc"
#undef ZEN_WINDOW
  };
  return okna;
}

// Windows no command of the main window opens: each is reached from inside
// another window, or only once a file has been chosen in a file dialog.
const QSet<QString> kOknaZInnychOkien = {
    "TForm1",                // the main window itself
    "TtPreview",             // the preview page's own floating window
    "Ttkolory",              // the options' colour cells
    "TtMedia",               // the options' media grid
    "Ttcols",                // the node grid's column titles
    "TtNewValue",            // the node grid's "Zmień wartość"
    "Ttcopy",                // the crossings editor's link, "Wklej z..." with a second profile
    "TtGeo",                 // the cross-sections editor's soil layers
    "TtKosztorysPoz",        // the estimate window's positions
    "TtKosztorysProp",       // the estimate window's properties
    "TtKosztorysOptions",    // the estimate window's options
    "TtKosztorysAlias",      // the estimate window's aliases
    "TtAdd",                 // the estimate window's additions
    "TtSearch",              // the estimate window's catalogue search
    "TtMaterials",           // the estimate window's materials
    "TtMaterialProp",        // the materials window's entries
    "TtObjectProp",          // the object list's entries and the object commands
    "Ttarmatura",            // the object dialog's fittings
    "TtPipesParams",         // the pipe-system window's entries
    "Ttwstaw_tab",           // the node grid's paste of a table
    "TtDXFImport",           // the import of a chosen DXF file
    "TtImport",              // the import of a chosen file
    "Ttustawienia_wydruku",  // printing, with a printer installed
};

// Commands whose effect reaches outside the program, or ends it.
const QSet<QString> kPominiete = {"a_Exit", "a_DrawOpenCad", "a_Upgrades", "mi_PrinterSetup"};

}  // namespace

class MenuWalkTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  QStringList otwarte_;
  QStringList nie_zamkniete_;

  // Windows sent Escape, and at which look.
  QList<QPair<QPointer<QWidget>, qint64>> czekajace_;
  qint64 spojrzenia_ = 0;

  // Closes whatever modal window is up with Escape, noting it; one that is
  // still up a few looks after its Escape (the events it posted are through
  // by then) is noted too, and closed otherwise.
  void zamknij_modalne() {
    ++spojrzenia_;
    czekajace_.removeIf([](const auto& c) { return c.first.isNull() || !c.first->isVisible(); });
    QWidget* m = QApplication::activeModalWidget();
    if (m == nullptr || !m->isVisible()) return;
    const QString nazwa = m->objectName().isEmpty() ? QString(m->metaObject()->className()) : m->objectName();
    for (const auto& c : czekajace_) {
      if (c.first != m) continue;
      if (spojrzenia_ - c.second < 5) return;
      nie_zamkniete_ << nazwa;
      czekajace_.removeIf([m](const auto& k) { return k.first == m; });
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
      else m->close();
      return;
    }
    czekajace_.append({QPointer<QWidget>(m), spojrzenia_});
    m->installEventFilter(this);
    otwarte_ << nazwa;
    QWidget* cel = QApplication::focusWidget();
    if (cel == nullptr || cel->window() != m) cel = m;
    QTest::keyClick(cel, Qt::Key_Escape);
  }

  // The current profile has three nodes, a crossing and a warning (the
  // editors open only over two nodes at least, the warnings window only over
  // a warning), and the data page is up.
  void przygotuj() {
    zen::Program& p = app_->program();
    if (p.odcinki.empty()) return;
    zen::odcinek& o = p.odcinki.at(p.biezacy_odcinek);
    if (o.wezly.size() < 2) trzy_wezly(p, o);
    // Commands before may have taken the crossing with its node.
    if (o.kolizje.empty()) {
      zen::kolizja k;
      k.medium = "gaz";
      k.wezel_id = o.wezly.front().id;
      k.odleglosc = 10;
      k.rzedna_dna = o.wezly.front().dno.s2;
      k.srednica = 300;
      o.kolizje = {k};
    }
    // A warning stands in the list, so the warnings window has its command.
    if (p.lista_ostrzezen.empty())
      zen::error_add(p, {u'u', "uwaga", "[profil] ostrzeżenie", p.biezacy_odcinek, 0, zen::kolor_ostrzezenia});
    QWidget& glowne = app_->views().main_window();
    auto* strony = glowne.findChild<QTabWidget*>("PageControl1");
    QWidget* dane = strony ? glowne.findChild<QWidget*>("ts_Data") : nullptr;
    if (strony && dane && strony->currentWidget() != dane) {
      const int i = strony->indexOf(dane);
      QTest::mouseClick(strony->tabBar(), Qt::LeftButton, {}, strony->tabBar()->tabRect(i).center());
    }
  }

protected:
  // A window hidden has closed: it no longer waits, though it may be shown again at once.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) czekajace_.removeIf([watched](const auto& c) { return c.first == watched; });
    return QObject::eventFilter(watched, event);
  }

private slots:
  void initTestCase() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
  }
  void cleanupTestCase() { app_.reset(); }

  void everyWindowOpensFromTheMainWindowAndClosesWithEscape() {
    QWidget& glowne = app_->views().main_window();
    glowne.show();
    QVERIFY(zen::test::exposed(&glowne));
    QTimer straznik;
    connect(&straznik, &QTimer::timeout, this, [this] { zamknij_modalne(); });
    straznik.start(50);

    // The commands of the menu bar, the pop-up menus and the tool bars, once each.
    QList<QAction*> polecenia;
    QSet<QAction*> widziane;
    const auto dodaj = [&](QAction* a) {
      if (a == nullptr || a->isSeparator() || a->menu() != nullptr || widziane.contains(a)) return;
      widziane.insert(a);
      polecenia << a;
    };
    for (QMenu* m : glowne.findChildren<QMenu*>())
      for (QAction* a : m->actions()) dodaj(a);
    for (QToolBar* t : glowne.findChildren<QToolBar*>())
      for (QAction* a : t->actions()) dodaj(a);
    QVERIFY(polecenia.size() > 20);

    // Twice over: some commands are enabled by what others did (the warnings
    // a crossing gives once shown).
    for (QAction* a : polecenia + polecenia) {
      if (kPominiete.contains(a->objectName()) || !a->isVisible()) continue;
      przygotuj();
      QSet<QWidget*> przed;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) przed.insert(w);
      // A menu's commands follow its state as it opens.
      if (auto* m = qobject_cast<QMenu*>(a->parent())) emit m->aboutToShow();
      if (!a->isEnabled()) continue;
      a->trigger();
      zen::test::settle();
      // A dialog shown without a modal loop is closed the same way; a window
      // that is no dialog (the floating preview) by its frame's close.
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || przed.contains(w) || qobject_cast<QMenu*>(w) != nullptr) continue;
        otwarte_ << w->objectName();
        if (qobject_cast<QDialog*>(w) != nullptr) QTest::keyClick(w, Qt::Key_Escape);
        else w->close();
        if (w->isVisible()) {
          nie_zamkniete_ << w->objectName();
          w->close();
        }
      }
    }
    straznik.stop();

    QStringList bez_polecenia;
    for (const QString& okno : wszystkie_okna())
      if (!otwarte_.contains(okno) && !kOknaZInnychOkien.contains(okno)) bez_polecenia << okno;
    QVERIFY2(bez_polecenia.isEmpty(), qPrintable("no command opens: " + bez_polecenia.join(", ") +
                                                 "; opened: " + otwarte_.join(", ")));
    nie_zamkniete_.removeDuplicates();
    QVERIFY2(nie_zamkniete_.isEmpty(), qPrintable("Escape does not close: " + nie_zamkniete_.join(", ")));
  }
};

ZEN_UI_TEST_MAIN(MenuWalkTest)

#include "menu_walk_test.moc"

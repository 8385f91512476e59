// The object library, the manholes window and the insert-object menu, driven
// as a person would. With ZEN_SHOTS naming a folder, each window is also
// saved there as a picture.
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "objects/ttobjects.h"
#include "objects/ttsumps.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/library_views.h"
#include "ui/views.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "node_row_click.h"
#include "test_home.h"
#include "until.h"
#include "while_open.h"

#include <memory>

// Drives the object library, the manholes window and the insert menu of a running application
// through simulated keys, clicks and action triggers, then checks both the widgets and the
// program's data. Before each test a new application is started with an emptied object folder and
// a profile of three nodes, the middle one clicked. The two window tests share a pattern: the
// steps to run inside the window are handed over first, then the menu action opens it, and the
// model is checked once it has closed.
class LibraryViewsTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  // Points into app_, so it is valid only from init until cleanup resets app_.
  zen::Program* p_ = nullptr;

  // The path is joined without a slash, so katalog_konfiguracji has to end in one. The [object]
  // header is written here and callers pass just the keys below it. A failed open marks the test
  // as failed but returns from this helper alone.
  void zeo(const QString& nazwa, const QByteArray& klucze) {
    const QString sciezka = QString::fromStdString(p_->katalog_konfiguracji) + "objects/" + nazwa;
    QDir().mkpath(QFileInfo(sciezka).path());
    QFile f(sciezka);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[object]\n" + klucze);
  }
  static void zdjecie(QWidget* w, const char* nazwa) {
    const QString folder = qEnvironmentVariable("ZEN_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    w->grab().save(folder + "/" + nazwa + ".png");
  }
  // Null when the main window has no action of that name; the insert menu test relies on this to
  // show that a hidden item is absent.
  QAction* akcja(const char* nazwa) {
    return app_->views().main_window().findChild<QAction*>(nazwa);
  }

private slots:
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    p_ = &app_->program();
    // A library of its own in place of the shipped one (the folder stays, as
    // the next start looks for it).
    const QString obiekty = QString::fromStdString(p_->katalog_konfiguracji) + "objects";
    QDir(obiekty).removeRecursively();
    QDir().mkpath(obiekty);
    QVERIFY(zen::test::exposed(&app_->views().main_window()));
    // Nodes at chainage 0, 10 and 20 with lengths 10, 10 and 0: each length reaches to the next
    // node, and the last has none to reach.
    p_->odcinki[0].wezly.clear();
    for (int i = 0; i < 3; ++i) {
      zen::wezel n = zen::czysty_wezel(*p_);
      n.id = static_cast<std::uint16_t>(i + 1);
      n.odl = 10.0 * i;
      n.dlug = i < 2 ? 10 : 0;
      p_->odcinki[0].wezly.push_back(n);
    }
    p_->Form1->odswiez_dane(0, 0, false);
    // Node index 1 becomes the current one, which the insert tests act on. Its grid row is 3, as
    // the nodes start at row 2.
    kliknij_wiersz_wezla(app_->views().main_window(), 1);
    QCOMPARE(p_->Form1->sg1.Row, 3);
  }
  void cleanup() {
    p_->flagi_projektu[zen::f_zmodyfikowany] = 0;
    app_.reset();
  }

  void aTankFromTheInsertMenuIsSearchedChosenAndPlaced() {
    // Three entries share the type osadnik, one of them hidden, and the fourth has another type.
    // The list therefore shows 2 and the label counts 2 found and 1 hidden, leaving the separator
    // out.
    zeo("tanks/a.zeo", "type=osadnik\nname=Osadnik Bio 2000\nproducer=Ekol\nlength=2000\ncolor=clLime\n");
    zeo("tanks/b.zeo", "type=osadnik\nname=Osadnik Eko 3000\nproducer=Ekol\nlength=3000\n");
    zeo("tanks/c.zeo", "type=osadnik\nname=Zbiornik wielokomorowy\nlength=2500\nhide=1\n");
    zeo("tanks/d.zeo", "type=separatort\nname=Separator tłuszczu 2\nlength=1200\n");
    QAction* wstaw = akcja("mi_SepticTank");
    QVERIFY(wstaw != nullptr);
    auto* v = qobject_cast<zen::ui::ObjectsView*>(app_->views().view_of(*p_->tObjects));
    QVERIFY(v != nullptr);
    // Set inside the callback and checked after the trigger: without it, a window that never
    // opened would skip every check in the callback and the test would still pass.
    bool bylo = false;
    while_open(v, [&] {
      bylo = true;
      QCOMPARE(v->lb_Kinds()->count(), 2);
      QCOMPARE(v->lb_Objects()->count(), 2);
      QCOMPARE(v->findChild<QLabel*>("l_Found")->text(), QString("Znaleziono: 2 oraz ukrytych: 1"));
      zdjecie(v, "library");
      // Typing narrows the list; Down in the search field moves the selection.
      v->e_Search()->setFocus();
      // Matching ignores case: "eko 3" finds "Osadnik Eko 3000" and drops "Osadnik Bio 2000".
      QTest::keyClicks(v->e_Search(), "eko 3");
      QCOMPARE(v->lb_Objects()->count(), 1);
      QTest::keyClick(v->e_Search(), Qt::Key_Down);
      QCOMPARE(v->lb_Objects()->currentRow(), 0);
      QTest::mouseClick(v->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
    });
    wstaw->trigger();
    QVERIFY(bylo);
    // The tank is a new node at index 1, making 3 + 1 = 4. Its comment is the library name, and
    // its length of 3000 in the file becomes 3.0 in the node.
    QCOMPARE(p_->odcinki[0].wezly.size(), std::size_t{4});
    QCOMPARE(QString::fromStdString(p_->odcinki[0].wezly[1].kom), QString("Osadnik Eko 3000"));
    QCOMPARE(p_->odcinki[0].wezly[1].dlug, 3.0);
    QVERIFY(p_->biblioteka_obiektow.empty());
  }

  void theManholesWindowListsFiltersAndDeletes() {
    for (int i = 0; i < 3; ++i) {
      zen::mat_studzienka s;
      // Diameters 1000, 1200 and 1400, so that a lower limit typed as 1.1, meaning 1100, leaves
      // the last two.
      s.diameter = static_cast<std::uint16_t>(1000 + 200 * i);
      s.main.nazwa = "Studnia " + std::to_string(i + 1);
      p_->biezacy_projekt.studzienki_projektu.push_back(s);
    }
    // Ties the first manhole to node S1, which makes it the one in use; the other two stay unused.
    p_->odcinki[0].wezly[1].obiekt = "sump";
    p_->odcinki[0].wezly[1].wez = "S1";
    p_->biezacy_projekt.studzienki_projektu[0].adds.wezly = "S1";
    auto* v = qobject_cast<zen::ui::SumpsView*>(app_->views().view_of(*p_->tSumps));
    QVERIFY(v != nullptr);
    bool bylo = false;
    while_open(v, [&] {
      bylo = true;
      QCOMPARE(v->lb_sumps()->count(), 3);
      QCOMPARE(v->findChild<QLabel*>("sb")->text(), QString("3/3"));
      zdjecie(v, "manholes");
      // A diameter that is not a number yet filters nothing and is marked.
      auto* od = v->findChild<QLineEdit*>("e_ShowDiameterFrom");
      QTest::keyClicks(od, "-");
      QCOMPARE(v->lb_sumps()->count(), 3);
      QVERIFY(!od->styleSheet().isEmpty());
      od->clear();
      QTest::keyClicks(od, "x");  // the real-number filter refuses it
      QCOMPARE(od->text(), QString());
      // A typed point is the locale's separator, as shown and as filtered.
      QTest::keyClicks(od, "1.1");
      QCOMPARE(od->text(), "1" + QLocale::system().decimalPoint() + "1");
      QCOMPARE(v->lb_sumps()->count(), 2);
      zdjecie(v, "manholes-filtered");
      od->selectAll();
      QTest::keyClick(od, Qt::Key_Backspace);
      QCOMPARE(v->lb_sumps()->count(), 3);
      // Delete on the list deletes the selected manhole (the first asks, as it is used).
      v->lb_sumps()->setFocus();
      // The last manhole is unused, so it goes without a question. The selection then falls back
      // from row 2 to row 1, the new last row.
      v->lb_sumps()->setCurrentRow(2);
      QTest::keyClick(v->lb_sumps(), Qt::Key_Delete);
      QCOMPARE(v->lb_sumps()->count(), 2);
      QCOMPARE(v->lb_sumps()->currentRow(), 1);
      // Closes the window so that the trigger below can return. The deletion stands even though
      // the window is rejected, as the size of 2 shows afterwards.
      v->reject();
    });
    akcja("a_Sumps")->trigger();
    QVERIFY(bylo);
    QCOMPARE(p_->biezacy_projekt.studzienki_projektu.size(), std::size_t{2});
  }

  // The first of four manholes dragged with the mouse onto the last: the
  // order becomes 2, 3, 4, 1, the dragged manhole stays the chosen one, and
  // the saved project holds the new order.
  void aManholeDraggedOntoAnotherStaysChosenInItsNewPlace() {
    for (int i = 0; i < 4; ++i) {
      zen::mat_studzienka s;
      s.diameter = 1000;
      s.main.nazwa = "Studnia " + std::to_string(i + 1);
      p_->biezacy_projekt.studzienki_projektu.push_back(s);
    }
    // Reads the project's list anew at each call, so the same helper serves after the drag and
    // after the reload.
    const auto nazwy = [&] {
      QStringList n;
      for (const auto& s : p_->biezacy_projekt.studzienki_projektu) n << QString::fromStdString(s.main.nazwa);
      return n;
    };
    auto* v = qobject_cast<zen::ui::SumpsView*>(app_->views().view_of(*p_->tSumps));
    QVERIFY(v != nullptr);
    bool bylo = false;
    while_open(v, [&] {
      bylo = true;
      QListWidget* l = v->lb_sumps();
      QCOMPARE(l->count(), 4);
      const auto srodek = [&](int r) { return l->visualItemRect(l->item(r)).center(); };
      QTest::mousePress(l->viewport(), Qt::LeftButton, {}, srodek(0));
      QCOMPARE(l->currentRow(), 0);
      // The pointer passes over each row in turn rather than jumping from the first to the last.
      for (int krok = 1; krok <= 3; ++krok) QTest::mouseMove(l->viewport(), srodek(krok));
      QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, srodek(3));
      QCOMPARE(nazwy(), (QStringList{"Studnia 2", "Studnia 3", "Studnia 4", "Studnia 1"}));
      QCOMPARE(l->currentRow(), 3);
      QCOMPARE(l->selectedItems().size(), 1);
      QCOMPARE(l->row(l->selectedItems().front()), 3);
      // The program's own index has to follow the widget's row, or later actions would apply to a
      // different manhole.
      QCOMPARE(p_->tSumps->lb_sumps_ItemIndex, 3);
      v->reject();
    });
    akcja("a_Sumps")->trigger();
    QVERIFY(bylo);
    QTemporaryDir dir;
    // The path is set beforehand so that saving has a file to write to.
    p_->plik_projektu = (dir.path() + "/studnie.zen").toStdString();
    akcja("a_ProjectSave")->trigger();
    // Emptied before loading, so the names compared below can come only from the saved file.
    p_->biezacy_projekt.studzienki_projektu.clear();
    QVERIFY(p_->Form1->otworz(p_->plik_projektu, false));
    QCOMPARE(nazwy(), (QStringList{"Studnia 2", "Studnia 3", "Studnia 4", "Studnia 1"}));
  }

  void theInsertMenuShowsItsItems() {
    auto* menu = app_->views().main_window().findChild<QMenu*>("mi_ObjectInsert");
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->title(), QString("Wstaw &obiekt"));
    QCOMPARE(akcja("mi_Sump")->text(), QString("Studzienka"));
    QVERIFY(akcja("mi_Tank") == nullptr);  // hidden items are not in the menu
    auto* inne = menu->findChild<QMenu*>("mi_Other");
    QVERIFY(inne != nullptr);
    // Acts on the node chosen in init: the keyword is stored in node 1 itself.
    akcja("mi_BuildingEntrance")->trigger();
    QCOMPARE(QString::fromStdString(p_->odcinki[0].wezly[1].obiekt), QString("wejscie do budynku"));
    if (!qEnvironmentVariable("ZEN_SHOTS").isEmpty()) {
      // popup returns at once, unlike exec, so the menu can be drawn, saved as a picture and
      // hidden from here.
      menu->popup(app_->views().main_window().mapToGlobal(QPoint(200, 40)));
      zen::test::settle();
      zdjecie(menu, "insert-menu");
      menu->hide();
    }
  }
};

ZEN_UI_TEST_MAIN(LibraryViewsTest)
#include "library_views_test.moc"

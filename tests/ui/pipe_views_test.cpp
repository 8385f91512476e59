// The pipe-system views: the fittings picker's lists, the pipe table's group
// shading and edits, and the pipe-systems list, each driven through its widgets.
#include "annotations/ttarmatura.h"
#include "annotations/ttpipesparams.h"
#include "annotations/ttpipesystem.h"
#include "objects/ttobjectprop.h"
#include "program/program.h"
#include "model/project.h"
#include "ui/application.h"
#include "ui/object_views.h"
#include "ui/pipe_views.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "test_home.h"
#include "until.h"
#include "while_open.h"

#include <memory>

// Runs one Application for the whole class and checks its views against the project data behind
// them. A test writes its data into the program's project, calls FormShow on the form, fetches the
// view through widok and refreshes it, then acts on the widgets and compares them with what is
// stored. The index test instead walks the user's path from the main window through nested
// dialogs. The project keeps its data from one test to the next, so a test must set up the lists
// it counts.
class PipeViewsTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  // The cast yields null when the form's view is not a View, so callers check the result before
  // using it.
  template <class View>
  View* widok(zen::platform::Form& f) {
    return dynamic_cast<View*>(app_->views().view_of(f));
  }
  static void zdjecie(QWidget* w, const char* nazwa) {
    // With the variable unset or empty no picture is taken and the run writes no image files.
    const QByteArray kat = qgetenv("ZEN_SHOT_DIR");
    if (kat.isEmpty()) return;
    zen::test::settle();
    // QPixmap::save creates no folders, so the path has to exist before it is called.
    QDir().mkpath(QString::fromUtf8(kat));
    w->grab().save(QString::fromUtf8(kat) + "/" + nazwa);
  }

private slots:
  void initTestCase() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
  }
  void cleanupTestCase() { app_.reset(); }

  void fittingsListsInsertAndDelete() {
    zen::Program& p = app_->program();
    zen::Ttarmatura& f = *p.tarmatura;
    // Each code ends in ";", so this text holds two fittings and the closing mark adds no empty
    // third row.
    p.biezacy_projekt.obiekt_roboczy.studzienka.fittings = "zas;zz;";
    f.rodzaj_listy = "sump";
    f.FormShow();
    auto* v = widok<zen::ui::ArmaturaView>(f);
    QVERIFY(v != nullptr);
    v->odswiez();
    v->show();
    auto* katalog = v->findChild<QListWidget*>("lb_catalog");
    auto* wybrana = v->findChild<QListWidget*>("lb_choosen");
    QCOMPARE(katalog->count(), 5);
    QCOMPARE(wybrana->count(), 2);
    // The current row of the chosen list marks where an insertion goes: with "zas" current, Enter
    // on catalogue row 1 puts "wod" in front of it.
    wybrana->setCurrentRow(0);
    katalog->setCurrentRow(1);
    QTest::keyClick(katalog, Qt::Key_Return);
    QCOMPARE(wybrana->count(), 3);
    QCOMPARE(f.tekst_armatury(), std::string("wod;zas;zz;"));
    zdjecie(v, "armatura.png");
    // Row 2 is the last one, so after its deletion the selection has to move up to row 1.
    wybrana->setCurrentRow(2);
    QTest::keyClick(wybrana, Qt::Key_Delete);
    QCOMPARE(f.tekst_armatury(), std::string("wod;zas;"));
    QCOMPARE(wybrana->currentRow(), 1);
    v->hide();
  }

  void pipeTableShadesGroupsAndTakesEdits() {
    zen::Program& p = app_->program();
    zen::TtPipesParams& f = *p.tPipesParams;
    // A reference into the project, so the check after OK reads what the form has stored there.
    zen::mat_rura_typosz& t = p.biezacy_projekt.obiekt_roboczy.typosz;
    t = {};
    // The four lists run in parallel, one entry per diameter. "|" splits an entry into table rows:
    // 110 has two lengths and two indexes, 160 one of each, which makes three rows.
    t.srednice = {"110", "160"};
    t.grubosci = {"3,2", "4,7"};
    t.dlugosci = {"3000|6000", "6000"};
    t.indeksy = {"A1|A2", "B1"};
    f.FormShow();
    auto* v = widok<zen::ui::PipesParamsView>(f);
    QVERIFY(v != nullptr);
    v->odswiez();
    v->show();
    QTableWidget* g = v->sag_Pipes();
    QCOMPARE(g->rowCount(), 3);
    QCOMPARE(g->item(2, 0)->text(), QString("160"));
    // Only the first row of the 110 group has a grey diameter cell; row 1 continues the group and
    // has no brush. Typing 125 there starts a group of its own, so that cell turns grey too.
    QCOMPARE(g->item(0, 0)->background().color(), QColor(0xF0, 0xF0, 0xF0));
    QVERIFY(g->item(1, 0)->background().style() == Qt::NoBrush);
    zdjecie(v, "rury.png");
    g->item(1, 0)->setText("125");
    QCOMPARE(g->item(1, 0)->background().color(), QColor(0xF0, 0xF0, 0xF0));
    g->setCurrentCell(2, 0);
    // Down on the last row appends an empty one. It never gets a diameter, and OK leaves it out of
    // the stored list.
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->rowCount(), 4);
    f.b_OKClick();
    QCOMPARE(t.srednice, (std::vector<std::string>{"110", "125", "160"}));
    v->hide();
  }

  // "|" joins a diameter's indexes where they are kept: typed into "Indeks"
  // it is refused with the reason under the grid, and OK keeps the index whole.
  void pipeTableRefusesABarInAnIndex() {
    zen::Program& p = app_->program();
    zen::TtPipesParams& f = *p.tPipesParams;
    zen::mat_rura_typosz t;
    t.main.kod = 1;
    t.main.nazwa = "PE100";
    t.srednice = {"110", "160"};
    t.grubosci = {"3,2", "4,7"};
    t.dlugosci = {"3000|6000", "6000"};
    t.indeksy = {"A1|A2", "B1"};
    p.biezacy_projekt.typoszeregi = {t};
    auto* systemy = widok<zen::ui::PipeSystemView>(*p.tPipeSystem);
    auto* wlasciwosci = widok<zen::ui::ObjectPropView>(*p.tObjectProp);
    auto* v = widok<zen::ui::PipesParamsView>(f);
    QVERIFY(systemy != nullptr && wlasciwosci != nullptr && v != nullptr);
    // "Systemy rur" from the main window; the system chosen, "Edytuj"; in
    // its properties the catalogue row's "..." opens the pipe table.
    bool tabela = false;
    // Each callback is set up before the click that opens its dialog, because that click returns
    // only after the dialog has closed. The nesting therefore follows the dialogs: list,
    // properties, pipe table.
    while_open(systemy, [&] {
      auto* lista = systemy->findChild<QListWidget*>("lb_System");
      QVERIFY(lista != nullptr && lista->count() == 1);
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
      while_open(wlasciwosci, [&] {
        QTableWidget* g = wlasciwosci->sag_ObjectProps();
        // The row is found by the start of its caption, so the test does not depend on its
        // position among the properties.
        const QList<QTableWidgetItem*> katalog = g->findItems("Katalog", Qt::MatchStartsWith);
        QVERIFY(!katalog.isEmpty());
        QTableWidgetItem* wartosc = g->item(katalog[0]->row(), 1);
        g->scrollToItem(wartosc);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(wartosc).center());
        auto* trzy_kropki = g->findChild<QToolButton*>("sb_ObjectParameters");
        QVERIFY(trzy_kropki != nullptr);
        UNTIL_VERIFY(trzy_kropki->isVisible());
        while_open(v, [&] {
          // Checks inside a callback that never ran cannot fail, so this flag is verified at the
          // end to prove that the pipe table did open.
          tabela = true;
          QTableWidget* rury = v->sag_Pipes();
          // Row 2 is the only row of diameter 160, and column 3 holds its index, "B1".
          QTest::mouseClick(rury->viewport(), Qt::LeftButton, {}, rury->visualItemRect(rury->item(2, 3)).center());
          QTest::keyClick(rury, Qt::Key_F2);
          auto* e = rury->findChild<QLineEdit*>();
          QVERIFY(e != nullptr);
          QTest::keyClick(e, Qt::Key_End);
          while (!e->text().isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
          QTest::keyClicks(e, "C|2");
          QCOMPARE(e->text(), QString("C2"));
          auto* powod = v->findChild<QLabel*>("sb_Hint");
          QVERIFY(powod != nullptr);
          QVERIFY(powod->text().contains("\"Indeks\""));
          QTest::keyClick(e, Qt::Key_Return);
          UNTIL_COMPARE(rury->item(2, 3)->text(), QString("C2"));
          QTest::mouseClick(v->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
        });
        QTest::mouseClick(trzy_kropki, Qt::LeftButton);
        QTest::mouseClick(wlasciwosci->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
      });
      // widgetForAction returns null for a toolbar that lacks the action, so only a toolbar
      // showing "a_Edit" is clicked.
      for (auto* pasek : systemy->findChildren<QToolBar*>())
        if (QWidget* b = pasek->widgetForAction(systemy->findChild<QAction*>("a_Edit"))) QTest::mouseClick(b, Qt::LeftButton);
      systemy->reject();
    });
    auto* a_PipeSystem = app_->views().main_window().findChild<QAction*>("a_PipeSystem");
    QVERIFY(a_PipeSystem != nullptr);
    a_PipeSystem->trigger();
    QVERIFY(tabela);
    const zen::mat_rura_typosz& zapisany = p.biezacy_projekt.typoszeregi.at(0);
    // The two rows of 110 are joined again into "A1|A2", and only the entry of 160 has changed,
    // from "B1" to "C2".
    QCOMPARE(zapisany.indeksy, (std::vector<std::string>{"A1|A2", "C2"}));
    QCOMPARE(zapisany.dlugosci, (std::vector<std::string>{"3000|6000", "6000"}));
  }

  void pipeSystemsListShowsNumberAndName() {
    zen::Program& p = app_->program();
    zen::TtPipeSystem& f = *p.tPipeSystem;
    // Systems left in the shared project by an earlier test would upset the count below.
    p.biezacy_projekt.typoszeregi.clear();
    for (int i = 0; i < 2; ++i) {
      zen::mat_rura_typosz t;
      t.main.kod = i + 1;
      t.main.nazwa = i == 0 ? "PVC-U SN8" : "PE100 SDR17";
      t.adds.producent = i == 0 ? "Rurex" : "Polimex";
      t.adds.kolor = i == 0 ? 0x0000FF : 0x00AA00;
      p.biezacy_projekt.typoszeregi.push_back(t);
    }
    // The code 2 refers to the second system, list row 1. Being used by this segment is what makes
    // that row bold.
    p.odcinki.at(0).main_typosz_id = 2;
    f.FormShow();
    auto* v = widok<zen::ui::PipeSystemView>(f);
    QVERIFY(v != nullptr);
    v->odswiez();
    v->show();
    auto* lista = v->findChild<QListWidget*>("lb_System");
    QCOMPARE(lista->count(), 2);
    QCOMPARE(lista->item(1)->text(), QString("2=PE100 SDR17"));
    lista->setCurrentRow(1);
    QCOMPARE(f.lb_System_ItemIndex, 1);
    QVERIFY(f.lb_SystemDrawItem(1).pogrubiona);
    zdjecie(v, "typoszeregi.png");
    v->hide();
    p.biezacy_projekt.typoszeregi.clear();
  }
};

ZEN_UI_TEST_MAIN(PipeViewsTest)
#include "pipe_views_test.moc"

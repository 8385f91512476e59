// The object property dialog and the treatment-plant page, driven with the
// keyboard and the mouse as a person would.
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "objects/ttobjectprop.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/object_views.h"
#include "ui/views.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "node_row_click.h"
#include "screenshot.h"
#include "test_home.h"
#include "until.h"
#include "while_open.h"

#include <memory>

class ObjectViewsTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::Program* p_ = nullptr;

  zen::wezel& w(std::size_t i) { return p_->odcinki[0].wezly[i]; }
  QString sep() const { return QString(QChar(p_->okno_opcji->separator)); }
  // Opens the editor of value row `row` (a grid row) with a click on the
  // value and F2, and returns it with its text selected.
  QLineEdit* edytuj(zen::ui::ObjectPropView* v, int row) {
    QTableWidget* g = v->sag_ObjectProps();
    QTableWidgetItem* item = g->item(row - 1, 1);
    g->scrollToItem(item);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(item).center());
    QTest::keyClick(g, Qt::Key_F2);
    auto* e = g->findChild<QLineEdit*>("sag_ObjectProps_editor");
    if (e != nullptr) e->selectAll();
    return e;
  }
  // Clicks the row of node `i` in the main window's node grid.
  void kliknij_wezel(int i) {
    kliknij_wiersz_wezla(app_->views().main_window(), i);
    QCOMPARE(p_->Form1->sg1.Row, i + 2);
  }
  // "Edytuj obiekt" of the main window's menu "Wstaw obiekt".
  void edytuj_obiekt() {
    auto* a = app_->views().main_window().findChild<QAction*>("a_ObjectEdit");
    QVERIFY(a != nullptr);
    a->trigger();
  }

private slots:
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    p_ = &app_->program();
    QVERIFY(zen::test::active(&app_->views().main_window()));
  }
  void cleanup() {
    p_->flagi_projektu[zen::f_zmodyfikowany] = 0;
    app_.reset();
  }

  void aManholeEditedByTypingAndByTheListThenOk() {
    p_->odcinki[0].wezly.clear();
    for (int i = 0; i < 2; ++i) {
      zen::wezel n = zen::czysty_wezel(*p_);
      n.id = static_cast<std::uint16_t>(i + 1);
      p_->odcinki[0].wezly.push_back(n);
    }
    w(1).obiekt = "sump";
    w(1).wez = "S1";
    zen::mat_studzienka s;
    s.adds.wezly = "S1";
    s.thickness = 150;
    p_->biezacy_projekt.studzienki_projektu = {s};
    p_->Form1->odswiez_dane(0, 0, false);
    kliknij_wezel(1);
    auto* v = qobject_cast<zen::ui::ObjectPropView*>(app_->views().view_of(*p_->tObjectProp));
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      QTableWidget* g = v->sag_ObjectProps();
      screenshot(v, "object_dialog");
      QCOMPARE(g->item(19, 1)->text(), "15" + sep() + "00");
      // Typing: the wall thickness in millimetres.
      QLineEdit* e = edytuj(v, 20);
      QVERIFY(e != nullptr);
      QTest::keyClicks(e, "16|");
      QCOMPARE(e->text(), QString("16"));
      QTest::keyClick(e, Qt::Key_Return);
      // The editor commits on its next turn of the event loop.
      UNTIL_COMPARE(g->findChild<QLineEdit*>("sag_ObjectProps_editor"), nullptr);
      QCOMPARE(g->item(19, 1)->text(), "16" + sep() + "00");
      // The list: an emptied count cell offers "brak" and "auto".
      e = edytuj(v, 19);
      QVERIFY(e != nullptr);
      QTest::keyClick(e, Qt::Key_Backspace);
      QVERIFY(v->lb_listy()->isVisible());
      QCOMPARE(v->lb_listy()->count(), 2);
      QCOMPARE(v->lb_listy()->item(0)->text(), QString("brak"));
      QTest::keyClick(e, Qt::Key_Down);
      QTest::keyClick(e, Qt::Key_Return);
      QVERIFY(!v->lb_listy()->isVisible());
      QCOMPARE(g->item(18, 1)->text(), QString("auto"));
      QTest::mouseClick(v->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
    });
    edytuj_obiekt();
    const zen::mat_studzienka& zapisana = p_->biezacy_projekt.studzienki_projektu.at(0);
    QCOMPARE(zapisana.thickness, std::uint16_t{160});
    QCOMPARE(zapisana.max_extension_count, std::int8_t{0});
    QCOMPARE(zapisana.inlets, std::string("1|2\x1E"));
  }

  // The manhole's "Typ" chosen from its list with Enter: the cell shows the
  // word chosen at once, and OK stores it.
  void aManholeKindChosenWithEnterShowsAtOnce() {
    p_->odcinki[0].wezly.clear();
    for (int i = 0; i < 2; ++i) {
      zen::wezel n = zen::czysty_wezel(*p_);
      n.id = static_cast<std::uint16_t>(i + 1);
      p_->odcinki[0].wezly.push_back(n);
    }
    w(1).obiekt = "sump";
    w(1).wez = "S1";
    zen::mat_studzienka s;
    s.adds.wezly = "S1";
    s.kind = u's';
    p_->biezacy_projekt.studzienki_projektu = {s};
    p_->Form1->odswiez_dane(0, 0, false);
    kliknij_wezel(1);
    auto* v = qobject_cast<zen::ui::ObjectPropView*>(app_->views().view_of(*p_->tObjectProp));
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      QTableWidget* g = v->sag_ObjectProps();
      constexpr int kTyp = 21;  // the grid row of "Typ" among the manhole's rows
      QCOMPARE(g->item(kTyp, 0)->text(), QString("Typ"));
      QCOMPARE(g->item(kTyp, 1)->text(), QString("standard"));
      // A click on the value, F2, and the word rubbed out: the list opens.
      g->scrollToItem(g->item(kTyp, 1));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(kTyp, 1)).center());
      QTest::keyClick(g, Qt::Key_F2);
      auto* e = g->findChild<QLineEdit*>("sag_ObjectProps_editor");
      QVERIFY(e != nullptr);
      QTest::keyClick(e, Qt::Key_End);
      while (!e->text().isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
      QVERIFY(v->lb_listy()->isVisible());
      QCOMPARE(v->lb_listy()->item(1)->text(), QString("rozdzielcza"));
      QTest::keyClick(e, Qt::Key_Down);
      QTest::keyClick(e, Qt::Key_Return);
      QVERIFY(!v->lb_listy()->isVisible());
      QCOMPARE(g->item(kTyp, 1)->text(), QString("rozdzielcza"));
      QTest::mouseClick(v->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
    });
    edytuj_obiekt();
    QCOMPARE(p_->biezacy_projekt.studzienki_projektu.at(0).kind, u'r');
  }

  void theTrenchLengthSliderChangesTheLabel() {
    auto& okno = app_->views().main_window();
    auto* akcja = okno.findChild<QAction*>("a_SewageTreatmentPlant");
    QVERIFY(akcja != nullptr);
    auto* strony = okno.findChild<QTabWidget*>("PageControl1");
    auto* strona = okno.findChild<QWidget*>("ts_SewageTreatmentPlant");
    if (p_->Form1->ts_SewageTreatmentPlant.ts_SewageTreatmentPlant_TabVisible()) akcja->trigger();
    QVERIFY(!strony->isTabVisible(strony->indexOf(strona)));
    akcja->trigger();
    QVERIFY(strony->isTabVisible(strony->indexOf(strona)));
    QCOMPARE(strony->currentWidget(), strona);
    auto* suwak = strona->findChild<QSlider*>("tb_DrainageTrenchLength");
    auto* wymiary = strona->findChild<QLabel*>("l_DrainageDimensions");
    const int liczba = p_->okno_opcji->kontrolki.value({zen::kOknoGlowne, "tb_DrainageTrenchAmount"});
    suwak->setFocus();
    suwak->setValue(20);
    QCOMPARE(wymiary->text(), QString("%1x20 m").arg(liczba));
    QVERIFY(strona->findChild<QLabel*>("l_DrainageRealLength")->text().contains(QString::number(liczba * 20)));
    // The arrow keys pass between the track bars.
    QTest::keyClick(suwak, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), strona->findChild<QSlider*>("tb_DrainageTrenchAmount"));
    // The end-sump grids: one cell per line; a click on the first-sump grid
    // leaves only that line marked, on the last-sump grid it toggles.
    auto* pierwsze = strona->findChild<QTableWidget*>("sg_FirstSump");
    auto* ostatnie = strona->findChild<QTableWidget*>("sg_LastSump");
    QVERIFY(pierwsze != nullptr && ostatnie != nullptr);
    QCOMPARE(pierwsze->rowCount(), liczba);
    emit pierwsze->cellClicked(0, 0);
    emit pierwsze->cellClicked(liczba - 1, 0);
    const zen::GridCells& g = p_->okno_opcji->kontrolki.grid({zen::kOknoGlowne, "sg_FirstSump"});
    QCOMPARE(QString::fromStdString(g.cell(0, liczba - 1)), QString("+"));
    if (liczba > 1) QCOMPARE(QString::fromStdString(g.cell(0, 0)), QString());
    QCOMPARE(pierwsze->item(liczba - 1, 0)->text(), QString("+"));
    const QString przed = ostatnie->item(0, 0)->text();
    emit ostatnie->cellClicked(0, 0);
    QVERIFY(ostatnie->item(0, 0)->text() != przed);
    akcja->trigger();
    QVERIFY(!strony->isTabVisible(strony->indexOf(strona)));
  }

  // At every trench count the track bar allows, each end-sump cell shows
  // whole, one row high and in line from the top; a click on a cell marks
  // that trench's sump and leaves the grid where it was.
  void everyTrenchHasItsWholeEndSumpCell() {
    auto& okno = app_->views().main_window();
    auto* akcja = okno.findChild<QAction*>("a_SewageTreatmentPlant");
    auto* strona = okno.findChild<QWidget*>("ts_SewageTreatmentPlant");
    if (!p_->Form1->ts_SewageTreatmentPlant.ts_SewageTreatmentPlant_TabVisible()) akcja->trigger();
    auto* nitki = strona->findChild<QSlider*>("tb_DrainageTrenchAmount");
    auto* pierwsze = strona->findChild<QTableWidget*>("sg_FirstSump");
    auto* ostatnie = strona->findChild<QTableWidget*>("sg_LastSump");
    QVERIFY(nitki != nullptr && pierwsze != nullptr && ostatnie != nullptr);
    const zen::GridCells& g_pierwsze = p_->okno_opcji->kontrolki.grid({zen::kOknoGlowne, "sg_FirstSump"});
    const zen::GridCells& g_ostatnie = p_->okno_opcji->kontrolki.grid({zen::kOknoGlowne, "sg_LastSump"});
    const auto znak = [](const zen::GridCells& g, int r) { return QString::fromStdString(g.cell(0, r)); };
    // The track bar takes the focus from a click; Home then Up set the count.
    QTest::mouseClick(nitki, Qt::LeftButton);
    for (int n = 1; n <= 6; ++n) {
      QTest::keyClick(nitki, Qt::Key_Home);
      for (int i = 1; i < n; ++i) QTest::keyClick(nitki, Qt::Key_Up);
      QCOMPARE(nitki->value(), n);
      zen::test::settle();
      for (QTableWidget* t : {pierwsze, ostatnie}) {
        QCOMPARE(t->rowCount(), n);
        const int wiersz = t->rowHeight(0);
        QVERIFY(wiersz > 4);
        for (int r = 0; r < n; ++r) {
          QCOMPARE(t->rowHeight(r), wiersz);
          QCOMPARE(t->rowViewportPosition(r), r * wiersz);
          QVERIFY2(t->viewport()->rect().contains(t->visualItemRect(t->item(r, 0))),
                   qPrintable(QString("%1 lines, cell %2").arg(n).arg(r)));
        }
        // The grid shows its cells and nothing more.
        QCOMPARE(t->viewport()->height(), n * wiersz);
      }
      for (int r = 0; r < n; ++r) {
        QTest::mouseClick(pierwsze->viewport(), Qt::LeftButton, {}, pierwsze->visualItemRect(pierwsze->item(r, 0)).center());
        for (int i = 0; i < n; ++i) QCOMPARE(znak(g_pierwsze, i), i == r ? QString("+") : QString());
        QCOMPARE(pierwsze->visualItemRect(pierwsze->item(0, 0)).top(), 0);
        const QString przed = znak(g_ostatnie, r);
        QTest::mouseClick(ostatnie->viewport(), Qt::LeftButton, {}, ostatnie->visualItemRect(ostatnie->item(r, 0)).center());
        QVERIFY(znak(g_ostatnie, r) != przed);
        QCOMPARE(ostatnie->item(r, 0)->text(), znak(g_ostatnie, r));
        QCOMPARE(ostatnie->visualItemRect(ostatnie->item(0, 0)).top(), 0);
      }
    }
  }
};

ZEN_UI_TEST_MAIN(ObjectViewsTest)
#include "object_views_test.moc"

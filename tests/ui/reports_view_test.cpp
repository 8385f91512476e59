// The warnings and statistics windows show their forms: the owner-drawn
// warnings with their coloured boxes, the go-to on a click, the pop-up items
// that need the estimate window, and both pages of the statistics.
#include "configuration/ttopcje.h"
#include "documents/ttraport.h"
#include "documents/ttwarnings.h"
#include "mainwindow/tform1.h"
#include "model/warnings.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "program/windows.h"
#include "ui/reports_view.h"
#include "ui/views.h"
#include "fake_program.h"
#include "test_home.h"
#include "until.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QHeaderView>
#include <QtTest>

namespace {

struct Fixture : FakeProgram {
  Fixture() {
    program.Form1->FormShow();
    program.odcinki.resize(2);
    for (auto& o : program.odcinki) o.wezly.resize(3);
    program.odcinki[0].nazwa = "A";
    program.odcinki[1].nazwa = "B";
    program.Form1->tabs_odswiez(0);
    // Every cell of the grid filled but the second node's terrain.
    zen::TForm1& okno = *program.Form1;
    for (int c = 0; c < okno.sg1.ColCount; ++c)
      for (int w = 2; w < okno.sg1.RowCount; ++w) okno.sg1.set_Cells(c, w, "1");
    okno.sg1.set_Cells(okno.mapa_kolumn[zen::k_ter], 3, "");
  }
};

}  // namespace

class ReportsViewTest : public QObject {
  Q_OBJECT
private slots:
  void theWarningsListPaintsBoxesAndGoesToTheNode() {
    Fixture f;
    zen::error_add(f.program, {u'u', "u", "Głęboko", 1, 2, 0x00FF00});
    zen::TtWarnings& form = *f.program.tWarnings;
    form.FormShow();
    zen::ui::WarningsView view(form);
    view.resize(500, 300);
    view.show();
    QVERIFY(zen::test::exposed(&view));
    QListWidget* lista = view.lb_err();
    QCOMPARE(lista->count(), 2);  // the rule's warning, then the empty cell
    QCOMPARE(lista->item(0)->text(), QString("0=u | Głęboko"));
    QCOMPARE(lista->visualItemRect(lista->item(0)).height(), 18);
    const QImage obraz = lista->viewport()->grab().toImage();
    QCOMPARE(obraz.pixelColor(3, 3), QColor(0, 255, 0));    // the rule's green box
    QCOMPARE(obraz.pixelColor(3, 18 + 3), QColor(255, 0, 0));  // an empty cell's red box
    QCOMPARE(obraz.pixelColor(obraz.width() - 3, 3), QColor(Qt::white));

    // A click goes to the warning's profile and node.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    QCOMPARE(form.lb_err_ItemIndex, 0);
    QCOMPARE(f.program.Form1->tab_index, 1);
    QCOMPARE(f.program.Form1->sg1.Row, 4);

    // The estimate's repair items stay hidden while no estimate window shows.
    QMenu* menu = view.pm_Warnings();
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QVERIFY(!menu->findChild<QAction*>("a_AddPositionToRMS")->isVisible());
    QVERIFY(menu->findChild<QAction*>("mi_Copy2Clipboard")->isVisible());
    menu->findChild<QAction*>("mi_Copy2Clipboard")->trigger();
    QVERIFY(QString::fromStdString(f.fakes.clipboard.content).startsWith("0=u | Głęboko\r\n1="));
  }

  void theStatisticsShowBothPages() {
    Fixture f;
    zen::projekt& p = f.program.biezacy_projekt;
    p.stat_dlugosc = 42.5;
    p.materialy.push_back({{"Rura", 1, 40, 12, 0}, {}});
    zen::Ttraport& form = *f.program.traport;
    form.wypelnij_liste_profili();
    form.FormShow(false);
    zen::ui::StatisticsView view(form);
    view.resize(600, 500);
    view.show();
    QVERIFY(zen::test::exposed(&view));
    QCOMPARE(view.lb_ProfileList()->count(), 3);
    QCOMPARE(view.lb_ProfileList()->currentIndex(), 2);
    QCOMPARE(view.sag_Stat()->item(8, 2)->text(), QString("42,50"));
    QCOMPARE(view.sag_Stat()->item(8, 0)->text(), QString("Długość"));
    QVERIFY(!view.cb_NetworkType()->isEnabled());
    QVERIFY(!view.sb_GoToNode()->isEnabled());
    view.sag_Stat()->setCurrentCell(10, 0);
    QMetaObject::invokeMethod(view.sag_Stat(), "cellClicked", Q_ARG(int, 10), Q_ARG(int, 0));
    QVERIFY(view.sb_GoToNode()->isEnabled());

    view.PageControl1()->setCurrentIndex(1);
    QVERIFY(view.cb_NetworkType()->isEnabled());
    QVERIFY(!view.sb_GoToNode()->isEnabled());
    QTableWidget* mat = view.sag_mat();
    QCOMPARE(mat->item(0, 0)->text(), QString("Rura"));
    QCOMPARE(mat->item(0, 2)->text(), QString("m"));
    const int w = mat->viewport()->width();
    QCOMPARE(mat->columnWidth(0), qRound(w * 0.64) - 8);
    // The titles stand in a visible header; dragging the edge of the first
    // title widens its column.
    QHeaderView* naglowek = mat->horizontalHeader();
    QVERIFY(naglowek->isVisible());
    QCOMPARE(mat->horizontalHeaderItem(0)->text(), QString::fromStdString(form.sag_mat[0][0]));
    QVERIFY(!mat->horizontalHeaderItem(0)->text().isEmpty());
    const int przed = mat->columnWidth(0);
    const int y = naglowek->height() / 2;
    const QPoint krawedz(naglowek->sectionViewportPosition(0) + naglowek->sectionSize(0) - 1, y);
    QTest::mousePress(naglowek->viewport(), Qt::LeftButton, {}, krawedz);
    QTest::mouseMove(naglowek->viewport(), krawedz - QPoint(40, 0));
    QTest::mouseRelease(naglowek->viewport(), Qt::LeftButton, {}, krawedz - QPoint(40, 0));
    QCOMPARE(mat->columnWidth(0), przed - 40);

    // One profile: the network box is off again.
    view.lb_ProfileList()->setCurrentIndex(0);
    QVERIFY(!view.cb_NetworkType()->isEnabled());
    QCOMPARE(form.lb_ProfileList_ItemIndex, 0);
  }

  void theToolsMenuFollowsTheWarningsList() {
    Fixture f;
    zen::ui::MainWindowView view(f.program, *f.program.Form1);
    auto* warnings = view.findChild<QAction*>("a_Warnings");
    QVERIFY(warnings && view.findChild<QAction*>("a_UserWarnings") && view.findChild<QAction*>("a_Statistic"));
    zen::error_del(f.program, u'a');
    view.odswiez();
    QVERIFY(!warnings->isEnabled());
    zen::error_add(f.program, {u'r', "r", "promień", 0, 1, 0});
    view.odswiez();
    QVERIFY(warnings->isEnabled());
    // The rules of the options: one that fires opens the warnings window.
    zen::rule_def r;
    r.formula = "1>0";
    f.program.okno_opcji->zmienne.reguly_uzytkownika = {r};
    view.findChild<QAction*>("a_UserWarnings")->trigger();
    QCOMPARE(f.fakes.window_host.shown_modal, std::vector<std::string>{"TtWarnings"});
  }
};

ZEN_UI_TEST_MAIN(ReportsViewTest)
#include "reports_view_test.moc"

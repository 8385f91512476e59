// The view of the main window's data page: the node grid shows the form's
// texts, colours and titles, the side panel its rows, the profile tabs the
// profiles; drags, clicks, edits and keys reach the form's handlers.
#include "configuration/controls.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "model/recalc.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "test_home.h"
#include "until.h"

#include <memory>

class NodeGridViewTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::TForm1* form_ = nullptr;
  zen::ui::DataPage* page_ = nullptr;

  QString cell(QTableView* v, int row, int col) const {
    return v->model()->data(v->model()->index(row, col)).toString();
  }
  // One blank node in the first profile, shown in the grid.
  void jeden_pusty_wezel() {
    zen::Program& p = app_->program();
    zen::wezel w = zen::czysty_wezel(p);
    w.id = 1;
    p.odcinki[0].wezly.push_back(w);
    form_->odswiez_dane(0, 0, false);
    QCoreApplication::processEvents();
  }

private slots:
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    form_ = app_->program().Form1.get();
    page_ = &app_->views().main_window().ts_Data();
    QVERIFY(zen::test::exposed(&app_->views().main_window()));
  }
  void cleanup() {
    app_.reset();
  }

  void gridShowsTheProfilesNodesAndThePanelItsColumns() {
    zen::Program& p = app_->program();
    p.odcinki[0].nazwa = "K1";
    for (int i = 0; i < 3; ++i) {
      zen::wezel w = zen::czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wez = "S" + std::to_string(i + 1);
      w.dlug = 20;
      w.ter = {101.5 - i, 101.5 - i};
      w.dno = {99.0 - 0.1 * i, 99.0 - 0.1 * i};
      w.fi = {200, 200};
      p.odcinki[0].wezly.push_back(w);
    }
    p.odcinki.push_back(zen::odcinek{});
    p.odcinki[1].nazwa = "K2";
    form_->tabs_odswiez(0);
    form_->przelicz(0, true, 255);
    QCoreApplication::processEvents();

    QTableView* sg1 = page_->sg1();
    QCOMPARE(sg1->model()->rowCount(), 3);
    QCOMPARE(sg1->model()->columnCount(), 14);
    QCOMPARE(sg1->model()->headerData(0, Qt::Horizontal).toString(), QString("Teren istn.\nm n.p.m."));
    const int wez = form_->mapa_kolumn[zen::k_wez];
    QCOMPARE(cell(sg1, 1, wez), QString("S2"));
    const QString sep(QChar(p.okno_opcji->separator));
    QCOMPARE(cell(sg1, 2, form_->mapa_kolumn[zen::k_ter]), "99" + sep + "50");
    QCOMPARE(cell(sg1, 1, form_->mapa_kolumn[zen::k_odl]), "20" + sep + "00");
    QCOMPARE(page_->tab_profile()->count(), 2);
    QCOMPARE(page_->tab_profile()->tabText(1), QString("[-] K2"));
    QCOMPARE(page_->tab_profile()->shape(), QTabBar::RoundedSouth);

    // The panel shows its columns for the current node.
    QVERIFY(page_->p_Panel()->isVisible());
    QCOMPARE(page_->sag_Panel()->model()->rowCount(), 13);
    QCOMPARE(cell(page_->sag_Panel(), 0, 0), QString("Linia"));
    QCOMPARE(page_->st_ProfileName()->text(), QString("K1 [1/2]"));

    // Selecting a cell in the view selects it in the form.
    sg1->setCurrentIndex(sg1->model()->index(2, wez));
    QCOMPARE(form_->sg1.Row, 4);
    QCOMPARE(form_->sg1.Col, wez);
    QCOMPARE(page_->l_NodeNo()->text(), QString("Węzeł [3/3]:"));

    // Another tab shows the other profile.
    page_->tab_profile()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QCOMPARE(p.biezacy_odcinek, std::uint16_t(1));
    QCOMPARE(sg1->model()->rowCount(), 1);
    QCOMPARE(cell(sg1, 0, wez), QString());
  }

  // A double-click on a cell of "dno", "zag" or "spad" switches the profile's
  // entry rule, also on a row that was not current: the first press of the
  // double-click makes the cell current and the grid is read again before the
  // second press comes. The panel shows the rule and "Zapisz" is on.
  void aDoubleClickInAColumnSwitchesTheEntryRule_data() {
    QTest::addColumn<int>("kolumna");
    QTest::addColumn<int>("regula");
    QTest::addColumn<bool>("klik_najpierw");
    QTest::newRow("spad, the double-click alone") << int(zen::k_spad) << 2 << false;
    QTest::newRow("spad, after its first click") << int(zen::k_spad) << 2 << true;
    QTest::newRow("zag") << int(zen::k_zag) << 1 << true;
    QTest::newRow("dno") << int(zen::k_dno) << 0 << true;
  }
  void aDoubleClickInAColumnSwitchesTheEntryRule() {
    QFETCH(int, kolumna);
    QFETCH(int, regula);
    QFETCH(bool, klik_najpierw);
    zen::Program& p = app_->program();
    for (int i = 0; i < 3; ++i) {
      zen::wezel w = zen::czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.dlug = 20;
      w.ter = {101.5 - i, 101.5 - i};
      w.dno = {99.0 - 0.1 * i, 99.0 - 0.1 * i};
      w.fi = {200, 200};
      p.odcinki[0].wezly.push_back(w);
    }
    // Another rule is in force, nothing is modified, the first node's terrain is current.
    const zen::ControlKey reczna{zen::kOknoGlowne, "rg_ManuallyValue"};
    p.okno_opcji->kontrolki.set_item_index(reczna, (regula + 1) % 3);
    form_->rg_ManuallyValueClick(false);
    form_->przelicz(0, true, 255);
    p.flagi_projektu[zen::f_zmodyfikowany] = 0;
    form_->a_ProjectSave_Enabled = false;
    form_->sg1SelectCell(form_->mapa_kolumn[zen::k_ter], 2);
    QCoreApplication::processEvents();
    QWidget& main = app_->views().main_window();
    QAction* zapisz = main.findChild<QAction*>("a_ProjectSave");
    QVERIFY(zapisz != nullptr);
    QVERIFY(!zapisz->isEnabled());
    QCOMPARE(p.odcinki[0].stala, std::uint8_t((regula + 1) % 3));

    // The third node's cell, as a user double-clicks it.
    QTableView* sg1 = page_->sg1();
    const QModelIndex cel = sg1->model()->index(2, form_->mapa_kolumn[kolumna]);
    QVERIFY(sg1->currentIndex() != cel);
    const QPoint gdzie = sg1->visualRect(cel).center();
    if (klik_najpierw) {
      QTest::mouseClick(sg1->viewport(), Qt::LeftButton, {}, gdzie);
      QCoreApplication::processEvents();  // the grid is read again between the presses
    }
    QTest::mouseDClick(sg1->viewport(), Qt::LeftButton, {}, gdzie);
    QTest::mouseRelease(sg1->viewport(), Qt::LeftButton, {}, gdzie);
    QCoreApplication::processEvents();

    QCOMPARE(p.okno_opcji->kontrolki.item_index(reczna), regula);
    QCOMPARE(p.odcinki[0].stala, std::uint8_t(regula));
    QCOMPARE(form_->sg1.Row, 4);
    QCOMPARE(form_->sg1.Col, int(form_->mapa_kolumn[kolumna]));
    QVERIFY(zapisz->isEnabled());
    QVERIFY(p.flagi_projektu[zen::f_zmodyfikowany] != 0);
    auto* grupa = main.findChild<QGroupBox*>("rg_ManuallyValue");
    QVERIFY(grupa != nullptr);
    const QList<QRadioButton*> wybory = grupa->findChildren<QRadioButton*>();
    QVERIFY(wybory.size() > regula);
    QVERIFY(wybory[regula]->isChecked());
  }

  void draggingAColumnMovesItInTheColumnOrder() {
    QHeaderView* header = page_->sg1()->horizontalHeader();
    header->moveSection(0, 3);
    QCoreApplication::processEvents();
    QCOMPARE(form_->mapa_kolumn[zen::k_ter], std::uint8_t(3));
    // The view keeps its sections in their own order; the titles moved.
    QCOMPARE(header->visualIndex(3), 3);
    QCOMPARE(page_->sg1()->model()->headerData(3, Qt::Horizontal).toString(), QString("Teren istn.\nm n.p.m."));
  }

  void theWindowsCommandsHaveTheirShortcuts() {
    QWidget& main = app_->views().main_window();
    QCOMPARE(main.findChild<QAction*>("a_Panel")->shortcut(), QKeySequence(Qt::Key_F4));
    QCOMPARE(main.findChild<QAction*>("a_Exit")->shortcut(), QKeySequence("Alt+F4"));
    QCOMPARE(main.findChild<QAction*>("a_ProjectNew")->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(main.findChild<QAction*>("a_DrawOpenCad")->shortcut(), QKeySequence("Ctrl+Shift+O"));
  }

  void theStripTogglesThePanelAndF4TooAndTheHintIsYellow() {
    QVERIFY(page_->p_Panel()->isVisible());
    page_->pan()->click();
    QVERIFY(!page_->p_Panel()->isVisible());
    QCOMPARE(page_->pan()->text(), QString("«"));
    form_->panClick(true);
    QVERIFY(page_->p_Panel()->isVisible());

    form_->show_hint("Zaktualizowano.");
    QLabel* bar = app_->views().main_window().Bar();
    QCOMPARE(bar->text(), QString("Zaktualizowano."));
    QCOMPARE(bar->palette().color(QPalette::Window), QColor(255, 255, 0));
    form_->t_HintsTimer();
    QCOMPARE(bar->text(), QString());
  }

  void editsReachTheFormsCommit() {
    jeden_pusty_wezel();
    QTableView* sg1 = page_->sg1();
    const int kom = form_->mapa_kolumn[zen::k_kom];
    QVERIFY(sg1->model()->setData(sg1->model()->index(0, kom), "uwaga"));
    QCOMPARE(QString::fromStdString(form_->sg1.Cells(kom, 2)), QString("uwaga"));
  }

  // Delete, pressed in an open number cell as the keyboard sends it (its text
  // the control character DEL), deletes in the editor's text as Backspace
  // does and raises no hint; a refused key is named in the hint as typed.
  void deleteEditsTheTextOfAnOpenNumberCell() {
    const zen::Program& p = app_->program();
    jeden_pusty_wezel();
    QWidget& main = app_->views().main_window();
    main.activateWindow();
    QVERIFY(zen::test::active(&main));
    QLabel* bar = main.findChild<QLabel*>("Bar");
    QVERIFY(bar != nullptr);
    QTableView* sg1 = page_->sg1();
    sg1->setFocus();
    sg1->setCurrentIndex(sg1->model()->index(0, form_->mapa_kolumn[zen::k_ter]));
    QCoreApplication::processEvents();
    QTest::keyClick(sg1, '1');
    auto* edytor = sg1->viewport()->findChild<QLineEdit*>();
    QVERIFY(edytor != nullptr);
    QTest::keyClicks(edytor, "234");
    QCOMPARE(edytor->text(), QString("1234"));
    form_->t_HintsTimer();
    QCOMPARE(bar->text(), QString());

    const auto usun = [edytor] {
      const QString del(QChar(0x7F));
      QTest::sendKeyEvent(QTest::Press, edytor, Qt::Key_Delete, del, Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, edytor, Qt::Key_Delete, del, Qt::NoModifier);
    };
    QTest::keyClick(edytor, Qt::Key_Home);
    usun();
    QCOMPARE(edytor->text(), QString("234"));
    QTest::keyClick(edytor, Qt::Key_Right);
    QTest::keyClick(edytor, Qt::Key_Backspace);  // Backspace the same way, before the cursor
    QCOMPARE(edytor->text(), QString("34"));
    edytor->selectAll();
    usun();
    QCOMPARE(edytor->text(), QString());
    QCOMPARE(bar->text(), QString());
    QCOMPARE(p.odcinki[0].wezly.size(), std::size_t(1));

    // A key the cell refuses is named in the hint as it was typed.
    QTest::keyClicks(edytor, "7x");
    QCOMPARE(edytor->text(), QString("7"));
    QCOMPARE(bar->text(), QString::fromUtf8("Kolumna \"Teren istn.\" przyjmuje liczby: znaku \"x\" nie wpisano."));
    QTest::keyClick(edytor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(p.odcinki[0].wezly[0].ter.s1, 7.0);
  }

  void arrowKeysPanThePreviewOnlyWhileItShows() {
    int pans = 0;
    form_->Zoom_panel_pan = [&](int, int, int) { ++pans; };
    form_->panClick(true);  // the panel hidden
    QWidget& main = app_->views().main_window();
    main.activateWindow();
    QVERIFY(zen::test::active(&main));
    // Keys typed into the window, as the system delivers them.
    QTest::keyClick(main.windowHandle(), Qt::Key_Left);
    QCOMPARE(pans, 0);
    form_->ts_DrawingPreview_Visible = true;
    QTest::keyClick(main.windowHandle(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(pans, 1);
    QCOMPARE(form_->skok.X, 100);
    QTest::keyClick(main.windowHandle(), Qt::Key_Home);
    QCOMPARE(pans, 1);
    form_->ts_DrawingPreview_Visible = false;
    form_->Zoom_panel_pan = nullptr;
  }
};

ZEN_UI_TEST_MAIN(NodeGridViewTest)

#include "node_grid_view_test.moc"

// The view of the main window's data page: the node grid shows the form's
// texts, colours and titles, the side panel its rows, the profile tabs the
// profiles; drags, clicks, edits and keys reach the form's handlers, and the
// ranges the user selects with the mouse are the form's selection.
#include "configuration/controls.h"
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/ini_text.h"
#include "model/project.h"
#include "model/recalc.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "test_home.h"
#include "until.h"

#include <algorithm>
#include <memory>
#include <utility>

class NodeGridViewTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::TForm1* form_ = nullptr;
  zen::ui::DataPage* page_ = nullptr;
  QStringList szare_;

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

  // Four nodes 10 m apart with the terrain 100, 150, 104 and 110 and the pipe
  // at 99, 98, 98.6 and 98.4; nothing modified.
  void cztery_wezly() {
    zen::Program& p = app_->program();
    const double teren[] = {100, 150, 104, 110};
    const double dno[] = {99, 98, 98.6, 98.4};
    for (int i = 0; i < 4; ++i) {
      zen::wezel w = zen::czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.dlug = i < 3 ? 10 : 0;
      w.ter = {teren[i], teren[i]};
      w.dno = {dno[i], dno[i]};
      w.fi = {200, 200};
      p.odcinki[0].wezly.push_back(w);
    }
    // The pipe's ordinates are entered, its slopes computed.
    p.okno_opcji->kontrolki.set_item_index({zen::kOknoGlowne, "rg_ManuallyValue"}, 0);
    form_->rg_ManuallyValueClick(false);
    form_->przelicz(0, true, 255);
    p.flagi_projektu[zen::f_zmodyfikowany] = 0;
    form_->a_ProjectSave_Enabled = false;
    QCoreApplication::processEvents();
  }
  QPoint srodek(int row, zen::kolumna id) const {
    QTableView* sg1 = page_->sg1();
    return sg1->visualRect(sg1->model()->index(row, form_->mapa_kolumn[id])).center();
  }
  QPoint srodek_tytulu(int col) const {
    QHeaderView* h = page_->sg1()->horizontalHeader();
    return {h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2};
  }
  // A double-click at `p` of `w` as the system delivers it to the window: a
  // press, a release, a second press with the double-click, a release.
  static void dwuklik(QWidget* w, const QPoint& p) {
    QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), p));
  }
  // The selected cells of the view, as (column, row) of the form's grid.
  QList<QPoint> zaznaczone() const {
    QList<QPoint> wynik;
    for (const QModelIndex& i : page_->sg1()->selectionModel()->selectedIndexes()) wynik << QPoint(i.column(), i.row() + 2);
    std::sort(wynik.begin(), wynik.end(), [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
    return wynik;
  }
  static QList<QPoint> kolumna(int col, int od, int do_) {
    QList<QPoint> wynik;
    for (int r = od; r <= do_; ++r) wynik << QPoint(col, r);
    return wynik;
  }
  // A right-click on the grid at `gdzie`, as the system delivers it (the
  // press, the request for the menu, then the release, which reaches the open
  // menu); `akcja` is chosen from the menu that opens. The names of the menu's
  // items are returned, and those greyed when the choice is made are kept in
  // `szare_`.
  QStringList menu(const QPoint& gdzie, const QString& akcja) { return menu(page_->sg1(), gdzie, akcja); }
  // The same on the grid or on the side panel `v`.
  QStringList menu(QTableView* v, const QPoint& gdzie, const QString& akcja) {
    QStringList pozycje;
    QWidget* viewport = v->viewport();
    const zen::test::WhenShown<QMenu> otwarte([this, &pozycje, akcja](QMenu* m) {
      if (m->objectName() != "pm_dane") return;
      QTimer::singleShot(0, m, [this, m, akcja, &pozycje] {
        QTest::mouseRelease(m, Qt::RightButton, {}, QPoint(1, 1));
        QCoreApplication::processEvents();
        szare_.clear();
        for (const QAction* a : m->actions()) {
          pozycje << a->objectName();
          if (!a->isEnabled()) szare_ << a->objectName();
        }
        QAction* a = nullptr;
        for (QAction* x : m->actions())
          if (!akcja.isEmpty() && x->objectName() == akcja) a = x;
        if (a != nullptr && a->isEnabled()) {
          m->setActiveAction(a);
          QTest::keyClick(m, Qt::Key_Return);
        } else {
          m->close();
        }
      });
    });
    QTest::mousePress(viewport, Qt::RightButton, {}, gdzie);
    QContextMenuEvent prosba(QContextMenuEvent::Mouse, gdzie, viewport->mapToGlobal(gdzie));
    QApplication::sendEvent(viewport, &prosba);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, gdzie);
    QCoreApplication::processEvents();
    return pozycje;
  }

  // Each character to the widget that has the focus, as a keyboard would.
  static void pisz(const QString& tekst) {
    for (QChar c : tekst) {
      QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
      QCoreApplication::processEvents();
    }
  }
  static void klawisz(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, m);
    zen::test::settle();
  }
  // The main window active, the keyboard's focus in the node grid.
  bool aktywne() {
    QWidget& main = app_->views().main_window();
    main.activateWindow();
    if (!zen::test::active(&main)) return false;
    page_->sg1()->setFocus();
    return true;
  }
  QPoint srodek_panelu(int row, int col) const {
    QTableView* v = page_->sag_Panel();
    return v->visualRect(v->model()->index(row, col)).center();
  }
  int wiersz_panelu(const QString& tytul) const {
    QTableView* v = page_->sag_Panel();
    for (int r = 0; r < v->model()->rowCount(); ++r)
      if (cell(v, r, 0) == tytul) return r;
    return -1;
  }
  // A click on cell (`row`, `col`) of the grid, scrolled into sight first.
  void kliknij(int row, int col) {
    QTableView* sg1 = page_->sg1();
    sg1->scrollTo(sg1->model()->index(row, col));
    zen::test::settle();
    QTest::mouseClick(sg1->viewport(), Qt::LeftButton, {}, sg1->visualRect(sg1->model()->index(row, col)).center());
    zen::test::settle();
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
    // The project as it stands is the one its file holds.
    form_->projekt_poczatkowy();
    form_->odswiez_zapisz();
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

  // Three rows of "Teren istn." selected by a slow drag (the grid is read
  // again between the moves) or by a click and a Shift+click: the view and
  // the form keep the range, even before the button is released; the menu
  // offers the interpolation between them, which fills the middle node from
  // the two ends, and Ctrl+C copies the three cells.
  void threeRowsSelectedWithTheMouseAreInterpolatedAndCopied_data() {
    QTest::addColumn<bool>("przeciagniecie");
    QTest::newRow("a drag") << true;
    QTest::newRow("a Shift+click") << false;
  }
  void threeRowsSelectedWithTheMouseAreInterpolatedAndCopied() {
    QFETCH(bool, przeciagniecie);
    cztery_wezly();
    const zen::Program& p = app_->program();
    QTableView* sg1 = page_->sg1();
    QWidget* viewport = sg1->viewport();
    sg1->setFocus();
    const int ter = form_->mapa_kolumn[zen::k_ter];
    if (przeciagniecie) {
      QTest::mousePress(viewport, Qt::LeftButton, {}, srodek(0, zen::k_ter));
      zen::test::settle();
      QTest::mouseMove(viewport, srodek(1, zen::k_ter));
      zen::test::settle();
      QTest::mouseMove(viewport, srodek(2, zen::k_ter));
      zen::test::settle();
      QCOMPARE(form_->sg1.Selection, (zen::TGridRect{ter, 2, ter, 4}));
      QCOMPARE(zaznaczone(), kolumna(ter, 2, 4));
      QTest::mouseRelease(viewport, Qt::LeftButton, {}, srodek(2, zen::k_ter));
    } else {
      QTest::mouseClick(viewport, Qt::LeftButton, {}, srodek(0, zen::k_ter));
      zen::test::settle();
      QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, srodek(2, zen::k_ter));
    }
    zen::test::settle();
    QCOMPARE(form_->sg1.Selection, (zen::TGridRect{ter, 2, ter, 4}));
    QCOMPARE(zaznaczone(), kolumna(ter, 2, 4));
    QCOMPARE(form_->sg1.Col, ter);

    // A right-click in the range keeps it and offers the interpolation.
    const QStringList pozycje = menu(srodek(1, zen::k_ter), "mi_InterpolationBetweenNodes");
    QVERIFY2(pozycje.contains("mi_InterpolationBetweenNodes"), qPrintable(pozycje.join(',')));
    QVERIFY(!pozycje.contains("mi_SlopeInterpolation"));
    zen::test::settle();
    QCOMPARE(p.odcinki[0].wezly[1].ter.s1, 102.0);
    QCOMPARE(p.odcinki[0].wezly[0].ter.s1, 100.0);
    QCOMPARE(p.odcinki[0].wezly[3].ter.s1, 110.0);
    QVERIFY(p.flagi_projektu[zen::f_zmodyfikowany] != 0);
    QVERIFY(app_->views().main_window().findChild<QAction*>("a_ProjectSave")->isEnabled());
    // The grid was read again and still shows the range.
    QCOMPARE(zaznaczone(), kolumna(ter, 2, 4));

    const QString sep(QChar(p.okno_opcji->separator));
    QApplication::clipboard()->clear();
    QTest::keyClick(sg1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), "100" + sep + "00\r\n102" + sep + "00\r\n104" + sep + "00");
  }

  // The grid's pop-up on a profile of six nodes offers "Rozdziel w bieżącym
  // węźle na dwa profile" lit, also once the click's release has reached the
  // window, and splits the profile at the node clicked.
  void theGridsMenuSplitsAProfileOfSeveralNodesAtTheNodeClicked() {
    zen::Program& p = app_->program();
    for (int i = 0; i < 6; ++i) {
      zen::wezel w = zen::czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.dlug = i < 5 ? 10 : 0;
      w.ter = {101, 101};
      w.dno = {99 - 0.1 * i, 99 - 0.1 * i};
      w.fi = {200, 200};
      p.odcinki[0].wezly.push_back(w);
    }
    form_->przelicz(0, true, 255);
    form_->odswiez_dane(0, 0, false);
    QCoreApplication::processEvents();
    const QStringList pozycje = menu(srodek(2, zen::k_ter), "a_ProfileSplit");
    QVERIFY2(pozycje.contains("a_ProfileSplit"), qPrintable(pozycje.join(',')));
    QVERIFY2(!szare_.contains("a_ProfileSplit"), qPrintable(szare_.join(',')));
    zen::test::settle();
    QCOMPARE(p.odcinki.size(), std::size_t{2});
    QCOMPARE(p.odcinki[0].wezly.size(), std::size_t{3});
    QCOMPARE(p.odcinki[1].wezly.size(), std::size_t{4});
  }

  // Three rows of "Spadek" selected by a click and a Shift+click: the menu
  // offers "Spadek", which gives the first two nodes the slope between the
  // ends. Two rows of terrain selected by a drag are cut: "Wytnij" copies
  // both and empties both. Shift with the side arrows selects along a row.
  void aSlopeRangeGetsTheUniformSlopeAndIsCut() {
    cztery_wezly();
    const zen::Program& p = app_->program();
    QTableView* sg1 = page_->sg1();
    QWidget* viewport = sg1->viewport();
    sg1->setFocus();
    const int spad = form_->mapa_kolumn[zen::k_spad];
    QTest::mouseClick(viewport, Qt::LeftButton, {}, srodek(0, zen::k_spad));
    zen::test::settle();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, srodek(2, zen::k_spad));
    zen::test::settle();
    QCOMPARE(form_->sg1.Selection, (zen::TGridRect{spad, 2, spad, 4}));
    const QStringList pozycje = menu(srodek(2, zen::k_spad), "mi_SlopeInterpolation");
    QVERIFY2(pozycje.contains("mi_SlopeInterpolation"), qPrintable(pozycje.join(',')));
    QVERIFY(!pozycje.contains("mi_InterpolationBetweenNodes"));
    // (99 - 98.6) / 20 m; the last node keeps its own.
    const double spadek = 0.4 * p.ustawienia_przeliczenia.mnoznik_spadku / 20 * 100;
    QCOMPARE(p.odcinki[0].wezly[0].spad, spadek);
    QCOMPARE(p.odcinki[0].wezly[1].spad, spadek);
    QVERIFY(p.odcinki[0].wezly[2].spad != spadek);
    QCOMPARE(zaznaczone(), kolumna(spad, 2, 4));

    // Two terrain cells selected by a drag are cut with "Wytnij" of the menu "Węzeł":
    // both go to the clipboard and both nodes lose their entered terrain.
    QWidget* v = viewport;
    QTest::mousePress(v, Qt::LeftButton, {}, srodek(1, zen::k_ter));
    zen::test::settle();
    QTest::mouseMove(v, srodek(2, zen::k_ter));
    zen::test::settle();
    QTest::mouseRelease(v, Qt::LeftButton, {}, srodek(2, zen::k_ter));
    zen::test::settle();
    const int ter = form_->mapa_kolumn[zen::k_ter];
    QCOMPARE(form_->sg1.Selection, (zen::TGridRect{ter, 3, ter, 4}));
    QApplication::clipboard()->clear();
    // The menu opened by a click on its title in the menu bar, "Wytnij" clicked in it.
    QMainWindow& main = app_->views().main_window();
    auto* wezel = main.findChild<QMenu*>("mm_node");
    QAction* wytnij = main.findChild<QAction*>("a_CellCut");
    QVERIFY(wezel != nullptr && wytnij != nullptr);
    QTest::mouseClick(main.menuBar(), Qt::LeftButton, {}, main.menuBar()->actionGeometry(wezel->menuAction()).center());
    UNTIL_VERIFY(wezel->isVisible());
    QVERIFY(wytnij->isEnabled());
    QTest::mouseClick(wezel, Qt::LeftButton, {}, wezel->actionGeometry(wytnij).center());
    UNTIL_VERIFY(!wezel->isVisible());
    zen::test::settle();
    const QString sep(QChar(p.okno_opcji->separator));
    QCOMPARE(QApplication::clipboard()->text(), "150" + sep + "00\r\n104" + sep + "00");
    QVERIFY(zen::pusta_para(p, p.odcinki[0].wezly[1].ter));
    QVERIFY(zen::pusta_para(p, p.odcinki[0].wezly[2].ter));
    QCOMPARE(p.odcinki[0].wezly[3].ter.s1, 110.0);

    // Shift with Right and Left widens and narrows the range from the cell
    // clicked (Shift with Up and Down copy to the neighbouring node).
    QTest::mouseClick(viewport, Qt::LeftButton, {}, srodek(3, zen::k_ter));
    zen::test::settle();
    QTest::keyClick(sg1, Qt::Key_Right, Qt::ShiftModifier);
    zen::test::settle();
    QTest::keyClick(sg1, Qt::Key_Right, Qt::ShiftModifier);
    zen::test::settle();
    QCOMPARE(form_->sg1.Selection, (zen::TGridRect{ter, 5, ter + 2, 5}));
    QTest::keyClick(sg1, Qt::Key_Left, Qt::ShiftModifier);
    zen::test::settle();
    QCOMPARE(form_->sg1.Selection, (zen::TGridRect{ter, 5, ter + 1, 5}));
    QCOMPARE(zaznaczone(), (QList<QPoint>{{ter, 5}, {ter + 1, 5}}));
    QCOMPARE(form_->sg1.Col, ter + 1);
  }

  // Enter commits the cell typed into and moves on to the next column, and
  // moves on with no editor open too; from the last column it goes on to the
  // first column of the next row. In the last cell of the last row it
  // appends a node, whose first cell is current next. The file saved holds
  // what was typed.
  void enterMovesToTheNextColumnAndAfterTheLastCellAppendsANode() {
    cztery_wezly();
    zen::Program& p = app_->program();
    QTemporaryDir dir;
    p.plik_projektu = dir.filePath("enter.zen").toStdString();
    QVERIFY(aktywne());
    QTableView* sg1 = page_->sg1();
    const int ter = form_->mapa_kolumn[zen::k_ter];
    const int ostatnia = sg1->model()->columnCount() - 1;
    const auto biezaca = [sg1] { return QPoint(sg1->currentIndex().column(), sg1->currentIndex().row()); };
    kliknij(1, ter);
    pisz("120");
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    klawisz(Qt::Key_Return);
    QCOMPARE(p.odcinki[0].wezly[1].ter.s1, 120.0);
    QCOMPARE(biezaca(), QPoint(ter + 1, 1));
    QCOMPARE(form_->sg1.Col, ter + 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sg1));
    // No editor open: Enter moves on all the same, and opens none.
    klawisz(Qt::Key_Return);
    QCOMPARE(biezaca(), QPoint(ter + 2, 1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sg1));

    // From the last column to the first column of the next row.
    kliknij(1, ostatnia);
    klawisz(Qt::Key_Return);
    QCOMPARE(biezaca(), QPoint(0, 2));
    QCOMPARE(form_->sg1.Row, 4);
    QCOMPARE(p.odcinki[0].wezly.size(), std::size_t{4});

    // The last cell of the last row: Enter after typing appends a node, and
    // so does Enter alone there.
    kliknij(3, ostatnia);
    pisz("1");
    klawisz(Qt::Key_Return);
    QCOMPARE(p.odcinki[0].wezly.size(), std::size_t{5});
    QCOMPARE(biezaca(), QPoint(0, 4));
    QCOMPARE(form_->sg1.Row, 6);
    pisz("95");
    klawisz(Qt::Key_Return);
    QCOMPARE(p.odcinki[0].wezly[4].ter.s1, 95.0);
    kliknij(4, ostatnia);
    klawisz(Qt::Key_Return);
    QCOMPARE(p.odcinki[0].wezly.size(), std::size_t{6});
    QCOMPARE(biezaca(), QPoint(0, 5));

    // Saved with Ctrl+S: the file's terrain row holds the values typed, one per node.
    klawisz(Qt::Key_S, Qt::ControlModifier);
    const QStringList teren = QString::fromStdString(zen::load_ini(p.plik_projektu).read("p0", "ter"))
                                  .split(QString::fromUtf8("¤"), Qt::SkipEmptyParts);
    QCOMPARE(teren.size(), 6);
    QVERIFY2(teren[1].startsWith("120"), qPrintable(teren.join('|')));
    QVERIFY2(teren[4].startsWith("95"), qPrintable(teren.join('|')));
  }

  // A panel row dragged by its number to the third place: the column order
  // changes, the panel shows its rows and values in the new order, the row
  // the user stood on stays current, and the order is kept in the settings
  // written when the window closes.
  void aPanelRowDraggedWithTheMouseMovesItsColumnAndTheOrderIsKept() {
    cztery_wezly();
    zen::Program& p = app_->program();
    p.odcinki[0].wezly[1].lin = {97.5, 97.5};
    form_->odswiez_dane(0, 0, false);
    QCoreApplication::processEvents();
    QTableView* panel = page_->sag_Panel();
    kliknij(1, form_->mapa_kolumn[zen::k_ter]);
    QCOMPARE(wiersz_panelu("Linia"), 0);
    QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, srodek_panelu(0, 2));
    zen::test::settle();
    QCOMPARE(form_->sag_Panel.Row, 1);

    // Pressed on the row's number, moved past the middle of the third row, released.
    QHeaderView* numery = panel->verticalHeader();
    QVERIFY(numery->isVisible());
    const auto w_wierszu = [numery](int row, int ile) {
      return QPoint(numery->width() / 2, numery->sectionViewportPosition(row) + numery->sectionSize(row) * ile / 4);
    };
    QTest::mousePress(numery->viewport(), Qt::LeftButton, {}, w_wierszu(0, 2));
    QTest::mouseMove(numery->viewport(), w_wierszu(1, 1));
    QTest::mouseMove(numery->viewport(), w_wierszu(2, 3));
    QTest::mouseRelease(numery->viewport(), Qt::LeftButton, {}, w_wierszu(2, 3));
    zen::test::settle();

    QCOMPARE(cell(panel, 0, 0), QString("Linia2"));
    QCOMPARE(cell(panel, 1, 0), QString("Kolizje"));
    QCOMPARE(cell(panel, 2, 0), QString("Linia"));
    QVERIFY2(cell(panel, 2, 2).startsWith("97"), qPrintable(cell(panel, 2, 2)));
    QCOMPARE(numery->visualIndex(2), 2);  // the rows stand in their own order
    QCOMPARE(form_->mapa_kolumn[zen::k_lin], std::uint8_t(16));
    QCOMPARE(panel->currentIndex().row(), 2);
    QCOMPARE(form_->sag_Panel.Row, 3);
    // The grid keeps its columns and its current cell.
    QCOMPARE(form_->sg1.Col, int(form_->mapa_kolumn[zen::k_ter]));
    QCOMPARE(form_->sg1.Row, 3);

    // The nodes made here are no file's: the question whether to save them is answered "Nie".
    const zen::test::WhenShown<QMessageBox> pytanie([](QMessageBox* box) {
      QMetaObject::invokeMethod(box, [box] { box->button(QMessageBox::No)->click(); }, Qt::QueuedConnection);
    });
    QWidget& main = app_->views().main_window();
    QVERIFY(main.close());
    const zen::IniDocument ini = zen::load_ini(zen::plik_ustawien(p));
    QCOMPARE(QString::fromStdString(ini.read("Dane", "ind_14")), QString("115"));
    QCOMPARE(QString::fromStdString(ini.read("Dane", "ind_15")), QString("116"));
    QCOMPARE(QString::fromStdString(ini.read("Dane", "ind_16")), QString("114"));
  }

  // The panel's pop-up is the grid's: it offers the split and, on a node
  // whose object is a settling tank, "Edytuj obiekt", which edits that object
  // (here, one the project has no record of, said in the hint); on another
  // node no object edit is offered. The split from the panel splits the
  // profile at the grid's current node.
  void thePanelsMenuOffersTheSplitAndTheObjectsEdit() {
    zen::Program& p = app_->program();
    for (int i = 0; i < 6; ++i) {
      zen::wezel w = zen::czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.dlug = i < 5 ? 10 : 0;
      w.ter = {101, 101};
      w.dno = {99 - 0.1 * i, 99 - 0.1 * i};
      w.fi = {200, 200};
      p.odcinki[0].wezly.push_back(w);
    }
    p.odcinki[0].wezly[2].obiekt = "osadnik";
    form_->przelicz(0, true, 255);
    form_->odswiez_dane(0, 0, false);
    QCoreApplication::processEvents();
    QTableView* panel = page_->sag_Panel();
    QLabel* bar = app_->views().main_window().Bar();

    kliknij(1, form_->mapa_kolumn[zen::k_ter]);
    QStringList pozycje = menu(panel, srodek_panelu(0, 2), QString());
    QVERIFY2(pozycje.contains("a_ProfileSplit") && pozycje.contains("mi_col2data"), qPrintable(pozycje.join(',')));
    QVERIFY(!pozycje.contains("mi_ObjectEdit"));
    QVERIFY(!szare_.contains("a_ProfileSplit"));

    kliknij(2, form_->mapa_kolumn[zen::k_ter]);
    QVERIFY(menu(srodek(2, zen::k_ter), QString()).contains("mi_ObjectEdit"));
    form_->t_HintsTimer();
    pozycje = menu(panel, srodek_panelu(0, 2), "mi_ObjectEdit");
    QVERIFY2(pozycje.contains("mi_ObjectEdit"), qPrintable(pozycje.join(',')));
    zen::test::settle();
    QCOMPARE(bar->text(), QString::fromUtf8("Obiekt nie został odnaleziony."));

    menu(panel, srodek_panelu(0, 2), "a_ProfileSplit");
    zen::test::settle();
    QCOMPARE(p.odcinki.size(), std::size_t{2});
    QCOMPARE(p.odcinki[0].wezly.size(), std::size_t{3});
    QCOMPARE(p.odcinki[1].wezly.size(), std::size_t{4});
  }

  // "Długość" moved to the panel from the grid's pop-up becomes the panel's
  // current row; "Linia" moved from the panel's pop-up into the grid becomes
  // the grid's current column, in the same node, and what is typed next goes
  // into it.
  void aColumnMovedBetweenTheGridAndThePanelStaysCurrent() {
    cztery_wezly();
    const zen::Program& p = app_->program();
    QVERIFY(aktywne());
    QTableView* sg1 = page_->sg1();
    QTableView* panel = page_->sag_Panel();
    kliknij(1, form_->mapa_kolumn[zen::k_dlug]);
    QVERIFY(menu(srodek(1, zen::k_dlug), "mi_col2panel").contains("mi_col2panel"));
    zen::test::settle();
    const int ostatni = panel->model()->rowCount() - 1;
    QCOMPARE(cell(panel, ostatni, 0), QString::fromUtf8("Długość"));
    QCOMPARE(panel->currentIndex().row(), ostatni);
    QCOMPARE(form_->sag_Panel.Row, ostatni + 1);

    const int linia = wiersz_panelu("Linia");
    QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, srodek_panelu(linia, 2));
    zen::test::settle();
    QVERIFY(menu(panel, srodek_panelu(linia, 2), "mi_col2data").contains("mi_col2data"));
    zen::test::settle();
    const int kolumna = sg1->model()->columnCount() - 1;
    QCOMPARE(sg1->model()->headerData(kolumna, Qt::Horizontal).toString(), QString("Linia\nm n.p.m."));
    QCOMPARE(sg1->currentIndex(), sg1->model()->index(1, kolumna));
    QCOMPARE(form_->sg1.Col, kolumna);
    QCOMPARE(form_->sg1.Row, 3);

    sg1->setFocus();
    pisz("97");
    klawisz(Qt::Key_Return);
    QCOMPARE(p.odcinki[0].wezly[1].lin.s1, 97.0);
  }

  // A click on the window's own surface, beside the pages' tabs, shows or
  // hides the side panel while the data page or the preview shows; on the
  // title block's page it does nothing.
  void aClickOnTheWindowsOwnSurfaceTogglesThePanel() {
    QWidget& main = app_->views().main_window();
    auto* strony = main.findChild<QTabWidget*>("PageControl1");
    QVERIFY(strony != nullptr);
    QTabBar* zakladki = strony->tabBar();
    const QPoint obok(zakladki->geometry().right() + 40, zakladki->geometry().center().y());
    QVERIFY(strony->rect().contains(obok));
    QCOMPARE(strony->childAt(obok), static_cast<QWidget*>(nullptr));
    QVERIFY(page_->p_Panel()->isVisible());
    QTest::mouseClick(strony, Qt::LeftButton, {}, obok);
    QVERIFY(!page_->p_Panel()->isVisible());
    QVERIFY(!form_->p_Panel_Visible);
    QTest::mouseClick(strony, Qt::LeftButton, {}, obok);
    QVERIFY(page_->p_Panel()->isVisible());
    // A click on a control is that control's.
    QTest::mouseClick(page_->st_ProfileName(), Qt::LeftButton);
    QVERIFY(page_->p_Panel()->isVisible());

    const auto strona = [&](const char* nazwa) {
      const int i = strony->indexOf(main.findChild<QWidget*>(nazwa));
      QTest::mouseClick(zakladki, Qt::LeftButton, {}, zakladki->tabRect(i).center());
      zen::test::settle();
      return strony->currentIndex() == i;
    };
    QVERIFY(strona("ts_InfoTable"));
    QTest::mouseClick(strony, Qt::LeftButton, {}, obok);
    QVERIFY(form_->p_Panel_Visible);
    QVERIFY(strona("ts_DrawingPreview"));
    QTest::mouseClick(strony, Qt::LeftButton, {}, obok);
    QVERIFY(!form_->p_Panel_Visible);
    QVERIFY(strona("ts_Data"));
    QVERIFY(!page_->p_Panel()->isVisible());
  }

  // A click on a column's title selects the column from the first node to
  // the last, in the view and in the form; a double-click on the title then
  // fits its width as "Dopasuj szerokość kolumn" does, and so does a
  // double-click on a cell of the column while it is selected whole.
  void aTitleClickSelectsTheColumnAndItsDoubleClickFitsTheWidth() {
    cztery_wezly();
    zen::Program& p = app_->program();
    p.odcinki[0].wezly[2].kom = "komentarz wyraźnie dłuższy niż tytuł kolumny";
    form_->odswiez_dane(0, 0, false);
    QCoreApplication::processEvents();
    QTableView* sg1 = page_->sg1();
    QHeaderView* h = sg1->horizontalHeader();
    const int kom = form_->mapa_kolumn[zen::k_kom];
    const int ter = form_->mapa_kolumn[zen::k_ter];
    sg1->scrollTo(sg1->model()->index(0, kom));
    zen::test::settle();

    // What the menu's fit gives the column.
    h->resizeSection(kom, 40);
    menu(srodek(0, zen::k_ter), "a_AdjustColWidths");
    zen::test::settle();
    const int dopasowana = sg1->columnWidth(kom);
    QVERIFY(dopasowana > sg1->fontMetrics().horizontalAdvance(QString::fromUtf8("komentarz wyraźnie dłuższy")));
    QCOMPARE(form_->sg1.ColWidth(kom), dopasowana);

    h->resizeSection(kom, 40);
    zen::test::settle();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, srodek_tytulu(kom));
    zen::test::settle();
    QCOMPARE(form_->sg1.Selection, (zen::TGridRect{kom, 2, kom, 5}));
    QCOMPARE(form_->sg1.Col, kom);
    QCOMPARE(zaznaczone(), kolumna(kom, 2, 5));
    QCOMPARE(sg1->columnWidth(kom), 40);  // a click alone changes no width
    dwuklik(h->viewport(), srodek_tytulu(kom));
    zen::test::settle();
    QCOMPARE(sg1->columnWidth(kom), dopasowana);
    QCOMPARE(form_->sg1.ColWidth(kom), dopasowana);

    // The terrain column, selected whole by its title, then double-clicked
    // on its second cell; another cell's double-click fits nothing.
    const int szeroka = 200;
    h->resizeSection(ter, szeroka);
    sg1->scrollTo(sg1->model()->index(0, ter));
    zen::test::settle();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, srodek_tytulu(ter));
    zen::test::settle();
    QCOMPARE(form_->sg1.Selection, (zen::TGridRect{ter, 2, ter, 5}));
    dwuklik(sg1->viewport(), srodek(1, zen::k_ter));
    zen::test::settle();
    const int terenu = sg1->columnWidth(ter);
    QVERIFY(terenu < szeroka);
    QCOMPARE(form_->sg1.ColWidth(ter), terenu);
    // The column stays selected: a click on one cell ends that.
    QCOMPARE(form_->sg1.Selection, (zen::TGridRect{ter, 2, ter, 5}));
    h->resizeSection(ter, szeroka);
    zen::test::settle();
    QTest::mouseClick(sg1->viewport(), Qt::LeftButton, {}, srodek(2, zen::k_ter));
    zen::test::settle();
    QCOMPARE(form_->sg1.Selection, (zen::TGridRect{ter, 4, ter, 4}));
    dwuklik(sg1->viewport(), srodek(2, zen::k_ter));
    zen::test::settle();
    QCOMPARE(sg1->columnWidth(ter), szeroka);
  }

  // A character that shows nothing (a soft hyphen, a zero-width space, a
  // direction mark) typed into a number cell is refused as "x" is, and the
  // hint names it by its code; text pasted into the cell editor with one of
  // them is refused on Enter with a message that names it too.
  void charactersThatShowNothingAreRefusedInANumberCell() {
    const zen::Program& p = app_->program();
    jeden_pusty_wezel();
    QWidget& main = app_->views().main_window();
    main.activateWindow();
    QVERIFY(zen::test::active(&main));
    QLabel* bar = main.findChild<QLabel*>("Bar");
    QTableView* sg1 = page_->sg1();
    sg1->setFocus();
    sg1->setCurrentIndex(sg1->model()->index(0, form_->mapa_kolumn[zen::k_ter]));
    QCoreApplication::processEvents();
    const auto wpisz = [](QWidget* w, char16_t znak) {
      const QString t(QChar{znak});
      QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, t, Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, t, Qt::NoModifier);
    };
    // The first key opens the editor and is refused in it.
    wpisz(sg1, u'\u00AD');
    auto* edytor = sg1->viewport()->findChild<QLineEdit*>();
    QVERIFY(edytor != nullptr);
    QVERIFY(!edytor->text().contains(QChar(0xAD)));
    QCOMPARE(bar->text(), QString::fromUtf8("Kolumna \"Teren istn.\" przyjmuje liczby: znaku \"\\u00AD\" nie wpisano."));
    QTest::keyClicks(edytor, "5");
    for (const char16_t znak : {u'\u200B', u'\u00AD', u'\u200E', u'\u2060', u'\uFEFF'}) {
      form_->t_HintsTimer();
      wpisz(edytor, znak);
      QCOMPARE(edytor->text(), QString("5"));
      const QString kod = QString("%1").arg(uint(znak), 4, 16, QChar('0')).toUpper();
      QVERIFY2(bar->text().contains("\"\\u" + kod + "\""), qPrintable(bar->text()));
    }
    QTest::keyClicks(edytor, "7");
    QCOMPARE(edytor->text(), QString("57"));

    // Pasted into the open editor, the soft hyphen reaches the commit.
    QApplication::clipboard()->setText(QString::fromUtf8("5\u00AD7"));
    edytor->selectAll();
    QTest::keyClick(edytor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edytor->text(), QString::fromUtf8("5\u00AD7"));
    QString komunikat;
    const zen::test::WhenShown<QMessageBox> blad([&komunikat](QMessageBox* box) {
      komunikat = box->text();
      QMetaObject::invokeMethod(
          box, [box] { box->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
    });
    QTest::keyClick(edytor, Qt::Key_Return);
    zen::test::settle();
    QCOMPARE(komunikat, QString::fromUtf8("Niepoprawny format danych: \n\" 5\\u00AD7 \""));
    QVERIFY(p.odcinki[0].wezly[0].ter.s1 != 57.0);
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

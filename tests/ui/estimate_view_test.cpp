// The estimate window's view: the library list follows the search edit and
// the alias item, "Utwórz" shows the new estimate in the tree and its tab, the
// parameters dialog stores what is typed or stays open on a bad value, and the
// cost options store their switches and the ignored list edited in the memo.
// The item commands act on the control that has the focus, however it came
// back to the tree.
// With ZEN_SCREENSHOT_DIR set, the windows are saved there as pictures.
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "platform/atomic_file.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "program/windows.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttkosztoryspoz.h"
#include "quantities/ttkosztorysprop.h"
#include "ui/estimate_view.h"
#include "support/examples.h"
#include "fake_program.h"
#include "screenshot.h"
#include "test_home.h"
#include "until.h"
#include "while_open.h"
#include "ui/application.h"
#include "ui/views.h"
#include "documents/ttwarnings.h"
#include "model/ini_text.h"
#include "model/warnings.h"
#include "quantities/ttkosztorysalias.h"
#include "quantities/ttkosztorysoptions.h"
#include "configuration/ttopcje.h"
#include "ui/form_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Shows `view` with the texts of its form and waits until it is on the screen.
bool pokazany(QWidget& view, const zen::platform::Form& form) {
  zen::ui::pokaz_teksty(&view, form);
  view.show();
  // The result of the wait is returned, not checked here: a failing QVERIFY inside a helper would
  // only leave the helper, so each caller wraps the call in its own QVERIFY.
  return zen::test::exposed(&view);
}

// Brings forward the tab page that holds `w`.
void pokaz_strone(QWidget* w) {
  // The climb starts at `w` and stops at the nearest enclosing tab widget, so a tab widget further
  // out keeps its page. Without a tab widget above `w` nothing happens.
  for (QWidget* p = w; p != nullptr; p = p->parentWidget())
    if (auto* strony = qobject_cast<QTabWidget*>(p)) {
      // isAncestorOf does not count a widget as its own ancestor, so `w` has to lie inside a page;
      // passing the page itself would switch nothing.
      for (int i = 0; i < strony->count(); ++i)
        if (strony->widget(i)->isAncestorOf(w)) strony->setCurrentIndex(i);
      return;
    }
}

}  // namespace

// The slots come in two kinds. Those on FakeProgram build the view by hand, and modal windows are
// answered by the fake window host. Those on ui::Application take the views the application made
// and work in the real dialogs while they are open.
class EstimateViewTest : public QObject {
  Q_OBJECT
private slots:
  void theLibraryListFiltersAndUtworzFillsTheTree() {
    FakeProgram t;
    zen::Program& program = t.program;
    program.Form1->FormShow();
    const std::string dir = t.home.path().toStdString() + "/";
    zen::kosztorysy& k = program.kosztorysy_projektu;
    k.library = dir + "knrw.ini";
    k.template_ = dir + "scheme.ini";
    // The text goes through cp1250 because the library is kept in that encoding. [Inna] has only
    // an alias, so the list starts with two entries and reaches three once aliases are shown.
    zen::platform::write_file_atomic(
        k.library, zen::utf8_to_cp1250("[Wykop]\nopis=Wykop ręczny\n[Rura]\nopis=Rura PVC\n[Inna]\nalias=Rura\n"));
    // "Roboty", with el=1, becomes the top line of the tree, and "Wykop" the position under it,
    // titled with the `opis` of the library section of the same name.
    zen::platform::write_file_atomic(k.template_, "[Roboty]\nel=1\n[Wykop]\nq=3\n");

    zen::ui::EstimateView view(program, *program.tKosztorys);
    QVERIFY(pokazany(view, *program.tKosztorys));
    QCOMPARE(view.lb_knrs()->count(), 2);
    // "Rura PVC" comes first although [Wykop] leads the file, so the list does not follow the
    // file's order. "[AW]" and "[szt.]" are not in the library text; they are what an entry
    // without such data is given.
    QCOMPARE(view.lb_knrs()->item(0)->text(), QString("[AW] Rura PVC [szt.]"));
    // Capitals and an unfinished second word still find "Wykop ręczny". The count is compared with
    // no wait, so the list has to be filtered as the keys arrive.
    QTest::keyClicks(view.e_search(), "WYKOP R");
    QCOMPARE(view.lb_knrs()->count(), 1);
    QCOMPARE(view.lb_knrs()->item(0)->text(), QString("[AW] Wykop ręczny [szt.]"));
    // The search is emptied with keys, as a user would, so that the alias count below is taken on
    // the unfiltered list.
    view.e_search()->selectAll();
    QTest::keyClick(view.e_search(), Qt::Key_Backspace);
    view.findChild<QAction*>("mi_ShowAliases")->trigger();
    QCOMPARE(view.lb_knrs()->count(), 3);
    QVERIFY(view.lb_knrs()->findItems("[Alias] Inna", Qt::MatchExactly).size() == 1);
    // One tab with a blank title stands there before an estimate exists; after "Utwórz" the tab at
    // that same index bears the estimate's name.
    QCOMPARE(view.tab_koss()->count(), 1);
    QCOMPARE(view.tab_koss()->tabText(0), QString("   "));

    view.findChild<QAction*>("a_CalcMake")->trigger();
    QCOMPARE(k.lista_kosztorysow.size(), std::size_t{1});
    QCOMPARE(view.tv_koszt()->topLevelItemCount(), 1);
    QTreeWidgetItem* element = view.tv_koszt()->topLevelItem(0);
    QCOMPARE(element->text(0), QString("1. Roboty."));
    QCOMPARE(element->child(0)->text(0), QString("1. Wykop ręczny"));
    QCOMPARE(view.tab_koss()->tabText(0), QString("Kosztorys1 *"));
    QVERIFY(view.findChild<QLabel*>("l_Descr")->text().isEmpty() == false);
    QCOMPARE(view.akcja("a_CalcMake")->text(), QString("Utwórz"));
    // "RMS" and the catalogue file actions reach the catalogue window.
    QVERIFY(view.akcja("a_CatalogNew")->isEnabled());
    QVERIFY(view.akcja("tb_RMS")->isEnabled());

    // The tab's pop-up offers "Kosztorys ujemny", ticked while the estimate is negative.
    auto* pm_tabs = view.findChild<QMenu*>("pm_tab_koss");
    QVERIFY(pm_tabs != nullptr);
    QAction* ujemny = view.akcja("a_NegativeValueCalc");
    // An action missing from the menu has an empty rectangle, and the click further down would
    // miss without saying why, so membership is checked first.
    QVERIFY(pm_tabs->actions().contains(ujemny));
    // The first round turns the sign from 1 to -1, the second turns it back. `po` is the state
    // expected after the click, so the tick seen when the menu opens has to be the opposite.
    for (const bool po : {true, false}) {
      // Measured again in each round, because the "[-] " put before the title in the first one
      // changes the tab's width and with it the centre.
      const QPoint zakladka = view.tab_koss()->tabRect(0).center();
      // A right click's context-menu request on the tab.
      QContextMenuEvent prawy(QContextMenuEvent::Mouse, zakladka, view.tab_koss()->mapToGlobal(zakladka));
      QApplication::sendEvent(view.tab_koss(), &prawy);
      UNTIL_VERIFY(pm_tabs->isVisible());
      QCOMPARE(ujemny->isChecked(), !po);
      QTest::mouseClick(pm_tabs, Qt::LeftButton, {}, pm_tabs->actionGeometry(ujemny).center());
      UNTIL_VERIFY(!pm_tabs->isVisible());
      QCOMPARE(k.lista_kosztorysow[0].znak, po ? -1 : 1);
      QCOMPARE(view.tab_koss()->tabText(0).startsWith("[-] "), po);
      QCOMPARE(ujemny->isChecked(), po);
    }
  }

  void utworzMakesTheFixtureEstimateOfTheExampleProject() {
    FakeProgram t;
    zen::Program& program = t.program;
    program.Form1->FormShow();
    QVERIFY(program.Form1->otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    const std::string dane = ZEN_SOURCE_DATA_DIR "/../tests/data/";
    zen::kosztorysy& k = program.kosztorysy_projektu;
    // The paths are set before the window is shown, since showing it is what loads the catalogue
    // that the check below expects to be filled.
    k.template_ = dane + "estimate/scheme.ini";
    k.library = dane + "estimate/knrw.ini";
    k.catalog = dane + "catalog/katalog-1250.rms";
    // The amounts and the length compared below are written with a decimal comma, so the separator
    // is fixed here. The gross sum is the net one plus 23%: 8 203,46 × 1,23 = 10 090,2558, shown
    // as 10 090,26.
    program.okno_opcji->ustaw_separator(',');

    zen::ui::EstimateView view(program, *program.tKosztorys);
    QVERIFY(pokazany(view, *program.tKosztorys));
    QVERIFY(!k.katalog_rms.empty());  // read on showing
    view.akcja("a_CalcMake")->trigger();
    QCOMPARE(k.lista_kosztorysow.size(), std::size_t{1});
    QCOMPARE(view.tv_koszt()->topLevelItemCount(), 3);
    QCOMPARE(view.tv_koszt()->topLevelItem(1)->text(0), QString("2. Rurociąg."));
    // Positions run on through the estimate.
    QCOMPARE(view.tv_koszt()->topLevelItem(1)->child(0)->text(0), QString("2. Rura PVC 160 w wykopie"));
    // Labour at the catalogue's rate, as the settings a first start seeds have it.
    QCOMPARE(view.findChild<QLabel*>("l_Sum")->text(),
             QString("Wartość netto z narz.: 8 203,46 zł, brutto: 10 090,26 zł"));
    // Making the position current is what fills the description label with its quantity, so the
    // selection has to come before the label is read.
    view.tv_koszt()->setCurrentItem(view.tv_koszt()->topLevelItem(1)->child(0));
    QVERIFY(view.findChild<QLabel*>("l_Descr")->text().startsWith("Obmiar: 198,70 m, "));
    QVERIFY(view.windowTitle().contains("[1/1]"));
    screenshot(&view, "estimate-window");
  }

  void theAliasChosenFromTheWarningsIsWrittenAndItsLineGoes() {
    zen::ui::Application app{std::vector<std::string>{}};
    app.start();
    zen::Program& p = app.program();
    QTemporaryDir dir;
    const std::string biblioteka = dir.path().toStdString() + "/knrw.ini";
    zen::platform::write_file_atomic(biblioteka,
                                     zen::utf8_to_cp1250("[R1]\nopis=Rura PVC\n[R2]\nopis=Rura stalowa\n"));
    p.kosztorysy_projektu.library = biblioteka;
    p.tKosztorys->FormShow();
    // The form's opening code is called directly and the flag set by hand, so the flag is also put
    // back by hand at the end of the test.
    p.tKosztorys->Visible = true;
    zen::error_spec w;
    w.kind = u'k';
    w.message = "BRAK";
    // The warning is entered both as a record and as a line of the list, then selected through the
    // index, because the handler below is called without the warnings window having been filled.
    p.lista_ostrzezen = {w};
    p.tWarnings->lb_err_Items = {"0=brak pozycji | BRAK"};
    p.tWarnings->lb_err_ItemIndex = 0;
    auto* v = qobject_cast<QDialog*>(app.views().view_of(*p.tKosztorysAlias));
    QVERIFY(v != nullptr);
    // The steps are handed over before the handler is called, since that call returns only when
    // the picker has been closed.
    while_open(v, [v] {
      auto* szukaj = v->findChild<QLineEdit*>("e_search");
      // "STAL" leaves only "Rura stalowa", which is section R2. Return in the search edit then
      // takes it with no click in the list, and that is why the alias written is "R2".
      QTest::keyClicks(szukaj, "STAL");
      QCOMPARE(v->findChild<QListWidget*>("lb_knrs")->count(), 1);
      screenshot(v, "alias-picker");
      QTest::keyClick(szukaj, Qt::Key_Return);
    });
    p.tWarnings->mi_UseExistingItemClick();
    QVERIFY(p.tWarnings->lb_err_Items.empty());
    // The library is read back from disk, so this proves the file was written. It had no [BRAK]
    // section before, so the section was added too.
    QCOMPARE(zen::load_ini(biblioteka).read("BRAK", "alias"), std::string("R2"));
    p.tKosztorys->Visible = false;
  }

  void aNewPositionIsShownSelectedWhileItsDialogIsOpen() {
    zen::ui::Application app{std::vector<std::string>{}};
    app.start();
    zen::Program& p = app.program();
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    zen::kosztorysy& k = p.kosztorysy_projektu;
    k.library = folder + "knrw.ini";
    k.template_ = folder + "scheme.ini";
    zen::platform::write_file_atomic(k.library, zen::utf8_to_cp1250("[Wykop]\nopis=Wykop ręczny\n"));
    zen::platform::write_file_atomic(k.template_, "[Roboty]\nel=1\n[Wykop]\nq=3\n");
    // The application's own view is used here because the position dialog must be a real window
    // open in front of it.
    auto* view = qobject_cast<zen::ui::EstimateView*>(app.views().view_of(*p.tKosztorys));
    QVERIFY(view != nullptr);
    QVERIFY(pokazany(*view, *p.tKosztorys));
    view->akcja("a_CalcMake")->trigger();
    QTreeWidget* drzewo = view->tv_koszt();
    QCOMPARE(drzewo->topLevelItemCount(), 1);
    QTreeWidgetItem* wykop = drzewo->topLevelItem(0)->child(0);
    QVERIFY(wykop != nullptr);
    // The user clicks the position "Wykop" and presses Insert.
    drzewo->setFocus();
    // A row scrolled out of sight has a rectangle no click can reach, so it is brought into view
    // first.
    drzewo->scrollToItem(wykop);
    // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to
    // the tree widget around it.
    QTest::mouseClick(drzewo->viewport(), Qt::LeftButton, {}, drzewo->visualItemRect(wykop).center());
    QCOMPARE(drzewo->currentItem(), wykop);
    auto* dialog = qobject_cast<QDialog*>(app.views().view_of(*p.tKosztorysPoz));
    QVERIFY(dialog != nullptr);
    // The checks in the callback are skipped silently if the dialog does not open; this flag turns
    // that case into a failure.
    bool bylo = false;
    while_open(dialog, [&] {
      bylo = true;
      // Behind the empty dialog the tree shows the new position, selected,
      // before the one that was selected; nothing else is selected.
      QTreeWidgetItem* element = drzewo->topLevelItem(0);
      QCOMPARE(element->childCount(), 2);
      QTreeWidgetItem* nowa = element->child(0);
      QCOMPARE(drzewo->currentItem(), nowa);
      QCOMPARE(drzewo->selectedItems(), QList<QTreeWidgetItem*>{nowa});
      QVERIFY(element->child(1)->text(0).contains("Wykop"));
      dialog->reject();
    });
    // The key press returns only after the callback has rejected the dialog, so the checks that
    // follow see the tree after the cancel.
    QTest::keyClick(drzewo, Qt::Key_Insert);
    QVERIFY(bylo);
    // Cancelled: the new position is gone again.
    QCOMPARE(drzewo->topLevelItem(0)->childCount(), 1);
    view->hide();
  }

  // Whichever way the focus comes back to the tree after a click in the
  // library, Delete, Ins and "Edytuj" act on the tree's position and leave
  // the library file as it was.
  void theItemCommandsActOnTheTreeOnceItHasTheFocusAgain_data() {
    QTest::addColumn<int>("droga");
    QTest::addColumn<int>("polecenie");
    const char* drogi[] = {"click-the-selected-item-again", "shift-tab-back", "click-empty-space"};
    const char* polecenia[] = {"Delete", "Ins", "Edytuj"};
    // Three ways back times three commands make nine rows, named like "shift-tab-back/Ins". The
    // test body compares these indices with 0 and 1, so the order of the names must match its
    // branches.
    for (int d = 0; d < 3; ++d)
      for (int p = 0; p < 3; ++p) QTest::addRow("%s/%s", drogi[d], polecenia[p]) << d << p;
  }
  void theItemCommandsActOnTheTreeOnceItHasTheFocusAgain() {
    QFETCH(int, droga);
    QFETCH(int, polecenie);
    FakeProgram t;
    zen::Program& program = t.program;
    program.Form1->FormShow();
    const std::string dir = t.home.path().toStdString() + "/";
    zen::kosztorysy& k = program.kosztorysy_projektu;
    k.library = dir + "knrw.ini";
    k.template_ = dir + "scheme.ini";
    // The bytes are kept in a variable so that the file can be compared with them after the
    // command.
    const std::string biblioteka = zen::utf8_to_cp1250("[Wykop]\nopis=Wykop ręczny\n[Rura]\nopis=Rura PVC\n");
    zen::platform::write_file_atomic(k.library, biblioteka);
    zen::platform::write_file_atomic(k.template_, "[Roboty]\nel=1\n[Wykop]\nq=3\n");
    // The position dialog answers Cancel and tells what it was opened on.
    bool na_drzewie = false;
    int pozycja = -1;
    // The fake host calls this in place of showing a modal window. The starting values false and
    // -1 tell a dialog that was not opened from one opened on the tree's position 0.
    t.fakes.window_host.during_modal = [&](zen::platform::Form& f) {
      if (auto* poz = dynamic_cast<zen::TtKosztorysPoz*>(&f)) {
        na_drzewie = poz->calc_show;
        pozycja = poz->pozycja;
      }
      return zen::platform::mrCancel;
    };

    zen::ui::EstimateView view(program, *program.tKosztorys);
    QVERIFY(pokazany(view, *program.tKosztorys));
    view.activateWindow();
    // Keyboard focus belongs to the active window, so the focus checks below mean something only
    // once this window is active.
    QVERIFY(zen::test::active(&view));
    view.akcja("a_CalcMake")->trigger();
    QTreeWidget* drzewo = view.tv_koszt();
    QListWidget* lista = view.lb_knrs();
    QTreeWidgetItem* wykop = drzewo->topLevelItem(0)->child(0);
    QVERIFY(wykop != nullptr);
    // Copied now because Delete removes the tree item, and the question's text is compared with
    // this afterwards.
    const QString tekst_wykopu = wykop->text(0);
    // value(0) gives null when nothing matches, which the next check catches; indexing an empty
    // list would not be allowed.
    QListWidgetItem* rura = lista->findItems("Rura PVC", Qt::MatchContains).value(0);
    QVERIFY(rura != nullptr);

    // The tree's position, then the library's other entry, then back to the tree.
    QTest::mouseClick(drzewo->viewport(), Qt::LeftButton, {}, drzewo->visualItemRect(wykop).center());
    // This puts the focus in the library while the tree keeps its current item, the state from
    // which each way back starts.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(rura).center());
    QCOMPARE(QApplication::focusWidget(), lista);
    if (droga == 0) {
      // The item is already the current one, so the tree reports no change of current item; the
      // commands have to notice the return of the focus itself.
      QTest::mouseClick(drzewo->viewport(), Qt::LeftButton, {}, drzewo->visualItemRect(wykop).center());
    } else if (droga == 1) {
      // The limit of ten presses makes a tab order that misses the tree end in the failed focus
      // check below, not in an endless loop.
      for (int i = 0; i < 10 && QApplication::focusWidget() != drzewo; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
      // Four pixels above the lower edge lies below the tree's two rows, so the click hits no
      // item.
      QTest::mouseClick(drzewo->viewport(), Qt::LeftButton, {}, QPoint(20, drzewo->viewport()->height() - 4));
    }
    QCOMPARE(QApplication::focusWidget(), drzewo);
    QCOMPARE(drzewo->currentItem(), wykop);

    if (polecenie == 0) {
      // Delete asks about the tree's position; "Tak" removes it.
      QTest::keyClick(drzewo, Qt::Key_Delete);
      QCOMPARE(t.fakes.messages.asked.size(), std::size_t{1});
      QVERIFY(t.fakes.messages.asked[0].text.find(tekst_wykopu.toStdString()) != std::string::npos);
      QCOMPARE(drzewo->topLevelItem(0)->childCount(), 0);
    } else if (polecenie == 1) {
      // Ins opens a new position of the estimate; cancelled, it goes again.
      QTest::keyClick(drzewo, Qt::Key_Insert);
      QCOMPARE(t.fakes.window_host.shown_modal, std::vector<std::string>{"TtKosztorysPoz"});
      QVERIFY(na_drzewie);
      QCOMPARE(drzewo->topLevelItem(0)->childCount(), 1);
    } else {
      // "Edytuj" from the menu bar opens the tree's position.
      QMenuBar* menu = view.findChild<QMenuBar*>();
      QMenu* pozycje = view.findChild<QMenu*>("mi_CalcItem");
      // Opening a menu takes the focus from the tree for a popup reason, which triggering the
      // action directly would not do. The edit must still go to the tree's position.
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pozycje->menuAction()).center());
      UNTIL_VERIFY(pozycje->isVisible());
      QTest::mouseClick(pozycje, Qt::LeftButton, {}, pozycje->actionGeometry(view.akcja("a_ItemEdit")).center());
      UNTIL_VERIFY(!pozycje->isVisible());
      QCOMPARE(t.fakes.window_host.shown_modal, std::vector<std::string>{"TtKosztorysPoz"});
      QVERIFY(na_drzewie);
      QCOMPARE(pozycja, 0);
    }
    std::string po;
    QVERIFY(zen::platform::read_file(k.library, po));
    QCOMPARE(po, biblioteka);
    QCOMPARE(lista->count(), 2);
  }

  void theParametersDialogStoresOrStaysOpen() {
    FakeProgram t;
    zen::Program& program = t.program;
    zen::TtKosztorysProp& form = *program.tKosztorysProp;
    form.FormShow();
    zen::ui::EstimatePropView view(form);
    QVERIFY(pokazany(view, form));
    auto* table = view.findChild<QTableWidget*>("sag_Params");
    QCOMPARE(table->item(0, 1)->text(), QString("0"));
    // 300 is refused as the first rate while the 8 below it is valid. After OK the project still
    // has 0.0 for the second rate, so one bad value keeps the good ones from being stored as well.
    table->item(0, 1)->setText("300");
    table->item(1, 1)->setText("8");
    view.findChild<QPushButton*>("b_OK")->click();
    QCOMPARE(form.blad_pole, std::string("sag_Params"));
    QCOMPARE(program.kosztorysy_projektu.parametry.n_kpR, 0.0);
    // Only the refused cell is corrected; the 8 is still in the table from the first attempt and
    // is stored by this second OK.
    table->item(0, 1)->setText("23");
    // The emptied correction factor is stored as 1.0, the value that leaves a price unchanged when
    // multiplied.
    view.findChild<QLineEdit*>("e_CorM")->clear();
    view.findChild<QPushButton*>("b_OK")->click();
    QCOMPARE(int(program.kosztorysy_projektu.parametry.n_vat), 23);
    QCOMPARE(program.kosztorysy_projektu.parametry.n_kpR, 8.0);
    QCOMPARE(program.kosztorysy_projektu.CorM, 1.0);
    // FormShow loads the form from the project and odswiez carries the form into the widgets, so
    // the 8 that was typed comes back formatted as "8,00".
    form.FormShow();
    view.odswiez();
    QCOMPARE(table->item(1, 1)->text(), QString("8,00"));
    QCOMPARE(view.findChild<QPushButton*>("b_Save")->text(), QString("Zapisz"));
    pokaz_strone(view.findChild<QLineEdit*>("e_CorM"));
    screenshot(&view, "estimate-parameters-prices");
    pokaz_strone(table);
    screenshot(&view, "estimate-parameters-rates");
  }

  void theCostOptionsStoreTheSwitchesAndTheIgnoredListTypedInTheMemo() {
    FakeProgram t;
    zen::Program& program = t.program;
    zen::kosztorysy& k = program.kosztorysy_projektu;
    k.library = t.home.path().toStdString() + "/knrw.ini";
    zen::platform::write_file_atomic(k.library, "[Wykop]\nopis=Wykop\n");
    // Switched off beforehand so that ticking the box and pressing OK makes a visible difference.
    k.ContinuousPosNumbering = false;
    zen::TtKosztorysOptions& form = *program.tKosztorysOptions;
    form.m_IgnoredList = {"KNR 2-01 0101-01"};
    form.FormShow();
    zen::ui::EstimateOptionsView view(form);
    QVERIFY(pokazany(view, form));
    auto* ciagla = view.findChild<QCheckBox*>("cb_ContinuousPosNumbering");
    QVERIFY(!ciagla->isChecked());
    auto* biblioteka = view.findChild<QLineEdit*>("e_CalcLibrary");
    // The edit shows the bare file name and leaves the full path to the tool tip.
    QCOMPARE(biblioteka->text(), QString("knrw.ini"));
    QCOMPARE(biblioteka->toolTip(), QString::fromStdString(k.library));
    screenshot(&view, "cost-options");
    auto* memo = view.findChild<QPlainTextEdit*>("m_IgnoredList");
    QCOMPARE(memo->toPlainText(), QString("KNR 2-01 0101-01\n"));
    pokaz_strone(memo);
    // The memo's text ends with a line break, so its end is an empty second line and the typed
    // entry becomes a new one instead of lengthening the first.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "KNR 4-01 0201-02");
    screenshot(&view, "cost-options-ignored");
    ciagla->setChecked(true);
    view.findChild<QPushButton*>("b_OK")->click();
    QVERIFY(k.ContinuousPosNumbering);
    // The list the form keeps has just the two entries, without an empty one for a trailing line
    // break. The inner parentheses keep the macro from splitting the braces at the comma.
    QCOMPARE(form.m_IgnoredList, (std::vector<std::string>{"KNR 2-01 0101-01", "KNR 4-01 0201-02"}));
    std::string zapisane;
    QVERIFY(zen::platform::read_file(program.katalog_konfiguracji + "ignored.txt", zapisane));
    // On disk each entry, the last included, ends with CR LF.
    QCOMPARE(zapisane, std::string("KNR 2-01 0101-01\r\nKNR 4-01 0201-02\r\n"));
  }
};

// The moc output is included below because a class with Q_OBJECT defined in a .cpp file needs it
// in the same file to be built.
ZEN_UI_TEST_MAIN(EstimateViewTest)
#include "estimate_view_test.moc"

// The views of the column-transfer and change-value windows, the About box and
// the grid's value list: shown through their forms, driven with the mouse and
// the keyboard as a person would.
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ttcols.h"
#include "mainwindow/ttnewvalue.h"
#include "mainwindow/ttoprog.h"
#include "model/project.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/bulk_views.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "test_home.h"
#include "until.h"
#include "while_open.h"

#include <functional>
#include <memory>

// Each test gets a fresh application from init() and loses it in cleanup(), so no test sees
// another's project or windows. Most tests first call wezly() to fill the first profile with known
// nodes, then act on the real widgets and check the outcome in the model. For a modal window the
// actions are handed to while_open before the call that shows it, because that call returns only
// once the window has closed. The grid tests instead send their events directly and let the event
// loop run between steps.
class BulkViewsTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  // Borrowed from app_: it is set in init() and dangles once cleanup() has destroyed the
  // application.
  zen::Program* p_ = nullptr;

  // Gives null when the form's view is not a V, which is why the tests check the result before
  // using it.
  template <typename V>
  V* view(zen::platform::Form& form) {
    return qobject_cast<V*>(app_->views().view_of(form));
  }
  // The reference points into the vector, so it must not be kept across wezly(), which clears and
  // refills it.
  zen::wezel& w(std::size_t i) { return p_->odcinki[0].wezly[i]; }
  // Three nodes with every value entered.
  void wezly() {
    p_->odcinki[0].stala = 3;
    p_->odcinki[0].wezly.clear();
    for (int i = 0; i < 3; ++i) {
      zen::wezel n = zen::czysty_wezel(*p_);
      n.id = static_cast<std::uint16_t>(i + 1);
      n.odl = 10.0 * i;
      // The lengths agree with the distances 0, 10 and 20: the first two nodes have 10 to the next
      // one, the last has none after it and gets 0.
      n.dlug = i < 2 ? 10 : 0;
      n.ter = n.ter_obl = {100.0 + i, 100.0 + i};
      n.terp = n.terp_obl = {90.0 + i, 90.0 + i};
      p_->odcinki[0].wezly.push_back(n);
    }
    // The nodes were written straight into the model, so the form has to be told to take them up
    // before a test uses the grid.
    p_->Form1->odswiez_dane(0, 0, false);
  }

private slots:
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    p_ = &app_->program();
    // Without an active window QApplication::focusWidget() is null, and the tests that type into
    // it would have no target.
    QVERIFY(zen::test::active(&app_->views().main_window()));
  }
  void cleanup() {
    // Must come before the reset, while the program still exists; the application is then taken
    // down with a project not marked as modified.
    p_->flagi_projektu[zen::f_zmodyfikowany] = 0;
    app_.reset();
  }

  void columnTransferSwapsTheChosenColumns() {
    wezly();
    zen::TForm1& f = *p_->Form1;
    // The current grid column is the source of the transfer. mapa_kolumn turns the column's
    // constant into its position in the grid.
    f.sg1.Col = f.mapa_kolumn[zen::k_ter];
    auto* v = view<zen::ui::ColsView>(*p_->tcols);
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      QCOMPARE(v->st_ColFrom()->text(), QString("Teren istn."));
      QCOMPARE(v->lb_ColumnList()->count(), 4);
      QCOMPARE(v->lb_ColumnList()->currentRow(), 0);
      v->rg_SourceColData()->button(2)->click();
      QListWidget* l = v->lb_ColumnList();
      // Worked out once, before the clicks, since the double click closes the window. No OK button
      // is pressed here.
      const QPoint srodek = l->visualItemRect(l->item(1)).center();
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, srodek);
      QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, srodek);
    });
    f.mi_ColExchangeClick(false);
    // Node 1 started with terrain 101 and 91 in the other column, so a swap, unlike a copy, must
    // leave 91 and 101.
    QCOMPARE(w(1).ter.s1, 91.0);
    QCOMPARE(w(1).terp.s1, 101.0);
    // Six entries match three nodes times two changed columns.
    QCOMPARE(f.lista_cofnij.size(), std::size_t(6));
    QVERIFY(!v->isVisible());

    // Esc closes without a change.
    while_open(v, [&] { QTest::keyClick(v->lb_ColumnList(), Qt::Key_Escape); });
    f.mi_ColExchangeClick(false);
    // A second swap would have brought 101 back, so 91 shows that nothing was exchanged.
    QCOMPARE(w(1).ter.s1, 91.0);
  }

  void changeValueTakesTheTypedFactorAndStaysOpenOnNoNumber() {
    wezly();
    zen::TForm1& f = *p_->Form1;
    const int kol = f.mapa_kolumn[zen::k_ter];
    // The three terrain cells: a click on the first, a Shift+click on the last.
    QTableView* sg1 = app_->views().main_window().ts_Data().sg1();
    // The cell is scrolled into view first, because visualRect gives a usable point only for a
    // cell inside the viewport, which is also where an item view receives its mouse events.
    const auto kliknij = [sg1](int wezel, int col, Qt::KeyboardModifiers m) {
      const QModelIndex i = sg1->model()->index(wezel, col);
      sg1->scrollTo(i);
      QTest::mouseClick(sg1->viewport(), Qt::LeftButton, m, sg1->visualRect(i).center());
      QCoreApplication::processEvents();
    };
    kliknij(0, kol, Qt::NoModifier);
    kliknij(2, kol, Qt::ShiftModifier);
    // Grid rows run two ahead of node indexes: nodes 0 to 2 are rows 2 to 4.
    QCOMPARE(f.sg1.Selection, (zen::TGridRect{kol, 2, kol, 4}));
    auto* v = view<zen::ui::NewValueView>(*p_->tNewValue);
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      QCOMPARE(v->rg_ChangeInSelection_Column()->button(1)->text(), QString("kolumnie: \"Teren istn.\""));
      QVERIFY(!v->rg_ChangeInCurrent_All()->button(0)->isEnabled());  // one profile only
      v->rg_NewValue()->button(1)->click();
      v->e_NewValue()->selectAll();
      QTest::keyClicks(v->e_NewValue(), "2.5");
      // The typed point is expected to turn into the separator set in the options, whichever that
      // is.
      const QString sep(QChar(p_->okno_opcji->separator));
      QCOMPARE(v->e_NewValue()->text(), "2" + sep + "5");
      v->findChild<QPushButton*>("b_OK")->click();
    });
    f.mi_ChangeValueClick(false);
    // The value is used as a factor: 100 * 2.5 = 250 for the first node and 102 * 2.5 = 255 for
    // the last.
    QCOMPARE(w(0).ter.s1, 250.0);
    QCOMPARE(w(2).ter.s2, 255.0);

    // A text that is no number: the message, then the window is still there.
    bool otwarte_po_bledzie = false;
    // The click on b_OK does not return while the message is open, so a timer started beforehand
    // has to dismiss it. The object name check keeps the timer from rejecting the change-value
    // window itself, which is also a modal dialog.
    while_open(v, [&] {
      v->e_NewValue()->setText("1-2");
      auto* zamknij = new QTimer(v);
      connect(zamknij, &QTimer::timeout, v, [zamknij] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            box != nullptr && box->objectName() != "TtNewValue") {
          zamknij->stop();
          box->reject();
        }
      });
      zamknij->start(10);
      v->findChild<QPushButton*>("b_OK")->click();
      otwarte_po_bledzie = v->isVisible();
      v->findChild<QPushButton*>("b_Cancel")->click();
    });
    f.mi_ChangeValueClick(false);
    QVERIFY(otwarte_po_bledzie);
    QCOMPARE(w(0).ter.s1, 250.0);
  }

  void theValueListFollowsTheTypingAndTheKeys() {
    wezly();
    zen::TForm1& f = *p_->Form1;
    p_->okno_opcji->zmienne.listy_autouzupelniania[0] = "PVC¤PE¤stal¤";
    zen::ui::DataPage& page = app_->views().main_window().ts_Data();
    QTableView* sg1 = page.sg1();
    sg1->setFocus();
    sg1->setCurrentIndex(sg1->model()->index(0, f.mapa_kolumn[zen::k_mat]));
    QCoreApplication::processEvents();
    // The key that opens the editor is released in it, as from a keyboard.
    QTest::keyPress(QApplication::focusWidget(), 'p');
    QCoreApplication::processEvents();
    // Focus has moved from the grid to the cell's editor, so focusWidget() is asked again for
    // every key instead of being stored.
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    QTest::keyRelease(QApplication::focusWidget(), 'p');
    QListWidget* lista = page.lb_listy();
    QVERIFY(lista->isVisible());
    QCOMPARE(lista->currentItem()->text(), QString("PVC"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(lista->currentItem()->text(), QString("PE"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(w(0).mat, std::string("PE"));
    QVERIFY(!lista->isVisible());
    // The Return that took the entry must not also add a node.
    QCOMPARE(p_->odcinki[0].wezly.size(), std::size_t(3));

    // A press on an entry takes it; a text that begins no entry hides the list.
    sg1->setCurrentIndex(sg1->model()->index(1, f.mapa_kolumn[zen::k_mat]));
    QTest::keyPress(QApplication::focusWidget(), 's');
    QCoreApplication::processEvents();
    QTest::keyRelease(QApplication::focusWidget(), 's');
    QVERIFY(lista->isVisible());
    // Row 1 is PVC, although it is the first entry in the text set above. The mouse takes the
    // entry under it, not the one that matches the typed letter.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
    QCoreApplication::processEvents();
    QCOMPARE(w(1).mat, std::string("PVC"));
    sg1->setCurrentIndex(sg1->model()->index(2, f.mapa_kolumn[zen::k_mat]));
    QTest::keyPress(QApplication::focusWidget(), 'x');
    QCoreApplication::processEvents();
    QTest::keyRelease(QApplication::focusWidget(), 'x');
    QVERIFY(!lista->isVisible());
    // Esc hides a shown list and leaves the editor open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    // Backspace removed the x, and with the text empty the list is shown again.
    QVERIFY(lista->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!lista->isVisible());
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }

  void ctrlIMarksTheNodeAndStayOnTopKeepsTheWindowAbove() {
    wezly();
    zen::TForm1& f = *p_->Form1;
    QTableView* sg1 = app_->views().main_window().ts_Data().sg1();
    sg1->setFocus();
    sg1->setCurrentIndex(sg1->model()->index(1, f.mapa_kolumn[zen::k_ter]));
    w(1).wez = "S2";
    QTest::keyClick(sg1, Qt::Key_I, Qt::ControlModifier);
    // The shortcut toggles: the first press appends an asterisk to the node's name, the second
    // takes it off.
    QCOMPARE(w(1).wez, std::string("S2*"));
    QTest::keyClick(sg1, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(w(1).wez, std::string("S2"));

    auto& main = app_->views().main_window();
    auto* naWierzchu = main.findChild<QAction*>("mi_StayOnTop");
    QVERIFY(naWierzchu != nullptr);
    naWierzchu->trigger();
    QVERIFY(naWierzchu->isChecked());
    QVERIFY(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    naWierzchu->trigger();
    QVERIFY(!main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }

  void theAboutBoxShowsTheContactAndCloses() {
    auto* v = view<zen::ui::AboutView>(*p_->toprog);
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      QVERIFY(v->l_MailToAutor()->text().contains("kontakt@zentaril.pl"));
      QCOMPARE(v->l_MailToAutor()->toolTip(), QString("Kontakt z autorem"));
      v->findChild<QPushButton*>("sb_Cancel")->click();
    });
    // Blocks until the click on sb_Cancel queued above closes the box, and returns that button's
    // result.
    QCOMPARE(p_->toprog->ShowModal(), static_cast<int>(zen::platform::mrCancel));
  }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output must be included after it.
ZEN_UI_TEST_MAIN(BulkViewsTest)
#include "bulk_views_test.moc"

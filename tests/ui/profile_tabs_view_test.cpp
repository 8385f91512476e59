// The profile tabs and the profile's settings in the main window: switching
// tabs shows each profile's settings without changing the project, a tab
// dragged moves its profile, the pop-up's filters set the draw flags.
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/profile_tabs_view.h"
#include "ui/views.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "support/examples.h"
#include "test_home.h"
#include "until.h"
#include "while_open.h"

#include <memory>

// Drives a whole started application through its tab bar, actions and dialogs, then checks the
// widgets together with the project data behind them. A fresh application is built before each
// test and destroyed after it, so no profile or flag passes from one test to the next. Tests that
// need profiles of their own put them straight into the project and have the form renew its tabs.
// A modal window holds up the call that opens it, so the code that answers it has to be set up
// before the action is triggered.
class ProfileTabsViewTest : public QObject {
  Q_OBJECT
private:
  // Owns the program that the two pointers below lead into. Both dangle after cleanup() until the
  // next init() sets them again.
  std::unique_ptr<zen::ui::Application> app_;
  zen::TForm1* form_ = nullptr;
  QTabBar* tabs_ = nullptr;

  // Replaces the project's profiles with one for each name. Each has rysuj set and two nodes, and
  // the first node's dlug matches the second's odl, 10 in both. The idp values count from 1 in the
  // order of the names.
  void profile(std::initializer_list<const char*> nazwy) {
    zen::Program& p = app_->program();
    p.odcinki.clear();
    std::uint16_t id = 1;
    for (const char* nazwa : nazwy) {
      zen::odcinek o;
      o.nazwa = nazwa;
      o.idp = id++;
      o.rysuj = 1;
      zen::wezel w = zen::czysty_wezel(p);
      w.id = 1;
      // Both nodes are copies of w with id 1, so the second needs its own id and odl afterwards.
      o.wezly = {w, w};
      o.wezly[1].id = 2;
      o.wezly[1].odl = 10;
      o.wezly[0].dlug = 10;
      p.odcinki.push_back(o);
    }
    // The vector was changed directly, behind the form's back, so the form has to renew the tabs
    // before a test uses them.
    form_->tabs_odswiez(0);
    QApplication::processEvents();
  }
  // Joins the names with no separator, so one string shows the order of the profiles. This stays
  // unambiguous while the tests use one-letter names.
  QString nazwy() const {
    QString s;
    for (const auto& o : app_->program().odcinki) s += QString::fromStdString(o.nazwa);
    return s;
  }

private slots:
  // Qt Test runs this before each test function and skips the function when a check in here fails.
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    form_ = app_->program().Form1.get();
    tabs_ = app_->views().main_window().ts_Data().tab_profile();
    QVERIFY(zen::test::exposed(&app_->views().main_window()));
  }
  // Destroys the program before init() makes the next one. Left to the assignment there, the new
  // application would be built while the old one still existed.
  void cleanup() { app_.reset(); }

  // The level has three decimals and the field shows two. A switch that wrote the field's text
  // back would turn 123.456 into 123.46, and the comparison at the end would catch it.
  void switchingTabsShowsTheCompareLevelAndChangesNothing() {
    profile({"a", "b"});
    zen::Program& p = app_->program();
    p.odcinki[1].poziom_wart = 123.456;
    p.odcinki[1].poziom = 1;
    // The project as saved: switching tabs leaves what its file holds as it is.
    QTemporaryDir folder;
    p.plik_projektu = (folder.path() + "/dwa.zen").toStdString();
    QVERIFY(form_->a_ProjectSaveExecute());
    // Cleared by hand, so that a flag found set later can only come from switching the tabs.
    p.flagi_projektu[zen::f_zmodyfikowany] = 0;
    auto* edit = app_->views().main_window().findChild<QLineEdit*>("e_CompareLevel");
    QVERIFY(edit != nullptr);
    tabs_->setCurrentIndex(1);
    QApplication::processEvents();
    // The decimal sign is taken from the options, so the expected text follows the setting.
    const QChar sep = QChar::fromLatin1(p.okno_opcji->separator);
    QCOMPARE(edit->text(), QString("123") + sep + "46");
    QVERIFY(edit->isEnabled());
    tabs_->setCurrentIndex(0);
    QApplication::processEvents();
    QCOMPARE(edit->text(), QString("0") + sep + "00");
    tabs_->setCurrentIndex(1);
    QApplication::processEvents();
    QCOMPARE(p.odcinki[1].poziom_wart, 123.456);
    QCOMPARE(p.flagi_projektu[zen::f_zmodyfikowany], std::uint8_t{0});
    // Leaving the program asks nothing.
    QCOMPARE(form_->czy_zapis(), zen::platform::mrNo);
  }

  // The water example looked at: both profile tabs, the title-block page and
  // back, two dialogs closed with Escape. Nothing is changed, so "Nowy" asks
  // nothing.
  void lookingAroundTheExampleLeavesItUnmodified() {
    zen::Program& p = app_->program();
    QVERIFY(form_->otworz(zen::test::kopia_przykladu("wodociag-dwa-profile.zen"), false));
    QApplication::processEvents();
    QCOMPARE(tabs_->count(), 2);
    // Going 1, 0, 1 covers a switch in both directions and ends on the second profile.
    for (int tab : {1, 0, 1}) {
      QTest::mouseClick(tabs_, Qt::LeftButton, {}, tabs_->tabRect(tab).center());
      QApplication::processEvents();
      QCOMPARE(p.biezacy_odcinek, static_cast<std::uint16_t>(tab));
    }
    auto& okno = app_->views().main_window();
    auto* strony = okno.findChild<QTabWidget*>("PageControl1");
    QVERIFY(strony != nullptr);
    for (QWidget* strona : {okno.findChild<QWidget*>("ts_InfoTable"), strony->widget(1)}) {
      QTest::mouseClick(strony->tabBar(), Qt::LeftButton, {}, strony->tabBar()->tabRect(strony->indexOf(strona)).center());
      QApplication::processEvents();
    }
    for (const char* akcja : {"a_ProjectData", "a_PipeSystem"}) {
      bool zamkniete = false;
      // Queued before the trigger, because the dialog runs its own event loop inside that call and
      // the timer fires there. A failed QVERIFY leaves only the lambda, so zamkniete stays false
      // and the check after the trigger names the action.
      QTimer::singleShot(0, [&zamkniete] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        QTest::keyClick(dialog, Qt::Key_Escape);
        zamkniete = true;
      });
      okno.findChild<QAction*>(akcja)->trigger();
      QApplication::processEvents();
      QVERIFY2(zamkniete, akcja);
    }
    bool pytanie = false;
    // Polls for a question that should not come. If one does, it is recorded and answered with No;
    // otherwise the box would hold up the trigger and the test would hang instead of failing.
    auto* czekaj = new QTimer;
    QObject::connect(czekaj, &QTimer::timeout, [&pytanie] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      pytanie = true;
      box->button(QMessageBox::No)->click();
    });
    czekaj->start(10);
    okno.findChild<QAction*>("a_ProjectNew")->trigger();
    QApplication::processEvents();
    czekaj->stop();
    delete czekaj;
    QVERIFY(!pytanie);
    // One tab in place of two shows that the new project was really made, not just that no
    // question came.
    QCOMPARE(tabs_->count(), 1);
  }

  // Dragging b from place 1 to place 3 takes it out of a, b, c, d and puts it in after d, which
  // gives "acdb". The dragged tab stays current, and biezacy_odcinek follows it to 3.
  void aDraggedTabMovesItsProfile() {
    profile({"a", "b", "c", "d"});
    tabs_->setCurrentIndex(1);
    QApplication::processEvents();
    // Both points are taken before the press, while the tabs still stand in their first places.
    const QPoint z = tabs_->tabRect(1).center();
    const QPoint na = tabs_->tabRect(3).center();
    QTest::mousePress(tabs_, Qt::LeftButton, {}, z);
    QTest::mouseMove(tabs_, na);
    QTest::mouseRelease(tabs_, Qt::LeftButton, {}, na);
    QApplication::processEvents();
    QCOMPARE(nazwy(), QString("acdb"));
    QCOMPARE(tabs_->currentIndex(), 3);
    QCOMPARE(tabs_->tabText(3), QString("[+] b"));
    QCOMPARE(app_->program().biezacy_odcinek, std::uint16_t{3});
  }

  // All three profiles start with rysuj set, so the filter has to clear a and c and leave b, the
  // current one.
  void aFilterFromThePopUpSetsTheDrawFlags() {
    profile({"a", "b", "c"});
    tabs_->setCurrentIndex(1);
    QApplication::processEvents();
    auto* menu = app_->views().main_window().findChild<QMenu*>("pm_tabs");
    QVERIFY(menu != nullptr);
    // Stands in for opening the menu, so that whatever is connected to the signal runs without a
    // pop-up on the screen.
    emit menu->aboutToShow();
    auto* only = app_->views().main_window().findChild<QAction*>("mi_only1");
    QVERIFY(only != nullptr);
    only->trigger();
    QApplication::processEvents();
    QCOMPARE(tabs_->tabText(0), QString("[-] a"));
    QCOMPARE(tabs_->tabText(1), QString("[+] b"));
    QCOMPARE(tabs_->tabText(2), QString("[-] c"));
  }

  void splitFromTheGridMenuAndJoinThroughTheSearch() {
    profile({"a", "b"});
    zen::Program& p = app_->program();
    // Brings the first profile to five nodes: the two from profile() and copies of the last one
    // with ids 3, 4 and 5.
    for (const char* w : {"A", "B", "C"}) {
      zen::wezel n = p.odcinki[0].wezly.back();
      n.id = static_cast<std::uint16_t>(p.odcinki[0].wezly.size() + 1);
      n.wez = w;
      p.odcinki[0].wezly.push_back(n);
    }
    form_->tabs_odswiez(0);
    form_->sg1SelectCell(0, 4);
    form_->pm_danePopup(false);
    form_->mi_ProfileClick();
    app_->views().main_window().odswiez();
    auto* split = app_->views().main_window().findChild<QAction*>("a_ProfileSplit");
    QVERIFY(split != nullptr);
    QVERIFY(form_->pm_dane.a_ProfileSplit_Enabled);
    split->trigger();
    QApplication::processEvents();
    QCOMPARE(tabs_->count(), 3);
    // Five nodes give 3 and 3, one more in total than before. The join below gives it up again: 3
    // + 3 - 1 = 5.
    QCOMPARE(p.odcinki[0].wezly.size(), std::size_t{3});
    QCOMPARE(p.odcinki[1].wezly.size(), std::size_t{3});

    // The second part appended to the first again, chosen in the search window.
    tabs_->setCurrentIndex(1);
    QApplication::processEvents();
    QTimer::singleShot(0, [] {
      auto* okno = QApplication::activeModalWidget();
      QVERIFY(okno != nullptr);
      okno->findChild<QLineEdit*>("e_Search")->setText("a");
      // The chosen row is painted white on navy while the typing goes on in
      // the search box.
      auto* lista = okno->findChild<QListWidget*>("l_Results");
      QVERIFY(lista != nullptr && lista->count() > 0);
      // Item views put off their layout, so it is forced before the row is painted and measured.
      lista->doItemsLayout();
      QImage obraz(lista->viewport()->size(), QImage::Format_RGB32);
      lista->viewport()->render(&obraz);
      const QRect wiersz = lista->visualItemRect(lista->item(lista->currentRow()));
      QCOMPARE(wiersz.height(), 18);
      // Read two pixels in from the right edge, clear of the short name, so the pixel shows the
      // background.
      QCOMPARE(QColor(obraz.pixel(wiersz.right() - 2, wiersz.center().y())), QColor(0, 0, 128));
      QTest::mouseClick(okno->findChild<QPushButton*>("b_GoTo"), Qt::LeftButton);
    });
    app_->views().main_window().findChild<QAction*>("a_ProfileJoin")->trigger();
    QApplication::processEvents();
    QCOMPARE(tabs_->count(), 2);
    QCOMPARE(p.odcinki[0].wezly.size(), std::size_t{5});
    QCOMPARE(p.biezacy_odcinek, std::uint16_t{0});
  }

  // Ctrl+F opens the search. Left and Right move the chosen result as Down and
  // Up do, wrapping; "Przejdź" goes to the profile chosen. With no result they
  // move in the typed text.
  void leftAndRightInTheSearchBoxMoveTheChosenResult() {
    profile({"a", "b", "c"});
    QWidget& glowne = app_->views().main_window();
    auto* okno = qobject_cast<QDialog*>(app_->views().view_of(*app_->program().tSearch));
    QVERIFY(okno != nullptr);
    // Shows that the callback ran; without it the test could pass with none of the checks inside
    // made.
    bool bylo = false;
    while_open(okno, [&] {
      bylo = true;
      auto* szukaj = okno->findChild<QLineEdit*>("e_Search");
      auto* lista = okno->findChild<QListWidget*>("l_Results");
      QCOMPARE(lista->count(), 3);
      QCOMPARE(lista->currentRow(), 0);
      // Left goes down the three rows, 0, 1, 2 and back to 0. Right then goes up from 0 and wraps
      // to 2.
      QTest::keyClick(szukaj, Qt::Key_Left);
      QCOMPARE(lista->currentRow(), 1);
      QTest::keyClick(szukaj, Qt::Key_Left);
      QTest::keyClick(szukaj, Qt::Key_Left);
      QCOMPARE(lista->currentRow(), 0);
      QTest::keyClick(szukaj, Qt::Key_Right);
      QCOMPARE(lista->currentRow(), 2);
      QTest::keyClicks(szukaj, "zz");
      QCOMPARE(lista->count(), 0);
      QTest::keyClick(szukaj, Qt::Key_Left);
      // The cursor went from 2 to 1, between the two letters, so Backspace and Delete remove one
      // each and the empty text lists all three profiles again.
      QCOMPARE(szukaj->cursorPosition(), 1);
      QTest::keyClick(szukaj, Qt::Key_Backspace);
      QTest::keyClick(szukaj, Qt::Key_Delete);
      QCOMPARE(lista->count(), 3);
      QTest::keyClick(szukaj, Qt::Key_Right);
      QCOMPARE(lista->currentRow(), 2);
      QTest::mouseClick(okno->findChild<QPushButton*>("b_GoTo"), Qt::LeftButton);
    });
    // The shortcut reaches only an active window, so the key waits for that.
    glowne.activateWindow();
    QVERIFY(zen::test::active(&glowne));
    QTest::keyClick(&glowne, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bylo);
    QCOMPARE(tabs_->currentIndex(), 2);
  }

  void theNetworkTypeColoursTheStrip() {
    profile({"a"});
    auto* typ = app_->views().main_window().findChild<QWidget*>("cb_NetworkType");
    QVERIFY(typ != nullptr);
    form_->cb_NetworkTypeChange(1);
    QApplication::processEvents();
    QCOMPARE(app_->program().odcinki[0].networktype, u'k');
    QImage obraz(tabs_->size(), QImage::Format_RGB32);
    tabs_->render(&obraz);
    const QRect r = tabs_->tabRect(0);
    // Read near the tab's lower edge, where the strip runs, and not at the centre, where the label
    // is.
    QCOMPARE(QColor(obraz.pixel(r.center().x(), r.bottom() - 1)), QColor(144, 79, 0));
  }
};

ZEN_UI_TEST_MAIN(ProfileTabsViewTest)

#include "profile_tabs_view_test.moc"

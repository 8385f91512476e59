// The crossings editor's view: a crossing typed into the grid gets its
// clearance in the "H" column, read from the form.
#include "annotations/ttcopy.h"
#include "annotations/ttkolizje.h"
#include "program/program.h"
#include "model/project.h"
#include "ui/application.h"
#include "ui/list_editor_view.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "test_home.h"
#include "until.h"

#include <memory>

class CrossingsViewTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;

  // A profile of three nodes 20 m apart and the editor's view over it.
  zen::ui::KolizjeView* przygotuj() {
    zen::Program& p = app_->program();
    zen::odcinek& o = p.odcinki.at(0);
    o.wezly.clear();
    o.kolizje.clear();
    for (int i = 0; i < 3; ++i) {
      zen::wezel w = zen::czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.odl = 20.0 * i;
      w.dlug = i < 2 ? 20 : 0;
      w.dno = {100, 100};
      w.fi = {300, 300};
      o.wezly.push_back(w);
    }
    p.biezacy_odcinek = 0;
    zen::Ttkolizje& form = *p.tkolizje;
    form.przygotuj_wezly();
    form.odswiez_kolizje(0);
    auto* v = dynamic_cast<zen::ui::KolizjeView*>(app_->views().view_of(form));
    if (v) v->odswiez();
    return v;
  }

private slots:
  void initTestCase() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
  }
  void cleanupTestCase() { app_.reset(); }

  void typedCrossingShowsItsClearance() {
    zen::ui::KolizjeView* v = przygotuj();
    QVERIFY(v != nullptr);
    zen::Program& p = app_->program();
    zen::odcinek& o = p.odcinki.at(0);
    zen::Ttkolizje& form = *p.tkolizje;
    v->show();
    QTableWidget* t = v->sag();
    t->item(2, 0)->setText("gaz");
    QCOMPARE(o.kolizje.size(), std::size_t{1});
    o.kolizje[0].wezel_id = 1;
    t->item(2, 5)->setText("10");
    t->item(2, 1)->setText("200");
    t->item(2, 2)->setText("99");
    v->odswiez();
    const QString h = t->item(2, 6)->text();
    QVERIFY2(h == "-0,80" || h == "-0.80", qPrintable(h));
    // "Proj." and "Do us." show a check mark or nothing; a click on the cell toggles it.
    QCOMPARE(t->item(2, 9)->text(), QString());
    QCOMPARE(t->item(2, 10)->text(), QString());
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(2, 9)).center());
    UNTIL_COMPARE(t->item(2, 9)->text(), QString::fromUtf8("✔"));
    QVERIFY(o.kolizje[0].projektowana != 0);
    // Under a real display the dialog is saved for a look.
    const QByteArray kat = qgetenv("ZEN_SHOT_DIR");
    if (!kat.isEmpty()) {
      o.kolizje[0].opis = "gaz śr/c PE 200";
      zen::kolizja druga = o.kolizje[0];
      druga.medium = "kabel";
      druga.rzedna_dna = 99.95;
      druga.automatyczna = 1;
      o.kolizje.push_back(druga);
      form.odswiez_kolizje(0);
      v->odswiez();
      zen::test::settle();
      QDir().mkpath(QString::fromUtf8(kat));
      v->grab().save(QString::fromUtf8(kat) + "/crossings.png");
    }
    v->hide();
  }

  // The popup menu follows the current row's crossing; "Automat" toggles its italics.
  void popupMenuFollowsTheCrossing() {
    zen::ui::KolizjeView* v = przygotuj();
    QVERIFY(v != nullptr);
    zen::Program& p = app_->program();
    zen::Ttkolizje& form = *p.tkolizje;
    v->przygotuj_menu();
    QMenu* m = v->pm_kolizje();
    QVERIFY(!m->findChild<QAction*>("a_CrossingCopy")->isEnabled());
    zen::kolizja k;
    k.medium = "gaz";
    k.wezel_id = 1;
    k.odleglosc = 5;
    p.odcinki[0].kolizje.push_back(k);
    form.odswiez_kolizje(0);
    v->odswiez();
    form.sag.Row = 2;
    v->przygotuj_menu();
    QVERIFY(m->findChild<QAction*>("a_CrossingCopy")->isEnabled());
    QVERIFY(m->findChild<QAction*>("a_LinkCreate")->isEnabled());
    QVERIFY(!m->findChild<QAction*>("a_LinkDelete")->isEnabled());
    QCOMPARE(m->findChild<QAction*>("a_LinkCreate")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    m->findChild<QAction*>("mi_Automatic")->trigger();
    QCOMPARE(p.odcinki[0].kolizje[0].automatyczna, std::uint8_t{1});
    QVERIFY(v->sag()->item(2, 0)->font().italic());
    v->przygotuj_menu();
    QVERIFY(m->findChild<QAction*>("mi_Automatic")->isChecked());
  }

  // Ctrl+L on the grid opens the node chooser for the current crossing.
  void ctrlLOpensTheNodeChooser() {
    zen::ui::KolizjeView* v = przygotuj();
    QVERIFY(v != nullptr);
    zen::Program& p = app_->program();
    v->show();
    QVERIFY(zen::test::exposed(v));
    auto* wybor = qobject_cast<QDialog*>(app_->views().view_of(*p.tcopy));
    QVERIFY(wybor != nullptr);
    bool otwarty = false;
    // The chooser is closed as soon as it shows.
    QTimer czekaj;
    connect(&czekaj, &QTimer::timeout, wybor, [&] {
      if (!wybor->isVisible()) return;
      otwarty = true;
      czekaj.stop();
      // Under a real display the chooser is saved for a look too.
      const QByteArray kat = qgetenv("ZEN_SHOT_DIR");
      if (!kat.isEmpty()) {
        zen::test::settle();
        QDir().mkpath(QString::fromUtf8(kat));
        wybor->grab().save(QString::fromUtf8(kat) + "/node_chooser.png");
      }
      wybor->reject();
    });
    czekaj.start(10);
    // A shortcut reaches only the active window.
    v->activateWindow();
    QVERIFY(zen::test::active(v));
    v->sag()->setFocus();
    QTest::keyClick(v->sag(), Qt::Key_L, Qt::ControlModifier);
    UNTIL_VERIFY(otwarty);
    // The empty table got the crossing the chooser works on.
    QCOMPARE(p.odcinki[0].kolizje.size(), std::size_t{1});
    v->hide();
  }

  // Views made at an earlier opening show their forms as they are at the next
  // one: the editor its current crossings, the chooser the current profile's nodes.
  void reopenedDialogsShowTheirFormsAnew() {
    zen::ui::KolizjeView* v = przygotuj();
    QVERIFY(v != nullptr);
    zen::Program& p = app_->program();
    auto* wybor = qobject_cast<QDialog*>(app_->views().view_of(*p.tcopy));
    QVERIFY(wybor != nullptr);
    zen::kolizja k;
    k.medium = "gaz";
    k.wezel_id = 1;
    k.odleglosc = 5;
    p.odcinki[0].kolizje.push_back(k);
    // "Edytor kolizji" from the main window; in it the crossing's row
    // clicked and the link button opens the chooser.
    QString medium;
    int wezly = -1;
    QTimer::singleShot(0, v, [&] {
      medium = v->sag()->item(2, 0)->text();
      QTimer::singleShot(0, wybor, [&] {
        wezly = wybor->findChild<QListWidget*>("lb_NodeList")->count();
        wybor->reject();
      });
      QTableWidget* t = v->sag();
      QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(2, 0)).center());
      QCOMPARE(p.tkolizje->sag.Row, 2);
      auto* polacz = v->findChild<QToolButton*>("tb_LinkCreate");
      QVERIFY(polacz != nullptr);
      QTest::mouseClick(polacz, Qt::LeftButton);
      v->reject();
    });
    app_->views().main_window().findChild<QAction*>("a_Crossing")->trigger();
    QCOMPARE(medium, QString("gaz"));
    QCOMPARE(wezly, 3);
  }

  // A double-click on a suggestion commits it; Esc in the list hides it.
  void suggestionListTakesTheMouse() {
    zen::ui::KolizjeView* v = przygotuj();
    QVERIFY(v != nullptr);
    zen::Program& p = app_->program();
    zen::Ttkolizje& form = *p.tkolizje;
    p.ustawienia_edytorow.listy_danych[2] = "gaz¤woda¤";
    v->show();
    QVERIFY(zen::test::exposed(v));
    form.sag.Row = 2;
    form.sag.Col = 0;
    form.sag.EditorMode = true;
    form.sag.set_cell(0, 2, "w");
    form.sagKeyUp(0);
    v->odswiez();
    QListWidget* l = v->lb_listy();
    QVERIFY(l->isVisible());
    QCOMPARE(l->currentRow(), 1);
    QTest::keyClick(l, Qt::Key_Escape);
    QVERIFY(!l->isVisible());
    form.sag.EditorMode = true;
    form.sagKeyUp(0);
    v->odswiez();
    QVERIFY(l->isVisible());
    const QRect r = l->visualItemRect(l->item(0));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(p.odcinki[0].kolizje.size(), std::size_t{1});
    QCOMPARE(p.odcinki[0].kolizje[0].medium, std::string("gaz"));
    QVERIFY(!l->isVisible());
    p.ustawienia_edytorow.listy_danych[2].clear();
    v->hide();
  }
};

ZEN_UI_TEST_MAIN(CrossingsViewTest)
#include "crossings_view_test.moc"

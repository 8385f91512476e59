// The crossings editor's view: a crossing typed into the grid gets its
// clearance in the "H" column, read from the form.
#include "annotations/ttkolizje.h"
#include "program/program.h"
#include "model/project.h"
#include "ui/application.h"
#include "ui/list_editor_view.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QtTest>

#include "test_home.h"

#include <memory>

class CrossingsViewTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;

private slots:
  void initTestCase() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
  }
  void cleanupTestCase() { app_.reset(); }

  void typedCrossingShowsItsClearance() {
    zen::Program& p = app_->program();
    zen::odcinek& o = p.odcinki.at(0);
    o.wezly.clear();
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
    QVERIFY(v != nullptr);
    v->odswiez();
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
      QTest::qWait(200);
      QDir().mkpath(QString::fromUtf8(kat));
      v->grab().save(QString::fromUtf8(kat) + "/crossings.png");
    }
    v->hide();
  }
};

ZEN_UI_TEST_MAIN(CrossingsViewTest)
#include "crossings_view_test.moc"

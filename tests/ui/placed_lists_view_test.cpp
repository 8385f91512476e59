// The views of the casing-pipe, terrain-description and plot-boundary
// editors: typed cells reach the form, a distance off the profile is
// refused, "Z automatu" toggles the italics.
#include "annotations/ttboundarydesc.h"
#include "annotations/ttoslonowe.h"
#include "annotations/ttterraindesc.h"
#include "model/project.h"
#include "program/program.h"
#include "ui/application.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QTableWidget>
#include <QtTest>

#include "test_home.h"
#include "until.h"

#include <memory>

// Drives three editors of entries placed along a profile, through one Application shared by the
// tests. Each test rebuilds profile 0 with profil(), fills one list of that segment, opens the
// editor with widok() and works in its table "sag", where the first entry stands on row 2. Edits
// are checked in the list itself and in the cell shown afterwards. When a test changes the list
// directly, it must call the form's odswiez method and then Refresh before the table shows the
// change.
class PlacedListsViewTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;

  // A number as the grids show it, "," standing for the program's separator.
  QString liczba(const char* tekst) {
    QString t = QString::fromUtf8(tekst);
    // With "." as the separator "12,5" becomes "12.5", so the expectations hold whichever
    // separator is set.
    t.replace(',', QChar(app_->program().ustawienia_modelu.forma.separator));
    return t;
  }

  // Profile 0: nodes at 0, 40 and 80 m over a pipe with its invert at 100.
  zen::Program& profil() {
    zen::Program& p = app_->program();
    zen::odcinek& o = p.odcinki.at(0);
    // Starting from an empty list keeps the node count at three however many tests have run
    // before.
    o.wezly.clear();
    for (int i = 0; i < 3; ++i) {
      zen::wezel w = zen::czysty_wezel(p);
      // Ids count from 1 and entries refer to them through wezel_id: 2 means the node "W2" at 40
      // m.
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wez = "W" + std::to_string(i + 1);
      w.odl = 40.0 * i;
      // The length runs to the next node, so the last one has 0 and the profile ends at 80 m.
      w.dlug = i < 2 ? 40 : 0;
      w.dno = {100, 100};
      w.fi = {300, 300};
      o.wezly.push_back(w);
    }
    p.biezacy_odcinek = 0;
    return p;
  }
  // Serves the three form types, which need only share these method names. The nodes are prepared
  // before FormShow, so profil() has to be called first. The result is null when the view is not a
  // QDialog.
  template <class F>
  QDialog* widok(F& form) {
    form.przygotuj_wezly();
    form.FormShow();
    auto* v = qobject_cast<QDialog*>(app_->views().view_of(form));
    if (v) {
      form.Refresh();
      v->show();
    }
    return v;
  }
  // Sets the item directly, past the cell editor and its key filter; the table's change signal
  // carries the text on to the form. A decimal number must therefore already have the program's
  // separator, as liczba() gives it.
  static void wpisz(QTableWidget* t, int row, int col, const char* tekst) {
    t->item(row, col)->setText(QString::fromUtf8(tekst));
  }
  // The next message box is closed with OK and its text kept.
  QStringList pytania_;
  // Call this before the edit that raises the box: the box blocks the edit in an event loop of its
  // own, and only a timer already running can answer it from there. The timer polls every 10 ms
  // and ends after one box. pytania_ is not emptied between tests, so a further caller has to
  // count from its current size.
  void odpowiedz() {
    auto* czekaj = new QTimer(this);
    connect(czekaj, &QTimer::timeout, this, [this, czekaj] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      // The timer is still inside its own signal here, so it is deleted later rather than at once.
      czekaj->deleteLater();
      czekaj->stop();
      pytania_ << box->text();
      box->button(QMessageBox::Ok)->click();
    });
    czekaj->start(10);
  }
  static void zdjecie(QDialog* v, const char* nazwa) {
    const QByteArray kat = qgetenv("ZEN_SHOT_DIR");
    if (kat.isEmpty()) return;
    zen::test::settle();
    QDir().mkpath(QString::fromUtf8(kat));
    v->grab().save(QString::fromUtf8(kat) + "/" + nazwa);
  }

private slots:
  void initTestCase() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
  }
  void cleanupTestCase() { app_.reset(); }

  // A casing pipe typed past the last node shows its distance red and bold.
  void casingPipeTypedAndMarkedBeyond() {
    zen::Program& p = profil();
    auto& lista = p.odcinki[0].oslonowe;
    lista.clear();
    zen::oslonowa r;
    // The pipe starts at 40 m and is 10 m long, so it ends at 50 m and its distance is shown in
    // normal type.
    r.wezel_id = 2;
    r.opis = "rura DN @d";
    r.srednica = 200;
    r.dlugosc = 10;
    lista.push_back(r);
    zen::Ttoslonowe& form = *p.toslonowe;
    QDialog* v = widok(form);
    QVERIFY(v != nullptr);
    form.odswiez_oslonowe(0, true);
    form.Refresh();
    auto* t = v->findChild<QTableWidget*>("sag");
    QVERIFY(t != nullptr);
    QCOMPARE(t->item(2, 5)->text(), QString("W2"));
    QVERIFY(!t->item(2, 6)->font().bold());
    // The start moves to 40 + 35 = 75 m, still on the profile, but 10 m of pipe from there reach
    // 85 m, past the last node at 80 m.
    wpisz(t, 2, 6, "35");
    QCOMPARE(lista[0].odleglosc, 35.0);
    QVERIFY(t->item(2, 6)->font().bold());
    QCOMPARE(t->item(2, 6)->toolTip(), QString::fromUtf8("Rura osłonowa wychodzi poza profil"));
    // Typed through the cell editor: the key filter turns "," into the
    // separator, and the committed cell shows the stored number.
    t->setCurrentCell(2, 2);
    t->editItem(t->item(2, 2));
    auto* e = t->findChild<QLineEdit*>();
    QVERIFY(e != nullptr);
    e->selectAll();
    QTest::keyClicks(e, "12,5x");
    QCOMPARE(e->text(), liczba("12,5"));
    QTest::keyClick(e, Qt::Key_Return);
    QCOMPARE(lista[0].dlugosc, 12.5);
    // The list holds 12.5 as soon as Enter is handled, while the cell is rewritten with two
    // decimals a little later, hence the wait.
    UNTIL_COMPARE(t->item(2, 2)->text(), liczba("12,50"));
    wpisz(t, 2, 3, "stal");
    QCOMPARE(lista[0].material, std::string("stal"));
    // A second entry with negative distance and length, added only for the picture; no check
    // follows it.
    lista.push_back(lista[0]);
    lista[1].odleglosc = -5;
    lista[1].dlugosc = -10;
    lista[1].material = "PE";
    form.odswiez_oslonowe(0, true);
    form.Refresh();
    zdjecie(v, "casing.png");
    v->hide();
  }

  // A distance off the profile is refused; the hatching setting reaches the profile.
  void terrainDescriptionRefusesADistanceOffTheProfile() {
    zen::Program& p = profil();
    auto& lista = p.odcinki[0].opisy_terenu;
    lista.clear();
    zen::teren_opis d;
    d.wezel_id = 1;
    d.opis = "łąka @l m";
    d.skrot = "Ł";
    d.dlugosc = 20;
    d.kreskowanie = "grunt";
    lista.push_back(d);
    zen::TtTerrainDesc& form = *p.tTerrainDesc;
    QDialog* v = widok(form);
    QVERIFY(v != nullptr);
    form.odswiez_wpisy(0);
    form.Refresh();
    auto* t = v->findChild<QTableWidget*>("sag");
    // The entry keeps the short key "grunt", while the table shows its full caption.
    QCOMPARE(t->item(2, 6)->text(), QString::fromUtf8("grunt rodzimy"));
    odpowiedz();
    // Measured from node 1 at 0 m, 80 falls exactly on the last node, and that is already refused.
    // The list keeps 0 and the cell returns to it.
    wpisz(t, 2, 5, "80");
    QCOMPARE(pytania_.size(), 1);
    QCOMPARE(pytania_[0], QString::fromUtf8("Opis nie może dotyczyć obszaru poza profilem."));
    QCOMPARE(lista[0].odleglosc, 0.0);
    QCOMPARE(t->item(2, 5)->text(), liczba("0,00"));
    wpisz(t, 2, 5, qPrintable(liczba("12,5")));
    QCOMPARE(lista[0].odleglosc, 12.5);
    auto* kreskowanie = v->findChild<QComboBox*>("cb_TerrainHatchingAs");
    QVERIFY(kreskowanie != nullptr);
    // A combo box signals a changed index even when code sets it, so this takes the same path as a
    // user's choice.
    kreskowanie->setCurrentIndex(1);
    QCOMPARE(int{p.odcinki[0].domysl_typ_kresk}, 1);
    zen::teren_opis e;
    e.wezel_id = 2;
    e.opis = "droga";
    e.dlugosc = 8;
    lista.push_back(e);
    form.odswiez_wpisy(0);
    form.Refresh();
    zdjecie(v, "terrain.png");
    v->hide();
  }

  // A distance refused on Enter in the cell editor raises one message, not a
  // second one when the box takes the focus from the editor; Shift+Down on
  // the last row appends an entry.
  void refusedEnterRaisesOneMessageAndShiftDownAppends() {
    zen::Program& p = profil();
    auto& lista = p.odcinki[0].opisy_terenu;
    lista.clear();
    zen::teren_opis d;
    d.wezel_id = 1;
    d.opis = "łąka";
    d.dlugosc = 20;
    lista.push_back(d);
    zen::TtTerrainDesc& form = *p.tTerrainDesc;
    QDialog* v = widok(form);
    QVERIFY(v != nullptr);
    form.odswiez_wpisy(0);
    form.Refresh();
    auto* t = v->findChild<QTableWidget*>("sag");
    QStringList komunikaty;
    // Unlike odpowiedz(), this timer keeps running, so a second box would be closed and counted
    // instead of blocking the test. It is declared after komunikaty and so destroyed before the
    // list its handler writes to.
    QTimer odpowiedz;
    connect(&odpowiedz, &QTimer::timeout, this, [&komunikaty] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      komunikaty << box->text();
      box->buttons().front()->click();
    });
    odpowiedz.start(10);
    // The editor must really have the focus, or the box would have none to take and the case would
    // not be tested.
    t->setFocus();
    t->setCurrentCell(2, 5);
    t->editItem(t->item(2, 5));
    auto* e = t->findChild<QLineEdit*>();
    QVERIFY(e != nullptr);
    e->selectAll();
    QTest::keyClicks(e, "80");
    QTest::keyClick(e, Qt::Key_Return);
    UNTIL_COMPARE(komunikaty.size(), 1);
    // One message has arrived by now; pending events are processed before counting again, so that
    // a late second one would show.
    zen::test::settle();
    QCOMPARE(komunikaty.size(), 1);
    QCOMPARE(komunikaty[0], QString::fromUtf8("Opis nie może dotyczyć obszaru poza profilem."));
    QCOMPARE(lista[0].odleglosc, 0.0);

    // A closed editor may linger hidden until Qt deletes it, so hidden counts as gone. The next
    // key is meant for the table.
    UNTIL_VERIFY(t->findChild<QLineEdit*>() == nullptr || !t->findChild<QLineEdit*>()->isVisible());
    t->setFocus();
    t->setCurrentCell(t->rowCount() - 1, 2);
    const std::size_t przed = lista.size();
    QTest::keyClick(t, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(lista.size(), przed + 1);
    QCOMPARE(komunikaty.size(), 1);
    v->hide();
  }

  // "Z automatu" in the popup menu toggles the row's italics.
  void boundaryAutomaticToggle() {
    zen::Program& p = profil();
    auto& lista = p.odcinki[0].granice;
    lista.clear();
    zen::granica_opis g;
    g.wezel_id = 2;
    g.automatyczna = 1;
    lista.push_back(g);
    zen::TtBoundaryDesc& form = *p.tBoundaryDesc;
    QDialog* v = widok(form);
    QVERIFY(v != nullptr);
    form.odswiez_wpisy(0);
    form.Refresh();
    auto* t = v->findChild<QTableWidget*>("sag");
    QVERIFY(t->item(2, 1)->font().italic());
    // Typing a description leaves the entry automatic, as the checked menu action shows below.
    wpisz(t, 2, 1, "dz. 12/3");
    QCOMPARE(lista[0].opis_lewy, std::string("dz. 12/3"));
    auto* menu = v->findChild<QMenu*>("pm_opisy");
    QVERIFY(menu != nullptr);
    t->setCurrentCell(2, 1);
    // The menu is not opened, which would wait for a user; sending its signal is enough to have
    // the check mark set for the current row.
    emit menu->aboutToShow();
    auto* automat = menu->findChild<QAction*>("mi_Automatic");
    QVERIFY(automat->isChecked());
    automat->trigger();
    QCOMPARE(int{lista[0].automatyczna}, 0);
    QVERIFY(!t->item(2, 1)->font().italic());
    // Copied from g, which still has automatyczna at 1, and not from the entry just switched to 0,
    // so the picture shows one row of each kind.
    zen::granica_opis h = g;
    h.opis_lewy = "dz. 14";
    h.opis_prawy = "dz. 15";
    h.odleglosc = 10;
    lista.push_back(h);
    form.odswiez_wpisy(0);
    form.Refresh();
    zdjecie(v, "boundaries.png");
    v->hide();
  }
};

ZEN_UI_TEST_MAIN(PlacedListsViewTest)
#include "placed_lists_view_test.moc"

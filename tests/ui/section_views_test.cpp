// The views of the cross-sections editor, its soil-layer dialog and the
// additional ordinates editor: what is typed reaches the forms, the key
// filters work in the cell editors, the soil layers come back to the editor.
#include "annotations/ttgeo.h"
#include "annotations/ttordinates.h"
#include "annotations/ttprzekroje.h"
#include "model/interpolation.h"
#include "model/project.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/section_views.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "test_home.h"
#include "until.h"

#include <memory>

// Both tests run in one started program, so what one leaves behind the other sees. Each therefore
// rebuilds the nodes through profil(), clears the list it is about to fill, and refreshes its form
// before touching the widgets.
class SectionViewsTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;

  // Replaces the nodes of the first section with S1, S2 and S3 at distances 0, 20 and 40, on a
  // terrain of 102, 101.5 and 101. Cross-sections and ordinates are left alone, so the callers
  // clear their own. The reference points into the program and must not outlive app_.
  zen::odcinek& profil() {
    zen::Program& p = app_->program();
    zen::odcinek& o = p.odcinki.at(0);
    o.wezly.clear();
    for (int i = 0; i < 3; ++i) {
      zen::wezel w = zen::czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wez = "S" + std::to_string(i + 1);
      w.odl = 20.0 * i;
      // The length agrees with the step in odl; the last node has no stretch after it, hence 0.
      w.dlug = i < 2 ? 20 : 0;
      w.dno = {100, 100};
      w.ter = w.ter_obl = {102.0 - i * 0.5, 102.0 - i * 0.5};
      w.fi = {300, 300};
      o.wezly.push_back(w);
    }
    p.biezacy_odcinek = 0;
    zen::przygotuj_linie_terenu(p, 0, zen::linia_terenu);
    return o;
  }
  // Gives null when the form's view is not a V, so callers check the result before using it.
  template <class V>
  V* widok(zen::platform::Form& form) {
    auto* v = dynamic_cast<V*>(app_->views().view_of(form));
    if (v) v->show();
    return v;
  }
  static void zapisz(QWidget* v, const char* nazwa) {
    // Under a real display the dialogs are saved for a look.
    const QByteArray kat = qgetenv("ZEN_SHOT_DIR");
    if (kat.isEmpty()) return;
    zen::test::settle();
    QDir().mkpath(QString::fromUtf8(kat));
    v->grab().save(QString::fromUtf8(kat) + "/" + nazwa + ".png");
  }
  // `tekst` with "," as the program's decimal separator.
  QString liczba(const char* tekst) {
    QString t = QString::fromUtf8(tekst);
    // Replaces every comma, so a pair such as "12,5/12,8" is converted on both sides of the slash.
    t.replace(',', QChar(app_->program().ustawienia_modelu.forma.separator));
    return t;
  }

private slots:
  void initTestCase() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
  }
  // The program is destroyed here, not left to the destructor of the test object.
  void cleanupTestCase() { app_.reset(); }

  void crossSectionTypedThenItsSoilLayers() {
    zen::Program& p = app_->program();
    zen::odcinek& o = profil();
    o.przekroje.clear();
    zen::Ttprzekroje& form = *p.tprzekroje;
    form.przygotuj_wezly();
    form.odswiez_przekroje(0);
    auto* v = widok<QDialog>(form);
    QVERIFY(v != nullptr);
    auto* t = v->findChild<QTableWidget*>("sag");
    QVERIFY(t != nullptr);
    // Row 2 of the grid stands for przekroje[0]: naming it in the empty row creates the record.
    t->item(2, 0)->setText("P1");
    QCOMPARE(o.przekroje.size(), std::size_t{1});
    o.przekroje[0].wezel_id = 2;
    // The distance typed through the cell editor: "." becomes the separator, a second one is refused.
    t->setCurrentCell(2, 2);
    t->editItem(t->item(2, 2));
    auto* e = t->findChild<QLineEdit*>();
    QVERIFY(e != nullptr);
    e->clear();
    QTest::keyClicks(e, "5.5.");
    // Three characters are left of the four typed: 5, the separator, 5. Comparing the length keeps
    // the check independent of which separator is set.
    QCOMPARE(from_qt_text(e->text()).size(), std::size_t{3});
    QTest::keyClick(e, Qt::Key_Return);
    // Return commits the editor; the wait relies on the new record's distance starting at 0.
    UNTIL_VERIFY(o.przekroje[0].odleglosc != 0);
    QCOMPARE(o.przekroje[0].odleglosc, 5.5);
    QCOMPARE(t->item(2, 1)->text(), QString("S2"));
    // The terrain falls 0.5 over the 20 between S2 and S3, so 5.5 past S2 it lies at 101.5 - 5.5 *
    // 0.025 = 101.3625, shown with two decimals.
    QCOMPARE(t->item(2, 3)->text(), liczba("101,36"));
    QCOMPARE(t->item(2, 6)->text(), QString("+"));
    QVERIFY(t->item(2, 3)->font().bold());

    // The soil layers through their dialog.
    zen::TtGeo& geo = *p.tGeo;
    // The row is selected before FormShow, as the soil layers belong to the cross-section of that
    // row.
    form.sag.Row = 2;
    geo.FormShow();
    auto* g = widok<zen::ui::GeoView>(geo);
    QVERIFY(g != nullptr);
    g->odswiez();
    auto* s = g->findChild<QTableWidget*>("sag_SoilProfile");
    s->item(1, 0)->setText("glina");
    s->item(1, 1)->setText(liczba("1,5"));
    auto* woda = g->findChild<QLineEdit*>("e_WaterAOD");
    woda->setText("2");
    g->findChild<QPushButton*>("b_OK")->click();
    // Each layer name is closed by the character 0x1e, the last one too.
    QCOMPARE(o.przekroje[0].warstwy_nazwy, std::string("glina\x1e"));
    QCOMPARE(o.przekroje[0].rzedna_wykopu, 2.0);
    // The form's grid is addressed column first, the table widget row first: this is the cell that
    // showed "+" above, before there were layers.
    QCOMPARE(form.sag.cell(6, 2), std::string("..."));
    // Runs only for pictures, after the checks, so it may change the data freely.
    if (!qgetenv("ZEN_SHOT_DIR").isEmpty()) {
      o.przekroje.push_back(o.przekroje[0]);
      o.przekroje[1].nazwa = "P2";
      o.przekroje[1].odleglosc = 30;
      o.przekroje[1].warstwy_nazwy.clear();
      form.odswiez_przekroje(0);
      dynamic_cast<zen::ui::RefreshableView*>(v)->odswiez();
      zapisz(v, "cross_sections");
      form.sag.Row = 2;
      geo.FormShow();
      geo.lb_SoilType_ItemIndex = 12;
      geo.a_LayerAddExecute();
      g->odswiez();
      zapisz(g, "soil_layers");
    }
    geo.FormClose();
    g->hide();
    v->hide();
  }

  void ordinatePairTyped() {
    zen::Program& p = app_->program();
    zen::odcinek& o = profil();
    o.rzedne.clear();
    zen::TtOrdinates& form = *p.tOrdinates;
    form.przygotuj_wezly();
    form.odswiez_rzedne(0);
    auto* v = widok<QDialog>(form);
    QVERIFY(v != nullptr);
    auto* t = v->findChild<QTableWidget*>("sag");
    // One cell takes both values of the pair; the text is parsed into s1 and s2, then written back
    // with two decimals each.
    t->item(2, 1)->setText(liczba("12,5/12,8"));
    QCOMPARE(o.rzedne.size(), std::size_t{1});
    QCOMPARE(o.rzedne[0].para.s1, 12.5);
    QCOMPARE(o.rzedne[0].para.s2, 12.8);
    QCOMPARE(t->item(2, 1)->text(), liczba("12,50/12,80"));
    QCOMPARE(t->item(2, 0)->text(), QString("1"));
    // Esc in the node filter leaves the dialog open.
    auto* od = v->findChild<QComboBox*>("cb_wez_1");
    QVERIFY(od != nullptr);
    // A QDialog closes on an Esc that its child widgets leave unhandled, so the combo box has to
    // consume the key.
    QTest::keyClick(od, Qt::Key_Escape);
    QVERIFY(v->isVisible());
    if (!qgetenv("ZEN_SHOT_DIR").isEmpty()) {
      o.rzedne[0].wezel_id = 1;
      o.rzedne[0].odleglosc = 10;
      o.rzedne[0].linia = 0;
      o.rzedne[0].opis = "skarpa";
      zen::rzedne_npm druga = o.rzedne[0];
      druga.para = {101, 101};
      druga.linia = 8;
      druga.wezel_id = 2;
      druga.odleglosc = 5;
      o.rzedne.push_back(druga);
      // The form rebuilds its grid from the records first; only then can the view pick up the new
      // rows.
      form.odswiez_rzedne(0);
      dynamic_cast<zen::ui::RefreshableView*>(v)->odswiez();
      zapisz(v, "ordinates");
    }
    v->hide();
  }

private:
  // Kept out of the slots, since Qt Test would take a private slot for a test.
  static std::string from_qt_text(const QString& s) { return s.toStdString(); }
};

ZEN_UI_TEST_MAIN(SectionViewsTest)
#include "section_views_test.moc"

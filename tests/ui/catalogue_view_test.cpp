// The views of the catalogue window and the catalogue item dialog: the grid
// filled from the form, the search typed, a title click sorting, the tabs;
// the item dialog opened by a double click, its price shown through the
// correction factor and stored back. With ZEN_SCREENSHOT_DIR set, both windows
// are saved there as pictures.
#include "configuration/ttopcje.h"
#include "program/program.h"
#include "quantities/katalog_rms.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttmaterialprop.h"
#include "quantities/ttmaterials.h"
#include "ui/application.h"
#include "ui/catalogue_view.h"
#include "ui/estimate_view.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "screenshot.h"
#include "test_home.h"
#include "until.h"
#include "while_open.h"

#include <memory>

namespace {

// Builds one catalogue entry with the same price in cena and cena_kat. Prices are whole
// hundredths: 1000 is shown as 10,00, or as 12,50 where the factor 1.25 applies. Fields not set
// here keep their defaults.
zen::koszt_material wpis(char16_t rodzaj, std::int32_t kod, std::uint32_t cena, const char* nazwa, std::uint8_t jedn) {
  zen::koszt_material m;
  m.rodzaj = rodzaj;
  m.main.kod = kod;
  m.main.jedn = jedn;
  m.main.nazwa = nazwa;
  m.cena = m.cena_kat = cena;
  return m;
}

// A number as the program writes it, with its decimal separator.
QString liczba(zen::Program& p, QString t) { return t.replace(',', QChar(p.okno_opcji->separator)); }

}  // namespace

// One application serves all the tests, so what a test leaves in the catalogue, the sort choice
// and the current tab is there for the next. Qt Test runs the slots in the order they are
// declared. Most tests hand while_open a lambda first and then open the window modally: the lambda
// does the user's work and must click b_OK, because ShowModal returns only once the window closes.
class CatalogueViewTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;

  template <typename V>
  V* view(zen::platform::Form& form) {
    // The cast gives null when the form has no view of type V, which is why the tests check the
    // result before using it.
    return qobject_cast<V*>(app_->views().view_of(form));
  }

private slots:
  void initTestCase() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    zen::Program& p = app_->program();
    // A factor other than 1 makes a price shown through it differ from the stored one, so the
    // tests can tell which of the two a view displays.
    p.kosztorysy_projektu.CorM = 1.25;
    p.kosztorysy_projektu.katalog_rms = {
        wpis(u'm', 1001, 1000, "Rura PVC 160", 40), wpis(u'r', 3, 2350, "Robotnik budowlany", 149),
        wpis(u's', 7, 15000, "Koparka żurawiowa", 148), wpis(u'm', 10, 0, "Łącznik śródkowy", 20),
        wpis(u'm', 2002, 705, "Kształtka rurowa łuk 45", 20)};
    // One estimate uses the pipe, at two prices.
    zen::koszt_pozycja poz;
    poz.opis = "Rurociąg";
    poz.ilosc = 10;
    // The same index 1001 goes in twice with different prices, so the summaries have to merge two
    // materials into one row with a price range.
    for (const std::uint32_t cena : {1000u, 1250u}) {
      zen::koszt_material m = wpis(u'm', 1001, cena, "Rura PVC 160", 40);
      m.norma = 1;
      poz.materialy.push_back(m);
    }
    zen::koszt_element el;
    el.opis = "Sieć";
    el.ilosc = 1;
    el.pozycje.push_back(poz);
    zen::kosztorys k;
    k.elementy.push_back(el);
    p.kosztorysy_projektu.lista_kosztorysow = {k};
  }
  // The application with its windows is destroyed here, while the QApplication still exists.
  void cleanupTestCase() { app_.reset(); }

  void catalogueWindowListsSearchesSortsAndSwitchesTabs() {
    zen::TtMaterials& form = *app_->program().tMaterials;
    form.tc_CatCal_TabIndex = 0;
    auto* v = view<zen::ui::MaterialsView>(form);
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      QTableView* t = v->sag_mats();
      QCOMPARE(t->model()->rowCount(), 5);
      QCOMPARE(t->model()->headerData(2, Qt::Horizontal).toString(), QString("Nazwa"));
      // The quantity column is hidden on the catalogue tab and appears only with the summaries,
      // checked further down.
      QVERIFY(t->isColumnHidden(zen::TtMaterials::kIlosc));
      // The used pipe is bold, the entry priced 0 red.
      int rura = -1, zero = -1;
      // The rows are found by name because the test has set no sort order yet. A name not found
      // leaves -1, whose invalid index yields no data, so the checks below fail.
      for (int r = 0; r < 5; ++r) {
        const QString nazwa = t->model()->index(r, 2).data().toString();
        if (nazwa == "Rura PVC 160") rura = r;
        if (nazwa == "Łącznik śródkowy") zero = r;
      }
      QVERIFY(t->model()->index(rura, 2).data(Qt::FontRole).value<QFont>().bold());
      QCOMPARE(t->model()->index(zero, 4).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
      screenshot(v, "catalogue");
      // Typed search: "rur" anywhere.
      QTest::keyClicks(v->e_search(), "rur");
      // The search ignores case and matches inside a name: "Rura PVC 160" and "Kształtka rurowa
      // łuk 45" stay.
      QCOMPARE(t->model()->rowCount(), 2);
      for (int i = 0; i < 3; ++i) QTest::keyClick(v->e_search(), Qt::Key_Backspace);
      QCOMPARE(t->model()->rowCount(), 5);
      // A title click sorts by that column.
      t->horizontalHeader()->sectionClicked(zen::TtMaterials::kIndeks);
      // The index sorts as a number: 3, 7, 10, 1001, 2002. Sorted as text, 10 would come first and
      // 7 last.
      QCOMPARE(t->model()->index(0, 1).data().toString(), QString("3"));
      QCOMPARE(t->model()->index(4, 1).data().toString(), QString("2002"));
      // The summaries: one material at two prices, in blue, with its quantity.
      v->tc_CatCal()->setCurrentIndex(1);
      QCOMPARE(t->model()->rowCount(), 1);
      QVERIFY(!t->isColumnHidden(zen::TtMaterials::kIlosc));
      // The summaries show prices through the factor: 1000 * 1.25 = 1250 gives 12,50, and 1250 *
      // 1.25 = 1562.5 is rounded up to 15,63.
      QCOMPARE(t->model()->index(0, 4).data().toString(), liczba(app_->program(), "12,50-15,63"));
      QCOMPARE(t->model()->index(0, 4).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
      screenshot(v, "catalogue-summaries");
      v->findChild<QPushButton*>("b_OK")->click();
    });
    form.ShowModal();
    QVERIFY(!v->isVisible());
  }

  void itemDialogOpensOnADoubleClickAndStoresThePrice() {
    zen::Program& p = app_->program();
    zen::TtMaterials& form = *p.tMaterials;
    // The sort is set before the window opens, so that the row numbers used below are known.
    form.cb_SortBy = zen::TtMaterials::kIndeks;
    auto* v = view<zen::ui::MaterialsView>(form);
    auto* d = view<zen::ui::MaterialPropView>(*p.tMaterialProp);
    QVERIFY(v != nullptr && d != nullptr);
    while_open(v, [&] {
      // The previous test left the summaries tab current; the entries are edited on the catalogue
      // tab.
      v->tc_CatCal()->setCurrentIndex(0);
      QTableView* t = v->sag_mats();
      const QModelIndex rura = t->model()->index(3, 2);  // index 1001 fourth by index
      QCOMPARE(rura.data().toString(), QString("Rura PVC 160"));
      // The dialog's lambda is handed over before the double click, since the signal returns only
      // after the dialog has closed. The check of the new price after it relies on that.
      while_open(d, [&] {
        // The dialog shows the stored 1000 through the factor, 10.00 * 1.25, with six decimals.
        QCOMPARE(d->e_Price()->text(), liczba(p, "12,500000"));
        QCOMPARE(d->e_Price()->selectedText(), d->e_Price()->text());
        QCOMPARE(d->height(), p.tMaterialProp->Height);
        QVERIFY(!d->findChild<QPushButton*>("b_CopyPriceFromCatalogue")->isVisible());
        QCOMPARE(d->cb_Unit()->currentText(), QString("m"));
        screenshot(d, "item-dialog");
        // "." typed becomes the separator; 15,00 / 1.25 is stored.
        d->e_Price()->clear();
        QTest::keyClicks(d->e_Price(), "15.00");
        QCOMPARE(d->e_Price()->text(), liczba(p, "15,00"));
        QTest::keyClick(d->e_Price(), Qt::Key_Return);
      });
      t->setCurrentIndex(rura);
      emit t->doubleClicked(rura);
      // The catalogue tab shows the stored price without the factor, so the 15,00 typed in the
      // dialog appears here as 12,00.
      QCOMPARE(t->model()->index(3, 4).data().toString(), liczba(p, "12,00"));
      // Closing would ask about the changed catalogue: it is marked saved here.
      p.koszty.katalog_zmieniony = false;
      v->findChild<QPushButton*>("b_OK")->click();
    });
    form.ShowModal();
    // Sorting orders only the rows shown: the pipe in row 3 is still entry 0 of the catalogue. Its
    // price is 15.00 / 1.25 = 12.00, kept as 1200.
    QCOMPARE(p.kosztorysy_projektu.katalog_rms[0].cena, 1200u);
  }

  void deleteKeyEditsTheSearchTextOrDeletesTheSelectedEntry() {
    zen::Program& p = app_->program();
    zen::TtMaterials& form = *p.tMaterials;
    auto* v = view<zen::ui::MaterialsView>(form);
    // The size is read rather than written as a number, because the tests share the catalogue.
    const std::size_t bylo = p.kosztorysy_projektu.katalog_rms.size();
    while_open(v, [&] {
      // Focus and shortcuts work only in the active window, and this test turns on which widget
      // has the focus when Delete is pressed.
      v->activateWindow();
      QVERIFY(zen::test::active(v));
      v->e_search()->setFocus();
      QTest::keyClicks(v->e_search(), "Rura");
      QTest::keyClick(v->e_search(), Qt::Key_Home);
      QTest::keyClick(v->e_search(), Qt::Key_Delete);
      QCOMPARE(v->e_search()->text(), QString("ura"));
      // Delete in the search field took the letter "R" and must not reach the catalogue.
      QCOMPARE(p.kosztorysy_projektu.katalog_rms.size(), bylo);
      // Emptying the field, three letters from the end, brings back all the rows, so the row count
      // can be compared with the catalogue size below.
      QTest::keyClick(v->e_search(), Qt::Key_End);
      for (int i = 0; i < 3; ++i) QTest::keyClick(v->e_search(), Qt::Key_Backspace);
      QTableView* t = v->sag_mats();
      t->setFocus();
      t->selectRow(0);
      QTest::keyClick(t, Qt::Key_Delete);
      QCOMPARE(p.kosztorysy_projektu.katalog_rms.size(), bylo - 1);
      QCOMPARE(t->model()->rowCount(), static_cast<int>(bylo - 1));
      p.koszty.katalog_zmieniony = false;
      v->findChild<QPushButton*>("b_OK")->click();
    });
    form.ShowModal();
  }

  // The mouse selects two rows, a title click sorts, Delete and Ctrl+S: only
  // the entry highlighted after the sort (row 1, alone) leaves the saved
  // catalogue. Before that, Ctrl+C over a range of rows copies the range.
  void aSortLeavesRowOneAloneSelectedSoDeleteRemovesOnlyIt() {
    zen::Program& p = app_->program();
    zen::TtMaterials& form = *p.tMaterials;
    // The catalogue is filled anew, since the earlier tests changed a price and deleted an entry.
    p.kosztorysy_projektu.katalog_rms = {
        wpis(u'm', 1001, 1000, "Rura PVC 160", 40), wpis(u'r', 3, 2350, "Robotnik budowlany", 149),
        wpis(u's', 7, 15000, "Koparka żurawiowa", 148), wpis(u'm', 10, 0, "Łącznik śródkowy", 20),
        wpis(u'm', 2002, 705, "Kształtka rurowa łuk 45", 20)};
    QTemporaryDir dir;
    const std::string plik = (dir.path() + "/katalog.rms").toStdString();
    // Ctrl+S below writes to this path, inside a temporary directory that is removed when the test
    // ends.
    p.koszty.plik_katalogu_rms = plik;
    form.tc_CatCal_TabIndex = 0;
    form.cb_SortBy = zen::TtMaterials::kTyp;
    auto* v = view<zen::ui::MaterialsView>(form);
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      v->activateWindow();
      QVERIFY(zen::test::active(v));
      QTableView* t = v->sag_mats();
      QAbstractItemModel* m = t->model();
      const auto nazwa = [&](int r) { return m->index(r, zen::TtMaterials::kNazwa).data().toString(); };
      const auto klik = [&](int r, Qt::KeyboardModifiers mod = {}) {
        // An item view receives its mouse events on the viewport, and visualRect is in the
        // viewport's coordinates.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, mod, t->visualRect(m->index(r, zen::TtMaterials::kNazwa)).center());
      };
      const auto zaznaczone = [&] {
        QList<int> r;
        for (const QModelIndex& i : t->selectionModel()->selectedRows()) r << i.row();
        // selectedRows promises no order, so the rows are sorted before they are compared.
        std::sort(r.begin(), r.end());
        return r;
      };
      // By kind: the three materials, the labour, the equipment.
      QCOMPARE(nazwa(1), QString("Łącznik śródkowy"));
      QCOMPARE(nazwa(2), QString("Kształtka rurowa łuk 45"));

      // Ctrl+C over rows 1 to 2 copies both rows' shown cells.
      klik(1);
      klik(2, Qt::ShiftModifier);
      QCOMPARE(zaznaczone(), (QList<int>{1, 2}));
      // Clearing first makes sure the text compared below comes from this Ctrl+C.
      QGuiApplication::clipboard()->clear();
      QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
      // Cells are separated by tabs and rows by CR LF. The first row keeps the tab after its
      // price; the end of the text has neither that tab nor a line break.
      QCOMPARE(QGuiApplication::clipboard()->text(),
               liczba(p, "m\t10\tŁącznik śródkowy\tszt.\t0,00\t\r\n"
                         "m\t2002\tKształtka rurowa łuk 45\tszt.\t7,05"));

      // A click on "Cena": sorted by price, row 1 current and alone selected.
      QHeaderView* h = t->horizontalHeader();
      // The click lands in the middle of the title, away from the edges, where a drag would resize
      // the column.
      QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                        QPoint(h->sectionViewportPosition(zen::TtMaterials::kCena) + h->sectionSize(zen::TtMaterials::kCena) / 2,
                               h->height() / 2));
      QCOMPARE(nazwa(0), QString("Łącznik śródkowy"));
      QCOMPARE(nazwa(1), QString("Kształtka rurowa łuk 45"));
      QCOMPARE(nazwa(2), QString("Rura PVC 160"));
      // Rows 1 and 2 were selected before the sort. The row called 1 in the comments is row 0 of
      // the Qt model, now the entry priced 0.
      QCOMPARE(zaznaczone(), QList<int>{0});
      QCOMPARE(t->currentIndex().row(), 0);

      QTest::keyClick(t, Qt::Key_Delete);
      QCOMPARE(m->rowCount(), 4);
      QTest::keyClick(t, Qt::Key_S, Qt::ControlModifier);
      QVERIFY(!p.koszty.katalog_zmieniony);
      v->findChild<QPushButton*>("b_OK")->click();
    });
    form.ShowModal();

    zen::kosztorysy zapisany;
    zen::stan_kosztow stan;
    // The file is read into fresh objects, so the check covers what was saved and not what is in
    // memory.
    QVERIFY(zen::koszt_czytaj_katalog_rms(zapisany, stan, plik, false).ok);
    QStringList nazwy;
    for (const zen::koszt_material& e : zapisany.katalog_rms) nazwy << QString::fromStdString(e.main.nazwa);
    // The file keeps the catalogue order, not the price order shown when saving, in which
    // "Kształtka rurowa łuk 45" would come first.
    QCOMPARE(nazwy, (QStringList{"Rura PVC 160", "Robotnik budowlany", "Koparka żurawiowa", "Kształtka rurowa łuk 45"}));
  }

  void rmsOfTheEstimateWindowOpensTheSummaries() {
    zen::Program& p = app_->program();
    auto* e = view<zen::ui::EstimateView>(*p.tKosztorys);
    auto* v = view<zen::ui::MaterialsView>(*p.tMaterials);
    QVERIFY(e != nullptr && v != nullptr);
    // Set inside the lambda; without it the test would pass even if the action opened nothing.
    bool otwarte = false;
    while_open(v, [&] {
      otwarte = true;
      // The previous test left the catalogue tab current, so it is the action that switches to the
      // summaries.
      QCOMPARE(v->tc_CatCal()->currentIndex(), 1);
      p.koszty.katalog_zmieniony = false;
      v->findChild<QPushButton*>("b_OK")->click();
    });
    e->akcja("tb_RMS")->trigger();
    QVERIFY(otwarte);
    QVERIFY(!v->isVisible());
  }
};

ZEN_UI_TEST_MAIN(CatalogueViewTest)
#include "catalogue_view_test.moc"

// Editing the estimate tree in the window: a position dragged onto another
// node moves there, the position dialog stores what is typed on OK, and a
// library position goes in with the quantity typed in the prompt.
//
// Run under a real display with ZEN_SCREENSHOT_DIR=<folder> set, the test also
// keeps pictures of the tree after the drag, of the dialog's two main tabs
// and of the quantity prompt.
#include "model/encoding.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "quantities/ttadd.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttkosztoryspoz.h"
#include "test_home.h"
#include "ui/application.h"
#include "ui/estimate_view.h"
#include "ui/position_view.h"
#include "ui/views.h"
#include "until.h"
#include "while_open.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Under ZEN_SCREENSHOT_DIR, keeps a picture of `okno` there as NAME.png.
void zdjecie(QWidget* okno, const char* nazwa) {
  const QString katalog = qEnvironmentVariable("ZEN_SCREENSHOT_DIR");
  if (katalog.isEmpty()) return;
  zen::test::settle();  // painted
  okno->grab().save(katalog + "/" + nazwa + ".png");
}

zen::koszt_material skladnik(char16_t rodzaj, int kod, const char* nazwa, int jedn, double norma, int cena) {
  zen::koszt_material m;
  m.rodzaj = rodzaj;
  m.main.kod = kod;
  m.main.nazwa = nazwa;
  m.main.jedn = static_cast<std::uint8_t>(jedn);
  m.norma = norma;
  m.cena = m.cena_kat = static_cast<std::uint32_t>(cena);
  return m;
}

zen::kosztorys dwa_elementy() {
  zen::kosztorys e;
  for (const char* nazwa : {"Roboty ziemne", "Rurociąg"}) {
    zen::koszt_element el;
    el.opis = nazwa;
    el.ilosc = 1;
    for (int i = 1; i <= 2; ++i) {
      zen::koszt_pozycja p;
      p.opis = std::string(nazwa) + " " + std::to_string(i);
      p.ilosc = i;
      el.pozycje.push_back(p);
    }
    e.elementy.push_back(el);
  }
  // The first position is dug by hand and by machine.
  e.elementy[0].pozycje[0].materialy = {skladnik(u'r', 999, "Robotnicy gr. I", 149, 2.4, 2550),
                                        skladnik(u'm', 1500, "Piasek do zasypki", 60, 0.15, 6500),
                                        skladnik(u's', 2012, "Koparka 0,25 m3", 148, 0, 0)};
  e.elementy[0].pozycje[0].materialy[2].norma_txt = "@_dl@*0.1";
  return e;
}

}  // namespace

class PositionViewTest : public QObject {
  Q_OBJECT
private slots:
  void aDraggedPositionMovesAndTheDialogStoresItsEdit() {
    zen::ui::Application app{std::vector<std::string>{}};
    app.start();
    zen::Program& p = app.program();
    p.kosztorysy_projektu.lista_kosztorysow = {dwa_elementy()};
    auto* view = qobject_cast<zen::ui::EstimateView*>(app.views().view_of(*p.tKosztorys));
    QVERIFY(view != nullptr);
    view->show();
    QVERIFY(zen::test::exposed(view));
    p.tKosztorys->tabs_odswiez(0);
    p.tKosztorys->utworz_drzewo();
    view->odswiez();
    QTreeWidget* drzewo = view->tv_koszt();

    // Drag "Roboty ziemne 1" onto the second element: it becomes its first position.
    drzewo->setCurrentItem(drzewo->topLevelItem(0)->child(0));
    view->upusc_na(true, drzewo->visualItemRect(drzewo->topLevelItem(1)).center());
    const auto& e = p.kosztorysy_projektu.lista_kosztorysow[0];
    QCOMPARE(e.elementy[0].pozycje.size(), std::size_t{1});
    QCOMPARE(e.elementy[1].pozycje[0].opis, std::string("Roboty ziemne 1"));
    QCOMPARE(drzewo->topLevelItem(1)->childCount(), 3);
    QCOMPARE(drzewo->currentItem()->text(0).endsWith("Roboty ziemne 1"), true);
    zdjecie(view, "estimate_tree_after_drag");

    // Edit it in the dialog: the quantity typed in the grid is stored on OK.
    auto* dialog = qobject_cast<zen::ui::PositionView*>(app.views().view_of(*p.tKosztorysPoz));
    QVERIFY(dialog != nullptr);
    const QChar separator(p.ustawienia_modelu.forma.separator);
    while_open(dialog, [dialog, separator] {
      QTableWidget* grid = dialog->sag_Position();
      QCOMPARE(grid->item(2, 1)->text(), QString("Roboty ziemne 1"));
      QCOMPARE(dialog->sag_Details()->rowCount(), 4);
      auto* strony = dialog->findChild<QTabWidget*>("pg_CalcPosEdit");
      strony->setCurrentIndex(1);
      zdjecie(dialog, "position_dialog_items");
      strony->setCurrentIndex(0);
      // The quantity cell takes a real number only: the letter is dropped and
      // the comma becomes the program's decimal separator.
      grid->setCurrentCell(3, 1);
      grid->editItem(grid->item(3, 1));
      auto* edytor = grid->viewport()->findChild<QLineEdit*>();
      QVERIFY(edytor != nullptr);
      edytor->selectAll();
      QTest::keyClicks(edytor, "12a,5");
      QCOMPARE(edytor->text(), QString("12") + separator + "5");
      QTest::keyClick(edytor, Qt::Key_Return);
      UNTIL_VERIFY(grid->item(3, 1)->text().startsWith("12"));  // committed, shown again
      zdjecie(dialog, "position_dialog_main");
      dialog->findChild<QPushButton*>("b_OK")->click();
    });
    view->akcja("a_ItemEdit")->trigger();
    // Each recomputation stores a new list of estimates: read it afresh.
    const auto& po = p.kosztorysy_projektu.lista_kosztorysow[0];
    QCOMPARE(po.elementy[1].pozycje[0].ilosc, 12.5);
    QVERIFY(po.zmieniony);
    p.kosztorysy_projektu.lista_kosztorysow.clear();  // nothing to offer for saving
    view->close();
  }

  // In the position dialog's items, the first item dragged by its row header
  // below the third: the items follow in the new order, the dragged one's row
  // is current and alone selected, and OK keeps the order in the estimate.
  void aDraggedItemRowStaysSelectedInItsNewPlace() {
    zen::ui::Application app{std::vector<std::string>{}};
    app.start();
    zen::Program& p = app.program();
    p.kosztorysy_projektu.lista_kosztorysow = {dwa_elementy()};
    auto* view = qobject_cast<zen::ui::EstimateView*>(app.views().view_of(*p.tKosztorys));
    QVERIFY(view != nullptr);
    view->show();
    QVERIFY(zen::test::exposed(view));
    p.tKosztorys->tabs_odswiez(0);
    p.tKosztorys->utworz_drzewo();
    view->odswiez();
    QTreeWidget* drzewo = view->tv_koszt();
    const QTreeWidgetItem* pozycja = drzewo->topLevelItem(0)->child(0);
    QTest::mouseClick(drzewo->viewport(), Qt::LeftButton, {}, drzewo->visualItemRect(pozycja).center());
    QCOMPARE(drzewo->currentItem(), pozycja);
    auto* dialog = qobject_cast<zen::ui::PositionView*>(app.views().view_of(*p.tKosztorysPoz));
    QVERIFY(dialog != nullptr);
    bool bylo = false;
    while_open(dialog, [&] {
      bylo = true;
      auto* strony = dialog->findChild<QTabWidget*>("pg_CalcPosEdit");
      QTest::mouseClick(strony->tabBar(), Qt::LeftButton, {}, strony->tabBar()->tabRect(1).center());
      QTableWidget* t = dialog->sag_Details();
      UNTIL_VERIFY(t->isVisible());
      const auto nazwy = [t] {
        QStringList n;
        for (int r = 1; r < t->rowCount(); ++r) n << t->item(t->verticalHeader()->logicalIndex(r), 2)->text();
        return n;
      };
      QCOMPARE(nazwy(), (QStringList{"Robotnicy gr. I", "Piasek do zasypki", "Koparka 0,25 m3"}));
      QHeaderView* h = t->verticalHeader();
      const auto srodek = [h](int r) { return QPoint(h->width() / 2, h->sectionViewportPosition(r) + h->sectionSize(r) / 2); };
      // Released past the middle of the third item's row.
      const QPoint cel = srodek(3) + QPoint(0, h->sectionSize(3) / 4);
      QTest::mousePress(h->viewport(), Qt::LeftButton, {}, srodek(1));
      for (int krok = 1; krok <= 4; ++krok) QTest::mouseMove(h->viewport(), srodek(1) + (cel - srodek(1)) * krok / 4);
      QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, cel);
      QCOMPARE(nazwy(), (QStringList{"Piasek do zasypki", "Koparka 0,25 m3", "Robotnicy gr. I"}));
      QCOMPARE(t->currentRow(), 3);
      QVERIFY(!t->selectedItems().isEmpty());
      for (const QTableWidgetItem* item : t->selectedItems()) QCOMPARE(item->row(), 3);
      dialog->findChild<QPushButton*>("b_OK")->click();
    });
    view->akcja("a_ItemEdit")->trigger();
    QVERIFY(bylo);
    QStringList w_kosztorysie;
    for (const auto& m : p.kosztorysy_projektu.lista_kosztorysow[0].elementy[0].pozycje[0].materialy)
      w_kosztorysie << QString::fromStdString(m.main.nazwa);
    QCOMPARE(w_kosztorysie, (QStringList{"Piasek do zasypki", "Koparka 0,25 m3", "Robotnicy gr. I"}));
    p.kosztorysy_projektu.lista_kosztorysow.clear();  // nothing to offer for saving
    view->close();
  }

  void aLibraryPositionGoesInWithTheQuantityOfThePrompt() {
    zen::ui::Application app{std::vector<std::string>{}};
    app.start();
    zen::Program& p = app.program();
    QTemporaryDir dir;
    const std::string biblioteka = dir.path().toStdString() + "/knrw.ini";
    zen::platform::write_file_atomic(biblioteka, zen::utf8_to_cp1250("[KNR 2-01 0218-03]\nopis=Wykopy liniowe koparką\n"
                                                                     "kat_nazwa=KNR\nkat_nr=2-01\nkat_tab=218\n"
                                                                     "kat_kol=3\nkat_jedn=60\npar1=Głębokość [m]\n"
                                                                     "1=r¤2.5¤999\n"));
    p.kosztorysy_projektu.library = biblioteka;
    p.kosztorysy_projektu.lista_kosztorysow = {dwa_elementy()};
    auto* view = qobject_cast<zen::ui::EstimateView*>(app.views().view_of(*p.tKosztorys));
    QVERIFY(view != nullptr);
    view->show();
    QVERIFY(zen::test::exposed(view));
    p.tKosztorys->tabs_odswiez(0);
    p.tKosztorys->utworz_drzewo();
    view->odswiez();
    QTreeWidget* drzewo = view->tv_koszt();
    drzewo->setCurrentItem(drzewo->topLevelItem(1)->child(0));  // "Rurociąg 1", not the last one
    QCOMPARE(view->lb_knrs()->count(), 1);
    view->lb_knrs()->setCurrentRow(0);

    auto* prompt = qobject_cast<QDialog*>(app.views().view_of(*p.tAdd));
    QVERIFY(prompt != nullptr);
    while_open(prompt, [prompt] {
      QCOMPARE(prompt->windowTitle(), QString("Podaj ilość..."));
      QCOMPARE(prompt->findChild<QLabel*>("l_KnrDescription")->text(), QString("Wykopy liniowe koparką"));
      QCOMPARE(prompt->findChild<QLabel*>("l_Quantity")->text(), QString("Ilość [m3]:"));
      QCOMPARE(prompt->findChild<QLabel*>("l_Parameter")->text(), QString("Głębokość [m]"));
      auto* ilosc = prompt->findChild<QLineEdit*>("e_ilosc");
      auto* parametr = prompt->findChild<QLineEdit*>("e_par1");
      QVERIFY(parametr->isVisible());
      QCOMPARE(ilosc->text(), QString("1"));
      QCOMPARE(ilosc->selectedText(), QString("1"));
      QCOMPARE(parametr->text(), QString("0"));
      // Typed over the selection; the letter is dropped by the key filter.
      QTest::keyClicks(ilosc, "4x,5");
      parametr->selectAll();
      QTest::keyClicks(parametr, "2");
      zdjecie(prompt, "quantity_prompt");
      prompt->findChild<QPushButton*>("b_OK")->click();
    });
    view->akcja("mi_CalcItInsertFromCat")->trigger();
    const auto& pozycje = p.kosztorysy_projektu.lista_kosztorysow[0].elementy[1].pozycje;
    QCOMPARE(pozycje.size(), std::size_t{3});
    QCOMPARE(pozycje[0].klucz, std::string("KNR 2-01 0218-03"));
    QCOMPARE(pozycje[0].opis, std::string("Wykopy liniowe koparką"));
    QCOMPARE(pozycje[0].ilosc, 4.5);
    QCOMPARE(pozycje[0].par1_wart, 2.0);
    QCOMPARE(pozycje[0].materialy.size(), std::size_t{1});
    QCOMPARE(drzewo->topLevelItem(1)->childCount(), 3);
    QVERIFY(drzewo->currentItem()->text(0).endsWith("Wykopy liniowe koparką"));
    p.kosztorysy_projektu.lista_kosztorysow.clear();  // nothing to offer for saving
    view->close();
  }
};

ZEN_UI_TEST_MAIN(PositionViewTest)
#include "position_view_test.moc"

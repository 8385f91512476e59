// Editing the estimate tree in the window: a position dragged onto another
// node moves there, the position dialog stores what is typed on OK, a library
// position goes in with the quantity typed in the prompt, and the items of a
// library position stay in the order the dialog shows.
//
// Run under a real display with ZEN_SCREENSHOT_DIR=<folder> set, the test also
// keeps pictures of the tree after the drag, of the dialog's two main tabs
// and of the quantity prompt.
#include "model/encoding.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "model/ini_text.h"
#include "quantities/biblioteka_pozycji.h"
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

// The items of the position dialog's grid in the order shown: kind and index
// of each row below the caption row, top to bottom.
QStringList pokazane(QTableWidget* grid) {
  QStringList w;
  QHeaderView* h = grid->verticalHeader();
  for (int v = 1; v < h->count(); ++v) {
    const int r = h->logicalIndex(v);
    w << grid->item(r, 0)->text() + grid->item(r, 1)->text();
  }
  return w;
}

// The items of the working position, in the order it holds them.
QStringList zapisane(const zen::Program& p) {
  QStringList w;
  for (const zen::koszt_material& m : p.koszty.pozycja_robocza.materialy)
    w << QString(QChar(m.rodzaj)) + QString::number(m.main.kod);
  return w;
}

// The items of a library position as its file holds them.
QStringList w_pliku(const std::string& plik, const std::string& klucz) {
  QStringList w;
  for (const zen::element_biblioteki& e : zen::elementy_pozycji(zen::load_ini(plik), klucz))
    w << QString(QChar(e.rodzaj)) + QString::number(e.indeks);
  return w;
}

// Drags row `z` of the grid by its vertical header with the mouse and drops it
// on the lower half of row `na`, as a user moves an item.
void przeciagnij_wiersz(QTableWidget* grid, int z, int na) {
  QHeaderView* h = grid->verticalHeader();
  QWidget* v = h->viewport();
  const int x = v->width() / 2;
  const auto y = [h](int wiersz, int czesc) {
    const int l = h->logicalIndex(wiersz);
    return h->sectionViewportPosition(l) + h->sectionSize(l) * czesc / 4;
  };
  const QPoint start(x, y(z, 2)), cel(x, y(na, 3));
  QTest::mousePress(v, Qt::LeftButton, {}, start);
  for (int krok = 1; krok <= 4; ++krok) QTest::mouseMove(v, start + (cel - start) * krok / 4);
  QTest::mouseRelease(v, Qt::LeftButton, {}, cel);
}

// Clicks the tab `indeks` of the dialog's pages.
void pokaz_strone(QDialog* dialog, int indeks) {
  QTabBar* strony = dialog->findChild<QTabWidget*>("pg_CalcPosEdit")->tabBar();
  QTest::mouseClick(strony, Qt::LeftButton, {}, strony->tabRect(indeks).center());
  QVERIFY(dialog->findChild<QTabWidget*>("pg_CalcPosEdit")->currentIndex() == indeks);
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

  void itemsStayInTheOrderShownAndOkWritesIt() {
    zen::ui::Application app{std::vector<std::string>{}};
    app.start();
    zen::Program& p = app.program();
    QTemporaryDir dir;
    const std::string biblioteka = dir.path().toStdString() + "/knrw.ini";
    const std::string elementy = "1=r¤2.5¤999\n2=m¤0.5¤1500060\n3=s¤0.1¤2012\n";
    zen::platform::write_file_atomic(biblioteka, zen::utf8_to_cp1250("[Alfa]\nopis=Wykop\n" + elementy +
                                                                     "[Beta]\nopis=Zasypka\n" + elementy));
    p.kosztorysy_projektu.library = biblioteka;
    p.kosztorysy_projektu.lista_kosztorysow = {dwa_elementy()};
    auto* view = qobject_cast<zen::ui::EstimateView*>(app.views().view_of(*p.tKosztorys));
    QVERIFY(view != nullptr);
    view->show();
    QVERIFY(zen::test::exposed(view));
    QListWidget* lista = view->lb_knrs();
    QCOMPARE(lista->count(), 2);
    auto* dialog = qobject_cast<zen::ui::PositionView*>(app.views().view_of(*p.tKosztorysPoz));
    QVERIFY(dialog != nullptr);
    // Ctrl+Enter on a library position opens it in the dialog.
    const auto otworz = [lista](int wiersz) {
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(wiersz)).center());
      QTest::keyClick(lista, Qt::Key_Return, Qt::ControlModifier);
    };

    while_open(dialog, [dialog, &p] {
      pokaz_strone(dialog, 1);
      QTableWidget* grid = dialog->sag_Details();
      QCOMPARE(pokazane(grid), QStringList({"r999", "m1500", "s2012"}));
      przeciagnij_wiersz(grid, 1, 3);
      QCOMPARE(zapisane(p), QStringList({"m1500", "s2012", "r999"}));
      QCOMPARE(pokazane(grid), zapisane(p));
      // The second drag moves the row dragged, as it now stands.
      przeciagnij_wiersz(grid, 1, 2);
      QCOMPARE(zapisane(p), QStringList({"s2012", "m1500", "r999"}));
      QCOMPARE(pokazane(grid), zapisane(p));
      // A description the ANSI code page cannot hold is typed too.
      pokaz_strone(dialog, 0);
      QTableWidget* pozycja = dialog->sag_Position();
      const QRect opis = pozycja->visualItemRect(pozycja->item(2, 1));
      QTest::mouseClick(pozycja->viewport(), Qt::LeftButton, {}, opis.center());
      QTest::mouseDClick(pozycja->viewport(), Qt::LeftButton, {}, opis.center());
      auto* edytor = pozycja->viewport()->findChild<QLineEdit*>();
      QVERIFY(edytor != nullptr);
      QTest::keyClick(edytor, Qt::Key_A, Qt::ControlModifier);
      // Each character as a key of its own, as a keyboard layout gives it.
      for (const QChar znak : QString("Rura Ø160 – PE ≥ 2 m²")) {
        QTest::sendKeyEvent(QTest::Press, edytor, Qt::Key_unknown, QString(znak), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, edytor, Qt::Key_unknown, QString(znak), Qt::NoModifier);
      }
      QTest::keyClick(edytor, Qt::Key_Return);
      UNTIL_VERIFY(pozycja->item(2, 1)->text() == "Rura Ø160 – PE ≥ 2 m²");
      QTest::mouseClick(dialog->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
    });
    otworz(0);
    QCOMPARE(w_pliku(biblioteka, "Alfa"), QStringList({"s2012", "m1500", "r999"}));
    QCOMPARE(zen::load_ini(biblioteka).read("Alfa", "opis"), std::string("Rura Ø160 – PE ≥ 2 m²"));

    // Another position, never dragged, opens in the order it is stored in.
    while_open(dialog, [dialog, &p] {
      pokaz_strone(dialog, 1);
      QCOMPARE(zapisane(p), QStringList({"r999", "m1500", "s2012"}));
      QCOMPARE(pokazane(dialog->sag_Details()), zapisane(p));
      QTest::mouseClick(dialog->findChild<QPushButton*>("b_Cancel"), Qt::LeftButton);
    });
    otworz(1);
    QCOMPARE(w_pliku(biblioteka, "Beta"), QStringList({"r999", "m1500", "s2012"}));
    p.kosztorysy_projektu.lista_kosztorysow.clear();  // nothing to offer for saving
    view->close();
  }
};

ZEN_UI_TEST_MAIN(PositionViewTest)
#include "position_view_test.moc"

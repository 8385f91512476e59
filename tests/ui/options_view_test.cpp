// The view of the options dialog: built from the control table, its edits reach
// the option store, the store's values come back on refresh, and OK and Save
// act through the form's handlers.
//
// Run under a real display with ZEN_SCREENSHOT_DIR=<folder> set, the tests also
// keep pictures of the layers, table-content and column pages there, and of
// the dialog in English.
#include "configuration/controls.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/options_view.h"
#include "ui/qt_services.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QMenu>
#include <QTabWidget>
#include <QtTest>

#include "test_home.h"
#include "until.h"

#include <algorithm>
#include <functional>
#include <memory>

class OptionsViewTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::Ttopcje* form_ = nullptr;
  zen::ui::OptionsView* view_ = nullptr;

  template <typename W>
  W* w(const char* name) const {
    auto* widget = qobject_cast<W*>(view_->widget(name));
    if (widget == nullptr) qWarning("no widget %s", name);
    return widget;
  }

  // Shows the dialog modelessly, as the form shows it, and waits until it is on the screen.
  void show() {
    form_->FormShow();
    form_->Show();
    QVERIFY(zen::test::exposed(view_));
    view_->activateWindow();
    QVERIFY(zen::test::active(view_));
  }

  // Under a real display with ZEN_SCREENSHOT_DIR set, keeps a picture of the
  // dialog's part of the screen (with any list dropped over it) there as NAME.png.
  void zdjecie(const char* name) const {
    const QString katalog = qEnvironmentVariable("ZEN_SCREENSHOT_DIR");
    if (katalog.isEmpty()) return;
    zen::test::settle();  // painted
    const QRect r = view_->frameGeometry();
    QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(
        katalog + "/" + name + ".png");
  }

  // Opens the dialog modally through the form and runs `inside` while it is open.
  int modal(const std::function<void()>& inside) {
    QTimer::singleShot(0, view_, [this, inside] {
      inside();
      // A dialog left open by a failed check is closed: the test ends with its failure.
      if (QTest::currentTestFailed() && view_->isVisible()) view_->reject();
    });
    return form_->pokaz();
  }

private slots:
  void initTestCase() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    form_ = app_->program().okno_opcji.get();
    view_ = qobject_cast<zen::ui::OptionsView*>(app_->views().view_of(*form_));
    QVERIFY(view_ != nullptr);
  }
  void cleanupTestCase() { app_.reset(); }
  void cleanup() {
    if (view_->isVisible()) view_->reject();
  }

  void startSetsTheLocalesSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point == "," || point == ".") QCOMPARE(form_->separator, point.front().toLatin1());
  }

  void buildsEveryPageFromTheControlTable() {
    QStackedWidget* strony = view_->strony();
    QCOMPARE(strony->count(), 17);
    for (const zen::OptionsPage& p : zen::options_pages()) {
      QWidget* strona = strony->widget(p.index);
      QCOMPARE(strona->objectName(), QString::fromStdString(p.name));
      for (const zen::Control* c : form_->kontrolki.page(p.index)) {
        QWidget* widget = view_->widget(c->name());
        if (!c->def->visible) {
          QVERIFY2(widget == nullptr, c->name().c_str());
          continue;
        }
        QVERIFY2(widget != nullptr && strona->isAncestorOf(widget), c->name().c_str());
      }
    }
    QCOMPARE(view_->tv_Config()->topLevelItemCount(), 8);

    // The tree chooses the page through the form.
    show();
    const auto found = view_->tv_Config()->findItems("Inne", Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    view_->tv_Config()->setCurrentItem(found.front());
    QCOMPARE(form_->strona, 4);
    QCOMPARE(strony->currentIndex(), 4);
    // The form's page is shown at the next showing.
    form_->Hide();
    form_->tv_ConfigChange(9);
    show();
    QCOMPARE(strony->currentIndex(), 5);
    QCOMPARE(view_->tv_Config()->currentItem()->text(0), QString("Tabela \"Dane\""));
  }

  void editsReachTheStoreAndTheRulesFollow() {
    zen::OptionStore& k = form_->kontrolki;
    k.set_checked("cb_Fit2Page", false);
    show();
    auto* fit = w<QCheckBox>("cb_Fit2Page");
    auto* krok = w<QLineEdit>("e_skala_krot");
    auto* skale = w<QTableWidget>("sag_DrawingProperties");
    QVERIFY(!krok->isEnabled());
    QVERIFY(skale->item(0, 1)->flags() & Qt::ItemIsSelectable);
    QVERIFY(!(skale->item(0, 0)->flags() & Qt::ItemIsEditable));  // the fixed column
    QTest::mouseClick(fit, Qt::LeftButton, {}, QPoint(8, fit->height() / 2));
    QVERIFY(k.checked("cb_Fit2Page"));
    QVERIFY(krok->isEnabled());
    QVERIFY(!(skale->item(0, 1)->flags() & Qt::ItemIsSelectable));

    // A radio choice enables the fixed node prefix; the node box follows its check.
    w<QWidget>("rg_NodePrefix")->findChild<QRadioButton*>("rg_NodePrefix_1")->click();
    QCOMPARE(k.item_index("rg_NodePrefix"), 1);
    QVERIFY(w<QLineEdit>("e_wez")->isEnabled());
    w<QCheckBox>("cb_Node")->click();
    QVERIFY(!k.checked("cb_Node"));
    QVERIFY(!w<QGroupBox>("gb_Node")->isEnabled());

    w<QSpinBox>("se_SymbolSize")->setValue(120);
    QCOMPARE(k.value("se_SymbolSize"), 120);
    w<QComboBox>("cb_jedn")->setCurrentIndex(3);
    QCOMPARE(k.text("cb_jedn"), std::string("m"));
    skale->item(2, 3)->setText("PLAN");
    QCOMPARE(k.grid("sag_DrawingProperties").cell(3, 3), std::string("PLAN"));
    k.set_checked("cb_Node", true);
  }

  void typedKeysPassTheFiltersAndLeavingAnEditIsHandled() {
    form_->ustaw_separator(',');
    show();
    auto* slope = w<QLineEdit>("e_Slope");
    slope->clear();
    slope->setFocus();
    QTest::keyClicks(slope, "1.5x.2");
    QCOMPARE(slope->text(), QString("1,52"));
    QCOMPARE(form_->kontrolki.text("e_Slope"), std::string("1,52"));
    auto* gap = w<QLineEdit>("e_odstep");
    gap->clear();
    QTest::keyClicks(gap, "a1b2");
    QCOMPARE(form_->kontrolki.text("e_odstep"), std::string("12"));

    // Leaving the slope of the auto-fill empty puts "0" into it.
    auto* drop = w<QLineEdit>("Edit1");
    drop->setFocus();
    drop->clear();
    UNTIL_VERIFY(drop->hasFocus());
    gap->setFocus();
    UNTIL_COMPARE(drop->text(), QString("0"));
    QCOMPARE(form_->kontrolki.text("Edit1"), std::string("0"));

    // Grid cells: the scale rows take whole numbers, the title rows any key.
    auto* skale = w<QTableWidget>("sag_DrawingProperties");
    form_->kontrolki.set_checked("cb_Fit2Page", false);
    view_->odswiez();
    struct Typed {
      int row;
      const char* typed;
      const char* expected;
    };
    for (const Typed& c : {Typed{1, "x25", "25"}, Typed{2, "Ab1", "Ab1"}}) {
      const int row = c.row;
      skale->setFocus();
      skale->setCurrentCell(row, 2);
      skale->editItem(skale->item(row, 2));
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor != nullptr);
      editor->selectAll();
      QTest::keyClicks(editor, c.typed);
      QTest::keyClick(editor, Qt::Key_Return);
      // The item view commits the editor's text once the key has been handled.
      UNTIL_COMPARE(form_->kontrolki.grid("sag_DrawingProperties").cell(2, row + 1), std::string(c.expected));
    }
  }

  // The layer and table grids of the real dialog: keys, a typed name, leaving
  // the grid, a click on a check cell, and the drop-down list of line types.
  // The user's page names its rows and its column; typed data goes to column 1.
  void theUserPageTitlesItsRows() {
    show();
    const auto found = view_->tv_Config()->findItems(QString::fromUtf8("Użytkownik"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    const QRect r = view_->tv_Config()->visualItemRect(found.front());
    QTest::mouseClick(view_->tv_Config()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(form_->strona, 9);
    auto* firma = w<QTableWidget>("sag_Company");
    QVERIFY(firma->isVisible());
    QCOMPARE(firma->rowCount(), 11);
    QCOMPARE(firma->item(0, 0)->text(), QString("Nazwa"));
    QCOMPARE(firma->item(7, 0)->text(), QString("Strona WWW"));
    QCOMPARE(firma->horizontalHeaderItem(1)->text(), QString("Dane"));
    // The titles are not typed over.
    QVERIFY(!(firma->item(0, 0)->flags() & Qt::ItemIsEditable));
    zdjecie("user_page");
  }

  void gridEditorsEditLayersAndTableRows() {
    zen::OptionStore& k = form_->kontrolki;
    form_->tv_ConfigChange(3);
    show();
    auto* warstwy = w<QTableWidget>("sag_Layers");
    const int przed = k.grid("sag_Layers").RowCount;
    warstwy->setFocus();
    warstwy->setCurrentCell(0, 1);
    QTest::keyClick(warstwy, Qt::Key_Insert);  // layer "0" stays first
    QCOMPARE(k.grid("sag_Layers").RowCount, przed);
    warstwy->setCurrentCell(warstwy->rowCount() - 1, 1);
    QTest::keyClick(warstwy, Qt::Key_Down);
    QCOMPARE(k.grid("sag_Layers").RowCount, przed + 1);
    QCOMPARE(warstwy->rowCount(), przed);
    warstwy->item(przed - 1, 1)->setText("Nowa");
    QCOMPARE(k.grid("sag_Layers").cell(1, przed), std::string("Nowa"));
    // Leaving the grid gives the new layer colour 1.
    view_->tv_Config()->setFocus();
    UNTIL_COMPARE(k.grid("sag_Layers").cell(2, przed), std::string("1"));
    QCOMPARE(warstwy->item(przed - 1, 2)->text(), QString("1"));
    // A click on the line-type column shows its list over the cell; choosing commits.
    const QRect komorka = warstwy->visualItemRect(warstwy->item(przed - 1, 3));
    QTest::mouseClick(warstwy->viewport(), Qt::LeftButton, {}, komorka.center());
    auto* typy = warstwy->findChild<QComboBox*>("cb_LineType_sag_Layers");
    QVERIFY(typy != nullptr);
    UNTIL_VERIFY(typy->isVisible());
    typy->activated(2);
    QCOMPARE(k.grid("sag_Layers").cell(3, przed), zen::line_type_items()[2]);
    QCOMPARE(k.grid("sag_Layers").cell(4, przed), std::string("1"));
    zdjecie("options-layers");

    // The table under the profile: Insert on the first row puts a user row first;
    // a click on "Węzeł" switches it.
    form_->tv_ConfigChange(4);
    view_->odswiez();
    auto* tabela = w<QTableWidget>("sag_TableContent");
    auto& wiersze = form_->zmienne.wiersze_tabeli;
    const std::size_t ile = wiersze.size();
    QVERIFY(ile > 0);
    tabela->setFocus();
    tabela->setCurrentCell(0, 2);
    QTest::keyClick(tabela, Qt::Key_Insert);
    QCOMPARE(wiersze.size(), ile + 1);
    QCOMPARE(wiersze[0].id, std::string("user"));
    QCOMPARE(tabela->rowCount(), static_cast<int>(ile + 1));
    const bool wezel = wiersze[1].w_wezle;
    QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, tabela->visualItemRect(tabela->item(1, 5)).center());
    QCOMPARE(wiersze[1].w_wezle, !wezel);
    tabela->item(0, 2)->setText("Studnie");
    QCOMPARE(wiersze[0].tytul, std::string("Studnie"));
    zdjecie("options-table-content");
    QVERIFY(!tabela->grab().isNull());
  }

  // The colour the form gives a row reaches its text cells too: a row of the
  // table switched off by a click on its check turns grey at once, and a
  // column placed in the side panel shows the computed-cell colour.
  void rowColoursReachTheTextCells() {
    // A pixel of a text cell away from its text, as the grid paints it.
    const auto tlo = [](QTableWidget* t, int row, int col) {
      t->scrollToItem(t->item(row, col));
      const QRect r = t->visualItemRect(t->item(row, col));
      return t->viewport()->grab().toImage().pixelColor(r.right() - 3, r.top() + 2);
    };
    form_->tv_ConfigChange(4);
    show();
    auto* tabela = w<QTableWidget>("sag_TableContent");
    auto& wiersze = form_->zmienne.wiersze_tabeli;
    int r = 0;
    while (r < static_cast<int>(wiersze.size()) && !wiersze[static_cast<std::size_t>(r)].pokaz) ++r;
    QVERIFY(r < tabela->rowCount());
    QCOMPARE(tlo(tabela, r, 2), QColor(Qt::white));
    QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, tabela->visualItemRect(tabela->item(r, 1)).center());
    QVERIFY(!wiersze[static_cast<std::size_t>(r)].pokaz);
    QCOMPARE(tlo(tabela, r, 2), QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(tlo(tabela, r, 3), QColor(0xF0, 0xF0, 0xF0));
    QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, tabela->visualItemRect(tabela->item(r, 1)).center());
    QVERIFY(wiersze[static_cast<std::size_t>(r)].pokaz);
    QCOMPARE(tlo(tabela, r, 2), QColor(Qt::white));
    view_->reject();

    auto& kolejnosc = form_->zmienne.kolejnosc_kolumn;
    QVERIFY(kolejnosc.size() > 3 && kolejnosc[3] <= 100);
    const auto przed = kolejnosc[3];
    kolejnosc[3] = static_cast<std::uint8_t>(przed + 100);
    form_->tv_ConfigChange(9);
    show();
    auto* kolumny = w<QTableWidget>("sag_DataTable");
    const QColor wyliczona = zen::ui::kolor_qt(form_->zmienne.kolor_komorki_wyliczonej);
    int boczna = -1, zwykla = -1;
    for (int i = 0; i < kolumny->rowCount(); ++i)
      (form_->tlo_wiersza("sag_DataTable", i + 1) ? boczna : zwykla) = i;
    QVERIFY(boczna >= 0 && zwykla >= 0);
    for (int c : {1, 2, 3}) QCOMPARE(tlo(kolumny, boczna, c), wyliczona);
    QCOMPARE(tlo(kolumny, zwykla, 2), QColor(Qt::white));
    kolejnosc[3] = przed;
  }

  // Enter in a grid stays in the grid: on a cell of the text kinds it opens
  // the editor, and Enter there stores the value; the dialog stays open.
  void enterInAGridActsInTheGridAndLeavesTheDialogOpen() {
    zen::OptionStore& k = form_->kontrolki;
    form_->tv_ConfigChange(5);
    bool otwarty_po_enter = false, otwarty_po_edycji = false;
    const int wynik = modal([&] {
      QVERIFY(zen::test::active(view_));
      auto* czcionki = w<QTableWidget>("sag_Fonts");
      QCOMPARE(czcionki->item(0, 0)->text(), QString("Profil i tabela"));
      // The colour column shows the whole of "130" right of its swatch.
      QCOMPARE(czcionki->item(5, 2)->text(), QString("130"));
      QVERIFY(czcionki->columnWidth(2) >= 24 + czcionki->fontMetrics().horizontalAdvance(QString("130")));
      QTest::mouseClick(czcionki->viewport(), Qt::LeftButton, {}, czcionki->visualItemRect(czcionki->item(0, 1)).center());
      QTest::keyClick(czcionki, Qt::Key_Return);
      zen::test::settle();
      otwarty_po_enter = view_->isVisible();
      auto* edytor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(edytor != nullptr && czcionki->isAncestorOf(edytor));
      QTest::keyClick(edytor, Qt::Key_End);
      for (int i = 0; i < 6; ++i) QTest::keyClick(edytor, Qt::Key_Backspace);
      QTest::keyClicks(edytor, "25");
      QTest::keyClick(edytor, Qt::Key_Return);
      zen::test::settle();
      otwarty_po_edycji = view_->isVisible();
      QCOMPARE(k.grid("sag_Fonts").cell(1, 1), std::string("25"));
      view_->reject();
    });
    QVERIFY(otwarty_po_enter);
    QVERIFY(otwarty_po_edycji);
    QCOMPARE(wynik, int(zen::platform::mrCancel));
  }

  // A row of the table under the profile dragged by its header two places
  // down: the record moves, the highlight goes with it (not onto the record
  // that slid into its old place), and the saved settings hold the new order.
  void aDraggedTableRowStaysSelectedAndIsSavedInItsNewPlace() {
    auto& wiersze = form_->zmienne.wiersze_tabeli;
    const auto teren = std::find_if(wiersze.begin(), wiersze.end(), [](const auto& w) { return w.id == "teren"; });
    QVERIFY(teren != wiersze.end() && teren + 2 < wiersze.end());
    const int z = static_cast<int>(teren - wiersze.begin());
    const std::string tytul = teren->tytul;
    const std::vector<std::string> ids{wiersze[z].id, wiersze[z + 1].id, wiersze[z + 2].id};
    const QString ini = QString::fromStdString(app_->program().katalog_konfiguracji) + "zentaril.ini";
    QFile::remove(ini);
    const int result = modal([&] {
      form_->tv_ConfigChange(4);
      view_->odswiez();
      auto* tabela = w<QTableWidget>("sag_TableContent");
      QHeaderView* h = tabela->verticalHeader();
      const auto srodek = [&](int r) { return QPoint(h->width() / 2, h->sectionViewportPosition(r) + h->sectionSize(r) / 2); };
      // Released past the middle of the row two below: the row goes there.
      const QPoint cel = srodek(z + 2) + QPoint(0, h->sectionSize(z + 2) / 4);
      QTest::mousePress(h->viewport(), Qt::LeftButton, {}, srodek(z));
      for (int krok = 1; krok <= 4; ++krok) QTest::mouseMove(h->viewport(), srodek(z) + (cel - srodek(z)) * krok / 4);
      QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, cel);
      QCOMPARE(wiersze[z].id, ids[1]);
      QCOMPARE(wiersze[z + 1].id, ids[2]);
      QCOMPARE(wiersze[z + 2].id, ids[0]);
      QCOMPARE(tabela->currentRow(), z + 2);
      QCOMPARE(tabela->item(z + 2, 2)->text(), QString::fromStdString(tytul));
      for (const QTableWidgetItem* item : tabela->selectedItems()) QCOMPARE(item->row(), z + 2);
      QTest::mouseClick(w<QPushButton>("b_Save"), Qt::LeftButton);
    });
    QCOMPARE(result, int(zen::platform::mrOk));
    // The rows as saved: the dragged one now third of the three.
    QFile plik(ini);
    QVERIFY(plik.open(QIODevice::ReadOnly));
    const QByteArrayList linie = plik.readAll().split('\n');
    const auto ma_id = [&](int nr, const std::string& id) {
      const QByteArray klucz = "tab_" + QByteArray::number(nr) + "=";
      for (const QByteArray& l : linie) {
        if (!l.startsWith(klucz)) continue;
        for (const QByteArray& sep : {QByteArray("\xA4"), QByteArray("¤")})
          if (l.contains(sep + QByteArray::fromStdString(id) + sep)) return true;
      }
      return false;
    };
    QVERIFY(ma_id(z, ids[1]));
    QVERIFY(ma_id(z + 1, ids[2]));
    QVERIFY(ma_id(z + 2, ids[0]));
  }

  // The column grid: a click on "Dokł." places the precision list over the
  // cell, Enter takes the focus into it, Down and Enter choose; another column
  // hides it; the width takes digits only; the slope unit follows its list.
  void dataTableListsStandOverTheirCells() {
    zen::OptionStore& k = form_->kontrolki;
    form_->tv_ConfigChange(9);
    show();
    auto* kolumny = w<QTableWidget>("sag_DataTable");
    auto* lista = kolumny->findChild<QComboBox*>("cb_Precision_sag_DataTable");
    QVERIFY(lista != nullptr);
    QVERIFY(!lista->isVisible());
    QTest::mouseClick(kolumny->viewport(), Qt::LeftButton, {}, kolumny->visualItemRect(kolumny->item(1, 4)).center());
    UNTIL_VERIFY(lista->isVisible());
    const QRect komorka = kolumny->visualItemRect(kolumny->item(1, 4));
    QCOMPARE(lista->geometry().left(), komorka.left() + 6);
    QCOMPARE(lista->geometry().top(), komorka.top() + 1);
    QCOMPARE(lista->width(), komorka.width() + 19);
    QCOMPARE(lista->currentText(), kolumny->item(1, 4)->text());

    // From the grid the keyboard reaches the list and chooses the second item.
    const std::string przed = k.grid("sag_DataTable").cell(4, 2);
    QVERIFY(przed != "0.0");
    kolumny->setFocus();
    QTest::keyClick(kolumny, Qt::Key_Return);
    UNTIL_VERIFY(lista->hasFocus());
    // Down opens the list on its first item; in the open list Up and Down move,
    // Up on the first item closes it, Enter commits.
    QTest::keyClick(lista, Qt::Key_Down);
    UNTIL_VERIFY(lista->view()->isVisible());
    QCOMPARE(lista->view()->currentIndex().row(), 0);
    QTest::keyClick(lista->view(), Qt::Key_Down);
    QCOMPARE(lista->view()->currentIndex().row(), 1);
    QTest::keyClick(lista->view(), Qt::Key_Up);
    QTest::keyClick(lista->view(), Qt::Key_Up);
    UNTIL_VERIFY(!lista->view()->isVisible());
    QCOMPARE(k.grid("sag_DataTable").cell(4, 2), przed);
    QTest::keyClick(lista, Qt::Key_Down);
    UNTIL_VERIFY(lista->view()->isVisible());
    QTest::keyClick(lista->view(), Qt::Key_Down);
    QCOMPARE(lista->currentIndex(), 1);
    zdjecie("options-data-table");
    QTest::keyClick(lista->view(), Qt::Key_Return);
    UNTIL_VERIFY(!lista->view()->isVisible());
    QCOMPARE(k.grid("sag_DataTable").cell(4, 2), std::string("0.0"));
    QCOMPARE(kolumny->item(1, 4)->text(), QString("0.0"));
    UNTIL_VERIFY(kolumny->hasFocus());
    // A list the mouse dropped down moves on from its highlighted item; Escape closes it.
    lista->showPopup();
    UNTIL_VERIFY(lista->view()->isVisible());
    lista->view()->setCurrentIndex(lista->model()->index(4, 0));
    QTest::keyClick(lista->view(), Qt::Key_Down);
    QCOMPARE(lista->view()->currentIndex().row(), 5);
    QTest::keyClick(lista->view(), Qt::Key_Escape);
    UNTIL_VERIFY(!lista->view()->isVisible());
    QCOMPARE(k.grid("sag_DataTable").cell(4, 2), std::string("0.0"));
    // A click on an item of the open list commits at once, on another row too.
    QTest::mouseClick(kolumny->viewport(), Qt::LeftButton, {}, kolumny->visualItemRect(kolumny->item(4, 4)).center());
    UNTIL_COMPARE(lista->geometry().top(), kolumny->visualItemRect(kolumny->item(4, 4)).top() + 1);
    emit lista->activated(3);
    QCOMPARE(k.grid("sag_DataTable").cell(4, 5), std::string("0.000"));
    QCOMPARE(kolumny->item(4, 4)->text(), QString("0.000"));
    QTest::mouseClick(kolumny->viewport(), Qt::LeftButton, {}, kolumny->visualItemRect(kolumny->item(1, 2)).center());
    UNTIL_VERIFY(!lista->isVisible());

    // The width takes whole numbers only.
    kolumny->setCurrentCell(1, 5);
    kolumny->editItem(kolumny->item(1, 5));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "x8a0");
    QTest::keyClick(editor, Qt::Key_Return);
    UNTIL_COMPARE(k.grid("sag_DataTable").cell(5, 2), std::string("80"));
    // The title and the unit open no editor.
    for (int col : {1, 3}) {
      kolumny->setCurrentCell(1, col);
      kolumny->editItem(kolumny->item(1, col));
      QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr);
    }

    // The slope column's unit follows "Jednostka spadku:".
    int spadek = -1;
    for (int r = 0; r < kolumny->rowCount() && spadek < 0; ++r)
      if (form_->zmienne.kolejnosc_kolumn[static_cast<std::size_t>(r)] % 100 == 4) spadek = r;
    QVERIFY(spadek >= 0);
    w<QComboBox>("cb_GradientMode")->setCurrentIndex(1);
    QCOMPARE(kolumny->item(spadek, 3)->text(), QString("‰"));
    w<QComboBox>("cb_GradientMode")->setCurrentIndex(0);
    QCOMPARE(kolumny->item(spadek, 3)->text(), QString("%"));
  }

  // Choosing English relabels the dialog and the main window at once; Polish brings them back.
  void languageSwitchRelabelsTheMainWindowAndTheDialog() {
    show();
    auto* jezyk = w<QComboBox>("cb_Language");
    QWidget* glowne = app_->views().view_of(*app_->program().Form1);
    QVERIFY(glowne != nullptr);
    const QString podpis = w<QCheckBox>("cb_Fit2Page")->text();
    jezyk->setCurrentIndex(jezyk->findText("english"));
    QCOMPARE(form_->jezyk(), std::string("english"));
    QCOMPARE(view_->windowTitle(), QString("Preferences"));
    QCOMPARE(w<QCheckBox>("cb_Fit2Page")->text(), QString("Fit the profile drawing to the page"));
    QCOMPARE(glowne->windowTitle(), QString("___Zentaril___"));
    QCOMPARE(app_->program().Form1->sg1.Cells(0, 0), std::string("Existing ground"));
    QCOMPARE(jezyk->itemText(0), QString("english"));
    // The main window's menus, commands and pages, and the dialog's tree.
    for (const char* nazwa : {"a_ProjectNew", "a_it_TemplateOpen"}) QVERIFY2(glowne->findChild<QAction*>(nazwa), nazwa);
    QVERIFY(glowne->findChild<QMenu*>("mm_project"));
    QVERIFY(glowne->findChild<QTabWidget*>("PageControl1"));
    QVERIFY(view_->findChild<QTreeWidget*>("tv_Config"));
    QCOMPARE(glowne->findChild<QAction*>("a_ProjectNew")->text(), QString("&New"));
    QCOMPARE(glowne->findChild<QMenu*>("mm_project")->title(), QString("&Project"));
    auto* strony = glowne->findChild<QTabWidget*>("PageControl1");
    QCOMPARE(strony->tabText(strony->indexOf(glowne->findChild<QWidget*>("ts_Data"))), QString("&Data"));
    QCOMPARE(glowne->findChild<QAction*>("a_it_TemplateOpen")->statusTip(),
             QString("WARNING! Reading a template removes the current one"));
    QCOMPARE(view_->findChild<QTreeWidget*>("tv_Config")->topLevelItem(0)->text(0), QString("User"));
    // A drop-down list's label has its own key, apart from the list's items.
    QLabel* jednostka = nullptr;
    for (QLabel* l : view_->findChildren<QLabel*>())
      if (l->buddy() == w<QComboBox>("cb_GradientMode")) jednostka = l;
    QVERIFY(jednostka != nullptr);
    QCOMPARE(jednostka->text(), QString("Slope unit:"));
    QCOMPARE(w<QComboBox>("cb_GradientMode")->itemText(2), QString("Inverse"));
    QCOMPARE(w<QPushButton>("p_BackgroundColor")->text(), QString("Click to choose..."));
    zdjecie("options-english");
    // Dialogs made after the switch, and made before it, speak English.
    const auto okno = [this](std::string_view klasa) -> QWidget* {
      for (zen::platform::Form* f : app_->program().okna())
        if (f->class_name() == klasa) return app_->views().view_of(*f);
      return nullptr;
    };
    QWidget* druk = okno("Ttustawienia_wydruku");
    QVERIFY(druk != nullptr);
    QCOMPARE(druk->findChild<QTabWidget*>("PageControl1")->tabText(1), QString("&Margins"));
    QCOMPARE(druk->findChild<QGroupBox*>("rg_Borders")->findChildren<QRadioButton*>()[1]->text(), QString("a frame"));
    QCOMPARE(druk->findChild<QComboBox*>("cb_PrintMode")->itemText(1), QString("Raster"));
    QWidget* zmiana = okno("TtNewValue");
    QCOMPARE(zmiana->findChild<QGroupBox*>("rg_NewValue")->title(), QString("New value: "));
    QCOMPARE(zmiana->findChild<QPushButton*>("b_Cancel")->text(), QString("Cancel"));
    jezyk->setCurrentIndex(jezyk->findText("polski"));
    QCOMPARE(druk->findChild<QTabWidget*>("PageControl1")->tabText(1), QString("&Marginesy"));
    QCOMPARE(druk->findChild<QGroupBox*>("rg_Borders")->findChildren<QRadioButton*>()[1]->text(), QString("obramowanie"));
    QCOMPARE(zmiana->findChild<QPushButton*>("b_Cancel")->text(), QString("Anuluj"));
    QCOMPARE(view_->windowTitle(), QString("Konfiguracja"));
    QCOMPARE(w<QPushButton>("p_BackgroundColor")->text(), QString::fromUtf8("Kliknij by wybrać..."));
    QCOMPARE(w<QCheckBox>("cb_Fit2Page")->text(), podpis);
    QCOMPARE(app_->program().Form1->sg1.Cells(0, 0), std::string("Teren istn."));
    QCOMPARE(glowne->findChild<QAction*>("a_ProjectNew")->text(), QString("&Nowy"));
    QCOMPARE(glowne->findChild<QMenu*>("mm_project")->title(), QString("&Projekt"));
    QCOMPARE(view_->findChild<QTreeWidget*>("tv_Config")->topLevelItem(0)->text(0), QString("Użytkownik"));
  }

  // The hints of the line kinds' media cells name the network types as the
  // main window does in the language chosen.
  void mediaHintsFollowTheLanguage() {
    show();
    auto* jezyk = w<QComboBox>("cb_Language");
    auto* linie = w<QTableWidget>("sag_Lines");
    QVERIFY(linie != nullptr && linie->rowCount() > 0);
    const auto podpowiedzi = [linie] {
      QStringList t;
      for (int r = 0; r < linie->rowCount(); ++r)
        if (const QTableWidgetItem* i = linie->item(r, 5)) t << i->toolTip();
      return t.join("|");
    };
    jezyk->setCurrentIndex(jezyk->findText("english"));
    const QString angielskie = podpowiedzi();
    QVERIFY2(angielskie.contains("all") || angielskie.contains("sewer"), qPrintable(angielskie));
    QVERIFY2(!angielskie.contains("wszystkie") && !angielskie.contains("kanalizacja"), qPrintable(angielskie));
    jezyk->setCurrentIndex(jezyk->findText("polski"));
    const QString polskie = podpowiedzi();
    QVERIFY2(polskie.contains("wszystkie") || polskie.contains("kanalizacja"), qPrintable(polskie));
  }

  void storeValuesShowAfterRefresh() {
    show();
    zen::OptionStore& k = form_->kontrolki;
    k.set_text("e_PipeDescription", "@d @z");
    k.set_checked("cb_MarkInlets", false);
    k.set_item_index("rg_PipeLineColor", 2);
    k.set_colour("p_AutoColor", 0x0000FF);
    k.grid("sag_Company").set_cell(1, 1, "Firma");
    k.set_checked("cb_Node", false);
    form_->Refresh();
    QCOMPARE(w<QLineEdit>("e_PipeDescription")->text(), QString("@d @z"));
    QVERIFY(!w<QCheckBox>("cb_MarkInlets")->isChecked());
    QVERIFY(w<QWidget>("rg_PipeLineColor")->findChild<QRadioButton*>("rg_PipeLineColor_2")->isChecked());
    QVERIFY(w<QPushButton>("p_AutoColor")->styleSheet().contains("#ff0000"));
    QCOMPARE(w<QTableWidget>("sag_Company")->item(0, 1)->text(), QString("Firma"));
    QVERIFY(!w<QGroupBox>("gb_Node")->isEnabled());
    QVERIFY(!w<QLineEdit>("e_wez")->isEnabled());
    k.set_checked("cb_Node", true);
    form_->Refresh();
    QVERIFY(w<QGroupBox>("gb_Node")->isEnabled());
  }

  void theMemoEditsTheChosenDataList() {
    show();
    w<QComboBox>("cb_listy")->setCurrentIndex(2);
    auto* memo = w<QPlainTextEdit>("mm");
    memo->setFocus();
    UNTIL_VERIFY(memo->hasFocus());
    memo->setPlainText("woda\ngaz");
    // Ctrl+Shift+Down on the first line exchanges it with the next.
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClick(memo, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(memo->toPlainText(), QString("gaz\nwoda"));
    QCOMPARE(memo->textCursor().blockNumber(), 1);
    w<QComboBox>("cb_listy")->setFocus();
    UNTIL_COMPARE(form_->zmienne.listy_autouzupelniania_opcji[2], std::string("gaz¤woda¤"));
    w<QComboBox>("cb_listy")->setCurrentIndex(0);
    QCOMPARE(memo->toPlainText(), QString::fromStdString(form_->kontrolki.text("mm")));
  }

  void okCopiesTheControlsIntoTheVariablesAndCloses() {
    form_->ustaw_separator(',');
    bool inside = false;
    const int result = modal([&] {
      inside = view_->isVisible() && view_->isModal();
      w<QLineEdit>("e_Slope")->setText("2,5");
      w<QSpinBox>("se_wys")->setValue(12);
      QTest::mouseClick(w<QPushButton>("b_OK"), Qt::LeftButton);
    });
    QVERIFY(inside);
    QCOMPARE(result, int(zen::platform::mrOk));
    QCOMPARE(form_->zmienne.nachylenie_nasypu, 2.5);
    QCOMPARE(form_->zmienne.wysokosc_czcionki_tabeli, 12);
    QVERIFY(!view_->isVisible());
    QVERIFY(!form_->Visible);

    // Escape cancels: the variables keep their values.
    const int cancelled = modal([&] {
      w<QLineEdit>("e_Slope")->setText("7");
      QTest::keyClick(view_, Qt::Key_Escape);
    });
    QCOMPARE(cancelled, int(zen::platform::mrCancel));
    QCOMPARE(form_->zmienne.nachylenie_nasypu, 2.5);
  }

  void saveWritesTheSettingsFile() {
    const QString ini = QString::fromStdString(app_->program().katalog_konfiguracji) + "zentaril.ini";
    QFile::remove(ini);
    const int result = modal([&] { QTest::mouseClick(w<QPushButton>("b_Save"), Qt::LeftButton); });
    QCOMPARE(result, int(zen::platform::mrOk));
    QVERIFY(QFile::exists(ini));
  }

  void theMainMenuOpensTheDialog() {
    QAction* action = app_->views().main_window().menuBar()->findChild<QAction*>("a_Configuration");
    QVERIFY(action != nullptr);
    bool shown = false;
    QTimer::singleShot(0, view_, [&] {
      shown = view_->isVisible();
      QTest::mouseClick(w<QPushButton>("b_Cancel"), Qt::LeftButton);
    });
    action->trigger();
    QVERIFY(shown);
    QCOMPARE(form_->ModalResult, int(zen::platform::mrCancel));
  }
};

ZEN_UI_TEST_MAIN(OptionsViewTest)

#include "options_view_test.moc"

// The views of the colour and media pickers: shown modally through their
// forms, a swatch or a check mark chosen with the mouse comes back as the value.
#include "configuration/ttkolory.h"
#include "configuration/ttmedia.h"
#include "configuration/ttopcje.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/options_view.h"
#include "ui/pickers_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "test_home.h"
#include "until.h"
#include "while_open.h"

#include <functional>
#include <memory>

class PickersViewTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;

  template <typename V>
  V* view(zen::platform::Form& form) {
    return qobject_cast<V*>(app_->views().view_of(form));
  }

  static QPoint centre(QTableWidget* t, int row, int col) { return t->visualRect(t->model()->index(row, col)).center(); }

  // The options dialog's page "Linie", chosen in its tree with a click; its grid.
  static QTableWidget* strona_linii(zen::ui::OptionsView* v) {
    auto* drzewo = v->findChild<QTreeWidget*>("tv_Config");
    if (drzewo == nullptr) return nullptr;
    const QList<QTreeWidgetItem*> linie = drzewo->findItems("Linie", Qt::MatchExactly | Qt::MatchRecursive);
    if (linie.size() != 1) return nullptr;
    drzewo->scrollToItem(linie[0]);
    zen::test::settle();
    QTest::mouseClick(drzewo->viewport(), Qt::LeftButton, {}, drzewo->visualItemRect(linie[0]).center());
    zen::test::settle();
    auto* siatka = qobject_cast<QTableWidget*>(v->widget("sag_Lines"));
    if (siatka == nullptr) return nullptr;
    for (int i = 0; i < 100 && !siatka->isVisible(); ++i) QTest::qWait(10);
    return siatka->isVisible() ? siatka : nullptr;
  }

private slots:
  void initTestCase() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
  }
  void cleanupTestCase() { app_.reset(); }

  void colourPickerShowsThePaletteAndGivesTheSwatchChosen() {
    zen::Ttkolory& form = *app_->program().tkolory;
    auto* v = view<zen::ui::KoloryView>(form);
    QVERIFY(v != nullptr);
    // The swatches are painted in their palette colours.
    QCOMPARE(v->sag_Colors()->item(5, 7)->background().color(), QColor(96, 144, 79));
    QCOMPARE(v->sag_MainColors()->item(0, 6)->background().color(), QColor(1, 1, 1));
    while_open(v, [&] {
      QCOMPARE(v->se_kolor()->value(), 12);
      QCOMPARE(v->se_kolor()->maximum(), 255);
      QVERIFY(!v->st_bylayer()->isEnabled());
      // A click chooses; the press of a double click's second click confirms.
      QWidget* szare = v->sag_GrayScale()->viewport();
      QTest::mouseClick(szare, Qt::LeftButton, {}, centre(v->sag_GrayScale(), 0, 2));
      QCOMPARE(v->se_kolor()->value(), 252);
      QCOMPARE(v->p_kolor()->palette().color(QPalette::Window), QColor(128, 128, 128));
      QTest::mousePress(szare, Qt::LeftButton, {}, centre(v->sag_GrayScale(), 0, 2));
      QTest::mouseDClick(szare, Qt::LeftButton, {}, centre(v->sag_GrayScale(), 0, 2));
    });
    QCOMPARE(form.wybierz("12", false, "sag_Layers"), std::optional<int>(252));

    // "Jak Warstwa" shows its caption on a white panel; Escape cancels.
    while_open(v, [&] {
      QTest::mouseClick(v->st_bylayer(), Qt::LeftButton);
      QCOMPARE(v->p_kolor()->text(), QString("Jak Warstwa"));
      QCOMPARE(v->se_kolor()->value(), 256);
      QTest::keyClick(v->se_kolor(), Qt::Key_Escape);
    });
    QCOMPARE(form.wybierz("7", true), std::nullopt);
  }

  // The arrow keys move the highlight and the choice with it: Enter then
  // gives the colour highlighted, in any of the three grids.
  void theArrowKeysChooseTheHighlightedSwatchForEnter() {
    zen::Ttkolory& form = *app_->program().tkolory;
    auto* v = view<zen::ui::KoloryView>(form);
    QVERIFY(v != nullptr);
    for (QTableWidget* (zen::ui::KoloryView::*siatka)() const :
         {&zen::ui::KoloryView::sag_MainColors, &zen::ui::KoloryView::sag_Colors, &zen::ui::KoloryView::sag_GrayScale}) {
      int podswietlony = 0;
      while_open(v, [&] {
        QTableWidget* t = (v->*siatka)();
        // Opening chooses nothing of its own.
        QCOMPARE(v->se_kolor()->value(), 12);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, centre(t, 0, 1));
        QTest::keyClick(t, Qt::Key_Right);
        QTest::keyClick(t, Qt::Key_Right);
        QTest::keyClick(t, Qt::Key_Left);
        if (t->rowCount() > 1) QTest::keyClick(t, Qt::Key_Down);
        const QTableWidgetItem* biezacy = t->currentItem();
        QVERIFY(biezacy != nullptr);
        QCOMPARE(biezacy->column(), 2);
        podswietlony = biezacy->toolTip().toInt();
        QCOMPARE(v->se_kolor()->value(), podswietlony);
        QCOMPARE(v->p_kolor()->palette().color(QPalette::Window), biezacy->background().color());
        QTest::keyClick(t, Qt::Key_Return);
      });
      const std::optional<int> wynik = form.wybierz("12", false, "sag_Layers");
      QCOMPARE(wynik, std::optional<int>(podswietlony));
    }
  }

  // Opened from a colour cell of the lines page, the picker highlights that
  // cell's colour in its grid, whatever an earlier (cancelled) opening left
  // highlighted, and the keys go there: the first arrow moves on from it.
  void thePickerOpensOnTheColourOfItsCell() {
    zen::Ttopcje& opcje = *app_->program().okno_opcji;
    auto* v = view<zen::ui::OptionsView>(opcje);
    auto* kolory = view<zen::ui::KoloryView>(*app_->program().tkolory);
    QVERIFY(v != nullptr && kolory != nullptr);
    opcje.zmienne.definicje_linii[2].kolor_linii = 23;
    opcje.zmienne.definicje_linii[3].kolor_linii = 8;
    QAction* konfiguracja = app_->views().main_window().findChild<QAction*>("a_Configuration");
    QVERIFY(konfiguracja != nullptr);
    QString po_23, po_8, w_komorce_2, w_komorce_3;
    while_open(v, [&] {
      auto* linie = strona_linii(v);
      QVERIFY(linie != nullptr);
      QCOMPARE(linie->item(2, 2)->text(), QString("23"));
      QCOMPARE(linie->item(3, 2)->text(), QString("8"));
      // On 23: Right moves to the next hue's swatch, 33; cancelled. (The keys
      // go to the picker's focus widget, which has the keys once it is active.)
      while_open(kolory, [&] {
        QCOMPARE(kolory->focusWidget(), kolory->sag_Colors());
        QTest::keyClick(kolory->focusWidget(), Qt::Key_Right);
        po_23 = QString::number(kolory->se_kolor()->value());
        QTest::keyClick(kolory->focusWidget(), Qt::Key_Escape);
      });
      QTest::mouseDClick(linie->viewport(), Qt::LeftButton, {}, centre(linie, 2, 2));
      w_komorce_2 = linie->item(2, 2)->text();
      // On 8: the main colours take the keys, Right chooses 9.
      while_open(kolory, [&] {
        QCOMPARE(kolory->focusWidget(), kolory->sag_MainColors());
        QVERIFY(kolory->sag_Colors()->currentItem() == nullptr);
        QTest::keyClick(kolory->focusWidget(), Qt::Key_Right);
        po_8 = QString::number(kolory->se_kolor()->value());
        QTest::keyClick(kolory->focusWidget(), Qt::Key_Return);
      });
      QTest::mouseDClick(linie->viewport(), Qt::LeftButton, {}, centre(linie, 3, 2));
      w_komorce_3 = linie->item(3, 2)->text();
      QTest::mouseClick(v->findChild<QPushButton*>("b_Cancel"), Qt::LeftButton);
    });
    konfiguracja->trigger();
    QCOMPARE(po_23, QString("33"));
    QCOMPARE(w_komorce_2, QString("23"));
    QCOMPARE(po_8, QString("9"));
    QCOMPARE(w_komorce_3, QString("9"));
  }

  void mediaPickerChecksTheSetAndGivesTheTypesChecked() {
    zen::TtMedia& form = *app_->program().tMedia;
    auto* v = view<zen::ui::MediaView>(form);
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      QListWidget* lista = v->clb_Media();
      QCOMPARE(lista->count(), 7);
      QCOMPARE(lista->item(0)->text(), QString("wodociąg"));
      QCOMPARE(lista->item(1)->checkState(), Qt::Checked);
      QCOMPARE(lista->item(0)->checkState(), Qt::Unchecked);
      lista->item(6)->setCheckState(Qt::Checked);
      v->findChild<QPushButton*>("b_OK")->click();
    });
    QCOMPARE(form.wybierz("k,"), std::optional<std::string>("k,i,"));
    while_open(v, [&] {
      v->cb_CheckAll()->click();  // every type checked
      v->findChild<QPushButton*>("b_OK")->click();
    });
    QCOMPARE(form.wybierz("w,"), std::optional<std::string>("a"));
  }

  // A double click on a colour cell of the lines page opens the picker over the
  // options dialog; the swatch chosen reaches the cell and the line kind.
  void optionsGridOpensTheColourPicker() {
    zen::Ttopcje& opcje = *app_->program().okno_opcji;
    auto* v = view<zen::ui::OptionsView>(opcje);
    QVERIFY(v != nullptr);
    auto* kolory = view<zen::ui::KoloryView>(*app_->program().tkolory);
    int kolor_linii = 0;
    QString w_komorce;
    bool edytor = true;
    while_open(v, [&] {
      auto* linie = strona_linii(v);
      QVERIFY(linie != nullptr);
      QCOMPARE(linie->rowCount(), 15);
      while_open(kolory, [&] {
        QWidget* glowne = kolory->sag_MainColors()->viewport();
        QTest::mouseClick(glowne, Qt::LeftButton, {}, centre(kolory->sag_MainColors(), 0, 4));
        QTest::keyClick(kolory->sag_MainColors(), Qt::Key_Return);
      });
      QTest::mouseDClick(linie->viewport(), Qt::LeftButton, {}, centre(linie, 2, 2));
      kolor_linii = opcje.zmienne.definicje_linii[2].kolor_linii;
      w_komorce = linie->item(2, 2)->text();
      edytor = linie->indexWidget(linie->model()->index(2, 2)) != nullptr;
      QTest::mouseClick(v->findChild<QPushButton*>("b_Cancel"), Qt::LeftButton);
    });
    app_->views().main_window().findChild<QAction*>("a_Configuration")->trigger();
    QCOMPARE(kolor_linii, 5);
    QCOMPARE(w_komorce, QString("5"));
    QVERIFY(!edytor);
  }
};

ZEN_UI_TEST_MAIN(PickersViewTest)
#include "pickers_view_test.moc"

// The DXF import dialog and the profile insertion dialog driven through their
// widgets: a layer found by typing, the rounding and the crossings' depth
// chosen with the keyboard; copies of the open project's profile chosen in the
// list. With ZEN_SCREENSHOT_DIR set, both dialogs are saved as pictures.
#include "configuration/ttopcje.h"
#include "exchange/ttdxfimport.h"
#include "exchange/ttwstaw_tab.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/dxf_import_view.h"
#include "ui/views.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "screenshot.h"
#include "test_home.h"
#include "while_open.h"

#include <memory>

class RouteImportViewsTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::Program* p_ = nullptr;

private slots:
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    p_ = &app_->program();
    QVERIFY(QTest::qWaitForWindowExposed(&app_->views().main_window()));
  }
  void cleanup() {
    p_->flagi_projektu[zen::f_zmodyfikowany] = 0;
    app_.reset();
  }

  void theLayerIsFoundByTypingAndTheOptionsChosenWithKeys() {
    zen::TtDXFImport& form = *p_->tDXFImport;
    form.tryb = zen::TrybImportuDxf::wezly;
    form.warstwy = {"0", "Trasa kanału", "granice", "kolizje"};
    form.FormShow();
    auto* v = qobject_cast<zen::ui::DxfImportView*>(app_->views().view_of(form));
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      auto* lista = v->findChild<QListWidget*>("lb_Layers");
      QCOMPARE(lista->count(), 4);
      QCOMPARE(lista->currentRow(), 0);
      QVERIFY(v->findChild<QGroupBox*>("gb_ImportAs")->isVisible());
      QVERIFY(!v->findChild<QGroupBox*>("gb_ImportCrossingsAs")->isVisible());
      auto* szukaj = v->findChild<QLineEdit*>("e_Search");
      QTest::keyClicks(szukaj, "TRA");
      QCOMPARE(lista->count(), 1);
      QCOMPARE(lista->item(0)->text(), QString::fromUtf8("Trasa kanału"));
      auto* dokladnosc = v->findChild<QComboBox*>("cb_Precision");
      QCOMPARE(dokladnosc->currentText(), QString::fromUtf8("Bez zaokrąglania"));
      dokladnosc->setFocus();
      for (int i = 0; i < 3; ++i) QTest::keyClick(dokladnosc, Qt::Key_Down);
      QCOMPARE(dokladnosc->currentText(), QString("2"));
      auto* z = v->findChild<QComboBox*>("cb_Z");
      QVERIFY(z->count() > 1);
      z->setFocus();
      QTest::keyClick(z, Qt::Key_Down);
      screenshot(v, "dxf_import");
      v->findChild<QPushButton*>("b_OK")->click();
    });
    QCOMPARE(form.ShowModal(), static_cast<int>(zen::platform::mrOk));
    const zen::OpcjeImportuDxf o = form.opcje();
    QCOMPARE(QString::fromStdString(o.warstwa), QString::fromUtf8("Trasa kanału"));
    QCOMPARE(o.dokladnosc, 2);
    QVERIFY(!o.kolumna_z.empty());
  }

  void theCrossingsDepthTakesOnlyANumber() {
    zen::TtDXFImport& form = *p_->tDXFImport;
    form.tryb = zen::TrybImportuDxf::kolizje;
    form.warstwy = {"kolizje"};
    form.FormShow();
    auto* v = qobject_cast<zen::ui::DxfImportView*>(app_->views().view_of(form));
    while_open(v, [&] {
      QVERIFY(!v->findChild<QGroupBox*>("gb_ImportAs")->isVisible());
      QVERIFY(v->findChild<QGroupBox*>("gb_ImportCrossingsAs")->isVisible());
      auto* medium = v->findChild<QComboBox*>("cb_Medium");
      medium->setFocus();
      QTest::keyClicks(medium, "Gaz");
      auto* zag = v->findChild<QLineEdit*>("e_Depth");
      zag->setFocus();
      zag->selectAll();
      QTest::keyClicks(zag, "1x,5,");
      const QString wartosc = (QString("1") + QChar(p_->okno_opcji->separator) + "5");
      QCOMPARE(zag->text(), wartosc);
      screenshot(v, "dxf_import_crossings");
      auto* warstwy = v->findChild<QListWidget*>("lb_Layers");
      const QPoint srodek = warstwy->visualItemRect(warstwy->item(0)).center();
      QTest::mouseClick(warstwy->viewport(), Qt::LeftButton, {}, srodek);
      QTest::mouseDClick(warstwy->viewport(), Qt::LeftButton, {}, srodek);
    });
    QCOMPARE(form.ShowModal(), static_cast<int>(zen::platform::mrOk));
    QCOMPARE(QString::fromStdString(form.opcje().medium.medium), QString("Gaz"));
    QCOMPARE(QString::fromStdString(form.opcje().medium.zaglebienie), (QString("1") + QChar(p_->okno_opcji->separator) + "5"));
  }

  void copiesOfTheOpenProjectsProfileAreChosenInTheList() {
    p_->odcinki[0].nazwa = "A";
    p_->odcinki[0].wezly.assign(2, zen::czysty_wezel(*p_));
    p_->Form1->tabs_odswiez(0);
    zen::Ttwstaw_tab& form = *p_->twstaw_tab;
    form.l_ProfileName_Tag = 1;
    form.FormShow();
    auto* v = qobject_cast<QDialog*>(app_->views().view_of(form));
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      v->findChild<QRadioButton*>("rb_InsertFromCurrentFile")->click();
      auto* lista = v->findChild<QListWidget*>("lb_odcinki");
      QCOMPARE(lista->count(), 1);
      QVERIFY(lista->selectedItems().isEmpty());
      const QPoint srodek = lista->visualItemRect(lista->item(0)).center();
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, srodek);
      QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, srodek);
      QCOMPARE(v->findChild<QLineEdit*>("e_tab_nazwa")->text(), QString("A"));
      QVERIFY(lista->item(0)->isSelected());
      auto* krotnosc = v->findChild<QSpinBox*>("se_Quantity");
      krotnosc->setFocus();
      QTest::keyClick(krotnosc, Qt::Key_Up);
      QCOMPARE(krotnosc->value(), 2);
      screenshot(v, "insert_profile");
      v->findChild<QPushButton*>("sb_ok")->click();
    });
    form.ShowModal();
    QCOMPARE(p_->odcinki.size(), std::size_t(3));
    for (const zen::odcinek& o : p_->odcinki) {
      QCOMPARE(QString::fromStdString(o.nazwa), QString("A"));
      QCOMPARE(o.wezly.size(), std::size_t(2));
    }
  }
};

ZEN_UI_TEST_MAIN(RouteImportViewsTest)
#include "route_import_views_test.moc"

// The DXF import dialog and the profile insertion dialog driven through their
// widgets: a layer found by typing, the rounding and the crossings' depth
// chosen with the keyboard; every choice of the column of z imported from the
// menu; copies of the open project's profile chosen in the list. With
// ZEN_SCREENSHOT_DIR set, both dialogs are saved as pictures.
#include "configuration/ttopcje.h"
#include "exchange/dxf_route_import.h"
#include "exchange/ttdxfimport.h"
#include "exchange/ttwstaw_tab.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/dxf_import_view.h"
#include "ui/views.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "screenshot.h"
#include "support/examples.h"
#include "test_home.h"
#include "until.h"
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
    QVERIFY(zen::test::exposed(&app_->views().main_window()));
  }
  void cleanup() {
    p_->flagi_projektu[zen::f_zmodyfikowany] = 0;
    app_.reset();
  }
  // "Nowy", the last import's route thrown away: "Nie" to the question of
  // saving it, when there is one.
  void nowy_bez_zapisu() {
    const zen::test::WhenShown<QMessageBox> pytanie([](QMessageBox* box) {
      QMetaObject::invokeMethod(
          box, [box] { box->button(QMessageBox::No)->click(); }, Qt::QueuedConnection);
    });
    p_->Form1->sb_nowy_projektClick();
    QVERIFY(p_->odcinki[0].wezly.empty());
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

  void eachChoiceOfTheColumnOfZFillsThatColumnFromTheMenu() {
    // A 3D POLYLINE whose z runs 150.5, 151, 152.25.
    QTemporaryDir folder;
    const QString plik = folder.filePath("polyline_z.dxf");
    QVERIFY(QFile::copy(QString(ZEN_SOURCE_DATA_DIR) + "/../tests/data/dxf_routes/polyline_z.dxf", plik));
    auto* akcja = app_->views().main_window().findChild<QAction*>("mi_ImportFromDxfFile");
    QVERIFY(akcja != nullptr);
    int pozycji = 0;
    for (int pozycja = 0; pozycja == 0 || pozycja < pozycji; ++pozycja) {
      nowy_bez_zapisu();
      // Slopes chosen in the side panel as the value entered by hand: a
      // route whose inverts come from the file takes "Rzędna rury" instead,
      // and the panel shows it.
      auto* reczna = app_->views().main_window().findChild<QGroupBox*>("rg_ManuallyValue");
      QVERIFY(reczna != nullptr);
      const QList<QRadioButton*> wybory = reczna->findChildren<QRadioButton*>();
      QCOMPARE(wybory.size(), 4);
      QTest::mouseClick(wybory[2], Qt::LeftButton);
      QCOMPARE(p_->odcinki[0].stala, std::uint8_t(2));
      // The user: the file's name typed into the open dialog, then the
      // item chosen with the keys and OK clicked.
      bool plik_podany = false, ok = false;
      QString klucz, komunikat;
      QTimer uzytkownik;
      connect(&uzytkownik, &QTimer::timeout, [&] {
        QWidget* okno = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<QFileDialog*>(okno); d && !plik_podany) {
          plik_podany = true;
          d->findChild<QLineEdit*>("fileNameEdit")->setText(plik);
          QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        } else if (auto* v = qobject_cast<zen::ui::DxfImportView*>(okno); v && !ok && v->isVisible()) {
          ok = true;
          QTest::keyClicks(v->findChild<QLineEdit*>("e_Search"), "trasa");
          auto* z = v->findChild<QComboBox*>("cb_Z");
          pozycji = z->count();
          z->setFocus();
          for (int i = 0; i < pozycja; ++i) QTest::keyClick(z, Qt::Key_Down);
          klucz = z->currentData().toString();
          QTest::mouseClick(v->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
        } else if (auto* m = qobject_cast<QMessageBox*>(okno)) {
          komunikat = m->text();
          m->reject();
        }
      });
      uzytkownik.start(50);
      akcja->trigger();
      uzytkownik.stop();
      QVERIFY(plik_podany && ok);
      QCOMPARE(komunikat, QString());
      QCOMPARE(p_->odcinki.size(), std::size_t(1));
      const auto& wezly = p_->odcinki[0].wezly;
      QCOMPARE(wezly.size(), std::size_t(3));
      const double z[] = {150.5, 151, 152.25};
      // The chosen column holds z (others may follow it, as the design
      // terrain follows the terrain); without a choice no column does.
      for (const char* kolumna : {"ter", "terp", "dno", "lin", "lin2"}) {
        if (pozycja > 0 && klucz != kolumna) continue;
        const auto para = zen::para_wspolrzednej_z(kolumna);
        for (std::size_t i = 0; i < 3; ++i)
          QVERIFY2(((wezly[i].*para).s1 == z[i] && (wezly[i].*para).s2 == z[i]) == (pozycja > 0),
                   qPrintable(QString("item %1 (%2), column %3, node %4").arg(pozycja).arg(klucz).arg(kolumna).arg(i)));
      }
      const int regula = klucz == "dno" ? 0 : 2;
      QCOMPARE(p_->odcinki[0].stala, std::uint8_t(regula));
      QVERIFY2(wybory[regula]->isChecked(), qPrintable(klucz));
    }
    // "Nie importuj wspł. Z" and the five columns of the terrain's unit.
    QCOMPARE(pozycji, 6);
  }

  void aLongImportShowsItsProgressAndCancelLeavesTheProjectAsItWas() {
    // A chain of 20,000 LINEs.
    QTemporaryDir folder;
    const QString plik = folder.filePath("chain.dxf");
    {
      QFile f(plik);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\ntrasa\n0\nENDTAB\n0\nENDSEC\n"
              "0\nSECTION\n2\nENTITIES\n");
      for (int i = 0; i < 20000; ++i)
        f.write(QString("0\nLINE\n8\ntrasa\n10\n%1\n20\n0\n11\n%2\n21\n0\n").arg(i).arg(i + 1).toUtf8());
      f.write("0\nENDSEC\n0\nEOF\n");
    }
    nowy_bez_zapisu();
    bool plik_podany = false, ok = false, anulowany = false;
    zen::ui::DxfImportView* widok = nullptr;
    QTimer uzytkownik;
    connect(&uzytkownik, &QTimer::timeout, [&] {
      QWidget* okno = QApplication::activeModalWidget();
      if (auto* d = qobject_cast<QFileDialog*>(okno); d && !plik_podany) {
        plik_podany = true;
        d->findChild<QLineEdit*>("fileNameEdit")->setText(plik);
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
      } else if (auto* v = qobject_cast<zen::ui::DxfImportView*>(okno); v && !ok && v->isVisible()) {
        ok = true;
        widok = v;
        // The progress comes up with the import's first step, however fast the machine.
        v->ustaw_czas_do_postepu(0);
        QTest::mouseClick(v->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
      }
    });
    // The user cancels the progress as it comes up: the click is delivered
    // while the import reports its next step.
    const zen::test::WhenShown<QProgressDialog> pokazany([&](QProgressDialog* postep) {
      QMetaObject::invokeMethod(
          postep,
          [&, postep] {
            if (anulowany || !postep->isVisible()) return;
            anulowany = true;
            QCOMPARE(postep->objectName(), QString("pd_DxfImport"));
            QCOMPARE(postep->labelText(), QString::fromUtf8("Wczytywanie tras z pliku DXF..."));
            screenshot(postep, "dxf_import_progress");
            QTest::mouseClick(postep->findChild<QPushButton*>(), Qt::LeftButton);
          },
          Qt::QueuedConnection);
    });
    uzytkownik.start(20);
    app_->views().main_window().findChild<QAction*>("mi_ImportFromDxfFile")->trigger();
    uzytkownik.stop();
    if (widok != nullptr) widok->ustaw_czas_do_postepu(400);
    QVERIFY(plik_podany && ok && anulowany);
    QCOMPARE(p_->odcinki.size(), std::size_t(1));
    QVERIFY(p_->odcinki[0].wezly.empty());
    // Nothing to save: the window's check after the command agrees.
    QVERIFY(!p_->Form1->niezapisane_zmiany());
    UNTIL_VERIFY(!p_->flagi_projektu[zen::f_zmodyfikowany]);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void theDxfImportsStartBesideTheProjectThenInTheFolderLastUsed() {
    const QString projekt = QString::fromStdString(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"));
    QVERIFY(p_->Form1->otworz(projekt.toStdString(), false));
    const QString obok = QFileInfo(projekt).absolutePath();
    QTemporaryDir inny;
    const QString plik = inny.filePath("polyline_z.dxf");
    QVERIFY(QFile::copy(QString(ZEN_SOURCE_DATA_DIR) + "/../tests/data/dxf_routes/polyline_z.dxf", plik));
    QWidget& glowne = app_->views().main_window();
    // Each item's open dialog: where it starts; with a file given, the file is
    // chosen and the layer dialog cancelled.
    const auto start = [&](const char* pozycja, const QString& wybierz) {
      QString folder;
      bool warstwy = false;
      QTimer uzytkownik;
      connect(&uzytkownik, &QTimer::timeout, [&] {
        QWidget* okno = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<QFileDialog*>(okno); d && folder.isEmpty()) {
          folder = d->directory().absolutePath();
          if (wybierz.isEmpty()) {
            QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
          } else {
            d->findChild<QLineEdit*>("fileNameEdit")->setText(wybierz);
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
          }
        } else if (auto* v = qobject_cast<zen::ui::DxfImportView*>(okno); v && v->isVisible() && !warstwy) {
          warstwy = true;
          QTest::mouseClick(v->findChild<QPushButton*>("b_Cancel"), Qt::LeftButton);
        }
      });
      uzytkownik.start(50);
      auto* akcja = glowne.findChild<QAction*>(pozycja);
      if (akcja == nullptr) return QString("(no item %1)").arg(pozycja);
      // The user opens the menu that holds the item first.
      for (QObject* o : akcja->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) {
          menu->popup(QPoint(0, 0));
          menu->hide();
        }
      if (!akcja->isEnabled()) return QString("(item %1 disabled)").arg(pozycja);
      akcja->trigger();
      uzytkownik.stop();
      return folder;
    };
    for (const char* pozycja : {"mi_ImportFromDxfFile", "mi_ImportCrossingsFromDxfFile", "mi_ImportBoundariesFromDxfFile"})
      QCOMPARE(start(pozycja, {}), obok);
    // A file read from another folder: the next import starts there.
    QCOMPARE(start("mi_ImportFromDxfFile", plik), obok);
    QCOMPARE(start("mi_ImportCrossingsFromDxfFile", {}), QFileInfo(plik).absolutePath());
  }

  // The crossing import's file dialog changes nothing the project's file
  // holds: "Zapisz" stays out while it is open and after it is cancelled.
  void aFileDialogOfTheCrossingImportLightsNothing() {
    const QString projekt = QString::fromStdString(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"));
    QVERIFY(p_->Form1->otworz(projekt.toStdString(), false));
    QWidget& glowne = app_->views().main_window();
    QAction* zapisz = glowne.findChild<QAction*>("a_ProjectSave");
    QVERIFY(zapisz != nullptr);
    QTRY_VERIFY(!zapisz->isEnabled());
    int widziany = 0;
    bool zapalony = false;
    QTimer uzytkownik;
    connect(&uzytkownik, &QTimer::timeout, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (d == nullptr) return;
      zapalony = zapalony || zapisz->isEnabled();
      // The user looks at the dialog a while, then cancels it.
      if (++widziany == 5) QTest::keyClick(d, Qt::Key_Escape);
    });
    uzytkownik.start(20);
    auto* akcja = glowne.findChild<QAction*>("mi_ImportCrossingsFromDxfFile");
    QVERIFY(akcja != nullptr);
    for (QObject* o : akcja->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu->popup(QPoint(0, 0));
        menu->hide();
      }
    akcja->trigger();
    uzytkownik.stop();
    QVERIFY(widziany >= 5);
    QVERIFY(!zapalony);
    QCoreApplication::processEvents();
    QVERIFY(!zapisz->isEnabled());
    QVERIFY(!p_->Form1->niezapisane_zmiany());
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

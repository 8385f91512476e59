// What the user chose or typed stays as chosen, driven from the menus as a
// person would: the treatment-plant page of a saved project, the object
// library's description template across a restart, and the designers taken
// from the workers of "Kadra".
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ttdane.h"
#include "objects/ttobjects.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/library_views.h"
#include "ui/options_view.h"
#include "ui/tdane_view.h"
#include "ui/views.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "screenshot.h"
#include "test_home.h"
#include "until.h"
#include "while_open.h"

#include <filesystem>
#include <memory>

namespace {

// Answers each file dialog that shows with `path`, typed into its name box and confirmed.
std::unique_ptr<zen::test::WhenShown<QFileDialog>> odpowiedz_plikiem(const QString& path) {
  return std::make_unique<zen::test::WhenShown<QFileDialog>>([path](QFileDialog* d) {
    QMetaObject::invokeMethod(
        d,
        [d, path] {
          d->findChild<QLineEdit*>("fileNameEdit")->setText(path);
          QMetaObject::invokeMethod(d, "accept");
        },
        Qt::QueuedConnection);
  });
}

QString tresc(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

QAction* akcja(zen::ui::Application& app, const char* nazwa) {
  return app.views().main_window().findChild<QAction*>(nazwa);
}

// A double click on a cell of a grid, which opens its editor; the editor.
QLineEdit* edytuj(QTableWidget* g, int row, int col) {
  const QRect r = g->visualRect(g->model()->index(row, col));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
  for (QLineEdit* e : g->findChildren<QLineEdit*>())
    if (e->isVisible()) return e;
  return nullptr;
}

void klik(QTableWidget* g, int row, int col) {
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
}

void zamknij_program(zen::ui::Application& app) {
  QWidget& main = app.views().main_window();
  QTimer::singleShot(0, &main, [&main] { main.close(); });
  QCOMPARE(QApplication::exec(), 0);
}

}  // namespace

class KeptChoicesTest : public QObject {
  Q_OBJECT
private slots:
  // A project saved with "Oczyszczalnia ścieków" shown comes back with the
  // page shown and its item ticked, opened from the menu or at the start,
  // and a save keeps it; "Nowy" takes the user's settings, without the page.
  void thePlantPageComesBackAsSaved() {
    QTemporaryDir dir;
    const QString pierwszy = dir.filePath("z_oczyszczalnia.zen");
    const QString drugi = dir.filePath("zapisany_znowu.zen");
    {
      zen::ui::Application app({});
      app.start();
      auto& okno = app.views().main_window();
      QVERIFY(zen::test::exposed(&okno));
      auto* strony = okno.findChild<QTabWidget*>("PageControl1");
      auto* strona = okno.findChild<QWidget*>("ts_SewageTreatmentPlant");
      QAction* pokaz = akcja(app, "a_SewageTreatmentPlant");
      QVERIFY(strony && strona && pokaz);
      const auto widoczna = [&] { return strony->isTabVisible(strony->indexOf(strona)); };
      QVERIFY(!widoczna());
      pokaz->trigger();
      QVERIFY(widoczna());
      QVERIFY(pokaz->isChecked());
      {
        const auto plik = odpowiedz_plikiem(pierwszy);
        akcja(app, "mi_SaveAs")->trigger();
      }
      QVERIFY(tresc(pierwszy).contains("oczyszczalnia=1"));

      akcja(app, "a_ProjectNew")->trigger();
      UNTIL_VERIFY(!widoczna());
      QVERIFY(!pokaz->isChecked());
      {
        const auto plik = odpowiedz_plikiem(pierwszy);
        akcja(app, "a_ProjectOpen")->trigger();
      }
      QCOMPARE(QString::fromStdString(app.program().plik_projektu), pierwszy);
      UNTIL_VERIFY(widoczna());
      // The item in "Narzędzia" shows the tick as the menu opens.
      auto* narzedzia = okno.findChild<QMenu*>("mm_tools");
      QVERIFY(narzedzia != nullptr);
      emit narzedzia->aboutToShow();
      QVERIFY(pokaz->isChecked());
      screenshot(&okno, "plant_page_reopened");
      {
        const auto plik = odpowiedz_plikiem(drugi);
        akcja(app, "mi_SaveAs")->trigger();
      }
      QVERIFY(tresc(drugi).contains("oczyszczalnia=1"));
      app.program().flagi_projektu[zen::f_zmodyfikowany] = 0;
    }
    // The program started with the project names it.
    zen::ui::Application app({drugi.toStdString()});
    app.start();
    auto& okno = app.views().main_window();
    auto* strony = okno.findChild<QTabWidget*>("PageControl1");
    auto* strona = okno.findChild<QWidget*>("ts_SewageTreatmentPlant");
    UNTIL_VERIFY(strony->isTabVisible(strony->indexOf(strona)));
    QVERIFY(akcja(app, "a_SewageTreatmentPlant")->isChecked());
    app.program().flagi_projektu[zen::f_zmodyfikowany] = 0;
  }

  // The description template typed in "Obiekty" is there after a restart;
  // with no templates of the user's, "dostosuj listę..." opens the list's
  // editor and leaves the template as it was.
  void theLibraryTemplateIsKept() {
    const QString szablon = "@_obj_name (@_obj_producer)";
    std::string ini;
    {
      zen::ui::Application app({});
      app.start();
      ini = app.program().katalog_konfiguracji + "zentaril.ini";
      QVERIFY(zen::test::exposed(&app.views().main_window()));
      auto* v = qobject_cast<zen::ui::ObjectsView*>(app.views().view_of(*app.program().tObjects));
      QVERIFY(v != nullptr);
      bool bylo = false;
      while_open(v, [&] {
        bylo = true;
        auto* opis = v->findChild<QComboBox*>("cb_Description");
        QVERIFY(opis != nullptr);
        // The shipped list holds no template: its text is not the editor's entry.
        QVERIFY(!opis->currentText().contains(QString::fromUtf8("dostosuj")));
        QTest::mouseClick(opis->lineEdit(), Qt::LeftButton);
        opis->lineEdit()->selectAll();
        QTest::keyClicks(opis->lineEdit(), szablon);
        QTest::keyClick(opis->lineEdit(), Qt::Key_Return);
        QCOMPARE(opis->currentText(), szablon);
        QTest::keyClick(v->e_Search(), Qt::Key_Escape);
      });
      akcja(app, "a_Objects")->trigger();
      QVERIFY(bylo);
      zamknij_program(app);
    }
    QVERIFY(tresc(QString::fromStdString(ini)).contains("ObjectDescription=" + szablon));

    zen::ui::Application app({});
    app.start();
    QVERIFY(zen::test::exposed(&app.views().main_window()));
    auto* v = qobject_cast<zen::ui::ObjectsView*>(app.views().view_of(*app.program().tObjects));
    bool bylo = false, edytor_listy = false;
    const zen::test::WhenShown<QDialog> opcje([&](QDialog* d) {
      if (d->objectName() != "Ttopcje") return;
      edytor_listy = true;
      QMetaObject::invokeMethod(d, [d] { d->findChild<QPushButton*>("b_Cancel")->click(); }, Qt::QueuedConnection);
    });
    while_open(v, [&] {
      bylo = true;
      auto* opis = v->findChild<QComboBox*>("cb_Description");
      QCOMPARE(opis->currentText(), szablon);
      screenshot(v, "library_template_after_restart");
      // The list's last entry chosen with the keys.
      opis->setFocus();
      QTest::keyClick(opis, Qt::Key_Down, Qt::AltModifier);
      QAbstractItemView* lista = opis->view();
      UNTIL_VERIFY(lista->isVisible());
      QCOMPARE(lista->model()->rowCount(), 1);
      QTest::keyClick(lista, Qt::Key_End);
      QTest::keyClick(lista, Qt::Key_Return);
      UNTIL_VERIFY(edytor_listy);
      zen::test::settle();
      QCOMPARE(opis->currentText(), szablon);
      QCOMPARE(QString::fromStdString(app.program().tObjects->cb_Description_Text()), szablon);
      for (const std::string& linia : app.program().tObjects->lb_Objects_Items)
        QVERIFY2(linia.find("dostosuj") == std::string::npos, linia.c_str());
      QTest::keyClick(v->e_Search(), Qt::Key_Escape);
    });
    akcja(app, "a_Objects")->trigger();
    QVERIFY(bylo);
    // The tests after this one start as a first start does.
    std::filesystem::remove(ini);
  }

  // A worker typed on "Kadra" is offered on "Projektanci" and fills its row,
  // which the saved file holds. The chooser shown by a click works with Down,
  // Escape and Enter; its last entry opens "Kadra". "Wklej z pliku..." shows
  // the file's description before it asks.
  void theDesignersTakeTheWorkers() {
    QTemporaryDir dir;
    zen::ui::Application app({});
    app.start();
    zen::Program& p = app.program();
    QVERIFY(zen::test::exposed(&app.views().main_window()));

    auto* opcje = qobject_cast<zen::ui::OptionsView*>(app.views().view_of(*p.okno_opcji));
    QVERIFY(opcje != nullptr);
    bool bylo = false;
    while_open(opcje, [&] {
      bylo = true;
      QTreeWidget* drzewo = opcje->tv_Config();
      const auto kadra = drzewo->findItems("Kadra", Qt::MatchExactly | Qt::MatchRecursive);
      QCOMPARE(kadra.size(), 1);
      drzewo->scrollToItem(kadra.front());
      QTest::mouseClick(drzewo->viewport(), Qt::LeftButton, {}, drzewo->visualItemRect(kadra.front()).center());
      auto* pracownicy = opcje->findChild<QTableWidget*>("sag_Workers");
      QVERIFY(pracownicy != nullptr);
      UNTIL_VERIFY(pracownicy->isVisible());
      const char* wiersz[] = {"Ewa Kowal", "Projektant", "UP-7", "sanitarna"};
      for (int c = 0; c < 4; ++c) {
        QLineEdit* e = edytuj(pracownicy, 0, c);
        QVERIFY2(e != nullptr, "no cell editor");
        QTest::keyClicks(e, QString::fromUtf8(wiersz[c]));
        QTest::keyClick(e, Qt::Key_Return);
        zen::test::settle();
      }
      QTest::mouseClick(opcje->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
    });
    akcja(app, "a_Configuration")->trigger();
    QVERIFY(bylo);
    QCOMPARE(p.okno_opcji->kontrolki.grid("sag_Workers").cell(0, 1), std::string("Ewa Kowal"));

    const QString inny = dir.filePath("inny.zen");
    {
      QFile f(inny);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("[format]\r\nutf=1\r\n[dane_proj]\r\ninwestor=Gmina K\xc3\xb3rnik\r\n");
    }
    auto* dane = qobject_cast<zen::ui::TdaneView*>(app.views().view_of(*p.tdane));
    QVERIFY(dane != nullptr);
    bool otwarte = false, kadra_otwarta = false;
    QString w_pytaniu;
    const zen::test::WhenShown<QMessageBox> pytanie([&](QMessageBox* box) {
      w_pytaniu = dane->sag_MainData()->item(0, 1)->text();
      screenshot(dane, "paste_from_file_asked");
      QMetaObject::invokeMethod(box, [box] { box->button(QMessageBox::No)->click(); }, Qt::QueuedConnection);
    });
    const zen::test::WhenShown<QDialog> strona_kadry([&](QDialog* d) {
      if (d->objectName() != "Ttopcje") return;
      kadra_otwarta = p.okno_opcji->strona == 16;
      QMetaObject::invokeMethod(d, [d] { d->findChild<QPushButton*>("b_Cancel")->click(); }, Qt::QueuedConnection);
    });
    while_open(dane, [&] {
      otwarte = true;
      // "Wklej z pliku...": the question is asked over the file's data.
      {
        const auto plik = odpowiedz_plikiem(inny);
        QTest::mouseClick(dane->findChild<QPushButton*>("b_PasteFromFile"), Qt::LeftButton);
      }
      QCOMPARE(w_pytaniu, QString::fromUtf8("Gmina Kórnik"));
      QCOMPARE(dane->sag_MainData()->item(0, 1)->text(), QString());
      QVERIFY(p.biezacy_projekt.dane.inwestor.empty());

      auto* strony = dane->findChild<QTabWidget*>("PageControl1");
      QTest::mouseClick(strony->tabBar(), Qt::LeftButton, {}, strony->tabBar()->tabRect(1).center());
      QTableWidget* kadra = dane->sag_dane_kadra();
      QListWidget* lista = dane->lb_listy();
      UNTIL_VERIFY(kadra->isVisible());
      // Typed: the worker is offered and Enter takes him with his data.
      QLineEdit* e = edytuj(kadra, 0, 1);
      QVERIFY2(e != nullptr, "no cell editor");
      QTest::keyClicks(e, "e");
      QVERIFY(lista->isVisible());
      // Escape in the cell hides the chooser; the cell stays in editing.
      QTest::keyClick(e, Qt::Key_Escape);
      QVERIFY(!lista->isVisible());
      QVERIFY(e->isVisible() && dane->isVisible());
      QTest::keyClicks(e, "w");
      QVERIFY(lista->isVisible());
      QCOMPARE(lista->currentItem()->text(), QString("Ewa Kowal"));
      screenshot(dane, "designers_chooser");
      QTest::keyClick(e, Qt::Key_Return);
      zen::test::settle();
      QVERIFY(!lista->isVisible());
      QCOMPARE(kadra->item(0, 1)->text(), QString("Ewa Kowal"));
      QCOMPARE(kadra->item(0, 4)->text(), QString("sanitarna"));

      // A click on an empty name cell shows the chooser; Down moves in it,
      // Escape hides it and the window stays.
      klik(kadra, 1, 1);
      QVERIFY(lista->isVisible());
      QCOMPARE(lista->currentRow(), 0);
      QTest::keyClick(kadra, Qt::Key_Down);
      QCOMPARE(lista->currentRow(), 1);
      QCOMPARE(kadra->currentRow(), 1);
      QTest::keyClick(kadra, Qt::Key_Escape);
      QVERIFY(!lista->isVisible());
      QVERIFY(dane->isVisible());
      // Clicked again, the worker clicked in the list and Enter.
      klik(kadra, 1, 1);
      QVERIFY(lista->isVisible());
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
      QTest::keyClick(kadra, Qt::Key_Return);
      QVERIFY(!lista->isVisible());
      QCOMPARE(kadra->item(1, 1)->text(), QString("Ewa Kowal"));
      QCOMPARE(kadra->item(1, 3)->text(), QString("UP-7"));
      // The last entry opens "Kadra".
      klik(kadra, 2, 1);
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                        lista->visualItemRect(lista->item(lista->count() - 1)).center());
      QTest::keyClick(kadra, Qt::Key_Return);
      QVERIFY(kadra_otwarta);
      QVERIFY(!lista->isVisible());
      QVERIFY(dane->isVisible());
      QCOMPARE(kadra->item(2, 1)->text(), QString());
      QTest::mouseClick(dane->findChild<QPushButton*>("b_Close"), Qt::LeftButton);
    });
    akcja(app, "a_ProjectData")->trigger();
    QVERIFY(otwarte);

    const QString zapisany = dir.filePath("kadra.zen");
    {
      const auto plik = odpowiedz_plikiem(zapisany);
      akcja(app, "mi_SaveAs")->trigger();
    }
    const QString plik = tresc(zapisany);
    QVERIFY(plik.contains(QString::fromUtf8("proj1=Ewa Kowal¤Projektant¤UP-7¤sanitarna¤")));
    QVERIFY(plik.contains(QString::fromUtf8("proj2=Ewa Kowal¤Projektant¤UP-7¤sanitarna¤")));
    p.flagi_projektu[zen::f_zmodyfikowany] = 0;
  }
};

ZEN_UI_TEST_MAIN(KeptChoicesTest)

#include "kept_choices_test.moc"

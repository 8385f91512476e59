// Each window's widgets reach their form's own handlers: the description's
// "Kopiuj dane" and "Wklej" carry all its texts from one project to another,
// opening the menu "Węzeł" offers deletion only with a node to delete, the
// power line's length left empty becomes "0", the print margins filter their
// keys, a double-click on a layer of the DXF import is OK, Enter and Escape
// in the node chooser confirm and cancel, a double-click in the object
// library confirms (or previews, while the library is browsed), and Ctrl+A
// selects every profile of the insertion's list. Each dialog is opened from
// the main window as the user opens it.
#include "annotations/ttcopy.h"
#include "annotations/ttkolizje.h"
#include "configuration/controls.h"
#include "configuration/ttopcje.h"
#include "drawing/ttustawienia_wydruku.h"
#include "exchange/ttdxfimport.h"
#include "exchange/ttwstaw_tab.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ttdane.h"
#include "model/project.h"
#include "model/project_description.h"
#include "objects/ttobjectprop.h"
#include "objects/ttobjects.h"
#include "objects/ttsumps.h"
#include "annotations/ttpipesystem.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/library_views.h"
#include "ui/list_editor_view.h"
#include "ui/views.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWindow>
#include <QtTest>

#include "node_row_click.h"
#include "support/examples.h"
#include "test_home.h"
#include "three_nodes.h"
#include "until.h"
#include "while_open.h"

#include <memory>

namespace {

// The 17 keys of [dane_proj] in a saved project file, with their texts.
QMap<QString, QString> opis_w_pliku(const QString& plik) {
  QFile f(plik);
  QMap<QString, QString> wynik;
  if (!f.open(QIODevice::ReadOnly)) return wynik;
  bool w_sekcji = false;
  for (const QByteArray& surowa : f.readAll().split('\n')) {
    const QString linia = QString::fromUtf8(surowa).trimmed();
    if (linia.startsWith('[')) {
      w_sekcji = linia == "[dane_proj]";
      continue;
    }
    const qsizetype rowna = linia.indexOf('=');
    if (w_sekcji && rowna > 0 && !linia.startsWith("proj")) wynik[linia.left(rowna)] = linia.mid(rowna + 1);
  }
  return wynik;
}

}  // namespace

class FormHandlersTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::Program* p_ = nullptr;

  QWidget& glowne() { return app_->views().main_window(); }
  QAction* akcja(const char* nazwa) { return glowne().findChild<QAction*>(nazwa); }
  QDialog* widok(zen::platform::Form& form) { return qobject_cast<QDialog*>(app_->views().view_of(form)); }
  // The tool bar's "Zapisz" as the user sees it.
  QWidget* zapisz() {
    auto* pasek = glowne().findChild<QToolBar*>("tb_projekt");
    return pasek != nullptr ? pasek->widgetForAction(akcja("a_ProjectSave")) : nullptr;
  }
  bool zapisz_wlaczony() { return zapisz() != nullptr && zapisz()->isEnabled(); }
  // Opens the project description from the window's menu and clicks the
  // window's button `przycisk`, then "Zamknij".
  void w_opisie(const char* przycisk, const std::function<void(QTableWidget*)>& po = {}) {
    QDialog* d = widok(*p_->tdane);
    QVERIFY(d != nullptr);
    bool bylo = false;
    while_open(d, [&] {
      bylo = true;
      auto* b = d->findChild<QPushButton*>(przycisk);
      QVERIFY(b != nullptr);
      QTest::mouseClick(b, Qt::LeftButton);
      if (po) po(d->findChild<QTableWidget*>("sag_MainData"));
      QTest::mouseClick(d->findChild<QPushButton*>("b_Close"), Qt::LeftButton);
    });
    akcja("a_ProjectData")->trigger();
    QVERIFY(bylo);
    QVERIFY(!d->isVisible());
    zen::test::settle();
  }

private slots:
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    p_ = &app_->program();
    QVERIFY(zen::test::exposed(&glowne()));
  }
  void cleanup() {
    p_->flagi_projektu[zen::f_zmodyfikowany] = 0;
    app_.reset();
  }

  // "Kopiuj dane" in one project's description window, "Wklej" in another's:
  // all 17 texts travel, "Zapisz" lights and the saved file holds them.
  void theDescriptionTravelsToAnotherProject() {
    QVERIFY(p_->Form1->otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    zen::projekt_dane zrodlo;
    for (std::size_t i = 0; i < zen::pola_dane_proj.size(); ++i)
      zen::pole(zrodlo, i) = "Pole " + std::to_string(i + 1) + " żółć";
    zrodlo.dzialka = "214/3 = działka";
    p_->biezacy_projekt.dane = zrodlo;
    w_opisie("a_CopyData");
    const QString schowek = QGuiApplication::clipboard()->text();
    QVERIFY2(schowek.contains(QString::fromUtf8("nr_dzialki=214/3 = działka\r\n")), qPrintable(schowek));
    QCOMPARE(schowek.count("\r\n"), 17);

    const QString drugi = QString::fromStdString(zen::test::kopia_przykladu("wodociag-dwa-profile.zen"));
    QVERIFY(p_->Form1->otworz(drugi.toStdString(), false));
    zen::test::settle();
    QVERIFY(!zapisz_wlaczony());
    QString w_siatce;
    w_opisie("a_PasteData", [&](QTableWidget* siatka) { w_siatce = siatka->item(10, 1)->text(); });
    QCOMPARE(w_siatce, QString::fromUtf8("214/3 = działka"));
    QVERIFY(p_->biezacy_projekt.dane == zrodlo);
    QVERIFY(zapisz_wlaczony());
    const QByteArray przed = [&] {
      QFile f(drugi);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QTest::mouseClick(zapisz(), Qt::LeftButton);
    UNTIL_VERIFY([&] {
      QFile f(drugi);
      return f.open(QIODevice::ReadOnly) && f.readAll() != przed;
    }());
    const QMap<QString, QString> zapisany = opis_w_pliku(drugi);
    QCOMPARE(zapisany.size(), 17);
    for (std::size_t i = 0; i < zen::pola_dane_proj.size(); ++i)
      QCOMPARE(zapisany.value(zen::pola_dane_proj[i].klucz), QString::fromStdString(zen::pole(zrodlo, i)));
  }

  // The menu "Węzeł", opened, offers "Usuń" only when the profile has a node.
  void theNodeMenuOffersDeletionOnlyWithANode() {
    QMenu* menu = glowne().findChild<QMenu*>("mm_node");
    QAction* usun = akcja("a_NodeDelete");
    QVERIFY(menu && usun);
    const auto otworz = [menu] {
      menu->popup(QPoint(0, 0));
      menu->hide();
    };
    p_->odcinki[0].wezly.clear();
    otworz();
    QVERIFY(!usun->isEnabled());
    trzy_wezly(*p_, p_->odcinki[0]);
    otworz();
    QVERIFY(usun->isEnabled());
  }

  // The power line's length of the treatment-plant page left empty becomes "0".
  void theEmptiedPowerLineLengthBecomesZero() {
    akcja("a_SewageTreatmentPlant")->trigger();
    auto* dlugosc = glowne().findChild<QLineEdit*>("e_ElectrLength");
    QVERIFY(dlugosc != nullptr);
    UNTIL_VERIFY(dlugosc->isVisible());
    dlugosc->setFocus();
    dlugosc->selectAll();
    QTest::keyClick(dlugosc, Qt::Key_Backspace);
    QCOMPARE(dlugosc->text(), QString());
    QTest::keyClick(dlugosc, Qt::Key_Tab);
    zen::test::settle();
    QVERIFY(!dlugosc->hasFocus());
    QCOMPARE(dlugosc->text(), QString("0"));
    QCOMPARE(p_->okno_opcji->kontrolki.text({zen::kOknoGlowne, "e_ElectrLength"}), std::string("0"));
  }

  // The print dialog's margins take a number only, with the program's separator.
  void thePrintMarginsTakeANumberOnly() {
    QDialog* d = widok(*p_->tustawienia_wydruku);
    QVERIFY(d != nullptr);
    d->show();
    QVERIFY(zen::test::exposed(d));
    const QString oczekiwany = QString("1") + QChar(p_->okno_opcji->separator) + "5";
    for (const char* nazwa : {"e_ml", "e_md"}) {
      auto* e = d->findChild<QLineEdit*>(nazwa);
      QVERIFY(e != nullptr);
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, "x1,5.");
      QCOMPARE(e->text(), oczekiwany);
    }
    QCOMPARE(QString::fromStdString(p_->tustawienia_wydruku->e_ml), oczekiwany);
    d->reject();
  }

  // "Import kolizji z pliku DXF" from the menu, a file of two layers chosen
  // in the open dialog: a double-click on a layer is OK. A depth that is no
  // number is refused with a message and the dialog stays; with a number it
  // closes and the layer double-clicked is the one imported.
  void aDoubleClickOnALayerIsOk() {
    QTemporaryDir folder;
    const QString plik = folder.filePath("kolizje.dxf");
    {
      QFile f(plik);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nkolizje\n0\nLAYER\n2\ninne\n"
              "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
    }
    // Crossings go onto a profile with nodes.
    trzy_wezly(*p_, p_->odcinki[0]);
    p_->Form1->odswiez_dane(0, 0, false);
    const zen::test::WhenShown<QFileDialog> otwieranie([&](QFileDialog* d) {
      QMetaObject::invokeMethod(
          d,
          [d, plik] {
            d->findChild<QLineEdit*>("fileNameEdit")->setText(plik);
            QMetaObject::invokeMethod(d, "accept");
          },
          Qt::QueuedConnection);
    });
    QStringList komunikaty;
    const zen::test::WhenShown<QMessageBox> pytanie([&](QMessageBox* box) {
      komunikaty << box->text();
      QMetaObject::invokeMethod(box, [box] { box->accept(); }, Qt::QueuedConnection);
    });
    QDialog* v = widok(*p_->tDXFImport);
    QVERIFY(v != nullptr);
    bool bylo = false, otwarty_po_odmowie = false;
    const zen::test::WhenShown<QDialog> warstwy_pokazane([&](QDialog* d) {
      if (d != v || bylo) return;
      bylo = true;
      QMetaObject::invokeMethod(
          v,
          [&] {
            auto* zag = v->findChild<QLineEdit*>("e_Depth");
            auto* warstwy = v->findChild<QListWidget*>("lb_Layers");
            QVERIFY(zag && warstwy);
            const QList<QListWidgetItem*> inne = warstwy->findItems("inne", Qt::MatchExactly);
            QCOMPARE(inne.size(), 1);
            const QPoint punkt = warstwy->visualItemRect(inne.front()).center();
            zag->setFocus();
            zag->selectAll();
            QTest::keyClick(zag, Qt::Key_Backspace);
            QTest::keyClicks(zag, "-");
            QTest::mouseClick(warstwy->viewport(), Qt::LeftButton, {}, punkt);
            QTest::mouseDClick(warstwy->viewport(), Qt::LeftButton, {}, punkt);
            UNTIL_VERIFY(!komunikaty.isEmpty());
            otwarty_po_odmowie = v->isVisible();
            zag->setFocus();
            zag->selectAll();
            QTest::keyClicks(zag, "1");
            QTest::mouseDClick(warstwy->viewport(), Qt::LeftButton, {}, punkt);
            if (QTest::currentTestFailed() && v->isVisible()) v->reject();
          },
          Qt::QueuedConnection);
    });
    // The menu that holds the item is opened first, as the user does.
    QAction* import = akcja("mi_ImportCrossingsFromDxfFile");
    for (QObject* o : import->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu->popup(QPoint(0, 0));
        menu->hide();
      }
    QVERIFY(import->isEnabled());
    import->trigger();
    QVERIFY2(bylo, qPrintable(komunikaty.join('|')));
    QVERIFY(otwarty_po_odmowie);
    QVERIFY(!v->isVisible());
    QCOMPARE(p_->tDXFImport->ModalResult, static_cast<int>(zen::platform::mrOk));
    QCOMPARE(QString::fromStdString(p_->tDXFImport->opcje().warstwa), QString("inne"));
  }

  // The crossings editor from the main window, its crossing clicked and
  // Ctrl+L: in the node chooser, Escape in the node list closes it with
  // nothing changed; Enter in the distance box places the crossing at the
  // chosen node at that distance, which the saved project keeps.
  void theNodeChoosersEnterConfirmsAndEscapeCancels() {
    zen::odcinek& o = p_->odcinki[0];
    trzy_wezly(*p_, o, {"Alfa", "Beta", "Gamma"});
    zen::kolizja k;
    k.medium = "gaz";
    k.wezel_id = 1;
    o.kolizje = {k};
    p_->Form1->odswiez_dane(0, 0, false);
    QDialog* edytor = widok(*p_->tkolizje);
    QDialog* wybor = widok(*p_->tcopy);
    QVERIFY(edytor && wybor);
    auto* kolizje = dynamic_cast<zen::ui::KolizjeView*>(edytor);
    QVERIFY(kolizje != nullptr);
    QTableWidget* siatka = kolizje->sag();
    // In the chooser: the third node clicked, then `koniec` (Escape in the
    // list, or a distance typed and Enter).
    const auto w_wyborze = [&](const std::function<void()>& koniec) {
      edytor->activateWindow();
      QVERIFY(zen::test::active(edytor));
      QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, siatka->visualItemRect(siatka->item(2, 0)).center());
      while_open(wybor, [&, koniec] {
        auto* lista = wybor->findChild<QListWidget*>("lb_NodeList");
        QVERIFY(lista != nullptr);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(2)).center());
        koniec();
      });
      QTest::keyClick(siatka, Qt::Key_L, Qt::ControlModifier);
      QVERIFY(!wybor->isVisible());
    };
    bool otwarty = false;
    while_open(edytor, [&] {
      otwarty = true;
      w_wyborze([&] { QTest::keyClick(wybor->findChild<QListWidget*>("lb_NodeList"), Qt::Key_Escape); });
      QCOMPARE(int(o.kolizje[0].wezel_id), 1);
      w_wyborze([&] {
        auto* odl = wybor->findChild<QLineEdit*>("e_DistanceToCrossing");
        QVERIFY(odl != nullptr);
        odl->setFocus();
        odl->selectAll();
        QTest::keyClicks(odl, "2,5");
        QTest::keyClick(odl, Qt::Key_Return);
      });
      QCOMPARE(int(o.kolizje[0].wezel_id), 3);
      QCOMPARE(o.kolizje[0].odleglosc, 2.5);
      edytor->reject();
    });
    akcja("a_Crossing")->trigger();
    QVERIFY(otwarty);
    QTemporaryDir folder;
    p_->plik_projektu = folder.filePath("kolizja.zen").toStdString();
    akcja("a_ProjectSave")->trigger();
    p_->odcinki[0].kolizje.clear();
    QVERIFY(p_->Form1->otworz(p_->plik_projektu, false));
    QCOMPARE(p_->odcinki[0].kolizje.size(), std::size_t{1});
    QCOMPARE(int(p_->odcinki[0].kolizje[0].wezel_id), 3);
    QCOMPARE(p_->odcinki[0].kolizje[0].odleglosc, 2.5);
  }

  // One double-click on an entry that is not selected takes that entry at
  // once: while the library is only browsed it shows it in the property
  // dialog; from the insert menu, from "Dodaj" of the manholes window and of
  // the pipe-systems window it confirms it, as OK does.
  void aDoubleClickInTheLibraryConfirmsOrPreviews() {
    const QString obiekty = QString::fromStdString(p_->katalog_konfiguracji) + "objects";
    QDir(obiekty).removeRecursively();
    const auto zeo = [&](const QString& nazwa, const QByteArray& klucze) {
      QDir().mkpath(QFileInfo(obiekty + "/" + nazwa).path());
      QFile f(obiekty + "/" + nazwa);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("[object]\n" + klucze);
    };
    for (const char* rodzaj : {"osadnik", "sump", "pipe"}) {
      zeo(QString("%1/a.zeo").arg(rodzaj), QByteArray("type=") + rodzaj + "\nname=Pierwszy " + rodzaj + "\n");
      zeo(QString("%1/b.zeo").arg(rodzaj), QByteArray("type=") + rodzaj + "\nname=Drugi " + rodzaj + "\n");
    }
    trzy_wezly(*p_, p_->odcinki[0]);
    p_->Form1->odswiez_dane(0, 0, false);
    // The second node's row, clicked: the insertions go before it.
    kliknij_wiersz_wezla(glowne(), 1);
    QCOMPARE(p_->Form1->sg1.Row, 3);
    auto* v = qobject_cast<zen::ui::ObjectsView*>(widok(*p_->tObjects));
    QVERIFY(v != nullptr);
    // One double-click on the line "Drugi …", which the opening did not
    // select: two presses through the window, as the platform delivers them.
    const auto dwuklik = [v] {
      QListWidget* lista = v->lb_Objects();
      const QList<QListWidgetItem*> drugi = lista->findItems("Drugi", Qt::MatchContains);
      QCOMPARE(drugi.size(), 1);
      QVERIFY(lista->currentItem() != drugi[0]);
      lista->scrollToItem(drugi[0]);
      QWindow* okno = v->windowHandle();
      const QPoint punkt = lista->viewport()->mapTo(v, lista->visualItemRect(drugi[0]).center());
      QTest::mouseDClick(okno, Qt::LeftButton, {}, punkt);
    };
    // A window's tool button, clicked.
    const auto kliknij = [](QWidget* okno, const char* nazwa) {
      auto* a = okno->findChild<QAction*>(nazwa);
      QVERIFY(a != nullptr);
      for (auto* pasek : okno->findChildren<QToolBar*>())
        if (QWidget* b = pasek->widgetForAction(a)) {
          QTest::mouseClick(b, Qt::LeftButton);
          return;
        }
      QFAIL("no button");
    };

    // Browsing ("Obiekty"): the entry is shown in the property dialog, and
    // the library stays open.
    std::string podglad;
    bool nadal_otwarta = false;
    QDialog* wlasciwosci = widok(*p_->tObjectProp);
    QVERIFY(wlasciwosci != nullptr);
    while_open(v, [&] {
      while_open(wlasciwosci, [&] {
        podglad = p_->biblioteka_obiektow[p_->tObjects->cidx].lob.ms.main.nazwa;
        wlasciwosci->reject();
      });
      dwuklik();
      nadal_otwarta = v->isVisible();
      v->reject();
    });
    akcja("a_Objects")->trigger();
    QCOMPARE(podglad, std::string("Drugi osadnik"));
    QVERIFY(nadal_otwarta);

    // Inserting a tank: the double-click confirms and places it.
    while_open(v, [&] { dwuklik(); });
    akcja("mi_SepticTank")->trigger();
    QVERIFY(!v->isVisible());
    QCOMPARE(p_->odcinki[0].wezly.size(), std::size_t{4});
    QCOMPARE(QString::fromStdString(p_->odcinki[0].wezly[1].kom), QString("Drugi osadnik"));

    // "Dodaj" of the manholes window takes the manhole double-clicked.
    QDialog* studzienki = widok(*p_->tSumps);
    QVERIFY(studzienki != nullptr);
    bool dodana = false;
    while_open(studzienki, [&] {
      while_open(v, [&] { dwuklik(); });
      kliknij(studzienki, "a_Add");
      dodana = !v->isVisible();
      studzienki->reject();
    });
    akcja("a_Sumps")->trigger();
    QVERIFY(dodana);
    QVERIFY(!p_->biezacy_projekt.studzienki_projektu.empty());
    QCOMPARE(p_->biezacy_projekt.studzienki_projektu.back().main.nazwa, std::string("Drugi sump"));

    // "Dodaj" of the pipe-systems window takes the system double-clicked.
    p_->biezacy_projekt.typoszeregi.clear();
    QDialog* typoszeregi = widok(*p_->tPipeSystem);
    QVERIFY(typoszeregi != nullptr);
    while_open(typoszeregi, [&] {
      while_open(v, [&] { dwuklik(); });
      kliknij(typoszeregi, "a_Add");
      typoszeregi->reject();
    });
    akcja("a_PipeSystem")->trigger();
    QCOMPARE(p_->biezacy_projekt.typoszeregi.size(), std::size_t{1});
    QCOMPARE(p_->biezacy_projekt.typoszeregi[0].main.nazwa, std::string("Drugi pipe"));
  }

  // "Nowy profil" from the menu, copies of the open file's profiles: Ctrl+A
  // in the list selects every profile and OK inserts a copy of each.
  void ctrlASelectsEveryProfileToInsert() {
    p_->odcinki.push_back(p_->odcinki[0]);
    p_->odcinki[0].nazwa = "A";
    p_->odcinki[1].nazwa = "B";
    p_->odcinki[1].idp = static_cast<std::uint16_t>(p_->odcinki[0].idp + 1);
    p_->Form1->tabs_odswiez(0);
    QDialog* v = widok(*p_->twstaw_tab);
    QVERIFY(v != nullptr);
    QList<bool> zaznaczone;
    bool bylo = false;
    while_open(v, [&] {
      bylo = true;
      QTest::mouseClick(v->findChild<QRadioButton*>("rb_InsertFromCurrentFile"), Qt::LeftButton);
      auto* lista = v->findChild<QListWidget*>("lb_odcinki");
      QCOMPARE(lista->count(), 2);
      QVERIFY(lista->selectedItems().isEmpty());
      lista->setFocus();
      QTest::keyClick(lista, Qt::Key_A, Qt::ControlModifier);
      for (int i = 0; i < lista->count(); ++i) zaznaczone << lista->item(i)->isSelected();
      QTest::mouseClick(v->findChild<QPushButton*>("sb_ok"), Qt::LeftButton);
    });
    akcja("a_ProfileNew")->trigger();
    QVERIFY(bylo);
    QCOMPARE(zaznaczone, (QList<bool>{true, true}));
    QStringList nazwy;
    for (const zen::odcinek& o : p_->odcinki) nazwy << QString::fromStdString(o.nazwa);
    QCOMPARE(nazwy.size(), 4);
    QCOMPARE(nazwy.count("A"), 2);
    QCOMPARE(nazwy.count("B"), 2);
  }
};

ZEN_UI_TEST_MAIN(FormHandlersTest)
#include "form_handlers_test.moc"

// What a user made is not lost unawares: the tool bar's "Zapisz" lights up as
// soon as a cell is typed into, making a document again asks before the one
// already in the documents folder is replaced, and saving over a project file
// another window saved since asks first.
#include "documents/ttskojarzone.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/tform1.h"
#include "model/node_ops.h"
#include "objects/ttsumps.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/library_views.h"
#include "ui/templates_view.h"
#include "ui/options_view.h"
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "ui/title_block_page.h"
#include "ui/views.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include "preview_page.h"
#include "test_home.h"
#include "until.h"
#include "while_open.h"

// A file's bytes; empty when there is none.
inline QByteArray bajty(const QString& plik) {
  QFile f(plik);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sewer example opened from a copy whose profiles draw at 1:250, while the
// user's settings, like the factory ones, say 1:200.
struct OtwartaKopia {
  QTemporaryDir folder;
  QString plik = folder.path() + "/lesna.zen";
  bool otworz(zen::Program& p) {
    QFile zrodlo(ZEN_SOURCE_DATA_DIR "/../examples/kanalizacja-ul-lesna.zen");
    if (!zrodlo.open(QIODevice::ReadOnly)) return false;
    QByteArray tekst = zrodlo.readAll();
    if (!tekst.contains("skalax=200\r\n")) return false;
    tekst.replace("skalax=200\r\n", "skalax=250\r\n");
    QFile f(plik);
    if (!f.open(QIODevice::WriteOnly) || f.write(tekst) != tekst.size()) return false;
    f.close();
    return p.Form1->otworz(plik.toStdString(), false);
  }
};

// The program's messages answered by a fake for as long as this lives.
struct PodmienioneKomunikaty {
  zen::Program& p;
  zen::platform::Messages* dawne = p.platform.messages;
  zen::platform::FakeMessages fake;
  explicit PodmienioneKomunikaty(zen::Program& program) : p(program) { p.platform.messages = &fake; }
  ~PodmienioneKomunikaty() { p.platform.messages = dawne; }
  PodmienioneKomunikaty(const PodmienioneKomunikaty&) = delete;
  PodmienioneKomunikaty& operator=(const PodmienioneKomunikaty&) = delete;
};

class UnsavedWorkTest : public QObject {
  Q_OBJECT

  // The options dialog opened from the main menu with `inside` run in it.
  static bool w_opcjach(zen::ui::Application& app, const std::function<void(zen::ui::OptionsView&)>& inside) {
    auto* v = qobject_cast<zen::ui::OptionsView*>(app.views().view_of(*app.program().okno_opcji));
    if (v == nullptr) return false;
    bool bylo = false;
    while_open(v, [&] {
      bylo = true;
      inside(*v);
    });
    app.views().main_window().findChild<QAction*>("a_Configuration")->trigger();
    QCoreApplication::processEvents();
    return bylo;
  }

private slots:
  // "Przywróć pierwotną" shows the factory settings at once; "Anuluj" then
  // leaves the project, its file and the settings file as they were before
  // the dialog opened: nothing to save, nothing asked on leaving. OK after it
  // takes them, and that is work to save.
  void restoringTheFactorySettingsThenCancelChangesNothing() {
    zen::ui::Application app({});
    app.start();
    zen::Program& p = app.program();
    PodmienioneKomunikaty podmiana(p);
    zen::platform::FakeMessages& komunikaty = podmiana.fake;
    QWidget& main = app.views().main_window();
    QVERIFY(zen::test::exposed(&main));
    OtwartaKopia kopia;
    QVERIFY(kopia.otworz(p));
    const QString ustawienia = QString::fromStdString(zen::domyslny_plik_ustawien(p));
    const QByteArray projekt = bajty(kopia.plik);
    const QByteArray ustawien = bajty(ustawienia);
    auto* pasek = main.findChild<QToolBar*>("tb_projekt");
    QWidget* zapisz = pasek->widgetForAction(main.findChild<QAction*>("a_ProjectSave"));
    QVERIFY(!zapisz->isEnabled());
    const auto skala = [](zen::ui::OptionsView& v) {
      return qobject_cast<QTableWidget*>(v.widget("sag_DrawingProperties"))->item(0, 1)->text();
    };

    QVERIFY(w_opcjach(app, [&](zen::ui::OptionsView& v) {
      QCOMPARE(skala(v), QString("250"));
      QTest::mouseClick(qobject_cast<QPushButton*>(v.widget("b_Default")), Qt::LeftButton);
      QCOMPARE(skala(v), QString("200"));
      QTest::mouseClick(qobject_cast<QPushButton*>(v.widget("b_Cancel")), Qt::LeftButton);
    }));
    QCOMPARE(p.okno_opcji->kontrolki.grid("sag_DrawingProperties").cell(1, 1), std::string("250"));
    QVERIFY(!zapisz->isEnabled());
    QCOMPARE(bajty(kopia.plik), projekt);
    QCOMPARE(bajty(ustawienia), ustawien);
    komunikaty.asked.clear();
    QCOMPARE(int(p.Form1->czy_zapis()), int(zen::platform::mrNo));
    QVERIFY(komunikaty.asked.empty());

    // The same with OK: the factory scale is the project's now, and unsaved.
    QVERIFY(w_opcjach(app, [&](zen::ui::OptionsView& v) {
      QTest::mouseClick(qobject_cast<QPushButton*>(v.widget("b_Default")), Qt::LeftButton);
      QTest::mouseClick(qobject_cast<QPushButton*>(v.widget("b_OK")), Qt::LeftButton);
    }));
    QCOMPARE(p.okno_opcji->kontrolki.grid("sag_DrawingProperties").cell(1, 1), std::string("200"));
    QVERIFY(zapisz->isEnabled());
  }

  // A switch to English in the dialog changes the language alone: the project
  // keeps its 1:250, its file stays as it is and "Zapisz" stays out.
  void theLanguageSwitchLeavesTheProjectAsItIs() {
    zen::ui::Application app({});
    app.start();
    zen::Program& p = app.program();
    QWidget& main = app.views().main_window();
    QVERIFY(zen::test::exposed(&main));
    OtwartaKopia kopia;
    QVERIFY(kopia.otworz(p));
    const QByteArray projekt = bajty(kopia.plik);
    auto* pasek = main.findChild<QToolBar*>("tb_projekt");
    QWidget* zapisz = pasek->widgetForAction(main.findChild<QAction*>("a_ProjectSave"));
    QVERIFY(!zapisz->isEnabled());
    // The language chosen is kept for the next start: the tests after this one start in Polish.
    struct PoPolsku {
      zen::Ttopcje& o;
      ~PoPolsku() {
        o.kontrolki.set_text("cb_Language", "polski");
        o.control_changed("cb_Language");
      }
    } po_polsku{*p.okno_opcji};
    QVERIFY(w_opcjach(app, [&](zen::ui::OptionsView& v) {
      auto* jezyk = qobject_cast<QComboBox*>(v.widget("cb_Language"));
      jezyk->setCurrentIndex(jezyk->findText("english"));
      QCOMPARE(v.windowTitle(), QString("Preferences"));
      QTest::mouseClick(qobject_cast<QPushButton*>(v.widget("b_Cancel")), Qt::LeftButton);
    }));
    QCOMPARE(p.okno_opcji->jezyk(), std::string("english"));
    QCOMPARE(p.okno_opcji->kontrolki.grid("sag_DrawingProperties").cell(1, 1), std::string("250"));
    QVERIFY(!zapisz->isEnabled());
    QCOMPARE(bajty(kopia.plik), projekt);
  }


  void theToolBarsSaveFollowsATypedCellAtOnce() {
    zen::ui::Application app({});
    app.start();
    zen::Program& p = app.program();
    QWidget& main = app.views().main_window();
    QVERIFY(zen::test::exposed(&main));
    auto* pasek = main.findChild<QToolBar*>("tb_projekt");
    auto* zapisz = main.findChild<QAction*>("a_ProjectSave");
    QVERIFY(pasek && zapisz);
    QWidget* przycisk = pasek->widgetForAction(zapisz);
    QVERIFY(przycisk != nullptr);
    // A fresh project: nothing to save.
    p.Form1->sb_nowy_projektClick();
    QCoreApplication::processEvents();
    QVERIFY(!przycisk->isEnabled());

    p.Form1->panClick(true);
    zen::wstaw(p, true);
    QCoreApplication::processEvents();
    QTableView* sg1 = app.views().main_window().ts_Data().sg1();
    const QModelIndex idx = sg1->model()->index(0, static_cast<int>(p.Form1->mapa_kolumn[zen::k_ter]));
    sg1->setCurrentIndex(idx);
    QCoreApplication::processEvents();
    sg1->edit(idx);
    auto* editor = qobject_cast<QLineEdit*>(sg1->indexWidget(idx));
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, "101");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // No menu was opened: the button follows the modified project by itself.
    QCOMPARE(p.flagi_projektu[zen::f_zmodyfikowany], std::uint8_t(1));
    QVERIFY(przycisk->isEnabled());
  }

  void savingOverAFileChangedElsewhereAsksFirst() {
    zen::ui::Application app({});
    app.start();
    zen::Program& p = app.program();
    QWidget& main = app.views().main_window();
    QVERIFY(zen::test::exposed(&main));
    auto* pasek = main.findChild<QToolBar*>("tb_projekt");
    auto* zapisz = main.findChild<QAction*>("a_ProjectSave");
    QVERIFY(pasek && zapisz);
    QWidget* przycisk = pasek->widgetForAction(zapisz);
    p.Form1->sb_nowy_projektClick();
    p.Form1->panClick(true);
    zen::wstaw(p, true);
    zen::wstaw(p, true);
    QCoreApplication::processEvents();
    QTableView* sg1 = app.views().main_window().ts_Data().sg1();
    const auto wpisz = [&](int wiersz, const char* tekst) {
      const QModelIndex idx = sg1->model()->index(wiersz, static_cast<int>(p.Form1->mapa_kolumn[zen::k_ter]));
      sg1->setCurrentIndex(idx);
      QCoreApplication::processEvents();
      sg1->edit(idx);
      auto* editor = qobject_cast<QLineEdit*>(sg1->indexWidget(idx));
      QVERIFY(editor != nullptr);
      QTest::keyClicks(editor, tekst);
      QTest::keyClick(editor, Qt::Key_Return);
      QCoreApplication::processEvents();
    };
    const QString plik = QDir::tempPath() + "/zmieniony-" + QString::number(QCoreApplication::applicationPid()) + ".zen";
    QFile::remove(plik);
    p.plik_projektu = plik.toStdString();
    wpisz(0, "113");
    QVERIFY(przycisk->isEnabled());
    QTest::mouseClick(przycisk, Qt::LeftButton);
    UNTIL_VERIFY(QFile::exists(plik));

    // Another window saves the file; this one then types into another cell and saves.
    QByteArray cudze;
    {
      QFile f(plik);
      QVERIFY(f.open(QIODevice::ReadWrite));
      cudze = f.readAll().replace("113", "114");
      f.resize(0);
      f.write(cudze);
    }
    bool zapytany = false;
    QTimer uzytkownik;
    connect(&uzytkownik, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        zapytany = true;
        QVERIFY(box->text().contains("został zmieniony poza programem"));
        box->button(QMessageBox::Cancel)->click();
      }
    });
    uzytkownik.start(50);
    wpisz(1, "99");
    QTest::mouseClick(przycisk, Qt::LeftButton);
    UNTIL_VERIFY(zapytany);
    uzytkownik.stop();
    {
      QFile f(plik);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), cudze);
    }
    QCOMPARE(p.flagi_projektu[zen::f_zmodyfikowany], std::uint8_t(1));
    QFile::remove(plik);
    QFile::remove(plik + ".err");
  }

  // "Odłącz od węzła" in the manholes window marks nothing itself: closing
  // the window lights "Zapisz", "Nowy" asks, and "Tak" writes the manhole
  // without its node into the project's file.
  void aManholeDisconnectedInItsWindowIsAskedAboutAndSaved() {
    zen::ui::Application app({});
    app.start();
    zen::Program& p = app.program();
    PodmienioneKomunikaty podmiana(p);
    zen::platform::FakeMessages& komunikaty = podmiana.fake;
    auto& main = app.views().main_window();
    QVERIFY(zen::test::exposed(&main));
    QTemporaryDir folder;
    const QString plik = folder.path() + "/lesna.zen";
    QVERIFY(QFile::copy(ZEN_SOURCE_DATA_DIR "/../examples/kanalizacja-ul-lesna.zen", plik));
    QVERIFY(QFile::setPermissions(plik, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(p.Form1->otworz(plik.toStdString(), false));
    QCOMPARE(QString::fromStdString(p.biezacy_projekt.studzienki_projektu.at(0).adds.wezly), QString("S1"));
    auto* pasek = main.findChild<QToolBar*>("tb_projekt");
    auto* zapisz = main.findChild<QAction*>("a_ProjectSave");
    auto* nowy = main.findChild<QAction*>("a_ProjectNew");
    QVERIFY(pasek && zapisz && nowy);
    QCoreApplication::processEvents();
    QVERIFY(!pasek->widgetForAction(zapisz)->isEnabled());

    auto* v = qobject_cast<zen::ui::SumpsView*>(app.views().view_of(*p.tSumps));
    QVERIFY(v != nullptr);
    bool bylo = false;
    while_open(v, [&] {
      bylo = true;
      QListWidget* lista = v->lb_sumps();
      QVERIFY(lista->count() >= 1);
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
      QCOMPARE(p.tSumps->lb_sumps_ItemIndex, 0);
      auto* odlacz = v->findChild<QAction*>("a_UnconnectFromNode");
      QVERIFY(odlacz != nullptr);
      auto* narzedzia = v->findChild<QToolBar*>();
      QVERIFY(narzedzia != nullptr);
      QWidget* przycisk = narzedzia->widgetForAction(odlacz);
      QVERIFY(przycisk != nullptr && przycisk->isEnabled());
      QTest::mouseClick(przycisk, Qt::LeftButton);
      QVERIFY(p.biezacy_projekt.studzienki_projektu.at(0).adds.wezly.empty());
      QTest::keyClick(v, Qt::Key_Escape);
    });
    main.findChild<QAction*>("a_Sumps")->trigger();
    QVERIFY(bylo);
    QCoreApplication::processEvents();
    QVERIFY(pasek->widgetForAction(zapisz)->isEnabled());

    // "Nowy": the question, answered "Tak", saves before the project goes.
    komunikaty.asked.clear();
    komunikaty.answers = {zen::platform::Answer::Yes};
    QTest::mouseClick(pasek->widgetForAction(nowy), Qt::LeftButton);
    QCOMPARE(komunikaty.asked.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(komunikaty.asked[0].text).contains(QString::fromUtf8("zapisać")));
    QVERIFY(p.plik_projektu.empty());
    QFile f(plik);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(f.readAll());
    const qsizetype od = tekst.indexOf("m_st0=");
    QVERIFY(od >= 0);
    const QString linia = tekst.mid(od, tekst.indexOf('\n', od) - od);
    QVERIFY2(!linia.contains(QString::fromUtf8("¤S1¤")), qPrintable(linia));
    QVERIFY(tekst.contains(QString::fromUtf8("m_st1=")));
  }

  void makingADocumentAgainAsksBeforeReplacingIt() {
    zen::ui::Application app({});
    app.start();
    zen::Program& p = app.program();
    zen::platform::FakeShell shell;
    p.platform.shell = &shell;
    const QString folder = QString::fromStdString(p.katalog_konfiguracji) + "templates/";
    QDir().mkpath(folder);
    for (const QString& f : QDir(folder).entryList(QDir::Files)) QFile::remove(folder + f);
    QFile szablon(folder + "karta.wzr");
    QVERIFY(szablon.open(QIODevice::WriteOnly));
    szablon.write("<HEADER>\r\n<TITLE>Karta</TITLE>\r\n<TYPE>txt</TYPE>\r\n<FILE_NAME>Karta projektu</FILE_NAME>\r\n"
                  "</HEADER>\r\nInwestor: @_inwestor\r\n");
    szablon.close();
    p.plik_projektu = (QDir::tempPath() + "/Osiedle.zen").toStdString();
    const QString dokument = QString::fromStdString(p.katalog_dokumentow) + "Osiedle - Karta projektu.txt";
    QFile::remove(dokument);

    // The user answers the question with `przycisk`; false when none came.
    bool zapytany = false;
    QMessageBox::StandardButton odpowiedz = QMessageBox::No;
    QTimer uzytkownik;
    connect(&uzytkownik, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        zapytany = true;
        QVERIFY(box->text().contains("Osiedle - Karta projektu.txt"));
        box->button(odpowiedz)->click();
      }
    });
    uzytkownik.start(50);

    zen::Ttskojarzone& form = *p.tskojarzone;
    form.FormShow();
    auto* v = qobject_cast<zen::ui::SkojarzoneView*>(app.views().view_of(form));
    QVERIFY(v != nullptr);
    const auto tresc = [&] {
      QFile f(dokument);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    while_open(v, [&] {
      v->cb_Templates()->setCurrentRow(0);
      QTest::keyClick(v->cb_Templates(), Qt::Key_Return);
      QVERIFY(!zapytany);
      QVERIFY(QFile::exists(dokument));
      // The user edits the document; making it again asks, and No keeps the edit.
      {
        QFile f(dokument);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("poprawione");
      }
      QTest::keyClick(v->cb_Templates(), Qt::Key_Return);
      UNTIL_VERIFY(zapytany);
      QCOMPARE(tresc(), QByteArray("poprawione"));
      zapytany = false;
      odpowiedz = QMessageBox::Yes;
      QTest::keyClick(v->cb_Templates(), Qt::Key_Return);
      UNTIL_VERIFY(zapytany);
      QVERIFY(tresc().startsWith("Inwestor:"));
      v->reject();
    });
    form.ShowModal();
    uzytkownik.stop();
  }

  // Text typed into a title-block box of a saved project: "Zapisz" lights,
  // and Ctrl+S, pressed at once, writes the text into the project's file.
  void textTypedIntoATitleBlockBoxIsSavedByCtrlS() {
    zen::ui::Application app({});
    app.start();
    zen::Program& p = app.program();
    auto& main = app.views().main_window();
    QVERIFY(zen::test::exposed(&main));
    QTemporaryDir folder;
    const QString plik = folder.path() + "/metryka.zen";
    QVERIFY(QFile::copy(ZEN_SOURCE_DATA_DIR "/../tests/data/title_block/sewer.zen", plik));
    QVERIFY(QFile::setPermissions(plik, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(p.Form1->otworz(plik.toStdString(), false));
    auto* zapisz = main.findChild<QAction*>("a_ProjectSave");
    QVERIFY(zapisz != nullptr);
    zen::test::settle();
    UNTIL_VERIFY(!zapisz->isEnabled());
    // The user clicks the tab "Metryka", then into the first box, and types.
    auto* strony = main.findChild<QTabWidget*>("PageControl1");
    QVERIFY(strony != nullptr);
    auto* strona = main.findChild<zen::ui::TitleBlockPage*>("ts_InfoTable");
    QVERIFY(strona != nullptr);
    QTest::mouseClick(strony->tabBar(), Qt::LeftButton, {}, strony->tabBar()->tabRect(strony->indexOf(strona)).center());
    QTRY_COMPARE(strony->currentWidget(), static_cast<QWidget*>(strona));
    auto* pole = qobject_cast<QPlainTextEdit*>(strona->pole("tabs1"));
    QVERIFY(pole != nullptr);
    UNTIL_VERIFY(pole->isVisible());
    QTest::mouseClick(pole->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    UNTIL_VERIFY(pole->hasFocus());
    QTest::keyClick(pole, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(pole, " Gmina");
    QVERIFY(zapisz->isEnabled());
    QTest::keyClick(pole, Qt::Key_S, Qt::ControlModifier);
    const auto tresc = [&plik] {
      QFile f(plik);
      return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    UNTIL_VERIFY(tresc().contains(QString::fromUtf8("x0=Inwestor:¤Gmina")));
    UNTIL_VERIFY(!zapisz->isEnabled());
    QVERIFY(!p.Form1->niezapisane_zmiany());
  }

  // After a saved project is opened, looking at the preview, a cross-section
  // included, lights nothing; a row of the preview's table menu is a change
  // of the file: "Zapisz" lights and leaving asks. Switched back, neither.
  void thePreviewAndItsTableMenuAgreeWithLeaving() {
    zen::ui::Application app({});
    app.start();
    zen::Program& p = app.program();
    PodmienioneKomunikaty podmiana(p);
    zen::platform::FakeMessages& komunikaty = podmiana.fake;
    QTemporaryDir folder;
    const QString plik = folder.path() + "/lesna.zen";
    QVERIFY(QFile::copy(ZEN_SOURCE_DATA_DIR "/../examples/kanalizacja-ul-lesna.zen", plik));
    QVERIFY(QFile::setPermissions(plik, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(p.Form1->otworz(plik.toStdString(), false));
    for (const auto& [nazwa, odl] : {std::pair{"A", 10.0}, std::pair{"B", 0.3}}) {
      zen::przekroj s;
      s.nazwa = nazwa;
      s.wezel_id = 2;
      s.odleglosc = odl;
      s.odl_wezla = 42.5;
      p.odcinki[0].przekroje.push_back(s);
    }
    QVERIFY(p.Form1->a_ProjectSaveExecute());
    auto& main = app.views().main_window();
    auto* zapisz = main.findChild<QAction*>("a_ProjectSave");
    auto* pasek = main.findChild<QToolBar*>("tb_projekt");
    QVERIFY(zapisz && pasek);
    QVERIFY(otworz_strone_podgladu(app, 1280, 900));
    auto* sprawdzenie = main.findChild<QTimer*>("t_SaveCheck");
    QVERIFY(sprawdzenie != nullptr);
    const auto sprawdzony = [&] {
      zen::test::settle();
      return zen::test::until([&] { return !sprawdzenie->isActive(); });
    };
    // Leaving would ask: Cancel, so the project stays.
    const auto pyta = [&] {
      komunikaty.asked.clear();
      komunikaty.answers = {zen::platform::Answer::Cancel};
      const bool zostal = !p.Form1->FormCloseQuery();
      return zostal && !komunikaty.asked.empty();
    };
    QVERIFY(sprawdzony());
    QVERIFY(!zapisz->isEnabled());
    // "Podgląd przekroju" from the preview's tool bar, then back to the profile.
    auto* narzedzia = main.findChild<QToolBar*>("tb_podglad1");
    auto* przekroj = main.findChild<QAction*>("tb_PreviewCrossSection");
    auto* profil = main.findChild<QAction*>("tb_PreviewProfile");
    QVERIFY(narzedzia && przekroj && profil);
    UNTIL_VERIFY(przekroj->isEnabled());
    QTest::mouseClick(narzedzia->widgetForAction(przekroj), Qt::LeftButton);
    UNTIL_VERIFY(przekroj->isChecked() && p.Form1->podglad.database_loaded);
    QVERIFY(sprawdzony());
    QVERIFY(!zapisz->isEnabled());
    QVERIFY(!pasek->widgetForAction(zapisz)->isEnabled());
    QVERIFY(!pyta());
    QTest::mouseClick(narzedzia->widgetForAction(profil), Qt::LeftButton);
    UNTIL_VERIFY(profil->isChecked() && p.Form1->podglad.database_loaded);

    // A row of the table under the profile, switched in its menu by a click.
    auto* menu = main.findChild<QMenu*>("pm_TableContent");
    QVERIFY(menu != nullptr);
    const auto kliknij_wiersz = [&] {
      menu->popup(main.mapToGlobal(QPoint(100, 100)));
      UNTIL_VERIFY(menu->isVisible() && !menu->actions().isEmpty());
      QAction* wiersz = menu->actions().first();
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(wiersz).center());
      UNTIL_VERIFY(!menu->isVisible());
    };
    kliknij_wiersz();
    QVERIFY(sprawdzony());
    QVERIFY(zapisz->isEnabled());
    QVERIFY(pyta());
    kliknij_wiersz();
    QVERIFY(sprawdzony());
    QVERIFY(!zapisz->isEnabled());
    QVERIFY(!pyta());
  }
};

ZEN_UI_TEST_MAIN(UnsavedWorkTest)
#include "unsaved_work_test.moc"

// A logout or shutdown (SIGTERM, SIGHUP) or Ctrl+C in the terminal (SIGINT)
// ends the running program as a quit: with nothing unsaved its autosave goes,
// so the next start offers nothing to recover; with unsaved work, recovered
// work included, the autosave holds that work and stays.
#include "configuration/settings_file.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "platform/fakes.h"
#include "model/project.h"
#include "program/program.h"
#include "ui/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "test_home.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

class SessionEndTest : public QObject {
  Q_OBJECT
private slots:
  void aSignalEndsTheProgramAndTheAutosaveStaysOnlyForUnsavedWork_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("SIGTERM, nothing unsaved") << SIGTERM << false;
    QTest::newRow("SIGHUP, nothing unsaved") << SIGHUP << false;
    QTest::newRow("SIGINT, nothing unsaved") << SIGINT << false;
    QTest::newRow("SIGTERM, unsaved work") << SIGTERM << true;
    QTest::newRow("SIGHUP, unsaved work") << SIGHUP << true;
    QTest::newRow("SIGINT, unsaved work") << SIGINT << true;
  }
  void aSignalEndsTheProgramAndTheAutosaveStaysOnlyForUnsavedWork() {
    QFETCH(int, signal);
    QFETCH(bool, unsaved);
    auto app = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app->start();
    zen::Program& p = app->program();
    const std::string autosave = zen::plik_autozapisu(p);
    QVERIFY(!autosave.empty());
    // The autosave timer has run once, on the project as the program started.
    p.Form1->t_SaveTimer();
    QVERIFY(std::filesystem::exists(autosave));
    if (unsaved) {
      for (int i = 0; i < 4; ++i) {
        zen::wezel w = zen::czysty_wezel(p);
        w.id = static_cast<std::uint16_t>(i + 1);
        w.odl = 10.0 * i;
        p.odcinki[0].wezly.push_back(w);
      }
      p.flagi_projektu[zen::f_zmodyfikowany] = 1;
    }
    QTimer::singleShot(0, [signal] { ::raise(signal); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(std::filesystem::exists(autosave), unsaved);
    if (unsaved) {
      std::ifstream in(autosave, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      QVERIFY2(text.find("wiersze=6") != std::string::npos, "the autosave holds the work made since the timer ran");
    }
    p.flagi_projektu[zen::f_zmodyfikowany] = 0;
    app.reset();
    // The handlers go with the program: the signal's own action is back.
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    QVERIFY(now.sa_handler == SIG_DFL);
    // The next row starts with nothing to recover.
    std::filesystem::remove(autosave);
    std::filesystem::remove(autosave + ".name");
  }

  // Work recovered from the autosave of a project that has a file is saved
  // nowhere else: leaving asks, and a session end keeps it in the autosave
  // while the project's file keeps what it had.
  void recoveredWorkIsUnsavedUntilSaved_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
  }
  void recoveredWorkIsUnsavedUntilSaved() {
    QFETCH(int, signal);
    QTemporaryDir folder;
    const std::string plik = (folder.path() + "/lesna.zen").toStdString();
    std::filesystem::copy_file(ZEN_SOURCE_DATA_DIR "/../examples/kanalizacja-ul-lesna.zen", plik);
    std::filesystem::permissions(plik, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto tresc = [](const std::string& sciezka) {
      std::ifstream in(sciezka, std::ios::binary);
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string przed = tresc(plik);
    std::string autosave;
    {
      // The first run edits the project and ends without closing.
      zen::platform::FakeMessages komunikaty;
      auto app = std::make_unique<zen::ui::Application>(std::vector<std::string>{plik});
      app->program().platform.messages = &komunikaty;
      app->start();
      zen::Program& p = app->program();
      QCOMPARE(p.plik_projektu, plik);
      p.odcinki[0].wezly[1].kom = "odzyskana praca";
      p.Form1->t_SaveTimer();
      autosave = zen::plik_autozapisu(p);
      QVERIFY(std::filesystem::exists(autosave));
    }
    zen::platform::FakeMessages komunikaty;
    auto app = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app->program().platform.messages = &komunikaty;
    komunikaty.answers = {zen::platform::Answer::Yes};
    app->start();
    zen::Program& p = app->program();
    QCOMPARE(komunikaty.asked.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(komunikaty.asked[0].text).contains(QString::fromUtf8("odzyskania")));
    QCOMPARE(p.odcinki[0].wezly[1].kom, std::string("odzyskana praca"));
    QCOMPARE(p.plik_projektu, plik);
    QVERIFY(p.Form1->a_ProjectSave_Enabled);
    // Leaving asks, whatever the modified flag says; Cancel stays.
    p.flagi_projektu[zen::f_zmodyfikowany] = 0;
    komunikaty.asked.clear();
    komunikaty.answers = {zen::platform::Answer::Cancel};
    QVERIFY(!p.Form1->FormCloseQuery());
    QCOMPARE(komunikaty.asked.size(), std::size_t(1));
    // The session ends: the recovered work stays in the autosave.
    QTimer::singleShot(0, [signal] { ::raise(signal); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(std::filesystem::exists(autosave));
    QVERIFY(tresc(autosave).find("odzyskana praca") != std::string::npos);
    QCOMPARE(tresc(plik), przed);
    app.reset();
    std::filesystem::remove(autosave);
    std::filesystem::remove(autosave + ".name");
  }

  // The session ends while the start asks whether to recover the autosave an
  // earlier session left: the question closes, the autosave stays as it was,
  // the program ends without going on into its loop, and the next start
  // offers the autosave again.
  void aSignalWhileTheRecoveryQuestionIsAskedKeepsTheAutosave_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
  }
  void aSignalWhileTheRecoveryQuestionIsAskedKeepsTheAutosave() {
    QFETCH(int, signal);
    const auto tresc = [](const std::string& sciezka) {
      std::ifstream in(sciezka, std::ios::binary);
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::string autosave;
    {
      // An earlier session with unsaved work ends without closing.
      auto app = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
      app->start();
      zen::Program& p = app->program();
      for (int i = 0; i < 3; ++i) {
        zen::wezel w = zen::czysty_wezel(p);
        w.id = static_cast<std::uint16_t>(i + 1);
        w.odl = 10.0 * i;
        w.kom = "praca sprzed wylogowania";
        p.odcinki[0].wezly.push_back(w);
      }
      p.Form1->t_SaveTimer();
      autosave = zen::plik_autozapisu(p);
      QVERIFY(std::filesystem::exists(autosave));
    }
    const std::string przed = tresc(autosave);
    QVERIFY(przed.find("praca sprzed wylogowania") != std::string::npos);
    // The loops run again after the session end of the row before, as in a
    // program started anew.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    {
      auto app = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
      bool zapytany = false;
      QTimer wylogowanie;
      connect(&wylogowanie, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || zapytany || !box->text().contains(QString::fromUtf8("odzyskania"))) return;
        zapytany = true;
        ::raise(signal);
      });
      wylogowanie.start(20);
      QCOMPARE(app->run(), 0);
      wylogowanie.stop();
      QVERIFY(zapytany);
      QVERIFY(app->ended());
      QVERIFY(app->program().Form1->sesja_zakonczona());
      QCOMPARE(tresc(autosave), przed);
    }
    QCOMPARE(tresc(autosave), przed);
    // The next start asks again.
    zen::platform::FakeMessages komunikaty;
    komunikaty.answers = {zen::platform::Answer::No};
    auto app = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app->program().platform.messages = &komunikaty;
    app->start();
    QCOMPARE(komunikaty.asked.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(komunikaty.asked[0].text).contains(QString::fromUtf8("odzyskania")));
    app.reset();
    std::filesystem::remove(autosave);
    std::filesystem::remove(autosave + ".name");
  }

  // The session ends while the start says that the settings file holds
  // damaged values: the project is still the blank one the program starts
  // with, so no autosave is left for the next start to offer.
  void aSignalWhileTheDamagedSettingsAreToldLeavesNoAutosave_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
  }
  void aSignalWhileTheDamagedSettingsAreToldLeavesNoAutosave() {
    QFETCH(int, signal);
    std::string ustawienia, autosave;
    {
      auto app = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
      ustawienia = zen::domyslny_plik_ustawien(app->program());
      autosave = zen::plik_autozapisu(app->program());
    }
    QVERIFY(!autosave.empty());
    QVERIFY(!std::filesystem::exists(autosave));
    std::string przed;
    const bool byly = std::filesystem::exists(ustawienia);
    if (byly) {
      std::ifstream in(ustawienia, std::ios::binary);
      przed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(ustawienia, std::ios::binary) << "[calc]\nvat=256\n";
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    {
      auto app = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
      bool powiedziane = false;
      QTimer wylogowanie;
      connect(&wylogowanie, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || powiedziane || !box->text().contains(QString::fromUtf8("błędne wartości"))) return;
        powiedziane = true;
        ::raise(signal);
      });
      wylogowanie.start(20);
      QCOMPARE(app->run(), 0);
      wylogowanie.stop();
      QVERIFY(powiedziane);
      QVERIFY(app->ended());
      QVERIFY(!std::filesystem::exists(autosave));
    }
    QVERIFY(!std::filesystem::exists(autosave));
    if (byly) std::ofstream(ustawienia, std::ios::binary) << przed;
    else std::filesystem::remove(ustawienia);
  }
};

ZEN_UI_TEST_MAIN(SessionEndTest)

#include "session_end_test.moc"

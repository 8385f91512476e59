// A logout or shutdown (SIGTERM, SIGHUP) ends the running program as a quit:
// with nothing unsaved its autosave goes, so the next start offers nothing to
// recover; with unsaved work the autosave holds that work and stays.
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "program/program.h"
#include "ui/application.h"

#include <QApplication>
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
    QTest::newRow("SIGTERM, unsaved work") << SIGTERM << true;
    QTest::newRow("SIGHUP, unsaved work") << SIGHUP << true;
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
};

ZEN_UI_TEST_MAIN(SessionEndTest)

#include "session_end_test.moc"

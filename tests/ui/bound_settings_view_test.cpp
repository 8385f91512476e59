// A project that names a settings file, opened from the project menu and left
// by closing the main window: only a settings file the user agreed to is
// written; a letter, or a settings file the user refused, stays as it was.
#include "configuration/settings_file.h"
#include "mainwindow/tform1.h"
#include "platform/atomic_file.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "ui/views.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <string>

#include "fake_program.h"
#include "test_home.h"
#include "until.h"

namespace {

std::string bajty(const std::string& path) {
  std::string b;
  return zen::platform::read_file(path, b) ? b : "<none>";
}

}  // namespace

class BoundSettingsViewTest : public QObject {
  Q_OBJECT
private slots:
  void closingTheMainWindowWritesOnlyASettingsFileTheUserAgreedTo_data() {
    QTest::addColumn<QString>("tresc");
    QTest::addColumn<bool>("pytanie");
    QTest::addColumn<bool>("zgoda");
    const QString ustawienia = "[format]\r\nutf=1\r\n[inne]\r\nAutoSaveInterval=3\r\n";
    QTest::newRow("a letter") << "Drogi Janie,\nkonto=123\n" << false << false;
    QTest::newRow("a settings file, refused") << ustawienia << true << false;
    QTest::newRow("a settings file, agreed to") << ustawienia << true << true;
  }

  void closingTheMainWindowWritesOnlyASettingsFileTheUserAgreedTo() {
    QFETCH(QString, tresc);
    QFETCH(bool, pytanie);
    QFETCH(bool, zgoda);
    FakeProgram f;
    zen::Program& program = f.program;
    zen::platform::FakeServices& fakes = f.fakes;
    QTemporaryDir obcy;
    zen::TForm1& form = *program.Form1;
    form.FormShow();
    zen::ui::MainWindowView view(program, form);
    view.show();
    QVERIFY(zen::test::exposed(&view));

    const std::string plik = obcy.filePath("moje.ini").toStdString();
    QVERIFY(zen::platform::write_file_atomic(plik, tresc.toStdString()));
    std::filesystem::permissions(plik, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string przed = bajty(plik);
    const std::string projekt = obcy.filePath("z.zen").toStdString();
    QVERIFY(zen::platform::write_file_atomic(
        projekt, "[p0]\r\nnazwa=A\r\nwiersze=3\r\n[sumps]\r\n[dane_proj]\r\n[rozne]\r\n[format]\r\nutf=1\r\nConfigFile=" +
                     plik + "\r\n"));

    fakes.messages.asked.clear();
    fakes.messages.answers = {zgoda ? zen::platform::Answer::Yes : zen::platform::Answer::No};
    fakes.file_dialogs.open_answers.push_back(projekt);
    view.findChild<QAction*>("a_ProjectOpen")->trigger();
    QCOMPARE(program.plik_projektu, projekt);
    QCOMPARE(fakes.messages.asked.size(), std::size_t(1));
    QCOMPARE(fakes.messages.asked[0].buttons == zen::platform::Buttons::YesNo, pytanie);
    QCOMPARE(program.biezacy_projekt.plik_konfiguracji == plik, zgoda);

    const std::string domyslny = zen::domyslny_plik_ustawien(program);
    const std::string domyslny_przed = bajty(domyslny);
    view.close();
    QVERIFY(!view.isVisible());
    if (zgoda) {
      QVERIFY(bajty(plik) != przed);
      QCOMPARE(bajty(domyslny), domyslny_przed);
    } else {
      QCOMPARE(bajty(plik), przed);
      QVERIFY(bajty(domyslny) != domyslny_przed);
    }
    // The file keeps its protections either way.
    QCOMPARE(std::filesystem::status(plik).permissions() & std::filesystem::perms::all,
             std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
};

ZEN_UI_TEST_MAIN(BoundSettingsViewTest)

#include "bound_settings_view_test.moc"

// The program starts with its windows, shows the main window, keeps running
// when another window closes and ends when the main window closes.
#include "mainwindow/tform1.h"
#include "configuration/ttopcje.h"
#include "program/windows.h"
#include "ui/application.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "test_home.h"
#include "until.h"

#include <cstdlib>
#include <filesystem>

class StartTest : public QObject {
  Q_OBJECT
private slots:
  // English chosen in the options, the program closed, then started again on
  // a Polish system: English. The system's language decided only the first start.
  void theLanguageChosenIsKeptAcrossARestart() {
    {
      zen::ui::Application app({});
      app.start();
      QCOMPARE(app.program().okno_opcji->jezyk(), std::string("polski"));
      zen::Ttopcje& opcje = *app.program().okno_opcji;
      opcje.Show();
      QWidget* options = app.views().view_of(opcje);
      QVERIFY(zen::test::exposed(options));
      auto* jezyk = options->findChild<QComboBox*>("cb_Language");
      QVERIFY(jezyk != nullptr);
      jezyk->setCurrentIndex(jezyk->findText("english"));  // as the options' own test chooses it
      QCOMPARE(jezyk->currentText(), QString("english"));
      QCOMPARE(options->windowTitle(), QString("Preferences"));
      options->close();
      QWidget& main = app.views().main_window();
      QTimer::singleShot(0, &main, [&] { main.close(); });
      QCOMPARE(QApplication::exec(), 0);
    }
    QCOMPARE(qgetenv("LANGUAGE"), QByteArray("pl"));
    zen::ui::Application again({});
    again.start();
    QCOMPARE(again.program().okno_opcji->jezyk(), std::string("english"));
    QWidget& main = again.views().main_window();
    QCOMPARE(main.findChild<QMenu*>("mm_project")->title(), QString("&Project"));
    // The tests after this one start as a first start does.
    std::filesystem::remove(again.program().katalog_konfiguracji + "zentaril.ini");
  }

  void mainWindowShowsAndClosingItEndsTheProgram() {
    zen::ui::Application app({});
    app.start();
    QWidget& main = app.views().main_window();
    QVERIFY(zen::test::exposed(&main));
    QCOMPARE(main.windowTitle(), QString("___Zentaril___"));
    QCOMPARE(QApplication::applicationName(), QString("Zentaril"));
    QCOMPARE(app.program().okna().size(), std::size_t(39));

    // Another window opened and closed: the program keeps running.
    zen::Ttopcje& opcje = *app.program().okno_opcji;
    opcje.Show();
    QWidget* options = app.views().view_of(opcje);
    QVERIFY(options != nullptr);
    QCOMPARE(options->windowTitle(), QString("Konfiguracja"));
    QVERIFY(zen::test::exposed(options));
    options->close();
    QVERIFY(!opcje.Visible);

    bool quit = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
    QTimer::singleShot(0, &main, [&] { main.close(); });
    const int code = QApplication::exec();
    QCOMPARE(code, 0);
    QVERIFY(quit);
    QVERIFY(!main.isVisible());
  }

};

ZEN_UI_TEST_MAIN(StartTest)

#include "start_test.moc"

// The program starts with its windows, shows the main window, keeps running
// when another window closes and ends when the main window closes.
#include "mainwindow/tform1.h"
#include "program/windows.h"
#include "ui/application.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "test_home.h"

#include <cstdlib>

class StartTest : public QObject {
  Q_OBJECT
private slots:
  void mainWindowShowsAndClosingItEndsTheProgram() {
    zen::ui::Application app({});
    app.start();
    QWidget& main = app.views().main_window();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCOMPARE(main.windowTitle(), QString("___Zentaril___"));
    QCOMPARE(QApplication::applicationName(), QString("Zentaril"));
    QCOMPARE(app.program().okna().size(), std::size_t(39));

    // Another window opened and closed: the program keeps running.
    zen::Ttopcje& opcje = *app.program().okno_opcji;
    opcje.Show();
    QWidget* options = app.views().view_of(opcje);
    QVERIFY(options != nullptr);
    QCOMPARE(options->windowTitle(), QString("Konfiguracja"));
    QVERIFY(QTest::qWaitForWindowExposed(options));
    options->close();
    QVERIFY(!opcje.Visible);

    bool quit = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
    QTimer::singleShot(0, &main, [&] { main.close(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });  // safety net
    const int code = QApplication::exec();
    QCOMPARE(code, 0);
    QVERIFY(quit);
    QVERIFY(!main.isVisible());
  }
};

ZEN_UI_TEST_MAIN(StartTest)

#include "start_test.moc"

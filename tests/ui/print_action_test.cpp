// "&Drukuj..." in the running program: the drawing of the open project, the
// print dialog over it, and the pages in "print.pdf" of the documents
// folder through the file printer.
#include "mainwindow/tform1.h"
#include "model/records.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/print_view.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "support/examples.h"
#include "test_home.h"

class PrintActionTest : public QObject {
  Q_OBJECT
private slots:
  void printsTheOpenProjectThroughTheDialog() {
    zen::ui::Application app({});
    app.start();
    zen::Program& program = app.program();
    zen::platform::Printers& printers = *program.platform.printers;
    printers.set_current(static_cast<int>(printers.names().size()) - 1);  // the file printer
    QCOMPARE(QString::fromStdString(printers.current_name()), QString("PDF"));
    QVERIFY(program.Form1->otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));

    // The user: prints from the dialog, then closes the note naming the file.
    bool dialog_seen = false;
    QString note;
    QTimer user;
    connect(&user, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<zen::ui::WydrukView*>(modal)) {
        dialog_seen = dialog->sg_kartki()->rowCount() > 0;
        dialog->findChild<QPushButton*>("b_Print")->click();
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        note = box->text();
        box->accept();
      }
    });
    user.start(50);
    auto* a_Print = app.views().main_window().findChild<QAction*>("a_Print");
    QVERIFY(a_Print != nullptr);
    QCOMPARE(a_Print->shortcut(), QKeySequence("Ctrl+P"));
    a_Print->trigger();
    user.stop();
    QVERIFY(dialog_seen);
    const std::string pdf = program.katalog_dokumentow + "print.pdf";
    QVERIFY(std::filesystem::file_size(pdf) > 1000);
    QVERIFY(note.contains(QString::fromStdString(pdf)));
  }

  // A drawing that leaves warnings says so on the status bar and enables the
  // warnings window, also when the print is cancelled afterwards.
  void aDrawingWithWarningsSaysSoOnTheStatusBar() {
    zen::ui::Application app({});
    app.start();
    zen::Program& program = app.program();
    zen::platform::Printers& printers = *program.platform.printers;
    printers.set_current(static_cast<int>(printers.names().size()) - 1);
    QVERIFY(program.Form1->otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    program.odcinki[0].wezly[0].rad = 1;  // a bend radius too small for its section
    auto* a_Warnings = app.views().main_window().findChild<QAction*>("a_Warnings");
    auto* bar = app.views().main_window().findChild<QLabel*>("Bar");
    QVERIFY(a_Warnings != nullptr && bar != nullptr);
    QTimer user;
    connect(&user, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<zen::ui::WydrukView*>(QApplication::activeModalWidget()))
        dialog->findChild<QPushButton*>("b_Cancel")->click();
    });
    user.start(50);
    app.views().main_window().findChild<QAction*>("a_Print")->trigger();
    user.stop();
    QTRY_COMPARE(bar->text(), QString("Istnieją ostrzeżenia. Sprawdź je."));
    QVERIFY(a_Warnings->isEnabled());
  }
};

int main(int argc, char** argv) {
  QTemporaryDir home;
  use_test_home(home);
  QApplication application(argc, argv);
  PrintActionTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "print_action_test.moc"

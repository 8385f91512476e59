// "&Drukuj..." in the running program: the drawing of the open project, the
// print dialog over it with every page chosen, the file dialog naming the PDF
// beside the project, and every page in that file through the file printer.
#include "mainwindow/tform1.h"
#include "model/records.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/print_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "support/examples.h"
#include "test_home.h"
#include "until.h"

namespace {

int pdf_pages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

}  // namespace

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
    const std::string project = zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen");
    QVERIFY(program.Form1->otworz(project, false));
    const QString folder = QFileInfo(QString::fromStdString(project)).absolutePath();
    const QString pdf = folder + "/wydruk.pdf";

    // The user: a scale of 1 mm of paper to 200 drawing units, every page
    // as the dialog chooses them; the file named in the file dialog; the note.
    int cells = 0;
    QString proposed, note;
    QTimer user;
    connect(&user, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<zen::ui::WydrukView*>(modal)) {
        auto* fit = dialog->findChild<QCheckBox*>("cb_Fit");
        if (fit->isChecked()) fit->click();
        auto* units = dialog->findChild<QLineEdit*>("e_jedn");
        if (units->text() != "200") {
          units->selectAll();
          QTest::keyClicks(units, "200");
          return;
        }
        QTableWidget* grid = dialog->sg_kartki();
        cells = grid->rowCount() * grid->columnCount();
        // The last page comes chosen; a click on each other page adds it.
        for (int r = 0; r < grid->rowCount(); ++r)
          for (int c = 0; c < grid->columnCount(); ++c) {
            const bool ostatnia = r == grid->rowCount() - 1 && c == grid->columnCount() - 1;
            QCOMPARE(grid->item(r, c)->background().color(), ostatnia ? QColor(Qt::yellow) : QColor(Qt::white));
            if (ostatnia) continue;
            grid->scrollToItem(grid->item(r, c));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(r, c)).center());
          }
        dialog->findChild<QPushButton*>("b_Print")->click();
      } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        proposed = QDir(files->directory()).filePath(files->findChild<QLineEdit*>("fileNameEdit")->text());
        files->findChild<QLineEdit*>("fileNameEdit")->setText("wydruk");
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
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
    QCOMPARE(proposed, folder + "/kanalizacja-ul-lesna.pdf");
    QVERIFY2(cells > 1, qPrintable(QString::number(cells)));
    QCOMPARE(pdf_pages(pdf), cells);
    QVERIFY(note.contains(pdf));
    QVERIFY(!QFile::exists(QString::fromStdString(program.katalog_dokumentow) + "print.pdf"));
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
    UNTIL_COMPARE(bar->text(), QString("Istnieją ostrzeżenia. Sprawdź je."));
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

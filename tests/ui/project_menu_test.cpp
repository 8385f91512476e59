// The project menu of the main window calls the form's file handlers and
// shows the form's caption, Save state and recent projects.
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

// Takes one project through opening, saving, leaving and reopening by triggering the window's own
// actions. The program runs over fake services and the window is built directly on its form, so
// the file dialog is answered from a prepared list. Each step starts from the state the one before
// left, and view.odswiez() has to bring the form's state to the widgets before they are checked.
class ProjectMenuTest : public QObject {
  Q_OBJECT
private slots:
  void theMenuOpensSavesAndListsRecentProjects() {
    QTemporaryDir home;
    zen::platform::FakeServices fakes(home.path().toStdString(), ZEN_SOURCE_DATA_DIR "/");
    zen::Program program(fakes.services());
    zen::ProgramScope scope(program);
    program.create_windows();
    zen::TForm1& form = *program.Form1;
    form.FormShow();
    zen::ui::MainWindowView view(program, form);

    auto* open = view.findChild<QAction*>("a_ProjectOpen");
    auto* save = view.findChild<QAction*>("a_ProjectSave");
    QVERIFY(open && save && view.findChild<QAction*>("mi_SaveAs"));
    QCOMPARE(open->text(), QString("Otwórz..."));
    QVERIFY(!save->isEnabled());

    const std::string plik = home.filePath("a.zen").toStdString();
    QVERIFY(zen::platform::write_file_atomic(plik, "[p0]\r\nnazwa=A\r\nwiersze=3\r\n[format]\r\nutf=1\r\n"));
    // Queued first, because the handler asks for the file during the trigger.
    fakes.file_dialogs.open_answers.push_back(plik);
    open->trigger();
    view.odswiez();
    QCOMPARE(program.plik_projektu, plik);
    QCOMPARE(view.windowTitle(), QString("___Zentaril___ - a.zen"));

    // Flag and Save state are set by hand in place of an edit.
    program.flagi_projektu[zen::f_zmodyfikowany] = 1;
    form.a_ProjectSave_Enabled = true;
    view.odswiez();
    QVERIFY(save->isEnabled());
    // With the file gone, finding it again proves that the save wrote it.
    std::filesystem::remove(plik);
    save->trigger();
    QVERIFY(std::filesystem::is_regular_file(plik));
    view.odswiez();
    QVERIFY(!save->isEnabled());

    // The recent projects: the file left goes on top and shows by its name.
    form.sb_nowy_projektClick();
    view.odswiez();
    auto* first = view.findChild<QAction*>("plik1");
    QVERIFY(first != nullptr);
    QVERIFY(first->isVisible());
    QVERIFY(first->text().endsWith("a.zen"));
    QVERIFY(!view.findChild<QAction*>("plik2")->isVisible());
    first->trigger();
    QCOMPARE(program.plik_projektu, plik);
  }
};

int main(int argc, char** argv) {
  // Set before QApplication is constructed, which is when Qt picks its platform plugin. A value
  // already in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ProjectMenuTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "project_menu_test.moc"

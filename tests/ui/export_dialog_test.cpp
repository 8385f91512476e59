// "&Eksportuj..." in the running program: a name typed without an extension
// in the real file dialog takes the extension of the type chosen there, the
// replace question names that file, and so does the status bar.
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "ui/application.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "support/examples.h"
#include "test_home.h"
#include "until.h"

class ExportDialogTest : public QObject {
  Q_OBJECT
private slots:
  void aBareNameTakesTheChosenTypesExtension_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("existing");
    QTest::newRow("EPANET") << 0 << "wodociag-dwa-profile.zen" << ".inp" << false;
    QTest::newRow("SWMM") << 1 << "kanalizacja-ul-lesna.zen" << ".inp" << true;
    QTest::newRow("HTML") << 2 << "kanalizacja-ul-lesna.zen" << ".htm" << false;
    QTest::newRow("CSV") << 3 << "kanalizacja-ul-lesna.zen" << ".csv" << true;
  }

  void aBareNameTakesTheChosenTypesExtension() {
    QFETCH(int, type);
    QFETCH(QString, example);
    QFETCH(QString, extension);
    QFETCH(bool, existing);
    zen::ui::Application app({});
    app.start();
    zen::Program& program = app.program();
    const std::string project = zen::test::kopia_przykladu(example.toStdString());
    QVERIFY(program.Form1->otworz(project, false));
    const QString folder = QFileInfo(QString::fromStdString(project)).absolutePath();
    const QString bare = folder + "/siec" + QString::number(type);
    const QString file = bare + extension;
    QFile::remove(bare);
    QFile::remove(file);
    if (existing) {
      QFile old(file);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old");
    }

    // The user: the type chosen with the keyboard in the type box, the bare
    // name typed, OK; yes to replacing.
    QString question;
    bool typed = false;
    QTimer user;
    connect(&user, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        question = box->text();
        box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
      } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !typed) {
        typed = true;
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        types->setFocus();
        for (int i = 0; i < type; ++i) QTest::keyClick(types, Qt::Key_Down);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, "siec" + QString::number(type));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      }
    });
    user.start(50);
    app.views().main_window().findChild<QAction*>("mi_Export")->trigger();
    user.stop();
    QVERIFY(typed);
    QCOMPARE(question.contains("siec" + QString::number(type) + extension), existing);
    QVERIFY(!QFile::exists(bare));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll() != "old");
    auto* bar = app.views().main_window().findChild<QLabel*>("Bar");
    // A hint of the drawing made for the network files may stand there for its four seconds first.
    UNTIL_VERIFY(bar->text().endsWith(file));
  }
};

ZEN_UI_TEST_MAIN(ExportDialogTest)
#include "export_dialog_test.moc"

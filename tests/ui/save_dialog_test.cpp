// The save dialog adds the default extension before it asks about replacing:
// "plan" typed over an existing "plan.zeo" brings the replace question, and
// declining it saves nothing.
#include "ui/qt_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class SaveDialogTest : public QObject {
  Q_OBJECT
private slots:
  void aNameWithoutItsExtensionIsNotReplacedUnasked() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile old(folder.filePath("plan.zeo"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    bool typed = false, asked = false;
    QTimer user;
    connect(&user, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        asked = true;
        box->button(QMessageBox::No) ? box->button(QMessageBox::No)->click() : box->reject();
      } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        if (!typed) {
          typed = true;
          dialog->findChild<QLineEdit*>("fileNameEdit")->setText("plan");
          QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else {
          QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);  // the user gives up
        }
      }
    });
    user.start(50);

    zen::ui::QtFileDialogs dialogs;
    zen::platform::FileDialogRequest request;
    request.initial_dir = folder.path().toStdString();
    request.filter = "Obiekt (*.zeo)|*.zeo";
    request.default_ext = "zeo";
    const auto path = dialogs.save_file(request);
    user.stop();
    QVERIFY(typed);
    QVERIFY(asked);
    QVERIFY(!path.has_value());
  }
};

QTEST_MAIN(SaveDialogTest)
#include "save_dialog_test.moc"

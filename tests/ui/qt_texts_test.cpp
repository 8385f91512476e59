// Qt's own texts follow the interface language: the save question's buttons
// are Polish under "polski" and English under "english".
//
// Run under a real display with ZEN_SCREENSHOT=<file.png> set, the test also
// keeps a picture of the screen while the Polish question shows.
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "mainwindow/node_commands.h"
#include "model/node_ops.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/views.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "test_home.h"
#include "until.h"

class QtTextsTest : public QObject {
  Q_OBJECT
private:
  // Asks the save question of a modified project through "Nowy" and gives
  // the captions of its buttons Yes, No and Cancel; the answer is Cancel.
  static QStringList przyciski_pytania(zen::ui::Application& app) {
    zen::Program& p = app.program();
    zen::wstaw(p, true);
    p.flagi_projektu[zen::f_zmodyfikowany] = 1;
    QStringList podpisy;
    auto* czekaj = new QTimer;
    QObject::connect(czekaj, &QTimer::timeout, [&podpisy, czekaj] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      czekaj->stop();
      czekaj->deleteLater();
      for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        podpisy << (box->button(b) ? box->button(b)->text() : QString());
      const QString plik = qEnvironmentVariable("ZEN_SCREENSHOT");
      if (!plik.isEmpty() && podpisy.first().contains("Tak")) {
        zen::test::settle();  // painted
        QGuiApplication::primaryScreen()->grabWindow(0).save(plik);
      }
      box->button(QMessageBox::Cancel)->click();
    });
    czekaj->start(10);
    app.views().main_window().findChild<QAction*>("a_ProjectNew")->trigger();
    return podpisy;
  }

private slots:
  void theSaveQuestionSpeaksTheInterfaceLanguage() {
    zen::ui::Application app({});
    app.start();
    QVERIFY(zen::test::exposed(&app.views().main_window()));
    zen::Ttopcje& opcje = *app.program().okno_opcji;
    QCOMPARE(opcje.jezyk(), std::string("polski"));
    QCOMPARE(przyciski_pytania(app), (QStringList{"&Tak", "&Nie", "Anuluj"}));

    // English chosen in the options dialog and confirmed.
    opcje.kontrolki.set_item_index("cb_Language", 0);
    QCOMPARE(opcje.jezyk(), std::string("english"));
    QWidget* widok = app.views().view_of(opcje);
    QVERIFY(widok != nullptr);
    QTimer::singleShot(0, widok, [widok] { qobject_cast<QDialog*>(widok)->accept(); });
    opcje.pokaz();
    QCOMPARE(przyciski_pytania(app), (QStringList{"&Yes", "&No", "Cancel"}));
    app.program().flagi_projektu[zen::f_zmodyfikowany] = 0;
  }
};

ZEN_UI_TEST_MAIN(QtTextsTest)

#include "qt_texts_test.moc"

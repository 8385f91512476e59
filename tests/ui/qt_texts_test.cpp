// Qt's own texts follow the interface language: the save question's buttons
// are Polish under "polski" and English under "english", the recovery
// question at start, asked while the settings are being read, included.
//
// Run under a real display with ZEN_SCREENSHOT=<file.png> set, the test also
// keeps a picture of the screen while the Polish question shows.
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/project_io.h"
#include "model/node_ops.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/qt_translation.h"
#include "ui/views.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "test_home.h"
#include "until.h"

#include <filesystem>
#include <memory>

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

  void theRecoveryQuestionAtStartSpeaksTheLanguageOfTheSettings() {
    QTemporaryDir folder;
    const std::string plik = (folder.path() + "/lesna.zen").toStdString();
    std::filesystem::copy_file(ZEN_SOURCE_DATA_DIR "/../examples/kanalizacja-ul-lesna.zen", plik);
    std::string autosave;
    {
      // English chosen in the options dialog, the program closed.
      zen::ui::Application app({});
      app.start();
      zen::Ttopcje& opcje = *app.program().okno_opcji;
      opcje.Show();
      QWidget* widok = app.views().view_of(opcje);
      QVERIFY(zen::test::exposed(widok));
      auto* jezyk = widok->findChild<QComboBox*>("cb_Language");
      QVERIFY(jezyk != nullptr);
      jezyk->setCurrentIndex(jezyk->findText("english"));
      widok->close();
      QWidget& main = app.views().main_window();
      QTimer::singleShot(0, &main, [&main] { main.close(); });
      QCOMPARE(QApplication::exec(), 0);
    }
    {
      // Work on a project left unsaved in the autosave, as a crash leaves it.
      zen::ui::Application app({plik});
      app.start();
      QCOMPARE(app.program().okno_opcji->jezyk(), std::string("english"));
      app.program().odcinki[0].wezly[1].kom = "praca do odzyskania";
      app.program().Form1->t_SaveTimer();
      autosave = zen::plik_autozapisu(app.program());
      QVERIFY(std::filesystem::exists(autosave));
    }
    // Qt's own texts are Polish again, as at every start before the settings are read.
    zen::ui::ustaw_jezyk_qt("polski");
    QStringList podpisy;
    const zen::test::WhenShown<QMessageBox> pytanie([&podpisy](QMessageBox* box) {
      for (auto b : {QMessageBox::Yes, QMessageBox::No})
        podpisy << (box->button(b) ? box->button(b)->text() : QString());
      QMetaObject::invokeMethod(box, [box] { box->button(QMessageBox::No)->click(); }, Qt::QueuedConnection);
    });
    auto app = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app->start();
    QCOMPARE(podpisy, (QStringList{"&Yes", "&No"}));
    // The tests after this one start as a first start does.
    std::filesystem::remove(app->program().katalog_konfiguracji + "zentaril.ini");
    app.reset();
    std::filesystem::remove(autosave);
    std::filesystem::remove(autosave + ".name");
  }
};

ZEN_UI_TEST_MAIN(QtTextsTest)

#include "qt_texts_test.moc"

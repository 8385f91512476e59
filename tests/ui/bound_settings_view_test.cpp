// A project that names a settings file, opened from the project menu and left
// by closing the main window: only a settings file the user agreed to is
// written; a letter, or a settings file the user refused, stays as it was.
// Settings saved with the options' "Zapisz jako...", opened with "Otwórz..."
// and bound to a project are what the project opens with again.
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "platform/atomic_file.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/views.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <deque>
#include <filesystem>
#include <functional>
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

// The user before the modal windows, one step at a time: each step waits for
// the window it acts in to be the active modal one, and acts by the mouse
// (queued, so that the window it opens runs its own loop).
class Uzytkownik {
public:
  using Krok = std::function<bool(QWidget* okno)>;  // true: done
  explicit Uzytkownik(std::deque<Krok> kroki) : kroki_(std::move(kroki)) {
    QObject::connect(&zegar_, &QTimer::timeout, [this] {
      QWidget* okno = QApplication::activeModalWidget();
      if (okno == nullptr || kroki_.empty()) return;
      if (kroki_.front()(okno)) kroki_.pop_front();
    });
    zegar_.start(20);
  }
  bool skonczyl() const { return kroki_.empty(); }
  // Gives up: the steps left are not taken and the modal window is cancelled.
  void przerwij() {
    kroki_.clear();
    QTimer::singleShot(0, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
  }

  static void kliknij(QWidget* w) {
    QTimer::singleShot(0, w, [w] { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); });
  }
  // The options dialog: press its button `nazwa`.
  static Krok w_opcjach(const char* nazwa) {
    return [nazwa](QWidget* okno) {
      auto* b = okno->findChild<QPushButton*>(nazwa);
      if (okno->findChild<QPushButton*>("b_Default") == nullptr || b == nullptr) return false;
      kliknij(b);
      return true;
    };
  }
  // A file dialog: the file's name given, then accepted.
  static Krok plik(const QString& sciezka) {
    return [sciezka](QWidget* okno) {
      auto* d = qobject_cast<QFileDialog*>(okno);
      if (d == nullptr) return false;
      d->findChild<QLineEdit*>("fileNameEdit")->setText(sciezka);
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
      return true;
    };
  }
  // A question: the answer's button pressed.
  static Krok odpowiedz(QMessageBox::StandardButton przycisk, QString* pytanie) {
    return [przycisk, pytanie](QWidget* okno) {
      auto* m = qobject_cast<QMessageBox*>(okno);
      if (m == nullptr || m->button(przycisk) == nullptr) return false;
      *pytanie = m->text();
      kliknij(m->button(przycisk));
      return true;
    };
  }

private:
  std::deque<Krok> kroki_;
  QTimer zegar_;
};

class BoundSettingsViewTest : public QObject {
  Q_OBJECT
private slots:
  void settingsSavedAsOpenedAndBoundAreWhatTheProjectReopensWith() {
    QTemporaryDir obcy;
    zen::ui::Application app({});
    app.start();
    zen::Program& program = app.program();
    zen::ui::MainWindowView& okno = app.views().main_window();
    QVERIFY(zen::test::exposed(&okno));
    const QString ustawienia = obcy.filePath("moje.ini");
    const QString projekt = obcy.filePath("budowa.zen");
    const auto akcja = [&](const char* nazwa) { return okno.findChild<QAction*>(nazwa); };

    // In the options: a setting that only a settings file carries is changed,
    // the settings saved as a file of their own, that file opened and bound.
    QString pytanie;
    QStringList ostrzezenia;
    Uzytkownik u({
        [](QWidget* o) {
          auto* drzewo = o->findChild<QTreeWidget*>("tv_Config");
          if (drzewo == nullptr) return false;
          const auto rysunek = drzewo->findItems("Rysunek", Qt::MatchExactly | Qt::MatchRecursive);
          if (rysunek.isEmpty()) return false;
          drzewo->scrollToItem(rysunek.front());
          const QRect r = drzewo->visualItemRect(rysunek.front());
          QTimer::singleShot(0, drzewo, [drzewo, r] {
            QTest::mouseClick(drzewo->viewport(), Qt::LeftButton, {}, r.center());
          });
          return true;
        },
        [](QWidget* o) {
          auto* kierunek = o->findChild<QCheckBox*>("cb_MarkFlowDirect");
          if (kierunek == nullptr || !kierunek->isVisible()) return false;
          Uzytkownik::kliknij(kierunek);
          return true;
        },
        Uzytkownik::w_opcjach("b_PreferencesSaveAs"),
        Uzytkownik::plik(ustawienia),
        Uzytkownik::w_opcjach("b_PreferencesOpen"),
        Uzytkownik::plik(ustawienia),
        Uzytkownik::odpowiedz(QMessageBox::Yes, &pytanie),
        Uzytkownik::w_opcjach("b_OK"),
    });
    // Any warning on the way is the fault shown.
    QTimer straz;
    connect(&straz, &QTimer::timeout, [&] {
      auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (m == nullptr || m->icon() != QMessageBox::Warning) return;
      ostrzezenia << m->text();
      m->reject();
      u.przerwij();
    });
    straz.start(20);
    akcja("a_Configuration")->trigger();
    UNTIL_VERIFY(u.skonczyl());
    zen::test::settle();
    QVERIFY2(ostrzezenia.isEmpty(), qPrintable(ostrzezenia.join("\n")));
    QVERIFY(pytanie.contains("konfigurację z bieżącym projektem"));
    QVERIFY(program.okno_opcji->kontrolki.checked("cb_MarkFlowDirect"));
    QCOMPARE(program.biezacy_projekt.plik_konfiguracji, ustawienia.toStdString());
    QVERIFY(zen::czyta_sie_jak_plik_ustawien([&] {
      std::string b;
      zen::platform::read_file(ustawienia.toStdString(), b);
      return b;
    }()));

    // The project saved under a name, then opened again: it asks nothing,
    // warns of nothing and reads its settings from that file.
    Uzytkownik zapis({Uzytkownik::plik(projekt)});
    akcja("mi_SaveAs")->trigger();
    UNTIL_VERIFY(zapis.skonczyl());
    zen::test::settle();
    QCOMPARE(program.plik_projektu, projekt.toStdString());
    Uzytkownik otwarcie({Uzytkownik::plik(projekt)});
    akcja("a_ProjectOpen")->trigger();
    UNTIL_VERIFY(otwarcie.skonczyl());
    zen::test::settle();
    QVERIFY2(ostrzezenia.isEmpty(), qPrintable(ostrzezenia.join("\n")));
    QCOMPARE(program.plik_projektu, projekt.toStdString());
    QCOMPARE(program.biezacy_projekt.plik_konfiguracji, ustawienia.toStdString());
    QVERIFY(program.okno_opcji->kontrolki.checked("cb_MarkFlowDirect"));
  }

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

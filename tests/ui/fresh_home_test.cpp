// A first start in an empty home, driven as a new user would: the shipped
// object library is there ("Wstaw obiekt → Studzienka" lists the manholes and
// OK puts one on the node), and the document window's "Utwórz" writes the
// document into the documents folder and says where. The desktop is faked so
// nothing is opened for real.
#include "documents/ttskojarzone.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "objects/ttobjects.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/library_views.h"
#include "ui/templates_view.h"
#include "ui/views.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "node_row_click.h"
#include "test_home.h"
#include "until.h"
#include "while_open.h"

#include <memory>

// Drives a complete Application through its widgets and then checks the program's own state, so
// each test covers the path from click to model. Every test gets a new Application from init(),
// and p_ points into it until cleanup() destroys it. Work inside a modal window is handed to
// while_open before the call that opens that window, because that call returns only once the
// window has closed. What the callback gathers is therefore checked after it.
class FreshHomeTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::Program* p_ = nullptr;

private slots:
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    p_ = &app_->program();
    QVERIFY(zen::test::exposed(&app_->views().main_window()));
  }
  void cleanup() {
    // Cleared first, while p_ still points to a live Program; after the reset it dangles.
    p_->flagi_projektu[zen::f_zmodyfikowany] = 0;
    app_.reset();
  }

  void theInsertMenuListsTheShippedManholesAndPutsOneOnTheNode() {
    const QString home = qEnvironmentVariable("HOME");
    QCOMPARE(QString::fromStdString(p_->katalog_konfiguracji), home + "/.config/zentaril/");
    p_->odcinki[0].wezly.clear();
    for (int i = 0; i < 2; ++i) {
      zen::wezel n = zen::czysty_wezel(*p_);
      n.id = static_cast<std::uint16_t>(i + 1);
      n.odl = 30.0 * i;
      n.wez = "N" + std::to_string(i + 1);
      p_->odcinki[0].wezly.push_back(n);
    }
    // The nodes were written straight into the model, so the form is refreshed before a row is
    // clicked.
    p_->Form1->odswiez_dane(0, 0, false);
    kliknij_wiersz_wezla(app_->views().main_window(), 0);
    // The first node, index 0 for the helper, sits in grid row 2.
    QCOMPARE(p_->Form1->sg1.Row, 2);
    QAction* wstaw = app_->views().main_window().findChild<QAction*>("mi_Sump");
    QVERIFY(wstaw != nullptr);
    auto* v = qobject_cast<zen::ui::ObjectsView*>(app_->views().view_of(*p_->tObjects));
    QVERIFY(v != nullptr);
    QStringList lista;
    // The names are only collected here and checked after the trigger, since a failed QVERIFY in a
    // lambda leaves just the lambda.
    while_open(v, [&] {
      for (int i = 0; i < v->lb_Objects()->count(); ++i) lista << v->lb_Objects()->item(i)->text();
      v->lb_Objects()->setFocus();
      // Home picks the first entry whatever row was current before.
      QTest::keyClick(v->lb_Objects(), Qt::Key_Home);
      QTest::mouseClick(v->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
    });
    wstaw->trigger();
    QVERIFY2(lista.size() >= 5, qPrintable(lista.join(" | ")));
    QVERIFY2(lista.join("|").contains("DN1000"), qPrintable(lista.join(" | ")));
    QVERIFY2(lista.join("|").contains("DN425"), qPrintable(lista.join(" | ")));
    QCOMPARE(QString::fromStdString(p_->odcinki[0].wezly[0].obiekt), QString("sump"));
    QCOMPARE(p_->biezacy_projekt.studzienki_projektu.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(p_->biezacy_projekt.studzienki_projektu[0].adds.wezly), QString("N1"));
  }

  void theDocumentWindowWritesIntoTheDocumentsFolder() {
    zen::platform::FakeShell shell;
    zen::platform::Shell* pulpit = p_->platform.shell;
    // The program holds a bare pointer to this local fake, so the former shell is put back before
    // the function ends.
    p_->platform.shell = &shell;
    zen::Ttskojarzone& form = *p_->tskojarzone;
    form.FormShow();
    auto* v = qobject_cast<zen::ui::SkojarzoneView*>(app_->views().view_of(form));
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      QVERIFY(v->cb_Templates()->count() >= 5);
      QListWidget* lista = v->cb_Templates();
      // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
      // the list itself.
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
      auto* utworz = v->findChild<QPushButton*>("sb_Make");
      QCOMPARE(utworz->text(), QString("Utwórz"));
      QTest::mouseClick(utworz, Qt::LeftButton);
      // Ends the modal window, which lets ShowModal below return.
      v->reject();
    });
    form.ShowModal();
    p_->platform.shell = pulpit;
    QCOMPARE(shell.opened.size(), std::size_t{1});
    const QString dokument = QString::fromStdString(shell.opened[0]);
    const QString dokumenty = QString::fromStdString(p_->katalog_dokumentow);
    QVERIFY2(dokument.startsWith(dokumenty), qPrintable(dokument));
    // Checked as well as the prefix above, which would still hold if the documents folder lay
    // inside the configuration one.
    QVERIFY(!dokument.startsWith(QString::fromStdString(p_->katalog_konfiguracji)));
    QVERIFY(QFileInfo::exists(dokument));
    // The status bar names the document written.
    const QString pasek = app_->views().main_window().Bar()->text();
    QVERIFY2(pasek.contains(dokument), qPrintable(pasek));
  }
};

ZEN_UI_TEST_MAIN(FreshHomeTest)
#include "fresh_home_test.moc"

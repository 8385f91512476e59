// The text import window: a file read through its form, a column assigned with
// the mouse, the import run from its button. With ZEN_SHOT set, the window is
// also saved as that picture while it shows.
#include "exchange/ttimport.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/import_view.h"
#include "ui/views.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "test_home.h"
#include "until.h"
#include "while_open.h"

#include <memory>

// Writes small text files, loads them through the import form and works its window with mouse and
// keys, then compares the nodes of the current profile with the file's values. The form reads the
// file before its window opens, and while_open is given the steps before ShowModal starts. Those
// steps assign columns and press b_OK, and the nodes are checked once ShowModal has returned. Each
// test runs on a new Application, so the profile starts empty.
class ImportViewTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::Program* p_ = nullptr;
  // Shared by both tests, unlike the Application, so each writes a file of its own name; the
  // folder is removed with the test object.
  QTemporaryDir dir_;

private slots:
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    p_ = &app_->program();
    QVERIFY(zen::test::exposed(&app_->views().main_window()));
  }
  void cleanup() {
    p_->flagi_projektu[zen::f_zmodyfikowany] = 0;
    app_.reset();
  }

  void aColumnAssignedWithTheMouseIsImported() {
    const QString plik = dir_.filePath("wezly.txt");
    QFile f(plik);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Semicolons part the fields and the comma is a decimal sign: "120,5" is one value, not two.
    f.write("nazwa;teren;dno\nW1;120,5;118\nW2;121,25;118,5\nW3;122;119\n");
    f.close();
    zen::TtImport& form = *p_->tImport;
    QVERIFY(form.wczytaj(plik.toStdString()));
    form.FormShow();
    auto* v = qobject_cast<zen::ui::ImportView*>(app_->views().view_of(form));
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      auto* sag = v->findChild<QTableWidget*>("sag");
      // The grid has nine rows although the file has only three data lines, so its height doesn't
      // tell how many nodes will come.
      QCOMPARE(sag->rowCount(), 9);
      QCOMPARE(sag->columnCount(), 3);
      // The first row is W1 because the header line is left out; the box for that is already
      // ticked without the test touching it.
      QCOMPARE(sag->item(0, 0)->text(), QString("W1"));
      QVERIFY(v->findChild<QCheckBox*>("cb_SkipHeader")->isChecked());
      QVERIFY(v->findChild<QRadioButton*>("rb_ToCurrentProfile")->isChecked());  // the profile is empty
      // Not offered yet; it becomes available below, once the name and terrain columns are
      // assigned.
      QVERIFY(!v->findChild<QRadioButton*>("rb_UpdateNodes")->isEnabled());
      auto* lista = v->findChild<QListWidget*>("lb_Columns");
      QCOMPARE(lista->item(0)->text(), QString::fromUtf8("---- Wyczyść ----"));
      // The name column onto the first field, the terrain onto the second.
      const auto przypisz = [&](int kol, const QString& tytul) {
        QTest::mouseClick(sag->viewport(), Qt::LeftButton, {}, sag->visualItemRect(sag->item(0, kol)).center());
        const auto znalezione = lista->findItems(tytul, Qt::MatchStartsWith);
        QVERIFY(!znalezione.isEmpty());
        const QPoint srodek = lista->visualItemRect(znalezione.front()).center();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, srodek);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, srodek);
      };
      przypisz(0, "Węzeł");
      przypisz(1, "Teren istn");
      // A bold header marks an assigned column; column 2 was left alone and stays plain.
      QVERIFY(sag->horizontalHeaderItem(1)->font().bold());
      QVERIFY(!sag->horizontalHeaderItem(2)->font().bold());
      QVERIFY(v->findChild<QRadioButton*>("rb_UpdateNodes")->isEnabled());
      // Taken before b_OK, while the window still shows its assignments.
      if (const QByteArray shot = qgetenv("ZEN_SHOT"); !shot.isEmpty()) v->grab().save(QString::fromLocal8Bit(shot));
      v->findChild<QPushButton*>("b_OK")->click();
    });
    form.ShowModal();
    const auto& wezly = p_->odcinki[p_->biezacy_odcinek].wezly;
    QCOMPARE(wezly.size(), std::size_t(3));
    QCOMPARE(QString::fromStdString(wezly[1].wez), QString("W2"));
    // "121,25" in the second data line has become 121.25.
    QCOMPARE(wezly[1].ter.s1, 121.25);
    QVERIFY(p_->Form1->ostatnia_podpowiedz.find("3 węzłów") != std::string::npos);
  }

  // A field clicked, then Right twice: the column the cursor reached is the
  // one shown selected, and Enter on "Rzędna rury" assigns it there, not to
  // the clicked one. The import takes the first invert from that field.
  void aColumnReachedByTheArrowKeysIsTheOneAssigned() {
    const QString plik = dir_.filePath("rzedne.txt");
    QFile f(plik);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("nazwa teren dno\nW1 120 118\nW2 121 117\n");
    f.close();
    zen::TtImport& form = *p_->tImport;
    QVERIFY(form.wczytaj(plik.toStdString()));
    form.FormShow();
    auto* v = qobject_cast<zen::ui::ImportView*>(app_->views().view_of(form));
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      auto* sag = v->findChild<QTableWidget*>("sag");
      auto* lista = v->findChild<QListWidget*>("lb_Columns");
      QCOMPARE(sag->columnCount(), 3);
      QTest::mouseClick(sag->viewport(), Qt::LeftButton, {}, sag->visualItemRect(sag->item(0, 0)).center());
      QTest::keyClick(sag, Qt::Key_Right);
      QTest::keyClick(sag, Qt::Key_Right);
      // From the clicked column 0, two steps right lead through 1 to 2.
      QCOMPARE(sag->currentColumn(), 2);
      QVERIFY(!sag->selectedItems().isEmpty());
      // The selection must have moved along with the cursor, with no cell of the clicked column
      // left in it.
      for (const QTableWidgetItem* item : sag->selectedItems()) QCOMPARE(item->column(), 2);
      const auto znalezione = lista->findItems("Rzędna rury", Qt::MatchStartsWith);
      QVERIFY(!znalezione.isEmpty());
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(znalezione.front()).center());
      // Enter does here what the double click does in the test above.
      QTest::keyClick(lista, Qt::Key_Return);
      QVERIFY(sag->horizontalHeaderItem(2)->font().bold());
      QVERIFY(!sag->horizontalHeaderItem(0)->font().bold());
      v->findChild<QPushButton*>("b_OK")->click();
    });
    form.ShowModal();
    const auto& wezly = p_->odcinki[p_->biezacy_odcinek].wezly;
    QCOMPARE(wezly.size(), std::size_t(2));
    // Only the third column was assigned, yet both data lines became nodes, and 118 comes from the
    // line of W1.
    QCOMPARE(wezly[0].dno.s1, 118.0);
  }
};

ZEN_UI_TEST_MAIN(ImportViewTest)
#include "import_view_test.moc"

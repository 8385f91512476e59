// The first whole road of the program: a profile typed into the node grid of
// the main window is recalculated, shown, saved and opened again.
#include "configuration/ttopcje.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/tform1.h"
#include "model/node_ops.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "test_home.h"
#include "until.h"

#include <array>

// Runs one continuous scenario against a started application, each stage working on the state the
// one before left. Cells are filled through the grid's own editors, so keystrokes pass the same
// path as a user's, and results are read back as display text from the grid's model. One set of
// expected values is checked three times: after typing, after undo and redo, and after reopening
// the saved file. The stages therefore can't be reordered or run separately.
class EditRoadTest : public QObject {
  Q_OBJECT
private slots:
  void typedProfileIsRecalculatedSavedAndOpenedAgain() {
    zen::ui::Application app({});
    app.start();
    zen::Program& p = app.program();
    zen::TForm1& form = *p.Form1;
    QWidget& main = app.views().main_window();
    QVERIFY(zen::test::exposed(&main));
    QTableView* sg1 = app.views().main_window().ts_Data().sg1();

    // The inverts are entered by hand: "Rzędna rury" chosen in the side panel.
    auto* reczna = main.findChild<QGroupBox*>("rg_ManuallyValue");
    QVERIFY(reczna != nullptr);
    const QList<QRadioButton*> wybory = reczna->findChildren<QRadioButton*>();
    QVERIFY(!wybory.isEmpty());
    QTest::mouseClick(wybory[0], Qt::LeftButton);
    QCOMPARE(p.odcinki[0].stala, std::uint8_t(0));
    // The panel hidden, the grid edits in place; four nodes at the end.
    form.panClick(true);
    for (int i = 0; i < 4; ++i) zen::wstaw(p, true);
    QCoreApplication::processEvents();
    QCOMPARE(sg1->model()->rowCount(), 4);

    // Typed and expected numbers are both built with the separator set in the options, so the test
    // holds for a comma as well as a point.
    const QString sep(QChar(p.okno_opcji->separator));
    const auto kolumna = [&](zen::kolumna id) { return static_cast<int>(form.mapa_kolumn[id]); };
    // Types `text` into a cell's editor and presses Enter.
    const auto wpisz = [&](zen::kolumna id, int node, const QString& text) {
      const QModelIndex idx = sg1->model()->index(node, kolumna(id));
      sg1->setCurrentIndex(idx);
      QCoreApplication::processEvents();  // the view shows the selected cell
      sg1->edit(idx);
      // The editor is looked up at the cell's index right after edit(); null means the cell did
      // not open for editing in place. A failed check here leaves only the lambda, though the test
      // is still marked as failed.
      auto* editor = qobject_cast<QLineEdit*>(sg1->indexWidget(idx));
      QVERIFY2(editor != nullptr, "no cell editor");
      editor->selectAll();
      QTest::keyClicks(editor, text);
      QTest::keyClick(editor, Qt::Key_Return);
      QCoreApplication::processEvents();
    };
    const std::array<QString, 4> teren = {"101", "100" + sep + "5", "100", "99" + sep + "5"};
    for (int i = 0; i < 4; ++i) {
      wpisz(zen::k_ter, i, teren[static_cast<std::size_t>(i)]);
      wpisz(zen::k_fi, i, "200");
      // A length belongs to the stretch from a node to the next one, so four nodes take three
      // lengths, 60 in total.
      if (i < 3) wpisz(zen::k_dlug, i, "20");
    }
    // Only the two end inverts are typed; those of nodes 1 and 2 must come from the recalculation.
    wpisz(zen::k_dno, 0, "99");
    wpisz(zen::k_dno, 3, "98" + sep + "4");
    QCoreApplication::processEvents();

    const auto cell = [&](zen::kolumna id, int node) {
      return sg1->model()->data(sg1->model()->index(node, kolumna(id))).toString();
    };
    const auto sprawdz = [&] {
      // The inverts fall 99 - 98.4 = 0.6 over 60, a slope of 1.0 %, or 0.2 per stretch: 98.80,
      // then 98.60. Depth is terrain minus invert, for example 100.5 - 98.8 = 1.70 at node 1.
      const std::array<QString, 4> zag = {"2" + sep + "00", "1" + sep + "70", "1" + sep + "40", "1" + sep + "10"};
      const std::array<QString, 4> dno = {"99" + sep + "00", "98" + sep + "80", "98" + sep + "60", "98" + sep + "40"};
      for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        QCOMPARE(cell(zen::k_zag, i), zag[k]);
        QCOMPARE(cell(zen::k_dno, i), dno[k]);
        // The grid shows two decimals: a typed 100.5 gains one zero, a typed 101 the separator and
        // two zeros.
        QCOMPARE(cell(zen::k_ter, i), teren[k].contains(sep) ? teren[k] + "0" : teren[k] + sep + "00");
        if (i < 3) QCOMPARE(cell(zen::k_spad, i), "1" + sep + "0");
      }
    };
    sprawdz();

    // Ctrl+Z takes the last typed cell back, Ctrl+Y types it again.
    auto* undo = main.findChild<QAction*>("a_Undo");
    auto* redo = main.findChild<QAction*>("a_Redo");
    QVERIFY(undo && redo);
    QCOMPARE(undo->shortcut(), QKeySequence("Ctrl+Z"));
    QCOMPARE(redo->shortcut(), QKeySequence("Ctrl+Y"));
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    undo->trigger();
    QCoreApplication::processEvents();
    // The last typed cell was node 3's invert, so a single undo must change it.
    QVERIFY(cell(zen::k_dno, 3) != "98" + sep + "40");
    QVERIFY(redo->isEnabled());
    redo->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!redo->isEnabled());
    sprawdz();

    QTemporaryDir dir;
    const std::string plik = dir.filePath("droga.zen").toStdString();
    p.plik_projektu = plik;
    QVERIFY(form.a_ProjectSaveExecute());
    QCOMPARE(p.flagi_projektu[zen::f_zmodyfikowany], std::uint8_t(0));
    // Emptying the project first ensures that the values checked after reopening come from the
    // file, not from memory.
    form.sb_nowy_projektClick();
    QCoreApplication::processEvents();
    QVERIFY(p.odcinki[0].wezly.empty());
    QVERIFY(!undo->isEnabled());

    QVERIFY(form.otworz(plik, false));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(sg1->model()->rowCount(), 4);
    sprawdz();
  }
};

ZEN_UI_TEST_MAIN(EditRoadTest)

#include "edit_road_test.moc"

// The main window from the keyboard alone: a fresh start is typed into, the
// window's shortcuts work from the node grid and its cell editor, and the key
// that opens a cell editor passes the column's key filter.
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "test_home.h"

#include <filesystem>
#include <memory>

class KeyboardTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::Program* p_ = nullptr;
  QTableView* sg1_ = nullptr;
  // The texts of the message boxes answered, in order.
  QStringList pytania_;

  QWidget* fokus() const { return QApplication::focusWidget(); }
  // Each character to the widget that has the focus, as a keyboard would.
  void pisz(const QString& tekst) {
    for (QChar c : tekst) {
      QTest::keyClick(fokus(), c.toLatin1());
      QCoreApplication::processEvents();
    }
  }
  void klawisz(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(fokus(), key, m);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  // The next message box is answered with `przycisk` and its text kept.
  void odpowiedz(QMessageBox::StandardButton przycisk) {
    auto* czekaj = new QTimer(this);
    connect(czekaj, &QTimer::timeout, this, [this, czekaj, przycisk] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      czekaj->deleteLater();
      czekaj->stop();
      pytania_ << box->text();
      box->button(przycisk)->click();
    });
    czekaj->start(10);
  }
  QString komorka(zen::kolumna id, int wezel) const {
    const int col = p_->Form1->mapa_kolumn[id];
    return sg1_->model()->data(sg1_->model()->index(wezel, col)).toString();
  }
  QString sep() const { return QString(QChar(p_->okno_opcji->separator)); }

private slots:
  void init() {
    pytania_.clear();
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    p_ = &app_->program();
    QWidget& main = app_->views().main_window();
    sg1_ = app_->views().main_window().ts_Data().sg1();
    QVERIFY(QTest::qWaitForWindowActive(&main));
  }
  void cleanup() {
    p_->flagi_projektu[zen::f_zmodyfikowany] = 0;
    app_.reset();
  }

  void aFreshStartIsTypedIntoWithTheKeyboardAlone() {
    QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));
    QVERIFY(p_->odcinki[0].wezly.empty());
    // Four nodes: the terrain, then the arrows over to the section length,
    // back, and Down on the last row for the next node.
    const int do_dlugosci = p_->Form1->mapa_kolumn[zen::k_dlug] - p_->Form1->mapa_kolumn[zen::k_ter];
    QVERIFY(do_dlugosci > 0);
    const QStringList teren = {"101", "100.5", "100", "99.5"};
    for (qsizetype i = 0; i < teren.size(); ++i) {
      if (i > 0) klawisz(Qt::Key_Down);
      pisz(teren[i]);
      klawisz(Qt::Key_Return);
      if (i == teren.size() - 1) break;
      for (int r = 0; r < do_dlugosci; ++r) klawisz(Qt::Key_Right);
      pisz("20");
      klawisz(Qt::Key_Return);
      for (int r = 0; r < do_dlugosci; ++r) klawisz(Qt::Key_Left);
    }
    QCOMPARE(p_->odcinki[0].wezly.size(), std::size_t(4));
    QCOMPARE(p_->odcinki[0].wezly[1].ter.s1, 100.5);
    QCOMPARE(p_->odcinki[0].wezly[2].dlug, 20.0);
    QCOMPARE(komorka(zen::k_ter, 3), "99" + sep() + "50");
    QCOMPARE(p_->odcinki[0].wezly[3].odl, 60.0);  // the chainage follows the lengths
    // F2 and Enter open the current cell's editor too.
    klawisz(Qt::Key_F2);
    QVERIFY(qobject_cast<QLineEdit*>(fokus()) != nullptr);
    klawisz(Qt::Key_Escape);
    klawisz(Qt::Key_Return);
    QVERIFY(qobject_cast<QLineEdit*>(fokus()) != nullptr);
    klawisz(Qt::Key_Escape);

    // "Nowy" leaves the focus in the new project's grid, ready again.
    odpowiedz(QMessageBox::No);
    klawisz(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(pytania_, QStringList{"Czy zapisać bieżące dane?"});
    QVERIFY(p_->odcinki[0].wezly.empty());
    // (The window system gives the window back its activity after the box.)
    app_->views().main_window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app_->views().main_window()));
    QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));
    pisz("7");
    klawisz(Qt::Key_Return);
    QCOMPARE(p_->odcinki[0].wezly.size(), std::size_t(1));
  }

  void theWindowsShortcutsWorkFromTheGridAndItsEditor() {
    QTemporaryDir dir;
    const std::string plik = dir.filePath("skroty.zen").toStdString();
    p_->plik_projektu = plik;
    pisz("101");
    klawisz(Qt::Key_Return);
    QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));

    // From the grid.
    klawisz(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(std::filesystem::is_regular_file(plik));
    QCOMPARE(p_->flagi_projektu[zen::f_zmodyfikowany], std::uint8_t(0));
    klawisz(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(komorka(zen::k_ter, 0) != "101" + sep() + "00");
    klawisz(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(komorka(zen::k_ter, 0), "101" + sep() + "00");

    // From an open cell editor: what is typed is committed first.
    pisz("99");
    QVERIFY(qobject_cast<QLineEdit*>(fokus()) != nullptr);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(p_->odcinki[0].wezly[0].ter.s1, 99.0);
    QCOMPARE(p_->flagi_projektu[zen::f_zmodyfikowany], std::uint8_t(0));
    pisz("98");
    klawisz(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(komorka(zen::k_ter, 0), "99" + sep() + "00");
    klawisz(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(komorka(zen::k_ter, 0), "98" + sep() + "00");
    QVERIFY(pytania_.isEmpty());
  }

  void theKeyThatOpensAnEditorPassesTheKeyFilter() {
    // "k" opens the terrain cell's editor but does not get into it.
    pisz("k");
    auto* edytor = qobject_cast<QLineEdit*>(fokus());
    QVERIFY(edytor != nullptr);
    QVERIFY(!edytor->text().contains('k'));
    pisz("12k.5.");
    QCOMPARE(edytor->text(), "12" + sep() + "5");
    klawisz(Qt::Key_Return);
    QCOMPARE(p_->odcinki[0].wezly.size(), std::size_t(1));
    QCOMPARE(p_->odcinki[0].wezly[0].ter.s1, 12.5);

    // A text the filter lets through but that is no number: Enter tells at once.
    pisz("12m");
    odpowiedz(QMessageBox::Ok);
    klawisz(Qt::Key_Return);
    QTRY_COMPARE(pytania_.size(), 1);
    QVERIFY(pytania_[0].contains("12m"));
    QCOMPARE(p_->odcinki[0].wezly[0].ter.s1, 12.5);
  }
};

ZEN_UI_TEST_MAIN(KeyboardTest)

#include "keyboard_test.moc"

// The main window from the keyboard alone: a fresh start is typed into, the
// window's shortcuts work from the node grid and its cell editor, and the key
// that opens a cell editor passes the column's key filter; the grid's own keys
// act once, and cells travel through the clipboard between profiles; Alt+U
// makes the drawing the preview shows.
#include "configuration/ttopcje.h"
#include "drawing/containers.h"
#include "drawing/entities.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "support/examples.h"
#include "test_home.h"
#include "until.h"

#include <filesystem>
#include <fstream>
#include <iterator>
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
  // Clicks the node grid's cell of node `wezel` in grid column `col`, with
  // `m` held, as a mouse does.
  void kliknij(int wezel, int col, Qt::KeyboardModifiers m = Qt::NoModifier) {
    const QModelIndex i = sg1_->model()->index(wezel, col);
    sg1_->scrollTo(i);
    QTest::mouseClick(sg1_->viewport(), Qt::LeftButton, m, sg1_->visualRect(i).center());
    QCoreApplication::processEvents();
  }
  QString komorka(zen::kolumna id, int wezel) const {
    const int col = p_->Form1->mapa_kolumn[id];
    return sg1_->model()->data(sg1_->model()->index(wezel, col)).toString();
  }
  // Terrain of three nodes typed in (Enter moves on to the next column, Left
  // comes back), and Down on to a fourth, blank one.
  void trzy_wezly() {
    for (const char* t : {"101", "100", "99"}) {
      pisz(t);
      klawisz(Qt::Key_Return);
      klawisz(Qt::Key_Left);
      klawisz(Qt::Key_Down);
    }
  }
  QString sep() const { return QString(QChar(p_->okno_opcji->separator)); }
  // The texts of the drawing the preview has read.
  QStringList teksty_podgladu() const {
    QStringList wynik;
    if (!p_->Form1->podglad.DXF_main) return wynik;
    for (const auto& warstwa : p_->Form1->podglad.DXF_main->layer_lists)
      for (const auto& lista : warstwa->entity_lists)
        for (const zen::EntityPtr& e : lista->entities)
          if (const auto* t = dynamic_cast<const zen::Text_*>(e.get())) wynik << QString::fromStdString(t->textstr);
    return wynik;
  }

private slots:
  void init() {
    pytania_.clear();
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    p_ = &app_->program();
    QWidget& main = app_->views().main_window();
    sg1_ = app_->views().main_window().ts_Data().sg1();
    QVERIFY(zen::test::active(&main));
  }
  void cleanup() {
    p_->flagi_projektu[zen::f_zmodyfikowany] = 0;
    app_.reset();
  }

  void aFreshStartIsTypedIntoWithTheKeyboardAlone() {
    QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));
    QVERIFY(p_->odcinki[0].wezly.empty());
    // Four nodes: the terrain, Enter on to the next column, the arrows over
    // to the section length, back, and Down on the last row for the next node.
    const int do_dlugosci = p_->Form1->mapa_kolumn[zen::k_dlug] - p_->Form1->mapa_kolumn[zen::k_ter];
    QVERIFY(do_dlugosci > 0);
    const QStringList teren = {"101", "100.5", "100", "99.5"};
    for (qsizetype i = 0; i < teren.size(); ++i) {
      if (i > 0) klawisz(Qt::Key_Down);
      pisz(teren[i]);
      klawisz(Qt::Key_Return);
      QCOMPARE(sg1_->currentIndex().column(), p_->Form1->mapa_kolumn[zen::k_ter] + 1);
      if (i == teren.size() - 1) break;
      for (int r = 1; r < do_dlugosci; ++r) klawisz(Qt::Key_Right);
      pisz("20");
      klawisz(Qt::Key_Return);
      for (int r = 0; r <= do_dlugosci; ++r) klawisz(Qt::Key_Left);
    }
    QCOMPARE(p_->odcinki[0].wezly.size(), std::size_t(4));
    QCOMPARE(p_->odcinki[0].wezly[1].ter.s1, 100.5);
    QCOMPARE(p_->odcinki[0].wezly[2].dlug, 20.0);
    QCOMPARE(komorka(zen::k_ter, 3), "99" + sep() + "50");
    QCOMPARE(p_->odcinki[0].wezly[3].odl, 60.0);  // the chainage follows the lengths
    // F2 opens the current cell's editor too; Enter with no editor open
    // moves on to the next column and opens none.
    const int kolumna = sg1_->currentIndex().column();
    klawisz(Qt::Key_F2);
    QVERIFY(qobject_cast<QLineEdit*>(fokus()) != nullptr);
    klawisz(Qt::Key_Escape);
    klawisz(Qt::Key_Return);
    QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));
    QCOMPARE(sg1_->currentIndex().column(), kolumna + 1);

    // "Nowy" leaves the focus in the new project's grid, ready again.
    odpowiedz(QMessageBox::No);
    klawisz(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(pytania_, QStringList{"Czy zapisać bieżące dane?"});
    QVERIFY(p_->odcinki[0].wezly.empty());
    // (The window system gives the window back its activity after the box.)
    app_->views().main_window().activateWindow();
    QVERIFY(zen::test::active(&app_->views().main_window()));
    QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));
    klawisz(Qt::Key_Home);  // back to the terrain from where Enter left the cell
    pisz("7");
    klawisz(Qt::Key_Return);
    QCOMPARE(p_->odcinki[0].wezly.size(), std::size_t(1));
    QCOMPARE(p_->odcinki[0].wezly[0].ter.s1, 7.0);
  }

  // Chooses "Rzędna rury" in the side panel as the value entered by hand.
  void rzedna_rury_recznie() {
    auto* reczna = app_->views().main_window().findChild<QGroupBox*>("rg_ManuallyValue");
    QVERIFY(reczna != nullptr);
    const QList<QRadioButton*> wybory = reczna->findChildren<QRadioButton*>();
    QVERIFY(!wybory.isEmpty());
    QTest::mouseClick(wybory[0], Qt::LeftButton);
    QCOMPARE(p_->odcinki[p_->biezacy_odcinek].stala, std::uint8_t(0));
    sg1_->setFocus();
  }

  void aProfileIsTypedWithTabAndEnterAloneNodeAfterNode() {
    // Each node: its terrain committed with Tab, Tab on to the section
    // length, that committed with Enter (which moves on to the next column),
    // Left back and Down to the next node.
    // Every key reaches the grid or its editor: no click is needed.
    zen::TForm1& f = *p_->Form1;
    const int ter = f.mapa_kolumn[zen::k_ter];
    const int dlug = f.mapa_kolumn[zen::k_dlug];
    QVERIFY(dlug > ter);
    // The inverts are typed by hand: "Rzędna rury" chosen in the side panel,
    // so that the column after the terrain takes what is typed into it.
    rzedna_rury_recznie();
    const QStringList teren = {"101", "100.5", "99"};
    for (qsizetype i = 0; i < teren.size(); ++i) {
      if (i > 0) klawisz(Qt::Key_Down);
      QCOMPARE(sg1_->currentIndex().column(), ter);
      pisz(teren[i]);
      klawisz(Qt::Key_Tab);
      QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));
      for (int c = ter + 1; c < dlug; ++c) klawisz(Qt::Key_Tab);
      QCOMPARE(sg1_->currentIndex().column(), dlug);
      pisz("25");
      klawisz(Qt::Key_Return);
      QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));
      QCOMPARE(sg1_->currentIndex().column(), dlug + 1);
      for (int c = dlug + 1; c > ter; --c) klawisz(Qt::Key_Left);
    }
    const auto& wezly = p_->odcinki[0].wezly;
    QCOMPARE(wezly.size(), std::size_t(3));
    QCOMPARE(wezly[1].ter.s1, 100.5);
    QCOMPARE(wezly[2].ter.s1, 99.0);
    QCOMPARE(wezly[1].dlug, 25.0);
    QCOMPARE(wezly[2].odl, 50.0);

    // A value committed with Tab, the next one typed at once into the next cell.
    pisz("98");
    klawisz(Qt::Key_Tab);
    pisz("7");
    klawisz(Qt::Key_Return);
    QCOMPARE(wezly[2].ter.s1, 98.0);
    QVERIFY(sg1_->model()->data(sg1_->model()->index(2, ter + 1)).toString().startsWith("7"));
    QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));

    // After "Nowy" the first Enter keeps the focus too: the next value typed
    // goes into the next cell (the terrain, then the invert).
    odpowiedz(QMessageBox::No);
    klawisz(Qt::Key_N, Qt::ControlModifier);
    app_->views().main_window().activateWindow();
    QVERIFY(zen::test::active(&app_->views().main_window()));
    klawisz(Qt::Key_Home);
    const QModelIndex komorka = sg1_->currentIndex();
    QCOMPARE(komorka.column(), ter);
    pisz("5");
    klawisz(Qt::Key_Return);
    QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));
    QCOMPARE(sg1_->currentIndex(), sg1_->model()->index(0, komorka.column() + 1));
    pisz("6");
    QVERIFY(qobject_cast<QLineEdit*>(fokus()) != nullptr);
    klawisz(Qt::Key_Return);
    QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));
    QCOMPARE(p_->odcinki[0].wezly.size(), std::size_t(1));
    QCOMPARE(p_->odcinki[0].wezly[0].ter.s1, 5.0);
    QVERIFY(sg1_->model()->data(sg1_->model()->index(0, ter + 1)).toString().startsWith("6"));
    QCOMPARE(pytania_, QStringList{"Czy zapisać bieżące dane?"});
  }

  void anObjectPickedWithTheKeyboardIsStoredAsItsKeyword() {
    QTemporaryDir dir;
    const std::string plik = dir.filePath("obiekt.zen").toStdString();
    p_->plik_projektu = plik;
    // A manhole in the object library, which a chosen manhole is taken from.
    const std::filesystem::path studnie = std::filesystem::path(p_->katalog_konfiguracji) / "objects" / "sumps";
    std::filesystem::create_directories(studnie);
    std::ofstream(studnie / "s1.zeo") << "[object]\ntype=sump\nname=Studnia 1000\ndiameter=1000\n";
    zen::TForm1& f = *p_->Form1;
    pisz("101");
    klawisz(Qt::Key_Return);
    const int obiekt = f.mapa_kolumn[zen::k_obiekt];
    while (sg1_->currentIndex().column() < obiekt) klawisz(Qt::Key_Right);
    while (sg1_->currentIndex().column() > obiekt) klawisz(Qt::Key_Left);
    pisz("stud");
    auto* lista = app_->views().main_window().findChild<QListWidget*>("lb_listy");
    QVERIFY(lista != nullptr && lista->isVisible());
    QCOMPARE(lista->currentItem()->text(), QString("studzienka"));
    auto* czekaj = new QTimer(this);
    connect(czekaj, &QTimer::timeout, this, [czekaj] {
      // The object library opens for the manhole: its first entry chosen with Down and Enter.
      QWidget* okno = QApplication::activeModalWidget();
      if (okno == nullptr) return;
      czekaj->stop();
      czekaj->deleteLater();
      QCOMPARE(okno->objectName(), QString("TtObjects"));
      auto* szukaj = okno->findChild<QLineEdit*>("e_Search");
      QVERIFY(szukaj != nullptr);
      QTest::keyClick(szukaj, Qt::Key_Down);
      QTest::keyClick(szukaj, Qt::Key_Return);
    });
    czekaj->start(10);
    klawisz(Qt::Key_Return);
    UNTIL_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(p_->odcinki[0].wezly[0].obiekt, std::string("sump"));
    // (The window system gives the window back its activity after the library.)
    app_->views().main_window().activateWindow();
    QVERIFY(zen::test::active(&app_->views().main_window()));
    QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    std::ifstream wczytany(plik, std::ios::binary);
    const std::string tekst((std::istreambuf_iterator<char>(wczytany)), std::istreambuf_iterator<char>());
    QVERIFY(tekst.find("obiekt=sump") != std::string::npos);
  }

  void theWindowsShortcutsWorkFromTheGridAndItsEditor() {
    QTemporaryDir dir;
    const std::string plik = dir.filePath("skroty.zen").toStdString();
    p_->plik_projektu = plik;
    pisz("101");
    klawisz(Qt::Key_Return);
    QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));
    klawisz(Qt::Key_Left);  // Enter moved on: back to the terrain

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
    klawisz(Qt::Key_Left);  // Enter moved on: back to the terrain

    // A text the filter lets through but that is no number: Enter tells at once.
    pisz("12m");
    odpowiedz(QMessageBox::Ok);
    klawisz(Qt::Key_Return);
    UNTIL_COMPARE(pytania_.size(), 1);
    QVERIFY(pytania_[0].contains("12m"));
    QCOMPARE(p_->odcinki[0].wezly[0].ter.s1, 12.5);
  }

  void theGridsKeysActOnceAndAnEditorKeepsItsOwnKeys() {
    zen::TForm1& f = *p_->Form1;
    trzy_wezly();
    const auto wezly = [this] { return p_->odcinki[0].wezly.size(); };
    QCOMPARE(wezly(), std::size_t(4));  // the last Down appended a blank node

    // In an open editor Delete and Insert edit its text, not the nodes.
    pisz("123");
    auto* edytor = qobject_cast<QLineEdit*>(fokus());
    QVERIFY(edytor != nullptr);
    klawisz(Qt::Key_Home);
    klawisz(Qt::Key_Delete);
    klawisz(Qt::Key_Insert);
    QCOMPARE(edytor->text(), QString("23"));
    pisz("x");
    QCOMPARE(edytor->text(), QString("23"));
    QCOMPARE(wezly(), std::size_t(4));
    klawisz(Qt::Key_Escape);

    // One press of Insert inserts one node, one F4 toggles the panel once.
    QCOMPARE(fokus(), static_cast<QWidget*>(sg1_));
    klawisz(Qt::Key_Insert);
    QCOMPARE(wezly(), std::size_t(5));
    const bool panel = f.p_Panel_Visible;
    klawisz(Qt::Key_F4);
    QCOMPARE(f.p_Panel_Visible, !panel);
    klawisz(Qt::Key_F4);
    QCOMPARE(f.p_Panel_Visible, panel);

    // Enter in the last cell of the last row appends a node, whose first
    // cell becomes current; it opens no editor.
    klawisz(Qt::Key_End, Qt::ControlModifier);
    QVERIFY(f.sg1EnterDodaje());
    klawisz(Qt::Key_Return);
    QCOMPARE(wezly(), std::size_t(6));
    QCOMPARE(sg1_->currentIndex(), sg1_->model()->index(5, 0));
    QVERIFY(qobject_cast<QLineEdit*>(fokus()) == nullptr);
    QVERIFY(pytania_.isEmpty());
  }

  void aBlockCopiedFromOneProfileIsPastedIntoAnother() {
    zen::TForm1& f = *p_->Form1;
    trzy_wezly();
    // Ranges are selected while the side panel shows.
    if (!f.p_Panel_Visible) klawisz(Qt::Key_F4);
    sg1_->setFocus();
    const int col = f.mapa_kolumn[zen::k_ter];
    // The three terrain cells: a click on the first, a Shift+click on the last.
    kliknij(0, col);
    kliknij(2, col, Qt::ShiftModifier);
    QCOMPARE(f.sg1.Selection, (zen::TGridRect{col, 2, col, 4}));
    klawisz(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), "101" + sep() + "00\r\n100" + sep() + "00\r\n99" + sep() + "00");

    p_->odcinki.emplace_back();
    p_->odcinki.back().nazwa = "drugi";
    f.tabs_odswiez(1);
    f.tab_profile_newChange(1);
    app_->views().main_window().ts_Data().odswiez_wszystko();
    sg1_->setFocus();
    kliknij(0, col);
    klawisz(Qt::Key_V, Qt::ControlModifier);
    const auto& drugi = p_->odcinki[1].wezly;
    QCOMPARE(drugi.size(), std::size_t(3));
    QCOMPARE(drugi[0].ter.s1, 101.0);
    QCOMPARE(drugi[2].ter.s1, 99.0);
    QCOMPARE(komorka(zen::k_ter, 1), "100" + sep() + "00");
    QCOMPARE(p_->odcinki[0].wezly.size(), std::size_t(4));
    QVERIFY(pytania_.isEmpty());
  }

  void altUMakesTheDrawingThatThePreviewShows() {
    zen::TForm1& f = *p_->Form1;
    QVERIFY(f.otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    app_->views().main_window().ts_Data().odswiez_wszystko();
    QVERIFY(f.podglad.DXF_main == nullptr);  // nothing drawn yet
    sg1_->setFocus();
    sg1_->setCurrentIndex(sg1_->model()->index(0, f.mapa_kolumn[zen::k_ter]));
    klawisz(Qt::Key_U, Qt::AltModifier);
    QVERIFY(f.podglad.DXF_main != nullptr && f.podglad.database_loaded);
    QVERIFY(teksty_podgladu().contains("Nazwa węzła"));
    const QString teren = "123" + sep() + "00";
    QVERIFY(!teksty_podgladu().contains(teren));
    // An edit, then Alt+U again: the preview shows the new drawing.
    pisz("123");
    klawisz(Qt::Key_Return);
    QCOMPARE(p_->odcinki[0].wezly[0].ter.s1, 123.0);
    klawisz(Qt::Key_U, Qt::AltModifier);
    QVERIFY(teksty_podgladu().contains(teren));
    QVERIFY(pytania_.isEmpty());
  }
};

ZEN_UI_TEST_MAIN(KeyboardTest)

#include "keyboard_test.moc"

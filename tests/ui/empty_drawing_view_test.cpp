// A profile whose chainages are entered, in the running program: Down on the
// node grid's last row appends a node at the last chainage, so the profile
// keeps its length and is drawn; a chainage typed that brings the profile
// back to its start leaves nothing to draw, and the drawing page says so,
// naming the profile and the node, instead of showing an earlier drawing.
#include "mainwindow/tform1.h"
#include "model/warnings.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "preview_page.h"
#include "support/examples.h"
#include "test_home.h"
#include "until.h"

namespace {

// A click on the tab of the main window's page `nazwa`, as a user does.
void pokaz_strone(QWidget& glowne, const char* nazwa) {
  auto* strony = glowne.findChild<QTabWidget*>();
  QTabBar* zakladki = strony->tabBar();
  const int strona = strony->indexOf(glowne.findChild<QWidget*>(nazwa));
  QTest::mouseClick(zakladki, Qt::LeftButton, {}, zakladki->tabRect(strona).center());
  zen::test::settle();
}

// A click on cell (`row`, `col`) of the node grid, scrolled into sight first.
void kliknij(QTableView* sg1, int row, int col) {
  sg1->scrollTo(sg1->model()->index(row, col));
  zen::test::settle();
  QTest::mouseClick(sg1->viewport(), Qt::LeftButton, {}, sg1->visualRect(sg1->model()->index(row, col)).center());
  zen::test::settle();
}

// The chainage typed into the grid's cell (`row`, the chainage column).
void wpisz_odleglosc(zen::ui::Application& app, int row, const QString& tekst) {
  QTableView* sg1 = app.views().main_window().ts_Data().sg1();
  kliknij(sg1, row, app.program().Form1->mapa_kolumn[zen::k_odl]);
  QTest::keyClicks(sg1, tekst);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  zen::test::settle();
}

}  // namespace

class EmptyDrawingViewTest : public QObject {
  Q_OBJECT
private slots:
  void aProfileBroughtBackToItsStartIsNamedOverThePreview() {
    zen::ui::Application app({});
    app.start();
    zen::Program& program = app.program();
    zen::TForm1& f = *program.Form1;
    QVERIFY(f.otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    QVERIFY(otworz_strone_podgladu(app, 1280, 1000));
    zen::ui::MainWindowView& glowne = app.views().main_window();
    auto* brak = glowne.findChild<QLabel*>("l_NoView");
    QVERIFY(brak != nullptr);
    QVERIFY(!brak->isVisible());

    // Down on the last node's row appends a node where the profile ends.
    pokaz_strone(glowne, "ts_Data");
    QTableView* sg1 = app.views().main_window().ts_Data().sg1();
    kliknij(sg1, 5, f.mapa_kolumn[zen::k_ter]);
    QTest::keyClick(sg1, Qt::Key_Down);
    zen::test::settle();
    const auto& wezly = program.odcinki[0].wezly;
    QCOMPARE(wezly.size(), std::size_t{7});
    QCOMPARE(wezly.back().odl, 198.7);

    // The drawing still shows the profile.
    pokaz_strone(glowne, "ts_DrawingPreview");
    UNTIL_VERIFY(f.podglad.DXF_main != nullptr && f.podglad.database_loaded);
    QVERIFY(!brak->isVisible());

    // A chainage of 0 typed for the new node: the profile has no length, the
    // drawing nothing to show, and the page says which profile and node.
    pokaz_strone(glowne, "ts_Data");
    wpisz_odleglosc(app, 6, "0");
    QCOMPARE(wezly.back().odl, 0.0);
    pokaz_strone(glowne, "ts_DrawingPreview");
    UNTIL_VERIFY(brak->isVisible());
    const QString sep(QChar(program.ustawienia_modelu.forma.separator));
    QCOMPARE(brak->text(), QString::fromUtf8("Rysunek byłby pusty: nie ma w nim żadnego profilu.\n"
                                             "Profil \"Kanał K1\" ma długość 0 i nie został narysowany: węzeł "
                                             "\"nr 7\" ma odległość 0") +
                               sep + "00, a w" + QString::fromUtf8("ę") + "zeł przed nim 198" + sep + "70.");
    QVERIFY(f.podglad.DXF_main == nullptr);
    // The warnings list names the node too.
    const auto& ostrzezenia = program.lista_ostrzezen;
    QVERIFY(std::any_of(ostrzezenia.begin(), ostrzezenia.end(), [](const zen::error_spec& e) {
      return e.kind == u'o' && e.profile == 0 && e.node == 6;
    }));

    // The chainage put right, the profile is drawn again.
    pokaz_strone(glowne, "ts_Data");
    wpisz_odleglosc(app, 6, "250");
    pokaz_strone(glowne, "ts_DrawingPreview");
    UNTIL_VERIFY(!brak->isVisible() && f.podglad.DXF_main != nullptr);
  }
};

ZEN_UI_TEST_MAIN(EmptyDrawingViewTest)

#include "empty_drawing_view_test.moc"

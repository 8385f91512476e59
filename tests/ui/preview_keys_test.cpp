// The drawing page as a user works it: after another project is opened or
// made, the next press of a kind button shows its drawing whole, not the zoom
// kept from the project before; the keypad's plus and minus zoom, typed into
// the window or the floating preview, and still type into a cell; the table
// menu "Tabela" is reached and switches a row in a window 1,000 px wide,
// through the tool bar's overflow, where the cross-section list is chosen too.
#include "configuration/settings_file.h"
#include "configuration/table_rows.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/ini_text.h"
#include "model/records.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"
#include "ui/zoom_panel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <string>

#include "preview_page.h"
#include "support/examples.h"
#include "test_home.h"
#include "until.h"

namespace {

// The row `i` of the table under the profile as the settings file holds it,
// in each language's section.
std::string wiersz_w_pliku(const zen::Program& program, std::size_t i) {
  const zen::IniDocument ini = zen::load_ini(zen::plik_ustawien(program));
  std::string wiersz;
  for (const zen::IniSection& s : ini.sections())
    if (s.name.rfind("table_content_", 0) == 0) wiersz += s.name + ": " + ini.read(s.name, "tab_" + std::to_string(i)) + "\n";
  return wiersz;
}

}  // namespace

class PreviewKeysTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::TForm1* form_ = nullptr;

  QMainWindow& glowne() { return app_->views().main_window(); }
  QToolBar* pasek() { return glowne().findChild<QToolBar*>("tb_podglad1"); }
  QAction* akcja(const char* nazwa) { return glowne().findChild<QAction*>(nazwa); }
  // A click on the tool-bar button of action `nazwa`.
  void kliknij(const char* nazwa) {
    QWidget* przycisk = pasek()->widgetForAction(akcja(nazwa));
    QVERIFY2(przycisk != nullptr && przycisk->isVisible(), nazwa);
    QTest::mouseClick(przycisk, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  // The view shows the whole drawing now held, as "Widok oryginalny" fits it.
  bool caly_rysunek() const {
    const zen::Zoom_view& z = form_->Zoombox;
    zen::Zoom_view dopasowany = z;
    dopasowany.set_parameters(form_->podglad.emin.x, form_->podglad.emax.x, form_->podglad.emin.y,
                              form_->podglad.emax.y, 20, 20);
    return z.current_params == dopasowany.current_params;
  }

private slots:
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    form_ = app_->program().Form1.get();
    QVERIFY(zen::test::exposed(&glowne()));
  }
  void cleanup() { app_.reset(); }

  void theNextKindButtonShowsAnotherProjectWhole_data() {
    QTest::addColumn<QString>("droga");
    QTest::newRow("Otwórz") << "a_ProjectOpen";
    QTest::newRow("recent file") << "plik1";
    QTest::newRow("Nowy") << "a_ProjectNew";
  }
  void theNextKindButtonShowsAnotherProjectWhole() {
    QFETCH(QString, droga);
    // The water main was opened before: it heads the recent files.
    const std::string drugi = zen::test::kopia_przykladu("wodociag-dwa-profile.zen");
    QVERIFY(form_->otworz(drugi, false));
    form_->recent2(drugi);
    QVERIFY(form_->otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    QVERIFY(otworz_strone_podgladu(*app_, 1200, 800));
    const std::string pierwszy = app_->program().plik_projektu;

    // The schematic, zoomed in twice.
    kliknij("tb_PreviewScheme");
    QVERIFY(caly_rysunek());
    kliknij("a_Zin");
    kliknij("a_Zin");
    QVERIFY(!caly_rysunek());

    // The other project, as a user opens it; a file dialog gets its name.
    bool podany = false;
    QTimer uzytkownik;
    connect(&uzytkownik, &QTimer::timeout, this, [&] {
      QWidget* okno = QApplication::activeModalWidget();
      if (auto* d = qobject_cast<QFileDialog*>(okno); d && !podany) {
        podany = true;
        d->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(drugi));
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
      } else if (auto* pytanie = qobject_cast<QMessageBox*>(okno); pytanie && pytanie->button(QMessageBox::No)) {
        pytanie->button(QMessageBox::No)->click();
      }
    });
    uzytkownik.start(20);
    QAction* polecenie = akcja(droga.toLatin1().constData());
    QVERIFY(polecenie != nullptr);
    polecenie->trigger();
    uzytkownik.stop();
    QCoreApplication::processEvents();
    if (droga == "a_ProjectNew") QVERIFY(app_->program().plik_projektu.empty());
    else QCOMPARE(app_->program().plik_projektu, drugi);
    QVERIFY(app_->program().plik_projektu != pierwszy);
    QCOMPARE(podany, droga == "a_ProjectOpen");

    // The same button as before: the new drawing, whole.
    kliknij("tb_PreviewScheme");
    QVERIFY(zen::test::until([&] { return form_->podglad.database_loaded; }));
    QVERIFY(caly_rysunek());
    // A zoom chosen now is kept by the same button again.
    kliknij("a_Zin");
    const zen::params zoom = form_->Zoombox.current_params;
    kliknij("tb_PreviewScheme");
    QVERIFY(form_->Zoombox.current_params == zoom);
  }

  // Keys typed as a user types them reach the window first: the keypad's plus
  // and minus zoom the drawing page and the active floating preview; in a
  // cell of the node grid the minus is typed.
  void keypadPlusAndMinusZoomThroughTheWindow() {
    QVERIFY(form_->otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    QVERIFY(otworz_strone_podgladu(*app_, 1200, 800));
    QWindow* okno = glowne().windowHandle();
    QVERIFY(okno != nullptr);
    const double caly = form_->Zoombox.current_params.xscale;
    const double krok = form_->Zoombox.zoom_factor;
    QTest::keyClick(okno, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(form_->Zoombox.current_params.xscale, caly * krok);
    QTest::keyClick(okno, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(okno, Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(form_->Zoombox.current_params.xscale, caly / krok);
    // The plus and minus of the main keyboard are not the zoom keys.
    QTest::keyClick(okno, Qt::Key_Plus);
    QCOMPARE(form_->Zoombox.current_params.xscale, caly / krok);

    // The floating preview, active: the keys zoom there too.
    kliknij("tb_PreviewOnOff");
    QWidget* plywajacy = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "tPreview") plywajacy = w;
    QVERIFY(plywajacy != nullptr && zen::test::exposed(plywajacy));
    plywajacy->activateWindow();
    QVERIFY(zen::test::active(plywajacy));
    const double przed = form_->Zoombox.current_params.xscale;
    QTest::keyClick(plywajacy->windowHandle(), Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(form_->Zoombox.current_params.xscale, przed * krok);
    plywajacy->close();
    QVERIFY(zen::test::until([&] { return !form_->tb_PreviewOnOff_Down; }));

    // The data page: a keypad minus typed into a cell is the cell's.
    auto* strony = glowne().findChild<QTabWidget*>();
    QVERIFY(strony != nullptr);
    glowne().activateWindow();
    QVERIFY(zen::test::active(&glowne()));
    QTest::mouseClick(strony->tabBar(), Qt::LeftButton, {},
                      strony->tabBar()->tabRect(strony->indexOf(glowne().findChild<QWidget*>("ts_Data"))).center());
    QVERIFY(zen::test::until([&] { return !form_->ts_DrawingPreview_Visible; }));
    // Every column stands in the grid without the side panel (F4).
    if (form_->p_Panel_Visible) QTest::keyClick(&glowne(), Qt::Key_F4);
    QVERIFY(zen::test::until([&] { return !form_->p_Panel_Visible; }));
    QTableView* sg1 = app_->views().main_window().ts_Data().sg1();
    const QModelIndex komorka = sg1->model()->index(1, static_cast<int>(form_->mapa_kolumn[zen::k_ter]));
    sg1->setCurrentIndex(komorka);
    QCoreApplication::processEvents();
    sg1->edit(komorka);
    auto* edytor = qobject_cast<QLineEdit*>(sg1->indexWidget(komorka));
    QVERIFY(edytor != nullptr);
    edytor->setFocus();
    edytor->clear();
    const zen::params widok = form_->Zoombox.current_params;
    QTest::keyClick(okno, Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(edytor->text(), QString("-"));
    QVERIFY(form_->Zoombox.current_params == widok);
    QTest::keyClick(edytor, Qt::Key_Escape);
  }

  // "Tabela" is reached at any width: as its own button where the tool bar
  // has room, through the tool bar's overflow where it has not. A row chosen
  // in it is switched, drawn and kept in the settings file.
  void theTableMenuIsReachedAtAnyWidth_data() {
    QTest::addColumn<int>("szerokosc");
    QTest::newRow("1000 px") << 1000;
    QTest::newRow("2400 px") << 2400;
  }
  void theTableMenuIsReachedAtAnyWidth() {
    QFETCH(int, szerokosc);
    QVERIFY(form_->otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    QVERIFY(otworz_strone_podgladu(*app_, szerokosc, 700));
    QCOMPARE(glowne().width(), szerokosc);
    QToolBar* tb = pasek();
    QAction* tabela = akcja("tb_TableContent");
    QVERIFY(tb != nullptr && tabela != nullptr && tabela->isVisible());
    QCOMPARE(tabela->text(), QString("Tabela"));
    QMenu* menu = tabela->menu();
    QVERIFY(menu != nullptr);
    QWidget* przycisk = tb->widgetForAction(tabela);
    const bool w_nadmiarze = przycisk == nullptr || !przycisk->isVisible();
    // At 1,000 px the button has no room; twice as wide it has.
    QCOMPARE(w_nadmiarze, szerokosc < 1500);
    auto* nadmiar = tb->findChild<QToolButton*>("qt_toolbar_ext_button");
    QWidget* otwiera = w_nadmiarze ? nadmiar : przycisk;
    QVERIFY(otwiera != nullptr && otwiera->isVisible());

    auto& wiersze = app_->program().okno_opcji->zmienne.wiersze_tabeli;
    QVERIFY(!wiersze.empty());
    const bool byl = wiersze[0].pokaz;
    // The user opens the menus one after the other and clicks the first row.
    bool tabela_z_nadmiaru = false;
    bool wiersz_klikniety = false;
    QTimer uzytkownik;
    connect(&uzytkownik, &QTimer::timeout, this, [&] {
      auto* otwarte = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (otwarte == nullptr || !otwarte->isVisible()) return;
      if (otwarte == menu && !wiersz_klikniety && !menu->actions().isEmpty()) {
        QAction* pierwszy = menu->actions().front();
        QCOMPARE(pierwszy->isChecked(), byl);
        wiersz_klikniety = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pierwszy).center());
      } else if (otwarte != menu && !tabela_z_nadmiaru && otwarte->actions().contains(tabela)) {
        tabela_z_nadmiaru = true;
        QTest::mouseClick(otwarte, Qt::LeftButton, {}, otwarte->actionGeometry(tabela).center());
      }
    });
    uzytkownik.start(20);
    QTest::mouseClick(otwiera, Qt::LeftButton);
    QVERIFY(zen::test::until([&] { return wiersz_klikniety && QApplication::activePopupWidget() == nullptr; }));
    uzytkownik.stop();
    QCOMPARE(tabela_z_nadmiaru, w_nadmiarze);
    QCOMPARE(wiersze[0].pokaz, !byl);
    QVERIFY(form_->podglad.database_loaded || zen::test::until([&] { return form_->podglad.database_loaded; }));
    // The settings file holds the row as it is switched now.
    const std::string zapisany = wiersz_w_pliku(app_->program(), 0);
    QVERIFY2(zapisany.find(": " + zen::tekst_wiersza(wiersze[0]) + "\n") != std::string::npos, zapisany.c_str());
  }

  // The cross-section list has no room at 1,000 px either: the overflow
  // menu holds a list of its own, and the section chosen there is drawn.
  void theCrossSectionIsChosenThroughTheOverflow() {
    zen::Program& program = app_->program();
    QVERIFY(form_->otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    for (const char* nazwa : {"A", "B"}) {
      zen::przekroj s;
      s.nazwa = nazwa;
      s.wezel_id = 2;
      s.odleglosc = 10;
      s.odl_wezla = 42.5;
      program.odcinki[0].przekroje.push_back(s);
    }
    QVERIFY(otworz_strone_podgladu(*app_, 1000, 700));
    auto* lista = glowne().findChild<QComboBox*>("cb_CrossSections");
    QVERIFY(lista != nullptr);
    UNTIL_COMPARE(lista->count(), 2);
    QVERIFY(!lista->isVisible());
    // The user opens the overflow and picks the second section in its list.
    QComboBox* w_menu = nullptr;
    QTimer uzytkownik;
    connect(&uzytkownik, &QTimer::timeout, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (w_menu != nullptr || menu == nullptr || !menu->isVisible()) return;
      w_menu = menu->findChild<QComboBox*>();
      if (w_menu == nullptr || w_menu->count() != 2 || !w_menu->isEnabled()) {
        w_menu = nullptr;
        return;
      }
      w_menu->setFocus();
      QTest::keyClick(w_menu, Qt::Key_Down);
    });
    uzytkownik.start(20);
    QTest::mouseClick(pasek()->findChild<QToolButton*>("qt_toolbar_ext_button"), Qt::LeftButton);
    QVERIFY(zen::test::until([&] { return w_menu != nullptr && QApplication::activePopupWidget() == nullptr; }));
    uzytkownik.stop();
    QVERIFY(akcja("tb_PreviewCrossSection")->isChecked());
    QCOMPARE(form_->cb_CrossSections_ItemIndex, 1);
    QCOMPARE(lista->currentIndex(), 1);
    QVERIFY(zen::test::until([&] { return form_->podglad.database_loaded; }));
    QCOMPARE(program.indeks_widoku, 1);
  }
};

ZEN_UI_TEST_MAIN(PreviewKeysTest)

#include "preview_keys_test.moc"

// What each page of the main window offers, as a user meets it: the node and
// object commands act only on the data page, by menu and by key; no key is
// taken by two commands on any page, so Ctrl+Z on the preview goes back a
// view; the preview's hide buttons show what the drawing does after a
// restart and an open; the preview is painted in the background colour the
// options chose, whose picker starts on it; and the preview, on its page or
// in the floating window, shows the project a New or an Open leaves.
#include "configuration/ttopcje.h"
#include "drawing/containers.h"
#include "drawing/entities.h"
#include "mainwindow/tform1.h"
#include "model/records.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"
#include "ui/zoom_panel.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "support/examples.h"
#include "test_home.h"
#include "until.h"

namespace {

std::string zawartosc(const std::string& plik) {
  std::ifstream in(plik, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Warnings of Qt while a test runs (an ambiguous shortcut is one), from
// whichever thread gives them.
std::mutex zamek;
QStringList ostrzezenia_;
QtMessageHandler poprzedni = nullptr;

void zbieraj(QtMsgType typ, const QMessageLogContext& kontekst, const QString& tekst) {
  if (typ == QtWarningMsg) {
    const std::lock_guard<std::mutex> l(zamek);
    ostrzezenia_ << tekst;
  }
  if (poprzedni) poprzedni(typ, kontekst, tekst);
}

QStringList ostrzezenia() {
  const std::lock_guard<std::mutex> l(zamek);
  return ostrzezenia_;
}

}  // namespace

class PageStateTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::Program* p_ = nullptr;

  zen::ui::MainWindowView& glowne() const { return app_->views().main_window(); }
  QTabWidget* strony() const { return glowne().findChild<QTabWidget*>("PageControl1"); }
  QAction* akcja(const char* nazwa) const { return glowne().findChild<QAction*>(nazwa); }
  const zen::odcinek& profil() const { return p_->odcinki[p_->biezacy_odcinek]; }

  void start() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    p_ = &app_->program();
    // Wide enough for every button of the preview's tool bar.
    glowne().setWindowState(Qt::WindowNoState);
    glowne().resize(2600, 900);
    QVERIFY(zen::test::active(&glowne()));
  }
  // A click on the page's tab, as a user changes pages.
  void strona(const char* nazwa) {
    QTabBar* zakladki = strony()->tabBar();
    const int i = strony()->indexOf(glowne().findChild<QWidget*>(nazwa));
    QVERIFY(i >= 0);
    QTest::mouseClick(zakladki, Qt::LeftButton, {}, zakladki->tabRect(i).center());
    zen::test::settle();
    QCOMPARE(strony()->currentIndex(), i);
  }
  // A key typed where the keyboard's focus is in the main window.
  void klawisz(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* cel = QApplication::focusWidget();
    if (cel == nullptr || cel->window() != &glowne()) cel = strony()->currentWidget();
    QTest::keyClick(cel, key, m);
    zen::test::settle();
  }
  // A click on the button of the preview's tool bar.
  void przycisk(const char* nazwa) {
    auto* pasek = glowne().findChild<QToolBar*>("tb_podglad1");
    QWidget* b = pasek->widgetForAction(akcja(nazwa));
    QVERIFY2(b != nullptr && b->isVisible(), nazwa);
    QTest::mouseClick(b, Qt::LeftButton);
    zen::test::settle();
  }
  // Answers the next dialogs as a user does: the file dialog with `plik`, a
  // question whether to save with No.
  std::unique_ptr<QTimer> uzytkownik(const std::string& plik) {
    auto t = std::make_unique<QTimer>();
    connect(t.get(), &QTimer::timeout, this, [plik] {
      QWidget* okno = QApplication::activeModalWidget();
      if (auto* d = qobject_cast<QFileDialog*>(okno)) {
        d->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(plik));
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
      } else if (auto* pytanie = qobject_cast<QMessageBox*>(okno); pytanie && pytanie->button(QMessageBox::No)) {
        pytanie->button(QMessageBox::No)->click();
      }
    });
    t->start(20);
    return t;
  }
  // "Otwórz" with Ctrl+O, the file dialog given `plik`.
  void otworz(const std::string& plik) {
    const auto t = uzytkownik(plik);
    klawisz(Qt::Key_O, Qt::ControlModifier);
    UNTIL_COMPARE(p_->plik_projektu, plik);
    wroc_do_okna();
  }
  // (The window system gives the main window back its activity after a dialog.)
  void wroc_do_okna() {
    glowne().activateWindow();
    QVERIFY(zen::test::active(&glowne()));
  }
  void nowy() {
    const auto t = uzytkownik({});
    klawisz(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(p_->plik_projektu.empty());
    wroc_do_okna();
  }
  // The texts of the drawing the preview holds.
  QStringList teksty_podgladu() const {
    QStringList wynik;
    if (!p_->Form1->podglad.DXF_main) return wynik;
    for (const auto& warstwa : p_->Form1->podglad.DXF_main->layer_lists)
      for (const auto& lista : warstwa->entity_lists)
        for (const zen::EntityPtr& e : lista->entities)
          if (const auto* t = dynamic_cast<const zen::Text_*>(e.get())) wynik << QString::fromStdString(t->textstr);
    return wynik;
  }
  QString nazwa_wezla(std::size_t i) const { return QString::fromStdString(p_->odcinki[0].wezly.at(i).wez); }
  // An edit of the first node's terrain typed into the grid, which "Cofnij"
  // can take back.
  void edycja() {
    QTableView* sg1 = glowne().ts_Data().sg1();
    const QModelIndex i = sg1->model()->index(0, p_->Form1->mapa_kolumn[zen::k_ter]);
    QTest::mouseClick(sg1->viewport(), Qt::LeftButton, {}, sg1->visualRect(i).center());
    for (char c : std::string("123")) QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    zen::test::settle();
    QCOMPARE(p_->odcinki[0].wezly[0].ter.s1, 123.0);
    QVERIFY(p_->Form1->a_Undo_Enabled);
  }
  // The main window's commands a key reaches now: enabled and standing in a
  // widget the user sees (a menu counts through the bar that holds it).
  bool dostepna(QAction* a) const {
    if (!a->isEnabled()) return false;
    for (QObject* o : a->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(o)) {
        if (dostepna(menu->menuAction())) return true;
      } else if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && w->window() == &glowne()) {
        return true;
      }
    }
    return false;
  }

private slots:
  void initTestCase() { poprzedni = qInstallMessageHandler(zbieraj); }
  void init() {
    {
      const std::lock_guard<std::mutex> l(zamek);
      ostrzezenia_.clear();
    }
    start();
  }
  void cleanup() {
    if (p_) p_->flagi_projektu[zen::f_zmodyfikowany] = 0;
    app_.reset();
    p_ = nullptr;
  }

  // Insert and Ctrl+3 on "Metryka" and "Podgląd" change nothing; the node
  // and object menus are grey there. On the data page they act.
  void nodeAndObjectCommandsActOnlyOnTheDataPage() {
    const std::string plik = zen::test::kopia_przykladu("wodociag-dwa-profile.zen");
    otworz(plik);
    const std::string przed = zawartosc(plik);
    const std::size_t wezly = profil().wezly.size();
    // Every node's object and comment, which Ctrl+3 would overwrite.
    const auto obiekty = [this] {
      QStringList o;
      for (const zen::wezel& w : profil().wezly) o << QString::fromStdString(w.obiekt + "|" + w.kom);
      return o;
    };
    const QStringList przed_obiekty = obiekty();
    // The current node has no manhole, so Ctrl+3 would put one on it.
    std::size_t bez = 0;
    while (bez < wezly && profil().wezly[bez].obiekt == "sump") ++bez;
    QVERIFY(bez < wezly);
    QTableView* sg1 = glowne().ts_Data().sg1();
    const QModelIndex komorka = sg1->model()->index(static_cast<int>(bez), p_->Form1->mapa_kolumn[zen::k_kom]);
    sg1->scrollTo(komorka);
    QTest::mouseClick(sg1->viewport(), Qt::LeftButton, {}, sg1->visualRect(komorka).center());
    QCOMPARE(sg1->currentIndex().row(), static_cast<int>(bez));
    for (const char* nazwa : {"ts_InfoTable", "ts_DrawingPreview"}) {
      strona(nazwa);
      for (const char* menu : {"mm_node", "mi_ObjectInsert"})
        QVERIFY2(!glowne().findChild<QMenu*>(menu)->menuAction()->isEnabled(), menu);
      QVERIFY(QApplication::activeWindow() == &glowne());
      klawisz(Qt::Key_Insert);
      klawisz(Qt::Key_3, Qt::ControlModifier);
      QCOMPARE(profil().wezly.size(), wezly);
      QCOMPARE(obiekty(), przed_obiekty);
      QVERIFY2(!akcja("a_ProjectSave")->isEnabled(), nazwa);
    }
    // Ctrl+S on the data page: nothing was changed, nothing is written.
    strona("ts_Data");
    klawisz(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(zawartosc(plik), przed);
    // On the data page the menus are live and Insert inserts a node.
    for (const char* menu : {"mm_node", "mi_ObjectInsert"})
      QVERIFY2(glowne().findChild<QMenu*>(menu)->menuAction()->isEnabled(), menu);
    glowne().ts_Data().sg1()->setFocus();
    klawisz(Qt::Key_Insert);
    QCOMPARE(profil().wezly.size(), wezly + 1);
  }

  // On every page, with something to undo, each key reaches one command at
  // most; Ctrl+Z on the preview goes back to the view before the zoom and
  // undoes nothing, on the data page it undoes the edit.
  void everyKeyReachesOneCommandAndCtrlZOnThePreviewGoesBackAView() {
    otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"));
    strona("ts_Data");
    edycja();
    for (const char* nazwa : {"ts_Data", "ts_InfoTable", "ts_DrawingPreview"}) {
      strona(nazwa);
      std::map<QString, QString> klawisze;
      for (QAction* a : glowne().findChildren<QAction*>()) {
        if (a->shortcut().isEmpty() || !dostepna(a)) continue;
        const QString k = a->shortcut().toString(QKeySequence::PortableText);
        QVERIFY2(!klawisze.contains(k), qPrintable(QString("%1: %2 and %3 on %4")
                                                         .arg(k, klawisze[k], a->objectName(), nazwa)));
        klawisze[k] = a->objectName();
      }
      // Off the data page "Cofnij" is not reached; on the preview Ctrl+Z is
      // "Widok poprzedni".
      if (std::string_view(nazwa) != "ts_InfoTable")
        QCOMPARE(klawisze[QStringLiteral("Ctrl+Z")], QString(std::string_view(nazwa) == "ts_Data" ? "a_Undo" : "a_Zprevious"));
    }
    // The preview shows: zoomed in, Ctrl+Z goes back to the whole drawing.
    zen::TForm1& f = *p_->Form1;
    UNTIL_VERIFY(f.podglad.DXF_main != nullptr && f.Zoombox.initialized);
    const auto caly = f.Zoombox.current_params;
    przycisk("a_Zin");
    QVERIFY(!(f.Zoombox.current_params == caly));
    klawisz(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f.Zoombox.current_params == caly);
    QCOMPARE(p_->odcinki[0].wezly[0].ter.s1, 123.0);
    // On the data page Ctrl+Z takes the edit back.
    strona("ts_Data");
    glowne().ts_Data().sg1()->setFocus();
    klawisz(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(p_->odcinki[0].wezly[0].ter.s1 != 123.0);
    for (const QString& o : ostrzezenia()) QVERIFY2(!o.contains("Ambiguous"), qPrintable(o));
  }

  // "Ukryj kolizje" pressed, the program closed and started again: the button
  // is still down and crossings are hidden; its first click shows them.
  void theHideButtonsShowTheDrawingsStateAfterARestart() {
    strona("ts_DrawingPreview");
    QAction* ukryj = akcja("tb_HideCrossing");
    QVERIFY(!ukryj->isChecked());
    przycisk("tb_HideCrossing");
    QVERIFY(ukryj->isChecked());
    QVERIFY(p_->okno_opcji->kontrolki.checked({zen::kOknoGlowne, "tb_HideCrossing"}));
    {
      const auto t = uzytkownik({});
      QTimer::singleShot(0, &glowne(), [this] { glowne().close(); });
      QCOMPARE(QApplication::exec(), 0);
    }
    const std::string ustawienia = p_->katalog_konfiguracji + "zentaril.ini";
    app_.reset();
    start();
    strona("ts_DrawingPreview");
    ukryj = akcja("tb_HideCrossing");
    const auto ukryte = [this] { return p_->okno_opcji->kontrolki.checked({zen::kOknoGlowne, "tb_HideCrossing"}); };
    QVERIFY(ukryte());
    QVERIFY(ukryj->isChecked());
    for (const char* nazwa : {"tb_HideProtectingPipes", "tb_HideCrossSections", "tb_HideBoundaryDesc", "tb_HidePageBorders"})
      QCOMPARE(akcja(nazwa)->isChecked(), p_->okno_opcji->kontrolki.checked({zen::kOknoGlowne, nazwa}));
    przycisk("tb_HideCrossing");
    QVERIFY(!ukryte());
    QVERIFY(!ukryj->isChecked());
    // The tests after this one start as a first start does.
    cleanup();
    std::filesystem::remove(ustawienia);
  }

  // "Ukryj podział na strony" ticked, another project opened with Otwórz on
  // the preview page: the box shows what the drawing does, and the profile
  // view is pressed.
  void thePageBorderBoxAgreesWithTheDrawingAfterOpen() {
    otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"));
    strona("ts_DrawingPreview");
    przycisk("tb_PreviewScheme");
    przycisk("tb_HidePageBorders");
    QAction* ramki = akcja("tb_HidePageBorders");
    QVERIFY(ramki->isChecked());
    const auto ukryte = [this] {
      return p_->okno_opcji->kontrolki.checked({zen::kOknoGlowne, "tb_HidePageBorders"});
    };
    QVERIFY(ukryte());
    const std::string drugi = zen::test::kopia_przykladu("wodociag-dwa-profile.zen");
    otworz(drugi);
    zen::test::settle();
    QCOMPARE(ramki->isChecked(), ukryte());
    QVERIFY(akcja("tb_PreviewProfile")->isChecked());
    QVERIFY(p_->Form1->tb_PreviewProfile_Down && !p_->Form1->tb_PreviewScheme_Down);
    // The preview shows the project opened.
    QVERIFY(teksty_podgladu().contains(nazwa_wezla(0)));
    // A click on the box hides the borders, as the box then shows.
    przycisk("tb_HidePageBorders");
    QCOMPARE(ramki->isChecked(), ukryte());
    for (const char* nazwa : {"ts_Data", "ts_DrawingPreview"}) strona(nazwa);
    QCOMPARE(ramki->isChecked(), ukryte());
  }

  // The floating preview, opened, then "Nowy" and "Otwórz" from the data page:
  // each time it shows the project the window holds.
  void theFloatingPreviewShowsTheProjectAfterNewAndOpen() {
    const std::string pierwszy = zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen");
    otworz(pierwszy);
    const QString wezel_pierwszego = nazwa_wezla(0);
    strona("ts_DrawingPreview");
    przycisk("tb_PreviewOnOff");
    QWidget* okno = app_->views().view_of(*p_->tPreview);
    QVERIFY(okno != nullptr && zen::test::exposed(okno));
    QVERIFY(okno->findChild<zen::ui::Zoom_panel*>() != nullptr);
    QVERIFY(teksty_podgladu().contains(wezel_pierwszego));
    glowne().activateWindow();
    QVERIFY(zen::test::active(&glowne()));
    strona("ts_Data");
    nowy();
    QVERIFY(!teksty_podgladu().contains(wezel_pierwszego));
    otworz(zen::test::kopia_przykladu("wodociag-dwa-profile.zen"));
    QVERIFY(teksty_podgladu().contains(nazwa_wezla(0)));
    QVERIFY(!teksty_podgladu().contains(wezel_pierwszego));
    QVERIFY(okno->isVisible());
  }

  // The preview is painted in the background the options chose; the picker
  // opens on the colour the preview shows.
  void thePreviewIsPaintedInTheChosenBackground() {
    otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"));
    strona("ts_DrawingPreview");
    auto* panel = glowne().findChild<zen::ui::Zoom_panel*>();
    QVERIFY(panel != nullptr && panel->isVisible());
    const auto tlo = [panel] { return panel->grab().toImage().pixelColor(1, 1); };
    const QColor przed = tlo();
    QColor poczatek;
    const QColor wybrany(0, 0, 128);
    bool wybrano = false;
    QTimer wybor;
    connect(&wybor, &QTimer::timeout, this, [&] {
      QWidget* okno = QApplication::activeModalWidget();
      if (auto* kolor = qobject_cast<QColorDialog*>(okno)) {
        poczatek = kolor->currentColor();
        // The colour typed into the dialog's "HTML" box, then OK.
        for (QLineEdit* e : kolor->findChildren<QLineEdit*>())
          if (e->text().startsWith('#')) {
            e->selectAll();
            QTest::keyClicks(e, wybrany.name());
            QTest::keyClick(e, Qt::Key_Tab);
          }
        kolor->accept();
        wybrano = true;
      } else if (auto* d = qobject_cast<QDialog*>(okno); d && d->objectName() == "Ttopcje") {
        if (!wybrano) {
          auto* panel_koloru = d->findChild<QPushButton*>("p_BackgroundColor");
          if (panel_koloru == nullptr || !panel_koloru->isVisible()) return;
          QTimer::singleShot(0, panel_koloru, [panel_koloru] { QTest::mouseClick(panel_koloru, Qt::LeftButton); });
          wybor.setInterval(20);
        } else {
          QTest::mouseClick(d->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
        }
      }
    });
    wybor.start(20);
    // "Konfiguracja" on the project's tool bar.
    auto* pasek = glowne().findChild<QToolBar*>("tb_projekt");
    QTest::mouseClick(pasek->widgetForAction(akcja("a_Configuration")), Qt::LeftButton);
    wybor.stop();
    QVERIFY(wybrano);
    QCOMPARE(poczatek, przed);
    UNTIL_COMPARE(tlo(), wybrany);
  }
};

ZEN_UI_TEST_MAIN(PageStateTest)

#include "page_state_test.moc"

// The side panel as a user works it, on the data page and on the preview page:
// F4 shows it on the preview page with the schematic's settings, and a start
// typed there is saved; a tick enables what it governs at once; the arrows pan
// the preview while no panel stands on its page; Esc in the panel gives the
// keys back to the node grid.
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/columns.h"
#include "model/ini_text.h"
#include "model/project_file.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"
#include "ui/zoom_panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <string>

#include "preview_page.h"
#include "screenshot.h"
#include "support/examples.h"
#include "test_home.h"
#include "until.h"

class PreviewPanelTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::TForm1* form_ = nullptr;

  QMainWindow& glowne() { return app_->views().main_window(); }
  QWidget* p_Panel() { return glowne().findChild<QWidget*>("p_Panel"); }
  template <typename W>
  W* kontrolka(const char* nazwa) {
    // Scrolled into sight, as a user scrolls the panel to reach it.
    auto* w = glowne().findChild<W*>(nazwa);
    for (QWidget* r = w ? w->parentWidget() : nullptr; r != nullptr; r = r->parentWidget())
      if (auto* przewijanie = qobject_cast<QScrollArea*>(r)) przewijanie->ensureWidgetVisible(w);
    return w;
  }
  // A key typed into the window, as the keyboard gives it: the window's hook
  // sees it first, then the widget with the focus.
  void klawisz(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(glowne().windowHandle(), k, m);
    zen::test::settle();
  }
  // F4 until the panel shows `pokaz`.
  void panel(bool pokaz) {
    if (form_->p_Panel_Visible != pokaz) klawisz(Qt::Key_F4);
    QCOMPARE(form_->p_Panel_Visible, pokaz);
    QCOMPARE(p_Panel()->isVisible(), pokaz);
  }
  void kliknij_przycisk(const char* nazwa) {
    QWidget* przycisk = glowne().findChild<QToolBar*>("tb_podglad1")->widgetForAction(glowne().findChild<QAction*>(nazwa));
    QVERIFY2(przycisk != nullptr && przycisk->isVisible(), nazwa);
    QTest::mouseClick(przycisk, Qt::LeftButton);
    zen::test::settle();
  }
  // A click on a check box or radio button's box, at its left edge.
  static void zaznacz(QAbstractButton* b) {
    QVERIFY(b != nullptr && b->isVisible() && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  // Text typed over what an edit holds.
  void wpisz(QLineEdit* e, const QString& tekst) {
    QVERIFY(e != nullptr && e->isVisible() && e->isEnabled());
    QTest::mouseClick(e, Qt::LeftButton);
    QVERIFY(e->hasFocus());
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, tekst);
  }
  void otworz_przyklad() {
    QVERIFY(form_->otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    glowne().resize(1200, 800);
    glowne().show();
    QVERIFY(zen::test::exposed(&glowne()));
    glowne().activateWindow();
    QVERIFY(zen::test::active(&glowne()));
  }

private slots:
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    form_ = app_->program().Form1.get();
  }
  void cleanup() { app_.reset(); }

  // F4 on "Podgląd" shows the panel there, with the schematic's settings; a
  // start point and angle typed there are the profile's in the saved file.
  void f4ShowsThePreviewPanelAndTheStartIsSaved() {
    otworz_przyklad();
    QVERIFY(otworz_strone_podgladu(*app_, 1200, 800));
    QWidget* strona = glowne().findChild<QWidget*>("ts_DrawingPreview");
    kliknij_przycisk("tb_PreviewScheme");
    panel(false);
    panel(true);
    QVERIFY(strona->isAncestorOf(p_Panel()));
    auto* pan = glowne().findChild<QToolButton*>("pan");
    QVERIFY(strona->isAncestorOf(pan) && pan->isVisible());
    QCOMPARE(pan->text(), QString::fromUtf8("»"));
    // The strip hides and shows it as F4 does.
    QTest::mouseClick(pan, Qt::LeftButton);
    zen::test::settle();
    QVERIFY(!p_Panel()->isVisible());
    QCOMPARE(pan->text(), QString::fromUtf8("«"));
    QTest::mouseClick(pan, Qt::LeftButton);
    zen::test::settle();
    QVERIFY(p_Panel()->isVisible());
    QVERIFY(kontrolka<QGroupBox>("gb_PreviewPanel")->isVisible());
    QVERIFY(!kontrolka<QGroupBox>("gb_DataPanel")->isVisible());
    // Every column of the node stands in the panel's grid.
    QCOMPARE(app_->views().main_window().ts_Data().sag_Panel()->model()->rowCount(), static_cast<int>(zen::liczba_kolumn));
    for (const char* opis : {"cb_NodeDescription", "cb_SectionDescription", "cb_NodeWithSumpDescription"})
      QVERIFY2(kontrolka<QComboBox>(opis)->isEnabled(), opis);

    const std::uint16_t b = app_->program().biezacy_odcinek;
    wpisz(kontrolka<QLineEdit>("e_StartX"), "12.5");
    klawisz(Qt::Key_Return);
    wpisz(kontrolka<QLineEdit>("e_StartY"), "-3");
    wpisz(kontrolka<QLineEdit>("e_StartAngle"), "15");
    klawisz(Qt::Key_Return);
    const QChar sep = QChar::fromLatin1(app_->program().okno_opcji->separator);
    QCOMPARE(kontrolka<QLineEdit>("e_StartX")->text(), QString("12") + sep + "5");
    screenshot(&glowne(), "preview_panel");
    // "Zapisz" keeps them in the project's file.
    klawisz(Qt::Key_S, Qt::ControlModifier);
    zen::KontekstOdczytu k;
    const auto zapisany = zen::czytaj_czesc_projektu(zen::load_ini(app_->program().plik_projektu), k);
    QVERIFY(b < zapisany.odcinki.size());
    QCOMPARE(zapisany.odcinki[b].startX, 12.5);
    QCOMPARE(zapisany.odcinki[b].startY, -3.0);
    QCOMPARE(zapisany.odcinki[b].startAngle, 15.0);

    // Back on the data page the same panel stands beside the grid, with the
    // profile's settings.
    auto* strony = glowne().findChild<QTabWidget*>("PageControl1");
    strony->setCurrentWidget(glowne().findChild<QWidget*>("ts_Data"));
    zen::test::settle();
    QVERIFY(glowne().findChild<QWidget*>("ts_Data")->isAncestorOf(p_Panel()));
    QVERIFY(p_Panel()->isVisible());
    QVERIFY(kontrolka<QGroupBox>("gb_DataPanel")->isVisible());
    QVERIFY(!kontrolka<QGroupBox>("gb_PreviewPanel")->isVisible());
    screenshot(&glowne(), "data_panel");
  }

  // Each box enables what it governs at the click, and what is then typed
  // is stored.
  void aTickEnablesWhatItGovernsAtOnce() {
    otworz_przyklad();
    panel(true);
    zen::odcinek& o = app_->program().odcinki[app_->program().biezacy_odcinek];
    auto* poziom = kontrolka<QCheckBox>("cb_CompareLevel");
    auto* e_poziom = kontrolka<QLineEdit>("e_CompareLevel");
    if (poziom->isChecked()) zaznacz(poziom);
    QVERIFY(!poziom->isChecked() && !e_poziom->isEnabled());
    zaznacz(poziom);
    QVERIFY(poziom->isChecked());
    QVERIFY(e_poziom->isEnabled());
    wpisz(e_poziom, "123,5");
    QCOMPARE(o.poziom, std::uint8_t{1});
    QCOMPARE(o.poziom_wart, 123.5);
    zaznacz(poziom);
    QVERIFY(!e_poziom->isEnabled());

    // The own scale's box and its edit.
    auto* skala = kontrolka<QCheckBox>("cb_CustomXScale");
    auto* e_skala = kontrolka<QLineEdit>("e_ProfileXScale");
    const bool byla = skala->isChecked();
    zaznacz(skala);
    QCOMPARE(e_skala->isEnabled(), !byla);
    zaznacz(skala);
    QCOMPARE(e_skala->isEnabled(), byla);

    // The depth rule offers the terrain from the depth, the others do not.
    auto* grupa = kontrolka<QGroupBox>("rg_ManuallyValue");
    const QList<QRadioButton*> reguly = grupa->findChildren<QRadioButton*>();
    QCOMPARE(reguly.size(), 4);
    auto* teren = kontrolka<QCheckBox>("cb_CalculateTerrainFromDepth");
    zaznacz(reguly[1]);
    QVERIFY(teren->isEnabled());
    zaznacz(reguly[0]);
    QVERIFY(!teren->isEnabled());

    // On the preview page: "Jak w edytorze" and the descriptions it governs.
    QVERIFY(otworz_strone_podgladu(*app_, 1200, 800));
    QVERIFY(p_Panel()->isVisible());
    for (const auto& [wybor, opis] : {std::pair{"cb_CrossingDescLikeInEditor", "e_CrossingDescription"},
                                      std::pair{"cb_ProtectingPipeDescLikeInEditor", "e_ProtectingPipeDescription"}}) {
      auto* c = kontrolka<QCheckBox>(wybor);
      auto* e = kontrolka<QLineEdit>(opis);
      const bool bylo = c->isChecked();
      zaznacz(c);
      QCOMPARE(e->isEnabled(), bylo);
      zaznacz(c);
      QCOMPARE(e->isEnabled(), !bylo);
    }
  }

  // The arrows and the page keys pan the preview while its page shows no
  // panel; with the panel shown they are the panel's.
  void arrowsPanThePreview() {
    otworz_przyklad();
    QVERIFY(otworz_strone_podgladu(*app_, 1200, 800));
    glowne().activateWindow();
    QVERIFY(zen::test::active(&glowne()));
    panel(false);
    // The keys go on on the drawing.
    QVERIFY(glowne().findChild<zen::ui::Zoom_panel*>()->hasFocus());
    const zen::TForm1::TPoint start = form_->skok;
    klawisz(Qt::Key_Right);
    QCOMPARE(form_->skok.X, start.X - 10);
    klawisz(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(form_->skok.Y, start.Y - 100);
    klawisz(Qt::Key_Left);
    klawisz(Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(form_->skok.X, start.X);
    QCOMPARE(form_->skok.Y, start.Y);
    klawisz(Qt::Key_PageDown);
    QVERIFY(form_->skok.Y < start.Y);
    QVERIFY(form_->ts_DrawingPreview_Visible);
    // The panel shown: the keys move in its grid, the drawing stays.
    panel(true);
    const zen::TForm1::TPoint przed = form_->skok;
    klawisz(Qt::Key_Right);
    QCOMPARE(form_->skok.X, przed.X);
  }

  // Esc in the panel, with no cell editor open, gives the keys back to the
  // node grid: the next Down moves the grid's current node.
  void escInThePanelThenDownMovesTheGrid() {
    otworz_przyklad();
    panel(true);
    zen::ui::DataPage& dane = app_->views().main_window().ts_Data();
    QTableView* sag = dane.sag_Panel();
    const QModelIndex komorka = sag->model()->index(2, 2);
    QTest::mouseClick(sag->viewport(), Qt::LeftButton, {}, sag->visualRect(komorka).center());
    zen::test::settle();
    QVERIFY(sag->hasFocus());
    const int wiersz = form_->sg1.Row;
    QVERIFY(wiersz + 1 < form_->sg1.RowCount);
    klawisz(Qt::Key_Escape);
    QVERIFY(dane.sg1()->hasFocus());
    QVERIFY(p_Panel()->isVisible());
    klawisz(Qt::Key_Down);
    QCOMPARE(form_->sg1.Row, wiersz + 1);
  }
};

ZEN_UI_TEST_MAIN(PreviewPanelTest)

#include "preview_panel_test.moc"

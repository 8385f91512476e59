// What a user sees and types in the main window reads right: diameters stand
// out from their cells, a refused value says why once and leaves the old one,
// undo and redo stand in the node menu, comments show their line breaks, the
// floating preview opens large enough under its own caption and refits, and a
// value a file brought in out of range is named by the preview, not a blank.
#include "configuration/ttopcje.h"
#include "drawing/containers.h"
#include "drawing/entities.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"
#include "ui/zoom_panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "preview_page.h"
#include "support/examples.h"
#include "test_home.h"
#include "until.h"

#include <cmath>
#include <memory>

namespace {

// Contrast ratio of two colours (1 : 1 the same, 21 : 1 black on white).
double kontrast(const QColor& a, const QColor& b) {
  const auto jasnosc = [](const QColor& c) {
    const auto kanal = [](double x) { return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
  };
  const double la = jasnosc(a), lb = jasnosc(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

class ReadableEntryTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::TForm1* form_ = nullptr;
  QTableView* sg1_ = nullptr;
  // Every message box is closed with its first button and its text kept.
  QStringList komunikaty_;
  QTimer* odpowiedz_ = nullptr;

  int kolumna(zen::kolumna id) const { return static_cast<int>(form_->mapa_kolumn[id]); }
  QString komorka(zen::kolumna id, int wezel) const {
    return sg1_->model()->data(sg1_->model()->index(wezel, kolumna(id))).toString();
  }
  // Types `tekst` into a cell's editor and presses Enter.
  void wpisz(zen::kolumna id, int wezel, const QString& tekst) {
    const QModelIndex idx = sg1_->model()->index(wezel, kolumna(id));
    sg1_->setCurrentIndex(idx);
    QCoreApplication::processEvents();
    sg1_->edit(idx);
    auto* editor = qobject_cast<QLineEdit*>(sg1_->indexWidget(idx));
    QVERIFY2(editor != nullptr, "no cell editor");
    editor->selectAll();
    QTest::keyClicks(editor, tekst);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  // Opens a copy of an example, its text changed by `zmien`.
  void otworz(const char* przyklad, const std::function<QByteArray(QByteArray)>& zmien = {}) {
    const QString plik = QString::fromStdString(zen::test::kopia_przykladu(przyklad));
    if (zmien) {
      QFile f(plik);
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QByteArray zmieniony = zmien(f.readAll());
      f.close();
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(zmieniony);
    }
    QVERIFY(form_->otworz(plik.toStdString(), false));
    QCoreApplication::processEvents();
  }
  // The texts of the drawing the preview has read.
  QStringList tekst_podgladu() const {
    QStringList wynik;
    if (!form_->podglad.DXF_main) return wynik;
    for (const auto& warstwa : form_->podglad.DXF_main->layer_lists)
      for (const auto& lista : warstwa->entity_lists)
        for (const zen::EntityPtr& e : lista->entities)
          if (const auto* t = dynamic_cast<const zen::Text_*>(e.get())) wynik << QString::fromStdString(t->textstr);
    return wynik;
  }
  // The grid without the side panel (F4), so that every column stands in it.
  void bez_panelu() {
    if (form_->p_Panel_Visible) QTest::keyClick(&app_->views().main_window(), Qt::Key_F4);
    QCoreApplication::processEvents();
    QVERIFY(!form_->p_Panel_Visible);
  }

private slots:
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    form_ = app_->program().Form1.get();
    sg1_ = app_->views().main_window().ts_Data().sg1();
    QVERIFY(zen::test::exposed(&app_->views().main_window()));
    komunikaty_.clear();
    odpowiedz_ = new QTimer(this);
    connect(odpowiedz_, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      komunikaty_ << box->text();
      box->buttons().front()->click();
    });
    odpowiedz_->start(10);
  }
  void cleanup() {
    delete odpowiedz_;
    odpowiedz_ = nullptr;
    app_.reset();
  }

  // The water example's diameters are painted in their pipe system's colour,
  // readable on the cell; a pipe system coloured white, as older files have
  // it, is darkened on the white grid instead of vanishing.
  void diametersStandOutFromTheirCells_data() {
    QTest::addColumn<bool>("bialy");
    QTest::newRow("starter colour") << false;
    QTest::newRow("white pipe system") << true;
  }
  void diametersStandOutFromTheirCells() {
    QFETCH(bool, bialy);
    otworz("wodociag-dwa-profile.zen", [bialy](QByteArray t) {
      return bialy ? t.replace("color=$00DC0000", "color=clWhite") : t;
    });
    bez_panelu();
    const int fi = kolumna(zen::k_fi);
    int sprawdzone = 0;
    for (int r = 0; r < sg1_->model()->rowCount(); ++r) {
      const QModelIndex i = sg1_->model()->index(r, fi);
      if (i.data().toString().isEmpty()) continue;
      const QColor tekst = i.data(Qt::ForegroundRole).value<QColor>();
      const QColor tlo = i.data(Qt::BackgroundRole).value<QColor>();
      QVERIFY2(kontrast(tekst, tlo) >= 3.0, qPrintable(QString("row %1: %2 on %3").arg(r).arg(tekst.name(), tlo.name())));
      if (!bialy && i.data(Qt::FontRole).value<QFont>().bold()) {
        QCOMPARE(tekst, QColor(0, 0, 220));
        ++sprawdzone;
      }
      if (bialy) ++sprawdzone;
    }
    QVERIFY(sprawdzone > 0);
  }

  // A value the profile cannot take is refused with one message saying why,
  // and the cell and the node keep the old value.
  void refusedValueSaysWhyOnceAndKeepsTheOldValue() {
    otworz("kanalizacja-ul-lesna.zen");
    bez_panelu();
    zen::Program& p = app_->program();
    const zen::wezel przed = p.odcinki[0].wezly[1];
    const QString fi_przed = komorka(zen::k_fi, 1), zag_przed = komorka(zen::k_zag, 1);

    // A diameter of twenty digits: out of the column's range.
    wpisz(zen::k_fi, 1, "12345678901234567890");
    UNTIL_COMPARE(komunikaty_.size(), 1);
    QVERIFY2(komunikaty_[0].contains(QString::fromUtf8("od 0 do 10000 mm")), qPrintable(komunikaty_[0]));
    QCOMPARE(p.odcinki[0].wezly[1].fi, przed.fi);
    QCOMPARE(komorka(zen::k_fi, 1), fi_przed);

    // A depth while the profile takes the inverts, then the slopes, by hand.
    wpisz(zen::k_zag, 1, "3");
    UNTIL_COMPARE(komunikaty_.size(), 2);
    QVERIFY2(komunikaty_[1].contains(QString::fromUtf8("\"Zagłębienie\"")) &&
                 komunikaty_[1].contains(QString::fromUtf8("\"Rzędna rury\"")),
             qPrintable(komunikaty_[1]));
    auto* reczna = app_->views().main_window().findChild<QGroupBox*>("rg_ManuallyValue");
    QVERIFY(reczna != nullptr);
    reczna->findChildren<QAbstractButton*>().at(2)->click();  // "&Spadek"
    QCoreApplication::processEvents();
    QCOMPARE(int{p.odcinki[0].stala}, 2);
    const zen::wezel w_trybie_spadku = p.odcinki[0].wezly[1];
    wpisz(zen::k_zag, 1, "3");
    UNTIL_COMPARE(komunikaty_.size(), 3);
    QVERIFY2(komunikaty_[2].contains(QString::fromUtf8("\"Spadek\"")), qPrintable(komunikaty_[2]));
    QCOMPARE(p.odcinki[0].wezly[1].zag, w_trybie_spadku.zag);
    QCOMPARE(p.odcinki[0].wezly[1].dno, w_trybie_spadku.dno);
    QCOMPARE(komorka(zen::k_zag, 1), zag_przed);
    // A value the cell can take is stored without a word.
    wpisz(zen::k_fi, 1, "250");
    QCOMPARE(p.odcinki[0].wezly[1].fi.s1, 250.0);
    zen::test::settle();
    QCOMPARE(komunikaty_.size(), 3);
  }

  // "Węzeł" begins with "Cofnij" and "Ponów" and their shortcuts; the two
  // copy-cut-paste groups stand under headings naming the cell and the node,
  // their items in the same order.
  void nodeMenuHoldsUndoAndNamesItsGroups() {
    auto* menu = app_->views().main_window().findChild<QMenu*>("mm_node");
    QVERIFY(menu != nullptr);
    const QList<QAction*> a = menu->actions();
    QVERIFY(a.size() > 10);
    QCOMPARE(a[0]->objectName(), QString("a_Undo"));
    QCOMPARE(a[0]->text(), QString("Cofnij"));
    QCOMPARE(a[0]->shortcut(), QKeySequence("Ctrl+Z"));
    QCOMPARE(a[1]->objectName(), QString("a_Redo"));
    QCOMPARE(a[1]->text(), QString::fromUtf8("Ponów"));
    QCOMPARE(a[1]->shortcut(), QKeySequence("Ctrl+Y"));
    QVERIFY(a[2]->isSeparator());
    QCOMPARE(a[2]->text(), QString::fromUtf8("Komórka"));
    QCOMPARE(a[3]->objectName(), QString("a_CellCopy"));
    QVERIFY(a[6]->isSeparator());
    QCOMPARE(a[6]->text(), QString::fromUtf8("Cały węzeł"));
    // Both groups in one order: copy, cut, paste.
    const QStringList komorka{a[3]->objectName(), a[4]->objectName(), a[5]->objectName()};
    const QStringList wezel{a[7]->objectName(), a[8]->objectName(), a[9]->objectName()};
    QCOMPARE(komorka, (QStringList{"a_CellCopy", "a_CellCut", "a_CellPaste"}));
    QCOMPARE(wezel, (QStringList{"a_NodeCopy", "a_NodeCut", "a_NodePaste"}));
  }

  // A comment's line breaks show as pilcrows, not as the drawing's "\P".
  void commentsShowTheirLineBreaks() {
    otworz("kanalizacja-ul-lesna.zen");
    bez_panelu();
    QCOMPARE(komorka(zen::k_kom, 0), QString::fromUtf8("studnia S1 ¶ wpust DN200"));
  }

  // The floating preview opens large enough to show the drawing, under its
  // caption, and fits the drawing again when it is resized.
  void floatingPreviewOpensLargeAndRefits() {
    otworz("kanalizacja-ul-lesna.zen");
    QMainWindow& glowne = app_->views().main_window();
    auto* pasek = glowne.findChild<QToolBar*>("tb_podglad1");
    QVERIFY(pasek != nullptr);
    auto* wlacz = pasek->findChild<QAction*>("tb_PreviewOnOff");
    QVERIFY(wlacz != nullptr);
    wlacz->trigger();
    QWidget* okno = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "tPreview" && w->isVisible()) okno = w;
    QVERIFY(okno != nullptr);
    QCOMPARE(okno->windowTitle(), QString::fromUtf8("Podgląd rysunku"));
    QVERIFY(okno->width() >= 640 && okno->height() >= 400);
    const auto skala = [this] { return form_->Zoombox.current_params.xscale; };
    UNTIL_VERIFY(form_->Zoombox.initialized);
    const double przed = skala();
    okno->resize(okno->width() / 2, okno->height() / 2);
    UNTIL_VERIFY(skala() < przed * 0.75);
    wlacz->trigger();
  }

  // A project whose node holds a diameter of twenty digits, opened from the
  // project menu while the preview showed another: the preview shows the
  // drawing that names the node, the column and the allowed range, fitted
  // into the panel, with no box raised, and the value stays as it was.
  void aValueOutOfRangeFromAFileIsNamedByThePreview() {
    QMainWindow& glowne = app_->views().main_window();
    otworz("kanalizacja-ul-lesna.zen");
    bez_panelu();
    QVERIFY(otworz_strone_podgladu(*app_, 1200, 800));
    QVERIFY(tekst_podgladu().size() > 2);

    const QString plik = QString::fromStdString(
        zen::test::kopia_pliku(std::string(ZEN_SOURCE_DATA_DIR) + "/../tests/data/out_of_range/diameter.zen"));
    // The user keeps the sewer as it was saved and names the file.
    bool podany = false;
    QTimer uzytkownik;
    connect(&uzytkownik, &QTimer::timeout, this, [&] {
      QWidget* okno = QApplication::activeModalWidget();
      if (auto* pytanie = qobject_cast<QMessageBox*>(okno); pytanie && pytanie->button(QMessageBox::No)) {
        pytanie->button(QMessageBox::No)->click();
      } else if (auto* d = qobject_cast<QFileDialog*>(okno); d && !podany) {
        podany = true;
        d->findChild<QLineEdit*>("fileNameEdit")->setText(plik);
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
      }
    });
    odpowiedz_->stop();
    uzytkownik.start(20);
    auto* otworz_projekt = glowne.findChild<QAction*>("a_ProjectOpen");
    QVERIFY(otworz_projekt != nullptr);
    otworz_projekt->trigger();
    uzytkownik.stop();
    odpowiedz_->start(10);
    QVERIFY(podany);
    zen::Program& p = app_->program();
    QCOMPARE(QString::fromStdString(p.plik_projektu), plik);
    const double fi = p.odcinki[0].wezly[0].fi.s1;
    QVERIFY(fi > 1e19);

    // Back to the data page and to the preview again, as a user looks.
    auto* strony = glowne.findChild<QTabWidget*>();
    QVERIFY(strony != nullptr);
    QTest::mouseClick(strony->tabBar(), Qt::LeftButton, {},
                      strony->tabBar()->tabRect(strony->indexOf(glowne.findChild<QWidget*>("ts_Data"))).center());
    QVERIFY(otworz_strone_podgladu(*app_, 1200, 800));
    UNTIL_COMPARE(tekst_podgladu().size(), 2);
    const QStringList teksty = tekst_podgladu();
    QVERIFY2(teksty[1].contains(QString::fromUtf8("węzeł \"N1\": Średnica")) &&
                 teksty[1].contains(QString::fromUtf8("od 0 do 10000 mm")),
             qPrintable(teksty.join('\n')));
    // The panel shows it: the view is fitted to the lines, not kept from the
    // sewer's profile, and something is painted.
    const zen::params& widok = form_->Zoombox.current_params;
    const zen::Point3D &od = form_->podglad.emin, &do_ = form_->podglad.emax;
    QVERIFY(widok.xmin <= od.x && widok.xmax >= do_.x && widok.ymin <= od.y && widok.ymax >= do_.y);
    const double ciasno = std::min((widok.xmax - widok.xmin) / (do_.x - od.x), (widok.ymax - widok.ymin) / (do_.y - od.y));
    QVERIFY2(ciasno < 1.1, qPrintable(QString::number(ciasno)));
    auto* panel = glowne.findChild<zen::ui::Zoom_panel*>();
    QVERIFY(panel != nullptr && panel->isVisible());
    const QImage obraz = panel->grab().toImage();
    const QRgb tlo = obraz.pixel(0, 0);
    int inne = 0;
    for (int y = 0; y < obraz.height(); y += 2)
      for (int x = 0; x < obraz.width(); x += 2)
        if (obraz.pixel(x, y) != tlo) ++inne;
    QVERIFY2(inne > 200, qPrintable(QString::number(inne)));
    QCOMPARE(komunikaty_, QStringList());
    QCOMPARE(p.odcinki[0].wezly[0].fi.s1, fi);

    // The diameter typed right, the preview draws the profile again.
    const auto zakladka = [&](const char* nazwa) {
      QTest::mouseClick(strony->tabBar(), Qt::LeftButton, {},
                        strony->tabBar()->tabRect(strony->indexOf(glowne.findChild<QWidget*>(nazwa))).center());
      QCoreApplication::processEvents();
    };
    zakladka("ts_Data");
    wpisz(zen::k_fi, 0, "200");
    QCOMPARE(p.odcinki[0].wezly[0].fi.s1, 200.0);
    zakladka("ts_DrawingPreview");
    UNTIL_VERIFY(tekst_podgladu().size() > 2);
    QVERIFY(form_->Zoombox.current_params.xmax >= form_->podglad.emax.x);
    QVERIFY(form_->Zoombox.current_params.xmin <= form_->podglad.emin.x);
  }
};

ZEN_UI_TEST_MAIN(ReadableEntryTest)

#include "readable_entry_test.moc"

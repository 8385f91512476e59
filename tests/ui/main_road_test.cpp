// What the window shows is what the project computes, driven as a user does:
// the entry rule the side panel names is the one the profile computes by and
// is saved once chosen, a settings read leaves the open project alone, the
// panel shows the node of the current row, a look at the drawing changes
// nothing to save, and a keystroke a number cell cannot take is refused in sight.
#include "configuration/ttopcje.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/columns.h"
#include "program/program.h"
#include "support/examples.h"
#include "ui/application.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "preview_page.h"
#include "test_home.h"
#include "until.h"

namespace {

// Every message box that comes up is read and closed with OK (or No to a
// question), as a user who reads it does.
class Uzytkownik {
public:
  Uzytkownik() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        teksty.push_back(box->text());
        QAbstractButton* b = box->button(odpowiedz);
        if (b == nullptr) b = box->button(QMessageBox::No);
        if (b == nullptr) b = box->button(QMessageBox::Ok);
        if (b == nullptr) b = box->buttons().value(0);
        if (b) b->click();
      }
    });
    timer_.start(20);
  }
  QStringList teksty;
  // The answer given where the box offers it (else No, else OK).
  QMessageBox::StandardButton odpowiedz = QMessageBox::No;

private:
  QTimer timer_;
};

// The first value of `klucz` in a saved project file: the first profile's.
QString pierwsza_wartosc(const std::string& plik, const QByteArray& klucz) {
  QFile f(QString::fromStdString(plik));
  if (!f.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& linia : f.readAll().split('\n'))
    if (linia.startsWith(klucz + "=")) return QString::fromUtf8(linia.mid(klucz.size() + 1)).trimmed();
  return {};
}

// Runs `w_oknie` on the options dialog once it is up (opened by `otworz`).
void w_opcjach(const std::function<void()>& otworz, const std::function<void(QWidget*)>& w_oknie) {
  QTimer czekaj;
  QObject::connect(&czekaj, &QTimer::timeout, [&] {
    QWidget* okno = QApplication::activeModalWidget();
    if (okno == nullptr || okno->findChild<QPushButton*>("b_Default") == nullptr) return;
    czekaj.stop();
    w_oknie(okno);
  });
  czekaj.start(20);
  otworz();
}

struct Okno {
  zen::ui::Application app{{}};
  zen::Program& p;
  zen::TForm1& f;
  zen::ui::MainWindowView& main;
  QTableView* sg1;
  Okno() : p((app.start(), app.program())), f(*p.Form1), main(app.views().main_window()), sg1(main.ts_Data().sg1()) {}

  QAction* akcja(const char* nazwa) const { return main.findChild<QAction*>(nazwa); }
  // The radio buttons of "Wartość wprowadzana ręcznie", in item order.
  QList<QRadioButton*> reczna() const {
    auto* grupa = main.findChild<QGroupBox*>("rg_ManuallyValue");
    return grupa ? grupa->findChildren<QRadioButton*>() : QList<QRadioButton*>{};
  }
  int wybrana() const {
    const auto przyciski = reczna();
    for (int i = 0; i < przyciski.size(); ++i)
      if (przyciski[i]->isChecked()) return i;
    return -1;
  }
  int stala() const { return p.odcinki[p.biezacy_odcinek].stala; }
  // The radio buttons of "Długość" / "Odległość", in item order.
  QList<QRadioButton*> odleglosc() const {
    auto* grupa = main.findChild<QGroupBox*>("rg_ManuallyValueDistance");
    return grupa ? grupa->findChildren<QRadioButton*>() : QList<QRadioButton*>{};
  }
  QTableView* panel() const { return main.ts_Data().sag_Panel(); }
  QString naglowek() const { return main.ts_Data().l_NodeNo()->text(); }
  // The side panel's text of `id` for the current node.
  QString w_panelu(zen::kolumna id) const {
    return panel()->model()->data(panel()->model()->index(f.wiersz_panelu(f.mapa_kolumn[id]) - 1, 2)).toString();
  }
  // Types `tekst` into the side panel's row of `id` and presses Enter.
  void wpisz_w_panelu(zen::kolumna id, const QString& tekst) {
    const QModelIndex idx = panel()->model()->index(f.wiersz_panelu(f.mapa_kolumn[id]) - 1, 2);
    panel()->setFocus();
    panel()->setCurrentIndex(idx);
    QCoreApplication::processEvents();
    panel()->edit(idx);
    auto* editor = qobject_cast<QLineEdit*>(panel()->indexWidget(idx));
    QVERIFY2(editor != nullptr, "no panel editor");
    editor->selectAll();
    QTest::keyClicks(editor, tekst);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  int kolumna(zen::kolumna id) const { return static_cast<int>(f.mapa_kolumn[id]); }
  QString komorka(zen::kolumna id, int wezel) const {
    return sg1->model()->data(sg1->model()->index(wezel, kolumna(id))).toString();
  }
  // Types `tekst` into a cell over what it holds and presses Enter.
  void wpisz(zen::kolumna id, int wezel, const QString& tekst) {
    const QModelIndex idx = sg1->model()->index(wezel, kolumna(id));
    sg1->setFocus();
    sg1->setCurrentIndex(idx);
    QCoreApplication::processEvents();
    sg1->edit(idx);
    auto* editor = qobject_cast<QLineEdit*>(sg1->indexWidget(idx));
    QVERIFY2(editor != nullptr, "no cell editor");
    editor->selectAll();
    QTest::keyClicks(editor, tekst);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  // Three nodes typed from the keyboard, 20 m apart, Down appending each next one.
  void trzy_wezly() {
    for (int i = 0; i < 3; ++i) {
      if (i > 0) {
        sg1->setCurrentIndex(sg1->model()->index(i - 1, kolumna(zen::k_ter)));
        QTest::keyClick(sg1, Qt::Key_Down);
        QCoreApplication::processEvents();
      }
      wpisz(zen::k_ter, i, QString::number(101 - i));
      wpisz(zen::k_fi, i, "200");
      if (i < 2) wpisz(zen::k_dlug, i, "20");
    }
  }
  // The side panel shown (F4) while `co` runs, so its controls can be clicked.
  template <class F>
  void z_panelem(F co) {
    if (!f.p_Panel_Visible) akcja("a_Panel")->trigger();
    QCoreApplication::processEvents();
    co();
    if (f.p_Panel_Visible) akcja("a_Panel")->trigger();
    QCoreApplication::processEvents();
  }
};

}  // namespace

class MainRoadTest : public QObject {
  Q_OBJECT
private slots:
  void theEntryRuleThePanelNamesIsTheOneTheProfileComputesBy() {
    Okno o;
    QVERIFY(zen::test::exposed(&o.main));
    Uzytkownik u;
    QCOMPARE(o.reczna().size(), 4);
    const QString sep(QChar(o.p.okno_opcji->separator));
    // A slope typed at node 2 of a profile typed under "Spadek" is taken.
    const auto spadek_przyjety = [&] {
      o.z_panelem([&] { QCOMPARE(o.wybrana(), 2); });
      QCOMPARE(o.stala(), 2);
      o.trzy_wezly();
      o.wpisz(zen::k_spad, 1, "1" + sep + "5");
      QVERIFY2(u.teksty.isEmpty(), qPrintable(u.teksty.join("\n")));
      QCOMPARE(o.p.odcinki[0].wezly[1].spad, 1.5);
      QCOMPARE(o.komorka(zen::k_spad, 1), "1" + sep + "5");
    };

    // A fresh configuration: "Nowy" names "Spadek", and the profile takes slopes.
    o.akcja("a_ProjectNew")->trigger();
    QCoreApplication::processEvents();
    spadek_przyjety();

    // A project whose profiles take depths: the panel names the depth; after
    // "Nowy" the new profile takes the stored default again.
    QVERIFY(o.f.otworz(zen::test::kopia_przykladu("wodociag-dwa-profile.zen"), false));
    QCoreApplication::processEvents();
    o.z_panelem([&] { QCOMPARE(o.wybrana(), o.stala()); });
    QCOMPARE(o.stala(), 1);
    // The other profile's tab clicked: the panel follows it.
    QTabBar* zakladki = o.main.ts_Data().tab_profile();
    QTest::mouseClick(zakladki, Qt::LeftButton, {}, zakladki->tabRect(1).center());
    QCoreApplication::processEvents();
    QCOMPARE(o.p.biezacy_odcinek, std::uint16_t(1));
    o.z_panelem([&] { QCOMPARE(o.wybrana(), o.stala()); });
    o.akcja("a_ProjectNew")->trigger();
    QCoreApplication::processEvents();
    spadek_przyjety();

    // The panel changed to the depth: a typed depth is taken, a typed slope
    // is refused as computed; back at "Spadek" the slope is taken again.
    o.z_panelem([&] { QTest::mouseClick(o.reczna()[1], Qt::LeftButton); });
    QCOMPARE(o.stala(), 1);
    o.wpisz(zen::k_zag, 1, "2");
    QVERIFY(u.teksty.isEmpty());
    QCOMPARE(o.p.odcinki[0].wezly[1].zag.s1, 2.0);
    o.wpisz(zen::k_spad, 1, "3");
    UNTIL_COMPARE(u.teksty.size(), 1);
    QVERIFY(u.teksty[0].contains("wyliczana"));
    if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::processEvents();
    u.teksty.clear();
    o.z_panelem([&] { o.reczna()[2]->click(); });
    QVERIFY2(u.teksty.isEmpty(), qPrintable(u.teksty.join("\n")));
    QCOMPARE(o.stala(), 2);
    o.wpisz(zen::k_spad, 1, "2");
    QVERIFY(u.teksty.isEmpty());
    QCOMPARE(o.p.odcinki[0].wezly[1].spad, 2.0);
  }

  void lookingAtTheExamplesChangesNothingToSave() {
    for (const char* przyklad : {"kanalizacja-ul-lesna.zen", "wodociag-dwa-profile.zen"}) {
      Okno o;
      Uzytkownik u;
      const std::string plik = zen::test::kopia_przykladu(przyklad);
      QFile zrodlo(QString::fromStdString(plik));
      QVERIFY(o.f.otworz(plik, false));
      // The file as this program saves it (its reals in this locale's form).
      QByteArray jak_byl;
      for (const std::string& kawalek : zen::tekst_pliku_projektu(o.p, plik)) jak_byl += QByteArray::fromStdString(kawalek);
      QAction* zapisz = o.akcja("a_ProjectSave");
      QVERIFY(!zapisz->isEnabled());
      QVERIFY(otworz_strone_podgladu(o.app, 900, 700));
      QVERIFY2(!zapisz->isEnabled(), przyklad);
      QWidget* panel = o.main.findChild<QWidget*>("Zoombox");
      QWidget* podglad = panel ? panel : o.main.findChild<QWidget*>("ts_DrawingPreview");
      QVERIFY(podglad != nullptr);
      // Zoom in and out, pan with the keys, the schematic and back.
      o.akcja("a_Zin")->trigger();
      o.akcja("a_Zout")->trigger();
      for (Qt::Key k : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) QTest::keyClick(podglad, k);
      o.akcja("tb_PreviewScheme")->trigger();
      QCoreApplication::processEvents();
      o.akcja("tb_PreviewProfile")->trigger();
      QCoreApplication::processEvents();
      QVERIFY2(!zapisz->isEnabled(), przyklad);
      // The data page, each profile's tab and back, a cell selected.
      auto* strony = o.main.findChild<QTabWidget*>("PageControl1");
      QTest::mouseClick(strony->tabBar(), Qt::LeftButton, {},
                        strony->tabBar()->tabRect(strony->indexOf(&o.main.ts_Data())).center());
      QTabBar* zakladki = o.main.ts_Data().tab_profile();
      for (int i = zakladki->count() - 1; i >= 0; --i)
        QTest::mouseClick(zakladki, Qt::LeftButton, {}, zakladki->tabRect(i).center());
      QTest::mouseClick(o.sg1->viewport(), Qt::LeftButton, {},
                        o.sg1->visualRect(o.sg1->model()->index(1, 0)).center());
      QCoreApplication::processEvents();
      QVERIFY2(!zapisz->isEnabled(), przyklad);
      QCOMPARE(o.p.flagi_projektu[zen::f_zmodyfikowany], std::uint8_t(0));
      // Leaving asks nothing.
      QCOMPARE(o.f.czy_zapis(), zen::platform::mrNo);
      QVERIFY2(u.teksty.isEmpty(), qPrintable(u.teksty.join("\n")));
      // Saved after the drawing, the project is the file it was.
      QVERIFY(o.f.a_ProjectSaveExecute());
      QVERIFY(zrodlo.open(QIODevice::ReadOnly));
      const QByteArray zapisany = zrodlo.readAll();
      if (zapisany != jak_byl) {
        const QList<QByteArray> a = jak_byl.split('\n');
        const QList<QByteArray> b = zapisany.split('\n');
        for (int i = 0; i < std::min(a.size(), b.size()); ++i)
          QVERIFY2(a[i] == b[i], qPrintable(QString("%1, line %2: %3 <> %4").arg(przyklad).arg(i + 1)
                                                .arg(QString::fromUtf8(a[i]), QString::fromUtf8(b[i]))));
        QCOMPARE(b.size(), a.size());
      }
    }
  }

  // Each choice of the entry rule, a button of the side panel or a double
  // click in a column, is the project's: "Zapisz" is enabled, leaving asks,
  // and the saved file holds it. Reading settings ("Przywróć pierwotną")
  // leaves the open project and its panel alone; "Nowy" takes the stored rule.
  void theEntryRuleChosenIsSavedAndReadingSettingsLeavesTheProjectAlone() {
    Okno o;
    QVERIFY(zen::test::exposed(&o.main));
    Uzytkownik u;
    QAction* zapisz = o.akcja("a_ProjectSave");
    const auto otworz = [&] {
      const std::string plik = zen::test::kopia_przykladu("wodociag-dwa-profile.zen");
      if (!o.f.otworz(plik, false)) return std::string();
      QCoreApplication::processEvents();
      return plik;
    };
    struct Przypadek {
      const char* wybor;
      std::function<void()> klik;
      QByteArray klucz;
      QString wartosc;
    };
    const QList<Przypadek> przypadki = {
        {"Rzędna rury", [&] { o.z_panelem([&] { o.reczna()[0]->click(); }); }, "stala", "0"},
        {"Spadek", [&] { o.z_panelem([&] { o.reczna()[2]->click(); }); }, "stala", "2"},
        {"Wszystkie", [&] { o.z_panelem([&] { o.reczna()[3]->click(); }); }, "stala", "3"},
        {"Odległość", [&] { o.z_panelem([&] { o.odleglosc()[1]->click(); }); },
         "stala_odleglosci", "1"},
        {"a double click in the slope column",
         [&] {
           const QModelIndex i = o.sg1->model()->index(1, o.kolumna(zen::k_spad));
           o.sg1->scrollTo(i);
           QCoreApplication::processEvents();
           QTest::mouseClick(o.sg1->viewport(), Qt::LeftButton, {}, o.sg1->visualRect(i).center());
           QTest::mouseDClick(o.sg1->viewport(), Qt::LeftButton, {}, o.sg1->visualRect(i).center());
         },
         "stala", "2"},
    };
    for (const Przypadek& c : przypadki) {
      const std::string plik = otworz();
      QVERIFY(!plik.empty());
      QVERIFY(!zapisz->isEnabled());
      QCOMPARE(pierwsza_wartosc(plik, c.klucz), c.klucz == "stala" ? QString("1") : QString("0"));
      c.klik();
      QVERIFY2(zapisz->isEnabled(), c.wybor);
      // Leaving asks; the answer Cancel keeps the project open.
      u.teksty.clear();
      u.odpowiedz = QMessageBox::Cancel;
      o.akcja("a_ProjectNew")->trigger();
      QCoreApplication::processEvents();
      u.odpowiedz = QMessageBox::No;
      QVERIFY2(u.teksty.size() == 1 && u.teksty[0].contains("zapisać"), qPrintable(u.teksty.join("\n")));
      QCOMPARE(o.p.plik_projektu, plik);
      // "Zapisz" writes the rule chosen.
      zapisz->trigger();
      QCoreApplication::processEvents();
      QVERIFY2(!zapisz->isEnabled(), c.wybor);
      QCOMPARE(pierwsza_wartosc(plik, c.klucz), c.wartosc);
    }
    u.teksty.clear();

    // The factory settings read into an open project in depth mode: the
    // project, its panel and its file stay as they were.
    const std::string plik = otworz();
    QVERIFY(!plik.empty());
    QCOMPARE(o.stala(), 1);
    w_opcjach([&] { o.akcja("a_Configuration")->trigger(); },
              [&](QWidget* okno) {
                QTest::mouseClick(okno->findChild<QPushButton*>("b_Default"), Qt::LeftButton);
                QTest::mouseClick(okno->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
              });
    QCoreApplication::processEvents();
    QCOMPARE(o.stala(), 1);
    o.z_panelem([&] { QCOMPARE(o.wybrana(), 1); });
    QVERIFY(!zapisz->isEnabled());
    QCOMPARE(o.f.czy_zapis(), zen::platform::mrNo);
    QCOMPARE(pierwsza_wartosc(plik, "stala"), QString("1"));
    // "Nowy" takes the stored rule, "Spadek", and the grid is tinted by it at
    // once: the depth computed like the invert, the terrain entered.
    o.akcja("a_ProjectNew")->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(o.stala(), 2);
    o.z_panelem([&] { QCOMPARE(o.wybrana(), 2); });
    const auto tlo = [&](zen::kolumna id) {
      return o.sg1->model()->data(o.sg1->model()->index(0, o.kolumna(id)), Qt::BackgroundRole).value<QColor>();
    };
    QCOMPARE(tlo(zen::k_zag), tlo(zen::k_dno));
    QVERIFY(tlo(zen::k_zag) != tlo(zen::k_ter));
    QVERIFY2(u.teksty.isEmpty(), qPrintable(u.teksty.join("\n")));
  }

  // Down on the last row appends a node, which the side panel and its header
  // then show; a flow typed into the panel is stored on it.
  void thePanelShowsTheNodeDownAppended() {
    Okno o;
    QVERIFY(zen::test::exposed(&o.main));
    Uzytkownik u;
    QVERIFY(o.f.otworz(zen::test::kopia_przykladu("wodociag-dwa-profile.zen"), false));
    QCoreApplication::processEvents();
    if (!o.f.p_Panel_Visible) o.akcja("a_Panel")->trigger();
    QCoreApplication::processEvents();
    const auto& wezly = o.p.odcinki[o.p.biezacy_odcinek].wezly;
    const int n = static_cast<int>(wezly.size());
    QVERIFY(n > 1);
    const QString sep(QChar(o.p.okno_opcji->separator));
    // The last node's flow typed in the panel.
    QTest::mouseClick(o.sg1->viewport(), Qt::LeftButton, {},
                      o.sg1->visualRect(o.sg1->model()->index(n - 1, o.kolumna(zen::k_ter))).center());
    QCoreApplication::processEvents();
    QCOMPARE(o.naglowek(), QString("Węzeł [%1/%1]:").arg(n));
    o.wpisz_w_panelu(zen::k_flow, "5");
    const double piec = wezly[static_cast<std::size_t>(n - 1)].flow;
    QVERIFY(piec > 0);
    const QString piec_w_panelu = o.w_panelu(zen::k_flow);
    // Down on the last row: the new node is the panel's.
    o.sg1->setFocus();
    QTest::keyClick(o.sg1, Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(static_cast<int>(wezly.size()), n + 1);
    QCOMPARE(o.f.sg1.Row - 2, n);
    UNTIL_COMPARE(o.naglowek(), QString("Węzeł [%1/%1]:").arg(n + 1));
    QVERIFY(o.w_panelu(zen::k_flow) != piec_w_panelu);
    o.wpisz_w_panelu(zen::k_flow, "7");
    QCOMPARE(wezly[static_cast<std::size_t>(n)].flow, piec / 5 * 7);
    QCOMPARE(wezly[static_cast<std::size_t>(n - 1)].flow, piec);
    QCOMPARE(o.naglowek(), QString("Węzeł [%1/%1]:").arg(n + 1));
    QVERIFY2(o.w_panelu(zen::k_flow).startsWith("7"), qPrintable(o.w_panelu(zen::k_flow) + sep));
    QVERIFY2(u.teksty.isEmpty(), qPrintable(u.teksty.join("\n")));
  }

  // Each text typed into a terrain cell is stored as typed or refused with a
  // reason the user sees: a status-bar hint for a keystroke, a message for a
  // committed text.
  void aTypedNumberIsStoredAsTypedOrRefusedInSight() {
    Okno o;
    QVERIFY(zen::test::exposed(&o.main));
    Uzytkownik u;
    QVERIFY(o.f.otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    if (o.f.p_Panel_Visible) o.akcja("a_Panel")->trigger();
    QCoreApplication::processEvents();
    const QString sep(QChar(o.p.okno_opcji->separator));
    const QString przed = o.komorka(zen::k_ter, 0);
    struct Przypadek {
      QString tekst;
      QString pokazany;   // the cell afterwards; empty: as it was
      QString podpowiedz; // a part of the status-bar hint; empty: none
      QString komunikat;  // a part of the message; empty: none
    };
    const QList<Przypadek> przypadki = {
        {"1e9", "19" + sep + "00", "\"e\"", {}},
        {"abc", {}, "\"c\"", {}},
        {"-", {}, {}, "-"},
        {"1" + sep + "2" + sep + "3", "1" + sep + "23", "separator", {}},
        {"100000", {}, {}, "100000"},
    };
    for (const Przypadek& c : przypadki) {
      // Each case starts from the value the file holds.
      o.wpisz(zen::k_ter, 0, przed);
      u.teksty.clear();
      o.f.t_HintsTimer();
      o.wpisz(zen::k_ter, 0, c.tekst);
      const QString bar = o.main.Bar()->text();
      QCOMPARE(o.komorka(zen::k_ter, 0), c.pokazany.isEmpty() ? przed : c.pokazany);
      if (c.podpowiedz.isEmpty()) QVERIFY2(bar.isEmpty(), qPrintable(c.tekst + ": " + bar));
      else QVERIFY2(bar.contains(c.podpowiedz), qPrintable(c.tekst + ": " + bar));
      if (c.komunikat.isEmpty()) {
        QVERIFY2(u.teksty.isEmpty(), qPrintable(c.tekst + ": " + u.teksty.join("\n")));
      } else {
        UNTIL_COMPARE(u.teksty.size(), 1);
        QVERIFY2(u.teksty[0].contains(c.komunikat), qPrintable(u.teksty[0]));
        QVERIFY2(!u.teksty[0].endsWith(".."), qPrintable(u.teksty[0]));
      }
    }
  }
};

ZEN_UI_TEST_MAIN(MainRoadTest)

#include "main_road_test.moc"

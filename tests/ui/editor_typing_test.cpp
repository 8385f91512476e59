// Every placed-list editor, opened from the main window's command, takes
// typing the same way: the first letters of a node's name typed into the node
// column show the suggestion list at that node, and Enter places the entry
// there. The crossings editor's number cells pass its key filter, and Enter
// commits a cell and moves to the next column.
#include "annotations/ttboundarydesc.h"
#include "annotations/ttcopy.h"
#include "annotations/ttkolizje.h"
#include "annotations/ttordinates.h"
#include "annotations/ttoslonowe.h"
#include "annotations/ttprzekroje.h"
#include "annotations/ttterraindesc.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/views.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "test_home.h"
#include "three_nodes.h"
#include "until.h"

#include <functional>
#include <memory>

namespace {

// The node of each placed entry of the current profile (0: not placed).
template <class Lista>
std::vector<int> wezly(const Lista& lista) {
  std::vector<int> w;
  for (const auto& e : lista) w.push_back(e.wezel_id);
  return w;
}

}  // namespace

class EditorTypingTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;

  // Profile 0: nodes "Alfa", "Beta", "Gamma" at 0, 40 and 80 m, nothing placed.
  zen::Program& profil() {
    zen::Program& p = app_->program();
    zen::odcinek& o = p.odcinki.at(0);
    trzy_wezly(p, o, {"Alfa", "Beta", "Gamma"});
    o.kolizje.clear();
    o.oslonowe.clear();
    o.przekroje.clear();
    o.opisy_terenu.clear();
    o.granice.clear();
    o.rzedne.clear();
    p.biezacy_odcinek = 0;
    return p;
  }

  // Triggers the main window's command `akcja` and runs `w_oknie` inside the
  // dialog it opens; the dialog is closed with Escape after it. False when no
  // dialog opened.
  bool w_edytorze(const char* akcja, const std::function<void(QDialog*)>& w_oknie) {
    QWidget& glowne = app_->views().main_window();
    auto* a = glowne.findChild<QAction*>(akcja);
    if (a == nullptr) return false;
    bool otwarty = false;
    QTimer::singleShot(0, this, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (d == nullptr) return;
      otwarty = true;
      w_oknie(d);
      auto* sag = d->findChild<QTableWidget*>("sag");
      if (sag && d->isVisible()) {
        sag->setFocus();
        QTest::keyClick(sag, Qt::Key_Escape);
      }
      if (d->isVisible()) d->reject();
    });
    a->trigger();
    return otwarty;
  }

  // Clicks cell (row, col) of the grid as a user does.
  static void kliknij(QTableWidget* sag, int row, int col) {
    sag->scrollToItem(sag->item(row, col));
    const QRect r = sag->visualItemRect(sag->item(row, col));
    QTest::mouseClick(sag->viewport(), Qt::LeftButton, {}, r.center());
  }

  // Types `tekst` into the cell the grid has current: the first key opens
  // the cell editor, the rest go to it.
  static QLineEdit* pisz(QTableWidget* sag, const QString& tekst) {
    // The editor of a cell left before is gone first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::keyClick(sag, tekst.at(0).toLatin1());
    auto* e = sag->findChild<QLineEdit*>();
    if (e == nullptr) return nullptr;
    for (int i = 1; i < tekst.size(); ++i) QTest::keyClick(e, tekst.at(i).toLatin1());
    return e;
  }

private slots:
  void initTestCase() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
  }
  void cleanupTestCase() { app_.reset(); }

  void typedNodePlacesTheEntry_data() {
    QTest::addColumn<QString>("akcja");
    QTest::addColumn<int>("kolumna");
    QTest::newRow("crossings") << "a_Crossing" << 4;
    QTest::newRow("casing pipes") << "a_ProtectingTubes" << 5;
    QTest::newRow("cross-sections") << "a_CrossSections" << 1;
    QTest::newRow("terrain descriptions") << "a_TerrainDescription" << 4;
    QTest::newRow("plot boundaries") << "a_BoundaryDescription" << 3;
    QTest::newRow("additional ordinates") << "a_Ordinates" << 4;
  }
  void typedNodePlacesTheEntry() {
    QFETCH(QString, akcja);
    QFETCH(int, kolumna);
    zen::Program& p = profil();
    const zen::odcinek& o = p.odcinki[0];
    QString podpowiedz;
    bool lista_widoczna = false;
    const bool otwarty = w_edytorze(akcja.toLatin1().constData(), [&](QDialog* d) {
      QVERIFY(zen::test::exposed(d));
      auto* sag = d->findChild<QTableWidget*>("sag");
      QVERIFY(sag != nullptr);
      kliknij(sag, 2, kolumna);
      QCOMPARE(sag->currentColumn(), kolumna);
      QLineEdit* e = pisz(sag, "Be");
      QVERIFY(e != nullptr);
      auto* lista = d->findChild<QListWidget*>("lb_listy");
      QVERIFY(lista != nullptr);
      lista_widoczna = lista->isVisible();
      if (lista->currentItem()) podpowiedz = lista->currentItem()->text();
      QTest::keyClick(e, Qt::Key_Return);
    });
    QVERIFY2(otwarty, qPrintable(akcja));
    QVERIFY2(lista_widoczna, qPrintable(akcja));
    QVERIFY2(podpowiedz.startsWith("Beta"), qPrintable(podpowiedz));
    // The entry stands at node "Beta" (id 2).
    const std::vector<int> umieszczone = akcja == "a_Crossing"             ? wezly(o.kolizje)
                                         : akcja == "a_ProtectingTubes"    ? wezly(o.oslonowe)
                                         : akcja == "a_CrossSections"      ? wezly(o.przekroje)
                                         : akcja == "a_TerrainDescription" ? wezly(o.opisy_terenu)
                                         : akcja == "a_BoundaryDescription" ? wezly(o.granice)
                                                                            : wezly(o.rzedne);
    QCOMPARE(umieszczone, std::vector<int>{2});
  }

  // Text typed over a cell and dropped with Esc leaves the cell showing, and
  // Ctrl+C copying, what the entry holds, in every editor.
  void escShowsTheEntryAgain_data() {
    QTest::addColumn<QString>("akcja");
    QTest::addColumn<int>("kolumna");
    QTest::newRow("crossings") << "a_Crossing" << 3;
    QTest::newRow("casing pipes") << "a_ProtectingTubes" << 4;
    QTest::newRow("cross-sections") << "a_CrossSections" << 0;
    QTest::newRow("terrain descriptions") << "a_TerrainDescription" << 1;
    QTest::newRow("plot boundaries") << "a_BoundaryDescription" << 1;
    QTest::newRow("additional ordinates") << "a_Ordinates" << 2;
  }
  void escShowsTheEntryAgain() {
    QFETCH(QString, akcja);
    QFETCH(int, kolumna);
    zen::Program& p = profil();
    zen::odcinek& o = p.odcinki[0];
    // One entry at node "Beta" whose text is "stary".
    const auto umiesc = [](auto& lista) {
      lista.resize(1);
      lista[0].wezel_id = 2;
      lista[0].odleglosc = 5;
    };
    const std::string stary = "stary";
    if (akcja == "a_Crossing") umiesc(o.kolizje), o.kolizje[0].opis = stary, o.kolizje[0].medium = "gaz";
    if (akcja == "a_ProtectingTubes") umiesc(o.oslonowe), o.oslonowe[0].opis = stary;
    if (akcja == "a_CrossSections") umiesc(o.przekroje), o.przekroje[0].nazwa = stary;
    if (akcja == "a_TerrainDescription") umiesc(o.opisy_terenu), o.opisy_terenu[0].opis = stary;
    if (akcja == "a_BoundaryDescription") umiesc(o.granice), o.granice[0].opis_lewy = stary;
    if (akcja == "a_Ordinates") umiesc(o.rzedne), o.rzedne[0].opis = stary;
    const auto zapisany = [&]() -> std::string {
      if (akcja == "a_Crossing") return o.kolizje.at(0).opis;
      if (akcja == "a_ProtectingTubes") return o.oslonowe.at(0).opis;
      if (akcja == "a_CrossSections") return o.przekroje.at(0).nazwa;
      if (akcja == "a_TerrainDescription") return o.opisy_terenu.at(0).opis;
      if (akcja == "a_BoundaryDescription") return o.granice.at(0).opis_lewy;
      return o.rzedne.at(0).opis;
    };
    QString przed, po_esc, skopiowany;
    const bool otwarty = w_edytorze(akcja.toLatin1().constData(), [&](QDialog* d) {
      QVERIFY(zen::test::exposed(d));
      auto* sag = d->findChild<QTableWidget*>("sag");
      QVERIFY(sag != nullptr);
      przed = sag->item(2, kolumna)->text();
      kliknij(sag, 2, kolumna);
      QLineEdit* e = pisz(sag, "zzz");
      QVERIFY(e != nullptr);
      QCOMPARE(e->text(), QString("zzz"));
      QTest::keyClick(e, Qt::Key_Escape);
      UNTIL_VERIFY(sag->findChild<QLineEdit*>() == nullptr || !sag->findChild<QLineEdit*>()->isVisible());
      QCoreApplication::processEvents();
      po_esc = sag->item(2, kolumna)->text();
      QApplication::clipboard()->clear();
      QTest::keyClick(sag, Qt::Key_C, Qt::ControlModifier);
      skopiowany = QApplication::clipboard()->text().trimmed();
    });
    QVERIFY2(otwarty, qPrintable(akcja));
    QCOMPARE(przed, QString::fromStdString(stary));
    QCOMPARE(zapisany(), stary);
    QCOMPARE(po_esc, QString::fromStdString(stary));
    QCOMPARE(skopiowany, QString::fromStdString(stary));
  }

  // The crossings editor: "1.5.5" is refused as typed, Enter commits and
  // moves to the next column; under a medium filter "Wstaw" and the moves
  // are off.
  void crossingCellsFilterKeysAndEnterMovesOn() {
    zen::Program& p = profil();
    const zen::odcinek& o = p.odcinki[0];
    QString wpisane;
    int kolumna_po = -1;
    bool wstaw_pod_filtrem = true, w_gore_pod_filtrem = true;
    const bool otwarty = w_edytorze("a_Crossing", [&](QDialog* d) {
      QVERIFY(zen::test::exposed(d));
      auto* sag = d->findChild<QTableWidget*>("sag");
      QVERIFY(sag != nullptr);
      kliknij(sag, 2, 0);
      QLineEdit* e = pisz(sag, "gaz");
      QVERIFY(e != nullptr);
      QTest::keyClick(e, Qt::Key_Return);
      UNTIL_COMPARE(sag->currentColumn(), 1);
      e = pisz(sag, "1.5.5");
      QVERIFY(e != nullptr);
      wpisane = e->text();
      QTest::keyClick(e, Qt::Key_Return);
      kolumna_po = sag->currentColumn();
      // A medium filter typed in hides no entry but makes the list partial.
      auto* medium = d->findChild<QComboBox*>("cb_medium");
      QVERIFY(medium != nullptr);
      medium->setFocus();
      QTest::keyClicks(medium, "ga");
      auto* wstaw = d->findChild<QToolButton*>("tb_CrossingAdd");
      auto* w_gore = d->findChild<QToolButton*>("tb_MoveItemUp");
      QVERIFY(wstaw && w_gore);
      wstaw_pod_filtrem = wstaw->isEnabled();
      w_gore_pod_filtrem = w_gore->isEnabled();
      QTest::keyClick(medium, Qt::Key_Backspace);
      QTest::keyClick(medium, Qt::Key_Backspace);
    });
    QVERIFY(otwarty);
    QVERIFY2(wpisane == "1,55" || wpisane == "1.55", qPrintable(wpisane));
    UNTIL_COMPARE(kolumna_po, 2);
    QCOMPARE(o.kolizje.size(), std::size_t{1});
    QCOMPARE(o.kolizje[0].medium, std::string("gaz"));
    QCOMPARE(o.kolizje[0].srednica, 1.55);
    QVERIFY(!wstaw_pod_filtrem);
    QVERIFY(!w_gore_pod_filtrem);
  }

  // A node typed into the crossings editor's "Węzeł" and left with Tab: the
  // name of a node of the profile places the crossing there, an emptied cell
  // takes it off its node, any other text is refused with a line in the
  // status bar and the cell shows again the node the crossing keeps.
  void typedCrossingNodeIsTakenOrRefused_data() {
    QTest::addColumn<QString>("tekst");  // empty: a letter typed and erased
    QTest::addColumn<int>("wezel");
    QTest::addColumn<QString>("komorka");
    QTest::addColumn<QString>("status");
    QTest::newRow("a node's name") << "Beta" << 2 << "Beta" << "";
    QTest::newRow("an unknown name") << "Zeta" << 1 << "Alfa"
                                     << QString::fromUtf8("Nie ma w profilu węzła \"Zeta\": wybierz węzeł z listy (F2).");
    QTest::newRow("empty") << "" << 0 << "" << "";
  }
  void typedCrossingNodeIsTakenOrRefused() {
    QFETCH(QString, tekst);
    QFETCH(int, wezel);
    QFETCH(QString, komorka);
    QFETCH(QString, status);
    zen::Program& p = profil();
    zen::kolizja k;
    k.medium = "gaz";
    k.wezel_id = 1;
    k.odleglosc = 5;
    p.odcinki[0].kolizje = {k};
    QString przed, po, pasek;
    const bool otwarty = w_edytorze("a_Crossing", [&](QDialog* d) {
      QVERIFY(zen::test::exposed(d));
      auto* sag = d->findChild<QTableWidget*>("sag");
      auto* sb = d->findChild<QLabel*>("sb_Hint");
      QVERIFY(sag != nullptr && sb != nullptr);
      przed = sag->item(2, 4)->text();
      kliknij(sag, 2, 4);
      QLineEdit* e = pisz(sag, tekst.isEmpty() ? QString("x") : tekst);
      QVERIFY(e != nullptr);
      if (tekst.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
      QCOMPARE(e->text(), tekst);
      // Tab commits the cell and opens the next one, which Esc leaves as it was.
      QTest::keyClick(e, Qt::Key_Tab);
      QCOMPARE(sag->currentColumn(), 5);
      QCoreApplication::processEvents();
      for (QLineEdit* nastepny : sag->findChildren<QLineEdit*>())
        if (nastepny->isVisible()) QTest::keyClick(nastepny, Qt::Key_Escape);
      UNTIL_COMPARE(sag->item(2, 4)->text(), komorka);
      po = sag->item(2, 4)->text();
      pasek = sb->text();
    });
    QVERIFY(otwarty);
    QCOMPARE(przed, QString("Alfa"));
    QCOMPARE(po, komorka);
    QCOMPARE(pasek, status);
    QCOMPARE(p.odcinki[0].kolizje.size(), std::size_t{1});
    QCOMPARE(int(p.odcinki[0].kolizje[0].wezel_id), wezel);
  }

  // The same in the other placed-list editors: each one's node cell takes a
  // node's name, an emptied cell takes the entry off its node, and any other
  // text is refused with the same line in its status bar.
  void typedNodeIsTakenOrRefusedInEveryEditor_data() {
    QTest::addColumn<QString>("akcja");
    QTest::addColumn<int>("kolumna");
    QTest::addColumn<QString>("tekst");  // empty: a letter typed and erased
    QTest::addColumn<int>("wezel");
    QTest::addColumn<QString>("komorka");
    QTest::addColumn<QString>("status");
    const QString odmowa = QString::fromUtf8("Nie ma w profilu węzła \"Zeta\": wybierz węzeł z listy (F2).");
    const std::pair<const char*, int> edytory[] = {{"a_ProtectingTubes", 5},     {"a_CrossSections", 1},
                                                   {"a_TerrainDescription", 4}, {"a_BoundaryDescription", 3},
                                                   {"a_Ordinates", 4}};
    for (const auto& [akcja, kolumna] : edytory) {
      QTest::addRow("%s: a node's name", akcja) << akcja << kolumna << "Beta" << 2 << "Beta" << "";
      QTest::addRow("%s: an unknown name", akcja) << akcja << kolumna << "Zeta" << 1 << "Alfa" << odmowa;
      QTest::addRow("%s: empty", akcja) << akcja << kolumna << "" << 0 << "" << "";
    }
  }
  void typedNodeIsTakenOrRefusedInEveryEditor() {
    QFETCH(QString, akcja);
    QFETCH(int, kolumna);
    QFETCH(QString, tekst);
    QFETCH(int, wezel);
    QFETCH(QString, komorka);
    QFETCH(QString, status);
    zen::Program& p = profil();
    zen::odcinek& o = p.odcinki[0];
    // One entry 5 m after "Alfa".
    const auto jeden = [](auto& lista) {
      lista.emplace_back();
      lista.back().wezel_id = 1;
      lista.back().odleglosc = 5;
    };
    if (akcja == "a_ProtectingTubes") jeden(o.oslonowe);
    else if (akcja == "a_CrossSections") jeden(o.przekroje);
    else if (akcja == "a_TerrainDescription") jeden(o.opisy_terenu);
    else if (akcja == "a_BoundaryDescription") jeden(o.granice);
    else jeden(o.rzedne);
    QString przed, po, pasek;
    const bool otwarty = w_edytorze(akcja.toLatin1().constData(), [&](QDialog* d) {
      QVERIFY(zen::test::exposed(d));
      auto* sag = d->findChild<QTableWidget*>("sag");
      auto* sb = d->findChild<QLabel*>("sb_Hint");
      QVERIFY(sag != nullptr && sb != nullptr);
      przed = sag->item(2, kolumna)->text();
      kliknij(sag, 2, kolumna);
      QLineEdit* e = pisz(sag, tekst.isEmpty() ? QString("x") : tekst);
      QVERIFY(e != nullptr);
      if (tekst.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
      QCOMPARE(e->text(), tekst);
      // Tab commits the cell and opens the next one, which Esc leaves as it was.
      QTest::keyClick(e, Qt::Key_Tab);
      QCOMPARE(sag->currentColumn(), kolumna + 1);
      QCoreApplication::processEvents();
      for (QLineEdit* nastepny : sag->findChildren<QLineEdit*>())
        if (nastepny->isVisible()) QTest::keyClick(nastepny, Qt::Key_Escape);
      UNTIL_COMPARE(sag->item(2, kolumna)->text(), komorka);
      po = sag->item(2, kolumna)->text();
      pasek = sb->text();
    });
    QVERIFY2(otwarty, qPrintable(akcja));
    QCOMPARE(przed, QString("Alfa"));
    QCOMPARE(po, komorka);
    QCOMPARE(pasek, status);
    const std::vector<int> umieszczone = akcja == "a_ProtectingTubes"      ? wezly(o.oslonowe)
                                         : akcja == "a_CrossSections"      ? wezly(o.przekroje)
                                         : akcja == "a_TerrainDescription" ? wezly(o.opisy_terenu)
                                         : akcja == "a_BoundaryDescription" ? wezly(o.granice)
                                                                            : wezly(o.rzedne);
    QCOMPARE(umieszczone, std::vector<int>{wezel});
  }

  // A node cell typed into and emptied again, then Enter (or Escape, then
  // Enter): the suggestion list shows with no node chosen, and Enter takes
  // the entry off its node where it stands; it never lands at the first node.
  void emptiedNodeCellWithEnterClearsTheNode_data() {
    QTest::addColumn<QString>("akcja");
    QTest::addColumn<int>("kolumna");
    QTest::addColumn<bool>("escape");
    const std::pair<const char*, int> edytory[] = {{"a_Crossing", 4},           {"a_ProtectingTubes", 5},
                                                   {"a_CrossSections", 1},      {"a_TerrainDescription", 4},
                                                   {"a_BoundaryDescription", 3}, {"a_Ordinates", 4}};
    for (const auto& [akcja, kolumna] : edytory) {
      QTest::addRow("%s: emptied, Enter", akcja) << akcja << kolumna << false;
      QTest::addRow("%s: emptied, Escape, Enter", akcja) << akcja << kolumna << true;
    }
  }
  void emptiedNodeCellWithEnterClearsTheNode() {
    QFETCH(QString, akcja);
    QFETCH(int, kolumna);
    QFETCH(bool, escape);
    zen::Program& p = profil();
    zen::odcinek& o = p.odcinki[0];
    // One entry 5 m after "Beta" (node 2, at 40 m).
    const auto jeden = [](auto& lista) {
      lista.emplace_back();
      lista.back().wezel_id = 2;
      lista.back().odl_wezla = 40;
      lista.back().odleglosc = 5;
    };
    if (akcja == "a_Crossing") {
      jeden(o.kolizje);
      o.kolizje.back().medium = "gaz";
    } else if (akcja == "a_ProtectingTubes") jeden(o.oslonowe);
    else if (akcja == "a_CrossSections") jeden(o.przekroje);
    else if (akcja == "a_TerrainDescription") jeden(o.opisy_terenu);
    else if (akcja == "a_BoundaryDescription") jeden(o.granice);
    else jeden(o.rzedne);
    QString przed, po = "?";
    bool nic_nie_wybrane = false;
    const bool otwarty = w_edytorze(akcja.toLatin1().constData(), [&](QDialog* d) {
      QVERIFY(zen::test::exposed(d));
      auto* sag = d->findChild<QTableWidget*>("sag");
      auto* lista = d->findChild<QListWidget*>("lb_listy");
      QVERIFY(sag != nullptr && lista != nullptr);
      przed = sag->item(2, kolumna)->text();
      kliknij(sag, 2, kolumna);
      QLineEdit* e = pisz(sag, "G");
      QVERIFY(e != nullptr);
      QTest::keyClick(e, Qt::Key_Backspace);
      QCOMPARE(e->text(), QString());
      nic_nie_wybrane = !lista->isVisible() || lista->currentRow() < 0;
      if (escape) QTest::keyClick(e, Qt::Key_Escape);
      QTest::keyClick(e, Qt::Key_Return);
      // The editor closes either way; the grid then shows what was stored.
      const QPointer<QLineEdit> edytor(e);
      UNTIL_VERIFY(edytor.isNull() || !edytor->isVisible());
      zen::test::settle();
      po = sag->item(2, kolumna)->text();
    });
    QVERIFY2(otwarty, qPrintable(akcja));
    QCOMPARE(przed, QString("Beta"));
    QCOMPARE(po, QString());
    // Off its node, where it stood: 45 m along the profile.
    const auto polozenie = [](const auto& lista) {
      return lista.size() == 1 ? std::pair<int, double>(lista[0].wezel_id, lista[0].odl_wezla + lista[0].odleglosc)
                               : std::pair<int, double>(-1, 0.0);
    };
    const std::pair<int, double> wpis = akcja == "a_Crossing"              ? polozenie(o.kolizje)
                                        : akcja == "a_ProtectingTubes"     ? polozenie(o.oslonowe)
                                        : akcja == "a_CrossSections"       ? polozenie(o.przekroje)
                                        : akcja == "a_TerrainDescription"  ? polozenie(o.opisy_terenu)
                                        : akcja == "a_BoundaryDescription" ? polozenie(o.granice)
                                                                           : polozenie(o.rzedne);
    QCOMPARE(wpis, (std::pair<int, double>(0, 45.0)));
    QVERIFY(nic_nie_wybrane);
  }

  // The node chooser of a crossing's link takes a number only in its distance box.
  void chooserDistanceTakesANumberOnly() {
    zen::Program& p = profil();
    zen::kolizja k;
    k.medium = "gaz";
    k.wezel_id = 1;
    p.odcinki[0].kolizje = {k};
    p.tkolizje->przygotuj_wezly();
    p.tkolizje->odswiez_kolizje(0);
    p.tkolizje->sag.Row = 2;
    auto* wybor = qobject_cast<QDialog*>(app_->views().view_of(*p.tcopy));
    QVERIFY(wybor != nullptr);
    QString wpisane;
    QTimer::singleShot(0, wybor, [&] {
      auto* odl = wybor->findChild<QLineEdit*>("e_DistanceToCrossing");
      if (odl != nullptr && odl->isVisible()) {
        odl->setFocus();
        odl->selectAll();
        QTest::keyClicks(odl, "-1.5.5x");
        wpisane = odl->text();
      }
      wybor->reject();
    });
    p.tcopy->pokaz(zen::CelWyboru::kolizja);
    QVERIFY2(wpisane == "-1,55" || wpisane == "-1.55", qPrintable(wpisane));
  }
};

ZEN_UI_TEST_MAIN(EditorTypingTest)

#include "editor_typing_test.moc"

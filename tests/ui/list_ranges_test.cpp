// Every placed-list editor, opened from the main window's command, copies
// what the user selected with the mouse or the keyboard: a drag over 2×2
// cells, a click and a Shift+click across columns, Ctrl+A, or a click on a
// column's title; Ctrl+C then puts exactly those cells (for the title, the
// column from its first entry down) on the clipboard as TAB-separated rows
// ending CR LF, and the grid shows that range selected.
#include "annotations/ttboundarydesc.h"
#include "annotations/ttkolizje.h"
#include "annotations/ttordinates.h"
#include "annotations/ttoslonowe.h"
#include "annotations/ttprzekroje.h"
#include "annotations/ttterraindesc.h"
#include "model/project.h"
#include "platform/string_grid.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/views.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "test_home.h"
#include "three_nodes.h"
#include "until.h"

#include <functional>
#include <memory>
#include <string>

namespace {

enum class Gest { przeciagniecie, shift_klik, wszystko, tytul };

// Three entries 5, 10 and 15 m after the first node, each with `tekst(i)`
// set by `pole` into the field shown left of the node column.
template <class Lista, class Pole>
void trzy_wpisy(Lista& lista, Pole pole) {
  lista.clear();
  for (int i = 0; i < 3; ++i) {
    lista.emplace_back();
    lista.back().wezel_id = 1;
    lista.back().odleglosc = 5.0 * (i + 1);
    pole(lista.back(), i);
  }
}

// The clipboard text of grid cells `z` as the user sees them copied: a TAB
// after each cell of a range wider than a column, CR LF after each row, the
// end trimmed of breaks.
QString oczekiwany(const zen::TStringGrid& g, const zen::TGridRect& z) {
  QString t;
  for (int r = z.Top; r <= z.Bottom; ++r) {
    for (int c = z.Left; c <= z.Right; ++c) {
      t += QString::fromStdString(g.cell(c, r));
      if (z.Left != z.Right) t += '\t';
    }
    t += "\r\n";
  }
  while (!t.isEmpty() && t.back() <= QChar(' ')) t.chop(1);
  return t;
}

// The bounds of the cells table `t` shows selected.
zen::TGridRect pokazany_zakres(const QTableWidget* t) {
  const QModelIndexList z = t->selectionModel()->selectedIndexes();
  if (z.isEmpty()) return {-1, -1, -1, -1};
  zen::TGridRect r{z.front().column(), z.front().row(), z.front().column(), z.front().row()};
  for (const QModelIndex& i : z) {
    r.Left = std::min(r.Left, i.column());
    r.Right = std::max(r.Right, i.column());
    r.Top = std::min(r.Top, i.row());
    r.Bottom = std::max(r.Bottom, i.row());
  }
  return r;
}

}  // namespace

namespace QTest {
template <>
char* toString(const zen::TGridRect& r) {
  return qstrdup(QString("(%1,%2)-(%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom).toLatin1().constData());
}
}  // namespace QTest

class ListRangesTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;

  // Triggers the main window's command `akcja` and runs `w_oknie` inside the
  // dialog it opens, then closes it. False when no dialog opened.
  bool w_edytorze(const QString& akcja, const std::function<void(QDialog*)>& w_oknie) {
    auto* a = app_->views().main_window().findChild<QAction*>(akcja);
    if (a == nullptr) return false;
    bool otwarty = false;
    QTimer::singleShot(0, this, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (d == nullptr) return;
      otwarty = true;
      w_oknie(d);
      if (d->isVisible()) d->reject();
    });
    a->trigger();
    return otwarty;
  }

  static QPoint srodek(QTableWidget* sag, int row, int col) {
    sag->scrollToItem(sag->item(row, col));
    return sag->visualItemRect(sag->item(row, col)).center();
  }

  // The editor's list filled with three entries and its grid.
  const zen::TStringGrid* przygotuj(const QString& akcja) {
    zen::Program& p = app_->program();
    zen::odcinek& o = p.odcinki.at(0);
    trzy_wezly(p, o, {"Alfa", "Beta", "Gamma"});
    p.biezacy_odcinek = 0;
    const auto nr = [](int i) { return std::string(1, static_cast<char>('A' + i)); };
    if (akcja == "a_Crossing") {
      trzy_wpisy(o.kolizje, [&](zen::kolizja& k, int i) {
        k.medium = "gaz";
        k.opis = "opis " + nr(i);
      });
      return &p.tkolizje->sag;
    }
    if (akcja == "a_ProtectingTubes") {
      trzy_wpisy(o.oslonowe, [&](zen::oslonowa& r, int i) { r.opis = "rura " + nr(i); });
      return &p.toslonowe->sag;
    }
    if (akcja == "a_TerrainDescription") {
      trzy_wpisy(o.opisy_terenu, [](zen::teren_opis& t, int i) { t.dlugosc = i + 1; });
      return &p.tTerrainDesc->sag;
    }
    if (akcja == "a_CrossSections") {
      trzy_wpisy(o.przekroje, [&](zen::przekroj& s, int i) { s.nazwa = "P" + nr(i); });
      return &p.tprzekroje->sag;
    }
    if (akcja == "a_BoundaryDescription") {
      trzy_wpisy(o.granice, [&](zen::granica_opis& g, int i) { g.opis_prawy = "dz. " + nr(i); });
      return &p.tBoundaryDesc->sag;
    }
    trzy_wpisy(o.rzedne, [](zen::rzedne_npm& r, int i) {
      r.linia = 0;
      r.para = {101.0 + i, 101.0 + i};
    });
    return &p.tOrdinates->sag;
  }

private slots:
  void initTestCase() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
  }
  void cleanupTestCase() { app_.reset(); }

  // `kolumna`: the editor's node column; the one before it holds each
  // entry's own text and the one after it the distance.
  void ctrlCCopiesTheRangeTheUserSelected_data() {
    QTest::addColumn<QString>("akcja");
    QTest::addColumn<int>("kolumna");
    QTest::addColumn<int>("gest");
    const std::pair<const char*, int> edytory[] = {{"a_Crossing", 4},           {"a_ProtectingTubes", 5},
                                                   {"a_TerrainDescription", 4}, {"a_CrossSections", 1},
                                                   {"a_BoundaryDescription", 3}, {"a_Ordinates", 4}};
    const std::pair<const char*, Gest> gesty[] = {{"a drag over 2x2 cells", Gest::przeciagniecie},
                                                  {"a Shift+click across columns", Gest::shift_klik},
                                                  {"Ctrl+A", Gest::wszystko},
                                                  {"a title click", Gest::tytul}};
    for (const auto& [akcja, kolumna] : edytory)
      for (const auto& [nazwa, gest] : gesty)
        QTest::addRow("%s: %s", akcja, nazwa) << akcja << kolumna << static_cast<int>(gest);
  }
  void ctrlCCopiesTheRangeTheUserSelected() {
    QFETCH(QString, akcja);
    QFETCH(int, kolumna);
    QFETCH(int, gest);
    const zen::TStringGrid* g = przygotuj(akcja);
    QString schowek, oczekiwane, tytul;
    zen::TGridRect zakres{}, widoczny{};
    bool pelne = true;
    const bool otwarty = w_edytorze(akcja, [&](QDialog* d) {
      QVERIFY(zen::test::exposed(d));
      auto* sag = d->findChild<QTableWidget*>("sag");
      QVERIFY(sag != nullptr);
      QCOMPARE(sag->rowCount(), 5);
      QWidget* v = sag->viewport();
      const int k = kolumna;
      switch (static_cast<Gest>(gest)) {
        case Gest::przeciagniecie:
          zakres = {k, 2, k + 1, 3};
          QTest::mousePress(v, Qt::LeftButton, {}, srodek(sag, 2, k));
          zen::test::settle();
          QTest::mouseMove(v, srodek(sag, 3, k + 1));
          zen::test::settle();
          QTest::mouseRelease(v, Qt::LeftButton, {}, srodek(sag, 3, k + 1));
          break;
        case Gest::shift_klik:
          zakres = {k - 1, 2, k + 1, 3};
          QTest::mouseClick(v, Qt::LeftButton, {}, srodek(sag, 2, k - 1));
          zen::test::settle();
          QTest::mouseClick(v, Qt::LeftButton, Qt::ShiftModifier, srodek(sag, 3, k + 1));
          break;
        case Gest::wszystko:
          zakres = {0, 2, sag->columnCount() - 1, 4};
          QTest::mouseClick(v, Qt::LeftButton, {}, srodek(sag, 3, k));
          zen::test::settle();
          QTest::keyClick(sag, Qt::Key_A, Qt::ControlModifier);
          break;
        case Gest::tytul:
          zakres = {k + 1, 2, k + 1, 4};
          tytul = sag->item(0, k + 1)->text();
          QTest::mouseClick(v, Qt::LeftButton, {}, srodek(sag, 0, k + 1));
          break;
      }
      zen::test::settle();
      widoczny = pokazany_zakres(sag);
      for (int r = zakres.Top; r <= zakres.Bottom; ++r)
        for (int c = zakres.Left; c <= zakres.Right && static_cast<Gest>(gest) != Gest::wszystko; ++c)
          pelne = pelne && !g->cell(c, r).empty();
      oczekiwane = oczekiwany(*g, zakres);
      QApplication::clipboard()->clear();
      QTest::keyClick(sag, Qt::Key_C, Qt::ControlModifier);
      schowek = QApplication::clipboard()->text();
    });
    QVERIFY2(otwarty, qPrintable(akcja));
    QCOMPARE(widoczny, zakres);
    QVERIFY(pelne);
    QCOMPARE(schowek, oczekiwane);
    // Never a title: the column copied starts at its first entry.
    if (!tytul.isEmpty()) QVERIFY2(!schowek.contains(tytul), qPrintable(schowek));
    QCOMPARE(schowek.count("\r\n"), zakres.Bottom - zakres.Top);
    // The drag starts on the node cell of the first entry.
    if (static_cast<Gest>(gest) == Gest::przeciagniecie) QVERIFY2(schowek.startsWith("Alfa\t"), qPrintable(schowek));
  }
};

ZEN_UI_TEST_MAIN(ListRangesTest)

#include "list_ranges_test.moc"

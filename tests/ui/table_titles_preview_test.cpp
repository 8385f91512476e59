// The table under the profile in the running program's preview: at the zoom
// the drawing page opens at (fitted), each row title of the title column,
// painted as a bar when it is too small to read, ends inside the column.
#include "drawing/containers.h"
#include "drawing/entities.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/zoom_panel.h"

#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/examples.h"
#include "preview_page.h"
#include "test_home.h"

class TableTitlesPreviewTest : public QObject {
  Q_OBJECT
private slots:
  void theRowTitlesEndInsideTheirColumnAtTheFittedZoom() {
    for (const char* przyklad : {"kanalizacja-ul-lesna.zen", "wodociag-dwa-profile.zen"}) {
      zen::ui::Application app({});
      app.start();
      zen::Program& program = app.program();
      const zen::TForm1& f = *program.Form1;
      // The side panel, shown at start, is hidden with its strip on the data
      // page first, so that the drawing page opens with the drawing the
      // page's whole width (the panel stands beside it while shown).
      QVERIFY(program.Form1->otworz(zen::test::kopia_przykladu(przyklad), false));
      QWidget& glowne = app.views().main_window();
      glowne.resize(1200, 800);
      glowne.show();
      QVERIFY(zen::test::exposed(&glowne));
      auto* strip = glowne.findChild<QToolButton*>("pan");
      QVERIFY(strip != nullptr && strip->isVisible());
      if (f.p_Panel_Visible) QTest::mouseClick(strip, Qt::LeftButton);
      QVERIFY(!f.p_Panel_Visible);
      QVERIFY(otworz_strone_podgladu(app, 1200, 800));
      auto* panel = glowne.findChild<zen::ui::Zoom_panel*>();
      QVERIFY(panel != nullptr && panel->isVisible());
      QVERIFY(!glowne.findChild<QWidget*>("p_Panel")->isVisible());
      // The texts and rules of the drawing read; the titles are the level,
      // left-aligned texts inside the title column.
      std::vector<const zen::Line_*> linie;
      std::vector<const zen::Text_*> napisy;
      for (const zen::Entity_List* l : f.podglad.painted_lists())
        for (const zen::EntityPtr& e : l->entities) {
          if (const auto* x = dynamic_cast<const zen::Line_*>(e.get())) linie.push_back(x);
          if (const auto* x = dynamic_cast<const zen::Text_*>(e.get()); x && x->obr == 0 && x->hor_align == 0)
            napisy.push_back(x);
        }
      // The rules of the title rows run from the column's left edge to where the
      // first drawn profile's table starts.
      double prawo = 0;
      for (const auto& o : program.odcinki)
        if (o.rysuj != 0 && !o.wezly.empty()) {
          prawo = o.x0_rys;
          break;
        }
      double lewo = prawo, gora = -1e300, dol = 1e300;
      for (const zen::Line_* l : linie)
        if (l->p1.y == l->p2.y && std::max(l->p1.x, l->p2.x) == prawo && std::min(l->p1.x, l->p2.x) < prawo) {
          lewo = std::min({lewo, l->p1.x, l->p2.x});
          gora = std::max(gora, l->p1.y);
          dol = std::min(dol, l->p1.y);
        }
      QVERIFY(lewo < prawo);
      const int prawo_px = f.Zoombox.real_to_screen({prawo, gora, 0}, std::nullopt).x;
      const QImage obraz = panel->grab().toImage();
      int tytulow = 0;
      for (const zen::Text_* n : napisy) {
        if (!(n->p1.x >= lewo && n->p1.x < prawo && n->p1.y < gora && n->p1.y > dol)) continue;
        ++tytulow;
        // The title's bar lies on its baseline, from just after the column's
        // left edge: its row of pixels, followed while it keeps the bar's
        // colour (and across the column's right edge, which may be painted
        // over it), ends before that edge.
        const zen::DevicePoint kotwica = f.Zoombox.real_to_screen(n->p1, std::nullopt);
        const int y = kotwica.y - 1;
        int x = kotwica.x + 1;
        QVERIFY(y >= 0 && y < obraz.height() && x >= 0 && x < prawo_px);
        const QRgb kolor = obraz.pixel(x, y);
        QVERIFY2(kolor != obraz.pixel(0, 0), qPrintable(QString::fromStdString(n->textstr)));
        while (x + 1 < obraz.width()) {
          if (obraz.pixel(x + 1, y) == kolor) {
            ++x;
          } else if (std::abs(x + 1 - prawo_px) <= 1 && x + 2 < obraz.width() && obraz.pixel(x + 2, y) == kolor) {
            x += 2;
          } else {
            break;
          }
        }
        QVERIFY2(x < prawo_px, qPrintable(QString("%1: %2, ends at %3, column at %4")
                                              .arg(przyklad, QString::fromStdString(n->textstr))
                                              .arg(x)
                                              .arg(prawo_px)));
      }
      QVERIFY(tytulow >= 5);
    }
  }
};

ZEN_UI_TEST_MAIN(TableTitlesPreviewTest)

#include "table_titles_preview_test.moc"

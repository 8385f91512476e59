// The preview of the water example in the running program: opening the
// drawing page makes the drawing, and its model holds the symbols of the
// hydrants (circles, which nothing else of a profile draws) and the crossed
// bodies of the gate valves.
#include "drawing/containers.h"
#include "drawing/entities.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "ui/application.h"

#include <cmath>
#include <QtTest>

#include "support/examples.h"
#include "preview_page.h"
#include "test_home.h"

class SymbolsPreviewTest : public QObject {
  Q_OBJECT
private slots:
  void thePreviewOfTheWaterExampleShowsItsHydrantsAndValves() {
    zen::ui::Application app({});
    app.start();
    zen::Program& program = app.program();
    QVERIFY(program.Form1->otworz(zen::test::kopia_przykladu("wodociag-dwa-profile.zen"), false));
    // The user opens the drawing page.
    QVERIFY(otworz_strone_podgladu(app, 1200, 800));

    int kola = 0, ukosne = 0;
    for (const auto& warstwa : program.Form1->podglad.DXF_main->layer_lists)
      for (const auto& lista : warstwa->entity_lists)
        for (const zen::EntityPtr& e : lista->entities) {
          if (dynamic_cast<const zen::Circle_*>(e.get()) != nullptr && dynamic_cast<const zen::Arc_*>(e.get()) == nullptr)
            ++kola;
          if (const auto* l = dynamic_cast<const zen::Line_*>(e.get())) {
            const double dx = l->p2.x - l->p1.x, dy = l->p2.y - l->p1.y;
            // The valves' diagonals are as steep as they are wide: pipes and terrain are far flatter.
            if (dx != 0 && std::abs(std::abs(dy / dx) - 1) < 0.2) ++ukosne;
          }
        }
    QCOMPARE(kola, 2);     // the hydrants of the main and of the branch
    QVERIFY(ukosne >= 2);  // the gate valve's crossed body (the main begins at its reservoir)
  }
};

ZEN_UI_TEST_MAIN(SymbolsPreviewTest)

#include "symbols_preview_test.moc"

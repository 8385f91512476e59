// The preview's schematic button in the running program: with the water
// example open on the drawing page, a click on the button shows the plan
// schematic (the node descriptions of both profiles, no table under a
// profile), and the profile button brings the profile back.
// With ZEN_SCREENSHOT_DIR set, the main window is saved there as a picture.
#include "configuration/controls.h"
#include "configuration/ttopcje.h"
#include "drawing/containers.h"
#include "drawing/entities.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "ui/application.h"

#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "screenshot.h"
#include "support/examples.h"
#include "preview_page.h"
#include "test_home.h"
#include "until.h"

namespace {

// The texts of the drawing the preview has read.
QStringList teksty(zen::Program& program) {
  QStringList wynik;
  if (!program.Form1->podglad.DXF_main) return wynik;
  for (const auto& warstwa : program.Form1->podglad.DXF_main->layer_lists)
    for (const auto& lista : warstwa->entity_lists)
      for (const zen::EntityPtr& e : lista->entities)
        if (const auto* t = dynamic_cast<const zen::Text_*>(e.get())) wynik << QString::fromStdString(t->textstr);
  return wynik;
}

}  // namespace

class SchematicPreviewTest : public QObject {
  Q_OBJECT
private slots:
  void theSchematicButtonShowsThePlanOfTheNetwork() {
    zen::ui::Application app({});
    app.start();
    zen::Program& program = app.program();
    QVERIFY(program.Form1->otworz(zen::test::kopia_przykladu("wodociag-dwa-profile.zen"), false));
    // The node descriptions name the nodes; the branch leaves its tee at 45 degrees.
    program.okno_opcji->kontrolki.set_text({zen::kOknoGlowne, "cb_NodeDescription"}, "@_td_wezel");
    program.odcinki[1].startAngle = 45;
    // The user opens the drawing page.
    QVERIFY(otworz_strone_podgladu(app, 1200, 800));
    QWidget& glowne = app.views().main_window();
    QVERIFY(teksty(program).contains("Nazwa węzła"));  // the profile's table

    // The user clicks the schematic button of the preview's tool bar.
    auto* pasek = glowne.findChild<QToolBar*>("tb_podglad1");
    QVERIFY(pasek != nullptr);
    auto* schemat = pasek->findChild<QAction*>("tb_PreviewScheme");
    QVERIFY(schemat != nullptr);
    QWidget* przycisk = pasek->widgetForAction(schemat);
    QVERIFY(przycisk != nullptr);
    QTest::mouseClick(przycisk, Qt::LeftButton);
    QVERIFY(program.Form1->tb_PreviewScheme_Down);
    UNTIL_VERIFY(!teksty(program).contains("Nazwa węzła"));
    const QStringList plan = teksty(program);
    for (const char* wezel : {"W1", "W2", "W3", "W4", "W5", "P1", "P2"})
      QCOMPARE(plan.count(QString::fromUtf8(wezel)), 1);
    // The branch hangs on its tee in the main.
    QCOMPARE(program.odcinki[1].wezly[0].poz_schematu.x, program.odcinki[0].wezly[2].poz_schematu.x);
    screenshot(&glowne, "schematic_preview");

    QAction* profil = pasek->findChild<QAction*>("tb_PreviewProfile");
    QVERIFY(profil != nullptr);
    QTest::mouseClick(pasek->widgetForAction(profil), Qt::LeftButton);
    UNTIL_VERIFY(teksty(program).contains("Nazwa węzła"));
  }
};

ZEN_UI_TEST_MAIN(SchematicPreviewTest)

#include "schematic_preview_test.moc"

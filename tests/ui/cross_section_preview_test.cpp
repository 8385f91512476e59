// The cross-section and manhole views in the running program: choosing a
// cross-section in the preview's list shows its trench or the manhole it
// cuts, and a manhole chosen in the manholes window opened from the preview
// is shown on its sheet. With ZEN_SCREENSHOT_DIR set, both are kept as pictures.
#include "drawing/containers.h"
#include "drawing/entities.h"
#include "mainwindow/tform1.h"
#include "objects/ttsumps.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/library_views.h"
#include "ui/views.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QtTest>

#include "screenshot.h"
#include "support/examples.h"
#include "preview_page.h"
#include "test_home.h"
#include "until.h"
#include "while_open.h"

namespace {

// The inserts of block "KOLIZJA" (the pipes seen end-on) and the texts of the drawing read back.
struct Podglad {
  int rury = 0;
  QStringList teksty;
};

Podglad podglad(const zen::Program& program) {
  Podglad p;
  for (const auto& warstwa : program.Form1->podglad.DXF_main->layer_lists)
    for (const auto& lista : warstwa->entity_lists)
      for (const zen::EntityPtr& e : lista->entities) {
        if (const auto* i = dynamic_cast<const zen::Insert_*>(e.get()); i != nullptr && i->blockname == "KOLIZJA")
          ++p.rury;
        if (const auto* t = dynamic_cast<const zen::Text_*>(e.get())) p.teksty << QString::fromStdString(t->textstr);
      }
  return p;
}

}  // namespace

class CrossSectionPreviewTest : public QObject {
  Q_OBJECT
private slots:
  void theChosenCrossSectionAndTheChosenManholeAreShown() {
    zen::ui::Application app({});
    app.start();
    zen::Program& program = app.program();
    QVERIFY(program.Form1->otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    // Two cross-sections of the sewer: 10 m and 0.3 m after the manhole S2.
    for (const auto& [nazwa, odl] : {std::pair{"A", 10.0}, std::pair{"B", 0.3}}) {
      zen::przekroj s;
      s.nazwa = nazwa;
      s.wezel_id = 2;
      s.odleglosc = odl;
      s.odl_wezla = 42.5;
      program.odcinki[0].przekroje.push_back(s);
    }
    // The user opens the drawing page.
    QVERIFY(otworz_strone_podgladu(app, 1280, 1000));
    QWidget& glowne = app.views().main_window();
    auto* lista = glowne.findChild<QComboBox*>("cb_CrossSections");
    QVERIFY(lista != nullptr);
    UNTIL_COMPARE(lista->count(), 2);
    QVERIFY(lista->isEnabled());
    auto* przycisk = glowne.findChild<QAction*>("tb_PreviewCrossSection");
    QVERIFY(przycisk != nullptr);

    // The first section: the cross-section button goes down, the trench of
    // the 200 mm pipe with its layers is shown.
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Up);
    QVERIFY(przycisk->isChecked());
    UNTIL_VERIFY(program.Form1->podglad.database_loaded);
    Podglad p = podglad(program);
    QCOMPARE(p.rury, 1);
    QVERIFY(p.teksty.contains("obsypka"));
    QVERIFY(p.teksty.contains("grunt rodzimy"));
    screenshot(&glowne, "cross-section-trench");

    // The second cuts the manhole S2: its body, one pipe, no trench layers.
    QTest::keyClick(lista, Qt::Key_Down);
    QCOMPARE(lista->currentIndex(), 1);
    p = podglad(program);
    QCOMPARE(p.rury, 1);
    QVERIFY(!p.teksty.contains("obsypka"));
    QVERIFY(p.teksty.contains("teren istniejący"));
    screenshot(&glowne, "cross-section-manhole");

    // The manholes button opens the manholes window; the user picks S3 and
    // edits it (F3): the preview shows that manhole.
    auto* studzienki = glowne.findChild<QAction*>("tb_PreviewSump");
    QVERIFY(studzienki != nullptr && studzienki->isEnabled());
    auto* okno = qobject_cast<zen::ui::SumpsView*>(app.views().view_of(*program.tSumps));
    QVERIFY(okno != nullptr);
    bool bylo = false;
    while_open(okno, [&] {
      bylo = true;
      auto* l = okno->findChild<QListWidget*>("lb_sumps");
      QVERIFY(l != nullptr);
      UNTIL_VERIFY(l->count() >= 3);
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(2)).center());
      QCOMPARE(l->currentRow(), 2);
      QTest::keyClick(l, Qt::Key_F3);
    });
    QToolBar* pasek = glowne.findChild<QToolBar*>("tb_podglad1");
    QVERIFY(pasek != nullptr);
    QTest::mouseClick(pasek->widgetForAction(studzienki), Qt::LeftButton);
    QVERIFY(bylo);
    UNTIL_VERIFY(!okno->isVisible());
    QVERIFY(studzienki->isChecked());
    QCOMPARE(program.Form1->studzienka_podgladu, 2);
    UNTIL_VERIFY(program.Form1->podglad.database_loaded);
    p = podglad(program);
    QCOMPARE(p.rury, 1);
    QVERIFY(!p.teksty.contains("obsypka"));
    screenshot(&glowne, "manhole-view");
  }

  void aViewOpensFittedWithWhatItCanShowAndTheListsFollowTheProject() {
    zen::ui::Application app({});
    app.start();
    zen::Program& program = app.program();
    zen::TForm1& f = *program.Form1;
    QVERIFY(f.otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    zen::przekroj aa;
    aa.nazwa = "A-A";
    aa.wezel_id = 2;
    aa.odleglosc = 10;
    aa.odl_wezla = 42.5;
    program.odcinki[0].przekroje.push_back(aa);
    aa.nazwa = "B-B";
    aa.odleglosc = 20;
    program.odcinki[0].przekroje.push_back(aa);
    QVERIFY(otworz_strone_podgladu(app, 1280, 1000));
    QWidget& glowne = app.views().main_window();
    QToolBar* pasek = glowne.findChild<QToolBar*>("tb_podglad1");
    const auto kliknij = [&](const char* nazwa) {
      QAction* a = glowne.findChild<QAction*>(nazwa);
      QVERIFY2(a != nullptr && a->isEnabled(), nazwa);
      QTest::mouseClick(pasek->widgetForAction(a), Qt::LeftButton);
    };
    // Whether the view shown is the whole drawing: "Widok oryginalny" changes nothing.
    const auto dopasowany = [&] {
      const zen::params teraz = f.Zoombox.current_params;
      f.zoomresetbuttonClick();
      return f.Zoombox.current_params == teraz;
    };

    // The schematic zoomed in; the manholes button: behind the manholes window
    // the preview already shows the first manhole; a double-click on a line
    // not selected shows that manhole, fitted.
    kliknij("tb_PreviewScheme");
    for (int i = 0; i < 4; ++i) kliknij("a_Zin");
    QVERIFY(!dopasowany());
    kliknij("a_Zin");
    auto* okno = qobject_cast<zen::ui::SumpsView*>(app.views().view_of(*program.tSumps));
    QVERIFY(okno != nullptr);
    bool bylo = false;
    while_open(okno, [&] {
      bylo = true;
      QCOMPARE(f.studzienka_podgladu, 0);
      QVERIFY(podglad(program).rury > 0);
      auto* l = okno->findChild<QListWidget*>("lb_sumps");
      UNTIL_VERIFY(l->count() >= 3);
      QCOMPARE(l->currentRow(), 0);
      const QPoint druga = l->visualItemRect(l->item(1)).center();
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, druga);
      QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, druga);
    });
    kliknij("tb_PreviewSump");
    QVERIFY(bylo);
    UNTIL_VERIFY(!okno->isVisible());
    QCOMPARE(f.studzienka_podgladu, 1);
    QVERIFY(glowne.findChild<QAction*>("tb_PreviewSump")->isChecked());
    QVERIFY(dopasowany());

    // The cross-section chosen in the list opens fitted too.
    kliknij("a_Zin");
    auto* lista = glowne.findChild<QComboBox*>("cb_CrossSections");
    UNTIL_COMPARE(lista->count(), 2);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    QVERIFY(glowne.findChild<QAction*>("tb_PreviewCrossSection")->isChecked());
    QVERIFY(dopasowany());

    // The floating preview zoomed in, then closed: back on the page the
    // drawing is fitted to the page.
    kliknij("tb_PreviewOnOff");
    QWidget* plywajacy = app.views().main_window().findChild<QWidget*>("tPreview", Qt::FindDirectChildrenOnly);
    if (plywajacy == nullptr)
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "tPreview") plywajacy = w;
    QVERIFY(plywajacy != nullptr);
    UNTIL_VERIFY(plywajacy->isVisible());
    zen::test::settle();
    f.tb_zoom_inClick();
    plywajacy->close();
    UNTIL_VERIFY(!plywajacy->isVisible());
    zen::test::settle();
    QVERIFY(dopasowany());

    // Another project opened with no cross-section: the list empties and the
    // preview shows the new project's profile, its button pressed, with no
    // line saying a view has nothing to show.
    QVERIFY(f.otworz(zen::test::kopia_przykladu("wodociag-dwa-profile.zen"), false));
    UNTIL_COMPARE(lista->count(), 0);
    auto* brak = glowne.findChild<QLabel*>("l_NoView");
    QVERIFY(brak != nullptr);
    UNTIL_VERIFY(glowne.findChild<QAction*>("tb_PreviewProfile")->isChecked());
    QVERIFY(!glowne.findChild<QAction*>("tb_PreviewCrossSection")->isEnabled());
    QVERIFY(!brak->isVisible());
  }
};

ZEN_UI_TEST_MAIN(CrossSectionPreviewTest)

#include "cross_section_preview_test.moc"

// Objects put on the node grid's current node: library tanks and their
// chains, catalogue objects, manholes and the object actions.
#include "mainwindow/object_insert.h"

#include "mainwindow/tform1.h"
#include "program/windows.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace zen::mainwindow_object_insert_test {
namespace {

namespace fs = std::filesystem;

// Drives the object-insertion code on a three-node profile and checks the nodes, tank records,
// hints and opened forms that result. Each test writes its own library files, picks a grid row,
// then calls a menu handler or action. Modal forms never wait for a user: a callback set in SetUp
// records each form's class name and confirms or cancels the library form according to a flag.
// Tests therefore set that flag and write their files before the call that opens the form.
class ObjectInsert : public test::ProfilTest {
protected:
  void SetUp() override {
    test::ProfilTest::SetUp();
    odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
    // Starts the profile with no tank records, so later size checks count only what the test
    // inserted.
    o.osadniki.clear();
    o.stala = 2;  // slopes given, inverts follow
    for (wezel& w : o.wezly) {
      w.terp = {101, 101};
      w.fi = {200, 200};
    }
    o.wezly[1].wez = "W2";
    // Grid rows run two ahead of node indexes: row 3 is node 1, the middle of the three.
    f.sg1.Row = 3;
    root = p.katalog_konfiguracji + "objects/";
    fs::remove_all(root);  // a library of its own in place of the shipped one
    fs::create_directories(root);
    // The library's user chooses the first entry of the kind and confirms.
    t.fakes.window_host.during_modal = [this](platform::Form& okno) {
      otwarte.push_back(okno.class_name());
      // Forms other than the library are logged above and then cancelled; the flag matters only
      // for the library form.
      if (&okno != p.tObjects.get() || !zatwierdz) return static_cast<int>(platform::mrCancel);
      p.tObjects->b_OKClick();
      return static_cast<int>(platform::mrOk);
    };
  }
  // The name must include its extension. The temporary stream closes at the end of the statement,
  // so the file is complete on disk before the library reads it.
  void zeo(const std::string& nazwa, const std::string& klucze) {
    std::ofstream(root + nazwa) << "[object]\n" << klucze;
  }
  std::vector<wezel>& wezly() { return p.odcinki[0].wezly; }
  // These references are bound while the fixture is constructed, before SetUp, so the form and the
  // inserter must already exist then and stay the same objects when a test calls SetUp again.
  TForm1& f = *p.Form1;
  WstawianieObiektow& wst = *p.wstawianie_obiektow;
  std::string root;
  std::vector<std::string> otwarte;
  bool zatwierdz = true;
};

TEST_F(ObjectInsert, ALibraryTankTakesANodeBeforeTheCurrentOneWithItsSection) {
  struct Przypadek {
    std::string klucze;
    double dlug;
    std::optional<double> spad;
  };
  // Length falls back to width when it is zero, and millimetres become metres. The slope is the
  // inlet-to-outlet drop in percent of that length: 1500 - 1450 = 50 over 3000 gives about 1.67,
  // and 100 over 2000 gives 5. With both sizes zero only the zero length is checked.
  for (const Przypadek& c : {Przypadek{"length=3000\nwidth=1500\nheight_inlet_bottom=1500\nheight_outlet_bottom=1450\n",
                                       3.0, 100.0 * 50 / 3000},
                             Przypadek{"length=0\nwidth=2000\nheight_inlet_bottom=1500\nheight_outlet_bottom=1400\n", 2.0,
                                       100.0 * 100 / 2000},
                             Przypadek{"length=0\nwidth=0\n", 0.0, std::nullopt}}) {
    // Rebuilds the profile for each case; otherwise the node inserted by the previous case would
    // still be there.
    SetUp();
    zeo("os.zeo", "type=osadnik\nname=Osadnik A\n" + c.klucze);
    wst.mi_InspectionChamberClick("mi_SepticTank");
    ASSERT_EQ(wezly().size(), 4u) << c.klucze;
    const wezel& zbiornik = wezly()[1];
    EXPECT_EQ(zbiornik.obiekt, "osadnik");
    EXPECT_EQ(zbiornik.wez, "W2");
    EXPECT_EQ(zbiornik.kom, "Osadnik A");
    EXPECT_EQ(zbiornik.terp, wezly()[2].terp);
    EXPECT_EQ(zbiornik.fi, wezly()[2].fi);
    EXPECT_DOUBLE_EQ(zbiornik.dlug, c.dlug);
    if (c.spad) {
      EXPECT_NEAR(zbiornik.spad, *c.spad, 1e-9);
    }
    // The inserted node took over the name W2, so the old current node, now at index 2, must have
    // lost it.
    EXPECT_TRUE(wezly()[2].obiekt.empty());
    EXPECT_TRUE(wezly()[2].wez.empty());
    ASSERT_EQ(p.odcinki[0].osadniki.size(), 1u);
    EXPECT_EQ(p.odcinki[0].osadniki[0].adds.id_wezla, zbiornik.id);
    fs::remove_all(root);
    fs::create_directories(root);
  }
}

TEST_F(ObjectInsert, AChainOfTanksAddsGapAndTankNodesAndStopsAfterFive) {
  zeo("a.zeo", "type=osadnik\nname=A\nlength=2000\nfile_next=b.zeo\ndistance_to_next=700\n");
  zeo("b.zeo", "type=osadnik\nname=B\nlength=1000\nfile_next=c.zeo\ndistance_to_next=900\n");
  zeo("c.zeo", "type=osadnik\nname=C\nlength=1500\n");
  wst.mi_InspectionChamberClick("mi_SepticTank");
  // Three tanks and the two gaps between them: five nodes added to the original three.
  ASSERT_EQ(wezly().size(), 3u + 5u);
  const std::vector<std::string> kom = {"A", "", "B", "", "C"};
  const std::vector<double> dlug = {2.0, 0.7, 1.0, 0.9, 1.5};
  for (std::size_t i = 0; i < kom.size(); ++i) {
    EXPECT_EQ(wezly()[1 + i].kom, kom[i]) << i;
    EXPECT_DOUBLE_EQ(wezly()[1 + i].dlug, dlug[i]) << i;
    EXPECT_EQ(wezly()[1 + i].obiekt, i % 2 == 0 ? "osadnik" : "") << i;
  }
  // The former current node has moved from index 1 to 6, behind the whole chain.
  EXPECT_TRUE(wezly()[6].obiekt.empty());
  const auto& osadniki = p.odcinki[0].osadniki;
  ASSERT_EQ(osadniki.size(), 3u);
  EXPECT_EQ(osadniki[1].adds.id_wezla, wezly()[3].id);
  EXPECT_EQ(osadniki[2].adds.id_wezla, wezly()[5].id);
}

TEST_F(ObjectInsert, TwoTanksNamingEachOtherStopAfterFiveMore) {
  zeo("a.zeo", "type=osadnik\nname=A\nlength=1000\nfile_next=b.zeo\n");
  zeo("b.zeo", "type=osadnik\nname=B\nlength=1000\nfile_next=a.zeo\n");
  wst.mi_InspectionChamberClick("mi_SepticTank");
  EXPECT_EQ(p.odcinki[0].osadniki.size(), 6u);
  // The first tank adds one node and each of the five followers adds a gap and a tank, even with
  // no distance given: 3 + 1 + 10 = 14.
  EXPECT_EQ(wezly().size(), 3u + 1u + 2u * 5u);
}

TEST_F(ObjectInsert, CancelPutsThePreviousKeywordBack) {
  zeo("a.zeo", "type=osadnik\nname=A\nlength=1000\n");
  wezly()[1].obiekt = "zasuwa";
  zatwierdz = false;
  wst.mi_InspectionChamberClick("mi_SepticTank");
  EXPECT_EQ(wezly().size(), 3u);
  EXPECT_EQ(wezly()[1].obiekt, "zasuwa");
  // A group entry likewise.
  wst.mi_InspectionChamberClick("mi_Other2");
  EXPECT_EQ(wezly()[1].obiekt, "zasuwa");
}

TEST_F(ObjectInsert, CatalogueObjectsTakeTheirLengthAndAnUnknownNameIsNamed) {
  wezly()[1].obiekt = "epurbloc 3000";
  wst.obiekty("epurbloc 3000");
  ASSERT_EQ(wezly().size(), 4u);
  EXPECT_EQ(wezly()[1].obiekt, "epurbloc 3000");
  EXPECT_EQ(wezly()[1].wez, "W2");
  EXPECT_DOUBLE_EQ(wezly()[1].dlug, 2.55);
  EXPECT_TRUE(wezly()[2].obiekt.empty());
  EXPECT_TRUE(f.ostatnia_podpowiedz.empty());

  // Row 5 is node 3, the last of the four nodes present after the first insertion.
  f.sg1.Row = 5;
  wezly()[3].obiekt = "sl-fe 77";
  wst.obiekty("sl-fe 77");
  ASSERT_EQ(wezly().size(), 5u);
  // An unknown name still gets its node, with zero length, and the hint quotes the name.
  EXPECT_DOUBLE_EQ(wezly()[3].dlug, 0.0);
  EXPECT_NE(f.ostatnia_podpowiedz.find("sl-fe 77"), std::string::npos);
}

TEST_F(ObjectInsert, AManholeOpensTheLibraryAtOnceInOneProfileAndAsksWithTwo) {
  zeo("s.zeo", "type=sump\nname=Studnia\ndiameter=1200\n");
  wst.mi_InspectionChamberClick("mi_Sump");
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  EXPECT_EQ(otwarte, std::vector<std::string>{"TtObjects"});
  ASSERT_EQ(p.biezacy_projekt.studzienki_projektu.size(), 1u);
  // The diameter stays in millimetres, unlike the tank lengths.
  EXPECT_EQ(p.biezacy_projekt.studzienki_projektu[0].diameter, 1200);
  EXPECT_EQ(wezly()[1].obiekt, "sump");

  test::profil_z_wezlami(p, {0, 5}, 1);
  wezly()[0].obiekt = "pion";
  f.sg1.Row = 2;
  // Queues the reply to the question, which must leave the node's keyword as it was.
  t.fakes.messages.answers = {platform::Answer::Cancel};
  wst.mi_InspectionChamberClick("mi_Sump");
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(wezly()[0].obiekt, "pion");
}

TEST_F(ObjectInsert, MenuItemsWriteTheirKeywords) {
  wst.mi_InspectionChamberClick("mi_BuildingEntrance");
  EXPECT_EQ(wezly()[1].obiekt, "wejscie do budynku");
  wezly()[1].var = "1|";
  wst.mi_InspectionChamberClick("mi_blank");
  EXPECT_TRUE(wezly()[1].obiekt.empty());
  EXPECT_TRUE(wezly()[1].var.empty());
  EXPECT_TRUE(otwarte.empty());
  // The pick list's top level, its first real entry selected while it shows.
  f.lb_listy_Visible = true;
  wst.obiekty("..");
  EXPECT_EQ(f.lb_listy_Items, (std::vector<std::string>{"", "studzienka", "zbiornik", "inne", "armatura"}));
  // Index 0 is the blank entry, so the selection falls on "studzienka".
  EXPECT_EQ(f.lb_listy_ItemIndex, 1);
}

TEST_F(ObjectInsert, EditOpensVarsKindsWithoutARecordAndNamesAMissingTank) {
  wezly()[1].obiekt = "pion";
  wst.a_ObjectEditExecute();
  EXPECT_EQ(otwarte, std::vector<std::string>{"TtObjectProp"});
  wezly()[1].obiekt = "osadnik";
  wst.a_ObjectEditExecute();
  // The count stays at one: with no tank record to edit, no second form opens.
  EXPECT_EQ(otwarte.size(), 1u);
  EXPECT_EQ(f.ostatnia_podpowiedz, "Obiekt nie został odnaleziony.");
}

TEST_F(ObjectInsert, BrowsingTheLibraryLeavesTheNodeAlone) {
  zeo("a.zeo", "type=osadnik\nname=A\nlength=1000\n");
  wezly()[1].obiekt = "osadnik";
  const auto przed = wezly();
  // The callback still confirms the library form with OK here, so this shows that even a confirmed
  // choice inserts nothing when browsing.
  wst.a_ObjectsExecute();
  EXPECT_EQ(otwarte, std::vector<std::string>{"TtObjects"});
  EXPECT_TRUE(p.odcinki[0].osadniki.empty());
  EXPECT_EQ(wezly().size(), przed.size());
  EXPECT_EQ(p.tObjects->Tag, 0);
}

}  // namespace
}  // namespace zen::mainwindow_object_insert_test

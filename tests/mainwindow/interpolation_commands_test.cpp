// The grid's commands that fill values between nodes, and the small actions
// of the main window and its About box.
#include "mainwindow/tform1.h"
#include "mainwindow/ttoprog.h"
#include "program/program.h"
#include "program/windows.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::mainwindow_interpolation_commands_test {
namespace {

// A shown main window over a fresh program. The tests put values straight into the nodes of
// profile 0, select rows and run a command, so results are read from the nodes.
class BetweenNodes : public ::testing::Test {
protected:
  void SetUp() override {
    f.FormShow();
    p.odcinki.reserve(4);
  }
  test::TestProgram t;
  Program& p = t.p();
  TForm1& f = *p.Form1;
  wezel& w(std::size_t i) { return p.odcinki[0].wezly[i]; }
  std::uint8_t poz(kolumna id) const { return f.mapa_kolumn[id]; }
  // Selects one column over a run of nodes, both ends included, with the current cell at the
  // first. Node n is row n + 2.
  void zaznacz(kolumna id, int od_wezla, int do_wezla) {
    f.sg1.Col = poz(id);
    f.sg1.Row = od_wezla + 2;
    f.sg1.Selection = {poz(id), od_wezla + 2, poz(id), do_wezla + 2};
  }
};

TEST_F(BetweenNodes, TerrainBetweenTheEndsOfTheSelectionLiesOnAStraightLine) {
  test::profil_z_wezlami(p, {0, 10, 20, 30, 40, 50});
  w(0).ter = w(0).ter_obl = {100, 100};
  for (std::size_t i = 1; i < 4; ++i) w(i).ter = w(i).ter_obl = {90, 90};
  w(4).ter = w(4).ter_obl = {104, 104};
  w(5).ter = w(5).ter_obl = {80, 80};
  zaznacz(k_ter, 0, 4);
  f.mi_InterpolationBetweenNodesClick();
  // From 100 at chainage 0 to 104 at 40 the line rises 0.1 per metre, giving 101, 102 and 103 in
  // place of the 90s. Node 5 is outside the selection and keeps 80.
  EXPECT_DOUBLE_EQ(w(1).ter.s1, 101);
  EXPECT_DOUBLE_EQ(w(2).ter.s2, 102);
  EXPECT_DOUBLE_EQ(w(3).ter.s1, 103);
  EXPECT_DOUBLE_EQ(w(5).ter.s1, 80);
  EXPECT_EQ(f.sg1.Cells(poz(k_ter), 4), "102,00");

  // One row, or a column that is no ordinate, changes nothing.
  w(2).ter = w(2).ter_obl = {90, 90};
  zaznacz(k_ter, 2, 2);
  f.mi_InterpolationBetweenNodesClick();
  zaznacz(k_dlug, 0, 4);
  f.mi_InterpolationBetweenNodesClick();
  EXPECT_DOUBLE_EQ(w(2).ter.s1, 90);
}

TEST_F(BetweenNodes, OneSlopeRunsFromTheFirstInvertToTheLast) {
  test::profil_z_wezlami(p, {0, 50, 100});
  w(0).dno = {99, 99};
  w(2).dno = {98.5, 98.5};
  w(2).spad = 7;
  zaznacz(k_spad, 0, 2);
  f.mi_SlopeInterpolationClick();
  // The inverts fall 0.5 over 100 m, which is 0.5 %. A slope belongs to the stretch after its
  // node, so the last selected node keeps its 7.
  EXPECT_DOUBLE_EQ(w(0).spad, 0.5);
  EXPECT_DOUBLE_EQ(w(1).spad, 0.5);
  EXPECT_DOUBLE_EQ(w(2).spad, 7);
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

// Both nodes stand at chainage 0, so there is no length to divide the drop of 1 by. The old slope
// stays and one message names the chainage as the reason.
TEST_F(BetweenNodes, ASlopeOverOneChainageIsRefused) {
  test::profil_z_wezlami(p, {0, 0});
  w(0).dno = {99, 99};
  w(1).dno = {98, 98};
  w(0).spad = 1.25;
  zaznacz(k_spad, 0, 1);
  f.mi_SlopeInterpolationClick();
  EXPECT_DOUBLE_EQ(w(0).spad, 1.25);
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("kilometraż"), std::string::npos);
}

// The mark is an asterisk in the node's name. The command appends it when there is none and
// otherwise removes it, also from the middle: W*2 becomes W2.
TEST_F(BetweenNodes, TheTerrainMarkComesAndGoes) {
  test::profil_z_wezlami(p, {0, 10, 20});
  w(1).wez = "W*2";
  w(2).wez = "W3";
  f.sg1.Row = 4;
  f.a_NodeInterpolationExecute();
  EXPECT_EQ(w(2).wez, "W3*");
  f.a_NodeInterpolationExecute();
  EXPECT_EQ(w(2).wez, "W3");
  f.sg1.Row = 3;
  f.a_NodeInterpolationExecute();
  EXPECT_EQ(w(1).wez, "W2");
}

TEST_F(BetweenNodes, SmallActionsOpenTheVersionPageTheMailAndTheNodeChooser) {
  f.a_UpgradesExecute();
  p.toprog->l_MailToAutorClick();
  EXPECT_EQ(t.fakes.shell.urls,
            (std::vector<std::string>{"https://zentaril.pl/index.php?tresc=vers&nr=2025.04_testowa",
                                      "mailto:kontakt@zentaril.pl"}));
  f.a_NodePasteFromExecute();
  EXPECT_EQ(t.fakes.window_host.shown_modal.back(), "Ttcopy");
  // Two clicks in a row show that the option toggles and returns to its first state.
  f.mi_StayOnTopClick();
  EXPECT_TRUE(f.mi_StayOnTop_Checked);
  f.mi_StayOnTopClick();
  EXPECT_FALSE(f.mi_StayOnTop_Checked);
  p.toprog->Visible = true;
  p.toprog->sb_CancelClick();
  EXPECT_FALSE(p.toprog->Visible);
}

}  // namespace
}  // namespace zen::mainwindow_interpolation_commands_test

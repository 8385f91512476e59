// A project just opened shows its completed values at once: a terrain left to
// interpolation is in the grid, in the tags and in the rules, and a split at
// that node cuts it with that terrain, with no tab change in between; flows
// its file holds stale are shown as computed.
#include "configuration/ttopcje.h"
#include "documents/ttskojarzone.h"
#include "documents/user_rules.h"
#include "mainwindow/tform1.h"
#include "model/cell_codec.h"
#include "model/number_forms.h"
#include "model/profile_reshape.h"
#include "model/project.h"
#include "model/warnings.h"
#include "program/program.h"
#include "support/examples.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zen::mainwindow_opened_project_test {
namespace {

// The water example with the terrain of node W3 (the third of the main
// profile, chainage 116.5 between 121.35 at 55 and 120.42 at 164.5) left out.
std::string przyklad_bez_terenu_w3() {
  const std::string plik = test::kopia_przykladu("wodociag-dwa-profile.zen");
  std::stringstream tekst;
  tekst << std::ifstream(plik, std::ios::binary).rdbuf();
  std::string s = tekst.str();
  const std::string przed = "ter=121,8/121,8¤121,35/121,35¤120,9/120,9¤";
  const std::size_t gdzie = s.find(przed);
  if (gdzie == std::string::npos) return {};
  s.replace(gdzie, przed.size(), "ter=121,8/121,8¤121,35/121,35¤¤");
  std::ofstream(plik, std::ios::binary | std::ios::trunc) << s;
  return plik;
}

constexpr double kTerenW3 = 121.35 - (121.35 - 120.42) * (116.5 - 55) / (164.5 - 55);

TEST(OpenedProject, ShowsTheInterpolatedTerrainInTheGridTagsRulesAndSplit) {
  const std::string plik = przyklad_bez_terenu_w3();
  ASSERT_FALSE(plik.empty());
  test::TestProgram t(false);
  Program& p = t.p();
  p.create_windows();
  TForm1& f = *p.Form1;
  f.FormShow();
  ASSERT_TRUE(f.otworz(plik, false));

  const wezel& w3 = p.odcinki[0].wezly[2];
  ASSERT_EQ(w3.wez, "W3");
  // The entered terrain stays empty; the one in force is interpolated.
  EXPECT_TRUE(pusta_para(p, w3.ter));
  EXPECT_NEAR(w3.ter_obl.s1, kTerenW3, 1e-9);
  EXPECT_NEAR(w3.ter_obl.s2, kTerenW3, 1e-9);
  // Every other node's terrain in force is its entered one, the branch's too.
  EXPECT_EQ(p.odcinki[0].wezly[1].ter_obl, p.odcinki[0].wezly[1].ter);
  EXPECT_EQ(p.odcinki[1].wezly[2].ter_obl, (dwie_wart{122.6, 122.6}));
  EXPECT_EQ(p.odcinki[0].wezly[0].terp_obl, p.odcinki[0].wezly[0].terp);
  // Showing what the file holds modifies nothing.
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);
  EXPECT_FALSE(f.a_ProjectSave_Enabled);

  const char sep = p.okno_opcji->separator;
  const std::string teren = format_fixed(kTerenW3, 2, sep);
  EXPECT_EQ(f.sg1.Cells(f.mapa_kolumn[k_ter], 2 + 2), teren);
  EXPECT_EQ(p.tskojarzone->zamien("td_rzedna_terenu", 0, 2, 0, 0), teren);

  // No node of either profile lies below 100 m.
  rule_def regula;
  regula.opis = "@n";
  regula.formula = "@_td_rzedna_terenu<100";
  EXPECT_EQ(sprawdz_reguly(p, {regula}, sep), 0u);

  // The split at W3: both halves hold its terrain at the shared node.
  ASSERT_TRUE(profil_podziel(p, 0, 2, true, true).zmieniono);
  EXPECT_NEAR(p.odcinki[0].wezly.back().ter.s1, kTerenW3, 1e-9);
  EXPECT_NEAR(p.odcinki[1].wezly.front().ter.s2, kTerenW3, 1e-9);
  EXPECT_EQ(p.odcinki[0].wezly.back().ter, p.odcinki[1].wezly.front().ter);
}

// The fixture's file holds S2's flow total as 2 where its own flow 1,2, S1's
// 0,8 and the branch W1 R1 S2 joining there (0,5) make 2,5: the grid and the
// side panel show the computed total before any click, and a click on the
// other tab and back shows the same.
TEST(OpenedProject, ShowsTheFlowsComputedNotTheFlowsItsFileHolds) {
  const std::string plik = test::kopia_pliku(std::filesystem::path(ZEN_SOURCE_DATA_DIR) / ".." / "tests" / "data" /
                                             "symbols" / "studzienki.zen");
  {
    std::stringstream tekst;
    tekst << std::ifstream(plik, std::ios::binary).rdbuf();
    ASSERT_NE(tekst.str().find("sflow=0,8¤2¤2,6¤"), std::string::npos) << "the fixture no longer holds a stale total";
  }
  test::TestProgram t(false);
  Program& p = t.p();
  p.create_windows();
  TForm1& f = *p.Form1;
  f.FormShow();
  // The flow total in the side panel.
  f.sg1.Col = f.mapa_kolumn[k_sflow];
  f.mi_col2panelClick();
  ASSERT_TRUE(f.otworz(plik, false));
  ASSERT_EQ(p.odcinki[0].wezly[1].wez, "S2");
  const auto w_siatce = [&] { return f.sg1.Cells(f.mapa_kolumn[k_sflow], 1 + 2); };
  const auto w_panelu = [&] { return f.sag_Panel.Cells(2, f.wiersz_panelu(f.mapa_kolumn[k_sflow])); };
  EXPECT_NEAR(p.odcinki[0].wezly[1].sflow, 2.5, 1e-9);
  const std::string obliczony = w_siatce();
  EXPECT_EQ(obliczony.substr(0, 4), std::string("2") + p.okno_opcji->separator + "50");
  f.sg1SelectCell(f.mapa_kolumn[k_ter], 1 + 2);
  EXPECT_EQ(w_panelu(), obliczony);
  // Making the flows current is no change of the user's.
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);
  EXPECT_FALSE(f.a_ProjectSave_Enabled);
  f.tab_profile_newChange(1);
  f.tab_profile_newChange(0);
  EXPECT_EQ(w_siatce(), obliczony);
}

}  // namespace
}  // namespace zen::mainwindow_opened_project_test

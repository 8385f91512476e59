/*
 * Drives the main form's warnings, user rule check and statistics commands against a faked window
 * host, and checks which modal windows they open. The fixture shows the form and builds one
 * profile, K1, with three nodes. The tests then change the program's lists or options, run a
 * command and read the window names the host recorded.
 */
#include "configuration/ttopcje.h"
#include "documents/ttraport.h"
#include "documents/ttwarnings.h"
#include "mainwindow/tform1.h"
#include "model/warnings.h"
#include "program/program.h"
#include "program/windows.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zen::mainwindow_reports_test {
namespace {

class MainWindowReports : public test::ProfilTest {
protected:
  void SetUp() override {
    ProfilTest::SetUp();
    f.FormShow();
    test::profil_z_wezlami(p, {0, 10, 20}).nazwa = "K1";
    f.tabs_odswiez(0);
  }
  TForm1& f = *p.Form1;
  // Nothing here clears the host's list, so an equality check covers the windows opened since the
  // program was set up, not just those of the last command.
  std::vector<std::string>& okna() { return t.fakes.window_host.shown_modal; }
};

TEST_F(MainWindowReports, TheWarningsActionFollowsTheList) {
  error_del(p, u'a');
  EXPECT_FALSE(f.a_Warnings_Enabled);
  error_add(p, {u'r', "r", "promień", 0, 1, kolor_ostrzezenia});
  EXPECT_TRUE(f.a_Warnings_Enabled);
  f.a_WarningsExecute();
  EXPECT_EQ(okna(), std::vector<std::string>{"TtWarnings"});
  EXPECT_TRUE(std::filesystem::is_regular_file(p.katalog_konfiguracji + "error.log"));
  error_del(p, u'a');
  EXPECT_FALSE(f.a_Warnings_Enabled);
}

TEST_F(MainWindowReports, TheRuleCheckOpensTheWarningsOnlyWhenARuleFired) {
  rule_def r;
  r.opis = "@s";
  r.formula = "1>2";
  p.okno_opcji->zmienne.reguly_uzytkownika = {r};
  f.a_UserWarningsExecute();
  EXPECT_TRUE(okna().empty());
  p.okno_opcji->zmienne.reguly_uzytkownika[0].formula = "2>1";
  f.a_UserWarningsExecute();
  EXPECT_EQ(okna(), std::vector<std::string>{"TtWarnings"});
  std::size_t u = 0;
  // The rule compares constants, so it holds at each of the profile's three nodes and gives three
  // u entries.
  for (const error_spec& e : p.lista_ostrzezen) u += e.kind == u'u';
  EXPECT_EQ(u, 3u);
  EXPECT_EQ(p.tWarnings->lb_err_Items.front(), "0=u | K1");
}

TEST_F(MainWindowReports, StatisticsDrawFirstThenShowTheWindowWithTheProfiles) {
  const std::string rysunek = p.katalog_konfiguracji + "rysunek.dxf";
  // Removed first, so that a file found after the click must have been written by it.
  std::filesystem::remove(rysunek);
  f.SpeedButton9Click(true);
  EXPECT_TRUE(std::filesystem::is_regular_file(rysunek));
  EXPECT_EQ(okna(), std::vector<std::string>{"Ttraport"});
  const Ttraport& r = *p.traport;
  // One profile has no entry for all of them.
  EXPECT_EQ(r.lb_ProfileList_Items, std::vector<std::string>{"K1"});
  EXPECT_EQ(r.lb_ProfileList_ItemIndex, 0);
  EXPECT_EQ(r.PageControl1_ActivePage, Ttraport::Strona::materialy);
}

}  // namespace
}  // namespace zen::mainwindow_reports_test

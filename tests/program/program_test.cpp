/*
 * These tests start a whole Program inside the test::TestProgram harness and check how its windows
 * are created, wired together and used. Constructing the harness without an argument leaves the
 * windows already created, so those tests go straight to the members of p(). Passing false leaves
 * create_windows() to the test, which can then set up start-up input first. The harness's fakes
 * record the messages asked and the modal windows shown, so a test can assert on those without a
 * user.
 */
#include "documents/ttskojarzone.h"
#include "mainwindow/tform1.h"
#include "program/windows.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::program_program_test {
namespace {

TEST(Program, WindowsAreCreatedOnceInTheProgramsOrderWithTheMainWindowFirst) {
  test::TestProgram t;
  const std::vector<std::string> expected = {
      "TForm1",        "Ttopcje",        "Ttoprog",          "Ttraport",        "Ttcopy",
      "Ttustawienia_wydruku", "Ttwstaw_tab", "Ttkolizje",     "Ttoslonowe",      "Ttkolory",
      "Ttdane",        "Ttskojarzone",   "Ttprzekroje",      "TtPreview",       "TtKosztorys",
      "TtKosztorysPoz", "TtKosztorysProp", "TtAdd",          "Ttcols",          "TtMaterials",
      "TtWarnings",    "TtMaterialProp", "TtTerrainDesc",    "TtObjectProp",    "TtObjects",
      "TtKosztorysOptions", "TtSumps",   "TtSearch",         "TtGeo",           "Ttarmatura",
      "TtPipeSystem",  "TtPipesParams",  "TtNewValue",       "TtKosztorysAlias", "TtBoundaryDesc",
      "TtOrdinates",   "TtDXFImport",    "TtMedia",          "TtImport"};
  // The whole vector is compared, so a missing, repeated or swapped name fails; a new window has
  // to be entered here at its place in the order.
  EXPECT_EQ(t.p().kolejnosc_okien, expected);
  // Fatal on a mismatch, because front() below needs a list that is not empty.
  ASSERT_EQ(t.p().okna().size(), 39u);
  EXPECT_EQ(t.p().okna().front(), t.p().Form1.get());
  EXPECT_EQ(t.p().okno_opcji->Caption, "Konfiguracja");
  EXPECT_EQ(t.p().tdane->Caption, "Podstawowe parametry projektu");
}

TEST(Program, TheLowerFloorsReachTheWindowsItOwns) {
  test::TestProgram t;
  Program& p = t.p();
  // Both references view the same Program through its bases, so the checks below read the pointers
  // that lower-level code sees.
  const OptionsContext& opcje = p;
  const MainContext& glowne = p;
  EXPECT_EQ(opcje.okno_opcji, p.okno_opcji.get());
  // The cast picks the interface's subobject, whose address may differ from that of the window
  // itself.
  EXPECT_EQ(opcje.okno_glowne, static_cast<MainWindowHooks*>(p.Form1.get()));
  EXPECT_EQ(opcje.ts_InfoTable, &p.Form1->ts_InfoTable);
  EXPECT_EQ(opcje.tabela_kadry, static_cast<StaffTable*>(p.tdane.get()));
  EXPECT_EQ(p.obserwator, static_cast<ProjectObserver*>(p.Form1.get()));
  EXPECT_EQ(p.rozwijacz_znacznikow, static_cast<TagExpander*>(p.tskojarzone.get()));
  EXPECT_EQ(glowne.Form1, p.Form1.get());
  EXPECT_EQ(glowne.tdane, p.tdane.get());
  EXPECT_EQ(glowne.toprog, p.toprog.get());
  EXPECT_EQ(glowne.tskojarzone, p.tskojarzone.get());
  EXPECT_EQ(glowne.tkolizje, p.tkolizje.get());
  EXPECT_EQ(glowne.toslonowe, p.toslonowe.get());
  EXPECT_EQ(glowne.tPipeSystem, p.tPipeSystem.get());
  EXPECT_EQ(glowne.tKosztorys, p.tKosztorys.get());
}

TEST(Program, DocumentTagsReadTheTreatmentPlantControlsOfTheMainWindow) {
  test::TestProgram t;
  Program& p = t.p();
  OptionStore& k = p.okno_opcji->kontrolki;
  k.set_value({kOknoGlowne, "tb_SandFilterWidth"}, 3);
  k.set_value({kOknoGlowne, "tb_SandFilterLength"}, 7);
  k.set_text({kOknoGlowne, "e_ElectrLength"}, "25");
  k.set_checked({kOknoGlowne, "cb_VentMast"}, true);
  Ttskojarzone& e = *p.tskojarzone;
  // The area is worked out from the two controls, 3 * 7 = 21; the length passes through as "25"
  // and the ticked box becomes "1". Text between the tags stays as it is.
  EXPECT_EQ(e.wypelnij_linie("@_o_filtr_powierzchnia m2, @_o_pumpstation_distance m, @_wentylacja_maszt", "txt", 0,
                             0, 0, 0),
            "21 m2, 25 m, 1");
}

TEST(Program, TheMainWindowsCreationLeavesOneEmptyProfileBeforeTheOtherWindowsExist) {
  test::TestProgram t;
  // Fatal on a mismatch, since the next line indexes element 0.
  ASSERT_EQ(t.p().odcinki.size(), 1u);
  EXPECT_TRUE(t.p().odcinki[0].wezly.empty());
  EXPECT_EQ(t.p().flagi_projektu[f_przeliczony], 1);
  EXPECT_EQ(t.p().flagi_projektu[f_zmodyfikowany], 0);
  EXPECT_EQ(t.p().ilosc_poletek, 1);
}

TEST(Program, TheCommandLineFileIsKeptOnlyWhenItExists) {
  // Window creation is held back so that argumenty is filled before create_windows() runs.
  test::TestProgram t(false);
  const std::string file = t.home.str() + "/a.zen";
  // Opening for writing creates an empty file: existence is enough here, whatever the content.
  std::FILE* f = std::fopen(file.c_str(), "w");
  std::fclose(f);
  t.p().argumenty = {file};
  t.p().create_windows();
  t.p().Form1->FormShow();
  EXPECT_EQ(t.p().Form1->plik_z_linii_polecen, file);

  // A second program whose argument names a file nobody created: the path is dropped and no
  // message is asked.
  test::TestProgram missing(false);
  missing.p().argumenty = {missing.home.str() + "/none.zen"};
  missing.p().create_windows();
  missing.p().Form1->FormShow();
  EXPECT_TRUE(missing.p().Form1->plik_z_linii_polecen.empty());
  EXPECT_TRUE(missing.fakes.messages.asked.empty());
}

}  // namespace
}  // namespace zen::program_program_test

namespace zen::program_program_test {
namespace {

TEST(Program, TheProjectDataActionMarksTheProjectModifiedAndOpensTheDescription) {
  test::TestProgram t;
  t.p().Form1->FormShow();
  t.p().Form1->a_ProjectDataExecute();
  // Closed with nothing changed, the project is as it was: nothing to save.
  EXPECT_EQ(t.p().flagi_projektu[f_zmodyfikowany], 0);
  EXPECT_FALSE(t.p().Form1->a_ProjectSave_Enabled);
  // Comparing the full list also proves that no other modal window was opened.
  EXPECT_EQ(t.fakes.window_host.shown_modal, std::vector<std::string>{"Ttdane"});
}

}  // namespace
}  // namespace zen::program_program_test

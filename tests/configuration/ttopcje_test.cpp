/*
 * Drives the options dialog through its handlers, without a user. A test writes into named
 * controls, calls contr2var or an event handler and reads the variables, or goes the other way
 * with var2contr. The fakes of the TestProgram hold queued answers for message boxes and file
 * dialogs and record what was asked, so an answer has to be queued before the handler that needs
 * it runs. The last test covers the helpers for paths, formats and lists on their own.
 */
#include "configuration/settings_file.h"
#include "configuration/settings_sections.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zen::configuration_ttopcje_test {
namespace {

// The order of the members matters: t has to exist before o reaches into its program, and k and z
// are bound through o. They refer to the dialog's own controls and variables, so a write through k
// is what contr2var reads.
struct OptionsDialog : ::testing::Test {
  test::TestProgram t;
  Ttopcje& o = *t.p().okno_opcji;
  OptionStore& k = o.kontrolki;
  ZmienneOpcji& z = o.zmienne;
};

// The separator decides what counts as a number, so it is set first: with "," the text "0.07"
// falls back to 0.05 while "0,12" is read as 0.12. An out-of-range 300 gives the fallback 15, not
// its low byte 44.
TEST_F(OptionsDialog, Contr2VarTakesTheFallbackOfEveryEntryThatIsNoNumber) {
  o.ustaw_separator(',');
  k.set_text("e_Slope", "");
  k.set_text("e_AutoBackdrop", "abc");
  k.set_text("e_SumpWallThickness", "0.07");  // the locale uses ","
  k.set_text("e_podsypka", "0,12");
  k.set_text("e_odstep", "300");              // beyond the one byte it is kept in
  k.set_text({"TForm1", "e_DistanceBetweenPipes"}, "x");
  o.contr2var();
  EXPECT_EQ(z.nachylenie_nasypu, 1);
  EXPECT_EQ(z.prog_przepadu, 500);
  EXPECT_EQ(z.grubosc_scianki_studzienki, 0.05);
  EXPECT_DOUBLE_EQ(z.wysokosc_podsypki, 0.12);
  EXPECT_EQ(z.odstep_profili, 15);
  EXPECT_EQ(z.odstep_miedzy_rurami, 1.5);
  // The next showing puts the fallbacks back into the edits.
  o.var2contr("opcje");
  EXPECT_EQ(k.text("e_Slope"), "1");
  EXPECT_EQ(k.text("e_AutoBackdrop"), "500");
  EXPECT_EQ(k.text("e_SumpWallThickness"), "0,05");
}

TEST_F(OptionsDialog, DepthModeAndColumnDecimalsReportAChange) {
  o.var2contr("opcje");
  EXPECT_FALSE(o.contr2var());
  k.set_checked("cb_DepthAlways2BottomPipe", false);
  // contr2var stores what it reads as well as comparing it, so a change is reported by the first
  // call and the repeated call below returns false.
  EXPECT_TRUE(o.contr2var());
  EXPECT_EQ(z.zaglebienie_wg_rzednej, 1);
  EXPECT_FALSE(o.contr2var());
  // "0.05" in the decimals column gives 2 decimals, shown back as "0.00".
  k.grid("sag_DataTable").set_cell(4, 1, "0.05");
  // The stored 3 has to differ from the 2 decimals in the cell, or there would be no change to
  // report. Grid row 1 belongs to index 0, as row 0 is not a column entry.
  z.miejsca_dziesietne_kolumn[0] = 3;
  EXPECT_TRUE(o.contr2var());
  EXPECT_EQ(z.miejsca_dziesietne_kolumn[0], 2);
  o.var2contr("opcje");
  EXPECT_EQ(k.grid("sag_DataTable").cell(4, 1), "0.00");
}

TEST_F(OptionsDialog, AnOrderEntryNamingNoColumnIsLeftAlone) {
  z.kolejnosc_kolumn[0] = 99;  // read from a file as one byte
  o.var2contr("opcje");
  EXPECT_EQ(k.grid("sag_DataTable").cell(2, 1), "");
  // The blank cell left by the order number 99 must neither index the names nor overwrite one, so
  // the first name survives the way back.
  o.contr2var();
  EXPECT_EQ(z.nazwy_kolumn[0], "Teren istn.");
}

// The factor is the multiplier of the volume unit times that of the time unit. Volume entry 1
// gives 1000 and time entry 3 gives 1/3600, together about 0.278; entries 0 and 1 give exactly 1.
TEST_F(OptionsDialog, FlowFactorFollowsTheTwoUnitLists) {
  const struct {
    int v, t;
    double factor;
  } cases[] = {{1, 3, 1000.0 / 3600}, {0, 0, 24}, {0, 1, 1}, {3, 2, 1e9 / 60}};
  for (const auto& c : cases) {
    k.set_item_index("cb_FlowUnitV", c.v);
    k.set_item_index("cb_FlowUnitT", c.t);
    o.contr2var();
    EXPECT_DOUBLE_EQ(z.mnoznik_przeplywu, c.factor) << c.v << "/" << c.t;
  }
}

TEST_F(OptionsDialog, CalculatedColumnUnitComesFromTheTagsOfItsFormula) {
  const struct {
    const char* formula;
    const char* unit;
  } cases[] = {{"@_td_rzedna_dna", "m n.p.m."},
               {"@_td_spadek*@_td_przeplyw", "?"},
               {"@_td_srednica_m", "?"},
               {"@_td_nasyp", "m3"},
               {"2+2", "-"},
               {"", "-"}};
  // A formula without a tag gets "-", and one whose tags settle no single unit gets "?", as the
  // product of slope and flow does.
  for (const auto& c : cases) {
    z.formula_kolumny_wyliczeniowej = c.formula;
    o.set_calc_column_unit();
    EXPECT_EQ(z.jednostki_kolumn[kKolumnaWyliczeniowa], c.unit) << c.formula;
  }
}

TEST_F(OptionsDialog, KeyFiltersAndEmptyAutofillEdits) {
  o.ustaw_separator(',');
  // key_press returns the key that reaches the control, with 0 for a swallowed one. A typed "."
  // turns into the separator set above, and the grid refuses "x" or takes it depending on the last
  // argument.
  EXPECT_EQ(o.key_press("e_odstep", U'a').key, 0u);
  EXPECT_EQ(o.key_press("e_odstep", U'7').key, U'7');
  EXPECT_EQ(o.key_press("e_Slope", U'.').key, U',');
  EXPECT_EQ(o.key_press("sag_DrawingProperties", U'x', 1).key, 0u);
  EXPECT_EQ(o.key_press("sag_DrawingProperties", U'x', 3).key, U'x');
  EXPECT_EQ(o.key_press("e_PipeDescription", U'x').key, U'x');
  k.set_text("Edit1", "");
  o.control_exit("Edit1");
  EXPECT_EQ(k.text("Edit1"), "0");
}

TEST_F(OptionsDialog, DataListMemoStoresItsLinesJoinedAndBack) {
  k.set_item_index("cb_listy", 2);
  o.control_changed("cb_listy");
  // A line break and a "¤" both end an item, so "gaz¤prąd" comes back as two lines. In the stored
  // text each item is closed by "¤", but an empty memo stores an empty text and not a lone "¤".
  k.set_text("mm", "woda\ngaz¤prąd\n");
  o.control_exit("mm");
  EXPECT_EQ(z.listy_autouzupelniania_opcji[2], "woda¤gaz¤prąd¤");
  o.control_changed("cb_listy");
  EXPECT_EQ(k.text("mm"), "woda\ngaz\nprąd\n");
  o.mm_swap_lines(0, true);
  EXPECT_EQ(k.text("mm"), "gaz\nwoda\nprąd");
  k.set_text("mm", "");
  o.control_exit("mm");
  EXPECT_EQ(z.listy_autouzupelniania_opcji[2], "");
  // OK puts the working copy in force; Cancel leaves it to the next showing.
  z.listy_autouzupelniania_opcji[2] = "a¤";
  o.FormShow();
  EXPECT_EQ(z.listy_autouzupelniania_opcji[2], "");
}

TEST_F(OptionsDialog, ChoosingAlwaysForTheDesignTerrainWarnsOnlyOnScreen) {
  k.set_item_index("cb_AutoTerrainProjLikeTerrainExist", 1);
  o.control_changed("cb_AutoTerrainProjLikeTerrainExist");
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  // The same call is made hidden and then visible, so the single message comes from Visible alone.
  // The choice stays at 1 afterwards: the message warns and does not undo it.
  o.Visible = true;
  o.control_changed("cb_AutoTerrainProjLikeTerrainExist");
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("Teren proj."), std::string::npos);
  EXPECT_EQ(k.item_index("cb_AutoTerrainProjLikeTerrainExist"), 1);
}

TEST_F(OptionsDialog, OkSetsTheSlopeSignAndTheRoundingBothWays) {
  k.set_checked("cb_DropUp", true);
  k.set_checked("cb_RoundingModeE", false);
  o.b_OKClick();
  EXPECT_EQ(z.mnoznik_spadku, -1);
  EXPECT_EQ(o.tryb_zaokraglania(), RoundingMode::nearest_even);
  EXPECT_EQ(o.ModalResult, platform::mrOk);
  EXPECT_FALSE(o.kier_spad());
}

TEST_F(OptionsDialog, BindingLabelOpenClearAndOk) {
  Program& p = t.p();
  const std::string plik = t.home.str() + "/Inne Ustawienia.ini";
  {
    // The inner block ends the stream's life, so the file is flushed and closed before the dialog
    // reads it.
    std::ofstream(plik) << "[format]\nutf=1\n[inne]\nodstep=33\n";
  }
  t.fakes.file_dialogs.open_answers.push_back(plik);
  t.fakes.messages.answers.push_back(platform::Answer::No);
  o.b_PreferencesOpenClick();
  EXPECT_EQ(z.odstep_profili, 33);
  EXPECT_EQ(k.hint("l_FileSettings"), "");  // No: read once, not bound

  // In the open dialog: the consent to the file is stored with the OK.
  o.Visible = true;
  t.fakes.file_dialogs.open_answers.push_back(plik);
  t.fakes.messages.answers.push_back(platform::Answer::Yes);
  o.b_PreferencesOpenClick();
  EXPECT_EQ(k.hint("l_FileSettings"), plik);  // the case of the path is kept
  EXPECT_NE(k.text("l_FileSettings").find("inne ustawienia.ini"), std::string::npos);
  EXPECT_TRUE(k.enabled("sb_ClearSettingsFile"));
  EXPECT_EQ(p.biezacy_projekt.plik_konfiguracji, "");  // bound with the next OK or Save
  // std::nullopt means that no answer is stored for this file, which differs from a stored
  // refusal.
  EXPECT_EQ(zgoda_na_plik_ustawien(p, plik), std::nullopt);
  o.b_OKClick();
  EXPECT_EQ(zgoda_na_plik_ustawien(p, plik), std::optional<bool>(true));
  EXPECT_EQ(p.biezacy_projekt.plik_konfiguracji, plik);
  EXPECT_EQ(plik_ustawien(p), plik);

  // Clearing changes the dialog at once, but the project lets go of the file with the OK. With an
  // empty path, plik_ustawien falls back to the ini file in the configuration folder.
  o.sb_ClearSettingsFileClick();
  EXPECT_FALSE(k.enabled("sb_ClearSettingsFile"));
  o.b_OKClick();
  EXPECT_EQ(p.biezacy_projekt.plik_konfiguracji, "");
  EXPECT_EQ(plik_ustawien(p), p.katalog_konfiguracji + "zentaril.ini");
}

TEST_F(OptionsDialog, DefaultReadsTheFactorySettingsAndKeepsTheBinding) {
  // One variable and one control are changed beforehand, so the checks show that the factory
  // values reach both sides.
  z.odstep_profili = 40;
  k.set_checked("cb_MarkInlets", false);
  k.set_hint("l_FileSettings", "/tmp/x.ini");
  o.b_DefaultClick();
  EXPECT_EQ(z.odstep_profili, 15);
  EXPECT_TRUE(k.checked("cb_MarkInlets"));
  EXPECT_EQ(k.hint("l_FileSettings"), "/tmp/x.ini");
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

TEST_F(OptionsDialog, DefaultTitleBlockTemplateIsTheLabelsHint) {
  const std::string szablon = t.home.file("Metryka.zem");
  t.fakes.file_dialogs.open_answers.push_back(szablon);
  o.sb_DefaultInfotableChooseClick();
  EXPECT_EQ(t.fakes.file_dialogs.requests.back().initial_dir, t.p().katalog_konfiguracji + "templates/");
  // The hint carries the full path that Form1 uses, while the visible text is shortened and in
  // lower case.
  EXPECT_EQ(k.hint("l_DefaultInfotableChoose"), szablon);
  EXPECT_EQ(k.text("l_DefaultInfotableChoose"), "Domyślna metryka / ... /metryka.zem");
  EXPECT_EQ(t.p().Form1->ts_InfoTable.domyslny_szablon(), szablon);
}

TEST_F(OptionsDialog, ChangingAFolderStoresItAndWarns) {
  const std::string folder = t.home.str() + "/nowe";
  std::filesystem::create_directories(folder);
  t.fakes.file_dialogs.folder_answers.push_back(folder);
  o.sb_ChangeDocsDirectoryClick();
  EXPECT_EQ(t.p().katalog_dokumentow, folder + "/");
  EXPECT_EQ(t.fakes.user_store.values["userdocs_dir_v2"], folder + "/");
  EXPECT_EQ(k.text("l_DocsDirValue"), folder + "/");
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  // Cancelled: nothing changes.
  o.sb_ChangeConfigDirectoryClick();
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);
}

TEST(SettingsHelpers, ShortenedPathsAndFormats) {
  // Shortening keeps the root and the last part, in lower case, and ignores a separator at the
  // end. Both kinds of separator work, whatever the platform.
  EXPECT_EQ(skroc_sciezke("C:\\zen\\"), "c:\\ ... \\zen");
  EXPECT_EQ(skroc_sciezke("C:\\Dane\\Projekty\\ustawienia.ini"), "c:\\ ... \\ustawienia.ini");
  EXPECT_EQ(skroc_sciezke("/home/Ola/Ustawienia.ini"), "/ ... /ustawienia.ini");
  EXPECT_EQ(skroc_sciezke(""), "");
  EXPECT_EQ(formatuj_s("Domyślna metryka %s (100%%)", "x"), "Domyślna metryka x (100%)");
  EXPECT_EQ(pierwsza_pozycja_listy("@_w¤@_x¤"), "@_w");
  // An item counts when "¤" closes it, so a text without one has no first item.
  EXPECT_EQ(pierwsza_pozycja_listy("bez"), "");
}

}  // namespace
}  // namespace zen::configuration_ttopcje_test

/*
 * Tests the side panel of the main window that shows and edits the settings of the current
 * profile. Most tests set fields of a profile, let tabs_odswiez fill the controls from it, then
 * call the handlers a user's action would call and compare three places: the profile's fields, the
 * control store of the options window, and the project's modified flag. Questions and dialogs are
 * answered by the fakes of the test program, so an answer has to be queued before the handler that
 * asks. The last two tests build a program of their own and follow the panel and grid through
 * settings reads, tab changes and "Nowy".
 */
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "mainwindow/cell_edit.h"
#include "mainwindow/tform1.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "program/windows.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zen::mainwindow_profile_settings_test {
namespace {

// Gives each test three profiles, p0 to p2, with nodes at 0, 10 and 30 and ids 1 to 3. Having more
// than one matters: the edits ask about copying a value only when there are other profiles to copy
// it to. The helpers read the panel's controls by name under the kOknoGlowne group, while settings
// shared by all profiles, such as the default scale, are read by a bare name.
class ProfileSettings : public test::ProfilTest {
protected:
  // The base set-up runs first, since the profiles are built in the program it prepares.
  void SetUp() override {
    test::ProfilTest::SetUp();
    for (std::size_t i = 0; i < 3; ++i) {
      odcinek& o = test::profil_z_wezlami(p, {0, 10, 30}, i);
      o.idp = static_cast<std::uint16_t>(i + 1);
      o.nazwa = "p" + std::to_string(i);
    }
  }
  TForm1& form() { return *p.Form1; }
  OptionStore& k() { return p.okno_opcji->kontrolki; }
  const std::string& tekst(const char* nazwa) { return k().text({kOknoGlowne, nazwa}); }
  bool zaznaczone(const char* nazwa) { return k().checked({kOknoGlowne, nazwa}); }
  // The default X scale is kept as text in cell (1, 1) of this grid, so tests compare it with
  // strings such as "500", while a profile's own pskalax is a number.
  const std::string& skala_domyslna() { return k().grid("sag_DrawingProperties").cell(1, 1); }
};

// The level has three decimals on purpose. The edit shows 123.456 as "123,46", so if filling the
// controls ran the same path as typing, the profile would come back as 123.46 and the project
// would be marked modified.
TEST_F(ProfileSettings, ShowingAProfileWritesNothingBack) {
  odcinek& o = p.odcinki[1];
  o.poziom_wart = 123.456;
  o.poziom = 1;
  o.networktype = u'k';
  o.pl2r_wart = 0;
  o.stala = 1;
  p.flagi_projektu[f_zmodyfikowany] = 0;
  form().tabs_odswiez(1);
  EXPECT_EQ(tekst("e_CompareLevel"), "123,46");
  EXPECT_TRUE(zaznaczone("cb_CompareLevel"));
  EXPECT_EQ(k().item_index({kOknoGlowne, "cb_NetworkType"}), 1);
  EXPECT_TRUE(zaznaczone("rb_FlowDirectionRL"));
  EXPECT_FALSE(zaznaczone("rb_FlowDirectionLR"));
  EXPECT_EQ(k().item_index({kOknoGlowne, "rg_ManuallyValue"}), 1);
  // Leaving the tab and coming back covers both directions: neither filling the controls nor
  // abandoning them may store anything.
  form().tabs_odswiez(0);
  form().tabs_odswiez(1);
  EXPECT_EQ(o.poziom_wart, 123.456);
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);
}

// The flag pskala chooses what the edit shows, and pskalax keeps its 500 throughout: flag 1 shows
// "500", flag 0 shows the default "1000".
TEST_F(ProfileSettings, OwnScaleShowsItselfOrTheDefault) {
  k().grid("sag_DrawingProperties").set_cell(1, 1, "1000");
  odcinek& o = p.odcinki[0];
  o.pskalax = 500;
  const struct {
    std::uint8_t flaga;
    const char* widoczna;
  } przypadki[] = {{1, "500"}, {0, "1000"}};
  for (const auto& c : przypadki) {
    o.pskala = c.flaga;
    form().tabs_odswiez(0);
    EXPECT_EQ(tekst("e_ProfileXScale"), c.widoczna);
  }
  // Typing with the flag on stores the scale; an unreadable paste keeps it with a message.
  form().cb_CustomXScaleClick(true);
  form().e_CompareLevelChange("e_ProfileXScale", "750");
  EXPECT_EQ(o.pskalax, 750);
  form().e_CompareLevelChange("e_ProfileXScale", "abc");
  EXPECT_EQ(o.pskalax, 750);
  // The refused text is also taken out of the edit, which returns to the last stored scale, so the
  // screen and the profile agree.
  EXPECT_EQ(tekst("e_ProfileXScale"), "750");
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
}

TEST_F(ProfileSettings, LeavingTheScaleEditWithOneProfileMakesItTheDefault) {
  // With a single profile there is nobody to copy to, so leaving the edit asks nothing and acts as
  // if the answer were yes.
  p.odcinki.resize(1);
  k().set_checked("cb_Fit2Page", true);
  form().tabs_odswiez(0);
  form().cb_CustomXScaleClick(true);
  form().e_CompareLevelChange("e_ProfileXScale", "500");
  form().e_ProfileXScaleExit();
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  EXPECT_EQ(skala_domyslna(), "500");
  EXPECT_FALSE(k().checked("cb_Fit2Page"));
  // The profile gives up its own scale because the default now holds the same 500.
  EXPECT_EQ(p.odcinki[0].pskala, 0);

  // An empty edit never makes 0 the default.
  form().cb_CustomXScaleClick(true);
  // Both the stored scale and the edit are empty here, so the earlier "500" can survive only if
  // leaving the edit ignores a zero scale.
  p.odcinki[0].pskalax = 0;
  form().e_CompareLevelChange("e_ProfileXScale", "");
  form().e_ProfileXScaleExit();
  EXPECT_EQ(skala_domyslna(), "500");
}

TEST_F(ProfileSettings, CopyQuestionsOnLeavingTheEdits) {
  // No has to come first. Each round resets poziom_wart to 1 but not the flag poziom, so after a
  // Yes round profile 1 would already hold 1 and the check for 0 would fail.
  for (const auto odp : {platform::Answer::No, platform::Answer::Yes}) {
    for (odcinek& o : p.odcinki) o.poziom_wart = 1;
    form().tabs_odswiez(2);
    form().cb_CompareLevelClick(true);
    form().e_CompareLevelChange("e_CompareLevel", "150,5");
    t.fakes.messages.answers = {odp};
    form().e_CompareLevelExit();
    const bool tak = odp == platform::Answer::Yes;
    EXPECT_EQ(p.odcinki[0].poziom_wart, tak ? 150.5 : 1);
    EXPECT_EQ(p.odcinki[1].poziom, tak ? 1 : 0);
    // The current profile, number 2, stores 150.5 while it is typed; the question decides only
    // about the others.
    EXPECT_EQ(p.odcinki[2].poziom_wart, 150.5);
  }
  EXPECT_EQ(t.fakes.messages.asked.back().text,
            "Czy przypisać tą wartość poziomu porównawczego do pozostałych profili?");

  // The scale: Yes makes it the default and every profile uses it.
  p.odcinki[0].pskala = 1;
  form().cb_CustomXScaleClick(true);
  form().e_CompareLevelChange("e_ProfileXScale", "250");
  t.fakes.messages.answers = {platform::Answer::Yes};
  form().e_ProfileXScaleExit();
  EXPECT_EQ(skala_domyslna(), "250");
  // Profile 0 had its own scale switched on and so did the current profile 2, so this shows the
  // flag cleared both in the profile that was edited and in one that was not.
  for (const odcinek& o : p.odcinki) EXPECT_EQ(o.pskala, 0);
}

TEST_F(ProfileSettings, NetworkTypeAndStartPointsByPreviewKind) {
  // Pairs of list item and stored letter. No selection, -1, gives the same u'i' as item 6, so the
  // profile still gets a valid letter.
  const std::pair<int, char16_t> typy[] = {{6, u'i'}, {1, u'k'}, {0, u'w'}, {-1, u'i'}};
  for (const auto& [item, litera] : typy) {
    form().cb_NetworkTypeChange(item);
    EXPECT_EQ(p.odcinki[0].networktype, litera);
  }
  // The schematic: the angle belongs to the profile.
  form().rodzaj_podgladu.CR = 2;
  form().e_CompareLevelChange("e_StartAngle", "15");
  form().e_CompareLevelChange("e_StartX", "3");
  EXPECT_EQ(p.odcinki[0].startAngle, 15);
  EXPECT_EQ(p.odcinki[0].startX, 3);
  // The profile preview: the angle shows 0 and stores nothing; X is the view's offset.
  form().rodzaj_podgladu.CR = 1;
  // The preview kind is set directly here and not through its button, so the controls have to be
  // refilled by hand before the angle is read.
  form().przypisz_wartosci_z_odcinka_do_kontrolek();
  EXPECT_EQ(tekst("e_StartAngle"), "0");
  form().e_CompareLevelChange("e_StartAngle", "30");
  form().e_CompareLevelChange("e_StartX", "8");
  // 15 and 3 are what the schematic stored; the 30 and 8 typed in the profile preview must not
  // reach the profile.
  EXPECT_EQ(p.odcinki[0].startAngle, 15);
  EXPECT_EQ(p.odcinki[0].startX, 3);
  EXPECT_EQ(p.biezacy_projekt.start_xy[0], 8);

  // A description of their own for crossings and casing pipes.
  for (const bool jak_w_edytorze : {false, true}) {
    form().cb_CrossingDescLikeInEditorClick(jak_w_edytorze);
    form().cb_ProtectingPipeDescLikeInEditorClick(jak_w_edytorze);
    EXPECT_EQ(k().enabled({kOknoGlowne, "e_CrossingDescription"}), !jak_w_edytorze);
    EXPECT_EQ(k().enabled({kOknoGlowne, "e_ProtectingPipeDescription"}), !jak_w_edytorze);
  }
}

TEST_F(ProfileSettings, HandlersStoreBeforeTheyRecalculate) {
  odcinek& o = p.odcinki[0];
  o.stala = 3;
  form().tabs_odswiez(0);
  form().rg_PipeOrdinateModeClick(1);
  EXPECT_EQ(o.rzedna, 1);
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 1);

  // The pipe-parallel question declined: the flag stays off.
  t.fakes.messages.answers = {platform::Answer::No};
  // A declined question has to undo the tick as well, otherwise the box would show a rule the
  // profile does not follow. The entry rule stays 3.
  form().cb_PipellTerrainClick(true, true);
  EXPECT_EQ(o.rownol, 0);
  EXPECT_FALSE(zaznaczone("cb_PipellTerrain"));
  EXPECT_EQ(o.stala, 3);
  t.fakes.messages.answers = {platform::Answer::Yes};
  form().cb_PipellTerrainClick(true, true);
  EXPECT_EQ(o.rownol, 1);
  // Accepting moves the entry rule from 3 to 1 and locks its group, so no other rule can be picked
  // there while the pipe runs parallel to the terrain.
  EXPECT_EQ(o.stala, 1);
  EXPECT_FALSE(k().enabled({kOknoGlowne, "rg_ManuallyValue"}));

  form().rb_FlowDirectionLRClick(false);
  EXPECT_EQ(o.pl2r_wart, 0);
  EXPECT_TRUE(zaznaczone("rb_FlowDirectionRL"));
}

// Every control of the panel that changes what the project file holds marks
// the project modified and enables "Zapisz".
TEST_F(ProfileSettings, EveryControlThatChangesTheFileMarksTheProjectModified) {
  form().tabs_odswiez(0);
  // List 5 feeds cb_NodeDescription. With two entries, item 1 is a real description; the item
  // after the last entry would open the list instead.
  p.okno_opcji->zmienne.listy_autouzupelniania[5] = "@_wezel\u00A4@_wezel @_kom\u00A4";
  // The click handler is told only which of the two groups was clicked, so the chosen item is put
  // in the store first. The returned function runs after this call has ended, hence the copies of
  // the arguments.
  const auto wybor = [&](const char* grupa, int i, bool odleglosc) {
    return [this, grupa, i, odleglosc] {
      k().set_item_index({kOknoGlowne, grupa}, i);
      form().rg_ManuallyValueClick(odleglosc);
    };
  };
  // The double click takes no position and works from the selected cell, so a cell is selected
  // first. mapa_kolumn turns the column id into its place in the grid.
  const auto podwojne = [&](kolumna id) {
    return [this, id] {
      form().sg1SelectCell(form().mapa_kolumn[id], 3);
      form().sg1DblClick();
    };
  };
  // The rows run in order on the same profile, and the checks after the loop rely on it. The entry
  // rule goes 1, 0, then 2 by double-clicking the slope column; the distance rule goes to 1, then
  // back to 0 by the length column.
  const struct {
    const char* kontrolka;
    std::function<void()> klik;
  } kontrolki[] = {
      {"Zagłębienie", wybor("rg_ManuallyValue", 1, false)},
      {"Rzędna rury", wybor("rg_ManuallyValue", 0, false)},
      {"Odległość", wybor("rg_ManuallyValueDistance", 1, true)},
      {"the slope column's title", podwojne(k_spad)},
      {"the length column's title", podwojne(k_dlug)},
      {"rg_PipeOrdinateMode", [this] { form().rg_PipeOrdinateModeClick(2); }},
      {"cb_NetworkType", [this] { form().cb_NetworkTypeChange(1); }},
      {"cb_PipellTerrain", [this] { form().cb_PipellTerrainClick(false, true); }},
      {"cb_CompareLevel", [this] { form().cb_CompareLevelClick(true); }},
      {"cb_CustomXScale", [this] { form().cb_CustomXScaleClick(true); }},
      {"e_CompareLevel", [this] { form().e_CompareLevelChange("e_CompareLevel", "101"); }},
      {"rb_FlowDirectionRL", [this] { form().rb_FlowDirectionLRClick(false); }},
      {"cb_CalculateTerrainFromDepth", [this] { form().cb_CalculateTerrainFromDepthClick(true); }},
      {"cb_CrossingDescLikeInEditor", [this] { form().cb_CrossingDescLikeInEditorClick(false); }},
      {"cb_ProtectingPipeDescLikeInEditor", [this] { form().cb_ProtectingPipeDescLikeInEditorClick(false); }},
      {"e_CrossingDescription", [this] { form().e_ElementDescriptionChange("e_CrossingDescription", "@_tk_medium"); }},
      {"cb_NodeDescription", [this] { form().cb_NodeDescriptionChange("cb_NodeDescription", 1); }},
  };
  for (const auto& c : kontrolki) {
    SCOPED_TRACE(c.kontrolka);
    // Both marks are cleared before each control, so one that sets neither cannot pass on the
    // strength of the row before it.
    p.flagi_projektu[f_zmodyfikowany] = 0;
    form().a_ProjectSave_Enabled = false;
    c.klik();
    EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 1);
    EXPECT_TRUE(form().a_ProjectSave_Enabled);
  }
  EXPECT_EQ(p.odcinki[0].stala, 2);
  EXPECT_EQ(p.odcinki[0].stala_odleglosci, 0);
  EXPECT_EQ(tekst("e_CrossingDescription"), "@_tk_medium");
}

// A box that enables another control does so at the click, and the window is
// told at once, so what it governs is shown enabled or grey then.
TEST_F(ProfileSettings, EveryBoxEnablesWhatItGovernsAtTheClick) {
  form().tabs_odswiez(0);
  int panel = 0;
  // Counts only the notices about the panel; other kinds of change are ignored.
  form().zmieniono = [&](ZmianaOkna z) { panel += z == ZmianaOkna::panel ? 1 : 0; };
  const auto wlaczona = [this](const char* nazwa) { return k().enabled({kOknoGlowne, nazwa}); };
  const auto regula = [this](int i) {
    k().set_item_index({kOknoGlowne, "rg_ManuallyValue"}, i);
    form().rg_ManuallyValueClick(false);
  };
  // The last field gives the direction. Ticking cb_CompareLevel enables its edit (true), while
  // ticking cb_CrossingDescLikeInEditor greys the description of its own (false), so the expected
  // state is on == wlaczona_gdy_zaznaczone.
  const struct {
    const char* pole;
    std::function<void(bool)> klik;
    const char* rzadzona;
    bool wlaczona_gdy_zaznaczone;
  } pola[] = {
      {"cb_CompareLevel", [this](bool on) { form().cb_CompareLevelClick(on); }, "e_CompareLevel", true},
      {"cb_CustomXScale", [this](bool on) { form().cb_CustomXScaleClick(on); }, "e_ProfileXScale", true},
      {"cb_PipellTerrain", [this](bool on) { form().cb_PipellTerrainClick(on, false); }, "rg_ManuallyValue", false},
      {"rg_ManuallyValue", [&](bool on) { regula(on ? 1 : 0); }, "cb_CalculateTerrainFromDepth", true},
      {"cb_CrossingDescLikeInEditor", [this](bool on) { form().cb_CrossingDescLikeInEditorClick(on); },
       "e_CrossingDescription", false},
      {"cb_ProtectingPipeDescLikeInEditor", [this](bool on) { form().cb_ProtectingPipeDescLikeInEditorClick(on); },
       "e_ProtectingPipeDescription", false},
  };
  for (const auto& c : pola) {
    // Ticked comes before unticked, so cb_PipellTerrain ends switched off and the rule group it
    // locks is free again for the next row.
    for (const bool on : {true, false}) {
      SCOPED_TRACE(std::string(c.pole) + (on ? " ticked" : " unticked"));
      panel = 0;
      c.klik(on);
      EXPECT_EQ(wlaczona(c.rzadzona), on == c.wlaczona_gdy_zaznaczone);
      EXPECT_GE(panel, 1);
    }
  }
  // The callback holds a reference to the local counter, so it must be detached before this
  // function returns; the form lives on until the fixture is torn down.
  form().zmieniono = nullptr;
}

TEST_F(ProfileSettings, TreatmentPlantSumpsAndKeyFilters) {
  form().sg_FirstSumpSelectCell(0);
  // The choice moves: picking row 2 clears row 0, leaving a single "+" among the six rows.
  form().sg_FirstSumpSelectCell(2);
  const GridCells& pierwsze = k().grid({kOknoGlowne, "sg_FirstSump"});
  for (int r = 0; r < 6; ++r) EXPECT_EQ(pierwsze.cell(0, r), r == 2 ? "+" : "") << r;
  EXPECT_EQ(form().sg_FirstSumpDrawCell("sg_FirstSump", 2), 0x00FF00u);
  EXPECT_EQ(form().sg_FirstSumpDrawCell("sg_FirstSump", 1), 0x00FFFFu);
  form().sg_LastSumpSelectCell(4);
  // Picking the chosen row a second time clears it, so it is possible to have no last sump.
  form().sg_LastSumpSelectCell(4);
  EXPECT_EQ(k().grid({kOknoGlowne, "sg_LastSump"}).cell(0, 4), "");
  k().set_text({kOknoGlowne, "e_ElectrLength"}, "");
  form().e_ElectrLengthExit();
  EXPECT_EQ(tekst("e_ElectrLength"), "0");

  // A description of the schematic from its list; the last item opens the list.
  p.okno_opcji->zmienne.listy_autouzupelniania[5] = "@_wezel\u00A4@_wezel @_kom\u00A4";
  const auto pozycje = form().pozycje_opisu("cb_NodeDescription");
  ASSERT_EQ(pozycje, (std::vector<std::string>{"@_wezel", "@_wezel @_kom", "            dostosuj listę..."}));
  form().cb_NodeDescriptionChange("cb_NodeDescription", 1);
  EXPECT_EQ(tekst("cb_NodeDescription"), "@_wezel @_kom");
  t.fakes.window_host.shown_modal.clear();
  form().cb_NodeDescriptionChange("cb_NodeDescription", 2);
  EXPECT_EQ(tekst("cb_NodeDescription"), "@_wezel @_kom");
  // The options window is opened at the list the description came from, the same index 5 that was
  // filled above.
  EXPECT_EQ(k().item_index("cb_listy"), 5);
  ASSERT_EQ(t.fakes.window_host.shown_modal.size(), 1u);
  EXPECT_EQ(t.fakes.window_host.shown_modal[0], "Ttopcje");

  // A filter returns the character to insert, or 0 to refuse it. The scale takes digits but no
  // minus; the level turns a point into the decimal comma.
  EXPECT_EQ(form().e_CompareLevelKeyPress("e_ProfileXScale", U'-', ""), 0u);
  EXPECT_EQ(form().e_CompareLevelKeyPress("e_ProfileXScale", U'7', ""), U'7');
  EXPECT_EQ(form().e_CompareLevelKeyPress("e_CompareLevel", U'.', "12"), U',');
  EXPECT_EQ(form().e_CompareLevelKeyPress("e_CompareLevel", U'x', "12"), 0u);
}

// The side panel names the rules the current profile computes by, whatever
// brought it there: a tab, a settings read, "Nowy". A settings read changes no
// profile of the open project; "Nowy" takes the rules the settings hold (the
// entry rule "Spadek" among them) and tints the grid by them at once.
TEST(ProfilePanel, NamesTheRulesTheProfileComputesBy) {
  // A program of its own, without the fixture's profiles, so that the state right after the window
  // is shown can be checked too.
  test::TestProgram t;
  Program& p = t.p();
  TForm1& f = *p.Form1;
  f.FormShow();
  OptionStore& k = p.okno_opcji->kontrolki;
  // Compares five controls with whichever profile is current at the time of the call; the label
  // names the step in a failure message.
  const auto zgodne = [&](const char* kiedy) {
    SCOPED_TRACE(kiedy);
    const odcinek& o = p.odcinki[p.biezacy_odcinek];
    EXPECT_EQ(k.item_index({kOknoGlowne, "rg_ManuallyValue"}), o.stala);
    EXPECT_EQ(k.item_index({kOknoGlowne, "rg_ManuallyValueDistance"}), o.stala_odleglosci);
    EXPECT_EQ(k.item_index({kOknoGlowne, "rg_PipeOrdinateMode"}), o.rzedna);
    EXPECT_EQ(k.checked({kOknoGlowne, "cb_PipellTerrain"}), o.rownol != 0);
    EXPECT_EQ(k.checked({kOknoGlowne, "rb_FlowDirectionLR"}), o.pl2r_wart != 0);
  };
  zgodne("at the start");
  EXPECT_EQ(p.odcinki[0].stala, 2);
  test::profil_z_wezlami(p, {0, 10, 30}, 0);
  odcinek& druga = test::profil_z_wezlami(p, {0, 10, 30}, 1);
  druga.stala = 1;
  druga.stala_odleglosci = 1;
  druga.rzedna = 1;
  druga.rownol = 1;
  druga.pl2r_wart = 0;
  f.tabs_odswiez(1);
  zgodne("after a tab change");
  // Checks the panel and also the profile's own values, because a settings read that changed both
  // alike would still leave them in agreement.
  const auto bez_zmian = [&](const char* kiedy) {
    SCOPED_TRACE(kiedy);
    zgodne(kiedy);
    EXPECT_EQ(druga.stala, 1);
    EXPECT_EQ(druga.stala_odleglosci, 1);
    EXPECT_EQ(druga.rzedna, 1);
    EXPECT_EQ(druga.rownol, 1);
    EXPECT_EQ(druga.pl2r_wart, 0);
    EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);
  };
  p.flagi_projektu[f_zmodyfikowany] = 0;
  // The factory settings, a language read, a settings file of other rules:
  // the open profile keeps its own.
  p.okno_opcji->b_DefaultClick();
  bez_zmian("after the factory settings");
  p.okno_opcji->cb_LanguageChange(false);
  bez_zmian("after a language read");
  // The user's stored settings, of other rules.
  const std::string plik = domyslny_plik_ustawien(p);
  // The entry rule 0 and ordinate mode 2 differ from the open profile's 1 and 1, so a value
  // leaking from the file into it would be noticed.
  ASSERT_TRUE(platform::write_file_atomic(plik, "[inne]\nstala=0\nstala_odleglosci=1\nrzedna=2\n"
                                                "TitleColumnBeforeEveryProfile=1\n[rysunek]\ndraw_axis_from=300\n"));
  czytaj_opcje(p, plik, "opcje");
  bez_zmian("after a settings file");
  // They are what a new project's profile takes, the grid tinted by them.
  // The profile typed above is work not saved: its question is answered No.
  t.fakes.messages.answers = {platform::Answer::No};
  f.sb_nowy_projektClick();
  zgodne("after New");
  EXPECT_EQ(p.odcinki[0].stala, 0);
  EXPECT_EQ(p.odcinki[0].stala_odleglosci, 1);
  EXPECT_EQ(p.odcinki[0].rzedna, 2);
  // The file says nothing of these two. The previous profile had 1 and 0, so the new one's 0 and 1
  // show that they were not carried over from it.
  EXPECT_EQ(p.odcinki[0].rownol, 0);
  EXPECT_EQ(p.odcinki[0].pl2r_wart, 1);
  // The invert is entered, the depth computed.
  const kolor_ekranu wyliczona = k.colour("p_AutoColor");
  // Computed columns are tinted only when this setting is on, so the colours are compared only
  // then.
  if (k.checked("cb_AutoCalculatedCellColor")) {
    EXPECT_EQ(f.kolory_kolumn[f.mapa_kolumn[k_zag]], wyliczona);
    EXPECT_NE(f.kolory_kolumn[f.mapa_kolumn[k_dno]], wyliczona);
  }
}

// The node label of the side panel shows the same thing however the profile
// was reached: opened, edited, its tab clicked, or emptied by "Nowy". The
// grid's last row shows no section cells when the profile is shown afresh
// (the last node has none following it), and shows them after an edit.
TEST(ProfilePanel, ShowsTheSameWhicheverWayTheProfileWasReached) {
  test::TestProgram t;
  Program& p = t.p();
  TForm1& f = *p.Form1;
  f.FormShow();
  const std::string na_poczatku = f.l_NodeNo;
  test::profil_z_wezlami(p, {0, 10, 30, 45, 60}, 0);
  test::profil_z_wezlami(p, {0, 10}, 1);
  // Node 4 is the last of five. Its slope is stored but belongs to a section that does not exist,
  // which makes it possible to tell a hidden value from a missing one.
  p.odcinki[0].wezly[4].spad = 2;
  f.tabs_odswiez(0);
  const auto ostatni = [&](kolumna id) { return f.sg1.Cells(f.mapa_kolumn[id], f.sg1.RowCount - 1); };
  EXPECT_EQ(ostatni(k_dlug), "");
  EXPECT_EQ(ostatni(k_spad), "");
  // Grid row 2 is the first node, so the edit is far from the last row, and yet that row's section
  // cells appear: "2,0" is the slope set above.
  EXPECT_EQ(zatwierdz_komorke(p, f.mapa_kolumn[k_ter], 2, "101", false), wynik_edycji::zapisana);
  EXPECT_EQ(ostatni(k_dlug), "0,00");
  EXPECT_EQ(ostatni(k_spad), "2,0");
  f.tab_profile_newChange(1);
  f.tab_profile_newChange(0);
  EXPECT_EQ(ostatni(k_dlug), "");
  EXPECT_EQ(ostatni(k_spad), "");
  f.sg1SelectCell(0, 2);
  // Only the part from the bracket on is compared: the node's number and the count of nodes. A
  // label without a bracket would make substr throw and fail the test.
  EXPECT_EQ(f.l_NodeNo.substr(f.l_NodeNo.find('[')), "[1/5]:");
  t.fakes.messages.answers = {platform::Answer::No};
  f.sb_nowy_projektClick();
  // The whole label has to equal the one taken before any profile was built, so nothing of the
  // five nodes may remain in it.
  EXPECT_EQ(f.l_NodeNo, na_poczatku);
  EXPECT_EQ(f.l_NodeNo.substr(f.l_NodeNo.find('[')), "[1/1]:");
  f.sg1SelectCell(0, 2);
  EXPECT_EQ(f.l_NodeNo.substr(f.l_NodeNo.find('[')), "[1/1]:");
}

}  // namespace
}  // namespace zen::mainwindow_profile_settings_test

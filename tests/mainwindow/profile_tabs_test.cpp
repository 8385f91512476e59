/*
 * Runs the main form's tab, menu and search handlers directly on a test program whose message
 * boxes and modal windows are fakes, then checks the profile list, the current index, the captions
 * and the messages left behind. Profiles live in `p.odcinki` while the tabs hold captions derived
 * from them, so a test that edits the list by hand either refreshes the tabs itself or runs a
 * command that does. One fixture builds two-node profiles on demand; the other starts from two
 * longer-lived profiles that share a node name, which splitting, joining and searching need.
 */
#include "configuration/ttopcje.h"
#include "exchange/ttwstaw_tab.h"
#include "mainwindow/cell_edit.h"
#include "model/column_map.h"
#include "quantities/ttsearch.h"
#include "mainwindow/tform1.h"
#include "model/profile_list.h"
#include "program/windows.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::mainwindow_profile_tabs_test {
namespace {

class ProfileTabs : public test::ProfilTest {
protected:
  TForm1& form() { return *p.Form1; }
  // Profiles with the given names, one node each, ids 1, 2, ...; tabs rebuilt on `aktywna`.
  void profile(std::vector<std::string> nazwy, std::uint16_t aktywna = 0) {
    // Clearing first lets table-driven tests call this once per row: every row starts from the
    // same list with ids counted from 1 again.
    p.odcinki.clear();
    for (std::size_t i = 0; i < nazwy.size(); ++i) {
      odcinek& o = test::profil_z_wezlami(p, {0, 10}, i);
      o.nazwa = nazwy[i];
      o.idp = static_cast<std::uint16_t>(i + 1);
    }
    form().tabs_odswiez(aktywna);
  }
  // Names are joined in list order with no separator, so one comparison such as "acdb" checks both
  // which profiles remain and where they stand.
  std::string nazwy() const {
    std::string s;
    for (const odcinek& o : p.odcinki) s += o.nazwa;
    return s;
  }
  OptionStore& k() { return p.okno_opcji->kontrolki; }
};

TEST_F(ProfileTabs, CaptionsMarkDrawnAndMainProfiles) {
  profile({"profil1", "A", "b"});
  p.odcinki[2].rysuj = 0;
  p.biezacy_projekt.profil_glowny = 1;
  form().tabs_odswiez_nazwy();
  // The sign inside the brackets follows `rysuj`, and a second pair of brackets marks the main
  // profile, here index 1.
  EXPECT_EQ(form().tabs, (std::vector<std::string>{"[+] profil1", "[[+]] A", "[-] b"}));

  // Marking the main profile again removes the mark.
  form().tabs_odswiez(1);
  // The command acts on the current tab, hence the refresh on 1 just before. It toggles: main
  // index 1 becomes -1, which stands for no main profile.
  form().a_ProfileMarkAsMainExecute();
  EXPECT_EQ(form().tabs[1], "[+] A");
  EXPECT_EQ(p.biezacy_projekt.profil_glowny, -1);
  // The menu's enabled and checked states are worked out when the menu is opened, so each change
  // of the main profile needs this click before they are read.
  form().mi_ProfileClick();
  EXPECT_TRUE(form().a_ProfileMarkAsMain_Enabled);
  EXPECT_FALSE(form().a_ProfileMarkAsMain_Checked);
  form().a_ProfileMarkAsMainExecute();
  form().mi_ProfileClick();
  EXPECT_TRUE(form().a_ProfileMarkAsMain_Checked);
}

TEST_F(ProfileTabs, DeletesAroundTheMainProfileAndOfTheLastTab) {
  const struct {
    std::uint16_t usun;
    bool tak;
    const char* zostaje;
    std::int16_t glowny;  // "c" main before
    // After a deletion the index stays put and so names the next profile: removing "b" at 1 leaves
    // 1 on "c". Only removing the last one has to step back, from 3 to 2.
    std::uint16_t biezacy;
  } przypadki[] = {
      {1, true, "acd", 1, 1},    // before the main profile: the same profile stays main
      {2, true, "abd", -1, 2},   // the main profile itself
      {3, true, "abc", 2, 2},    // the last tab: the new last tab is selected
      {1, false, "abcd", 2, 1},  // declined: nothing changes
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.usun);
    profile({"a", "b", "c", "d"}, c.usun);
    // Main is an index, not an id, so it has to shift when an earlier profile goes: "c" moves from
    // 2 to 1 once "b" is removed.
    p.biezacy_projekt.profil_glowny = 2;
    t.fakes.messages.answers = {c.tak ? platform::Answer::Yes : platform::Answer::No};
    form().a_ProfileDeleteExecute();
    EXPECT_EQ(nazwy(), c.zostaje);
    EXPECT_EQ(p.biezacy_projekt.profil_glowny, c.glowny);
    EXPECT_EQ(p.biezacy_odcinek, c.biezacy);
    EXPECT_EQ(form().tab_index, c.biezacy);
  }
  // Questions pile up over the loop, so `back()` is the one from the final row, which deletes
  // index 1. A row added after it with another index would change the name expected here.
  EXPECT_NE(t.fakes.messages.asked.back().text.find("\"b\""), std::string::npos);

  profile({"a"});
  t.fakes.messages.asked.clear();
  form().a_ProfileDeleteExecute();
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  // `rfind` with position 0 can match only at the start, so this is a prefix test. The single
  // message also shows that no confirmation was asked before the refusal.
  EXPECT_EQ(t.fakes.messages.asked[0].text.rfind("Projekt musi zawierać", 0), 0u);
  EXPECT_EQ(p.odcinki.size(), 1u);
}

TEST_F(ProfileTabs, DuplicateOfTheSecondOfThreeBecomesTheThirdAndCurrent) {
  profile({"profil1", "profil2", "profil4"}, 1);
  form().a_ProfileDuplicateExecute();
  EXPECT_EQ(nazwy(), "profil1profil2profil3profil4");
  // The copy gets an id of its own, 4 because 1 to 3 are in use, while its nodes keep the ids of
  // the source's nodes.
  EXPECT_EQ(p.odcinki[2].idp, 4);
  EXPECT_EQ(p.odcinki[2].wezly[1].id, p.odcinki[1].wezly[1].id);
  EXPECT_EQ(p.biezacy_odcinek, 2);
  EXPECT_EQ(form().tabs[2], "[+] profil3");
}

TEST_F(ProfileTabs, DrawFiltersSetOnlyTheDrawFlags) {
  const struct {
    void (TForm1::*filtr)();
    const char* rysowane;  // of w, k, w (current: the first)
  } przypadki[] = {
      {&TForm1::mi_only1Click, "+--"},       {&TForm1::mi_OnlyTheSameTypeClick, "+-+"},
      {&TForm1::mi_AllWithout1Click, "-++"}, {&TForm1::mi_AllClick, "+++"},
      {&TForm1::mi_that1Click, "++-"},
  };
  for (const auto& c : przypadki) {
    profile({"a", "b", "c"});
    p.odcinki[0].networktype = p.odcinki[2].networktype = u'w';
    p.odcinki[1].networktype = u'k';
    // Starting from "-+-", which is none of the expected results, means a filter that did nothing
    // would fail in every row.
    for (odcinek& o : p.odcinki) o.rysuj = 0;
    p.odcinki[1].rysuj = 1;
    form().pm_tabsPopup();
    EXPECT_EQ(form().mi_OnlyTheSameType_Caption, "Tylko profile typu: wodociąg");
    EXPECT_FALSE(form().mi_Draw_Checked);
    (form().*c.filtr)();
    std::string s;
    for (const odcinek& o : p.odcinki) s += o.rysuj ? '+' : '-';
    EXPECT_EQ(s, c.rysowane);
    // The caption must follow the flag without a further refresh. Three characters are enough
    // because no profile is main here; a main one would begin with "[[".
    EXPECT_EQ(form().tabs[0].substr(0, 3), s[0] == '+' ? "[+]" : "[-]");
  }
}

TEST_F(ProfileTabs, DraggingATabMovesItsProfileUnlessLocked) {
  profile({"a", "b", "c", "d"}, 1);
  p.biezacy_projekt.profil_glowny = 2;
  // The tab being dragged is the current one, 1, so hovering over itself is no drop target, while
  // 3 is.
  EXPECT_FALSE(form().tab_profile_kursor_przeciagania(1));
  EXPECT_TRUE(form().tab_profile_kursor_przeciagania(3));
  k().set_checked({kOknoGlowne, "sb_LockTabShifting"}, true);
  form().tab_profileMouseUp(3);
  EXPECT_EQ(nazwy(), "abcd");
  k().set_checked({kOknoGlowne, "sb_LockTabShifting"}, false);
  // -1 is a release over no tab: even with the lock off, nothing moves.
  form().tab_profileMouseUp(-1);
  EXPECT_EQ(nazwy(), "abcd");
  form().tab_profileMouseUp(3);
  EXPECT_EQ(nazwy(), "acdb");
  EXPECT_EQ(p.biezacy_odcinek, 3);
  EXPECT_EQ(form().tab_index, 3);
  // Taking "b" out of 1 and putting it at 3 slides "c" from 2 to 1, and the main index follows it;
  // the current index follows the dragged "b".
  EXPECT_EQ(p.biezacy_projekt.profil_glowny, 1);
  EXPECT_EQ(form().tabs[1], "[[+]] c");
  EXPECT_EQ(form().tabs[3], "[+] b");
}

TEST_F(ProfileTabs, StripColoursAndHints) {
  profile({"a"});
  const std::pair<char16_t, kolor_ekranu> przypadki[] = {
      {u'w', 0xFF0000}, {u'k', 0x004F90}, {u'd', 0x009020}, {u'g', 0x00FFFF},
      {u'c', 0xFF00BF}, {u'm', 0x60CF00}, {u'i', 0xBFBFBF}, {u'x', 0xBFBFBF}};
  for (const auto& [litera, kolor] : przypadki) {
    p.odcinki[0].networktype = litera;
    // The unknown letter 'x' gets the same colour as 'i'. The cast makes the letter readable in a
    // failure message, since `char16_t` does not print as a character.
    EXPECT_EQ(form().kolor_paska_zakladki(0), kolor) << static_cast<char>(litera);
  }
  p.odcinki[0].wezly[0].wez = "S1";
  p.odcinki[0].wezly[0].kom = "start";
  p.odcinki[0].wezly[1].wez = "S2";
  // Each end is written as its name in brackets, a space and its description, so an empty
  // description leaves the trailing space.
  EXPECT_EQ(form().tab_profile_hint(0), "[S1] start - [S2] ");
  p.odcinki[0].wezly.clear();
  EXPECT_EQ(form().tab_profile_hint(0), "");
}

TEST_F(ProfileTabs, NewProfilesStopAtTheLimitWithOneMessage) {
  profile({"a", "b"}, 0);
  Ttwstaw_tab& okno = *p.twstaw_tab;
  form().Dodajodcinek1Click();
  EXPECT_EQ(okno.l_ProfileName_Tag, 1);
  EXPECT_EQ(okno.Caption, "Wstaw profil");
  okno.se_Quantity = 3;
  okno.sb_okClick();
  EXPECT_EQ(nazwy(), "aprofil1profil2profil3b");
  // New profiles go after the current one, 0, and the last of them becomes current: 0 + 3 = 3.
  EXPECT_EQ(p.biezacy_odcinek, 3);

  // Before the first profile, with one name for all.
  form().tabs_odswiez(0);
  form().Dodajodcinek1Click();
  okno.e_tab_nazwa = "N";
  okno.se_Quantity = 2;
  okno.cb_InsertBefore = true;
  okno.sb_okClick();
  EXPECT_EQ(nazwy().substr(0, 3), "NNa");

  // Rename the current profile.
  form().tabs_odswiez(4);
  form().mi_ChangeNameClick();
  EXPECT_EQ(okno.e_tab_nazwa, "profil2");
  okno.e_tab_nazwa = "Z";
  okno.sb_okClick();
  EXPECT_EQ(form().tabs[4], "[+] Z");

  // Past the limit the dialog, and at it the command, refuse with the same message.
  while (p.odcinki.size() < limit_profili - 1) p.odcinki.push_back(p.odcinki.back());
  form().tabs_odswiez(0);
  // The dialog object is shared and still set up for the rename, so insert mode and its fields are
  // restored by hand to reach the dialog's own limit check without the command's.
  okno.l_ProfileName_Tag = 1;
  okno.cb_InsertBefore = false;
  okno.se_Quantity = 5;
  t.fakes.messages.asked.clear();
  okno.sb_okClick();
  // Five profiles where one fits: refused whole, none made.
  EXPECT_EQ(p.odcinki.size(), limit_profili - 1);
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  p.odcinki.push_back(p.odcinki.back());
  form().tabs_odswiez(0);
  form().Dodajodcinek1Click();
  ASSERT_EQ(t.fakes.messages.asked.size(), 2u);
  EXPECT_EQ(t.fakes.messages.asked[0].text, t.fakes.messages.asked[1].text);
  EXPECT_NE(t.fakes.messages.asked[1].text.find("[255]"), std::string::npos);
}

TEST_F(ProfileTabs, ATabChangeRebuildsTheManholesACalculatedColumnShows) {
  profile({"a", "b"});
  p.odcinki[1].wezly[1].obiekt = "sump";
  std::vector<std::pair<int, int>> przebudowane;
  // A recorder takes the place of the real rebuild and notes which tab and node were asked for.
  p.odswiez_studzienke = [&](std::uint16_t tab, std::uint16_t wez) { przebudowane.emplace_back(tab, wez); };
  const struct {
    const char* formula;
    std::size_t wywolania;
  } przypadki[] = {{"@_td_rzedna_dna", 1}, {"@_td_rzedne_dna", 1}, {"@_ter", 0}};
  for (const auto& c : przypadki) {
    przebudowane.clear();
    p.okno_opcji->zmienne.formula_kolumny_wyliczeniowej = c.formula;
    form().tab_profile_newChange(1);
    EXPECT_EQ(przebudowane.size(), c.wywolania) << c.formula;
  }
  EXPECT_EQ(przebudowane.empty(), true);
  p.okno_opcji->zmienne.formula_kolumny_wyliczeniowej = "@_td_rzedna_dna";
  form().tab_profile_newChange(1);
  ASSERT_EQ(przebudowane.size(), 1u);
  EXPECT_EQ(przebudowane[0], (std::pair<int, int>{1, 1}));
}

TEST_F(ProfileTabs, ProfileMenuAndPageChange) {
  profile({"a"});
  p.odcinki[0].wezly.clear();
  form().mi_ProfileClick();
  EXPECT_FALSE(form().a_ProfileMarkAsMain_Enabled);
  EXPECT_FALSE(form().a_ProfileSplit_Enabled);
  EXPECT_FALSE(form().mi_ImportCrossingsFromDxfFile_Enabled);
  profile({"a", "b"});
  form().mi_ProfileClick();
  EXPECT_TRUE(form().a_ProfileSplit_Enabled);
  EXPECT_TRUE(form().mi_ImportCrossingsFromDxfFile_Enabled);

  // Showing another page is only looking: nothing to save.
  p.flagi_projektu[f_zmodyfikowany] = 0;
  form().PageControl1Change(2);
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);
  EXPECT_FALSE(form().mi_ObjectInsert_Enabled);
  EXPECT_TRUE(form().tb_podglad1_Visible);
  EXPECT_TRUE(form().a_Panel_Enabled);
  form().PageControl1Change(1);
  EXPECT_FALSE(form().a_Panel_Enabled);
  EXPECT_TRUE(form().mi_InfoTable_Enabled);

  form().a_SearchNodeProfilExecute();
  // Tag 0 opens the search over nodes; the join command uses 1, which lists profiles only.
  EXPECT_EQ(p.tSearch->Tag, 0);
}

}  // namespace
}  // namespace zen::mainwindow_profile_tabs_test

namespace zen::mainwindow_profile_tabs_test {
namespace {

class ProfileCommands : public test::ProfilTest {
protected:
  void SetUp() override {
    test::ProfilTest::SetUp();
    odcinek& a = test::profil_z_wezlami(p, {0, 40, 100, 150}, 0);
    a.idp = 1;
    a.stala = 3;
    a.nazwa = "a";
    for (std::size_t i = 0; i < 4; ++i) a.wezly[i].wez = std::string(1, static_cast<char>('A' + i));
    odcinek& b = test::profil_z_wezlami(p, {0, 30}, 1);
    b.idp = 2;
    b.stala = 3;
    b.nazwa = "b";
    // "D" ends the first profile and begins this one; the join recognises the shared node by that
    // name.
    b.wezly[0].wez = "D";
    b.wezly[1].wez = "E";
    form().tabs_odswiez(0);
  }
  TForm1& form() { return *p.Form1; }
};

TEST_F(ProfileCommands, AnUndoAfterASplitEditsTheSameNode) {
  // Grid rows start at 2 for node 0, so row 5 is node 3.
  zatwierdz_komorke(p, pozycja_kolumny(p, "kom"), 5, "przy D", false);  // node D, row 5
  ASSERT_EQ(p.odcinki[0].wezly[3].kom, "przy D");
  form().sg1SelectCell(0, 4);  // node C
  form().mi_ProfileClick();
  EXPECT_TRUE(form().a_ProfileSplit_Enabled);
  form().a_ProfileSplitExecute();
  ASSERT_EQ(p.odcinki.size(), 3u);
  EXPECT_EQ(p.biezacy_odcinek, 0);
  ASSERT_EQ(p.odcinki[1].wezly.size(), 2u);
  EXPECT_EQ(form().tabs[1], "[+] profil1");
  form().a_UndoExecute();
  // The split at C moved D from node 3 of profile 0 to node 1 of profile 1. The undo entry has to
  // find it there, and it also makes that profile current.
  EXPECT_EQ(p.odcinki[1].wezly[1].kom, "");
  EXPECT_EQ(p.biezacy_odcinek, 1);
}

TEST_F(ProfileCommands, JoinThroughTheSearchAppendsTheCurrentProfileToTheChosenOne) {
  form().tabs_odswiez(1);
  std::string szukane = "b";
  // This runs in place of the modal loop and its return value is the dialog's result. `szukane` is
  // captured by reference, so changing it below makes the second run pick another profile.
  t.fakes.window_host.during_modal = [&](platform::Form& f) {
    auto& s = static_cast<TtSearch&>(f);
    EXPECT_EQ(s.Tag, 1);
    EXPECT_EQ(s.wpisy.size(), 2u);  // the profiles only
    s.e_Search = szukane;
    s.e_SearchChange();
    s.b_GoToClick();
    return s.ModalResult;
  };
  // The current profile itself: refused with a message.
  form().a_ProfileJoinExecute();
  EXPECT_EQ(p.odcinki.size(), 2u);
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(p.biezacy_odcinek, 1);

  szukane = "a";
  form().a_ProfileJoinExecute();
  ASSERT_EQ(p.odcinki.size(), 1u);
  // D is shared by its name: A B C D E.
  ASSERT_EQ(p.odcinki[0].wezly.size(), 5u);
  EXPECT_EQ(p.odcinki[0].wezly[4].wez, "E");
  EXPECT_EQ(p.biezacy_odcinek, 0);
}

TEST_F(ProfileCommands, ReverseShowsTheNewFlowDirection) {
  p.odcinki[0].pl2r_wart = 1;
  form().tabs_odswiez(0);
  form().a_ProfileChangeOrderExecute();
  EXPECT_EQ(p.odcinki[0].wezly[0].wez, "D");
  EXPECT_EQ(p.odcinki[0].pl2r_wart, 0);
  EXPECT_TRUE(p.okno_opcji->kontrolki.checked({kOknoGlowne, "rb_FlowDirectionRL"}));
  // Row 2 is the first node, so the grid itself was refilled, not just the profile.
  EXPECT_EQ(form().sg1.Cells(form().pozycja(k_wez), 2), "D");
}

TEST_F(ProfileCommands, SearchGoesToANodeOfAnotherProfile) {
  TtSearch& s = *p.tSearch;
  s.Tag = 0;
  s.FormShow();
  EXPECT_EQ(s.l_Results.size(), 2u);
  s.e_Search = "E";
  s.e_SearchChange();
  ASSERT_EQ(s.l_Results.size(), 1u);
  EXPECT_EQ(s.l_ResultsDrawItem(0, true, false).tekst.substr(0, 4), "[W] ");
  EXPECT_EQ(s.sb, "b");
  s.b_GoToClick();
  EXPECT_EQ(p.biezacy_odcinek, 1);
  // "E" is node 1 of its profile, shown in row 1 + 2.
  EXPECT_EQ(form().sg1.Row, 3);
  s.e_Search.clear();
  s.e_SearchChange();
  // In these calls the selection moves only when the first argument is true; the second then
  // chooses the way: false steps from 0 to 1, true steps back to 0.
  s.e_SearchKeyDown(true, false);
  EXPECT_EQ(s.l_Results_ItemIndex, 1);
  s.e_SearchKeyDown(false, true);
  EXPECT_EQ(s.l_Results_ItemIndex, 1);
  s.e_SearchKeyDown(true, true);
  EXPECT_EQ(s.l_Results_ItemIndex, 0);
}

}  // namespace
}  // namespace zen::mainwindow_profile_tabs_test

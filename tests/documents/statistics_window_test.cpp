/*
 * Drives the statistics window through its handlers and public fields: a test sets an index or a
 * cell, calls the handler that the user's action would call, and reads the grids back. One free
 * test covers the slope format; the others share a fixture with profiles A and B and separate
 * totals for the project, so a figure taken from the wrong source shows up as a wrong number.
 * After an ItemIndex is set, a Change handler or FormShow has to run before the grids are read.
 */
#include "configuration/ttopcje.h"
#include "documents/ttraport.h"
#include "mainwindow/tform1.h"
#include "model/warnings.h"
#include "program/program.h"
#include "program/windows.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

namespace zen::documents_statistics_window_test {
namespace {

TEST(StatisticsSlope, TheSlopeModeAndTheColumnDecimalsFormTheValue) {
  struct Case {
    int tryb;
    int miejsca;
    double spadek;
    const char* want;
  };
  const Case cases[] = {
      {0, 2, 1.5, "1,50"},   {1, 2, 1.5, "15,00"}, {2, 2, 0.5, "200,00"}, {2, 2, 0, "0,00"},
      {1, 2, 0.125, "1,25"},  // from the value itself, not from its text "0,13"
      {0, 1, 0.25, "0,3"},    {2, 0, -2, "-50"},
  };
  for (const Case& c : cases) {
    UstawieniaStatystyk u;
    u.tryb_spadku = c.tryb;
    u.miejsca_spadku = c.miejsca;
    EXPECT_EQ(format_spadku(c.spadek, u), c.want) << c.tryb << " " << c.spadek;
  }
}

// Two drawn profiles with statistics, and the project totals.
class StatisticsWindow : public test::ProfilTest {
protected:
  void SetUp() override {
    ProfilTest::SetUp();
    p.Form1->FormShow();
    odcinek& a = test::profil_z_wezlami(p, {0, 10, 20, 30}, 0);
    a.nazwa = "A";
    // Four decimals, so that the rounding can be seen: one profile shows 12,346 with three
    // decimals, while the project's total of 20 is shown as 20,00.
    a.stat_objetosc_wykopow = 12.3456;
    a.stat_spadek_maks = 0.125;
    a.stat_dlugosc = 30;
    a.stat_odcinek_maks = 10;
    // Node 2 sits on grid row 4, since node 0 is on row 2; the jump test counts on it.
    a.stat_odcinek_maks_wezel = 2;
    a.stat_zaglebienie_maks_wezel = 1;
    a.materialy.push_back({{"Rura PVC 200", 1, 40, 30.5, 0}, {}});
    a.materialy.push_back({{"Studnia", 2, 90, 4, 0}, {}});
    odcinek& b = test::profil_z_wezlami(p, {0, 5}, 1);
    b.nazwa = "B";
    projekt& pr = p.biezacy_projekt;
    pr.stat_objetosc_wykopow = 20;
    // The extreme's value, then its profile and node, which the jump to it uses: 1.5 at node 0 of
    // profile 1.
    pr.stat_spadek_maks = {1.5, 1, 0};
    pr.stat_odcinek_maks = {10, 1, 0};
    pr.stat_zaglebienie_min = {0, -1, -1};  // never computed
    pr.materialy.push_back({{"Wszystko", 3, 60, 7, 0}, {}});
    // Shown by entry 2 of the network box, since entry 0 stands for all media and shifts the
    // networks by one.
    pr.materialy_sieci[1].push_back({{"Kanał", 4, 21, 2, 0}, {}});
    p.Form1->tabs_odswiez(0);
    r.wypelnij_liste_profili();
    p.okno_opcji->kontrolki.set_item_index("cb_GradientMode", 1);
    p.okno_opcji->zmienne.miejsca_dziesietne_kolumn[rk_spad] = 2;
  }
  Ttraport& r = *p.traport;
  TForm1& f = *p.Form1;
};

TEST_F(StatisticsWindow, ProfileListAndTheFiguresOfOneProfileOrOfAll) {
  EXPECT_EQ(r.lb_ProfileList_Items, (std::vector<std::string>{"A", "B", "wszystkie zaznaczone profile"}));
  EXPECT_EQ(r.lb_ProfileList_ItemIndex, 2);
  r.FormShow(false);
  EXPECT_EQ(r.cb_NetworkType_Items.front(), "wszystkie media");
  EXPECT_EQ(r.cb_NetworkType_Items.size(), 8u);
  EXPECT_EQ(r.sag_Stat[0][2], "20,00");
  EXPECT_EQ(r.sag_Stat[6][2], "15,00");  // per mille
  EXPECT_EQ(r.sag_Stat[6][1], "[" + p.okno_opcji->zmienne.jednostki_kolumn[rk_spad] + "]");
  EXPECT_EQ(r.sag_Stat[9][2].find(','), std::string::npos) << r.sag_Stat[9][2];
  // Row 0 holds the headings, so one material makes two rows.
  EXPECT_EQ(r.sag_mat.size(), 2u);
  EXPECT_EQ(r.sag_mat[1], (std::array<std::string, 3>{"Wszystko", "7,00", "m3"}));
  r.lb_ProfileList_ItemIndex = 0;
  r.lb_ProfileListChange();
  EXPECT_EQ(r.sag_Stat[0][2], "12,346");  // one profile: three decimals
  EXPECT_EQ(r.sag_Stat[6][2], "1,25");
  EXPECT_EQ(r.sag_Stat[8][2], "30,00");
  EXPECT_EQ(r.sag_Stat[9][2].find(','), std::string::npos) << r.sag_Stat[9][2];  // a count, whole
  ASSERT_EQ(r.sag_mat.size(), 3u);
  EXPECT_EQ(r.sag_mat[1], (std::array<std::string, 3>{"Rura PVC 200", "30,50", "m"}));
  EXPECT_EQ(r.sag_mat[2][2], "kpl");
  // A profile without materials keeps an empty row 1.
  r.lb_ProfileList_ItemIndex = 1;
  r.lb_ProfileListChange();
  ASSERT_EQ(r.sag_mat.size(), 2u);
  EXPECT_EQ(r.sag_mat[1], (std::array<std::string, 3>{"", "", ""}));
}

TEST_F(StatisticsWindow, TheNetworkBoxOnlyWithAllProfilesOnTheMaterialsPage) {
  r.FormShow(false);
  EXPECT_EQ(r.PageControl1_ActivePage, Ttraport::Strona::statystyka);
  EXPECT_FALSE(r.cb_NetworkType_Enabled);
  r.PageControl1Change(Ttraport::Strona::materialy);
  EXPECT_TRUE(r.cb_NetworkType_Enabled && r.l_NetworkType_Enabled);
  EXPECT_FALSE(r.sb_GoToNode_Enabled);
  r.cb_NetworkType_ItemIndex = 2;  // "deszcz"
  r.cb_NetworkTypeChange();
  EXPECT_EQ(r.sag_mat[1][0], "Kanał");
  EXPECT_EQ(r.sag_mat[1][2], "otwór");
  r.lb_ProfileList_ItemIndex = 0;
  r.lb_ProfileListChange();
  EXPECT_FALSE(r.cb_NetworkType_Enabled);
  // Ctrl held opens on the materials page.
  r.FormShow(true);
  EXPECT_EQ(r.PageControl1_ActivePage, Ttraport::Strona::materialy);
}

TEST_F(StatisticsWindow, WarningsOtherThanEstimateCrossingAndManholeZeroTheFigures) {
  r.Visible = true;
  // Each cell from row 2 on gets a value, so that no required cell is empty and only the warnings
  // can matter.
  for (int c = 0; c < f.sg1.ColCount; ++c)
    for (int w = 2; w < f.sg1.RowCount; ++w) f.sg1.set_Cells(c, w, "1");
  // Only kinds "k", "l" and "s": the figures show.
  for (char16_t typ : {u'k', u'l', u's'}) error_add(p, {typ, "x", "y", 0, 0, 0});
  r.FormShow(false);
  EXPECT_EQ(r.sag_Stat[0][2], "20,00");
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  // An empty required cell of the shown profile, or a warning of another kind.
  for (const bool pusta : {true, false}) {
    t.fakes.messages.asked.clear();
    if (pusta) f.sg1.set_Cells(f.mapa_kolumn[k_ter], 3, "");
    else {
      // The cell is filled again first, so that in the second round the warning alone zeroes the
      // figures.
      f.sg1.set_Cells(f.mapa_kolumn[k_ter], 3, "1");
      error_add(p, {u'u', "u", "reguła", 0, 0, 0});
    }
    r.FormShow(false);
    for (const auto& wiersz : r.sag_Stat) EXPECT_EQ(wiersz[2], "0") << pusta;
    ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
    EXPECT_EQ(t.fakes.messages.asked[0].text.rfind("Nie można wyświetlić statystyk", 0), 0u);
    EXPECT_EQ(r.sag_mat[1][0], "Wszystko");  // the materials all the same
  }
}

TEST_F(StatisticsWindow, GoingToAnExtreme) {
  r.FormShow(false);
  struct Case {
    int profil_listy;  // entry of the profile box
    int wiersz;
    bool idzie;
    int tab, row, col;
  };
  // The tab is the profile's index and the row is the node's index plus 2, so node 2 of profile 0
  // lands on row 4.
  const Case cases[] = {
      {2, 10, true, 1, 2, f.mapa_kolumn[k_dlug]},  // totals: profile 1, node 0
      {2, 6, true, 1, 2, f.mapa_kolumn[k_spad]},
      {2, 8, false, 0, 0, 0},                         // length has no node
      {2, 5, false, 0, 0, 0},                         // never computed
      {0, 10, true, 0, 4, f.mapa_kolumn[k_dlug]},  // the profile's own node 2
      {0, 4, true, 0, 3, f.mapa_kolumn[k_zag]},
  };
  for (const Case& c : cases) {
    // Each case starts from tab 0, row 3, so a refused jump is seen by the position left
    // unchanged.
    f.tabs_odswiez(0);
    f.sg1SelectCell(3, 3);
    r.Visible = true;
    r.lb_ProfileList_ItemIndex = c.profil_listy;
    r.lb_ProfileListChange();
    r.sag_StatClick(c.wiersz);
    // The button is enabled for row 5 too, whose extreme has no node, so the double-click has to
    // test the node itself.
    EXPECT_EQ(r.sb_GoToNode_Enabled, c.wiersz != 8) << c.wiersz;
    r.sag_StatDblClick();
    EXPECT_EQ(r.Visible, !c.idzie) << c.profil_listy << " " << c.wiersz;
    if (!c.idzie) {
      EXPECT_EQ(f.tab_index, 0);
      EXPECT_EQ(f.sg1.Row, 3);
      continue;
    }
    EXPECT_EQ(f.tab_index, c.tab) << c.wiersz;
    EXPECT_EQ(f.sg1.Row, c.row) << c.wiersz;
    EXPECT_EQ(f.sg1.Col, c.col) << c.wiersz;
  }
  // The node deleted since: nothing.
  p.biezacy_projekt.stat_odcinek_maks = {10, 1, 7};
  r.Visible = true;
  r.lb_ProfileList_ItemIndex = 2;
  r.sag_StatClick(10);
  r.sag_StatDblClick();
  EXPECT_TRUE(r.Visible);
}

TEST_F(StatisticsWindow, HintsCopyAndColumnWidths) {
  p.okno_opcji->zmienne.wysokosc_obsypki = 0.3;
  p.okno_opcji->zmienne.wysokosc_podsypki = 0.15;
  r.sag_StatMouseMove(1);
  EXPECT_EQ(r.sag_Stat_Hint, "Założona wysokość obsypki: 0,3 m plus średnica rury");
  r.sag_StatMouseMove(2);
  EXPECT_EQ(r.sag_Stat_Hint, "Założona wysokość podsypki: 0,15 m");
  r.sag_StatMouseMove(3);
  EXPECT_EQ(r.sag_Stat_Hint, "");

  r.lb_ProfileList_ItemIndex = 0;
  r.FormShow(true);
  r.sb_CopyToClipboardClick();
  EXPECT_EQ(t.fakes.clipboard.content, "Nazwa\tIlość\tJedn.\r\nRura PVC 200\t30,50\tm\r\nStudnia\t4,00\tkpl\r\n");
  r.PageControl1Change(Ttraport::Strona::statystyka);
  r.sb_CopyToClipboardClick();
  // This page is copied without a heading line, in the order name, unit, value; rfind from 0 tests
  // only the start of the text.
  EXPECT_EQ(t.fakes.clipboard.content.rfind("Objętość wykopów\tm3\t12,346\r\n", 0), 0u);

  r.FormResize(500);
  // The three widths add up to 476, which is 24 less than the width passed in.
  EXPECT_EQ(r.sag_mat_ColWidths, (std::array<int, 3>{312, 67, 97}));
}

}  // namespace
}  // namespace zen::documents_statistics_window_test

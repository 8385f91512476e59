/*
 * Runs the warnings window against a real main window with a four-node profile. The tests empty
 * grid cells or put warnings straight into p.lista_ostrzezen, then read back the list items, the
 * cell a click selects or the file that closing writes. A missing cell found by the check becomes
 * a warning of kind 'd', which keeps a grid column and row; the kinds added by hand that lead
 * somewhere keep a profile and a node index. A grid row is the node index plus 2.
 */
#include "configuration/ttopcje.h"
#include "documents/ttwarnings.h"
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "program/windows.h"
#include "support/files.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zen::documents_warnings_window_test {
namespace {

// A shown main window whose current profile has four nodes, every required
// cell of the grid filled; tests empty the cells they need empty.
class WarningsWindow : public ::testing::Test {
protected:
  void SetUp() override {
    f.FormShow();
    p.odcinki.reserve(8);
    test::profil_z_wezlami(p, {0, 10, 20, 30});
    f.tabs_odswiez(0);
    wypelnij_siatke();
  }
  void wypelnij_siatke() {
    for (int r = 2; r < f.sg1.RowCount; ++r)
      for (int c = 0; c < f.sg1.ColCount; ++c) f.sg1.set_Cells(c, r, "1");
  }
  void oproznij(kolumna id, int wezel) { f.sg1.set_Cells(f.mapa_kolumn[id], wezel + 2, ""); }
  // The pointers lead into p.lista_ostrzezen, so they hold only until a warning is added or
  // removed; ask again after each change.
  std::vector<const error_spec*> rodzaju(char16_t typ) const {
    std::vector<const error_spec*> w;
    for (const error_spec& e : p.lista_ostrzezen)
      if (e.kind == typ) w.push_back(&e);
    return w;
  }
  void ostrzezenie(char16_t typ, std::uint16_t profil, std::uint16_t wezel) {
    error_add(p, {typ, std::string(1, static_cast<char>(typ)), "opis", profil, wezel, kolor_ostrzezenia});
  }
  // Lists the warnings as they stand (no check run) and selects the one at `indeks`.
  void wybierz(std::size_t indeks) {
    w.lb_err_Items.clear();
    // The text after the number is filler: a click finds its place from the warning, not from
    // these words.
    for (std::size_t i = 0; i < p.lista_ostrzezen.size(); ++i) w.lb_err_Items.push_back(std::to_string(i) + "=x | y");
    w.lb_err_ItemIndex = static_cast<int>(indeks);
  }
  // Declared first, since p, f and w refer into it and members are initialised in the order of
  // their declaration.
  test::TestProgram t;
  Program& p = t.p();
  TForm1& f = *p.Form1;
  TtWarnings& w = *p.tWarnings;
};

TEST_F(WarningsWindow, AnEmptyRequiredCellGivesOneRedEntryNamingColumnAndNode) {
  oproznij(k_ter, 2);
  EXPECT_FALSE(w.err_lok());
  const auto d = rodzaju(u'd');
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]->message, "[Teren istn.], komentarz: 3");
  EXPECT_EQ(d[0]->label, "brak wartości");
  EXPECT_EQ(d[0]->colour, 255u);
  // For kind 'd' the profile field holds the grid column and the node field the grid row: node 2
  // gives row 4, while the message counts nodes from 1 and says 3.
  EXPECT_EQ(d[0]->profile, f.mapa_kolumn[k_ter]);
  EXPECT_EQ(d[0]->node, 4);
  EXPECT_TRUE(f.a_Warnings_Enabled);
}

TEST_F(WarningsWindow, TheLastNodeNeedsNoSectionValuesAndPanelColumnsAreNotChecked) {
  struct Case {
    kolumna id;
    int wezel;
    bool brak;
  };
  // Four nodes bound three sections, so at node 3 an empty cell counts only in the node's own
  // columns, such as k_odl and k_zag.
  const Case cases[] = {
      {k_dlug, 3, false}, {k_spad, 3, false}, {k_fi, 3, false},  // the last node's section values
      {k_dlug, 2, true},  {k_fi, 0, true},    {k_odl, 3, true},  {k_zag, 3, true},
      {k_mat, 1, false},  // not a required column
  };
  for (const Case& c : cases) {
    wypelnij_siatke();
    oproznij(c.id, c.wezel);
    EXPECT_EQ(w.err_lok(), !c.brak) << int(c.id) << " node " << c.wezel;
    // The last case follows four that left an entry, so its count of 0 also shows that a check
    // drops the entries of the one before.
    EXPECT_EQ(rodzaju(u'd').size(), c.brak ? 1u : 0u) << int(c.id) << " node " << c.wezel;
  }
  // The length column moved to the side panel is left alone.
  wypelnij_siatke();
  f.sg1.Col = f.mapa_kolumn[k_dlug];
  f.mi_col2panelClick();
  f.sag_Panel.set_Cells(2, f.wiersz_panelu(f.mapa_kolumn[k_dlug]), "");
  for (int r = 2; r < f.sg1.RowCount; ++r)
    for (int c = 0; c < f.sg1.ColCount; ++c)
      if (f.sg1.Cells(c, r).empty()) f.sg1.set_Cells(c, r, "1");
  EXPECT_TRUE(w.err_lok());
}

TEST_F(WarningsWindow, OpeningTwiceKeepsOneCheckEntryAndTheOtherWarnings) {
  ostrzezenie(u'u', 0, 1);
  oproznij(k_zag, 1);
  w.pokaz();
  w.pokaz();
  EXPECT_EQ(rodzaju(u'd').size(), 1u);
  EXPECT_EQ(rodzaju(u'u').size(), 1u);
  ASSERT_EQ(w.lb_err_Items.size(), 2u);
  EXPECT_EQ(w.lb_err_Items[0], "0=u | opis");
  EXPECT_EQ(w.lb_err_Items[1], "1=brak wartości | [Zagłębienie], komentarz: 2");
}

TEST_F(WarningsWindow, ClosingWritesTheListAsErrorLogInTheAnsiCodePage) {
  oproznij(k_ter, 0);
  ostrzezenie(u'r', 0, 2);
  w.FormShow();
  w.FormClose();
  const std::string plik = p.katalog_konfiguracji + "error.log";
  std::string tekst;
  for (const std::string& linia : w.lb_err_Items) tekst += linia + "\r\n";
  EXPECT_EQ(test::bajty_pliku(plik), utf8_to_cp1250(tekst));
  // The ś makes sure the bytes compared hold a letter outside ASCII, so a file left in UTF-8 would
  // not pass.
  EXPECT_NE(tekst.find("brak wartości"), std::string::npos);

  // An empty list leaves the old file; a failed write is reported, the old file kept.
  wypelnij_siatke();
  error_del(p, u'r');
  w.FormShow();
  EXPECT_TRUE(w.lb_err_Items.empty());
  w.FormClose();
  EXPECT_EQ(test::bajty_pliku(plik), utf8_to_cp1250(tekst));
  // The list now has the 'r' entry alone, other text than the file holds, so the last comparison
  // would notice a file replaced in spite of the failure.
  ostrzezenie(u'r', 0, 2);
  w.FormShow();
  platform::set_atomic_write_hook([](platform::AtomicWriteStep s, const std::string&) {
    return s != platform::AtomicWriteStep::rename;
  });
  w.FormClose();
  // The hook is global, so it is taken off before an assertion can leave the test.
  platform::set_atomic_write_hook({});
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("error.log"), std::string::npos);
  EXPECT_EQ(test::bajty_pliku(plik), utf8_to_cp1250(tekst));
}

TEST_F(WarningsWindow, GoingToAWarningSelectsItsProfileRowAndColumn) {
  test::profil_z_wezlami(p, {0, 5, 9}, 1);
  f.tabs_odswiez(0);
  wypelnij_siatke();
  struct Case {
    char16_t typ;
    std::uint16_t profil, wezel;
    int tab, row, col;  // col -1: the column stays
  };
  const std::uint8_t obiekt = f.mapa_kolumn[k_obiekt];
  // Node 2 gives row 4; 'r' and 'u' go to column 0, 's' to the k_obiekt column, and 'l' leaves
  // column 5 as it was.
  const Case cases[] = {
      {u'r', 1, 2, 1, 4, 0},
      {u'u', 1, 1, 1, 3, 0},
      {u'l', 1, 2, 1, 4, -1},
      {u's', 1, 1, 1, 3, obiekt},
  };
  for (const Case& c : cases) {
    f.tabs_odswiez(0);
    f.sg1SelectCell(5, 2);
    // Kind 'a' removes the warnings of every kind; otherwise wybierz(0) would pick the one from
    // the case before.
    error_del(p, u'a');
    ostrzezenie(c.typ, c.profil, c.wezel);
    wybierz(0);
    w.lb_errClick();
    EXPECT_EQ(f.tab_index, c.tab) << char(c.typ);
    EXPECT_EQ(f.sg1.Row, c.row) << char(c.typ);
    EXPECT_EQ(f.sg1.Col, c.col < 0 ? 5 : c.col) << char(c.typ);
  }
  // An empty cell of the shown profile.
  f.tabs_odswiez(0);
  wypelnij_siatke();
  oproznij(k_odl, 2);
  error_del(p, u'a');
  w.FormShow();
  ASSERT_EQ(w.lb_err_Items.size(), 1u);
  w.lb_err_ItemIndex = 0;
  w.lb_errClick();
  EXPECT_EQ(f.sg1.Row, 4);
  EXPECT_EQ(f.sg1.Col, f.mapa_kolumn[k_odl]);
}

TEST_F(WarningsWindow, DoubleClickOnAOneNodeProfileAddsANodeAndCloses) {
  test::profil_z_wezlami(p, {0}, 1);
  ostrzezenie(u'2', 1, 0);
  wybierz(0);
  w.Visible = true;
  w.lb_errDblClick();
  EXPECT_FALSE(w.Visible);
  EXPECT_EQ(f.tab_index, 1);
  EXPECT_EQ(p.odcinki[1].wezly.size(), 2u);
  EXPECT_EQ(f.sg1.Row, 3);
  EXPECT_EQ(f.sg1.Col, f.mapa_kolumn[k_ter]);
  // A single click only goes there.
  f.tabs_odswiez(0);
  w.lb_errClick();
  EXPECT_EQ(f.tab_index, 1);
  EXPECT_EQ(p.odcinki[1].wezly.size(), 2u);
}

TEST_F(WarningsWindow, AWarningWhosePlaceIsGoneLeadsNowhere) {
  test::profil_z_wezlami(p, {0, 5, 9}, 1);
  f.tabs_odswiez(0);
  f.sg1SelectCell(5, 3);
  // With two profiles, index 2 is the first past the end, as is node 3 in the three-node profile
  // 1. For 'd' the numbers are a column and a row, so one entry has column 40 and the other row
  // 40. Kind 'x' has numbers that exist, but no jump.
  const struct {
    char16_t typ;
    std::uint16_t profil, wezel;
  } cases[] = {{u'r', 2, 0}, {u'u', 1, 3}, {u'l', 1, 65535}, {u's', 7, 0}, {u'2', 5, 0}, {u'd', 40, 3},
               {u'd', 0, 40}, {u'x', 0, 0}};
  for (const auto& c : cases) {
    error_del(p, u'a');
    ostrzezenie(c.typ, c.profil, c.wezel);
    wybierz(0);
    w.lb_errDblClick();
    EXPECT_EQ(f.tab_index, 0) << char(c.typ);
    EXPECT_EQ(f.sg1.Row, 3) << char(c.typ);
    EXPECT_EQ(f.sg1.Col, 5) << char(c.typ);
  }
  // The profile deleted after the list was shown.
  error_del(p, u'a');
  ostrzezenie(u'u', 1, 1);
  wybierz(0);
  // The list still names profile 1 when it is gone, so the click has to compare the index with the
  // profiles there are now.
  p.odcinki.pop_back();
  w.lb_errClick();
  EXPECT_EQ(f.tab_index, 0);
  EXPECT_EQ(f.sg1.Row, 3);
}

TEST_F(WarningsWindow, DrawingAnItemAndCopyingTheList) {
  ostrzezenie(u'u', 0, 0);
  w.FormShow();
  const auto wyglad = w.lb_errDrawItem(0, 30);
  EXPECT_EQ(wyglad.etykieta, "u");
  EXPECT_EQ(wyglad.komunikat, "opis");
  EXPECT_EQ(wyglad.kolor, kolor_ostrzezenia);
  EXPECT_EQ(wyglad.pudelko_prawa, 38);
  EXPECT_EQ(wyglad.tekst_x, 42);
  oproznij(k_ter, 0);
  w.FormShow();
  w.mi_Copy2ClipboardClick();
  // The line end stands between the items only, while error.log ends its last line too.
  EXPECT_EQ(t.fakes.clipboard.content, "0=u | opis\r\n1=brak wartości | [Teren istn.], komentarz: 1");
  // The estimate's repair items stay hidden without the estimate window.
  w.pm_WarningsPopup();
  EXPECT_FALSE(w.a_AddPositionToRMS_Visible || w.mi_UseExistingItem_Visible || w.mi_AddToIgnored_Visible);
}

}  // namespace
}  // namespace zen::documents_warnings_window_test

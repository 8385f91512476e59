/*
 * Commits typed text into cells of a pipe profile and checks what reaches the node, the message
 * list, the hint and the undo list. Each case starts from one four-node profile, built by the
 * fixture, and types through `wpisz`, which hands column, row and text to `zatwierdz_komorke`; the
 * last case goes through the form's `sg1_commit` instead. The result says whether the text was
 * stored, refused or skipped. Cases that need a second profile add it with `drugi`, because names,
 * terrain and node data can pass between nodes of different profiles.
 */
#include "mainwindow/cell_edit.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zen::mainwindow_cell_edit_test {
namespace {

using test::profil_z_wezlami;

class CellEdit : public test::ProfilTest {
protected:
  void SetUp() override {
    test::ProfilTest::SetUp();
    // Four nodes, at 0, 10, 20 and 30, give the tests a first, two inner and a last node, which
    // the computed-cell rules treat differently.
    profil_z_wezlami(p, {0, 10, 20, 30}).idp = 1;
    p.odcinki[0].nazwa = "A";
    p.biezacy_odcinek = 0;
  }
  TForm1& form() { return *p.Form1; }
  platform::FakeMessages& messages() { return t.fakes.messages; }
  OptionStore& opcje() { return p.okno_opcji->kontrolki; }
  wezel& node(std::size_t i, std::size_t tab = 0) { return p.odcinki[tab].wezly[i]; }
  // A second profile "B" (id 2) whose node 0 is named `nazwa`.
  odcinek& drugi(const std::string& nazwa) {
    odcinek& o = profil_z_wezlami(p, {0, 10}, 1);
    o.idp = 2;
    o.nazwa = "B";
    o.wezly[0].wez = nazwa;
    return o;
  }
  // Types `tekst` into the cell of column `klucz` of node `n` of the current profile.
  wynik_edycji wpisz(const char* klucz, std::size_t n, const std::string& tekst, bool panel = false) {
    // Grid rows run two ahead of node indexes, so node 0 is row 2 and node 1 is row 3.
    return zatwierdz_komorke(p, pozycja_kolumny(p, klucz), static_cast<std::uint16_t>(n + 2), tekst, panel);
  }
};

TEST_F(CellEdit, PipeOrdinateIsStoredAsTheInvertOfItsReference) {
  odcinek& o = p.odcinki[0];
  o.rzedna = 1;  // axis
  // Two different diameters show which pipe each side of node 1 uses: s1 takes the one stored at
  // node 0, s2 its own.
  node(0).fi = {200, 200};
  node(1).fi = {300, 300};
  EXPECT_EQ(wpisz("dno", 1, "100/100.2"), wynik_edycji::zapisana);
  // Half a diameter comes off each typed axis, in metres: 100 - 0.200/2 = 99.90 on the first side,
  // 100.2 - 0.300/2 = 100.05 on the second.
  EXPECT_NEAR(node(1).dno.s1, 99.90, 1e-9);
  EXPECT_NEAR(node(1).dno.s2, 100.05, 1e-9);

  // While the grid shows the bare invert, what is typed there is the invert;
  // the side panel still shows (and takes) the axis.
  opcje().set_checked("cb_AlwaysShowBottomPipe", true);
  wpisz("dno", 1, "100");
  EXPECT_NEAR(node(1).dno.s1, 100, 1e-9);
  wpisz("dno", 1, "100", true);
  EXPECT_NEAR(node(1).dno.s1, 99.9, 1e-9);
  opcje().set_checked("cb_AlwaysShowBottomPipe", false);

  // An emptied invert cell shows 0 at the reference.
  wpisz("dno", 1, "");
  // Empty text counts as an axis of 0, so the stored inverts are minus half of each diameter
  // rather than 0.
  EXPECT_NEAR(node(1).dno.s1, -0.10, 1e-9);
  EXPECT_NEAR(node(1).dno.s2, -0.15, 1e-9);
}

TEST_F(CellEdit, SlopeIsStoredInPerCentWhateverItsDisplay) {
  p.odcinki[0].stala = 3;  // everything entered: the recalculation keeps the slope
  const struct {
    int tryb;
    const char* tekst;
    // Mode 0 is per cent and mode 1 per mille, so 15 becomes 1.5. Mode 2 is the n of a 1:n slope:
    // 50 gives 100/50 = 2, and 0 is stored as 0 instead of being divided by.
    double spad;
  } przypadki[] = {{0, "1,5", 1.5}, {1, "15", 1.5}, {2, "50", 2}, {2, "0", 0}};
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.tekst);
    // A value that no case expects, so a commit that stored nothing could not pass on the previous
    // case's result.
    node(1).spad = 7;
    opcje().set_item_index("cb_GradientMode", c.tryb);
    wpisz("spad", 1, c.tekst);
    EXPECT_DOUBLE_EQ(node(1).spad, c.spad);
  }
}

TEST_F(CellEdit, FlowIsStoredInCubicMetresPerHourAndSummed) {
  p.okno_opcji->zmienne.mnoznik_przeplywu = 1000;  // dm3/h
  wpisz("flow", 0, "500");
  // The typed number is divided by the unit's factor: 500 / 1000 = 0.5.
  EXPECT_DOUBLE_EQ(node(0).flow, 0.5);
  double suma = 0;
  // The largest running sum is taken, so the check does not depend on the node at which the flow
  // is summed.
  for (const wezel& w : p.odcinki[0].wezly) suma = std::max(suma, w.sflow);
  EXPECT_DOUBLE_EQ(suma, 0.5);
  p.okno_opcji->zmienne.mnoznik_przeplywu = 0;  // no unit: nothing stored
  wpisz("flow", 0, "9");
  EXPECT_DOUBLE_EQ(node(0).flow, 0.5);
}

TEST_F(CellEdit, TerrainGoesToSameNamedNodesOnlyWhenItChanges) {
  node(0).wez = "S1";
  node(0).ter = node(0).ter_obl = {100, 100};
  // The other node has the same name and the same terrain, so a later difference can come only
  // from the commit.
  drugi("S1").wezly[0].ter = {100, 100};

  wpisz("ter", 0, "100");  // unchanged
  EXPECT_TRUE(form().ostatnia_podpowiedz.empty());
  wpisz("ter", 0, "101,5");
  EXPECT_EQ(node(0).ter, (dwie_wart{101.5, 101.5}));
  EXPECT_EQ(node(0, 1).ter, (dwie_wart{101.5, 101.5}));
  EXPECT_NE(form().ostatnia_podpowiedz.find("S1"), std::string::npos);

  // Clearing keeps the other profile's terrain.
  wpisz("ter", 0, " ");
  EXPECT_EQ(node(0).ter, (dwie_wart{0, 0}));
  EXPECT_EQ(node(0, 1).ter, (dwie_wart{101.5, 101.5}));
}

TEST_F(CellEdit, RejectedTextKeepsTheOldValueAndRecordsNothing) {
  node(1).ter = node(1).ter_obl = {100, 100};
  node(1).dlug = 10;
  // One bad half spoils the whole pair: "1/x" and "x/1" are refused without storing the readable
  // side.
  for (const char* tekst : {"abc", "1/x", "x/1", "12m"}) {
    SCOPED_TRACE(tekst);
    messages().asked.clear();
    EXPECT_EQ(wpisz("ter", 1, tekst), wynik_edycji::odrzucona);
    EXPECT_EQ(wpisz("dlug", 1, tekst), wynik_edycji::odrzucona);
    // One message for each of the two refused commits.
    ASSERT_EQ(messages().asked.size(), 2u);
    EXPECT_NE(messages().asked[0].text.find(tekst), std::string::npos);
    EXPECT_EQ(node(1).ter, (dwie_wart{100, 100}));
    EXPECT_EQ(node(1).dlug, 10);
  }
  EXPECT_TRUE(form().lista_cofnij.empty());
  EXPECT_FALSE(form().a_Undo_Enabled);
}

TEST_F(CellEdit, NegativeLengthIsRefusedInTheGridAndThePanel) {
  node(1).dlug = 10;
  // Node 1's length reaches up to node 2, so a negative one would show in node 2's chainage.
  const double odl = node(2).odl;
  for (bool panel : {false, true}) {
    SCOPED_TRACE(panel);
    messages().asked.clear();
    EXPECT_EQ(wpisz("dlug", 1, "-5", panel), wynik_edycji::odrzucona);
    ASSERT_EQ(messages().asked.size(), 1u);
    EXPECT_NE(messages().asked[0].text.find("-5"), std::string::npos);
    EXPECT_EQ(node(1).dlug, 10);
    EXPECT_EQ(node(2).odl, odl);  // the chainage does not run backwards
  }
  EXPECT_TRUE(form().lista_cofnij.empty());
  // Zero is a length (the section keeps its slope), and a negative chainage or
  // slope is still a value of its own.
  EXPECT_EQ(wpisz("dlug", 1, "0"), wynik_edycji::zapisana);
  EXPECT_EQ(wpisz("spad", 1, "-1"), wynik_edycji::zapisana);
}

TEST_F(CellEdit, AValueOutOfTheColumnsRangeIsRefusedWithTheRange) {
  node(1).fi = {200, 200};
  // Too large, below zero, and a pair whose second half alone breaks the limit.
  for (const char* tekst : {"12345678901234567890", "-5", "200/20000"}) {
    SCOPED_TRACE(tekst);
    messages().asked.clear();
    EXPECT_EQ(wpisz("fi", 1, tekst), wynik_edycji::odrzucona);
    ASSERT_EQ(messages().asked.size(), 1u);
    EXPECT_NE(messages().asked[0].text.find("od 0 do 10000 mm"), std::string::npos) << messages().asked[0].text;
    EXPECT_EQ(node(1).fi, (dwie_wart{200, 200}));
  }
  EXPECT_TRUE(form().lista_cofnij.empty());
  // The upper limit itself is accepted.
  EXPECT_EQ(wpisz("fi", 1, "10000"), wynik_edycji::zapisana);
  EXPECT_EQ(wpisz("kat", 1, "400"), wynik_edycji::odrzucona);
}

// A cell the recalculation computes from the column this profile takes as
// entered by hand is refused, naming that column; the others are taken.
TEST_F(CellEdit, AValueTypedIntoAComputedCellIsRefusedNamingTheEnteredColumn) {
  // `stala` picks the entered column: 0 the pipe ordinate, 1 the depth, 2 the slope, 3 all of
  // them. Ends of the profile are exceptions: with 0 the last node's slope is taken, and with 2
  // node 0 takes an ordinate but not a depth. With `rownol` set in mode 1, the depth is taken at
  // node 0 and refused at node 2.
  const struct {
    std::uint8_t stala;
    bool rownol;
    const char* kolumna;
    std::size_t wezel;
    const char* wpisywana;  // nullptr: taken
  } przypadki[] = {
      {0, false, "zag", 1, "Rzędna rury"}, {0, false, "spad", 1, "Rzędna rury"}, {0, false, "spad", 3, nullptr},
      {0, false, "dno", 1, nullptr},       {1, false, "dno", 2, "Zagłębienie"},  {1, false, "zag", 2, nullptr},
      {1, true, "zag", 2, "Zagłębienie"},  {1, true, "zag", 0, nullptr},         {2, false, "zag", 0, "Spadek"},
      {2, false, "dno", 2, "Spadek"},      {2, false, "dno", 0, nullptr},        {2, false, "spad", 1, nullptr},
      {3, false, "zag", 1, nullptr},       {3, false, "dno", 1, nullptr},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::to_string(c.stala) + " " + c.kolumna + " " + std::to_string(c.wezel));
    p.odcinki[0].stala = c.stala;
    p.odcinki[0].rownol = c.rownol;
    // The last node gets length 0, as no section follows it.
    for (std::size_t i = 0; i < 4; ++i) node(i).dlug = i < 3 ? 10 : 0;
    messages().asked.clear();
    // A copy, not a reference, taken anew per case because accepted cases before it have already
    // changed the nodes.
    const wezel przed = node(c.wezel);
    const wynik_edycji w = wpisz(c.kolumna, c.wezel, "1,5");
    if (c.wpisywana == nullptr) {
      EXPECT_EQ(w, wynik_edycji::zapisana);
      EXPECT_TRUE(messages().asked.empty());
      continue;
    }
    EXPECT_EQ(w, wynik_edycji::odrzucona);
    ASSERT_EQ(messages().asked.size(), 1u);
    EXPECT_NE(messages().asked[0].text.find(std::string("\"") + c.wpisywana + "\""), std::string::npos)
        << messages().asked[0].text;
    EXPECT_EQ(node(c.wezel).zag, przed.zag);
    EXPECT_EQ(node(c.wezel).dno, przed.dno);
    EXPECT_EQ(node(c.wezel).spad, przed.spad);
  }
}

TEST_F(CellEdit, ColumnsThatStoreNothingAndTheObject) {
  node(2).obiekt = "sump";
  const wezel przed = node(2);
  // These commits report success although nothing is stored, so `zapisana` alone does not prove a
  // change.
  for (const char* klucz : {"pipe", "kol", "osl", "sflow", "user1"})
    EXPECT_EQ(wpisz(klucz, 2, "5"), wynik_edycji::zapisana) << klucz;
  EXPECT_EQ(wpisz("obiekt", 2, ""), wynik_edycji::zapisana);
  // An empty text does not clear the object; the old one stays.
  EXPECT_EQ(node(2).obiekt, "sump");
  EXPECT_EQ(node(2).dlug, przed.dlug);
  EXPECT_TRUE(form().lista_cofnij.empty());
  wpisz("obiekt", 2, "Hydrant nadz.");
  EXPECT_TRUE(form().lista_cofnij.empty());  // object edits are not recorded

  wpisz("kom", 2, "a\r\nb\nc");
  // A CR LF pair and a lone LF each become the two characters \P, so the remark stays on one line.
  EXPECT_EQ(node(2).kom, "a\\Pb\\Pc");

  // An empty profile, or a cancelled edit, commits nothing.
  p.flagi_projektu[f_anulowana_edycja] = 1;
  EXPECT_EQ(wpisz("dlug", 0, "3"), wynik_edycji::pominieta);
  p.flagi_projektu[f_anulowana_edycja] = 0;
  // The cancel flag is back at 0 here, so the skip that follows comes from the empty profile
  // alone.
  p.odcinki[0].wezly.clear();
  EXPECT_EQ(wpisz("dlug", 0, "3"), wynik_edycji::pominieta);
}

TEST_F(CellEdit, NewDiameterKeepsTheEnteredAxis) {
  odcinek& o = p.odcinki[0];
  o.rzedna = 1;
  for (wezel& w : o.wezly) w.fi = {200, 200};
  node(1).dno = {99.9, 99.9};
  node(1).zag = {1, 1};
  wpisz("fi", 1, "300");
  EXPECT_EQ(node(1).fi, (dwie_wart{300, 300}));
  EXPECT_NEAR(node(1).dno.s2, 99.85, 1e-9);  // axis 99.9 + 0.1 = 99.85 + 0.15
}

// Nodes sharing both the old name and the coordinates are renamed along without a question. A node
// with the name but other coordinates needs an answer first.
TEST_F(CellEdit, RenamingAsksOnlyForNodesElsewhere) {
  node(0).wez = "S1";
  node(0).wsplx = 10;
  node(0).wsply = 20;
  odcinek& b = drugi("S1");
  b.wezly[0].wsplx = 10;
  b.wezly[0].wsply = 20;

  wpisz("wez", 0, "S2");
  EXPECT_TRUE(messages().asked.empty());
  EXPECT_EQ(node(0).wez, "S2");
  EXPECT_EQ(node(0, 1).wez, "S2");
  EXPECT_NE(form().ostatnia_podpowiedz.find('2'), std::string::npos);

  // At another point the question is asked; No keeps that node's name.
  node(0, 1).wsplx = 11;
  messages().answers = {platform::Answer::No};
  wpisz("wez", 0, "S3");
  ASSERT_EQ(messages().asked.size(), 1u);
  EXPECT_NE(messages().asked[0].text.find("\"B\""), std::string::npos);
  EXPECT_EQ(node(0).wez, "S3");
  EXPECT_EQ(node(0, 1).wez, "S2");
}

TEST_F(CellEdit, NameOfAnotherNodeCopiesItsData) {
  node(1).wez = "X";
  // The same point as the node K7 below; equal coordinates are what let the data be copied
  // unasked.
  node(1).wsplx = node(1).wsply = 5;
  odcinek& b = drugi("K7");
  wezel& f = b.wezly[0];
  f.wsplx = f.wsply = 5;
  f.ter = f.ter_obl = {120, 120};
  f.obiekt = "sump";
  f.kom = "z drugiego";

  wpisz("wez", 1, "K7");  // same point: no question
  EXPECT_TRUE(messages().asked.empty());
  EXPECT_EQ(node(1).ter, (dwie_wart{120, 120}));
  EXPECT_EQ(node(1).obiekt, "sump");
  EXPECT_EQ(node(1).kom, "z drugiego");

  // Elsewhere the copy is offered; No keeps the node's own data.
  node(2).ter = {90, 90};
  messages().answers = {platform::Answer::No};
  wpisz("wez", 2, "K7");
  EXPECT_EQ(messages().asked.size(), 1u);
  EXPECT_EQ(node(2).wez, "K7");
  EXPECT_EQ(node(2).ter, (dwie_wart{90, 90}));
}

// Profile B's node keeps the name S1 after the No, so the S1 manhole must stay with it. The
// renamed node gets a second record under S9 instead of taking over the first.
TEST_F(CellEdit, RenamedManholeNodeGetsAManholeOfItsOwn) {
  node(0).wez = "S1";
  node(0).obiekt = "sump";
  drugi("S1").wezly[0].wsplx = 3;  // elsewhere: the question is answered No
  auto& st = p.biezacy_projekt.studzienki_projektu;
  st.emplace_back().adds.wezly = "S1";
  messages().default_answer = platform::Answer::No;
  wpisz("wez", 0, "S9");
  ASSERT_EQ(st.size(), 2u);
  EXPECT_EQ(st[0].adds.wezly, "S1");
  EXPECT_EQ(st[1].adds.wezly, "S9");
  EXPECT_EQ(st[1].inlets, "1|1\x1E");
}

TEST_F(CellEdit, TheGridsCommitGivesAnEmptyProfileItsFirstNodeAndShowsTheStoredValue) {
  p.odcinki[0].wezly.clear();
  form().przypisz_kolumny(0);
  // Row 2 is where the first node belongs. Unlike `zatwierdz_komorke`, which skips an empty
  // profile, this path ends with one node holding the value.
  form().sg1_commit(pozycja_kolumny(p, "ter"), 2, "102,5");
  ASSERT_EQ(p.odcinki[0].wezly.size(), 1u);
  EXPECT_EQ(node(0).ter, (dwie_wart{102.5, 102.5}));
  // The cell is rewritten from the stored number, with a comma and two decimals, so 102,5 shows as
  // 102,50.
  EXPECT_EQ(form().sg1.Cells(pozycja_kolumny(p, "ter"), 2), "102,50");

  // A rejected text gives way to the old value in the cell.
  form().sg1_commit(pozycja_kolumny(p, "ter"), 2, "1O2");
  EXPECT_EQ(node(0).ter, (dwie_wart{102.5, 102.5}));
  EXPECT_EQ(form().sg1.Cells(pozycja_kolumny(p, "ter"), 2), "102,50");
}

}  // namespace
}  // namespace zen::mainwindow_cell_edit_test

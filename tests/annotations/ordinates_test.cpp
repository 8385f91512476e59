/*
 * Drives the ordinates editor through its grid handlers on a profile with three nodes. Points are
 * put straight into the section, odswiez_rzedne brings them into the grid, and the handlers then
 * write edits back to the same points. Point i stands in grid row i + 2; column 1 holds the pair,
 * 3 the line, 4 the node and 5 the distance. A test that adds points must refresh the grid before
 * it reads or edits cells.
 */
#include "annotations/ttordinates.h"
#include "configuration/ttopcje.h"
#include "model/interpolation.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

namespace zen::annotations_ordinates_test {
namespace {

class Ordinates : public test::ProfilTest {
protected:
  void SetUp() override {
    ProfilTest::SetUp();
    p.okno_opcji->ustaw_separator(',');
    p.biezacy_odcinek = 0;
    test::trzy_wezly_ze_spadkiem(p);
    ed.przygotuj_wezly();
  }
  odcinek& o() { return p.odcinki[0]; }
  // The returned reference points into a vector, so a later call may invalidate it.
  rzedne_npm& dodaj(double s1, double s2, double odleglosc, std::uint8_t linia = 0, std::uint16_t wezel = 1) {
    rzedne_npm r;
    r.para = {s1, s2};
    r.odleglosc = odleglosc;
    r.linia = linia;
    r.wezel_id = wezel;
    o().rzedne.push_back(r);
    return o().rzedne.back();
  }
  // The text must be in the cell before sagAfterEdit is called, because that handler is given only
  // the position.
  void wpisz(int col, int row, const std::string& tekst) {
    ed.sag.Col = col;
    ed.sag.Row = row;
    ed.sag.set_cell(col, row, tekst);
    ed.sagAfterEdit(col, row);
  }
  TtOrdinates& ed = *p.tOrdinates;
};

TEST_F(Ordinates, TypedPairOrSingleOrdinate) {
  dodaj(0, 0, 5);
  ed.odswiez_rzedne(0);
  const struct {
    const char* wpisane;
    double s1, s2;
    const char* pokazane;
  } przypadki[] = {{"12,5/12,8", 12.5, 12.8, "12,50/12,80"}, {"12,5", 12.5, 12.5, "12,50"}};
  // Both cases edit the same point. The single 12,5 fills both sides and so replaces the 12.8 left
  // by the first case.
  for (const auto& c : przypadki) {
    wpisz(1, 2, c.wpisane);
    EXPECT_EQ(o().rzedne[0].para.s1, c.s1) << c.wpisane;
    EXPECT_EQ(o().rzedne[0].para.s2, c.s2) << c.wpisane;
    EXPECT_EQ(ed.sag.cell(1, 2), c.pokazane) << c.wpisane;
  }
  // Letters empty the cell and keep the value.
  wpisz(1, 2, "abc");
  EXPECT_EQ(ed.sag.cell(1, 2), "");
  EXPECT_EQ(o().rzedne[0].para.s1, 12.5);
}

// Ctrl+C copies the selected cells, while a cell is edited too.
TEST_F(Ordinates, CtrlCCopiesTheSelectionWhileEditingToo) {
  dodaj(101, 101, 5);
  dodaj(102, 102, 10);
  ed.odswiez_rzedne(0);
  ed.sagSelectCell(1, 2);
  ed.sag.Selection = {1, 2, 1, 3};
  ed.sag.EditorMode = true;
  EXPECT_TRUE(ed.sagKeyDown(klawisz::C, false, true, false));
  // Rows are joined by a carriage return and a line feed, with none after the last row.
  EXPECT_EQ(t.fakes.clipboard.content, "101,00\r\n102,00");
}

TEST_F(Ordinates, BlankPointGoesOnlyWhenTheEmptyOrdinateIsZero) {
  // A zero pair without a line counts as blank only while wartosc_pusta is 0, and the refresh then
  // removes the point. With 1, zero is an ordinary ordinate and the point stays. Clearing the
  // vector starts each pass with a single point.
  for (std::uint8_t pusta : {0, 1}) {
    p.wartosc_pusta = pusta;
    o().rzedne.clear();
    dodaj(0, 0, 0, kRzednaBezLinii);
    ed.odswiez_rzedne(0);
    EXPECT_EQ(o().rzedne.size(), pusta == 0 ? 0u : 1u) << int{pusta};
  }
}

TEST_F(Ordinates, OnlyPointsOfTheLineAwayFromTheirNodeJoinIt) {
  dodaj(105, 105, 10, 0);
  dodaj(106, 106, 5, kRzednaBezLinii);
  dodaj(107, 107, 0, 0, 2);
  dodaj(108, 108, 15, 8);
  const std::vector<teren> linia = przygotuj_linie_terenu(p, 0, linia_terenu);
  ASSERT_EQ(linia.size(), 4u);
  EXPECT_EQ(linia[1].odl, 10);
  EXPECT_EQ(linia[1].wart_obl.s1, 105);
  ed.odswiez_rzedne(0);
  EXPECT_EQ(ed.sag.cell(3, 2), "Teren istn.");
  EXPECT_EQ(ed.sag.cell(3, 3), "");
  EXPECT_EQ(ed.sag.cell(3, 5), "Teren proj.");
  EXPECT_EQ(ed.sag.cell(0, 5), "4");
}

TEST_F(Ordinates, ChoosingALineStoresItsCode) {
  dodaj(100, 100, 5, kRzednaBezLinii);
  ed.odswiez_rzedne(0);
  const struct {
    int pozycja;
    std::uint8_t kod;
  } przypadki[] = {{0, 0}, {1, 8}, {2, 3}, {3, 4}};
  // The position in the list is not the stored code: position 1 stores 8 and position 2 stores 3.
  // The cell must still show the title at the chosen position.
  for (const auto& c : przypadki) {
    ed.sag.Col = 3;
    ed.sag.Row = 2;
    ed.lb_listy_Items = ed.tytuly_linii();
    ed.lb_listy_ItemIndex = c.pozycja;
    ed.lb_listyDblClick();
    EXPECT_EQ(o().rzedne[0].linia, c.kod) << c.pozycja;
    EXPECT_EQ(ed.sag.cell(3, 2), ed.tytuly_linii()[static_cast<std::size_t>(c.pozycja)]);
  }
}

TEST_F(Ordinates, NodeGoneClearsTheLinkAndNamesLoseTheirAsterisk) {
  o().wezly[2].wez = "*";
  // Node links count from 1, so 3 means wezly[2], whose bare asterisk leaves no name to show and
  // gives "nr 3". No node answers to 9, so the refresh resets that link to 0.
  dodaj(100, 100, 5, 0, 3);
  dodaj(100, 100, 5, 0, 9);
  ed.odswiez_rzedne(0);
  EXPECT_EQ(ed.sag.cell(4, 2), "nr 3");
  EXPECT_EQ(ed.sag.cell(4, 3), "");
  EXPECT_EQ(o().rzedne[1].wezel_id, 0);
}

TEST_F(Ordinates, KeyFilterOfThePairFollowsTheSeparatorState) {
  dodaj(100, 100, 5);
  ed.odswiez_rzedne(0);
  ed.sag.Col = 1;
  // The calls build on each other through the project flag. It drops to 0 when a separator is
  // accepted and returns to 1 at the slash, so each half of the pair may have its own separator. A
  // full stop is turned into the configured comma, and 0 means the key is refused.
  EXPECT_EQ(ed.sagKeyPress(U'.', "1"), U',');
  EXPECT_EQ(p.flagi_projektu[f_przeliczony], 0);
  EXPECT_EQ(ed.sagKeyPress(U',', "1,5"), 0u);
  EXPECT_EQ(ed.sagKeyPress(U'/', "1,5"), U'/');
  EXPECT_EQ(p.flagi_projektu[f_przeliczony], 1);
  EXPECT_EQ(ed.sagKeyPress(U'/', "1,5/"), 0u);
  EXPECT_EQ(ed.sagKeyPress(U'.', "1,5/2"), U',');
  EXPECT_EQ(p.flagi_projektu[f_przeliczony], 0);
  EXPECT_EQ(ed.sagKeyPress(U'm', "1"), U'm');
  EXPECT_EQ(ed.sagKeyPress(U'x', "1"), 0u);
  ed.sag.Col = 5;
  EXPECT_EQ(ed.sagKeyPress(U'/', "1"), 0u);
  EXPECT_EQ(ed.sagKeyPress(U'm', "1"), 0u);
  ed.sag.Col = 4;
  // With five characters in the node cell a further letter is refused, but backspace must pass so
  // that the text can be shortened.
  EXPECT_EQ(ed.sagKeyPress(U'a', "abcde"), 0u);
  EXPECT_EQ(ed.sagKeyPress(U'\b', "abcde"), U'\b');
  // Esc in the node filter does not close the editor.
  ed.Visible = true;
  ed.cb_wez_2KeyDown(klawisz::Escape);
  EXPECT_TRUE(ed.Visible);
}

TEST_F(Ordinates, DeleteQuestionShiftCopyAndEnterOnTheLastCell) {
  dodaj(12.5, 12.8, 5);
  dodaj(13, 13, 7, 0, 2);
  ed.odswiez_rzedne(0);
  // Shift+Down on the distance copies the distance and the node's chainage only.
  ed.sag.Col = 5;
  ed.sag.Row = 2;
  ed.sagKeyDown(klawisz::Down, true, false, false);
  EXPECT_EQ(o().rzedne[1].odleglosc, 5);
  EXPECT_EQ(o().rzedne[1].wezel_id, 2);
  EXPECT_EQ(o().rzedne[1].para.s1, 13);
  // The refusal is proved further down: the three points after Enter are the two that were kept
  // and the one that Enter appended.
  t.fakes.messages.answers.push_back(platform::Answer::No);
  ed.sag.Row = 2;
  ed.tb_OrdinateDeleteClick();
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Czy napewno usunąć rzędną: \r\"12,50/12,80\"?");
  ed.sag.Col = 5;
  ed.sag.Row = 3;
  // Enter in the distance column of the last row appends a point, while the selected row stays at
  // 3.
  ed.sagKeyDown(klawisz::Enter, false, false, false);
  EXPECT_EQ(o().rzedne.size(), 3u);
  EXPECT_EQ(ed.sag.Row, 3);
}

// Closing recalculates the current profile as an edit of the section
// lengths does: the chainages follow the lengths.
TEST_F(Ordinates, ClosingRecalculatesTheProfileFromTheLengths) {
  o().stala_odleglosci = 0;
  // Chainages add up from the lengths: 0 + 25 = 25 for the second node, then 25 + 20 = 45 for the
  // third.
  o().wezly[0].dlug = 25;
  ed.FormClose();
  EXPECT_DOUBLE_EQ(o().wezly[1].odl, 25);
  EXPECT_DOUBLE_EQ(o().wezly[2].odl, 45);
}

}  // namespace
}  // namespace zen::annotations_ordinates_test

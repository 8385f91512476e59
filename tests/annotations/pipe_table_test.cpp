/*
 * Drives the pipe-dimension grid through its form object and compares the cells with the record
 * behind them. The record keeps one vector element per diameter, with that diameter's lengths and
 * indexes joined by "|", while the grid spreads them one item to a row below a title row. FormShow
 * turns the record into rows, b_OKClick regroups the rows into the record, and b_CancelClick
 * leaves the record as it was. Closing empties the grid, so the tests read cells before it and the
 * record after it.
 */
#include "annotations/ttpipesparams.h"

#include "configuration/ttopcje.h"
#include "model/warnings.h"
#include "platform/keys.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

namespace zen::annotations_pipe_table_test {
namespace {

using Wiersz = std::array<std::string, 4>;

class PipeTable : public test::ProfilTest {
protected:
  TtPipesParams& f = *p.tPipesParams;
  // Hides the base fixture's own t, which is why the message fakes are reached as ProfilTest::t in
  // this class. Being a reference, it makes t = {} reset the project's record in place.
  mat_rura_typosz& t = p.biezacy_projekt.obiekt_roboczy.typosz;
  std::vector<Wiersz> wiersze() const {
    std::vector<Wiersz> w;
    // Row 0 holds the titles, so the result has RowCount - 1 entries; an emptied grid still gives
    // one blank row.
    for (int r = 1; r < f.sag_Pipes.RowCount; ++r)
      w.push_back({f.sag_Pipes.Cells(0, r), f.sag_Pipes.Cells(1, r), f.sag_Pipes.Cells(2, r), f.sag_Pipes.Cells(3, r)});
    return w;
  }
  // FormShow has to run first because it loads the grid from the record and would replace cells
  // written earlier. The record itself stays untouched until OK.
  void wpisz(const std::vector<Wiersz>& w) {
    f.FormShow();
    f.sag_Pipes.set_row_count(static_cast<int>(w.size()) + 1);
    for (std::size_t r = 0; r < w.size(); ++r)
      for (int c = 0; c < 4; ++c) f.sag_Pipes.set_Cells(c, static_cast<int>(r) + 1, w[r][static_cast<std::size_t>(c)]);
  }
};

TEST_F(PipeTable, TwoDiametersShowAsThreeRowsAndComeBackTheSame) {
  t.srednice = {"110", "160"};
  t.grubosci = {"3.2", "4.7"};
  t.dlugosci = {"3000|6000", "6000"};
  // Shorter than the list of diameters on purpose: the missing element shows as a blank cell, and
  // OK writes it back as an empty string, so the indexes cannot be compared with przed.
  t.indeksy = {"A1|A2"};
  const mat_rura_typosz przed = t;
  f.FormShow();
  EXPECT_EQ(wiersze(), (std::vector<Wiersz>{{"110", "3.2", "3000", "A1"}, {"", "", "6000", "A2"}, {"160", "4.7", "6000", ""}}));
  // Row 1 opens the 110 group and is shaded; row 2 continues it and is not.
  EXPECT_TRUE(f.wiersz_zacieniony(1));
  EXPECT_FALSE(f.wiersz_zacieniony(2));
  f.b_OKClick();
  EXPECT_EQ(t.srednice, przed.srednice);
  EXPECT_EQ(t.grubosci, przed.grubosci);
  EXPECT_EQ(t.dlugosci, przed.dlugosci);
  EXPECT_EQ(t.indeksy, (std::vector<std::string>{"A1|A2", ""}));
  EXPECT_EQ(f.sag_Pipes.RowCount, 2) << "closing empties the cells";
  EXPECT_TRUE(f.sag_Pipes.Cells(0, 1).empty());
}

// A blank or repeated diameter continues the group above, and each row of a group adds one length
// and one index even when blank, which keeps the two lists aligned. Rows 110/3000, blank/6000 and
// 110/12000 give "3000|6000|12000"; the 9 in the third row is lost because the first thickness, 3,
// stands. Index "A" followed by a blank gives "A|".
TEST_F(PipeTable, RowsRegroupOnOk) {
  struct Przypadek {
    const char* opis;
    std::vector<Wiersz> tabela;
    std::vector<std::string> srednice, grubosci, dlugosci, indeksy;
  };
  const Przypadek przypadki[] = {
      {"a row above the first diameter is dropped",
       {{"", "", "1000", "X"}, {"110", "3", "6000", "A"}}, {"110"}, {"3"}, {"6000"}, {"A"}},
      {"an equal diameter continues its group, thickness from the first",
       {{"110", "3", "3000", "A"}, {"", "", "6000", "B"}, {"110", "9", "12000", "C"}}, {"110"}, {"3"}, {"3000|6000|12000"}, {"A|B|C"}},
      {"an empty length survives", {{"110", "3", "", ""}}, {"110"}, {"3"}, {""}, {""}},
      {"values are trimmed of blanks", {{" 110 ", " 3 ", " 6000", "A "}, {"110", "", "12000", ""}}, {"110"}, {"3"}, {"6000|12000"}, {"A|"}},
      {"an empty table", {{"", "", "", ""}}, {}, {}, {}, {}},
  };
  for (const auto& c : przypadki) {
    // The cases share one record, so it is cleared to keep the previous result from passing for
    // the next.
    t = {};
    wpisz(c.tabela);
    f.b_OKClick();
    EXPECT_EQ(t.srednice, c.srednice) << c.opis;
    EXPECT_EQ(t.grubosci, c.grubosci) << c.opis;
    EXPECT_EQ(t.dlugosci, c.dlugosci) << c.opis;
    EXPECT_EQ(t.indeksy, c.indeksy) << c.opis;
  }
}

// The blank length still counts as an item, so A1 stays paired with it through loading and OK.
TEST_F(PipeTable, AnIndexWithoutALengthKeepsItsRow) {
  t.srednice = {"110"};
  t.grubosci = {"3"};
  t.dlugosci = {""};
  t.indeksy = {"A1"};
  f.FormShow();
  EXPECT_EQ(wiersze(), (std::vector<Wiersz>{{"110", "3", "", "A1"}}));
  f.b_OKClick();
  EXPECT_EQ(t.indeksy, (std::vector<std::string>{"A1"}));
}

TEST_F(PipeTable, RowActionsAndCancel) {
  t.srednice = {"110"};
  t.grubosci = {"3"};
  t.dlugosci = {"6000"};
  const mat_rura_typosz przed = t;
  f.FormShow();
  f.a_RemovePipeExecute();
  EXPECT_EQ(wiersze(), (std::vector<Wiersz>{{"", "", "", ""}})) << "the only row is emptied, not removed";
  f.sag_Pipes.Row = 1;
  f.a_AddPipeExecute();
  // Marks row 2 so that the shift shows: Insert with row 1 current pushes "160" down to row 3.
  f.sag_Pipes.set_Cells(0, 2, "160");
  f.sag_Pipes.Row = 1;
  EXPECT_TRUE(f.sag_PipesKeyDown(klawisz::Insert, false));
  EXPECT_EQ(f.sag_Pipes.RowCount, 4);
  EXPECT_EQ(f.sag_Pipes.Cells(0, 3), "160");
  f.sag_Pipes.Row = 3;
  EXPECT_FALSE(f.sag_PipesKeyDown(klawisz::Down, false)) << "Down on the last row adds one and moves on";
  EXPECT_EQ(f.sag_Pipes.RowCount, 5);
  f.b_CancelClick();
  // The removal, the added rows and the typed 160 lived in the grid alone; the record is written
  // by OK.
  EXPECT_EQ(t, przed);
  EXPECT_EQ(f.sag_Pipes.RowCount, 2);
}

TEST_F(PipeTable, PasteFillsFromTheCurrentCellAndCopyGivesTheTable) {
  f.FormShow();
  t = {};
  // Mixed input: the second line leaves diameter and thickness blank, the third has no index field
  // and ends in a bare line feed. The copy below writes four fields and a carriage return with
  // line feed for each row.
  p.platform.clipboard->set_text("110\t3\t6000\tA\r\n\t\t12000\tB\r\n160\t4,7\t6000\n");
  EXPECT_TRUE(f.sag_PipesKeyDown(klawisz::V, true));
  EXPECT_EQ(f.sag_Pipes.RowCount, 4);
  f.a_CopyExecute();
  EXPECT_EQ(p.platform.clipboard->text(),
            "Średnica [mm]\tGrubość ścianki [mm]\tDługość [mm]\tIndeks\r\n110\t3\t6000\tA\r\n\t\t12000\tB\r\n160\t4,7\t6000\t\r\n");
  // The whole table pasted back from its first row: the title row is dropped.
  f.sag_Pipes.Row = 1;
  f.a_PasteExecute();
  f.b_OKClick();
  EXPECT_EQ(t.srednice, (std::vector<std::string>{"110", "160"}));
  EXPECT_EQ(t.dlugosci, (std::vector<std::string>{"6000|12000", "6000"}));
}

// Number columns take numbers only; the index column takes any key but "|",
// which joins a diameter's items where they are kept: it is refused in every
// column with the reason naming the column.
TEST_F(PipeTable, KeysEachColumnTakes) {
  p.okno_opcji->ustaw_separator(',');
  f.FormShow();
  const std::string odmowa = "Kolumna \"%s\" nie przyjmuje znaku \"|\": rozdziela on długości i indeksy jednej średnicy.";
  const struct {
    int col;
    char32_t key;
    const char* tekst;
    // Zero means the key is dropped; another value is the character that goes into the cell.
    char32_t wynik;
    const char* powod;  // the column the status line then names; none: no line
  } przypadki[] = {
      {0, U'.', "11", U',', nullptr},
      {2, U'x', "", 0, nullptr},
      {1, U',', "3,2", 0, nullptr},
      {3, U'x', "", U'x', nullptr},
      {3, U'|', "A", 0, "Indeks"},
      {2, U'|', "6000", 0, "Długość [mm]"},
      {3, U'1', "A", U'1', "Długość [mm]"},  // the line stands while typing goes on
  };
  // The cases run in order on one form: the last expects the status line that the refusal before
  // it left.
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::to_string(c.col) + " " + c.tekst);
    EXPECT_EQ(f.sag_PipesKeyPress(c.col, c.key, c.tekst).key, c.wynik);
    EXPECT_EQ(f.sb_Hint, c.powod ? wypelnij_komunikat(odmowa, {c.powod}) : std::string());
  }
}

// A text holding "|" never reaches a cell, however it comes: finished in a
// cell editor (typed or pasted there) the cell keeps what it held; pasted
// into the grid nothing is pasted and a box tells why. OK then writes the
// items as they were.
TEST_F(PipeTable, ABarNeverSplitsAnIndex) {
  t.srednice = {"110"};
  t.grubosci = {"3"};
  t.dlugosci = {"6000"};
  t.indeksy = {"A"};
  f.FormShow();
  EXPECT_FALSE(f.sag_PipesAfterEdit(3, 1, "A|1"));
  EXPECT_EQ(f.sag_Pipes.Cells(3, 1), "A");
  EXPECT_NE(f.sb_Hint.find("\"Indeks\""), std::string::npos);
  EXPECT_TRUE(f.sag_PipesAfterEdit(3, 1, "A1"));
  EXPECT_EQ(f.sag_Pipes.Cells(3, 1), "A1");

  // The two refused pastes come first, so "A1" is still there to compare with. In the second the
  // bar stands in the last line, yet the first line is not pasted either.
  const struct {
    const char* schowek;
    int wiersze;  // the grid's rows after the paste
  } wklejenia[] = {
      {"B|1", 2},
      {"6000\tB\r\n12000\tC|2\r\n", 2},
      {"6000\tB\r\n12000\tC\r\n", 3},
  };
  for (const auto& c : wklejenia) {
    SCOPED_TRACE(c.schowek);
    ProfilTest::t.fakes.messages.asked.clear();
    p.platform.clipboard->set_text(c.schowek);
    f.sag_Pipes.Row = 1;
    // Pasting starts at the length column, so the two fields of a line land in length and index,
    // and the second line adds a row that continues diameter 110.
    f.sag_Pipes.Col = 2;
    f.a_PasteExecute();
    EXPECT_EQ(f.sag_Pipes.RowCount, c.wiersze);
    const bool odmowa = std::string_view(c.schowek).find('|') != std::string_view::npos;
    ASSERT_EQ(ProfilTest::t.fakes.messages.asked.size(), odmowa ? 1u : 0u);
    if (odmowa) {
      EXPECT_EQ(ProfilTest::t.fakes.messages.asked.back().text, f.sb_Hint);
      EXPECT_EQ(f.sag_Pipes.Cells(3, 1), "A1");
    }
  }
  f.b_OKClick();
  EXPECT_EQ(t.dlugosci, (std::vector<std::string>{"6000|12000"}));
  EXPECT_EQ(t.indeksy, (std::vector<std::string>{"B|C"}));
}

TEST_F(PipeTable, ATableLongerThan255RowsKeepsEveryRow) {
  std::vector<Wiersz> w;
  for (int i = 0; i < 300; ++i) w.push_back({i == 0 ? "110" : "", i == 0 ? "3" : "", std::to_string(i), ""});
  wpisz(w);
  f.b_OKClick();
  ASSERT_EQ(t.dlugosci.size(), 1U);
  // 300 lengths under one diameter need 299 bars between them; a row counter that wrapped at one
  // byte would lose rows.
  EXPECT_EQ(std::count(t.dlugosci[0].begin(), t.dlugosci[0].end(), '|'), 299);
}

}  // namespace
}  // namespace zen::annotations_pipe_table_test

#include "configuration/drawing_tables.h"
#include "configuration/table_rows.h"
#include "configuration/ttkolory.h"
#include "configuration/ttmedia.h"
#include "configuration/ttopcje.h"
#include "support/options_test.h"

#include <gtest/gtest.h>

#include <functional>

namespace zen::configuration_grid_editors_test {
namespace {

using K = KlawiszSiatki;
constexpr const char* kOn = "ţ";
constexpr const char* kOff = "¨";

struct GridEditors : test::OptionsTest {
  platform::FakeMessages& komunikaty = t.fakes.messages;
  GridCells& g(const char* name) { return k.grid(name); }
  std::vector<dane_pod_profil>& wiersze() { return z.wiersze_tabeli; }

  void SetUp() override {
    // Three layers: "0", "rura", "Opisy".
    GridCells& w = g("sag_Layers");
    w.set_row_count(4);
    const char* nazwy[] = {"0", "rura", "Opisy"};
    for (int r = 1; r <= 3; ++r) {
      w.set_cell(0, r, std::to_string(r));
      w.set_cell(1, r, nazwy[r - 1]);
      w.set_cell(2, r, "7");
      w.set_cell(5, r, kOff);
    }
    // A built-in row, a user row and the length row.
    wiersze().clear();
    dane_pod_profil teren;
    teren.id = "teren";
    teren.nazwa = "Rzędna terenu";
    teren.tytul = "Teren";
    teren.pokaz = true;
    dane_pod_profil uzytkownika;
    uzytkownika.tytul = "Studnie";
    uzytkownika.pokaz = true;
    dane_pod_profil dlugosc;
    dlugosc.id = "dlugosc";
    dlugosc.tytul = "Długość";
    dlugosc.pokaz = true;
    dlugosc.w_wezle = false;
    wiersze() = {teren, uzytkownika, dlugosc};
    o.FormShow();
    komunikaty.asked.clear();
  }
  void klawisz(const char* grid, int col, int row, K key) {
    o.siatka_SelectCell(grid, col, row);
    o.siatka_KeyDown(grid, key);
  }
};

TEST_F(GridEditors, ValidLayerNamesAreExact) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {{"", "0"}, {"Rura", "0"}, {"rura", "rura"}, {"Opisy", "Opisy"}, {"brak", "0"}};
  for (const Case& c : cases) EXPECT_EQ(o.valid_warstwa(c.name), c.expected) << c.name;
}

TEST_F(GridEditors, LayerRowsKeysAndLeaving) {
  GridCells& w = g("sag_Layers");
  // Insert and Delete leave layer "0" alone.
  klawisz("sag_Layers", 1, 1, K::Insert);
  klawisz("sag_Layers", 1, 1, K::Delete);
  EXPECT_EQ(w.RowCount, 4);
  EXPECT_EQ(w.cell(1, 1), "0");
  // Insert before row 2: an empty row, unlocked; the numbers follow.
  klawisz("sag_Layers", 1, 2, K::Insert);
  ASSERT_EQ(w.RowCount, 5);
  EXPECT_EQ(w.cell(1, 2), "");
  EXPECT_EQ(w.cell(5, 2), kOff);
  EXPECT_EQ(w.cell(1, 3), "rura");
  EXPECT_EQ(w.cell(0, 4), "4");
  // Down on the last row appends another.
  klawisz("sag_Layers", 1, 4, K::Down);
  EXPECT_EQ(w.RowCount, 6);
  EXPECT_EQ(w.cell(0, 5), "5");
  // Name the appended row "A" with no colour; leaving fills "1" and drops the nameless row.
  o.siatka_EditDone("sag_Layers", 1, 5, "A");
  o.siatka_Exit("sag_Layers");
  ASSERT_EQ(w.RowCount, 5);
  EXPECT_EQ(w.cell(1, 4), "A");
  EXPECT_EQ(w.cell(2, 4), "1");
  EXPECT_EQ(w.cell(1, 2), "rura");
  EXPECT_EQ(w.cell(0, 4), "4");
  // Empty colour and weight become "1", an empty lock "¨".
  o.siatka_EditDone("sag_Layers", 2, 2, "");
  o.siatka_EditDone("sag_Layers", 4, 2, "");
  EXPECT_EQ(w.cell(2, 2), "1");
  EXPECT_EQ(w.cell(4, 2), "1");
  // Leaving the page gives the lines' layer list the names.
  o.strona = 7;
  o.tv_ConfigChange(2);
  EXPECT_EQ(k.at("cb_warstwy").items, (std::vector<std::string>{"0", "rura", "Opisy", "A"}));
}

TEST_F(GridEditors, TypingFiltersByColumn) {
  struct Case {
    const char* grid;
    int col;
    char32_t typed;
    bool passes;
  } cases[] = {
      {"sag_Layers", 1, U'A', true},  {"sag_Layers", 1, U'$', true},       {"sag_Layers", 1, U'_', true},
      {"sag_Layers", 1, U'ą', false}, {"sag_Layers", 1, U' ', false},      {"sag_Layers", 2, U'a', false},
      {"sag_Layers", 4, U'7', true},  {"sag_Lines", 2, U'x', false},       {"sag_Lines", 3, U'x', true},
      {"sag_Fonts", 3, U',', false},  {"sag_CrossingsFonts", 0, U'x', true}, {"sag_CrossingsFonts", 2, U'x', false},
  };
  for (const Case& c : cases) {
    o.siatka_SelectCell(c.grid, c.col, 1);
    EXPECT_EQ(o.key_press(c.grid, c.typed, 1).key != 0, c.passes) << c.grid << " " << c.col;
  }
}

TEST_F(GridEditors, TextKindsFillEmptyCellsAndPercent) {
  o.siatka_EditDone("sag_Fonts", 4, 1, "25");
  EXPECT_EQ(g("sag_Fonts").cell(4, 1), "25%");
  o.siatka_EditDone("sag_Fonts", 4, 2, "");
  EXPECT_EQ(g("sag_Fonts").cell(4, 2), "70%");
  o.siatka_EditDone("sag_Fonts", 1, 2, "");
  EXPECT_EQ(g("sag_Fonts").cell(1, 2), "19");
}

TEST_F(GridEditors, CrossingMediaKeepOneRowAndStopAt99) {
  GridCells& m = g("sag_CrossingsFonts");
  m.set_row_count(2);
  m.set_cell(0, 1, "gaz");
  m.set_cell(1, 1, kOn);
  m.set_cell(2, 1, "30");
  klawisz("sag_CrossingsFonts", 0, 1, K::Delete);
  EXPECT_EQ(m.RowCount, 2);
  EXPECT_EQ(m.cell(0, 1), "");
  EXPECT_EQ(m.cell(1, 1), kOff);
  EXPECT_EQ(m.cell(2, 1), "1");
  for (int i = 0; i < 120; ++i) klawisz("sag_CrossingsFonts", 0, m.RowCount - 1, K::Down);
  EXPECT_EQ(m.RowCount, 100);
  klawisz("sag_CrossingsFonts", 0, 5, K::Insert);
  EXPECT_EQ(m.RowCount, 100);
  EXPECT_EQ(m.cell(1, 99), kOff);
  EXPECT_EQ(m.cell(2, 99), "1");
}

TEST_F(GridEditors, TableRowsInsertDeleteAndSwitch) {
  // A row inserted while row 1 is current comes first.
  klawisz("sag_TableContent", 2, 1, K::Insert);
  ASSERT_EQ(wiersze().size(), 4u);
  EXPECT_EQ(wiersze()[0].id, "user");
  EXPECT_TRUE(wiersze()[0].pokaz);
  EXPECT_TRUE(wiersze()[0].w_wezle);
  EXPECT_EQ(wiersze()[0].wysokosc, 100);
  EXPECT_EQ(wiersze()[1].id, "teren");
  EXPECT_EQ(g("sag_TableContent").RowCount, 5);
  // A built-in row deleted is only hidden; a user row asks, and No keeps it.
  klawisz("sag_TableContent", 2, 2, K::Delete);
  EXPECT_EQ(wiersze().size(), 4u);
  EXPECT_FALSE(wiersze()[1].pokaz);
  EXPECT_TRUE(komunikaty.asked.empty());
  EXPECT_EQ(o.tlo_wiersza("sag_TableContent", 2), 0xF0F0F0u);
  komunikaty.answers = {platform::Answer::No, platform::Answer::Yes};
  klawisz("sag_TableContent", 2, 3, K::Delete);
  EXPECT_EQ(wiersze().size(), 4u);
  ASSERT_EQ(komunikaty.asked.size(), 1u);
  EXPECT_EQ(komunikaty.asked[0].text, "Czy napewno usunąć: \r\"Studnie\"?");
  klawisz("sag_TableContent", 2, 3, K::Delete);
  ASSERT_EQ(wiersze().size(), 3u);
  EXPECT_EQ(wiersze()[2].id, "dlugosc");
  // "Łącz" on a row with "Węzeł" on: the message, and no change.
  komunikaty.asked.clear();
  ASSERT_TRUE(wiersze()[1].w_wezle);
  o.siatka_DblClick("sag_TableContent", 8, 2);
  ASSERT_EQ(komunikaty.asked.size(), 1u);
  EXPECT_EQ(komunikaty.asked[0].text, "Opcja \"Łącz\" jest nieaktywna gdy została zaznaczona opcja \"Węzeł\"");
  EXPECT_FALSE(wiersze()[1].laczenie);
  // Space on "Węzeł" switches it off, then "Łącz" switches.
  klawisz("sag_TableContent", 5, 2, K::Space);
  o.siatka_MouseUp("sag_TableContent", 8, 2);
  EXPECT_TRUE(wiersze()[1].laczenie);
  EXPECT_EQ(g("sag_TableContent").cell(8, 2), kOn);
}

TEST_F(GridEditors, TableRowEditsAndHeights) {
  struct Case {
    const char* typed;
    int height;
    bool message;
  } cases[] = {{"50%", 50, false}, {"0", 0, false}, {"abc", 100, true}, {"256", 100, true}, {"-1", 100, true}};
  for (const Case& c : cases) {
    wiersze()[0].wysokosc = 100;
    komunikaty.asked.clear();
    o.siatka_EditDone("sag_TableContent", 7, 1, c.typed);
    EXPECT_EQ(wiersze()[0].wysokosc, c.height) << c.typed;
    EXPECT_EQ(komunikaty.asked.size(), c.message ? 1u : 0u) << c.typed;
    EXPECT_EQ(g("sag_TableContent").cell(7, 1), std::to_string(c.height) + "%");
  }
  // A formula typed on a built-in row is kept while the cell goes on showing its name.
  o.siatka_EditDone("sag_TableContent", 6, 1, "@_x");
  EXPECT_EQ(wiersze()[0].formula, "@_x");
  EXPECT_EQ(g("sag_TableContent").cell(6, 1), "Rzędna terenu");
}

TEST_F(GridEditors, TableRowsDragAndRowsWithoutRecord) {
  o.siatka_RowMoved("sag_TableContent", 1, 3);
  ASSERT_EQ(wiersze().size(), 3u);
  EXPECT_EQ(wiersze()[0].tytul, "Studnie");
  EXPECT_EQ(wiersze()[1].tytul, "Długość");
  EXPECT_EQ(wiersze()[2].tytul, "Teren");
  EXPECT_EQ(g("sag_TableContent").cell(2, 3), "Teren");
  // A grid row past the array (the table emptied: the grid keeps its last rows)
  // changes no record, whatever is done on it or onto it.
  const auto przed = wiersze();
  GridCells& t = g("sag_TableContent");
  t.set_row_count(6);
  klawisz("sag_TableContent", 2, 5, K::Delete);
  o.siatka_RowMoved("sag_TableContent", 1, 5);
  o.siatka_RowMoved("sag_TableContent", 5, 1);
  o.siatka_EditDone("sag_TableContent", 2, 5, "x");
  o.siatka_DblClick("sag_TableContent", 1, 5);
  EXPECT_EQ(wiersze(), przed);
}

TEST_F(GridEditors, TheTableHoldsAt255Rows) {
  wiersze().resize(254);
  o.akcja("a_AddTitle");
  EXPECT_EQ(wiersze().size(), 255u);
  EXPECT_TRUE(komunikaty.asked.empty());
  o.akcja("a_AddTitle");
  EXPECT_EQ(wiersze().size(), 255u);
  EXPECT_EQ(komunikaty.asked.size(), 1u);
}

TEST_F(GridEditors, PrecisionListCommitsByPage) {
  o.siatka_Click("sag_TableContent", 4, 2);
  ASSERT_TRUE(o.lista("cb_Precision").widoczna);
  o.lista_Commit("cb_Precision", 6);
  EXPECT_EQ(wiersze()[1].dokladnosc, 6);
  EXPECT_FALSE(o.lista("cb_Precision").widoczna);
  EXPECT_EQ(g("sag_TableContent").cell(4, 2), "0.5");
  o.siatka_Click("sag_DataTable", 4, 3);
  o.lista_Commit("cb_Precision", 3);
  EXPECT_EQ(g("sag_DataTable").cell(4, 3), "0.000");
  // Another column hides the list.
  o.siatka_Click("sag_DataTable", 2, 3);
  EXPECT_FALSE(o.lista("cb_Precision").widoczna);
}

TEST_F(GridEditors, ColumnTitlesAndUnitsAreNotTypedAndShowGrey) {
  GridCells& kolumny = g("sag_DataTable");
  const std::string tytul = kolumny.cell(1, 2);
  const std::string jednostka = kolumny.cell(3, 2);
  o.siatka_EditDone("sag_DataTable", 1, 2, "x");
  o.siatka_EditDone("sag_DataTable", 3, 2, "kg");
  o.siatka_EditDone("sag_DataTable", 2, 2, "Moja");
  EXPECT_EQ(kolumny.cell(1, 2), tytul);
  EXPECT_EQ(kolumny.cell(3, 2), jednostka);
  EXPECT_EQ(kolumny.cell(2, 2), "Moja");
  EXPECT_TRUE(o.szary_tekst("sag_DataTable", 3, 2));
  EXPECT_FALSE(o.szary_tekst("sag_DataTable", 2, 2));
  // Table rows: the name of a built-in row is grey, a user's formula black, the extra row plain.
  EXPECT_TRUE(o.szary_tekst("sag_TableContent", 6, 1));
  EXPECT_FALSE(o.szary_tekst("sag_TableContent", 6, 2));
  EXPECT_FALSE(o.szary_tekst("sag_TableContent", 6, 4));
}

TEST_F(GridEditors, ListKeysOpenMoveCloseAndCommit) {
  o.siatka_Click("sag_Layers", 3, 2);
  ASSERT_TRUE(o.lista("cb_LineType").widoczna);
  EXPECT_EQ(k.item_index("cb_LineType"), -1);
  o.lista_KeyDown("cb_LineType", K::Down);
  EXPECT_TRUE(o.lista("cb_LineType").rozwinieta);
  EXPECT_EQ(k.item_index("cb_LineType"), 0);
  o.lista_KeyDown("cb_LineType", K::Up);
  EXPECT_FALSE(o.lista("cb_LineType").rozwinieta);
  o.lista_KeyDown("cb_LineType", K::Down);
  o.lista_KeyDown("cb_LineType", K::Down);
  EXPECT_EQ(g("sag_Layers").cell(3, 2), "");  // moving does not commit
  o.lista_KeyDown("cb_LineType", K::Enter);
  EXPECT_EQ(g("sag_Layers").cell(3, 2), line_type_items()[1]);
  EXPECT_EQ(g("sag_Layers").cell(4, 2), "1");
  // Enter on the line-type column moves the focus to the list.
  o.siatka_SelectCell("sag_Layers", 3, 2);
  EXPECT_TRUE(o.siatka_KeyDown("sag_Layers", K::Enter));
  EXPECT_EQ(o.fokus_listy, "cb_LineType");
}

TEST_F(GridEditors, UserLinesAddNameAndDelete) {
  const std::size_t stale = z.definicje_linii.size();
  GridCells& l = g("sag_Lines");
  klawisz("sag_Lines", 1, l.RowCount - 1, K::Down);
  ASSERT_EQ(z.definicje_linii.size(), stale + 1);
  const int nowy = l.RowCount - 1;
  EXPECT_EQ(z.definicje_linii.back().media_linii, "a");
  // The line-name list offers the user rows from the second on; a name takes its row's id and title.
  o.strona = 0;
  o.tv_ConfigChange(6);
  EXPECT_EQ(k.at("cb_LineName").items, std::vector<std::string>{"Studnie"});
  o.siatka_Click("sag_Lines", 0, nowy);
  ASSERT_TRUE(o.lista("cb_LineName").widoczna);
  o.lista_Commit("cb_LineName", 0);
  EXPECT_EQ(z.definicje_linii.back().opis_linii, "Studnie");
  EXPECT_EQ(z.definicje_linii.back().nazwa_linii, "user");
  // A layer from the list goes through to the line.
  o.siatka_Click("sag_Lines", 3, nowy);
  o.lista_Commit("cb_warstwy", 0);
  EXPECT_EQ(z.definicje_linii.back().warstwa_linii, k.at("cb_warstwy").items[0]);
  // Delete does nothing on a fixed line, asks on a user one.
  klawisz("sag_Lines", 1, 15, K::Delete);
  EXPECT_TRUE(komunikaty.asked.empty());
  komunikaty.answers = {platform::Answer::Yes};
  klawisz("sag_Lines", 1, nowy, K::Delete);
  EXPECT_EQ(z.definicje_linii.size(), stale);
  ASSERT_EQ(komunikaty.asked.size(), 1u);
  EXPECT_EQ(komunikaty.asked[0].text, "Czy napewno usunąć: \r\"Studnie\"?");
}

TEST_F(GridEditors, ALinesGridRowPastTheLinesChangesNoLine) {
  const auto przed = z.definicje_linii;
  const int zbedny = static_cast<int>(przed.size()) + 1;
  const std::function<void()> zdarzenia[] = {
      [&] { o.siatka_EditDone("sag_Lines", 2, zbedny, "5"); },
      [&] { o.siatka_EditDone("sag_Lines", 3, zbedny, "Opisy"); },
      [&] { o.siatka_DblClick("sag_Lines", 1, zbedny); },
      [&] { o.siatka_DblClick("sag_Lines", 4, zbedny); },
      [&] { o.siatka_DblClick("sag_Lines", 5, zbedny); },
      [&] { o.siatka_MouseUp("sag_Lines", 1, zbedny); },
      [&] { klawisz("sag_Lines", 1, zbedny, K::Space); },
      [&] { klawisz("sag_Lines", 1, zbedny, K::Delete); },
      [&] {
        o.siatka_Click("sag_Lines", 3, zbedny);
        o.lista_Commit("cb_warstwy", 1);
      },
      [&] {
        o.siatka_Click("sag_Lines", 0, zbedny);
        o.lista_Commit("cb_LineName", 0);
      },
  };
  for (const auto& zdarzenie : zdarzenia) {
    // The grid shown with a row more than the lines, as when lines were deleted behind it.
    g("sag_Lines").set_row_count(zbedny + 1);
    g("sag_Lines").set_cell(1, zbedny, kOn);
    zdarzenie();
    EXPECT_EQ(z.definicje_linii, przed);
  }
  EXPECT_TRUE(komunikaty.asked.empty());
}

TEST_F(GridEditors, RulesTakeTheirColourFromTheRandomSourceAndTheDialog) {
  z.reguly_uzytkownika.clear();
  std::vector<int> losowe{0, 134, 10};
  o.losuj = [&losowe](int bound) {
    EXPECT_EQ(bound, 135);
    const int n = losowe.front();
    losowe.erase(losowe.begin());
    return n;
  };
  // An edit on the empty grid adds the rule first.
  o.siatka_EditDone("sag_Rules", 3, 1, "Za płytko");
  ASSERT_EQ(z.reguly_uzytkownika.size(), 1u);
  EXPECT_EQ(z.reguly_uzytkownika[0].opis, "Za płytko");
  EXPECT_EQ(z.reguly_uzytkownika[0].kolor, 120u | 254u << 8 | 130u << 16);
  EXPECT_TRUE(z.reguly_uzytkownika[0].wlaczona);
  t.fakes.colour_dialog.answers = {0x123456u};
  o.siatka_DblClick("sag_Rules", 2, 1);
  EXPECT_EQ(t.fakes.colour_dialog.opened_on, std::vector<std::uint32_t>{120u | 254u << 8 | 130u << 16});
  EXPECT_EQ(z.reguly_uzytkownika[0].kolor, 0x123456u);
  // Space switches it off; the row turns grey.
  klawisz("sag_Rules", 1, 1, K::Space);
  EXPECT_FALSE(z.reguly_uzytkownika[0].wlaczona);
  EXPECT_TRUE(o.tlo_wiersza("sag_Rules", 1).has_value());
}

}  // namespace
}  // namespace zen::configuration_grid_editors_test

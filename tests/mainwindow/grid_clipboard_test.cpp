/*
 * Exercises copying, cutting and pasting in the profile grid, both as text of cells and as whole
 * nodes, together with the keys that trigger such commands. The text functions are tested on their
 * own first; the other tests run the window's actions against a fake clipboard and then look at
 * the nodes of profile 0. Nodes written directly by a test reach the grid only through
 * odswiez_dane, so it is called before the grid is used for copying. The current cell and the
 * selection have to be set together, since the actions read both.
 */
#include "mainwindow/grid_clipboard.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "program/program.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::mainwindow_grid_clipboard_test {
namespace {

// A shown main window over a fresh program, with the side panel hidden so the
// grid keeps its cells editable.
class GridClipboard : public ::testing::Test {
protected:
  // The window is shown first, because the panel's visibility is known only then and panClick
  // toggles it. Reserving room for eight profiles keeps references into the list valid while it
  // grows up to that size.
  void SetUp() override {
    f.FormShow();
    if (f.p_Panel_Visible) f.panClick(true);
    p.odcinki.reserve(8);
  }
  // The program must be declared before the references below: members are initialised in order of
  // declaration, and each reference is taken from it.
  test::TestProgram t;
  Program& p = t.p();
  TForm1& f = *p.Form1;
  std::string& schowek = t.fakes.clipboard.content;
  platform::FakeMessages& komunikaty = t.fakes.messages;

  // Gives the grid position a column has now; tests go through this map and do not rely on a fixed
  // column order.
  std::uint8_t poz(kolumna id) const { return f.mapa_kolumn[id]; }
  wezel& w(std::size_t i) { return p.odcinki[0].wezly[i]; }
  void wezly(std::initializer_list<double> odl) {
    test::profil_z_wezlami(p, odl);
    f.odswiez_dane(0, 0, false);
  }
  // Makes one cell both current and selected. Node n is in row n + 2, so node 0 is row 2.
  void na(kolumna id, int wezel) {
    f.sg1.Col = poz(id);
    f.sg1.Row = wezel + 2;
    f.sg1.Selection = {f.sg1.Col, f.sg1.Row, f.sg1.Col, f.sg1.Row};
  }
  void wklej(kolumna id, int wezel, std::string tekst) {
    schowek = std::move(tekst);
    na(id, wezel);
    f.a_CellPasteExecute();
  }
};

// CR, LF and CRLF each end a line. One line end at the very end adds no further line, empty lines
// inside the text stay, and an empty text is still one empty line.
TEST(ClipboardText, LinesAndCopiedRanges) {
  const struct {
    const char* tekst;
    std::vector<std::string> linie;
  } przypadki[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r\n", {"a", "b"}},
      {"\r\nb", {"", "b"}},
      {"a\r\n\r\nc", {"a", "", "c"}},
      {"", {""}},
  };
  for (const auto& c : przypadki) EXPECT_EQ(linie_schowka(c.tekst), c.linie) << c.tekst;

  TStringGrid g(4);
  g.ColCount = 4;
  g.RowCount = 4;
  const char* komorki[3][3] = {{"a", "b", "c"}, {"d", "e", "f"}, {"", "12.5", "13"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) g.set_Cells(c, r, komorki[r][c]);
  // The range is left, top, right, bottom. With several columns the first row keeps a tab after
  // its last cell, while at the end of the text the trailing tab and line break are cut.
  EXPECT_EQ(tekst_komorek(g, {0, 0, 2, 1}), "a\tb\tc\t\r\nd\te\tf");
  EXPECT_EQ(tekst_komorek(g, {2, 1, 2, 2}), "f\r\n13");
  // Only the end is trimmed: the leading empty cell and the empty last line.
  EXPECT_EQ(tekst_komorek(g, {0, 2, 1, 2}), "\t12.5");
  EXPECT_EQ(tekst_komorek(g, {0, 2, 0, 3}), "");
  EXPECT_EQ(tekst_komorek(g, {0, 1, 0, 2}), "d");
}

// The form is kind, profile index, record index. The keyword is accepted with a capital letter
// too, but a sign, a missing or fourth part, an unknown kind or a trailing space makes the text no
// reference.
TEST(ClipboardText, ReferencesAreWholeLinesOfAKnownKindWithTwoIndices) {
  ASSERT_TRUE(czytaj_odnosnik("sump|1|3"));
  EXPECT_EQ(czytaj_odnosnik("sump|1|3")->rodzaj, rodzaj_odnosnika::studzienka);
  EXPECT_EQ(czytaj_odnosnik("Osadnik|0|2")->rodzaj, rodzaj_odnosnika::osadnik);
  EXPECT_EQ(czytaj_odnosnik("budynek|2|7")->rekord, 7u);
  for (const char* tekst : {"a|b", "sump|1", "sump|1|x", "sump|-1|3", "sump|1|3|4", "|1|3", "rura|1|3", "sump|1|3 "})
    EXPECT_FALSE(czytaj_odnosnik(tekst)) << tekst;
}

TEST_F(GridClipboard, CopyTakesTheSelectedCellsOfTheGrid) {
  p.okno_opcji->ustaw_separator('.');
  wezly({0, 10, 20});
  w(0).mat = "PVC";
  w(1).mat = "PE";
  f.odswiez_dane(0, 0, false);
  f.sg1.Col = poz(k_mat);
  f.sg1.Row = 2;
  f.sg1.Selection = {poz(k_mat), 2, poz(k_mat), 3};
  f.a_CellCopyExecute();
  EXPECT_EQ(schowek, "PVC\r\nPE");
  // A selection that no longer holds the current cell gives way to it.
  f.sg1.Row = 4;
  // Row 4 lies outside the selected rows 2 and 3, so only the current cell is copied: the material
  // of node 2, which is empty.
  f.a_CellCopyExecute();
  EXPECT_EQ(schowek, "");
}

TEST_F(GridClipboard, AnObjectCellTravelsAsAReferenceAndDuplicatesItsRecord) {
  wezly({0, 10, 20});
  w(0).obiekt = "sump";
  w(0).wez = "S1";
  w(1).obiekt = "budynek";
  w(1).var = "12|34";
  auto& studzienki = p.biezacy_projekt.studzienki_projektu;
  // The manhole belongs to node 0 through the name S1 and sits at index 3, so the index in the
  // reference differs from the node's own.
  studzienki.resize(4);
  studzienki[3].adds.wezly = "S1";
  studzienki[3].main.nazwa = "DN1000";
  f.odswiez_dane(0, 0, false);

  na(k_obiekt, 0);
  f.a_CellCopyExecute();
  EXPECT_EQ(schowek, "sump|0|3");
  na(k_obiekt, 2);
  f.a_CellPasteExecute();
  ASSERT_EQ(studzienki.size(), 5u);
  EXPECT_EQ(studzienki[4].main.nazwa, "DN1000");
  // The new record points to its node by profile id and node id, with 0x1E closing the entry.
  EXPECT_EQ(studzienki[4].inlets, std::to_string(p.odcinki[0].idp) + "|" + std::to_string(w(2).id) + "\x1E");
  EXPECT_EQ(w(2).obiekt, "sump");

  na(k_obiekt, 1);
  f.a_CellCopyExecute();
  // A building has no record in a list here: the last number is the index of the node, and the
  // node's var text is what gets carried over.
  EXPECT_EQ(schowek, "budynek|0|1");
  na(k_obiekt, 2);
  f.a_CellPasteExecute();
  EXPECT_EQ(w(2).obiekt, "budynek");
  EXPECT_EQ(w(2).var, "12|34");

  // A reference to a record that is gone writes the keyword with a hint.
  wklej(k_obiekt, 1, "sump|0|99");
  // Index 99 is past the five manholes, so no record is added.
  EXPECT_EQ(studzienki.size(), 5u);
  EXPECT_EQ(w(1).obiekt, "sump");
  EXPECT_FALSE(f.ostatnia_podpowiedz.empty());
}

// Tanks live in the profile and are bound by node id. The paste overwrites the record of node 1
// (500 becomes 2000) and leaves it bound to node 1; the list must not grow, or the node would own
// two tanks.
TEST_F(GridClipboard, APastedTankReplacesTheTargetsOwnTank) {
  wezly({0, 10});
  w(0).obiekt = "osadnik";
  w(1).obiekt = "osadnik";
  auto& osadniki = p.odcinki[0].osadniki;
  osadniki.resize(2);
  osadniki[0].adds.id_wezla = w(0).id;
  osadniki[0].volume = 2000;
  osadniki[1].adds.id_wezla = w(1).id;
  osadniki[1].volume = 500;
  f.odswiez_dane(0, 0, false);
  na(k_obiekt, 0);
  f.a_CellCopyExecute();
  EXPECT_EQ(schowek, "osadnik|0|0");
  na(k_obiekt, 1);
  f.a_CellPasteExecute();
  ASSERT_EQ(osadniki.size(), 2u);
  EXPECT_EQ(osadniki[1].volume, 2000);
  EXPECT_EQ(osadniki[1].adds.id_wezla, w(1).id);
}

TEST_F(GridClipboard, PasteFillsTheColumnDownwardsAndAppendsNodes) {
  p.okno_opcji->ustaw_separator('.');
  wezly({0, 10});
  wklej(k_fi, 1, "160\r\n200\r\n250");
  // Three lines starting at node 1 of two nodes fill nodes 1 to 3, so two nodes are appended.
  ASSERT_EQ(p.odcinki[0].wezly.size(), 4u);
  EXPECT_DOUBLE_EQ(w(1).fi.s1, 160);
  EXPECT_DOUBLE_EQ(w(2).fi.s1, 200);
  EXPECT_DOUBLE_EQ(w(3).fi.s1, 250);
  // Its own trimmed copy pasted at the last node keeps every line.
  f.sg1.Selection = {poz(k_fi), 3, poz(k_fi), 5};
  f.sg1.Row = 3;
  f.a_CellCopyExecute();
  na(k_fi, 3);
  f.a_CellPasteExecute();
  // The copy holds nodes 1 to 3; pasted at node 3 it covers nodes 3 to 5, which makes six.
  ASSERT_EQ(p.odcinki[0].wezly.size(), 6u);
  EXPECT_DOUBLE_EQ(w(5).fi.s1, 250);
}

TEST_F(GridClipboard, PastedNumbersTakeEitherSeparatorAndTextsStayAsTheyAre) {
  for (char separator : {'.', ','}) {
    SCOPED_TRACE(separator);
    p.okno_opcji->ustaw_separator(separator);
    wezly({0, 10, 20});
    wklej(k_ter, 0, "12,5");
    wklej(k_ter, 1, "12.5\n");
    // A slash separates the two values of a cell, and each may use its own decimal separator. The
    // closing line break at the last node must not append a fourth node.
    wklej(k_ter, 2, "100,5/101.25\r\n");
    EXPECT_DOUBLE_EQ(w(0).ter.s1, 12.5);
    EXPECT_DOUBLE_EQ(w(1).ter.s1, 12.5);
    EXPECT_DOUBLE_EQ(w(2).ter.s1, 100.5);
    EXPECT_DOUBLE_EQ(w(2).ter.s2, 101.25);
    // A lone CR splits the lines, while comma and dot in a text column stay untouched.
    wklej(k_mat, 0, "PVC 12,5\rPE.1");
    EXPECT_EQ(w(0).mat, "PVC 12,5");
    EXPECT_EQ(w(1).mat, "PE.1");
    wklej(k_kom, 2, "a|b");
    EXPECT_EQ(w(2).kom, "a|b");
    // In the object column a text with a bar that is no reference is stored as typed.
    wklej(k_obiekt, 2, "a|b");
    EXPECT_EQ(w(2).obiekt, "a|b");
    EXPECT_EQ(p.odcinki[0].wezly.size(), 3u);
  }
  EXPECT_TRUE(komunikaty.asked.empty());
}

TEST_F(GridClipboard, OnlySeveralLinesOverAFilledCellAsk) {
  p.okno_opcji->ustaw_separator('.');
  wezly({0, 10, 20});
  wklej(k_ter, 1, "99\r\n98");  // over empty cells
  ASSERT_TRUE(komunikaty.asked.empty());
  wklej(k_ter, 0, "101.5");  // one line
  ASSERT_TRUE(komunikaty.asked.empty());
  komunikaty.answers = {platform::Answer::No};
  wklej(k_ter, 0, "1\r\n2");
  ASSERT_EQ(komunikaty.asked.size(), 1u);
  EXPECT_EQ(komunikaty.asked[0].text, "Czy zastąpić istniejące dane?");
  EXPECT_DOUBLE_EQ(w(0).ter.s1, 101.5);
  EXPECT_DOUBLE_EQ(w(1).ter.s1, 99);
  // The queued No was used up by the paste before, so this time the question does not stop the
  // paste and both values are replaced.
  wklej(k_ter, 0, "1\r\n2");
  EXPECT_DOUBLE_EQ(w(0).ter.s1, 1);
  EXPECT_DOUBLE_EQ(w(1).ter.s1, 2);
  // Texts are never occupied.
  komunikaty.asked.clear();
  w(0).mat = "PVC";
  f.odswiez_dane(0, 0, false);
  wklej(k_mat, 0, "PE\r\nPE");
  EXPECT_TRUE(komunikaty.asked.empty());
}

TEST_F(GridClipboard, RefusedTextsChangeNothing) {
  p.okno_opcji->ustaw_separator('.');
  wezly({0, 10});
  wklej(k_ter, 0, "100\r\n101");
  // Several columns: a hint, nothing pasted.
  wklej(k_ter, 1, "1\t2\r\n3\t4");
  EXPECT_DOUBLE_EQ(w(1).ter.s1, 101);
  EXPECT_FALSE(f.ostatnia_podpowiedz.empty());
  EXPECT_TRUE(komunikaty.asked.empty());
  // An unreadable line stops the paste before any change, with one message naming it.
  wklej(k_ter, 1, "5\r\nx7\r\n6");
  ASSERT_EQ(komunikaty.asked.size(), 1u);
  EXPECT_NE(komunikaty.asked[0].text.find("x7"), std::string::npos);
  EXPECT_NE(komunikaty.asked[0].text.find('2'), std::string::npos);
  EXPECT_DOUBLE_EQ(w(1).ter.s1, 101);
  EXPECT_EQ(p.odcinki[0].wezly.size(), 2u);
}

// The clipboard gets the text as the grid shows it, with two decimals. The emptied cell holds
// wartosc_pusta, the program's marker for no value, and undo restores the number.
TEST_F(GridClipboard, CutEmptiesTheCellsAndUndoBringsThemBack) {
  p.okno_opcji->ustaw_separator('.');
  wezly({0, 10});
  wklej(k_ter, 1, "101.5");
  na(k_ter, 1);
  f.a_CellCutExecute();
  EXPECT_EQ(schowek, "101.50");
  EXPECT_EQ(w(1).ter.s1, p.wartosc_pusta);
  f.a_UndoExecute();
  EXPECT_DOUBLE_EQ(w(1).ter.s1, 101.5);
}

TEST_F(GridClipboard, PasteIntoAnEmptyProfileMakesItsNodes) {
  p.okno_opcji->ustaw_separator('.');
  test::profil_z_wezlami(p, {});
  f.odswiez_dane(0, 0, true);
  wklej(k_ter, 0, "100\n101\n102");
  ASSERT_EQ(p.odcinki[0].wezly.size(), 3u);
  EXPECT_DOUBLE_EQ(w(2).ter.s1, 102);
}

TEST_F(GridClipboard, NodesAreCopiedPastedAndCut) {
  wezly({0, 10, 20});
  w(0).wez = "A";
  w(0).mat = "PVC";
  f.odswiez_dane(0, 0, false);
  // A blank node clipboard opens the chooser and leaves the node alone, also
  // through Ctrl+Shift+V.
  na(k_mat, 2);
  // The first two flags after the key are Shift and Ctrl.
  EXPECT_TRUE(f.sg1KeyDown(klawisz::V, true, true, false));
  EXPECT_EQ(t.fakes.window_host.shown_modal, std::vector<std::string>{"Ttcopy"});
  EXPECT_TRUE(w(2).mat.empty());

  na(k_mat, 0);
  EXPECT_TRUE(f.sg1KeyDown(klawisz::C, true, true, false));
  na(k_mat, 2);
  const std::uint16_t id = w(2).id;
  EXPECT_TRUE(f.sg1KeyDown(klawisz::V, true, true, false));
  EXPECT_EQ(w(2).mat, "PVC");
  EXPECT_EQ(w(2).wez, "A");
  // Pasting a node replaces its contents, including the name, but the target keeps its own id.
  EXPECT_EQ(w(2).id, id);
  f.mm_pasteClick(true);  // with Ctrl: the chooser
  EXPECT_EQ(t.fakes.window_host.shown_modal.size(), 2u);

  na(k_mat, 1);
  const std::uint16_t id1 = w(1).id;
  f.a_NodeCutExecute();
  // The cut node goes to the node clipboard with its id and leaves the profile.
  EXPECT_EQ(p.wezel_schowek.id, id1);
  EXPECT_EQ(p.odcinki[0].wezly.size(), 2u);
}

TEST_F(GridClipboard, ShiftArrowsCopyAValueOrTheWholeNodeToANeighbour) {
  p.okno_opcji->ustaw_separator('.');
  wezly({0, 10, 20, 30, 40});
  w(3).fi = {160, 200};
  w(3).mat = "PVC";
  f.odswiez_dane(0, 0, false);
  const dwie_wart fi4 = w(4).fi;
  na(k_fi, 3);
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Down, true, false, false));
  EXPECT_DOUBLE_EQ(w(4).fi.s1, 160);
  EXPECT_DOUBLE_EQ(w(4).fi.s2, 200);
  EXPECT_EQ(f.sg1.Cells(poz(k_fi), 6).find("160/200"), 0u);
  EXPECT_TRUE(w(4).mat.empty());
  // Up from node 0 and Down from the last row do nothing; a computed column carries nothing.
  na(k_fi, 0);
  f.sg1KeyDown(klawisz::Up, true, false, false);
  na(k_fi, 4);
  f.sg1KeyDown(klawisz::Down, true, false, false);
  EXPECT_EQ(p.odcinki[0].wezly.size(), 5u);
  na(k_mat, 3);
  f.sg1KeyDown(klawisz::Up, true, false, false);
  EXPECT_EQ(w(2).mat, "PVC");
  // Each copy is undone like a typed edit of the cell it went into, newest
  // first, and redone again.
  EXPECT_TRUE(f.a_Undo_Enabled);
  f.a_UndoExecute();
  EXPECT_TRUE(w(2).mat.empty());
  f.a_UndoExecute();
  EXPECT_DOUBLE_EQ(w(4).fi.s1, fi4.s1);
  EXPECT_DOUBLE_EQ(w(4).fi.s2, fi4.s2);
  // Redo starts with the copy undone last, the diameters, so node 4 has its 160/200 again.
  f.a_RedoExecute();
  EXPECT_DOUBLE_EQ(w(4).fi.s2, 200);

  w(1).wez = "B";
  w(1).kom = "b";
  w(2).wez = "C";
  na(k_mat, 1);
  const std::uint16_t id_c = w(2).id;
  // The third flag turns Shift+Down into a copy of the whole node. The target keeps its id and its
  // name is emptied, so B does not stand at two nodes.
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Down, true, false, true));
  EXPECT_EQ(w(2).id, id_c);
  EXPECT_EQ(w(2).kom, "b");
  EXPECT_TRUE(w(2).wez.empty());
  EXPECT_EQ(w(1).wez, "B");
}

TEST_F(GridClipboard, PlainKeysAppendInsertDeleteAndToggle) {
  wezly({0, 10, 20, 30, 40, 50});
  // Node 5 is the last one, and Down from there appends a seventh. Enter in the last cell of the
  // grid appends the eighth, and Insert at node 0 adds the ninth.
  na(k_ter, 5);
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Down, false, false, false));
  EXPECT_EQ(p.odcinki[0].wezly.size(), 7u);
  // Ctrl+Down is none of the commands.
  EXPECT_FALSE(f.sg1KeyDown(klawisz::Down, false, true, false));
  EXPECT_EQ(p.odcinki[0].wezly.size(), 7u);
  f.sg1.Col = f.sg1.ColCount - 1;
  f.sg1.Row = f.sg1.RowCount - 1;
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Enter, false, false, false));
  EXPECT_EQ(p.odcinki[0].wezly.size(), 8u);
  na(k_ter, 0);
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Insert, false, false, false));
  EXPECT_EQ(p.odcinki[0].wezly.size(), 9u);

  // Delete with rows 4 to 6 selected asks once and deletes nodes 2 to 4.
  test::profil_z_wezlami(p, {0, 10, 20, 30, 40, 50});
  f.odswiez_dane(0, 0, false);
  // The ids of the nodes outside the selection are noted beforehand, because indices shift when
  // nodes 2 to 4 go.
  const std::uint16_t ids[] = {w(0).id, w(1).id, w(5).id};
  f.sg1.Row = 4;
  f.sg1.Selection = {0, 4, 0, 6};
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Delete, false, false, false));
  EXPECT_EQ(komunikaty.asked.size(), 1u);
  ASSERT_EQ(p.odcinki[0].wezly.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(w(i).id, ids[i]);

  const bool panel = f.p_Panel_Visible;
  EXPECT_TRUE(f.sg1KeyDown(klawisz::F4, false, false, false));
  EXPECT_NE(f.p_Panel_Visible, panel);
  int edycje = 0;
  // The edit action is replaced by a counter, which shows that F3 runs it exactly once.
  f.a_ObjectEditExecute = [&] { ++edycje; };
  EXPECT_TRUE(f.sg1KeyDown(klawisz::F3, false, false, false));
  EXPECT_EQ(edycje, 1);
}

}  // namespace
}  // namespace zen::mainwindow_grid_clipboard_test

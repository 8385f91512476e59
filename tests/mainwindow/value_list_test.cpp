// The value list of the node grid and the side panel.
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "program/windows.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::mainwindow_value_list_test {
namespace {

// Fixture with two nodes shown in the grid: row 2 is the first node, w(0), and row 3 the last. The
// references p, f and z point into t, so t has to stay declared before them. Typing is imitated by
// passing text to sg1KeyUp, which decides whether the list opens and which entry is selected.
class ValueList : public ::testing::Test {
protected:
  // The nodes and both value lists are in place before odswiez_dane runs. Entries are separated by
  // ¤; the first string feeds k_mat and the second k_kom. The fixed height of 100 is what the
  // expected list positions are worked out from.
  void SetUp() override {
    f.FormShow();
    p.odcinki.reserve(4);
    test::profil_z_wezlami(p, {0, 10});
    z.listy_autouzupelniania[0] = "PVC¤PE¤stal¤";
    z.listy_autouzupelniania[1] = "uwaga¤koniec¤";
    f.odswiez_dane(0, 0, false);
    f.sg1.Row = 2;
    f.sg1.EditorMode = true;
    f.lb_listy_Height = 100;
  }
  test::TestProgram t;
  Program& p = t.p();
  TForm1& f = *p.Form1;
  ZmienneOpcji& z = p.okno_opcji->zmienne;
  wezel& w(std::size_t i) { return p.odcinki[0].wezly[i]; }
  // Col takes a column's position, not its id, so ids go through mapa_kolumn first.
  std::uint8_t poz(kolumna id) const { return f.mapa_kolumn[id]; }
  // A cell 20 pixels high at x 50, y 100 of a grid 400 pixels high at page y 30.
  MiejsceKomorki miejsce{.lewo = 50, .gora = 100, .dol = 120, .siatka_gora = 30, .siatka_wysokosc = 400,
                         .panel_lewo = 600, .panel_kolumna = 90};
  // Only the key release is sent, with the text as an argument; the node keeps its old value until
  // an entry is chosen.
  void pisz(kolumna id, const std::string& tekst) {
    f.sg1.Col = poz(id);
    f.sg1KeyUp(false, 'P', tekst, miejsce);
  }
};

TEST_F(ValueList, TheFirstEntryBeginningWithTheTextIsSelectedBelowTheCell) {
  pisz(k_mat, "p");
  ASSERT_TRUE(f.lb_listy_Visible);
  EXPECT_EQ(f.lb_listy_Items,
            (std::vector<std::string>{"", "PVC", "PE", "stal", "            dostosuj listę..."}));
  // Case is ignored and the first match wins: "p" fits both PVC at 1 and PE at 2.
  EXPECT_EQ(f.lb_listy_ItemIndex, 1);
  EXPECT_EQ(f.lb_listy_TopIndex, 0);
  EXPECT_EQ(f.lb_listy_Left, 51);
  // The cell's foot at 120, plus the grid's page offset of 30, plus 1.
  EXPECT_EQ(f.lb_listy_Top, 151);
  EXPECT_EQ(f.lb_listy_Hint, "sg1");
  pisz(k_mat, "St");
  EXPECT_EQ(f.lb_listy_ItemIndex, 3);
  // One entry above the selected one stays in view: 3 gives 2, as 1 gave 0 before.
  EXPECT_EQ(f.lb_listy_TopIndex, 2);
  pisz(k_mat, "x");
  EXPECT_FALSE(f.lb_listy_Visible);
  // Only the five list columns, and not on Up or Down.
  pisz(k_ter, "p");
  EXPECT_FALSE(f.lb_listy_Visible);
  f.sg1.Col = poz(k_mat);
  f.sg1KeyUp(false, klawisz::Down, "p", miejsce);
  EXPECT_FALSE(f.lb_listy_Visible);

  // Near the grid's foot the list opens above the cell.
  miejsce.gora = 320;
  miejsce.dol = 340;
  pisz(k_mat, "p");
  EXPECT_EQ(f.lb_listy_Top, 320 + 30 - 100 + 1);
}

TEST_F(ValueList, AnEmptyCellSelectsTheEmptyEntryWhichEmptiesTheCell) {
  // A value is set first so that the emptying can be seen.
  w(0).mat = "PE";
  pisz(k_mat, "");
  ASSERT_TRUE(f.lb_listy_Visible);
  EXPECT_EQ(f.lb_listy_ItemIndex, 0);
  f.lb_listyKeyDown(klawisz::Enter);
  EXPECT_EQ(w(0).mat, "");
  EXPECT_FALSE(f.lb_listy_Visible);
  EXPECT_FALSE(f.sg1.EditorMode);

  // The second list reads "", uwaga, koniec, so index 2 is koniec.
  pisz(k_kom, "k");
  f.lb_listyMouseDown(2);
  EXPECT_EQ(w(0).kom, "koniec");
}

TEST_F(ValueList, ThePanelCellIsMatchedAndTheListAlignedToItsValueColumn) {
  // The column must be current before mi_col2panelClick, which moves it to the panel; only then is
  // its panel row looked up.
  f.sg1.Col = poz(k_mat);
  f.mi_col2panelClick();
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_mat));
  f.sg1KeyUp(true, 'S', "s", miejsce);
  ASSERT_TRUE(f.lb_listy_Visible);
  EXPECT_EQ(f.lb_listy_Items[static_cast<std::size_t>(f.lb_listy_ItemIndex)], "stal");
  // The list's right edge falls at 50 + 600 + 90 = 740, so its left depends on its width.
  EXPECT_EQ(f.lb_listy_Left, 50 + 600 + 90 - f.lb_listy_Width);
  EXPECT_EQ(f.lb_listy_Hint, "sag_Panel");
  f.lista_wartosci_klawisz(klawisz::Enter);
  EXPECT_EQ(w(0).mat, "stal");
}

TEST_F(ValueList, TheLastEntryOpensTheListEditorOnTheChosenList) {
  pisz(k_kom, "");
  f.lb_listyMouseDown(static_cast<int>(f.lb_listy_Items.size()) - 1);
  EXPECT_EQ(t.fakes.window_host.shown_modal.back(), "Ttopcje");
  EXPECT_EQ(p.okno_opcji->strona, 10);
  // Index 1 is the list behind k_kom, counted from zero as in listy_autouzupelniania.
  EXPECT_EQ(p.okno_opcji->kontrolki.item_index("cb_listy"), 1);
  EXPECT_EQ(w(0).kom, "");
  EXPECT_FALSE(f.lb_listy_Visible);
}

TEST_F(ValueList, PipeSystemsStartWithTheDefaultAndGiveTheNodeTheirId) {
  mat_rura_typosz t1;
  t1.main.nazwa = "PE100";
  t1.main.kod = 5;
  t1.srednice = {"110", "160"};
  p.biezacy_projekt.typoszeregi.push_back(t1);
  // Text that matches nothing still opens this list, on the default entry, whereas "x" in k_mat
  // hides the list.
  pisz(k_pipe, "zzz");
  ASSERT_TRUE(f.lb_listy_Visible);
  EXPECT_EQ(f.lb_listy_Items, (std::vector<std::string>{"Domyślny", "PE100", "            dostosuj listę..."}));
  EXPECT_EQ(f.lb_listy_ItemIndex, 0);
  f.lb_listyMouseDown(1);
  // The node stores the system's kod, 5, not the list index, 1.
  EXPECT_EQ(w(0).tidx, 5);

  // The diameters are the node's pipe system's.
  pisz(k_fi, "16");
  EXPECT_EQ(f.lb_listy_Items, (std::vector<std::string>{"", "110", "160"}));
  EXPECT_EQ(f.lb_listy_ItemIndex, 2);

  pisz(k_pipe, "");
  f.lb_listyMouseDown(0);
  // The default is stored as -1; such a node has no diameters to offer, so the next list holds
  // just the empty entry.
  EXPECT_EQ(w(0).tidx, -1);
  pisz(k_fi, "");
  EXPECT_EQ(f.lb_listy_Items, (std::vector<std::string>{""}));
}

TEST_F(ValueList, KeysOfAnOpenListMoveRoundItAndAppendNoNode) {
  // On the last row an unconsumed Down would append a node, so the node count shows that the list
  // took the key.
  f.sg1.Row = 3;  // the last node
  pisz(k_mat, "p");
  ASSERT_TRUE(f.lb_listy_Visible);
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Down, false, false, false));
  EXPECT_EQ(p.odcinki[0].wezly.size(), 2u);
  EXPECT_EQ(f.lb_listy_ItemIndex, 2);
  // From index 2 the three steps up go 1, 0, then 4.
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Up, false, false, false));
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Up, false, false, false));
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Up, false, false, false));
  EXPECT_EQ(f.lb_listy_ItemIndex, 4);  // round to the last
  // Left returns false: the open list does not consume it.
  EXPECT_FALSE(f.sg1KeyDown(klawisz::Left, false, false, false));
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Escape, false, false, false));
  EXPECT_FALSE(f.lb_listy_Visible);
  f.sg1KeyUp(false, klawisz::Escape, "p", miejsce);  // letting Esc go does not bring it back
  EXPECT_FALSE(f.lb_listy_Visible);
  // With the list hidden, Down on the last row appends a node again.
  f.sg1.EditorMode = false;
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Down, false, false, false));
  EXPECT_EQ(p.odcinki[0].wezly.size(), 3u);

  // In the list itself Up on the first entry goes to the last and back.
  pisz(k_mat, "");
  // The list handles the step itself only where it wraps, 0 to 4 and 4 to 0; the plain Down from 0
  // returns false.
  EXPECT_TRUE(f.lb_listyKeyDown(klawisz::Up));
  EXPECT_EQ(f.lb_listy_ItemIndex, 4);
  EXPECT_TRUE(f.lb_listyKeyDown(klawisz::Down));
  EXPECT_EQ(f.lb_listy_ItemIndex, 0);
  EXPECT_FALSE(f.lb_listyKeyDown(klawisz::Down));
}

TEST_F(ValueList, ObjectPickerClicksGiveGroupsAndEntries) {
  f.obiekty = nullptr;
  pisz(k_obiekt, "");
  EXPECT_FALSE(f.lb_listy_Visible);  // no picker, no list
  // The test's picker fills the list only when asked for "..", so other choices leave these five
  // entries as they are.
  f.obiekty = [this](const std::string& wybor) {
    if (wybor == "..") f.lb_listy_Items = {"", "Studzienki", "Osadniki", "Inne", "Armatura"};
  };
  pisz(k_obiekt, "");
  ASSERT_TRUE(f.lb_listy_Visible);
  EXPECT_EQ(f.lb_listy_ItemIndex, 1);  // the first real entry
  f.lb_listy_ItemIndex = 3;
  f.lb_listyClick();
  // Index 3 gives position 2, one less, because the empty entry at 0 is not counted. Clicking
  // index 0 then sets the group back to 0.
  EXPECT_EQ(f.grupa_wyboru, 9);
  EXPECT_EQ(f.pozycja_wyboru, 2);
  f.lb_listy_ItemIndex = 0;
  f.lb_listyClick();
  EXPECT_EQ(f.grupa_wyboru, 0);
  EXPECT_EQ(f.pozycja_wyboru, 3);
  // A chosen group becomes the node's keyword.
  f.lb_listyMouseDown(1);
  // The node gets the keyword "sump", not the displayed text "Studzienki".
  EXPECT_EQ(w(0).obiekt, "sump");
}

}  // namespace
}  // namespace zen::mainwindow_value_list_test

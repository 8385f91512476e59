/*
 * Checks the table of option controls, the store that holds their values and the cell grid used
 * inside it. Each test builds its own store or grid, changes it through the setters and reads back
 * what was kept, so limits and enabling rules are seen from the outside. Enabling is asked of the
 * store after each change, with no separate refresh call.
 */
#include "configuration/controls.h"
#include "configuration/option_store.h"

#include <gtest/gtest.h>

#include <set>

namespace zen::configuration_option_store_test {
namespace {

TEST(ControlTable, EveryPageHasItsControlsAndTheTreeShowsEveryPage) {
  OptionStore store;
  // Collecting the tree's pages first lets the loop below find a page that has controls but no
  // tree node.
  std::set<int> pages_in_tree;
  for (const OptionsTreeNode& node : options_tree()) pages_in_tree.insert(node.page);
  ASSERT_EQ(options_pages().size(), 17u);
  for (const OptionsPage& page : options_pages()) {
    EXPECT_FALSE(store.page(page.index).empty()) << page.name;
    EXPECT_TRUE(pages_in_tree.count(page.index)) << page.name;
  }
  // Controls are enumerable with their kind, caption and items for a view.
  const Control& jedn = store.at("cb_jedn");
  EXPECT_EQ(jedn.page(), 0);
  EXPECT_EQ(jedn.kind(), ControlKind::Combo);
  EXPECT_EQ(jedn.items.size(), 7u);
  EXPECT_EQ(store.at("rg_PipeLineColor").kind(), ControlKind::Radio);
  EXPECT_EQ(store.at("se_AutoSave").def->max, 120);
  EXPECT_EQ(store.at("sag_DataTable").grid.RowCount, 28);
  EXPECT_EQ(store.grid("sag_Fonts").cell(4, 1), "90%");
  EXPECT_EQ(store.at("cb_DropUp").def->caption, "Dodatnia wartość spadku - rura wznosząca");
  // Other windows' controls sit in the same store.
  EXPECT_EQ(store.at({"TForm1", "rg_PipeOrdinateMode"}).items.size(), 3u);
  // A control is known by window and name together: "cb_DropUp" exists, but not under TForm1. find
  // answers null for an unknown control where at throws.
  EXPECT_EQ(store.find({"TForm1", "cb_DropUp"}), nullptr);
  EXPECT_THROW(store.at("no_such_control"), std::out_of_range);
}

TEST(OptionStore, ValuesStayWithinWhatTheControlCanHold) {
  OptionStore store;
  store.set_item_index("cb_jedn", 9);  // a list has no item 9: nothing is chosen
  EXPECT_EQ(store.item_index("cb_jedn"), -1);
  EXPECT_EQ(store.text("cb_jedn"), "");
  store.set_item_index("cb_jedn", 3);
  EXPECT_EQ(store.text("cb_jedn"), "m");
  store.set_item_index("rg_PipeLineColor", 7);  // a radio group takes its last item
  EXPECT_EQ(store.item_index("rg_PipeLineColor"), 2);
  // Numbers are brought to the nearest limit: 500 falls to the maximum 120, and below 3 rises to
  // the minimum 50.
  store.set_value("se_AutoSave", 500);
  EXPECT_EQ(store.value("se_AutoSave"), 120);
  store.set_value("se_SymbolSize", 3);
  EXPECT_EQ(store.value("se_SymbolSize"), 50);
  // Setting the text of a list chooses the item with that text, here item 1.
  store.set_text("cb_Language", "polski");
  EXPECT_EQ(store.item_index("cb_Language"), 1);
  store.grid("sag_Layers").set_cell(9, 9, "outside");  // ignored
  EXPECT_EQ(store.grid("sag_Layers").cell(9, 9), "");
}

TEST(OptionStore, EnablingRulesFollowTheirControllingState) {
  OptionStore store;
  EXPECT_FALSE(store.enabled("e_skala_krot"));
  EXPECT_TRUE(store.cell_selectable("sag_DrawingProperties", 1, 1));
  store.set_checked("cb_Fit2Page", true);
  EXPECT_TRUE(store.enabled("e_skala_krot"));
  // The same check box works in opposite directions: it opens the scale field and closes cell (1,
  // 1), while the cell in the next column stays selectable.
  EXPECT_FALSE(store.cell_selectable("sag_DrawingProperties", 1, 1));
  EXPECT_TRUE(store.cell_selectable("sag_DrawingProperties", 2, 1));

  // The node group and its fixed prefix.
  EXPECT_FALSE(store.enabled("e_wez"));
  // "e_wez" needs two things at once, item 1 of the prefix group and a checked "cb_Node".
  // Unchecking "cb_Node" therefore disables it although the prefix choice has not changed.
  store.set_item_index("rg_NodePrefix", 1);
  EXPECT_TRUE(store.enabled("e_wez"));
  store.set_checked("cb_Node", false);
  EXPECT_FALSE(store.enabled("e_wez"));
  EXPECT_FALSE(store.enabled("rg_NodePrefix"));

  EXPECT_FALSE(store.enabled("cb_DontCalculateNodeWithManholeObject"));
  store.set_checked("cb_CalculateInvertsAccordToMainSection", true);
  EXPECT_TRUE(store.enabled("cb_DontCalculateNodeWithManholeObject"));

  EXPECT_FALSE(store.enabled("sb_ClearSettingsFile"));
  // This rule looks at the hint of another control, not at a value or a check mark.
  store.set_hint("l_FileSettings", "/home/u/Ustawienia.ini");
  EXPECT_TRUE(store.enabled("sb_ClearSettingsFile"));
}

TEST(GridCells, RowsAreInsertedAndDeletedKeepingTheOthers) {
  GridCells grid(3, 3);
  grid.set_cell(0, 1, "a");
  grid.set_cell(0, 2, "b");
  // The new empty row takes index 2 and pushes "b" from row 2 to row 3.
  grid.insert_row(2);
  EXPECT_EQ(grid.RowCount, 4);
  EXPECT_EQ(grid.cell(0, 2), "");
  EXPECT_EQ(grid.cell(0, 3), "b");
  // Deleting row 1 drops "a"; the empty row moves up to 1 and "b" to 2.
  grid.delete_row(1);
  EXPECT_EQ(grid.cell(0, 1), "");
  EXPECT_EQ(grid.cell(0, 2), "b");
  grid.set_cell(0, 1, "c");
  // Row 2 is taken out and put in at 1, so "c" slides down to row 2 instead of being overwritten.
  grid.move_row(2, 1);
  EXPECT_EQ(grid.cell(0, 1), "b");
  EXPECT_EQ(grid.cell(0, 2), "c");
  grid.move_row(1, 7);  // past the last row: nothing moves
  EXPECT_EQ(grid.cell(0, 1), "b");
  // Rows that come back after a shrink are empty.
  grid.set_row_count(1);
  grid.set_row_count(4);
  EXPECT_EQ(grid.cell(0, 1), "");
  EXPECT_EQ(grid.cell(0, 3), "");
}

}  // namespace
}  // namespace zen::configuration_option_store_test

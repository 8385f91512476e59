/*
 * Writes small DXF files, loads them into the drawing preview and checks what ends up listed,
 * selected, painted and kept in memory. The drawings start as lists of code and value pairs,
 * become text, and go to the temporary directory under a name of their own for each test, so tests
 * do not overwrite one another. The remaining tests need no file: they build a drawing by hand or
 * pass plain numbers to the page frames, the coordinate shift, the zoom and the coordinate text.
 */
#include "drawing/drawing_preview.h"

#include "platform/fakes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zen::drawing_drawing_preview_test {
namespace {

using Groups = std::vector<std::pair<int, std::string>>;

// A DXF group takes two lines, the code and then its value, so {8, "P"} becomes "8\nP\n".
std::string text_of(const Groups& groups) {
  std::string s;
  for (const auto& [code, value] : groups) s += std::to_string(code) + "\n" + value + "\n";
  return s;
}

Groups line(const std::string& layer, double x1, double y1, double x2, double y2) {
  return {{0, "LINE"}, {8, layer}, {10, std::to_string(x1)}, {20, std::to_string(y1)},
          {11, std::to_string(x2)}, {21, std::to_string(y2)}};
}

// A drawing with a block defined and inserted, and lines on layer `layer`.
std::string write_drawing(const std::string& name, const std::string& layer, int lines) {
  // The block's own line runs from (0, 0) to (1, 1) and the block is inserted at (5, 5), so it
  // stays within the extents of the lines added below and does not disturb the expected extents.
  Groups g{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "STUD"}, {70, "0"},
           {10, "0"}, {20, "0"}, {30, "0"}};
  for (const auto& grp : line("0", 0, 0, 1, 1)) g.push_back(grp);
  for (const auto& grp : Groups{{0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                                {0, "INSERT"}, {8, layer}, {2, "STUD"}, {10, "5"}, {20, "5"}, {30, "0"}})
    g.push_back(grp);
  for (int i = 0; i < lines; ++i)
    for (const auto& grp : line(layer, i, 0, i + 10, 50)) g.push_back(grp);
  for (const auto& grp : Groups{{0, "ENDSEC"}, {0, "EOF"}}) g.push_back(grp);
  const std::string path = testing::TempDir() + name;
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before its path is returned and loaded.
  std::ofstream(path, std::ios::binary) << text_of(g);
  return path;
}

TEST(DrawingPreview, LoadSelectsEveryEntityListButBlocksAndNamesOnly) {
  platform::FakeMessages messages;
  DrawingPreview p;
  ASSERT_TRUE(p.wgraj_rysunek(write_drawing("pv_sel.dxf", "P", 3), true, std::nullopt, &messages));
  EXPECT_TRUE(p.database_loaded);
  ASSERT_FALSE(p.Files_listbox.empty());
  for (const auto& item : p.Files_listbox) {
    // An outline item without a list has nothing to paint, and a "Block_" list holds definitions
    // that are drawn through their references; neither may be selected.
    const bool paintable = item.list && item.list->list_name != "Block_";
    EXPECT_EQ(item.selected, paintable) << item.text;
  }
  // Reverse outline order in the selection, outline order when painted.
  auto painted = p.painted_lists();
  std::vector<const Entity_List*> sel(p.selection.entity_lists.rbegin(), p.selection.entity_lists.rend());
  EXPECT_EQ(painted, sel);
  EXPECT_FALSE(painted.empty());
  // The last of the three lines starts at x = 2 and ends ten further, at 12.
  EXPECT_DOUBLE_EQ(p.emax.x, 12);
  EXPECT_DOUBLE_EQ(p.emin.y, 0);
}

TEST(DrawingPreview, FileHeldElsewhereLeavesThePreviewEmpty) {
  platform::FakeMessages messages;
  DrawingPreview p;
  ASSERT_TRUE(p.wgraj_rysunek(write_drawing("pv_held.dxf", "P", 2), true, std::nullopt, &messages));
  // The preview already holds this drawing, so a refused load must also drop the earlier one:
  // flag, selection, outline and model are all checked below.
  EXPECT_FALSE(p.wgraj_rysunek(testing::TempDir() + "pv_held.dxf", false, std::nullopt, &messages));
  EXPECT_FALSE(p.database_loaded);
  EXPECT_TRUE(p.selection.entity_lists.empty());
  EXPECT_TRUE(p.Files_listbox.empty());
  EXPECT_EQ(p.model_size(), 0u);
}

TEST(DrawingPreview, ReloadsReplaceTheDrawingSoMemoryStaysFlat) {
  platform::FakeMessages messages;
  const std::string a = write_drawing("pv_mem_a.dxf", "PROFIL", 40);
  const std::string b = write_drawing("pv_mem_b.dxf", "SCHEMAT", 40);
  const PageFrameSettings frames{190, 277, 500, 1, 0};
  DrawingPreview p;
  ASSERT_TRUE(p.wgraj_rysunek(a, true, frames, &messages));
  const std::size_t one = p.model_size();
  // Odd rounds load b, so the last one, i = 499, leaves layer SCHEMAT and no trace of PROFIL.
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(p.wgraj_rysunek(i % 2 ? b : a, true, frames, &messages));
  // 500 loads end on b; a load of a after them holds exactly what the first did.
  EXPECT_EQ(p.DXF_main->layer("PROFIL"), nullptr) << "a layer of an earlier load stayed";
  ASSERT_TRUE(p.wgraj_rysunek(a, true, frames, &messages));
  EXPECT_EQ(p.model_size(), one);
  ASSERT_NE(p.DXF_main->layer("0"), nullptr);
  const Entity_List* blocks = p.DXF_main->layer("0")->find_list("Block_");
  ASSERT_NE(blocks, nullptr);
  // The block is defined once in each file; a larger count would mean definitions pile up over the
  // reloads.
  EXPECT_EQ(blocks->num_entities(), 1);
}

TEST(DrawingPreview, PageFramesWithoutLayerZeroAndClampedCounts) {
  DrawingPreview p;
  // Only layer "P" exists here, so the frames have to create layer "0" for themselves.
  p.DXF_main = std::make_unique<DXF_Object>("d");
  p.DXF_main->create_or_find_layer("P")->add_entity_to_layer(std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{1000, 100, 0}, 7));
  // The frames are placed from these extents, so they are measured first.
  p.DXF_main->max_min_extents(p.emax, p.emin);
  // Page 200 x 100 mm at 1:1000 in metres: 1000 m is 5 pages across, 100 m one page down.
  p.nanies_kontury({200, 100, 1000, 1, 3});
  const DXF_Layer* layer0 = p.DXF_main->layer("0");
  ASSERT_NE(layer0, nullptr);
  const Entity_List* lines = layer0->find_list("Line_");
  ASSERT_NE(lines, nullptr);
  // Five pages side by side need six verticals, and one page down needs two horizontals.
  EXPECT_EQ(lines->num_entities(), (5 + 1) + (1 + 1));
  // The first vertical stands 20 mm of paper (0.02 m) right of the drawing.
  const auto* first = dynamic_cast<const Line_*>(lines->entities.front().get());
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->p1.x, 1000.02);
  EXPECT_DOUBLE_EQ(first->p2.y, 0);
  EXPECT_DOUBLE_EQ(first->p1.y, 10);  // one page of 100 mm at 100/u units a millimetre
}

TEST(DrawingPreview, PageCounts) {
  // A 200 mm page at 1:1000 covers 200 m. A span of 1000.01 gives 5.00005 pages, which six
  // decimals still show, hence 6. A span of 1e9 gives 5000000 pages, which would wrap to 64 in a
  // byte instead of stopping at 255.
  const PageFrameSettings s{200, 100, 1000, 1, 3};
  struct Case { double span; int pages; } cases[] = {
      {1000, 5},           // exactly five pages is five, not six
      {1000.0000001, 5},   // a hair beyond is lost in the six decimals
      {1000.01, 6},
      {0, 0},
      {1e9, 255},          // clamped, not wrapped to a small count
      {-5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(page_count(c.span, 200, s), c.pages) << c.span;
  EXPECT_EQ(page_count(10, 200, {200, 100, 0, 1, 0}), 0);   // no scale: no frames
  EXPECT_EQ(page_count(10, 200, {200, 100, 1, 0, 0}), 0);   // no millimetres: no frames
}

std::vector<odcinek> survey(std::vector<std::pair<double, double>> xy) {
  // Two equal profiles let the tests see that the shift reaches the second one as well as the
  // first.
  std::vector<odcinek> profiles(2);
  for (auto& p : profiles)
    for (const auto& [x, y] : xy) {
      auto& w = p.wezly.emplace_back();
      w.wsplx = x;
      w.wsply = y;
    }
  return profiles;
}

TEST(SchematicShift, LowersLargeCoordinatesAndRestoresThemExactly) {
  auto profiles = survey({{34512345.67, 5712345.1}, {0, 0}, {34512399.123456789, 5712399.987654321}});
  const auto before = profiles;
  {
    // The shift lasts as long as this object; leaving the block restores the nodes. The offset is
    // cut down to whole ten millions, so 34512345.67 gives 3e7 and 5712345.1 gives 0.
    SchematicShift shift(profiles, true);
    EXPECT_TRUE(shift.shifted());
    EXPECT_DOUBLE_EQ(shift.dx(), 3e7);
    EXPECT_DOUBLE_EQ(shift.dy(), 0);
    // Doubles near 3.45e7 lie eight times further apart than those near 4.5e6, so the difference
    // keeps the coarser rounding and is compared with a tolerance.
    EXPECT_NEAR(profiles[1].wezly[0].wsplx, 4512345.67, 1e-6);
    EXPECT_DOUBLE_EQ(profiles[1].wezly[1].wsplx, -3e7);
  }
  for (std::size_t i = 0; i < profiles.size(); ++i)
    for (std::size_t j = 0; j < profiles[i].wezly.size(); ++j) {
      // EXPECT_EQ allows no difference at all, while EXPECT_DOUBLE_EQ would let a restore that is
      // off in the last bits pass.
      EXPECT_EQ(profiles[i].wezly[j].wsplx, before[i].wezly[j].wsplx);
      EXPECT_EQ(profiles[i].wezly[j].wsply, before[i].wezly[j].wsply);
    }
}

TEST(SchematicShift, RestoresWhenTheDrawingFails) {
  auto profiles = survey({{123456789.5, 98765432.25}});
  try {
    SchematicShift shift(profiles, true);
    EXPECT_DOUBLE_EQ(shift.dx(), 12e7);
    EXPECT_DOUBLE_EQ(shift.dy(), 9e7);
    // Unwinding destroys the shift before the handler is entered, so the nodes are whole again
    // after a failed drawing.
    throw std::runtime_error("drawing failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(profiles[0].wezly[0].wsplx, 123456789.5);
  EXPECT_EQ(profiles[0].wezly[0].wsply, 98765432.25);
}

TEST(SchematicShift, NothingOutsideTheSchematicOrForSmallCoordinates) {
  auto profiles = survey({{34512345.67, 0}});
  EXPECT_FALSE(SchematicShift(profiles, false).shifted());
  // Just under ten million: rounding to the nearest instead of cutting down would shift by 1e7.
  auto small = survey({{9999999.6, 12}});
  EXPECT_FALSE(SchematicShift(small, true).shifted());
  std::vector<odcinek> none;
  EXPECT_FALSE(SchematicShift(none, true).shifted());
}

TEST(PreviewKindState, SwitchingKindResetsZoomRepeatingKeepsIt) {
  PreviewKindState k;
  EXPECT_TRUE(k.clicked("tb_PreviewScheme", PreviewKind::scheme));
  EXPECT_EQ(k.CR, 2);
  // The answer depends on the click before it, so the order of these calls matters.
  EXPECT_FALSE(k.clicked("tb_PreviewScheme", PreviewKind::scheme));
  EXPECT_FALSE(k.clicked("", PreviewKind::scheme));
  EXPECT_TRUE(k.clicked("tb_PreviewProfile", PreviewKind::profile));
  EXPECT_EQ(k.CR, 1);
  EXPECT_TRUE(k.clicked("tb_PreviewCrossSection", PreviewKind::cross_section));
  EXPECT_EQ(k.CR, 3);
}

TEST(PreviewZoom, InStopsAtTheScaleLimitOutAtItsFloor) {
  Zoom_view v;
  v.set_client_size(540, 440);
  v.set_parameters(0, 100, 0, 100, 20, 20);  // 5 pixels a unit
  // The counter makes a zoom that never reports its limit fail the test instead of hanging it.
  int steps = 0;
  while (!preview_zoom_in(v, 0)) ASSERT_LT(++steps, 100);
  EXPECT_GE(v.current_params.xscale, 1000);
  // The limit may be passed by less than one zoom step.
  EXPECT_LT(v.current_params.xscale, 1000 * v.zoom_factor);
  // In metres the limit is a thousand times further.
  const double in_metres = v.current_params.xscale;
  EXPECT_FALSE(preview_zoom_in(v, 3));
  EXPECT_GT(v.current_params.xscale, in_metres);
  v.set_parameters(0, 1000, 0, 1000, 20, 20);
  steps = 0;
  while (!preview_zoom_out(v, 0)) ASSERT_LT(++steps, 200);
  EXPECT_LE(v.current_params.xscale, 1e-5);
}

TEST(PreviewCoordinates, FixedThreeDecimalsUntilEightIntegerDigits) {
  EXPECT_EQ(preview_coordinates_text({12.3456, -0.5}, ','), " x: 12,346\r y: -0,500");
  EXPECT_EQ(preview_coordinates_text({12345678.25, 0}, '.'), " x: 12345678.250\r y: 0.000");
  // Nine integer digits switch to an exponent with seven decimals, so 1.23456789 rounds to
  // 1.2345679. The first 14 characters end at the "E", leaving the exponent's own layout
  // unchecked.
  EXPECT_EQ(preview_coordinates_text({123456789, 0}, '.').substr(0, 14), " x: 1.2345679E");
}

}  // namespace
}  // namespace zen::drawing_drawing_preview_test

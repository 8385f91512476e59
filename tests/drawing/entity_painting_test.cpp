/*
 * Draws entities, block references and entity lists on a RecordingCanvas and compares the recorded
 * calls, as text and in order, with the expected ones. At scale 1, simple_mapping keeps x and
 * counts y down from 1000, so the point (10, 10) is expected at 10,990; other scales multiply the
 * coordinates first. A block reference paints its block only after update_block_links has given it
 * the list to look in. Pen, font and alignment stay on a canvas from one Draw to the next, so
 * tests of such state share one canvas, while plain shape tests take a fresh one.
 */
#include "drawing/containers.h"
#include "drawing/entities.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace zen::drawing_entity_painting_test {
namespace {

using test::RecordingCanvas;
using test::simple_mapping;
using Calls = std::vector<std::string>;

// A new canvas for each call keeps pen and alignment left by one entity from reaching the next.
// The result leaves out pen changes; a test that needs those reads the canvas's calls instead.
Calls painted(const DXF_Entity& e, double scale = 1) {
  RecordingCanvas c;
  e.Draw(c, simple_mapping(scale), std::nullopt);
  return c.painted();
}

TEST(EntityPainting, CircleBelowTwoPixelsIsOnePixelAtItsLowerLeftCorner) {
  // The diameter is 0.8 pixel. The lower left corner of its box, (9.6, 9.6), maps to 9.6,990.4 and
  // rounds to 10,990. Colours are written with red in the low byte, so colour 1 reads 0000FF.
  const Circle_ small(z_axis_unit, {10, 10, 0}, 0.4, 1);
  EXPECT_EQ(painted(small), (Calls{"pixel 10,990 0000FF"}));
  const Circle_ big(z_axis_unit, {10, 10, 0}, 5, 1);
  EXPECT_EQ(painted(big), (Calls{"ellipse 5,995 15,985"}));
}

TEST(EntityPainting, ArcsAndEllipses) {
  const Arc_ arc(z_axis_unit, {10, 10, 0}, 5, 0, 90, 3);
  // The first two pairs are the corners of the full circle's box, the last two the ends of the
  // arc: angle 0 is at (15, 10), so 15,990, and angle 90 at (10, 15), so 10,985.
  EXPECT_EQ(painted(arc), (Calls{"arc 5,995 15,985 15,990 10,985"}));
  // Only the first coordinate of the major axis point counts.
  const Ellipse_ flat(z_axis_unit, {10, 10, 0}, {0, 8, 0}, 0.5, 0, 1, 3);
  // The major axis point (0, 8) has 0 as its first coordinate, so the ellipse has no width and
  // shrinks to a pixel.
  EXPECT_EQ(painted(flat), (Calls{"pixel 10,990 00FF00"}));
  const Ellipse_ wide(z_axis_unit, {10, 10, 0}, {8, 0, 0}, 0.5, 0, 1, 3);
  // Half the width is 8 and half the height 8 x 0.5 = 4, so the box runs from (2, 6) to (18, 14).
  EXPECT_EQ(painted(wide), (Calls{"ellipse 2,994 18,986"}));
}

TEST(EntityPainting, TextsTakeTheirHeightAlignmentAndTurn) {
  // At 0.4 pixel high the text is too small to paint, and no call at all is expected, not even a
  // pixel as for a small circle.
  const Text_ tiny(z_axis_unit, {0, 0, 0}, origin3D, "a", 0.4, 1, 7, 0, 0);
  EXPECT_TRUE(painted(tiny).empty());

  // Alignment 1 places the text at its second point, (20, 30), while the texts of alignment 0
  // elsewhere here stand at their first. The turn of 90 degrees is recorded in tenths, as esc900,
  // and the %%d and %%p codes become the degree and plus-minus signs.
  const Text_ t(z_axis_unit, {0, 0, 0}, {20, 30, 0}, "50%%d %%p1", 10, 1, 7, 1, 90);
  // Ten pixels high: a cell of 1.6 x (10 + 2) pixels.
  EXPECT_EQ(painted(t), (Calls{"text 20,970 h19 esc900 align1 \"50° ±1\""}));
  // The canvas starts with right alignment so that a change would show: alignment 5 has to leave
  // the setting as it was.
  RecordingCanvas c;
  c.set_text_align(TextAlign::right);
  const Text_ odd(z_axis_unit, {0, 0, 0}, origin3D, "x", 10, 1, 7, 5, 0);
  odd.Draw(c, simple_mapping(), std::nullopt);
  EXPECT_EQ(c.text_align(), TextAlign::right);
}

TEST(EntityPainting, AttributesPaintTheirValueOnlyWhenVisible) {
  // The number after the tag decides visibility: 0 shows the value, 1 hides it. A definition
  // paints nothing even with 0.
  const Attrib_ shown(z_axis_unit, {0, 0, 0}, origin3D, "2,35", "RZEDNA", 0, 0, 10, 7);
  const Attrib_ hidden(z_axis_unit, {0, 0, 0}, origin3D, "2,35", "RZEDNA", 1, 0, 10, 7);
  const Attdef_ definition(z_axis_unit, {0, 0, 0}, origin3D, "2,35", "RZEDNA", "?", 0, 0, 10, 7);
  EXPECT_EQ(painted(shown), (Calls{"text 0,1000 h19 esc0 align0 \"2,35\""}));
  EXPECT_TRUE(painted(hidden).empty());
  EXPECT_TRUE(painted(definition).empty());
}

TEST(EntityPainting, OnlyLinesAndArcsSetThePenStyle) {
  Line_ dashed({0, 0, 0}, {10, 0, 0}, 1);
  dashed.line_type_my = "DASH";
  Line_ unknown({0, 5, 0}, {10, 5, 0}, 1);
  unknown.line_type_my = "KRESKA2";
  Circle_ circle(z_axis_unit, {0, 0, 0}, 5, 1);
  circle.line_type_my = "CONTINUOUS";
  Line_ solid({0, 9, 0}, {10, 9, 0}, 1);
  solid.line_type_my = "CONTINUOUS";

  // All four entities share this canvas, and their order matters: the dash set by the first line
  // must still be there after the unknown line type and the circle, whose CONTINUOUS would
  // otherwise have made the pen solid. Only the last line may do that.
  RecordingCanvas c;
  const auto map = simple_mapping();
  dashed.Draw(c, map, std::nullopt);
  EXPECT_EQ(c.pen_style(), PenStyle::dash);
  unknown.Draw(c, map, std::nullopt);
  circle.Draw(c, map, std::nullopt);
  EXPECT_EQ(c.pen_style(), PenStyle::dash);
  solid.Draw(c, map, std::nullopt);
  EXPECT_EQ(c.pen_style(), PenStyle::solid);
}

TEST(EntityPainting, PenWidthFromTheLayerOnlyInWidthMode0AndPenSetOnlyOnChange) {
  set_tryb_grubosci(0);  // a drawing written before leaves its own mode
  Line_ a({0, 0, 0}, {10, 0, 0}, 1);
  // In mode 0 a thickness of 3 gives a pen 3 wide, and a thickness of 0 still gives a pen 1 wide.
  a.line_thickness_my = 3;
  Line_ b({0, 1, 0}, {10, 1, 0}, 1);
  b.line_thickness_my = 0;
  RecordingCanvas c;
  a.Draw(c, simple_mapping(), std::nullopt);
  EXPECT_EQ(c.pen_width(), 3);
  b.Draw(c, simple_mapping(), std::nullopt);
  EXPECT_EQ(c.pen_width(), 1);
  // Counts the calls that begin with "pen". The second line has the colour of the first, so it
  // adds only its change of width.
  const auto pen_changes = std::count_if(c.calls.begin(), c.calls.end(), [](const std::string& s) { return s.rfind("pen", 0) == 0; });
  EXPECT_EQ(pen_changes, 3);  // colour, width 3, width 1

  // In mode 1 the same line, still of thickness 3, is drawn with a pen 1 wide.
  set_tryb_grubosci(1);
  RecordingCanvas other;
  a.Draw(other, simple_mapping(), std::nullopt);
  EXPECT_EQ(other.pen_width(), 1);
  // The mode belongs to no canvas or entity and would outlast this test, so it is put back for
  // those that run after it.
  set_tryb_grubosci(0);
}

TEST(EntityPainting, PolylinesAndMeshes) {
  const Polyline_ open(z_axis_unit, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1, false);
  EXPECT_EQ(painted(open), (Calls{"polyline 0,1000 1,1000 1,999"}));
  const Face3D_ face({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, 1);
  EXPECT_EQ(painted(face), (Calls{"polygon 0,1000 2,1000 0,998"}));

  // Two rows of two vertices: the rows are painted as polylines, then the columns as moves and
  // lines. The flag of 1 before the colour closes the columns, so each one returns to its first
  // row; the rows stay open.
  const Polygon_mesh_ mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, 2, 2, 1, 1);
  EXPECT_EQ(painted(mesh), (Calls{"polyline 0,1000 1,1000", "polyline 0,999 1,999", "move 0,1000", "line 0,999",
                                  "line 0,1000", "move 1,1000", "line 1,999", "line 1,1000"}));
  // A mesh that claims more rows than it has vertices paints what it has.
  const Polygon_mesh_ short_mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 3, 2, 0, 1);
  // Three rows of two would need six vertices, but there are three. The second row has one point,
  // the third none, and the second column is left with its opening move.
  EXPECT_EQ(painted(short_mesh),
            (Calls{"polyline 0,1000 1,1000", "polyline 0,999", "move 0,1000", "line 0,999", "move 1,1000"}));

  // A face lists indices into the vertices, and -1 stands for no vertex. Of the second face only
  // vertex 2 is painted: 9 lies beyond the three vertices, and the 0 after -1 is not taken.
  const Polyface_mesh_ faces({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, -1}, {2, 9, -1, 0}}, 1);
  EXPECT_EQ(painted(faces), (Calls{"polygon 0,1000 1,1000 0,999", "polygon 0,999"}));
}

TEST(EntityPainting, VerticesAreCrosses) {
  const Line_ l({0, 0, 0}, {10, 0, 0}, 1);
  RecordingCanvas c;
  l.DrawVertices(c, simple_mapping(), std::nullopt);
  // Each end of the line gets two crossing strokes, which start 2 pixels before the point and end
  // 3 pixels past it. For the point at 0,1000 they run from -2,998 to 3,1003 and from -2,1002 to
  // 3,997.
  EXPECT_EQ(c.painted(), (Calls{"move -2,998", "line 3,1003", "move -2,1002", "line 3,997", "move 8,998", "line 13,1003",
                                "move 8,1002", "line 13,997"}));
}

// Makes a red reference without attributes that is not linked to its block yet. Rotation is in
// degrees and comes before scale here, the reverse of the Insert_ constructor.
std::unique_ptr<Insert_> reference(const std::string& block, Point3D at, double rotation = 0, Point3D scale = {1, 1, 1}) {
  return std::make_unique<Insert_>(z_axis_unit, at, scale, rotation, 1, std::vector<std::unique_ptr<Attrib_>>{}, block);
}

TEST(BlockPainting, ReferencesPaintTheirBlockMovedTurnedAndScaled) {
  DXF_Object drawing;
  DXF_Layer* zero = drawing.new_layer("0", false);
  auto block = std::make_unique<Block_>("B", Point3D{1, 0, 0});
  block->entities.push_back(std::make_unique<Line_>(Point3D{1, 0, 0}, Point3D{2, 0, 0}, 1));
  zero->add_entity_to_layer(std::move(block));
  // The layer files entities in lists by type name, so the block just added is found under
  // "Block_".
  Entity_List* blocks = zero->find_list("Block_");

  auto ins = reference("B", {100, 100, 0}, 90, {10, 10, 1});
  ins->update_block_links(blocks);
  // The block point (2, 0) is 1 from the base: turned a quarter, scaled by ten,
  // moved to (100, 100).
  EXPECT_EQ(painted(*ins), (Calls{"move 100,900", "line 100,890"}));

  // A reference to a block that is not there paints nothing and goes on.
  const auto lost = reference("nowhere", {0, 0, 0});
  EXPECT_TRUE(painted(*lost).empty());
}

TEST(BlockPainting, ByBlockEntitiesTakeTheColourOfTheirReference) {
  // A block of a circle and a text of colour 0 ("by block") and a line of its
  // own green, referenced in red directly and through a by-block reference.
  Entity_List blocks("Block_");
  auto b = std::make_unique<Block_>("B", origin3D);
  b->entities.push_back(std::make_unique<Circle_>(z_axis_unit, Point3D{0, 0, 0}, 5, 0));
  b->entities.push_back(std::make_unique<Text_>(z_axis_unit, Point3D{0, 0, 0}, origin3D, "x", 10, 1, 0, 0, 0));
  b->entities.push_back(std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{1, 0, 0}, 3));
  auto nested = std::make_unique<Block_>("N", origin3D);
  nested->entities.push_back(std::make_unique<Insert_>(z_axis_unit, Point3D{0, 0, 0}, Point3D{1, 1, 1}, 0, 0,
                                                       std::vector<std::unique_ptr<Attrib_>>{}, "B"));
  blocks.add_entity_to_list(std::move(b));
  blocks.add_entity_to_list(std::move(nested));

  for (const char* name : {"B", "N"}) {
    auto top = reference(name, {100, 100, 0});
    // Linking the outer reference is enough: for N, the reference inside that block must find B as
    // well, or the calls below would be missing.
    top->update_block_links(&blocks);
    RecordingCanvas c;
    top->Draw(c, simple_mapping(), std::nullopt);
    // This compares the full calls, pen changes included. The circle takes red from the reference,
    // the text uses the font colour and needs no pen call, and the line sets its own green. N must
    // give the same list, since its inner reference has colour 0 and passes the outer red on.
    EXPECT_EQ(c.calls, (Calls{"pen 0000FF style0 w1", "ellipse 95,905 105,895",
                              "text 100,900 h19 esc0 align0 \"x\"", "pen 00FF00 style0 w1", "move 100,900",
                              "line 101,900"}))
        << name;
    EXPECT_EQ(c.font_colour(), 0x0000FFu) << name;
    EXPECT_EQ(c.by_block_colour(), std::nullopt) << "the reference's colour ends with it";
  }
  // Outside any reference a by-block entity keeps its colour 0.
  RecordingCanvas c;
  // A colour other than 0 is set first, so that the check proves the circle set the pen itself.
  c.set_pen_colour(0x123456);
  Circle_(z_axis_unit, Point3D{0, 0, 0}, 5, 0).Draw(c, simple_mapping(), std::nullopt);
  EXPECT_EQ(c.pen_colour(), 0u);
}

TEST(BlockPainting, BlockInsertingItselfEnds) {
  Entity_List blocks("Block_");
  auto a = std::make_unique<Block_>("A", origin3D);
  a->entities.push_back(std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{1, 0, 0}, 1));
  a->entities.push_back(reference("B", {10, 0, 0}));
  auto b = std::make_unique<Block_>("B", origin3D);
  b->entities.push_back(reference("A", {0, 10, 0}));
  blocks.add_entity_to_list(std::move(a));
  blocks.add_entity_to_list(std::move(b));

  auto top = reference("A", {0, 0, 0});
  top->update_block_links(&blocks);
  // A paints its line, enters B, and B's reference to A is not followed again.
  EXPECT_EQ(painted(*top), (Calls{"move 0,1000", "line 1,1000"}));

  // Bounds, details and extents also have to come to an end on blocks that insert each other. The
  // limits start inside out, so that the first point met would replace them.
  Point3D emax{-1e300, -1e300, -1e300}, emin{1e300, 1e300, 1e300};
  const Box3D b3 = top->paint_bounds();
  EXPECT_FALSE(b3.empty());
  EXPECT_NO_THROW((void)top->details());
  top->max_min_extents(emax, emin);
}

TEST(RegionPainting, EntitiesOutsideTheRegionAreNotVisited) {
  Entity_List lines("Line_");
  lines.add_entity_to_list(std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{10, 0, 0}, 1));
  lines.add_entity_to_list(std::make_unique<Line_>(Point3D{500, 500, 0}, Point3D{510, 500, 0}, 1));
  // The text's own point, x = -3, lies left of the region, but its letters reach into it, so it
  // has to be painted.
  lines.add_entity_to_list(std::make_unique<Text_>(z_axis_unit, Point3D{-3, 0, 0}, origin3D, "abc", 1, 1, 1, 0, 0));
  // The region is in drawing units, not pixels: the mapping's scale of 10 does not apply to it.
  const Box2D region{-1, -1, 20, 20};
  RecordingCanvas c;
  lines.draw_primitives(c, simple_mapping(10), std::nullopt, &region);
  EXPECT_EQ(c.painted(), (Calls{"move 0,1000", "line 100,1000", "text -30,1000 h19 esc0 align0 \"abc\""}));

  // An entity edited in place is found again once the list is told.
  dynamic_cast<Line_&>(*lines.entities[1]).translate({-500, -500, 0});
  // The line was moved behind the list's back. Without this call the list could go on using the
  // bounds from the first painting, with the line still near (500, 500), and skip it.
  lines.invalidate_bounds();
  RecordingCanvas again;
  lines.draw_primitives(again, simple_mapping(10), std::nullopt, &region);
  // Two calls for each of the two lines, which now coincide, and one for the text.
  EXPECT_EQ(again.painted().size(), 5u);
}

TEST(RegionPainting, BlocksAreCulledWholeAndEntityByEntity) {
  Entity_List blocks("Block_");
  auto b = std::make_unique<Block_>("B", origin3D);
  b->entities.push_back(std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{1, 0, 0}, 1));
  b->entities.push_back(std::make_unique<Line_>(Point3D{0, 50, 0}, Point3D{1, 50, 0}, 1));
  blocks.add_entity_to_list(std::move(b));
  Entity_List refs("Insert_");
  // This reference lies wholly outside the region, so nothing of its block may be painted.
  refs.add_entity_to_list(reference("B", {1000, 0, 0}));
  refs.add_entity_to_list(reference("B", {0, 0, 0}, 90));
  for (auto& e : refs.entities) e->update_block_links(&blocks);

  // The turned reference puts the block's second line at x = -50; only the
  // first line lies in the region.
  const Box2D region{-5, -5, 5, 5};
  RecordingCanvas c;
  refs.draw_primitives(c, simple_mapping(), std::nullopt, &region);
  EXPECT_EQ(c.painted(), (Calls{"move 0,1000", "line 0,999"}));
}

TEST(RegionPainting, RegionIsCarriedIntoBlocksOnlyThroughPlanMatrices) {
  const Box2D world{0, 0, 10, 10};
  // Local (x, y) goes to world (100 - y, x): the world box comes from local
  // x in 0..10 and y in 90..100.
  Matrix turn = translation_matrix({100, 0, 0});
  // The rows hold where the local axes go: local x to world y, local y to minus world x. Only
  // these two rows are replaced, so the shift by 100 stays.
  turn.val[0] = {0, 1, 0, 0};
  turn.val[1] = {-1, 0, 0, 0};
  const auto local = region_in_local_coordinates(world, turn);
  ASSERT_TRUE(local.has_value());
  EXPECT_NEAR(local->xmin, 0, 1e-12);
  EXPECT_NEAR(local->xmax, 10, 1e-12);
  EXPECT_NEAR(local->ymin, 90, 1e-12);
  EXPECT_NEAR(local->ymax, 100, 1e-12);
  // A tilted extrusion mixes height into plan, a flattening has no inverse.
  const Point_ tilted(Point3D{1, 0, 1}, origin3D, 1);
  EXPECT_FALSE(region_in_local_coordinates(world, tilted.OCS_WCS.get()).has_value());
  // Scaling x by 0 puts every local x at the same world x, so no range of local x can be worked
  // back from the box.
  EXPECT_FALSE(region_in_local_coordinates(world, scaling_matrix({0, 1, 1})).has_value());
  // Without a matrix, local and world coordinates are the same and the box comes back unchanged.
  EXPECT_EQ(region_in_local_coordinates(world, std::nullopt), world);
}

}  // namespace
}  // namespace zen::drawing_entity_painting_test

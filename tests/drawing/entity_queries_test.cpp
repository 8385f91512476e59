/*
 * Checks what drawing entities report about themselves and how edits change them, from extents and
 * inside tests to the matrix that takes object coordinates to world ones. Extents are collected by
 * one helper that starts from an inverted box, so an entity adding no point shows up by its
 * untouched start values. The tests share no entity, so their order does not matter.
 */
#include "drawing/entities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zen::drawing_entity_queries_test {
namespace {

// The box starts inside out, so a merge by larger and smaller values takes the first point
// whatever its coordinates. Starting from zero would pull the origin in.
struct Extents {
  Point3D emax{-1e300, -1e300, -1e300};
  Point3D emin{1e300, 1e300, 1e300};
};

Extents extents_of(const DXF_Entity& e) {
  Extents x;
  e.max_min_extents(x.emax, x.emin);
  return x;
}

struct ArcCase {
  double from, to;
  double xmin, ymin, xmax, ymax;
};

class ArcExtents : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcExtents, TakeTheEndsAndTheQuadrantPointsPassed) {
  const auto& c = GetParam();
  const Arc_ arc(z_axis_unit, {0, 0, 5}, 1, c.from, c.to, 1);
  const Extents x = extents_of(arc);
  EXPECT_NEAR(x.emin.x, c.xmin, 1e-6);
  EXPECT_NEAR(x.emin.y, c.ymin, 1e-6);
  EXPECT_NEAR(x.emax.x, c.xmax, 1e-6);
  EXPECT_NEAR(x.emax.y, c.ymax, 1e-6);
  EXPECT_EQ(x.emax.z, 0);
}

const double s60 = std::sqrt(3.0) / 2;

// From 300 to 60 degrees the ends give x = 0.5, and passing 0 raises xmax to 1. The raw span from
// -60 to 420 is 480 degrees, yet it reduces to that same arc. A span of 0 to 360 must stay a whole
// circle, not shrink to nothing.
INSTANTIATE_TEST_SUITE_P(
    Angles, ArcExtents,
    ::testing::Values(ArcCase{300, 60, 0.5, -s60, 1, s60},   // through 0 degrees only
                      ArcCase{200, 10, std::cos(200 * std::numbers::pi / 180), -1, 1, std::sin(10 * std::numbers::pi / 180)},  // 270, 0
                      ArcCase{0, 90, 0, 0, 1, 1},               // quadrant ends are the ends
                      ArcCase{45, 135, -std::sqrt(0.5), std::sqrt(0.5), std::sqrt(0.5), 1},
                      // Angles beyond one turn are brought into it first.
                      ArcCase{-60, 420, 0.5, -s60, 1, s60},
                      ArcCase{660, 780, 0.5, -s60, 1, s60},
                      ArcCase{0, 360, -1, -1, 1, 1}));

TEST(EntityExtents, ByClass) {
  const Extents circle = extents_of(Circle_(z_axis_unit, {1, 2, 3}, 2, 1));
  EXPECT_EQ(circle.emin, (Point3D{-1, 0, 3}));
  EXPECT_EQ(circle.emax, (Point3D{3, 4, 3}));
  // Only the first point counts: neither the second one at (9, 9) nor the string's length widens
  // the box.
  const Extents text = extents_of(Text_(z_axis_unit, {1, 2, 0}, {9, 9, 0}, "long text", 5, 1, 1, 1, 0));
  EXPECT_EQ(text.emin, (Point3D{1, 2, 0}));
  EXPECT_EQ(text.emax, (Point3D{1, 2, 0}));
  // Each axis is taken separately, so the corner (-2, 0, 0) need not be a vertex.
  const Extents poly = extents_of(Polyline_(z_axis_unit, {{0, 5, 0}, {-2, 1, 1}, {4, 0, 0}}, 1, false));
  EXPECT_EQ(poly.emin, (Point3D{-2, 0, 0}));
  EXPECT_EQ(poly.emax, (Point3D{4, 5, 1}));
  Extents block = extents_of(Block_("B", {1, 1, 1}));
  EXPECT_EQ(block.emax.x, -1e300);
}

TEST(InsideTest, EvenOddRuleInPlan) {
  // A U shape: the notch between its arms is outside.
  const Polyline_ u(z_axis_unit, {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {2, 3, 0}, {2, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}}, 1,
                    true);
  // Going right from (0.5, 2) crosses the edges at x = 1, 2 and 3, an odd count; from (1.5, 2) it
  // crosses only 2 and 3, an even one.
  EXPECT_TRUE(u.is_point_inside_object2D({0.5, 2, 99}));
  EXPECT_TRUE(u.is_point_inside_object2D({1.5, 0.5, 0}));
  EXPECT_FALSE(u.is_point_inside_object2D({1.5, 2, 0}));
  EXPECT_FALSE(u.is_point_inside_object2D({4, 0.5, 0}));
  // Lower and left edges count as inside, upper and right ones do not.
  const Polyline_ square(z_axis_unit, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 1, true);
  EXPECT_TRUE(square.is_point_inside_object2D({0, 0, 0}));
  EXPECT_FALSE(square.is_point_inside_object2D({2, 1, 0}));
  EXPECT_FALSE(square.is_point_inside_object2D({1, 2, 0}));
  // The same corners left open enclose nothing.
  const Polyline_ open(z_axis_unit, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 1, false);
  EXPECT_FALSE(open.is_point_inside_object2D({1, 1, 0}));
  // A point exactly on the rim is inside, and its height is ignored.
  EXPECT_TRUE(Circle_(z_axis_unit, {0, 0, 0}, 1, 1).is_point_inside_object2D({1, 0, 50}));
  EXPECT_FALSE(Arc_(z_axis_unit, {0, 0, 0}, 1, 0, 360, 1).is_point_inside_object2D({0, 0, 0}));
}

TEST(NearestVertex, FirstOfEquallyNearVerticesAndTheLineEnd) {
  const Polyline_ poly(z_axis_unit, {{-1, 0, 0}, {1, 0, 0}, {0, 5, 0}}, 1, false);
  // Both ends are 1 away in plan; counting the height of 7 would give a squared distance of 50.
  EXPECT_EQ(poly.closest_vertex({0, 0, 7}), (Point3D{-1, 0, 0}));
  EXPECT_EQ(poly.closest_vertex_square_distance_2D({0, 0, 7}), 1);
  const Line_ line({-1, 0, 0}, {1, 0, 0}, 1);
  // Both ends are equally near here too, but a line settles the tie for its second end, unlike a
  // polyline.
  EXPECT_EQ(line.closest_vertex({0, 3, 0}), (Point3D{1, 0, 0}));
  // With no vertex to measure, the answer is a large distance, so it loses to nearer candidates.
  EXPECT_EQ(Block_("B", origin3D).closest_vertex_square_distance_2D({0, 0, 0}), 1e9);
}

TEST(EditingVertices, MoveTranslateAndQuantize) {
  Line_ line({1, 1, 0}, {2, 2, 0}, 1);
  // The height must match as well: (1, 1, 1) is not the end (1, 1, 0), so nothing moves.
  EXPECT_FALSE(line.Move_point({1, 1, 1}, {5, 5, 5}));
  EXPECT_TRUE(line.Move_point({2, 2, 0}, {3, 3, 0}));
  EXPECT_EQ(line.p2, (Point3D{3, 3, 0}));
  line.translate({1, 0, -1});
  EXPECT_EQ(line.p1, (Point3D{2, 1, -1}));

  Polyline_ poly(z_axis_unit, {{0.25, 0.75, 0.125}, {1.5, 2.5, 0}}, 1, false);
  // The step is 1/2 and the mask picks x (1) and z (4). For x, 0.25 x 2 = 0.5 goes to 0.
  poly.quantize_coords(2, 1 | 4);
  // Halves go to the even multiple; y is not chosen.
  EXPECT_EQ(poly.polypoints[0], (Point3D{0, 0.75, 0}));
  EXPECT_EQ(poly.polypoints[1], (Point3D{1.5, 2.5, 0}));
  Circle_ c(z_axis_unit, {1, 1, 0}, 2, 1);
  c.translate({1, 1, 1});
  EXPECT_EQ(c.p1, (Point3D{2, 2, 1}));
  EXPECT_EQ(c.radius, 2);
}

TEST(EntityCounts, ByClass) {
  const Polyline_ closed(z_axis_unit, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1, true);
  const Line_ line({0, 0, 0}, {1, 0, 0}, 1);
  const Point_ point(z_axis_unit, origin3D, 1);
  // The closing edge makes three lines from three points. A single line counts as no polyline,
  // open or closed.
  EXPECT_EQ((std::array{closed.count_points(), closed.count_lines(), closed.count_polys_open(), closed.count_polys_closed()}),
            (std::array{3, 3, 0, 1}));
  EXPECT_EQ((std::array{line.count_points(), line.count_lines(), line.count_polys_open(), line.count_polys_closed()}),
            (std::array{2, 1, 0, 0}));
  EXPECT_EQ((std::array{point.count_points(), point.count_lines()}), (std::array{1, 0}));
}

TEST(PolylineHelpers, TriangleCentreAttributesAndCircleFit) {
  const Polyline_ tri(z_axis_unit, {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}}, 1, true);
  EXPECT_EQ(tri.triangle_centre(), (Point3D{1, 1, 0}));
  EXPECT_THROW((void)Polyline_(z_axis_unit, {{0, 0, 0}}, 1, false).triangle_centre(), std::logic_error);

  Polyline_ a(z_axis_unit, {}, 1, false), b(z_axis_unit, {}, 1, false);
  a.set_attrib(3, 2.5);
  // Setting index 3 extends the count to 4; reading past it gives 0, while writing at 16 throws.
  EXPECT_EQ(a.numattrs, 4);
  EXPECT_EQ(a.get_attrib(3), 2.5);
  EXPECT_EQ(a.get_attrib(4), 0);
  EXPECT_THROW(a.set_attrib(16, 1), std::out_of_range);
  a.copy_attribs(b);
  EXPECT_EQ(b.get_attrib(3), 2.5);

  const Polyline_ square(z_axis_unit, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, 4, true);
  const auto circle = Circle_::create_from_polyline(square);
  EXPECT_EQ(circle->p1, (Point3D{0, 0, 0}));
  EXPECT_DOUBLE_EQ(circle->radius, 1);
  EXPECT_EQ(circle->colinx, 4);
}

TEST(CoordinateSystems, ArbitraryAxisAndReferenceMatrix) {
  const Point_ up(z_axis_unit, origin3D, 1);
  // An extrusion along world z needs no conversion, so no matrix is stored; callers must handle
  // its absence.
  EXPECT_FALSE(up.OCS_WCS.has_value());
  const Point_ down(Point3D{0, 0, -1}, origin3D, 1);
  ASSERT_TRUE(down.OCS_WCS.has_value());
  // The object x axis of the downward extrusion is world -x.
  const Point3D x = transformed_point(down.OCS_WCS.get(), {1, 0, 0});
  EXPECT_NEAR(x.x, -1, 1e-12);
  EXPECT_NEAR(x.y, 0, 1e-12);

  // An insert has a matrix even with the z axis, as it carries position, scale and turn. Scaling
  // before turning would give (7, 2) instead of (8, 3).
  const Insert_ ins(z_axis_unit, {10, 0, 0}, {2, 3, 1}, 90, 1, {}, "B");
  ASSERT_TRUE(ins.OCS_WCS.has_value());
  const Point3D p = transformed_point(ins.OCS_WCS.get(), {1, 1, 0});
  // Turned to (-1, 1), scaled to (-2, 3), moved by (10, 0).
  EXPECT_NEAR(p.x, 8, 1e-12);
  EXPECT_NEAR(p.y, 3, 1e-12);
}

}  // namespace
}  // namespace zen::drawing_entity_queries_test

#include "configuration/cad_palette.h"
#include "drawing/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zen::drawing_geometry_test {
namespace {

TEST(Geometry, VectorRoutines) {
  EXPECT_EQ(unit_vector({0, 0, 0}), (Point3D{0, 0, 0}));
  EXPECT_EQ(unit_vector({3, 4, 0}), (Point3D{0.6, 0.8, 0}));
  EXPECT_EQ(cross_product({1, 0, 0}, {0, 1, 0}), (Point3D{0, 0, 1}));
  EXPECT_EQ(cross_product({0, 1, 0}, {1, 0, 0}), (Point3D{0, 0, -1}));
  EXPECT_DOUBLE_EQ(distance_3d({1, 2, 3}, {4, 6, 15}), 13);
  EXPECT_DOUBLE_EQ(plan_distance({1, 2, 3}, {4, 6, 15}), 5);
  EXPECT_DOUBLE_EQ(plan_distance_squared({1, 2, 3}, {4, 6, 15}), 25);
  EXPECT_EQ(vector_difference(vector_sum({1, 2, 3}, {4, 5, 6}), {4, 5, 6}), (Point3D{1, 2, 3}));
  EXPECT_EQ(scaled_vector({1, -2, 3}, 2), (Point3D{2, -4, 6}));
  EXPECT_TRUE(points_equal(make_point(1, 2, 3), {1, 2, 3}));
  EXPECT_FALSE(points_equal({1, 2, 3}, {1, 2, 3.0000001}));
  EXPECT_EQ(smaller_real(2, 1), 1);
  EXPECT_EQ(smaller_real(1, 2), 1);
}

TEST(Geometry, RoundedVectorSnapsByTheRoundingRule) {
  EXPECT_EQ(rounded_vector({1.26, 2.34, 0}, 10), (Point3D{1.3, 2.3, 0}));
  // Ties go to the even multiple, or up while the euro rounding is on.
  EXPECT_EQ(rounded_vector({0.25, -0.25, 0.35}, 10), (Point3D{0.2, -0.2, 0.4}));
  EXPECT_EQ(rounded_vector({0.25, -0.25, 0}, 10, RoundingMode::upward), (Point3D{0.3, -0.2, 0}));
  EXPECT_EQ(rounded_vector({1.26, 2, 3}, 0), (Point3D{1.26, 2, 3}));
  EXPECT_EQ(rounded_vector({1e300, 1, 0}, 10).x, 1e300);
}

TEST(Geometry, ExtentsCorners) {
  Point3D gora{0, 5, -1};
  raise_to_max(gora, {1, 2, std::nan("")});
  EXPECT_EQ(gora.x, 1);
  EXPECT_EQ(gora.y, 5);
  Point3D dol{0, 5, 2};
  lower_to_min(dol, {1, 2, 2});
  EXPECT_EQ(dol, (Point3D{0, 2, 2}));
}

TEST(Geometry, Matrices) {
  const Point3D p{1, 2, 3};
  // Rotation by 90 degrees in the row-vector convention: (x, y) becomes (y, -x).
  EXPECT_EQ(transformed_point(rotation_about_z(0, 1), p), (Point3D{2, -1, 3}));
  EXPECT_EQ(transformed_point(scaling_matrix({2, 3, 4}), p), (Point3D{2, 6, 12}));
  EXPECT_EQ(transformed_point(translation_matrix({10, 20, 30}), p), (Point3D{11, 22, 33}));
  EXPECT_EQ(transformed_point(matrix_from_axes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}), p), (Point3D{-2, 1, 3}));
  // The first factor acts first: scale, then move.
  const Matrix sm = matrix_product(scaling_matrix({2, 2, 2}), translation_matrix({1, 0, 0}));
  EXPECT_EQ(transformed_point(sm, p), (Point3D{3, 4, 6}));
  const Matrix ms = matrix_product(translation_matrix({1, 0, 0}), scaling_matrix({2, 2, 2}));
  EXPECT_EQ(transformed_point(ms, p), (Point3D{4, 4, 6}));
  EXPECT_EQ(matrix_product(identity_matrix, sm), sm);
  // The fourth column does not divide.
  Matrix w = identity_matrix;
  w.val[3][3] = 5;
  w.val[0][3] = 7;
  EXPECT_EQ(transformed_point(w, p), p);
}

TEST(Geometry, CombinedMatricesAreValues) {
  const pMatrix brak;
  EXPECT_FALSE(combined_matrix(brak, brak).has_value());
  const pMatrix a = translation_matrix({1, 0, 0});
  const pMatrix b = scaling_matrix({3, 3, 3});
  EXPECT_EQ(combined_matrix(a, brak), a);
  EXPECT_EQ(combined_matrix(brak, b), b);
  // Two combinations held at once keep their own results.
  const pMatrix ab = combined_matrix(a, b);
  const pMatrix ba = combined_matrix(b, a);
  EXPECT_EQ(transformed_point(ab, {1, 1, 1}), (Point3D{6, 3, 3}));
  EXPECT_EQ(transformed_point(ba, {1, 1, 1}), (Point3D{4, 3, 3}));
  EXPECT_EQ(transformed_point(brak, {1, 1, 1}), (Point3D{1, 1, 1}));

  pMatrix m = new_matrix();
  EXPECT_EQ(m, identity_matrix);
  free_matrix(m);
  EXPECT_FALSE(m.has_value());
  ppointlist punkty = new_points(3);
  EXPECT_EQ(punkty.size(), 3u);
  free_points(punkty);
  EXPECT_TRUE(punkty.empty());
  EXPECT_THROW(new_points(static_cast<std::size_t>(-1)), std::length_error);
}

TEST(Geometry, TextForms) {
  struct Case {
    double x;
    const char* text;
  };
  for (const Case& c : {Case{0.375, "0.375"}, Case{0, "0"}, Case{-12.5, "-12.5"}, Case{1.0 / 3, "0.333333333333333"},
                        Case{100, "100"}, Case{1e15, "1E15"}, Case{0.00001, "1E-5"}, Case{123456.789, "123456.789"}})
    EXPECT_EQ(real_to_dxf_text(c.x), c.text) << c.x;
  EXPECT_EQ(point_to_text({1, -2.345, 1234.5}, ','), "(1,00, -2,35, 1234,50)");
  EXPECT_EQ(point_to_text({1, -2.345, 1234.5}, '.'), "(1.00, -2.35, 1234.50)");
  EXPECT_EQ(bool_to_text(true), "TRUE");
  EXPECT_EQ(bool_to_text(false), "FALSE");
}

// Screen colours (00BBGGRR) to the nearest palette index by the sum of the
// absolute differences; the lowest index wins a tie.
TEST(Geometry, ScreenColourToCadIndex) {
  struct Case {
    std::uint32_t kol;
    int index;
  };
  for (const Case& c : {
           Case{0x000000, 7},    // (1, 1, 1), sum 3
           Case{0x0000FF, 1},    // red: index 10 holds it too, later
           Case{0xFFFFFF, 255},  // white: 255 before 7's near-black
           Case{0x00FFFF, 2},    // yellow
           Case{0xFF0000, 5},    // blue
           Case{0x808080, 252},  // (128, 128, 128): 252 is exact, 8 is (127, 127, 127)
           Case{0x7F7F7F, 8},
           Case{0x4F9060, 85},   // the exception (96, 144, 79)
       })
    EXPECT_EQ(tcolor2cadcolor(c.kol), c.index) << std::hex << c.kol;
  // Every palette colour maps back to the first index that holds it.
  for (int i = 1; i <= 255; ++i) {
    const std::uint8_t j = tcolor2cadcolor(kolor_cad_na_ekran(i));
    EXPECT_EQ(paleta_cad()[j], paleta_cad()[static_cast<std::size_t>(i)]) << i;
    EXPECT_LE(j, i);
  }
}

}  // namespace
}  // namespace zen::drawing_geometry_test

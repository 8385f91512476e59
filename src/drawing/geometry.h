#pragma once
// The geometry vocabulary of the drawing code: vector routines on Point3D, the
// 4 x 4 transformation Matrix, the text forms of reals, points and flags in the
// drawing, and the mapping of a screen colour onto the nearest CAD colour index.
//
// A Matrix works in the row-vector convention: the point (x, y, z, 1) is
// multiplied from the left, so a translation stands in the fourth row, and
// matrix_product(A, B) applies A first. An optional transformation is a
// pMatrix; a missing one (std::nullopt) is the identity everywhere.
//
//   pMatrix m = combined_matrix(own, incoming);          // a value, never shared
//   Point3D p = transformed_point(m, make_point(1, 2, 0));
#include "model/point3d.h"
#include "model/number_forms.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zen {

struct Matrix {
  std::array<std::array<double, 4>, 4> val{};
  friend bool operator==(const Matrix&, const Matrix&) = default;
};
using pMatrix = std::optional<Matrix>;

// A fixed block of four vertices; variable vertex lists are ppointlist.
using pointlist = std::array<Point3D, 4>;
using ppointlist = std::vector<Point3D>;

inline constexpr Point3D origin3D{0, 0, 0};
inline constexpr Point3D y_axis_unit{0, 1, 0};
inline constexpr Point3D z_axis_unit{0, 0, 1};
inline constexpr Matrix identity_matrix{{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}};

Point3D make_point(double x, double y, double z);
bool points_equal(const Point3D& a, const Point3D& b);
Point3D vector_difference(const Point3D& a, const Point3D& b);
Point3D vector_sum(const Point3D& a, const Point3D& b);
// a / |a|; the zero vector stays as it is.
Point3D unit_vector(const Point3D& a);
double distance_3d(const Point3D& a, const Point3D& b);
double plan_distance(const Point3D& a, const Point3D& b);
double plan_distance_squared(const Point3D& a, const Point3D& b);
Point3D scaled_vector(const Point3D& a, double s);
// Each coordinate snapped to a grid of 1/s by the program's rounding rule. A
// coordinate whose multiple does not fit an integer (or an s of 0) stays as it is.
Point3D rounded_vector(const Point3D& a, double s, RoundingMode mode = RoundingMode::nearest_even);
Point3D cross_product(const Point3D& a, const Point3D& b);

// Rotation about the z axis by the angle whose cosine is c and sine is s.
Matrix rotation_about_z(double c, double s);
Matrix scaling_matrix(const Point3D& a);
Matrix translation_matrix(const Point3D& a);
// The rows a, b and c as the first three rows' first three entries.
Matrix matrix_from_axes(const Point3D& a, const Point3D& b, const Point3D& c);
Matrix matrix_product(const Matrix& a, const Matrix& b);
// p then q: q when p is missing, p when q is missing, else p x q.
pMatrix combined_matrix(const pMatrix& p, const pMatrix& q);
// (a, 1) x m; the fourth column is ignored.
Point3D transformed_point(const Matrix& m, const Point3D& a);
Point3D transformed_point(const pMatrix& m, const Point3D& a);

// Extents: each coordinate of a raised to b's where it is below it (upper
// corner), or lowered to b's where it is above it (lower corner).
inline void raise_to_max(Point3D& a, const Point3D& b) {
  if (!(a.x >= b.x)) a.x = b.x;
  if (!(a.y >= b.y)) a.y = b.y;
  if (!(a.z >= b.z)) a.z = b.z;
}
inline void lower_to_min(Point3D& a, const Point3D& b) {
  if (a.x > b.x) a.x = b.x;
  if (a.y > b.y) a.y = b.y;
  if (a.z > b.z) a.z = b.z;
}
double smaller_real(double a, double b);

// Storage for n points, all at the origin; raises std::length_error when the
// size cannot be held. free_points leaves the list empty.
ppointlist new_points(std::size_t n);
void free_points(ppointlist& p);
// A matrix to fill (the identity); free_matrix leaves it missing.
pMatrix new_matrix();
void free_matrix(pMatrix& p);

// Reals of the DXF file: the shortest general form with up to 15 significant
// digits and "." as the decimal separator.
std::string real_to_dxf_text(double x);
// "(x, y, z)", each with two decimals and the given separator.
std::string point_to_text(const Point3D& a, char separator = default_separator);
std::string bool_to_text(bool b);

// The CAD colour index (1..255) nearest to a screen colour 00BBGGRR by the sum
// of the absolute differences of red, green and blue; the lowest index wins a tie.
// Reads a copy of the palette of its own, whatever the preview changed in another.
std::uint8_t tcolor2cadcolor(std::uint32_t kol);

}  // namespace zen

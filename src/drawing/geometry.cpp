/*
 * Vectors are passed and returned by value, and transformations are built as 4 x 4 matrices,
 * joined with matrix_product or combined_matrix and applied to points by transformed_point. The
 * routines share no state and none changes its arguments except free_points and free_matrix, so
 * they may be called in any order. The last part turns reals, points and flags into text and
 * matches a screen colour against the palette.
 */
#include "drawing/geometry.h"

#include "configuration/cad_palette.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace zen {

Point3D make_point(double x, double y, double z) { return {x, y, z}; }

// The comparison is exact, without a tolerance: 0.1 + 0.2 and 0.3 count as different, and a point
// with a NaN coordinate is not even equal to itself.
bool points_equal(const Point3D& a, const Point3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

Point3D vector_difference(const Point3D& a, const Point3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Point3D vector_sum(const Point3D& a, const Point3D& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

Point3D unit_vector(const Point3D& a) {
  const double d = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  // The test keeps 0 / 0 from filling the result with NaN. It also holds for a vector so short
  // that its squares underflow to 0, which then comes back unscaled.
  if (d == 0) return a;
  return {a.x / d, a.y / d, a.z / d};
}

double distance_3d(const Point3D& a, const Point3D& b) {
  const Point3D d = vector_difference(a, b);
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

double plan_distance(const Point3D& a, const Point3D& b) { return std::sqrt(plan_distance_squared(a, b)); }

double plan_distance_squared(const Point3D& a, const Point3D& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

Point3D scaled_vector(const Point3D& a, double s) { return {a.x * s, a.y * s, a.z * s}; }

Point3D rounded_vector(const Point3D& a, double s, RoundingMode mode) {
  const auto snap = [s, mode](double v) {
    if (s == 0) return v;
    // With s = 10 the value 0.26 becomes 2.6, rounds to 3 and returns as 0.3.
    const auto n = round_to_int64(v * s, mode);
    return n ? static_cast<double>(*n) / s : v;
  };
  return {snap(a.x), snap(a.y), snap(a.z)};
}

Point3D cross_product(const Point3D& a, const Point3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Applied by transformed_point this gives x' = x * c + y * s and y' = y * c - x * s: with c = 0
// and s = 1 the point (1, 0, 0) goes to (0, -1, 0). Pass -s for the opposite turn.
Matrix rotation_about_z(double c, double s) {
  Matrix m = identity_matrix;
  m.val[0][0] = c;
  m.val[0][1] = -s;
  m.val[1][0] = s;
  m.val[1][1] = c;
  return m;
}

Matrix scaling_matrix(const Point3D& a) {
  Matrix m = identity_matrix;
  m.val[0][0] = a.x;
  m.val[1][1] = a.y;
  m.val[2][2] = a.z;
  return m;
}

Matrix translation_matrix(const Point3D& a) {
  Matrix m = identity_matrix;
  m.val[3] = {a.x, a.y, a.z, 1};
  return m;
}

Matrix matrix_from_axes(const Point3D& a, const Point3D& b, const Point3D& c) {
  Matrix m = identity_matrix;
  m.val[0] = {a.x, a.y, a.z, 0};
  m.val[1] = {b.x, b.y, b.z, 0};
  m.val[2] = {c.x, c.y, c.z, 0};
  return m;
}

// The order matters: moving by (1, 0, 0) and then doubling takes the origin to (2, 0, 0), doubling
// first takes it to (1, 0, 0).
Matrix matrix_product(const Matrix& a, const Matrix& b) {
  Matrix c;
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = 0; j < 4; ++j) {
      double suma = 0;
      for (std::size_t k = 0; k < 4; ++k) suma += a.val[i][k] * b.val[k][j];
      c.val[i][j] = suma;
    }
  return c;
}

pMatrix combined_matrix(const pMatrix& p, const pMatrix& q) {
  if (!p) return q;
  if (!q) return p;
  return matrix_product(*p, *q);
}

Point3D transformed_point(const Matrix& m, const Point3D& a) {
  const auto& v = m.val;
  return {a.x * v[0][0] + a.y * v[1][0] + a.z * v[2][0] + v[3][0],
          a.x * v[0][1] + a.y * v[1][1] + a.z * v[2][1] + v[3][1],
          a.x * v[0][2] + a.y * v[1][2] + a.z * v[2][2] + v[3][2]};
}

Point3D transformed_point(const pMatrix& m, const Point3D& a) { return m ? transformed_point(*m, a) : a; }

double smaller_real(double a, double b) { return a > b ? b : a; }

ppointlist new_points(std::size_t n) {
  ppointlist p;
  if (n > p.max_size()) throw std::length_error("new_points: " + std::to_string(n) + " points cannot be held");
  p.resize(n);
  return p;
}

// The swap with an empty temporary hands the storage back as well; clear() would keep the
// capacity.
void free_points(ppointlist& p) { ppointlist().swap(p); }

pMatrix new_matrix() { return identity_matrix; }

void free_matrix(pMatrix& p) { p.reset(); }

std::string real_to_dxf_text(double x) { return format_dxf_real(x); }

std::string point_to_text(const Point3D& a, char separator) {
  // Two decimals of a value kept to seven significant digits; a value too large
  // for that shows in the general form.
  const auto tekst = [separator](double v) {
    // Written as a negated comparison so that NaN takes the general form too.
    if (!(std::fabs(v) < 1e7)) return format_general(v, 7, separator);
    // The inner text uses "." whatever the separator, so it reads back the same way: 1234.5678
    // becomes "1234.568" and then 1234.57.
    return format_fixed(parse_real(format_general(v, 7, '.'), '.').value_or(v), 2, separator);
  };
  std::string t = "(";
  t += tekst(a.x);
  t += ", ";
  t += tekst(a.y);
  t += ", ";
  t += tekst(a.z);
  t += ')';
  return t;
}

std::string bool_to_text(bool b) { return b ? "TRUE" : "FALSE"; }

std::uint8_t tcolor2cadcolor(std::uint32_t kol) {
  const int r = static_cast<int>(kol & 0xFF);
  const int g = static_cast<int>((kol >> 8) & 0xFF);
  const int b = static_cast<int>((kol >> 16) & 0xFF);
  const auto& paleta = paleta_cad();
  int najlepsza = std::numeric_limits<int>::max();
  std::uint8_t wynik = 0;
  // Index 0 is never a candidate. The largest possible difference is 765, so the first entry
  // always replaces the starting value.
  for (std::size_t i = 1; i <= 255; ++i) {
    const RGB& c = paleta[i];
    const int d = std::abs(r - c.r) + std::abs(g - c.g) + std::abs(b - c.b);
    if (d < najlepsza) {
      najlepsza = d;
      wynik = static_cast<std::uint8_t>(i);
    }
  }
  return wynik;
}

}  // namespace zen

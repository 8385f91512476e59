#pragma once
// The point record of the drawing geometry: a point or vector in drawing
// coordinates. The profile geometry returns its results in it as well.
namespace zen {

struct Point3D {
  double x = 0;
  double y = 0;
  double z = 0;
  friend bool operator==(const Point3D&, const Point3D&) = default;
};

}  // namespace zen

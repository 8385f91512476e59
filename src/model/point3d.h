#pragma once
// The point records of the drawing geometry: a point or vector in drawing
// coordinates, and a plane point (page sizes, screen-to-drawing results). The
// profile geometry returns its results in them as well.
namespace zen {

struct Point3D {
  double x = 0;
  double y = 0;
  double z = 0;
  friend bool operator==(const Point3D&, const Point3D&) = default;
};

struct Point2D {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point2D&, const Point2D&) = default;
};

}  // namespace zen

#pragma once
// The primitives every symbol is built of, shared by the side view and the
// plan: a pen that writes lines, circles, arcs and rectangles at once in one
// colour on one layer, and the turn of a plan symbol about its point.
#include "drawing/dxf_writer.h"
#include "model/point3d.h"

#include <cstddef>
#include <string>

namespace zen {

// A symbol's frame: points built along +x about `srodek` are turned about it
// by `kat` degrees counter-clockwise. At 0 degrees a point stays exactly as it is.
struct Obrot {
  Point3D srodek;
  double kat = 0;
  Point3D operator()(const Point3D& p) const { return o(0, p); }
  Point3D operator()(double x, double y) const { return o(0, {x, y, 0}); }
  // Turned by `kat` + `dodatkowy`.
  Point3D o(double dodatkowy, const Point3D& p) const;
};

class Pioro {
public:
  Pioro(DXF_Writer& w, int kolor, std::string warstwa) : w_(w), kolor_(kolor), warstwa_(std::move(warstwa)) {}
  // The colour and the layer of line kind `rodzaj`.
  static Pioro rodzaju(DXF_Writer& w, std::size_t rodzaj) { return mieszane(w, rodzaj, rodzaj); }
  // The colour of one line kind on the layer of another.
  static Pioro mieszane(DXF_Writer& w, std::size_t kolor_rodzaju, std::size_t warstwa_rodzaju) {
    return Pioro(w, w.kolor_rodzaju(kolor_rodzaju), w.warstwa_rodzaju(warstwa_rodzaju));
  }

  void linia(const Point3D& a, const Point3D& b) const;
  void okrag(const Point3D& c, double r) const;
  // From angle `od` to `do_` counter-clockwise, degrees.
  void luk(const Point3D& c, double r, double od, double do_) const;
  // All four edges of the rectangle `szer` wide whose top-left corner is
  // `lewy_gorny`, `wys` high downwards.
  void prostokat(const Point3D& lewy_gorny, double szer, double wys) const;
  // The closed outline of the rectangle x0..x1, y0..y1 with every corner turned by `t`.
  void prostokat(double x0, double y0, double x1, double y1, const Obrot& t) const;

private:
  DXF_Writer& w_;
  int kolor_;
  std::string warstwa_;
};

}  // namespace zen

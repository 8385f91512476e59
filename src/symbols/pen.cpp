/*
 * Turns plan points about a symbol's centre and writes the pen's primitives straight into the
 * drawing, each with the colour and layer fixed when the pen was made. Nothing is buffered, so
 * entities appear in call order.
 */
#include "symbols/pen.h"

#include "drawing/entities.h"
#include "drawing/geometry.h"

namespace zen {

Point3D Obrot::o(double dodatkowy, const Point3D& p) const {
  const double a = kat + dodatkowy;
  // The early return keeps coordinates free of rounding; z is set to 0.
  if (a == 0) return {p.x, p.y, 0};
  return wspl_obrot(srodek, p, a);
}

void Pioro::linia(const Point3D& a, const Point3D& b) const { w_.linia(a, b, kolor_, warstwa_); }

void Pioro::okrag(const Point3D& c, double r) const {
  Circle_(z_axis_unit, c, r, kolor_).write_to_DXF(w_.plik(), warstwa_);
}

void Pioro::luk(const Point3D& c, double r, double od, double do_) const {
  Arc_(z_axis_unit, c, r, od, do_, kolor_).write_to_DXF(w_.plik(), warstwa_);
}

void Pioro::prostokat(const Point3D& lewy_gorny, double szer, double wys) const {
  // `rect` takes the height before the width.
  w_.rect(0, 0, wys, szer, lewy_gorny, kolor_, warstwa_, "1111");
}

void Pioro::prostokat(double x0, double y0, double x1, double y1, const Obrot& t) const {
  const Point3D a = t(x0, y0), b = t(x1, y0), c = t(x1, y1), d = t(x0, y1);
  linia(a, b);
  linia(b, c);
  linia(c, d);
  linia(d, a);
}

}  // namespace zen

/*
 * The code relates three measures: device pixels, millimetres of paper and units of the drawing.
 * The printer's own margins and the user's give the usable page, from which follow the number of
 * sheets, the window of the drawing shown on each and the frame with its corner crosses. Drukarka
 * maps points both ways with the scales and origin it holds. Most results are plain values, and
 * input that allows no answer gives an empty optional or a default value instead of an exception.
 */
#include "drawing/print_math.h"

#include "model/ini_text.h"

#include <algorithm>
#include <cmath>

namespace zen {

margines ofsety(const platform::parametry_drukarki& p) {
  // An axis without a positive resolution keeps the default margins. For 600 dots per inch, an
  // offset of 600, a paper width of 6000 and a printable width of 200 mm, the left margin is 25.4
  // and the right 228.6 - 200 = 28.6.
  margines o;
  if (p.dpi_x > 0) {
    o.lewy = p.ofs_x / p.dpi_x * 25.4;
    o.prawy = (p.fiz_szer - p.ofs_x) / p.dpi_x * 25.4 - p.szer_mm;
  }
  if (p.dpi_y > 0) {
    o.gorny = p.ofs_y / p.dpi_y * 25.4;
    o.dolny = (p.fiz_wys - p.ofs_y) / p.dpi_y * 25.4 - p.wys_mm;
  }
  return o;
}

std::optional<StronaWydruku> wymiary_strony(const std::optional<platform::parametry_drukarki>& p,
                                            const margines& u) {
  if (!p || p->dpi_x <= 0 || p->dpi_y <= 0) return std::nullopt;
  const margines o = ofsety(*p);
  StronaWydruku w;
  // A user's margin smaller than the strip the printer cannot reach is raised to it, side by side,
  // before the usable size is taken.
  w.marginesy = {std::max(u.lewy, o.lewy), std::max(u.prawy, o.prawy), std::max(u.gorny, o.gorny),
                 std::max(u.dolny, o.dolny)};
  w.rozmiar.x = p->fiz_szer / p->dpi_x * 25.4 - w.marginesy.lewy - w.marginesy.prawy;
  w.rozmiar.y = p->fiz_wys / p->dpi_y * 25.4 - w.marginesy.gorny - w.marginesy.dolny;
  return w;
}

// The quotient is rounded to six decimals before it is rounded up, so that noise adds no sheet:
// 3.0000001 gives 3, while 3.01 gives 4.
std::optional<long long> liczba_kartek(double span, double strona) {
  if (!(strona > 0) || !std::isfinite(strona) || std::isnan(span)) return std::nullopt;
  // Counts beyond any grid are kept at a bound that still converts exactly.
  const double n = std::min(std::ceil(std::round(span / strona * 1e6) / 1e6), 1e15);
  // A negative span gives 0 sheets.
  return std::max(0LL, static_cast<long long>(n));
}

std::optional<SiatkaKartek> siatka_kartek(const Point3D& emin, const Point3D& emax, Point2D rozmiar, bool fit,
                                          double e_jedn, double e_mm) {
  SiatkaKartek s;
  if (fit) {
    if (!(rozmiar.x > 0)) return std::nullopt;
    // Only the width decides the fitted scale; the grid keeps its default counts.
    s.e_jedn = (emax.x - emin.x) / rozmiar.x;
    return s;
  }
  if (!(e_mm > 0) || !(e_jedn > 0)) return std::nullopt;
  // The page width is turned into drawing units first: 190 mm at e_jedn = 10 and e_mm = 1 covers
  // 1900 units, so a drawing 4000 wide takes 3 columns.
  const auto k = liczba_kartek(emax.x - emin.x, rozmiar.x * e_jedn / e_mm);
  const auto w = liczba_kartek(emax.y - emin.y, rozmiar.y * e_jedn / e_mm);
  if (!k || !w) return std::nullopt;
  // A drawing of no width or height still takes one page.
  s.kolumny = std::max(1LL, *k);
  s.wiersze = std::max(1LL, *w);
  return s;
}

params ustaw_skale_drukarki(double mx, double my, double W, double xmin, double xmax, double ymin, double ymax,
                            double H) {
  params p;
  // An axis without extent offers 1 instead of dividing by zero, and that 1 still takes part in
  // the choice of the smaller scale below.
  const double sx = xmax == xmin ? 1 : (W - 2 * mx) / (xmax - xmin);
  const double sy = ymax == ymin ? 1 : (H - 2 * my) / (ymax - ymin);
  // One scale for both axes keeps the proportions, and the smaller one lets both fit: candidates 2
  // and 2.87 give 2.
  p.xscale = p.yscale = std::min(sx, sy);
  p.xmin = xmin;
  p.xmax = xmax;
  p.ymin = ymin;
  p.ymax = ymax;
  p.xmid = (xmin + xmax) / 2;
  p.ymid = (ymin + ymax) / 2;
  return p;
}

DevicePoint Drukarka::real_to_screen(const Point3D& P, const pMatrix& OCS) const { return mapping()(P, OCS); }

Point2D Drukarka::screen_to_real(DevicePoint P1) const {
  // A scale of 0 cannot be inverted, so every pixel then maps to the upper left corner of the
  // window.
  if (p.xscale == 0 || p.yscale == 0) return {p.xmin, p.ymax};
  // Device y grows downwards and is shifted by y0, so the shift is added back and the result is
  // taken down from ymax.
  return {P1.x / p.xscale + p.xmin, p.ymax - (P1.y + y0) / p.yscale};
}

coord_convert Drukarka::mapping() const { return coord_convert::view(p.xmin, p.xscale, p.ymax, p.yscale, y0, rounding); }

platform::DeviceRect ramka_G(const margines& M, const margines& O, Point2D rozmiar, double kx, double ky) {
  platform::DeviceRect g;
  if (!(kx > 0) || !(ky > 0)) return g;
  g.left = clamped_pixel((M.lewy - O.lewy) / kx, RoundingMode::nearest_even);
  g.top = clamped_pixel((M.gorny - O.gorny) / ky, RoundingMode::nearest_even);
  // The width is rounded by itself and then added to the left edge, so the frame's size in pixels
  // does not depend on its position: 190 mm at 0.1 mm per pixel is 1900, and with left at 60 the
  // right edge is 1960.
  g.right = clamped_pixel(rozmiar.x / kx, RoundingMode::nearest_even) + g.left;
  g.bottom = clamped_pixel(rozmiar.y / ky, RoundingMode::nearest_even) + g.top;
  return g;
}

int rozmiar_krzyzyka(double kx) { return kx > 0 ? clamped_pixel(3 / kx, RoundingMode::nearest_even) : 0; }

// Each corner gets a horizontal and a vertical stroke reaching q pixels to both sides.
std::vector<std::pair<DevicePoint, DevicePoint>> krzyzyki(const platform::DeviceRect& G, int q) {
  std::vector<std::pair<DevicePoint, DevicePoint>> out;
  for (const DevicePoint c : {DevicePoint{G.left, G.top}, DevicePoint{G.right, G.top}, DevicePoint{G.right, G.bottom},
                              DevicePoint{G.left, G.bottom}}) {
    out.push_back({{c.x - q, c.y}, {c.x + q, c.y}});
    out.push_back({{c.x, c.y - q}, {c.x, c.y + q}});
  }
  return out;
}

OknoRysunku okno_dopasowane(const Point3D& emin, const Point3D& emax, double s, const margines& M, Point2D rozmiar,
                            bool srodek) {
  OknoRysunku o{emin.x - s * M.lewy, emax.x + s * M.prawy, emin.y - s * M.dolny, emax.y + s * M.gorny};
  const double w = emax.x - emin.x;
  const double h = emax.y - emin.y;
  if (!(rozmiar.x > 0) || !(w > 0)) return o;
  const double ratio = rozmiar.y / rozmiar.x;
  // The page is taller in proportion than the drawing, so the window grows in height: for 100 by
  // 50 on a square page 50 units are added, 25 at each end when centred, else all above. In the
  // other case the width grows, and without centring all of it goes to the left.
  if (ratio > h / w) {
    if (srodek) {
      o.ymax = emax.y + (ratio * w - h) / 2;
      o.ymin = emin.y - (ratio * w - h) / 2;
    } else {
      o.ymax = emin.y + ratio * w;
    }
  } else if (ratio > 0) {
    if (srodek) {
      o.xmax = emax.x + (h / ratio - w) / 2;
      o.xmin = emin.x - (h / ratio - w) / 2;
    } else {
      o.xmin = emax.x - h / ratio;
    }
  }
  return o;
}

OknoRysunku okno_kafla(const Point3D& emin, const Point3D& emax, double s, const margines& M, const margines& O,
                       const platform::parametry_drukarki& p, long long C, long long R, long long c, long long r) {
  // Tiles are counted from the right and bottom edges of the drawing: k columns lie to the right
  // of this one and j rows below it.
  const double k = static_cast<double>(C - 1 - c);
  const double j = static_cast<double>(R - 1 - r);
  const double Uw = M.lewy + M.prawy - O.lewy - O.prawy;
  const double Uh = M.gorny + M.dolny - O.gorny - O.dolny;
  OknoRysunku o;
  // Each window is s * szer_mm wide, but neighbours are only s * (szer_mm - Uw) apart, so they
  // overlap by the margin strips: 200 mm with Uw = 10 gives steps of 190.
  o.xmax = emax.x - s * (k * p.szer_mm - (M.prawy - O.prawy) - k * Uw);
  o.xmin = emax.x - s * (static_cast<double>(C - c) * p.szer_mm - (M.prawy - O.prawy) - k * Uw);
  o.ymin = emin.y + s * (j * p.wys_mm - (M.dolny - O.dolny) - j * Uh);
  o.ymax = emin.y + s * (static_cast<double>(R - r) * p.wys_mm - (M.dolny - O.dolny) - j * Uh);
  return o;
}

std::pair<Point3D, Point3D> poszerzone_granice(Point3D emin, Point3D emax, int u) {
  // Only x is widened, by 20 divided by the unit's power of ten: u = 3 gives 0.02.
  const double d = 20 / std::pow(10.0, std::clamp(u, 0, 6));
  emin.x -= d;
  emax.x += d;
  return {emin, emax};
}

double jednostka_rysunku(const IniDocument& ustawienia) {
  const int u = ustawienia.read_int("rysunek", "jednostka_last", 0);
  // The clamp keeps a stored value outside 0 to 6 from giving an extreme factor; 3 gives 1000.
  return std::pow(10.0, std::clamp(u, 0, 6));
}

std::vector<std::pair<int, int>> pasy_rastra(int T) {
  std::vector<std::pair<int, int>> out;
  if (T <= 0) return out;
  // From 100 rows on, a band is 100 to 199 rows high: 250 gives two of 125. The division drops the
  // remainder, so 350 gives three of 116 and a last one of 2, cut to fit by the min below.
  const int b = T < 100 ? T : T / (T / 100);
  for (int y = 0; y < T; y += b) out.emplace_back(y, std::min(b, T - y));
  return out;
}

}  // namespace zen

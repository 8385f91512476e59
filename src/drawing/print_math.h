#pragma once
// The arithmetic of printing: margins, the printable page, the grid of pages,
// the printer mapping, the frame of a page, and the part of the drawing each
// page shows, fitted or as one tile of the grid. Pure functions; the print run
// and the page frames of the preview use them.
#include "drawing/canvas.h"
#include "drawing/zoom_view.h"
#include "platform/printer.h"

#include <optional>
#include <utility>
#include <vector>

namespace zen {

class IniDocument;

// Page margins in millimetres.
struct margines {
  double lewy = 0;
  double prawy = 0;
  double gorny = 0;
  double dolny = 0;
  friend bool operator==(const margines&, const margines&) = default;
};

// The unprintable margins of the printer's page.
margines ofsety(const platform::parametry_drukarki& p);

// The printable size within the margins, and the margins used: each the larger
// of the user's and the unprintable one.
struct StronaWydruku {
  Point2D rozmiar;
  margines marginesy;
};
// Nothing without a printer.
std::optional<StronaWydruku> wymiary_strony(const std::optional<platform::parametry_drukarki>& p,
                                            const margines& uzytkownika);

// The most pages a print may have across and down.
inline constexpr int max_kartek = 255;

// How many pages of `strona` units a span takes: rounded to six decimals, then
// up (so 2.0000004 pages are 2). Nothing for a page of no size; the count is
// not capped (a caller refuses more than max_kartek).
std::optional<long long> liczba_kartek(double span, double strona);

// The page grid of the print dialog. With fit: one page and the scale e_jedn
// that fits the width. Without: the columns and rows of `rozmiar` millimetres
// at e_jedn drawing units per e_mm millimetres.
struct SiatkaKartek {
  long long kolumny = 1;
  long long wiersze = 1;
  std::optional<double> e_jedn;  // the fitted scale, with fit only
};
std::optional<SiatkaKartek> siatka_kartek(const Point3D& emin, const Point3D& emax, Point2D rozmiar, bool fit,
                                          double e_jedn, double e_mm);

// The printer mapping of a drawing window onto W x H pixels, less mx and my
// pixels each side (the margins only reduce the scale); xmin goes to pixel
// column 0 and ymax to row 0.
params ustaw_skale_drukarki(double mx, double my, double W, double xmin, double xmax, double ymin, double ymax,
                            double H);

// The mapping a page paints through. Device coordinates are clamped before
// rounding; `y0` is the first page row of the band being painted.
class Drukarka {
public:
  params p;
  RoundingMode rounding = RoundingMode::nearest_even;
  int y0 = 0;
  DevicePoint real_to_screen(const Point3D& P, const pMatrix& OCS) const;
  Point2D screen_to_real(DevicePoint P1) const;
  coord_convert mapping() const;
};

// The frame G of a page in printer pixels, from the margins M, the unprintable
// margins O, the printable size and the millimetres per pixel kx, ky.
platform::DeviceRect ramka_G(const margines& M, const margines& O, Point2D rozmiar, double kx, double ky);
// The half-size of a corner cross: 3 mm in pixels.
int rozmiar_krzyzyka(double kx);
// The strokes of the corner crosses of G (top left, top right, bottom right,
// bottom left; each a horizontal, then a vertical stroke).
std::vector<std::pair<DevicePoint, DevicePoint>> krzyzyki(const platform::DeviceRect& G, int q);

// A drawing window: the part of the drawing one page shows.
struct OknoRysunku {
  double xmin = 0;
  double xmax = 0;
  double ymin = 0;
  double ymax = 0;
};
// The whole drawing fitted onto one page with margins; the page's spare room
// is shared equally with `srodek`, else the drawing sits at the bottom (a
// taller page) or at the right (a wider one).
OknoRysunku okno_dopasowane(const Point3D& emin, const Point3D& emax, double s, const margines& M, Point2D rozmiar,
                            bool srodek);
// Tile (c, r) of a C x R grid, laid out from the drawing's right and bottom.
OknoRysunku okno_kafla(const Point3D& emin, const Point3D& emax, double s, const margines& M, const margines& O,
                       const platform::parametry_drukarki& p, long long C, long long R, long long c, long long r);

// The extents widened by 20 mm left and right, in the drawing unit 10^u mm.
std::pair<Point3D, Point3D> poszerzone_granice(Point3D emin, Point3D emax, int u);

// 10 to the power of [rysunek] "jednostka_last" (the unit of the last drawing).
double jednostka_rysunku(const IniDocument& ustawienia);

// The bands of a raster page T rows high: about 100 rows each; a page under
// 100 rows is one band.
std::vector<std::pair<int, int>> pasy_rastra(int T);

}  // namespace zen

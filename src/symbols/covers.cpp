// The filter of a manhole or tank and the cover of a tank: its shaft, its
// filter and the extension rings that raise it to the design terrain.
#include "drawing/dxf_writer.h"
#include "model/ordinate_queries.h"
#include "model/project_context.h"
#include "symbols/pen.h"
#include "symbols/symbols.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zen {

using namespace rodzaj_linii;

void SymboleRysunku::rysuj_filtr(DXF_Writer& w, const Point3D& p, double f_fi, double fh_nad_dno_rury,
                                 double fh_pod_dno_rury, bool rysuj_gore, double skx, double sky) {
  const Pioro o = Pioro::rodzaju(w, obi);
  const double yt = p.y + fh_nad_dno_rury * sky, yb = p.y - fh_pod_dno_rury * sky, xl = p.x - f_fi * skx;
  o.linia({p.x, yt, 0}, {p.x, yb, 0});
  o.linia({xl, yt, 0}, {xl, yb, 0});
  o.linia({p.x, yb, 0}, {xl, yb, 0});
  if (rysuj_gore) o.linia({p.x, yt, 0}, {xl, yt, 0});
}

void SymboleRysunku::rysuj_wlaz(DXF_Writer& w, const mat_osadnik_wlaz& wl, const mat_osadnik& os, const Point3D& p,
                                std::uint16_t wez, std::uint16_t max_wys, bool przekroj) {
  const Wezel z = wezel_rysowany(w, wez);
  const Pioro o = Pioro::rodzaju(w, obi);
  const double sx = (w.wejscie().widok == WidokRysunku::profil ? z.n.jedn_na_metr : z.hv) / 1000, sy = z.vf / 1000;
  const double W = wl.length != 0 ? wl.length : wl.width;
  const double sc = przekroj ? os.thickness / 10.0 : 0;
  const double h = wl.height;
  if (h != 0) {
    o.linia({p.x, p.y, 0}, {p.x, p.y + h * sy, 0});
    if (przekroj) o.linia({p.x + sc * sx, p.y, 0}, {p.x + sc * sx, p.y + h * sy, 0});
    o.linia({p.x + W * sx, p.y, 0}, {p.x + W * sx, p.y + h * sy, 0});
    if (przekroj) o.linia({p.x + W * sx - sc * sx, p.y, 0}, {p.x + W * sx - sc * sx, p.y + h * sy, 0});
    o.linia({p.x, p.y + h * sy, 0}, {p.x + W * sx, p.y + h * sy, 0});
  }
  if (wl.filter_diameter != 0) {
    // The default top comes from the tank, in whole signed millimetres: an
    // outlet above the tank's top leaves no top (0), never a wrapped value.
    double ft = wl.filter_top_to_pipe_bottom_distance;
    if (ft == 0) ft = std::max(0.0, std::nearbyint(os.height - os.height_outlet_bottom - sc));
    const bool ostatni = wez + 1u == z.o.wezly.size();
    const double yp = z.vf * ((ostatni ? z.n.dno.s2 : z.o.wezly[wez + 1u].dno.s2) - z.L);
    rysuj_filtr(w, {p.x + W * sx, yp, 0}, wl.filter_diameter, ft, (os.height_outlet_bottom - sc) * 0.5, ft != 0, sx,
                sy);
  }
  // The rings rise to the higher design terrain over the cover's two edges.
  const double brak = 11111;
  double T1 = rzedna_terenu_proj(program_, z.n.odl + wl.distance_from_left / 1000.0, z.tab);
  double T2 = rzedna_terenu_proj(program_, z.n.odl + (wl.distance_from_left + W) / 1000.0, z.tab);
  if (T1 == brak) T1 = rzedna_terenu_proj(program_, z.n.odl, z.tab);
  if (T2 == brak) T2 = T1;
  const double T = std::max(T1, T2);
  const double Hx = z.vf * ((T - z.n.dno.s2) - (os.height - os.height_inlet_bottom - max_wys) / 1000.0) - h * sy;
  const std::uint16_t n = nadbudowa(w, p.x, p.y + h * sy, Hx, wl.width / 1000.0, wl.extension_height / 1000.0,
                                    wl.length, wez, wl.max_extension_count, os.thickness / 10.0 / 1000);
  wezel& wz = program_.odcinki[z.tab].wezly[wez];
  wz.ilosc_nadbudow = static_cast<std::uint16_t>(std::min<unsigned>(wz.ilosc_nadbudow + n, 0xFFFF));
  if (Hx > 0 && wl.max_extension_count != -1) {
    const double yr = p.y + h * sy + std::min(Hx, n * wl.extension_height * sy);
    o.linia({p.x, yr, 0}, {p.x + W * sx, yr, 0});
  }
}

}  // namespace zen

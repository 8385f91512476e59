// A tank at a node (septic tank, separator, filter bed, rainwater or gas
// tank): in side view its body with partitions, rounded corners, inlet and
// outlet stubs, covers, supports, basement and bottom ordinate; in the
// cross-section view seen across its width with its first cover centred; in
// plan its outline, partitions, covers and basement turned with the route.
#include "configuration/option_store.h"
#include "drawing/dxf_writer.h"
#include "drawing/geometry.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/tank_catalogue.h"
#include "model/title_block.h"
#include "symbols/pen.h"
#include "symbols/symbols.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zen {

using namespace rodzaj_linii;

namespace {

// Angle `kat` + `n` degrees with its whole part taken modulo 360 (the
// remainder keeping the sign of the dividend) and its fraction kept.
double kat_planu(double kat, double n) {
  if (!std::isfinite(kat)) return kat;
  const double caly = std::trunc(std::clamp(kat, -9.0e15, 9.0e15));
  const auto w = static_cast<std::int64_t>(caly) + static_cast<std::int64_t>(n);
  return static_cast<double>(w % 360) + (kat - caly);
}

}  // namespace

mat_osadnik SymboleRysunku::rekord_osadnika(std::uint16_t tab, std::uint16_t wez) {
  mat_osadnik r{};
  odcinek& o = program_.odcinki.at(tab);
  const wezel& n = o.wezly.at(wez);
  if (jest_obiekt2(n.obiekt, "osadnikopodobne")) {
    const int idx = znajdz_obiekt(program_, tab, wez);
    if (idx >= 0 && static_cast<std::size_t>(idx) < o.osadniki.size()) r = o.osadniki[static_cast<std::size_t>(idx)];
  } else {
    katalog_osadnikow(program_).osadnik_dane(r, male_litery(n.obiekt));
  }
  return r;
}

void SymboleRysunku::rysuj_osadnik(DXF_Writer& w, RysunekProfilu& r, double odl, double y_, double kat_, bool z_boku,
                                   std::uint16_t wez) {
  const std::uint16_t tab = w.stan().profil_rysowany;
  if (tab >= program_.odcinki.size() || wez >= program_.odcinki[tab].wezly.size()) return;
  odcinek& o = program_.odcinki[tab];
  wezel& n = o.wezly[wez];

  // The record: a copy, so that the profile's tank list never changes.
  mat_osadnik os = rekord_osadnika(tab, wez);
  n.ilosc_nadbudow = 0;
  auto& c = os.wlazy;
  if (os.catalogue_code == 101) c[1].filter_diameter = c[1].width;

  // Millimetres as doubles: every sum of the record's fields is exact.
  const double W = os.width, H = os.height, hi = os.height_inlet_bottom, ho = os.height_outlet_bottom;
  const double d = os.inlet_diameter, rL = os.r_top[0], rR = os.r_top[1], rB = os.r_bottom, tw = os.thickness;
  const bool okragly = os.width != 0 && os.length == 0;
  double L = os.length != 0 ? os.length : W;
  const double Cmax = std::max({c[0].height, c[1].height, c[2].height});
  const double C12 = std::max(c[0].height, c[1].height);
  const WidokRysunku widok = w.wejscie().widok;
  const bool przekroj = widok == WidokRysunku::przekroj || widok == WidokRysunku::studzienka;
  const bool Q = przekroj || tw > 500;
  const double t = tw / 10;
  const skale& sk = w.stan().skale_rysunku;
  const double HX = (widok == WidokRysunku::profil ? n.jedn_na_metr : sk.poziom) / 1000;
  const double VY = sk.pion / 1000, k = sk.na_cm_x;

  if (przekroj) {
    // Seen across its width, left of the section's axis, above the title block.
    double pola = 1;
    if (const Metryka* m = r.metryka())
      pola = (static_cast<double>(m->last_busy("max_b")) - m->last_busy("min_t")) / 25 + 1;
    odl = -7 * k - W / 2000 * o.skala_x;
    y_ = pola * k + program_.biezacy_projekt.start_xy[3] * k / 10 + hi * sk.pion / 1000;
    L = W;
  }
  if (!z_boku) {
    plan_osadnika(w, os, okragly, L, odl, y_, kat_, HX, VY);
    return;
  }

  const Pioro p = Pioro::rodzaju(w, obi);
  const auto lin = [&](double x1, double y1, double x2, double y2) { p.linia({x1, y1, 0}, {x2, y2, 0}); };
  const auto luk = [&](double x, double y, double R, double od, double do_) { p.luk({x, y, 0}, R, od, do_); };
  const double X0 = przekroj ? odl : odl + o.x0_rys;
  const double yB = y_ - hi * VY, yT = y_ + (H - hi - Cmax) * VY, yO = y_ - (hi - ho) * VY;
  const bool A = H - Cmax < hi;  // the inlet lies above the body

  // Partitions: a positive height rises from the bottom, a negative one hangs
  // from the top, 0 spans the whole body. Their distances run along the
  // tank's length: seen across its width they have no place.
  for (const auto& [px, ph] : {std::pair<double, double>{os.partition1_left, os.partition1_height},
                               std::pair<double, double>{os.partition2_left, os.partition2_height}}) {
    if (px <= 0 || przekroj) continue;
    const double x = X0 + px * HX;
    lin(x, ph > 0 ? yB + ph * VY : yT, x, ph < 0 ? yT + ph * VY : yB);
  }

  // Left wall, cut by the inlet unless the inlet lies above the body.
  const double xi = X0 + t * HX;
  if (A) {
    lin(X0, yT - rL * HX, X0, yB + rB * HX);
    if (Q) lin(xi, yT - rL * HX - t * VY, xi, yB + rB * HX + t * VY);
  } else {
    const double y1 = przekroj ? y_ + d * VY : y_;
    lin(X0, y1, X0, yB + rB * HX);
    if (Q) lin(xi, y1, xi, yB + rB * HX + t * VY);
    if (yT - rL * HX > y_ + d * VY) lin(X0, y_ + d * VY, X0, yT - rL * HX);
    // The inner line is held to its own ends like the outer one: where the
    // inner corner arc comes down to the inlet's crown or below, a line from
    // the crown would run down across the inlet opening.
    if (Q && yT - rL * HX - t * VY > y_ + d * VY) lin(xi, y_ + d * VY, xi, yT - rL * HX - t * VY);
  }
  if (rL != 0) {
    luk(X0 + rL * HX, yT - rL * HX, rL * HX, 90, 180);
    if (Q) luk(X0 + rL * HX + t * HX, yT - rL * HX - t * VY, rL * HX, 90, 180);
  }

  // The inlet stub, and the drop where the node's two inverts differ.
  const double fi1 = fi(o, wez, Strona::s1);
  const double xn = o.x0_rys + n.x_rys;
  const bool D = n.dno.s1 != n.dno.s2 && male_litery(n.obiekt) != "rewizyjna";
  if (!przekroj && (tw > 500 || hi > H - C12 || D)) {
    const double x1 = D ? xn + fi1 / 1000 * n.jedn_na_metr : X0;
    double x2 = X0;
    if (tw > 500) x2 = X0 + t * HX;
    if (A) x2 = X0 + c[0].distance_from_left * HX;
    lin(x1, y_ + d * VY, x2, y_ + d * VY);
    lin(x1, y_, x2, y_);
  }
  if (D) zetka(w, r, wez, true, 0, 0, xn + fi1 / 2000 * n.jedn_na_metr, fi1, fi1, fi1, n.dno.s1, n.dno.s2);

  // Top edge and upper right corner.
  lin(X0 + rL * HX, yT, X0 + (L - rR) * HX, yT);
  if (Q) lin(X0 + rL * HX + t * HX, yT - t * VY, X0 + (L - rR) * HX - t * HX, yT - t * VY);
  if (rR != 0) {
    luk(X0 + (L - rR) * HX, yT - rR * HX, rR * HX, 0, 90);
    if (Q) luk(X0 + (L - rR) * HX - t * HX, yT - rR * HX - t * VY, rR * HX, 0, 90);
  }

  // The soil over the body, as a 32-bit float: 0.1 m or less leaves the whole
  // tank out of the terrain hatch, more leaves out only the covers.
  const float gap = static_cast<float>((n.ter_obl.s1 - n.dno.s1) - (H - hi - Cmax) / 1000);
  const bool nad = static_cast<double>(gap) > 0.1;
  if (!nad) r.wyklucz_z_kreskowania(X0, X0 + L * HX);

  // Covers 1, 2, 3; the cross-section view shows the first one, centred.
  for (const mat_osadnik_wlaz& wl : c) {
    if (wl.width == 0) continue;
    mat_osadnik_wlaz kopia = wl;
    if (przekroj)
      kopia.distance_from_left =
          static_cast<std::uint16_t>(std::clamp(std::nearbyint((W - wl.width) / 2), 0.0, 65535.0));
    const double cx = kopia.distance_from_left;
    rysuj_wlaz(w, kopia, os, {X0 + cx * HX, yT, 0}, wez, static_cast<std::uint16_t>(Cmax), Q);
    if (nad) {
      const double szer = (kopia.length != 0 ? kopia.length : kopia.width) * HX, pos = Q ? t * HX : 0;
      r.wyklucz_z_kreskowania(X0 + cx * HX - pos, X0 + cx * HX + szer + pos);
    }
    if (przekroj) break;
  }

  // The outlet stub: through cover 2 (F) it reaches the cover's far side.
  // An inlet above the body leads the outlet on only where two more nodes follow.
  const bool dalej_dwa = static_cast<std::size_t>(wez) + 2 < o.wezly.size();
  if (!przekroj && male_litery(n.obiekt) != "lpg_tank" &&
      (c[1].filter_diameter > 0 || tw > 500 || (A && dalej_dwa))) {
    const bool F = c[1].filter_diameter > 0 || hi > H - C12;
    const double c2x = c[1].distance_from_left, c2w = c[1].width;
    double y = yO + 10 * VY;
    if (tw > 500) y = yO + t * 0.02 * VY;
    if (F) y = yO + (L - c2x - c2w) * 0.02 * VY;
    double x = X0 + (L - rR) * HX;
    if (tw > 500) x = X0 + (L - t) * HX;
    if (F) x = X0 + (c2x + c2w) * HX;
    lin(X0 + L * HX, yO, x, y);
    lin(X0 + L * HX, yO + d * VY, x, y + d * VY);
  }

  // The bottom ordinate.
  const double xP = X0 + L * HX;
  if (w.wejscie().opcje.checked("cb_TankBottomOrdinate")) {
    Pioro::rodzaju(w, koment).linia({xP, yB, 0}, {xP + 0.4 * k, yB, 0});
    w.symb_rzedna(xP + 0.1 * k, yB, format_fixed(n.dno.s2 - hi / 1000, 2, separator_), true, true, false);
  }

  // Right wall, cut by the outlet when there is one.
  const double xw = xP - t * HX;
  if (A) {
    lin(xP, yT - rR * HX, xP, yB + rB * HX);
    if (Q) lin(xw, yT - rR * HX - t * VY, xw, yB + rB * HX + t * VY);
  } else {
    if (ho > 0) {
      if (yO + d * VY < yT - rR * HX) lin(xP, yT - rR * HX, xP, yO + d * VY);
      if (Q) lin(xw, yT - rR * HX - t * VY, xw, yO + d * VY);
    }
    const double y2 = ho > 0 ? (przekroj ? yO + d * VY : yO) : yT - rR * HX;
    lin(xP, y2, xP, yB + rB * HX);
    if (Q) lin(xw, y2, xw, yB + rB * HX + t * VY);
  }

  // Lower corners and bottom.
  if (rB != 0) {
    luk(X0 + (L - rB) * HX, yB + rB * HX, rB * HX, 270, 0);
    if (Q) luk(X0 + (L - rB) * HX - t * HX, yB + rB * HX + t * VY, rB * HX, 270, 0);
  }
  lin(X0 + (L - rB) * HX, yB, X0 + rB * HX, yB);
  if (Q) lin(X0 + (L - rB) * HX - t * HX, yB + t * VY, X0 + rB * HX + t * HX, yB + t * VY);
  if (rB != 0) {
    luk(X0 + rB * HX, yB + rB * HX, rB * HX, 180, 270);
    if (Q) luk(X0 + rB * HX + t * HX, yB + rB * HX + t * VY, rB * HX, 180, 270);
  }

  // Supports.
  const double sh = os.base1_height;
  const auto podpora = [&](double xa, double xb) {
    lin(xa, yB, xa, yB - sh * VY);
    lin(xb, yB, xb, yB - sh * VY);
    lin(xa, yB - sh * VY, xb, yB - sh * VY);
  };
  if (os.base1_width != 0)
    podpora(X0 + os.base1_distance_from_left * HX,
            X0 + (static_cast<double>(os.base1_distance_from_left) + os.base1_width) * HX);
  if (os.base2_width != 0)
    podpora(X0 + (L - os.base2_distance_from_right) * HX,
            X0 + (L - os.base2_distance_from_right - os.base2_width) * HX);

  // Basement: as wide as the tank and as long as its width or its length.
  if (os.basement_height != 0) {
    double bw = os.basement_width, bl = os.basement_length;
    if (bw == 0)
      bw = W;
    else if (bl == 0)
      bl = bw;
    if (bl == 0) bl = L;
    const double xa = X0 + (L - bl) / 2 * HX, xb = X0 + (L + bl) / 2 * HX;
    const double ya = yB - sh * VY, yb = yB - (sh + os.basement_height) * VY;
    lin(xa, ya, xa, yb);
    lin(xb, ya, xb, yb);
    lin(xa, ya, xb, ya);
    lin(xa, yb, xb, yb);
  }
}

void SymboleRysunku::plan_osadnika(DXF_Writer& w, const mat_osadnik& os, bool okragly, double L, double odl,
                                   double y_, double kat_, double HX, double VY) {
  const Pioro p = Pioro::rodzaju(w, obi);
  const Point3D srodek{odl, y_, 0};
  const auto obr = [&](double x, double y) { return wspl_obrot(srodek, {x, y, 0}, kat_); };
  const auto lin = [&](double x1, double y1, double x2, double y2) { p.linia(obr(x1, y1), obr(x2, y2)); };
  const auto luk = [&](double x, double y, double R, double od, double do_) {
    p.luk(obr(x, y), R, kat_planu(kat_, od), kat_planu(kat_, do_));
  };
  const double X0 = odl, W = os.width;
  if (okragly) {
    p.okrag(obr(X0 + W / 2 * HX, y_), W / 2 * VY);
  } else {
    const double half = W / 2 * VY, r = os.r_bottom * HX, xL = X0 + L * HX;
    for (const double px : {static_cast<double>(os.partition1_left), static_cast<double>(os.partition2_left)})
      if (px != 0) lin(X0 + px * HX, y_ - half, X0 + px * HX, y_ + half);
    lin(X0, y_ - half + r, X0, y_ + half - r);
    luk(X0 + r, y_ + half - r, r, 90, 180);
    luk(X0 + r, y_ - half + r, r, 180, 270);
    lin(X0 + r, y_ + half, xL - r, y_ + half);
    luk(xL - r, y_ + half - r, r, 0, 90);
    lin(xL, y_ + half - r, xL, y_ - half + r);
    lin(X0 + r, y_ - half, xL - r, y_ - half);
    luk(xL - r, y_ - half + r, r, 270, 360);
  }
  for (const mat_osadnik_wlaz& wl : os.wlazy) {
    if (wl.width == 0) continue;
    const double cx = wl.distance_from_left, cw = wl.width;
    if (wl.length != 0) {
      const double xa = X0 + cx * HX, xb = X0 + (cx + wl.length) * HX;
      const double ya = y_ - cw / 2 * VY, yb = y_ + cw / 2 * VY;
      lin(xa, ya, xa, yb);
      lin(xa, yb, xb, yb);
      lin(xa, ya, xb, ya);
      lin(xb, ya, xb, yb);
    } else {
      p.okrag(obr(X0 + (cx + cw / 2) * HX, y_), cw / 2 * VY);
    }
  }
  if (os.basement_height != 0) {
    const double bw = os.basement_width, bl = os.basement_length;
    if (bl == 0 && bw != W) {
      p.okrag(obr(X0 + W / 2 * HX, y_), bw / 2 * VY);
    } else {
      const double xa = X0 + (L - bl) / 2 * HX, xb = X0 + (L + bl) / 2 * HX;
      const double h = (W / 2 + (bw - W) / 2) * VY;
      lin(xa, y_ - h, xa, y_ + h);
      lin(xb, y_ - h, xb, y_ + h);
      lin(xa, y_ + h, xb, y_ + h);
      lin(xa, y_ - h, xb, y_ - h);
    }
  }
}

}  // namespace zen

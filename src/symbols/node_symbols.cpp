// The node objects that are neither fittings nor manholes, tanks or
// buildings: the open reservoir, the wall transition, the cabinet, the ditch
// and the stack.
#include "drawing/dxf_writer.h"
#include "model/number_forms.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "symbols/pen.h"
#include "symbols/symbols.h"

#include <algorithm>

namespace zen {

using namespace rodzaj_linii;

namespace {

// The horizontal factor of the node before `wez` (node 0's own for node 0).
double czynnik_przed(const odcinek& o, std::uint16_t wez) { return o.wezly[wez == 0 ? 0 : wez - 1u].jedn_na_metr; }

}  // namespace

// In plan the node is a circle one metre across. In side view it is an open box on the ground with
// a two-wall outlet that drops and bends into the neighbouring section.
void SymboleRysunku::reservoir(DXF_Writer& w, std::uint16_t tab, std::uint16_t wez, bool z_boku) {
  const Wezel z = wezel_profilu(w, tab, wez);
  const double hp = z.o.skala_x, vf = z.vf;
  if (!z_boku) {
    Pioro::rodzaju(w, obi_symb).okrag({z.n.poz_schematu.x, z.n.poz_schematu.y, 0}, 0.5 * hp);
    return;
  }
  const double x0 = z.n.odl * hp + z.o.x0_rys;
  const double g = vf * (z.n.ter_obl.s1 - z.L);
  const double d = z.n.fi.s1 / 1000, glebokosc = z.n.zag.s2;
  // The outlet bends forward along the route, except at the last node, where only the section
  // behind is left to join.
  const double b = wez + 1u == z.o.wezly.size() ? -1 : 1;
  // A box one metre wide standing 1.5 m above the ground, with its water line.
  Pioro::rodzaju(w, obi_symb).prostokat({x0 - 0.5 * hp, g + 1.5 * vf, 0}, 1.0 * hp, 1.5 * vf);
  Pioro::mieszane(w, koment, obi_symb).linia({x0 - 0.5 * hp, g + 1.05 * vf, 0}, {x0 + 0.5 * hp, g + 1.05 * vf, 0});
  w.poziom_wody({x0 - 0.1 * hp, g + 1.05 * vf, 0}, true);
  // The outlet goes down from the ground and bends towards side b.
  const Pioro r = Pioro::rodzaju(w, rura);
  // Each bend's centre lies one radius above the wall it must meet, so the outer arc ends at depth
  // `glebokosc` and the inner one d higher. With d = 0.2 the radii are 0.3 and 0.1 times hp around
  // the shared xc.
  const double y1 = g - vf * glebokosc + (d + 0.1) * hp;
  const double y2 = g - vf * (glebokosc - d) + 0.1 * hp;
  const double xc = x0 + b * (d / 2 + 0.1) * hp;
  // The quarter arc is mirrored with b: 180 to 270 degrees for b = 1, 270 to 360 for b = -1.
  const double od = 225 - 45 * b, do_ = 315 - 45 * b;
  r.linia({x0 - b * d / 2 * hp, y1, 0}, {x0 - b * d / 2 * hp, g, 0});
  r.luk({xc, y1, 0}, (d + 0.1) * hp, od, do_);
  r.linia({x0 + b * d / 2 * hp, y2, 0}, {x0 + b * d / 2 * hp, g, 0});
  r.luk({xc, y2, 0}, 0.1 * hp, od, do_);
}

// The symbol size sets the sleeve's width in both views; its height follows the pipe in side view
// and the symbol size in plan.
void SymboleRysunku::przejscie(DXF_Writer& w, std::uint16_t tab, std::uint16_t wez, bool z_boku) {
  const Wezel z = wezel_profilu(w, tab, wez);
  const double Dm = z.Dm();
  const double s = srednica_symbolu(z.D1 / 1000 * z.vf, z_boku);
  // Dividing by vf takes the vertical scale out again, so that the width can be multiplied by the
  // horizontal factor of either view.
  const double d = s / z.vf;
  if (z_boku) {
    // A narrow sleeve one and a half pipe diameters tall, centred on the pipe.
    const double hn = z.n.jedn_na_metr, xn = z.o.x0_rys + z.n.x_rys;
    // The axis is taken from the lower invert and the larger diameter. For Dm = 0.2 it lies 0.1
    // above that invert, and the sleeve reaches 0.15 to each side of it.
    const double ya = z.vf * (std::min(z.n.dno.s1, z.n.dno.s2) - z.L + Dm / 2);
    Pioro::rodzaju(w, obi).prostokat({xn - 0.125 * d * hn, ya + 0.75 * Dm * z.vf, 0}, 0.25 * d * hn, 1.5 * Dm * z.vf);
    return;
  }
  const Point3D& P = z.n.poz_schematu;
  const double dx = 0.125 * d * z.hv, dy = 0.25 * d * z.hv;
  Pioro::rodzaju(w, rura).prostokat(P.x - dx, P.y - dy, P.x + dx, P.y + dy, Obrot{{P.x, P.y, 0}, P.z});
}

// `x` is already in drawing units, while `wys` is a height that is still multiplied by vf here.
// The diameters are in millimetres, and a negative one means no pipe on that side.
void SymboleRysunku::szafka(DXF_Writer& w, std::uint16_t tab, std::uint16_t wez, double x, double /*y*/,
                            double wys, double fi_l, double fi_r, bool z_boku) {
  const Wezel z = wezel_profilu(w, tab, wez);
  const Pioro r = Pioro::rodzaju(w, rura);
  if (!z_boku) {
    // 0.25 m along the route and 0.6 m across.
    const Point3D& P = z.n.poz_schematu;
    r.prostokat(P.x - 0.125 * z.hv, P.y - 0.3 * z.hv, P.x + 0.125 * z.hv, P.y + 0.3 * z.hv, Obrot{{P.x, P.y, 0}, P.z});
    return;
  }
  // A zero diameter borrows the other side's, a negative one included: 0 and -1 become -1 and -1,
  // and no pipe is drawn.
  if (fi_l == 0) fi_l = fi_r;
  if (fi_r == 0) fi_r = fi_l;
  const double vf = z.vf, hn = z.n.jedn_na_metr, hb = czynnik_przed(z.o, wez);
  // Without a left pipe the box is scaled by the node's own factor instead of the one before it.
  const double hx = fi_l < 0 ? hn : hb;
  const double w2 = pojedyncza_linia_ ? 0 : 1;
  // The box stands 0.5 m above the surface.
  Pioro::rodzaju(w, obi).prostokat({x - 0.125 * hx, (wys + 1.0) * vf, 0}, 0.25 * hx, 0.5 * vf);
  const double szafka_y = (wys + 0.5) * vf;
  // The pipes rise into the box from their inverts, each on its own side.
  const auto rura_do_szafki = [&](double v, double kierunek, double h, double dno, double od, double do_) {
    // The smaller factor sizes the radii, because an arc is a true circle even where the two
    // scales differ.
    const double m = std::min(vf, h), g = vf * (dno - z.L);
    const double dol = g + 3 * v * m, gora = g + v * vf + 2 * v * m;
    r.linia({x + kierunek * 0.05 * h, dol, 0}, {x + kierunek * 0.05 * h, szafka_y, 0});
    r.linia({x + kierunek * 0.04 * h, dol, 0}, {x + kierunek * 0.04 * h, szafka_y, 0});
    if (!pojedyncza_linia_) r.linia({x + kierunek * (0.05 * h + v * h), gora, 0}, {x + kierunek * (0.05 * h + v * h), szafka_y, 0});
    r.linia({x + kierunek * (0.06 * h + w2 * v * h), gora, 0}, {x + kierunek * (0.06 * h + w2 * v * h), szafka_y, 0});
    const double xc = x + kierunek * (3 * v + 0.05) * h;
    r.luk({xc, dol, 0}, 3 * v * m, od, do_);
    if (!pojedyncza_linia_) r.luk({xc, gora, 0}, 2 * v * m, od, do_);
  };
  if (fi_l / 1000 >= 0) rura_do_szafki(fi_l / 1000, -1, hb, z.n.dno.s1, 270, 0);
  if (fi_r / 1000 >= 0) rura_do_szafki(fi_r / 1000, 1, hn, z.n.dno.s2, 180, 270);
}

// The cross-section of the ditch: bottom mark, water, then the banks. Everything left of the node
// is scaled by the factor before it, everything right of it by its own.
void SymboleRysunku::rowek(DXF_Writer& w, std::uint16_t wez) {
  const Wezel z = wezel_rysowany(w, wez);
  const double zb = liczba(z, 0, "bottom_ordinate"), Wt = liczba(z, 1, "width_top");
  const double Wb = liczba(z, 2, "width_bottom"), e = liczba(z, 3, "bottom_hor_corr");
  const double woda = liczba(z, 4, "water_level");
  const double vf = z.vf, k = z.k, hn = z.n.jedn_na_metr, hb = czynnik_przed(z.o, wez);
  // Lengths laid beside a mark are sheet millimetres: they follow the drawing unit.
  const double mm = k / 1000;
  const double x = z.o.x0_rys + z.n.x_rys;
  // The water symbol moves off the centre only at the ends of the profile, to the left at the
  // first node and to the right at the last. In a profile of one node the last wins.
  double b = wez == 0 ? -1 : 0;
  if (wez + 1u == z.o.wezly.size()) b = 1;
  const double E = e * hb;
  const double gl = vf * (z.n.ter_obl.s1 - z.L), gr = vf * (z.n.ter_obl.s2 - z.L), yb = vf * (zb - z.L);
  const double r = (Wt - Wb) / 2;
  // The share of the left bank's height that is under water, 0 when the bank has no height. It
  // places the water line's ends on the slopes: depth 1 and water 0.4 give f = 0.4, and with
  // widths 2 and 1 the half width is 0.5 + 0.4 * 0.5 = 0.7.
  const double f = gl != yb ? woda / ((gl - yb) / vf) : 0;
  const auto znak = [&](double xm, double ym, double rzedna) {
    w.symb_rzedna(xm, ym, format_fixed(rzedna, 2, separator_), true, true, false);
  };
  znak(x + E + Wb / 2 * mm, yb, zb);
  const Pioro lustro = Pioro::rodzaju(w, koment);
  // A level of exactly 111 leaves out the water symbol, its mark and its line. A level of 0 still
  // draws the symbol and the line, but no second mark on the bottom.
  if (woda != 111) {
    const double yw = vf * (zb + woda - z.L);
    if (gl - yb >= woda * vf) {
      w.poziom_wody({x + (1 - f) * E + 0.2 * b * Wb * hn, yw, 0}, true);
      if (woda != 0) znak(x + E + Wb / 2 * hn + 0.1 * mm, yw, zb + woda);
      if (woda > 0)
        lustro.linia({x - Wb / 2 * hb + (1 - f) * E - f * r * hb, yw, 0}, {x + Wb / 2 * hn + (1 - f) * E + f * r * hn, yw, 0});
      else
        lustro.linia({x - Wb / 2 * hb + E, yw, 0}, {x + Wb / 2 * hn + E, yw, 0});
    } else {
      // Water above the banks: a short line around the node.
      w.poziom_wody({x - 0.1 * k, yw, 0}, true);
      if (woda != 0) znak(x + 0.1 * mm, yw, zb + woda);
      lustro.linia({x - 0.2 * k, yw, 0}, {x + 0.2 * k, yw, 0});
    }
  }
  const Pioro t = Pioro::rodzaju(w, ter);
  // The horizontal correction moves both bottom corners by the same E while the bank tops stay in
  // place, so the banks get unequal slopes.
  const Point3D dno_l{x - Wb / 2 * hb + E, yb, 0}, dno_p{x + Wb / 2 * hn + E, yb, 0};
  t.linia({x - Wt / 2 * hb, gl, 0}, dno_l);
  t.linia(dno_l, dno_p);
  t.linia({x + Wt / 2 * hn, gr, 0}, dno_p);
}

// In side view the stack stands on a short stub of the connecting pipe, which reaches 1.5 stack
// diameters from the axis. In plan it is a circle only.
void SymboleRysunku::pion(DXF_Writer& w, std::uint16_t tab, std::uint16_t wez, bool z_boku) {
  const Wezel z = wezel_profilu(w, tab, wez);
  const double p = liczba(z, 0, "diameter") / 1000, H = liczba(z, 1, "height");
  const double Hr = liczba(z, 2, "heigth_above_roof");
  const bool dach = surowy(z, 3) == "1", wywiewka = surowy(z, 4) == "1";
  const bool kolano = surowy(z, 5) == "1", rewizja = surowy(z, 6) == "1";
  if (!z_boku) {
    const Point3D& P = z.n.poz_schematu;
    Pioro::mieszane(w, dno_wyk, rura).okrag({P.x, P.y, 0}, p * z.hv / 2);
    return;
  }
  const double vf = z.vf, B = z.n.jedn_na_metr, x = z.o.x0_rys + z.n.x_rys;
  const bool ostatni = wez + 1u == z.o.wezly.size();
  const double o = (ostatni ? z.D0 : z.D1) / 1000;
  const double t = vf * ((ostatni ? z.n.dno.s2 : z.n.dno.s1) - z.L);
  // Multiplying x offsets by u mirrors the whole foot at the last node, where the stub points back
  // along the route.
  const double u = ostatni ? -1 : 1;
  // The height counts from the top of the connecting pipe: o = 0.1 and H = 3 put the stack's top
  // 3.1 above the invert.
  const double yT = t + (o + H) * vf;
  const Pioro r = Pioro::rodzaju(w, rura);
  const auto L = [&](double x1, double y1, double x2, double y2) { r.linia({x1, y1, 0}, {x2, y2, 0}); };
  if (wywiewka) {
    L(x - p * B, yT, x, yT + 0.05 * vf);
    L(x + p * B, yT, x, yT + 0.05 * vf);
  }
  if (dach) {
    // The roof line falls by 0.4 across the stack, so starting 0.2 lower makes it cross the axis
    // exactly Hr below the top.
    const double yR = t + (o + H - Hr - 0.2) * vf;
    L(x - 0.3 * B, yR + 0.4 * vf, x + 0.3 * B, yR);
    // The dimension appears only when the height was entered; Hr alone cannot tell, as it may hold
    // the default.
    if (!surowy(z, 2).empty()) w.wymiar({x + 0.4 * z.k, t + (o + H - Hr) * vf, 0}, Hr, true, true, true, 15);
  }
  if (!pojedyncza_linia_) {
    // With an elbow the walls start higher, at 2 and 1.5 pipe diameters above the invert, where
    // the slanted walls below end.
    L(x + u * p / 2 * B, kolano ? t + 2 * o * vf : t + o * vf, x + u * p / 2 * B, yT);
    L(x - u * p / 2 * B, kolano ? t + 1.5 * o * vf : t, x - u * p / 2 * B, yT);
    if (kolano && rewizja) {
      L(x, t + o * vf, x - u * p / 2 * B, t + o * vf);
      L(x - u * p / 2 * B, t + o * vf, x - u * p / 2 * B, t);
      L(x + 1.5 * u * p * B, t, x - 0.5 * u * p * B, t);
      L(x - u * p / 2 * B, t + 1.5 * o * vf, x, t + o * vf);
      L(x + u * p / 2 * B, t + 2 * o * vf, x + 1.5 * u * p * B, t + o * vf);
    } else if (kolano) {
      L(x + 1.5 * u * p * B, t, x + u * p * B, t);
      L(x - u * p / 2 * B, t + 1.5 * o * vf, x + u * p * B, t);
      L(x + u * p / 2 * B, t + 2 * o * vf, x + 1.5 * u * p * B, t + o * vf);
    } else {
      L(x - u * p / 2 * B, t, x + 1.5 * u * p * B, t);
      L(x + u * p / 2 * B, t + o * vf, x + 1.5 * u * p * B, t + o * vf);
      if (rewizja) L(x - u * (p / 2 * B + 0.02 * z.k), t + o * vf, x - u * (p / 2 * B + 0.02 * z.k), t);
    }
    return;
  }
  // The ordinate mode puts the single line on the invert, the axis or the top. With o = 0.1 and q
  // = 1 it runs 0.05 above the invert, and an elbow lifts the foot of the stack to 0.1, where the
  // slant ends.
  const double m = 1, q = std::clamp<int>(z.o.rzedna, 0, 2);
  const double yL = t + m * q * o / 2 * vf;
  L(x, yL + (kolano ? o / 2 * vf : 0), x, yT);
  if (rewizja || !kolano) L(x + 1.5 * u * p * B, yL, x, yL);
  if (kolano) L(x + 1.5 * u * p * B, yL, x, t + (m * q + 1) * o / 2 * vf);
}

}  // namespace zen

// A building at a node and what stands in it or on it: the side it stands
// on, its floor slabs, footing, walls and roof in the profile, its wall line
// in the plan; then the water-meter set or the building entry with the
// service pipe, the gutter with its downpipe, or the cabinet on the wall.
#include "configuration/option_store.h"
#include "drawing/dxf_writer.h"
#include "drawing/geometry.h"
#include "model/cell_codec.h"
#include "model/encoding.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "symbols/building_levels.h"
#include "symbols/pen.h"
#include "symbols/symbols.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zen {

using namespace rodzaj_linii;

namespace {

constexpr std::size_t kOslon = 10;

double tg(double stopnie) { return std::tan(stopnie * std::numbers::pi / 180); }

}  // namespace

// What the building and its attachments share, computed once per call.
struct SymboleRysunku::Budynek {
  Budynek(const odcinek& o_, const wezel& n_, std::uint16_t tab_, std::uint16_t wez_, bool z_boku_, bool kierunek_)
      : o(o_), n(n_), tab(tab_), wez(wez_), z_boku(z_boku_), kierunek(kierunek_), ob(male_litery(n_.obiekt)) {}
  const odcinek& o;
  const wezel& n;
  std::uint16_t tab, wez;
  bool z_boku, kierunek;
  std::string ob;  // the keyword, lower-cased
  // The items: depths, lengths and heights in metres, angles in degrees.
  double D0 = 0, FL = 0, FT = 0, KH = 0, RS = 0, WT = 0, FW = 0, FH = 0, PA = 0, OF = 0, V2 = 0;
  bool RF = false, Z0 = false, M = false, E = false, ME = false;
  // Drawing factors and the building's place: s is +1 before the node, -1 after it.
  double V = 0, k = 0, hf = 0, Hp = 0, cmp = 0, XN = 0, Sp = 0, Sn = 0, s = 1, Sa = 0, Sb = 0;
  double G = 0, YT = 0, FIV = 0, DN = 0, D = 0, yF = 0, Hr = 0;
  double Lmin = 100000, Ltop = 0;
  bool pierwszy = false, ostatni = false;
  PoziomyStropow poziomy;
};

double SymboleRysunku::liczba_budynku(const Budynek& b, int idx, int poziom, std::string_view klucz) const {
  const std::string t = wyciag_var(program_, static_cast<std::int8_t>(idx), b.tab, b.wez, false,
                                   static_cast<std::uint8_t>(poziom), separator_);
  const std::string_view c = trim_blanks(t);
  if (const auto v = parse_real(c, separator_)) return *v;
  if (const auto v = parse_real_any(c)) return *v;
  throw std::runtime_error("parametr \"" + std::string(klucz) + "\" obiektu \"" + b.n.obiekt +
                           "\" nie jest liczbą: \"" + t + "\"");
}

void SymboleRysunku::budynek(DXF_Writer& w, RysunekProfilu& r, std::uint16_t tab, std::uint16_t wez, bool z_boku,
                             bool kierunek) {
  const Wezel z = wezel_profilu(w, tab, wez);
  const odcinek& o = z.o;
  const wezel& n = z.n;
  Budynek b(o, n, tab, wez, z_boku, kierunek);
  const std::string& ob = b.ob;
  const auto flaga = [&](int idx) {
    return trim_blanks(wyciag_var(program_, static_cast<std::int8_t>(idx), tab, wez, false, 1, separator_)) == "1";
  };
  b.D0 = liczba_budynku(b, 0, 1, "basement_bottom_depth");
  b.FL = liczba_budynku(b, 2, 1, "floor_length");
  b.FT = liczba_budynku(b, 3, 1, "floor_thickness");
  b.KH = liczba_budynku(b, 4, 1, "wall_height");
  b.RF = flaga(5);
  b.RS = liczba_budynku(b, 6, 1, "roof_slope");
  b.Z0 = flaga(7);
  b.WT = liczba_budynku(b, 8, 1, "wall_thickness");
  b.FW = liczba_budynku(b, 9, 1, "basement_thickness");
  b.FH = liczba_budynku(b, 10, 1, "basement_height");
  b.PA = liczba_budynku(b, 11, 1, "pipe_wall_angle");
  b.M = ob.find("zestaw wodomierzowy") != std::string::npos;
  b.E = ob.find("wejscie do budynku") != std::string::npos;
  b.ME = b.M || b.E;
  b.OF = b.ME ? liczba_budynku(b, 1, 2, "horizontal_offset") : 0;
  b.V2 = b.ME ? liczba_budynku(b, 0, 2, "protect_pipe_diameter") / 1000
         : ob == "rynna" ? liczba_budynku(b, 0, 2, "diameter") / 1000
                         : 0;

  const skale& sk = w.stan().skale_rysunku;
  b.V = sk.pion;
  b.k = sk.na_cm_x;
  b.hf = sk.poziom;
  b.Hp = o.skala_x;
  b.cmp = o.poziom_wart;
  b.XN = o.x0_rys + n.x_rys;
  b.pierwszy = wez == 0;
  b.ostatni = wez + 1u == o.wezly.size();
  b.Sn = n.jedn_na_metr;
  b.Sp = o.wezly[b.pierwszy ? 0 : wez - 1u].jedn_na_metr;
  // After the node for a positive floor length, or at the last node with the
  // default -1.5; before it otherwise.
  b.s = b.FL > 0 || std::isnan(b.FL) || (b.ostatni && b.FL == -1.5) ? -1 : 1;
  const bool po = b.s < 0;
  b.Sa = po ? b.Sp : b.Sn;
  b.Sb = po ? b.Sn : b.Sp;
  const bool do_projektowanego = w.wejscie().opcje.checked("cb_CalculateDepthToProjGroundLevel");
  const dwie_wart& teren = do_projektowanego ? n.terp_obl : n.ter_obl;
  b.G = po ? teren.s2 : teren.s1;
  b.YT = (b.G - b.cmp) * b.V;
  const double fi_mm = po ? fi(o, static_cast<long>(wez) - 1, Strona::s1) : fi(o, wez, Strona::s1);
  b.FIV = fi_mm / 1000 * b.V;
  b.DN = (po ? n.dno.s2 : n.dno.s1) - b.cmp;

  b.poziomy = poziomy_stropow(surowy(z, 1).empty() ? std::string("0") : surowy(z, 1), b.G, separator_);
  const auto& L = b.poziomy.poziomy;
  const double Level0 = L.front().rzedna;

  // The footing's depth below the ground: given (from the reference floor
  // when asked), or down from the invert and always below the lowest slab.
  if (b.D0 != 0) {
    b.D = b.D0;
    if (b.Z0 && b.poziomy.odniesienie >= 0)
      b.D = b.D0 - ((L[static_cast<std::size_t>(b.poziomy.odniesienie)].rzedna - b.cmp) - b.YT / b.V);
  } else {
    b.D = teren.s1 - n.dno.s1 + 0.6;
    if (b.YT - (b.D - b.FH) * b.V > (Level0 - b.FT - b.cmp) * b.V) b.D = (b.YT / b.V - (Level0 - b.cmp)) + 2 * b.FH;
  }
  b.yF = b.YT - b.D * b.V;
  if (w.wejscie().widok == WidokRysunku::profil) r.ustaw_koniec_opisu(wez, b.yF);

  // The slabs' running levels, drawn in side view.
  const bool stropy = !(!b.poziomy.podane && b.FL == -1.5);
  if (stropy) {
    for (const PoziomStropu& p : L) {
      if (n.dno.s1 < b.Lmin && p.rzedna < b.Lmin) b.Lmin = p.rzedna;
      b.Ltop = p.rzedna;
    }
  } else {
    b.Ltop = Level0;
  }
  const double R = b.RF ? tg(b.RS) * b.WT / 2 : 0;
  b.Hr = std::max(1 * b.V, (b.Ltop - b.cmp) * b.V - b.YT);

  const Pioro p = Pioro::rodzaju(w, obi);
  const auto lin = [&](double x1, double y1, double x2, double y2) { p.linia({x1, y1, 0}, {x2, y2, 0}); };
  if (z_boku) {
    const double XN = b.XN, V = b.V, k = b.k, s = b.s, FW = b.FW, FH = b.FH, WT = b.WT, yF = b.yF;
    lin(XN - FW / 2 * b.Sp, yF, XN + FW / 2 * b.Sn, yF);
    if (b.D0 != 0) {
      const double me = b.ME ? 1 : 0;
      Pioro::rodzaju(w, koment).linia({XN - (FW / 2 * b.Sa + 0.05 * k) * s, yF, 0},
                                      {XN - (FW / 2 * b.Sa + 1.4 * k) * s, yF, 0});
      w.symb_rzedna(XN - (FW / 2 * b.Sa + 0.7 * k) * s - s * 0.2 * me * k - 0.5 * k, yF,
                    format_fixed(b.YT / V + b.cmp - b.D, 2, separator_), true, true, false);
    }
    if (stropy) {
      const double x1 = XN - s * WT / 2 * b.Sb, x2 = x1 - s * std::abs(b.FL) * b.Sb;
      for (std::size_t i = 0; i < L.size(); ++i) {
        const double y = (L[i].rzedna - b.cmp) * V;
        lin(x1, y, x2, y);
        const double yd = (L[i].rzedna - b.cmp - b.FT) * V;
        if (b.FT > 0 || std::isnan(b.FT)) lin(x1, yd, x2, yd);
        if (!L[i].opis) continue;
        const std::string t = format_fixed(L[i].rzedna, 2, separator_);
        const bool zero = static_cast<int>(i) == b.poziomy.odniesienie;
        w.symb_rzedna(x1 - (s * 0.5 + 0.7 + (b.ME ? 0.2 : 0)) * s * k, y, zero ? "0=" + t : t, true, true, false);
      }
    }
    // Footing sides and top, wall faces up to the roof line.
    const double xl = XN - FW / 2 * b.Sp, xr = XN + FW / 2 * b.Sn, yG = yF + FH * V;
    lin(xl, yF, xl, yG);
    lin(xr, yF, xr, yG);
    lin(xl, yG, XN - WT / 2 * b.Sp, yG);
    lin(xr, yG, XN + WT / 2 * b.Sn, yG);
    const double yD = b.YT + b.Hr;
    lin(XN - WT / 2 * b.Sp, yG, XN - WT / 2 * b.Sp, yD + (s * R + b.KH) * V);
    lin(XN + WT / 2 * b.Sn, yG, XN + WT / 2 * b.Sn, yD + (b.KH - s * R) * V);
    if (b.RF) {
      const double t1 = tg(b.RS) * (WT / 2 + 0.4), t2 = tg(b.RS) * (WT / 2 + std::abs(b.FL));
      const Point3D Pe{XN + s * (WT / 2 + 0.4) * b.Sa, yD + (b.KH - t1) * V, 0};
      const auto Pf = [&](double S) {
        return Point3D{XN - s * (WT / 2 + std::abs(b.FL)) * S, yD + (b.KH + t2) * V, 0};
      };
      if (b.Sp == b.Sn) {
        p.linia(Pe, Pf(b.Sa));
      } else {
        const Point3D os{XN, yD + b.KH * V, 0};
        p.linia(Pe, os);
        p.linia(Pf(b.Sb), os);
      }
    }
  } else {
    // The wall across the pipe at the pipe's angle, 0.7 m each side of the node.
    const Point3D P0{n.poz_schematu.x, n.poz_schematu.y, 0};
    const Point3D Px{P0.x + 0.7 * b.hf, P0.y, 0};
    p.linia(wspl_obrot(P0, Px, n.poz_schematu.z + b.PA - 180), wspl_obrot(P0, Px, n.poz_schematu.z + b.PA));
  }
  przylacza_budynku(w, r, b);
}

void SymboleRysunku::przylacza_budynku(DXF_Writer& w, RysunekProfilu& r, Budynek& b) {
  const Pioro rura_p = Pioro::rodzaju(w, rura);
  const auto lin = [&](double x1, double y1, double x2, double y2) { rura_p.linia({x1, y1, 0}, {x2, y2, 0}); };
  const double s = b.s, V = b.V, XN = b.XN, WT = b.WT, FIV = b.FIV;
  const Point3D P0n{b.n.poz_schematu.x, b.n.poz_schematu.y, 0};
  const double kier = b.n.poz_schematu.z;

  if (b.ME) {
    if (b.Ltop == 0) b.Ltop = b.G;
    if (b.Lmin == 100000) b.Lmin = b.Ltop;
    const double fi2 = std::max(fi(b.o, b.wez, Strona::s1), fi(b.o, static_cast<long>(b.wez) + 1, Strona::s1));
    const double SYM = srednica_symbolu(fi2 / 1000 * V, b.z_boku);
    const double O1 = pojedyncza_linia_ ? 1 : 0, PM = std::clamp<int>(b.o.rzedna, 0, 2);
    const double A = b.z_boku ? 0 : kier;
    double Xm = 0, Ym = 0, Xw = 0;
    Point3D P0 = P0n;
    if (!b.z_boku) {
      const double B = s < 0 ? 0 : 180;
      if (std::abs(b.OF) < 1.5 - 1.5 * SYM / b.hf)
        rura_p.linia(P0n, wspl_obrot(P0n, {P0n.x + 1.5 * b.hf - 1.5 * SYM - s * b.OF * b.hf, P0n.y, 0}, B + kier));
      P0 = wspl_obrot(P0n, {P0n.x + 1.5 * b.hf - s * b.OF * b.hf, P0n.y, 0}, B + kier);
      Xm = P0.x;
      Ym = P0.y;
    } else {
      Ym = (b.Lmin - b.cmp + 0.8) * V;
      Xw = XN - s * WT / 2 * b.Sb;
      Xm = Xw - s * 0.7 * b.Sb - s * 1.5 * SYM + b.OF * b.Sa;
    }
    if (b.M) {
      const double y = b.z_boku ? Ym + 0.5 * FIV : Ym;
      const auto pt = [&](double x) { return b.z_boku ? Point3D{x, y, 0} : wspl_obrot(P0, {x, y, 0}, A); };
      const Point3D a = pt(Xm - 2 * s * SYM), c = pt(Xm - SYM), m = pt(Xm), d = pt(Xm + SYM);
      zawor(w, a.x, a.y, A, true, b.z_boku, b.wez);
      zawor(w, c.x, c.y, A, false, b.z_boku, b.wez);
      wodomierz(w, m.x, m.y, A, b.z_boku, b.wez);
      zawor(w, d.x, d.y, A, false, b.z_boku, b.wez);
    }
    if (b.z_boku) {
      // The service pipe from inside the building down to the profile's pipe.
      Xm = Xw - s * 0.7 * b.Sb + b.OF * b.Sa;
      const double Ey = Ym + O1 * PM * FIV / 2;
      const double x0 = b.E && s * b.OF > 0 ? Xw - s * 0.2 * b.Sb : Xm;
      const double x1 = Xm + s * 0.4 * b.Sb, x2 = x1 + s * FIV / V * b.Sb;
      const bool dwie = !pojedyncza_linia_;
      lin(x0, Ey, x1, Ey);
      if (dwie) lin(x0, Ey + FIV, x2, Ey + FIV);
      const double Yf = b.DN * V + O1 * PM * FIV / 2;
      if (dwie) lin(x2, Ey + FIV, x2, b.DN * V + FIV);
      lin(x1, Ey, x1, Yf);
      const double V2 = b.V2;
      const double xa = x1 + s * b.Sb * (V2 - ((1 - O1) * (V2 - FIV / V) / 2 + O1 * V2 / 2));
      const double xb = xa - s * V2 * b.Sb;
      if (V2 > 0) {
        const Pioro oslona = Pioro::rodzaju(w, kOslon);
        const double yb = b.DN * V + FIV / 2 + V2 / 2 * V;
        const bool FS = b.poziomy.podane;
        const double yt = FS ? Ym - 0.8 * V : Ym + FIV / 2 + V2 / 2 * V;
        oslona.linia({xa, yb, 0}, {xa, yt, 0});
        oslona.linia({xb, yb - V2 * V, 0}, {xb, FS ? yt : yt - V2 * V, 0});
      }
      // At the profile's end the pipe reaches the node's axis through the wall.
      const auto T = [&](double x) { return (b.pierwszy && x < XN) || (b.ostatni && x > XN); };
      if (T(x1)) lin(XN, Yf, x1, Yf);
      if (dwie && T(x2)) lin(XN, Yf + FIV, x2, Yf + FIV);
      if (V2 > 0 && (b.pierwszy || b.ostatni)) {
        const double Xwf = b.pierwszy ? XN + WT / 2 * b.Sn : XN - WT / 2 * b.Sp;
        const auto U = [&](double x) {
          return (b.pierwszy && x < XN + WT / 2 * b.Sn) || (b.ostatni && x > XN - WT / 2 * b.Sp);
        };
        const double yc = b.DN * V + FIV / 2 - V2 / 2 * V;
        const Pioro oslona = Pioro::rodzaju(w, kOslon);
        if (U(xb)) oslona.linia({Xwf, yc, 0}, {xb, yc, 0});
        if (U(xa)) oslona.linia({Xwf, yc + V2 * V, 0}, {xa, yc + V2 * V, 0});
      }
    }
  }

  if (b.ob == "rynna") {
    const double V2 = b.V2, Tr = r.trim_by(b.tab, b.wez, true, 1);
    if (!b.z_boku) {
      const double zn = b.kierunek ? 1 : -1;
      rura_p.okrag(wspl_obrot(P0n, {P0n.x + s * Tr * b.hf - s * V2 * b.hf, P0n.y, 0}, zn * kier), V2 * V);
    } else {
      const double Dz = b.n.zag.s2, Sa = b.Sa;
      const double yb1 = b.YT - Dz * V + (0.1 + V2) * Sa;
      const double xo = XN + s * (WT / 2 + 0.05) * Sa;
      double yr = b.YT + b.Hr + b.KH * V;
      if (b.RF) yr -= (tg(b.RS) * (WT / 2 + 0.4) + 0.4) * V;
      lin(xo, yb1, xo, yr);
      double gy = 0;
      if (b.RF) {
        const double q = 0.715 - b.RS / 45 * 0.03 + 0.03;
        lin(xo, yr, xo + s * 0.4 * q * Sa, yr + 0.4 * q * V);
        const double gx = xo + s * V2 * Sa;
        gy = yr - tg(b.RS / 2) * V2 * b.Hp;
        lin(gx, gy, gx + s * 0.28 * Sa, gy + 0.28 * V);
        rura_p.luk({gx + s * 0.28 * Sa - 0.05 * V2 * Sa, gy + 0.28 * V + V2 * Sa, 0}, V2 * b.Hp, 180, 360);
      }
      const double od = 225 - 45 * s, do_ = 315 - 45 * s;
      rura_p.luk({XN + s * Tr * Sa, yb1, 0}, (V2 + 0.1) * Sa, od, do_);
      const double xi = XN + s * (WT / 2 + 0.05 + V2) * Sa;
      const double yb2 = b.YT - (Dz - FIV / 1000) * V + 0.1 * Sa;
      lin(xi, yb2, xi, b.RF ? gy : b.YT + b.Hr + b.KH * V);
      rura_p.luk({XN + s * Tr * Sa, yb2, 0}, 0.1 * Sa, od, do_);
    }
  }

  if (b.ob == "szafkb") {
    const double fi1 = fi(b.o, b.wez, Strona::s1);
    szafka(w, b.tab, b.wez, XN + s * (WT / 2 + 0.125) * b.Sa, (b.n.dno.s1 - b.cmp) * V, b.n.ter_obl.s1 - b.cmp,
           -s * fi1, s * fi1, b.z_boku);
  }
}

}  // namespace zen

// The fittings that stand on a pipe: gate valve, valve and check valve, water
// meter, drain, air valve, hydrant, street standpipe and the fitting group, a
// row of fittings named by the codes of the node's parameter list.
#include "model/cell_codec.h"
#include "model/fittings.h"
#include "model/lowercase.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "symbols/pen.h"
#include "symbols/symbols.h"

#include <algorithm>

namespace zen {

using namespace rodzaj_linii;

void SymboleRysunku::zasuwa(DXF_Writer& w, double x, double y, double kat, bool z_boku, std::uint16_t wez) {
  const Wezel z = wezel_rysowany(w, wez);
  const Pioro p = Pioro::rodzaju(w, obi_symb);
  const double s = srednica_symbolu(z.Dm() * z.vf, z_boku);
  const double h = z_boku ? std::max(s, 1.2 * z.Dm() * z.vf) : s;
  if (z_boku) {
    // The street box at the surface and the key down to the valve.
    const double G = powierzchnia(z) * z.vf;
    p.prostokat({x - s / 2, G, 0}, s, 0.6 * s);
    p.linia({x, y, 0}, {x, G - 0.3 * s, 0});
    p.linia({x - 0.3 * s, G - 0.3 * s, 0}, {x + 0.3 * s, G - 0.3 * s, 0});
  }
  const Obrot T{{x, y, 0}, kat};
  // Past 1:1000 the body would be a blot: a short tick stands for it.
  if (skalaX(program_, z.tab, static_cast<std::uint16_t>(z.o.wezly.size())) > 1000) {
    p.linia(T(x, y - 0.05 * z.vf), T(x, y + 0.05 * z.vf));
    return;
  }
  p.linia(T(x - s / 2, y), T(x - s / 2, y + h / 2));
  p.linia(T(x - s / 2, y), T(x - s / 2, y - h / 2));
  p.linia(T(x + s / 2, y + h / 2), T(x + s / 2, y - h / 2));
  p.linia(T(x - s / 2, y + h / 2), T(x + s / 2, y - h / 2));
  p.linia(T(x - s / 2, y - h / 2), T(x + s / 2, y + h / 2));
}

void SymboleRysunku::zawor(DXF_Writer& w, double x, double y, double kat, bool zwrotny, bool z_boku,
                           std::uint16_t wez) {
  const Wezel z = wezel_rysowany(w, wez);
  const Pioro p = Pioro::rodzaju(w, obi_symb);
  const Obrot T{{x, y, 0}, z_boku ? 0 : kat};
  const double s = srednica_symbolu(z.D1 / 1000 * z.vf, z_boku);
  p.okrag({x, y, 0}, s / 2);
  const Point3D brzeg{x + 0.5 * s, y, 0};
  // A check valve: the circle's diameter square to the pipe.
  if (zwrotny) p.linia(T.o(90, brzeg), T.o(-90, brzeg));
  // The stem a quarter of the size out of the circle, and its bar along the pipe.
  const Point3D c = T.o(90, {x + 0.75 * s, y, 0});
  p.linia(T.o(90, brzeg), c);
  const Obrot Tc{c, T.kat};
  p.linia(Tc(c.x - 0.4 * s, c.y), Tc(c.x + 0.4 * s, c.y));
}

void SymboleRysunku::wodomierz(DXF_Writer& w, double x, double y, double /*kat*/, bool z_boku, std::uint16_t wez) {
  const Wezel z = wezel_rysowany(w, wez);
  const double s = srednica_symbolu(z.D1 / 1000 * z.vf, z_boku);
  Pioro::mieszane(w, obi_symb, dno_wyk).okrag({x, y, 0}, s / 2);
  const double A = wspl(w, z_boku, wez).z;
  // The arrow crosses the circle at 60 degrees, rising towards the flow.
  const double b = z.o.pl2r_wart != 0 ? 1 : -1;
  const Obrot T{{x, y, 0}, A};
  const Point3D P1 = T.o(60 * b, {x + b * s, y, 0});
  const Point3D P2 = T.o(-120 * b, {x + b * s, y, 0});
  w.arrow(P2.x, P2.y, P1.x, P1.y, true, obi_symb);
}

void SymboleRysunku::spust(DXF_Writer& w, bool z_boku, std::uint16_t wez) {
  const Wezel z = wezel_rysowany(w, wez);
  const Pioro p = Pioro::rodzaju(w, obi_symb);
  const double s = srednica_symbolu(z.Dm() * z.vf, z_boku);
  Point3D q = wspl(w, z_boku, wez);
  // Under two-line pipes the drain leaves the invert.
  if (z_boku && !pojedyncza_linia_) q.y = z.vf * (std::min(z.n.dno.s1, z.n.dno.s2) - z.L);
  const double x = q.x, y = q.y, k = z.k;
  const Obrot T{{x, y, 0}, q.z};
  p.linia(T(x - s / 2, y - 0.02 * k), T(x, y - 0.1 * k));
  p.linia(T(x + s / 2, y - 0.02 * k), T(x, y - 0.1 * k));
  const Point3D a = T(x, y - 0.1 * k), b = T(x, y - 0.3 * k);
  w.arrow(a.x, a.y, b.x, b.y, true, obi_symb);
}

void SymboleRysunku::odpowietrznik(DXF_Writer& w, bool z_boku, std::uint16_t wez) {
  const Wezel z = wezel_rysowany(w, wez);
  const Point3D q = wspl(w, z_boku, wez);
  const Point3D b = Obrot{{q.x, q.y, 0}, q.z}(q.x, q.y + 0.3 * z.k);
  w.arrow(q.x, q.y, b.x, b.y, true, obi_symb);
}

void SymboleRysunku::hydrant(DXF_Writer& w, bool z_boku, std::uint16_t wez) {
  const Wezel z = wezel_rysowany(w, wez);
  const Pioro p = Pioro::rodzaju(w, obi_symb);
  const Point3D q = wspl(w, z_boku, wez);
  const double x = q.x, y = q.y;
  const Obrot T{{x, y, 0}, q.z};
  const double s = srednica_symbolu(z.Dm() * z.vf, z_boku);
  const double b = surowy(z, 1) == "1" ? 1 : 0;  // on a branch: the head stands off the pipe
  const std::string ob = male_litery(z.n.obiekt);
  const double G = (powierzchnia(z) + (ob.find("nadz.") != std::string::npos ? 0.8 : 0)) * z.vf;
  if (z_boku) {
    p.prostokat({x - s / 2, G, 0}, s, 0.6 * s);
    p.linia({x, y + s / 2 + b * s, 0}, {x, G - 0.3 * s, 0});
    p.linia({x - 0.3 * s, G - 0.3 * s, 0}, {x + 0.3 * s, G - 0.3 * s, 0});
  }
  if (b != 0) p.linia({x, y, 0}, T(x, y + s / 2));
  p.okrag(T(x, y + b * s), s / 2);
  if (ob.find("podz.") != std::string::npos)
    p.linia(T(x - 0.56 * s, y + b * s - 0.44 * s), T(x + 0.56 * s, y + b * s + 0.44 * s));
}

void SymboleRysunku::zdroj(DXF_Writer& w, bool z_boku, std::uint16_t wez) {
  const Wezel z = wezel_rysowany(w, wez);
  const Pioro p = Pioro::rodzaju(w, obi_symb);
  const Point3D q = wspl(w, z_boku, wez);
  const double x = q.x, y = q.y;
  const Obrot T{{x, y, 0}, z_boku ? 0 : q.z};
  const double s = srednica_symbolu(z.Dm() * z.vf, z_boku);
  const double r = z_boku ? (powierzchnia(z) + 0.8) * z.vf : y + s;
  p.linia({x, y, 0}, T(x, r - s / 2));
  p.okrag(T(x, r), s / 2);
  p.linia(T(x - 0.7 * s, r), T(x - 0.5 * s, r));
  p.linia(T(x + 0.7 * s, r), T(x + 0.5 * s, r));
  p.linia(T(x, r + 0.5 * s), T(x, r + 0.7 * s));
}

int SymboleRysunku::grupa_armatury(DXF_Writer& w, double x, double y, std::uint16_t tab, std::uint16_t wez,
                                   bool z_boku) {
  const Wezel z = wezel_profilu(w, tab, wez);
  const std::string tekst = wyciag_var(program_, 0, tab, wez, true, 1, separator_);
  std::vector<std::string_view>& kody = kody_;
  pozycje_listy(tekst, ';', kody);
  if (kody.empty() || !rysowany(w, obi_symb)) return 0;
  const double D = wez == 0 ? z.D1 : std::max(z.D0, z.D1);
  const double s = srednica_symbolu(D / 1000 * z.vf, z_boku);
  // The row is centred on the node; a long list is drawn whole.
  rzad_armatury(w, z, kody, x - static_cast<double>(kody.size()) * s / 2, y, s, D, z_boku);
  return 0;
}

void SymboleRysunku::rzad_armatury(DXF_Writer& w, const Wezel& z, const std::vector<std::string_view>& kody,
                                   double x0, double y, double s, double D, bool z_boku) {
  const double A = z_boku ? 0 : z.n.poz_schematu.z;
  const Obrot T{{z.n.poz_schematu.x, z.n.poz_schematu.y, 0}, A};
  const Pioro p = Pioro::rodzaju(w, obi_symb);
  for (std::size_t i = 0; i < kody.size(); ++i) {
    const double di = static_cast<double>(i);
    const Point3D c = T(x0 + (di + 0.5) * s, y);
    const std::string_view kod = kody[i];
    if (kod == "zas") {
      zasuwa(w, c.x, c.y, A, false, z.wez);
    } else if (kod == "z" || kod == "zz") {
      zawor(w, c.x, c.y, A, kod == "zz", z_boku, z.wez);
    } else if (kod == "wod") {
      wodomierz(w, c.x, c.y, A, z_boku, z.wez);
    } else if (kod == "r") {
      if (z_boku) {
        // The multiplier is 1 for one-line pipes and 0 for two-line pipes,
        // also at a node whose two diameters differ: with two lines the piece
        // shows the pipe's bottom and top whatever ordinate is chosen, and a
        // multiplier of 2 would lift both lines off the pipe by up to its diameter.
        const int m = pojedyncza_linia_ ? 1 : 0, q = std::clamp<int>(z.o.rzedna, 0, 2);
        const double yb = y - D / 2000 * z.vf + m * q * D / 2000 * z.vf;
        p.linia({c.x + s / 2, yb, 0}, {c.x - s / 2, yb, 0});
        if (!pojedyncza_linia_) p.linia({c.x + s / 2, yb + D / 1000 * z.vf, 0}, {c.x - s / 2, yb + D / 1000 * z.vf, 0});
      } else {
        p.linia(T(x0 + di * s, y), T(x0 + (di + 1) * s, y));
      }
    }
  }
}

}  // namespace zen

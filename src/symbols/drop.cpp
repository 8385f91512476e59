// The drop between the pipe that arrives at a node and the pipe that leaves
// it when their inverts differ, with the optional ordinate marks of the two.
#include "drawing/dxf_writer.h"
#include "model/number_forms.h"
#include "model/project_context.h"
#include "symbols/pen.h"
#include "symbols/symbols.h"

#include <algorithm>
#include <cmath>

namespace zen {

using namespace rodzaj_linii;

void SymboleRysunku::zetka(DXF_Writer& w, RysunekProfilu& r, std::uint16_t wez, bool /*z_boku*/,
                           std::int8_t kota_przed, std::int8_t kota_za, double wspl_x, double fi_przed,
                           double /*fi_pion*/, double fi_za, double rz_przed, double rz_za) {
  zetka_w(w, r.kolor_rury(), wez, kota_przed, kota_za, wspl_x, fi_przed, fi_za, rz_przed, rz_za);
}

void SymboleRysunku::zetka(DXF_Writer& w, std::uint16_t wez, bool /*z_boku*/, std::int8_t kota_przed,
                           std::int8_t kota_za, double wspl_x, double fi_przed, double /*fi_pion*/, double fi_za,
                           double rz_przed, double rz_za) {
  zetka_w(w, -1, wez, kota_przed, kota_za, wspl_x, fi_przed, fi_za, rz_przed, rz_za);
}

// The drop pipe takes the leaving pipe's diameter whatever is asked for it;
// the view does not change the drawing.
void SymboleRysunku::zetka_w(DXF_Writer& w, int kolor_rury, std::uint16_t wez, std::int8_t kota_przed,
                             std::int8_t kota_za, double wspl_x, double fi_przed, double fi_za, double rz_przed,
                             double rz_za) {
  const double roznica = rz_przed - rz_za;
  if (roznica == 0) return;
  const Wezel z = wezel_rysowany(w, wez);
  const double f = fi_za;
  const double K = z.k, V = z.vf, L = z.L, hn = z.n.jedn_na_metr;
  const int q = std::clamp<int>(z.o.rzedna, 0, 2);
  const bool przed_nizej = roznica < 0;
  const double zl = przed_nizej ? rz_przed : rz_za;
  const double dl = przed_nizej ? fi_przed : fi_za, du = przed_nizej ? fi_za : fi_przed;
  const double d = std::abs(roznica);
  const Pioro komentarz = Pioro::rodzaju(w, koment);
  // A mark right (+1) or left (-1) of the drop at the invert, axis or top.
  const auto kota = [&](int k, double rz, double fi_r) {
    if (k == 0) return;
    const double c = wspl_x - 0.4 * K + 0.41 * k * K + f * k / 2000 * hn;
    const double rzedna = rz + q * fi_r / 2000;
    const double ym = V * (rzedna - L);
    komentarz.linia({c, ym, 0}, {c + 0.5 * K - 0.3 * k * K, ym, 0});
    w.symb_rzedna(c, ym, format_fixed(rzedna, 2, separator_), true, true, false);
  };
  kota(kota_przed, rz_przed, fi_przed);
  kota(kota_za, rz_za, fi_za);
  const Pioro rura_p = kolor_rury >= 0 ? Pioro(w, kolor_rury, w.warstwa_rodzaju(rura)) : Pioro::rodzaju(w, rura);
  const auto pion = [&](double x, double od, double do_) { rura_p.linia({x, V * od, 0}, {x, V * do_, 0}); };
  if (pojedyncza_linia_) {
    pion(wspl_x, zl - L + q * dl / 2000, zl - L + d + q * du / 2000);
    return;
  }
  const double g = roznica > 0 ? 1 : -1;
  const double p = f / 2000 * hn;
  pion(wspl_x - g * p, zl - L, zl - L + d);
  pion(wspl_x + g * p, zl - L + dl / 1000, zl - L + d + du / 1000);
  rura_p.linia({wspl_x + p, V * (zl - L), 0}, {wspl_x - p, V * (zl - L), 0});
  rura_p.linia({wspl_x + p, V * (zl - L + d + du / 1000), 0}, {wspl_x - p, V * (zl - L + d + du / 1000), 0});
  if (rysowany(w, os_rury) && f >= os_od_)
    Pioro::rodzaju(w, os_rury).linia({wspl_x, V * (zl - L + dl / 2000), 0}, {wspl_x, V * (zl - L + d + du / 2000), 0});
}

}  // namespace zen

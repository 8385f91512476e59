// The extension rings that raise a shaft up to the ground: drawn as a stack
// of rings and entered, one row per stack, into the drawing-time bill of
// materials of the profile being drawn.
#include "drawing/dxf_writer.h"
#include "model/language_format.h"
#include "model/mat_stat.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/project_context.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "symbols/pen.h"
#include "symbols/symbols.h"

#include <algorithm>
#include <cmath>

namespace zen {

using namespace rodzaj_linii;

std::uint16_t SymboleRysunku::nadbudowa(DXF_Writer& w, double x, double y, double wys, double fi,
                                        double wys_nadb_metrach, std::uint16_t dlug_nadb, std::uint16_t wez,
                                        std::int8_t maks, double grub) {
  const Wezel z = wezel_rysowany(w, wez);
  const WidokRysunku widok = w.wejscie().widok;
  const bool przekroj = widok == WidokRysunku::przekroj;
  const double h = widok == WidokRysunku::profil ? z.n.jedn_na_metr : z.hv, vf = z.vf;
  const Pioro p = Pioro::rodzaju(w, obi);
  if (fi == 0) fi = dlug_nadb / 1000.0;
  const double H = vf != 0 ? wys / vf : 0;
  if (!(H > 0.005)) {
    // Nothing to fill: a rectangular ring leaves its base line.
    if (dlug_nadb != 0) p.linia({x, y, 0}, {x + dlug_nadb / 1000.0 * h, y, 0});
    return 0;
  }
  // A ring height of 0 or below is one ring of the whole height.
  const double r = wys_nadb_metrach > 0 ? wys_nadb_metrach : H;
  // A height that is a whole number of rings, however the subtraction that
  // gave it rounded, takes that number of rings.
  const double ile = ile_odcinkow(H, r);
  const std::uint16_t potrzebne = static_cast<std::uint16_t>(std::clamp(ile, 0.0, 255.0));
  std::uint16_t n = potrzebne;
  double J = H;
  if (maks != 0 && maks < n) {
    n = maks < 0 ? 0 : static_cast<std::uint16_t>(maks);
    J = std::min(H, n * r);
  }
  const char sep = separator_;
  const auto f2 = [sep](double v) { return format_fixed(v, 2, sep); };
  mat_stat wiersz;
  czysc_Mat_adds(wiersz.adds);
  if (fi != 0 && dlug_nadb != 0)
    wiersz.main.nazwa = formatuj_jezyk(
        read_lang_msg(program_, "msg_MatLongExtender", "Nadbudowa %f x %f m, wys. %f m (%d x %f m)"),
        {f2(fi), f2(dlug_nadb / 1000.0), f2(H), static_cast<std::int64_t>(std::min(ile, 1e15)), f2(r)}, sep);
  else
    wiersz.main.nazwa = formatuj_jezyk(read_lang_msg(program_, "msg_MatCylLongExtender", "Nadbudowa fi %f m, wys. %f m"),
                                       {f2(fi), f2(r)}, sep);
  // After a draining section the rings stand on every end sump of the field.
  const double mnoznik = wez > 0 && czy_jest_drenaz(program_, z.tab, static_cast<std::uint16_t>(wez - 1))
                             ? koncowe_studzienki_
                             : 1;
  wiersz.main.jedn = 90;
  wiersz.main.ilosc = n * mnoznik;
  wiersz.main.par1 = n;
  wiersz.adds.typ = "s";
  wiersz.adds.wezly = z.n.wez;
  program_.odcinki[z.tab].materialy_rys.push_back(std::move(wiersz));

  // A round ring is drawn with its diameter.
  if (dlug_nadb == 0) dlug_nadb = static_cast<std::uint16_t>(std::clamp(std::nearbyint(fi * 1000), 0.0, 65535.0));
  const double d = dlug_nadb / 1000.0, W = d * h;
  const bool gruba = (przekroj && grub != 0) || grub > 0.05;
  const double gora = y + J * vf, y0 = gruba ? y - grub * vf : y;
  p.linia({x, y0, 0}, {x, gora, 0});
  if (gruba) p.linia({x - grub * h, y, 0}, {x - grub * h, gora, 0});
  p.linia({x + W, gora, 0}, {x + W, y0, 0});
  if (gruba) p.linia({x + (grub + d) * h, gora, 0}, {x + (grub + d) * h, y, 0});
  const bool na_cala_sciane = przekroj || grub > 0.05;
  // Every joint up to the count stands below the top by more than the
  // tolerance of the count: a stack that fills its height exactly has no joint
  // at its top.
  for (std::uint16_t i = 0; i < n; ++i) {
    const double yi = y + i * r * vf;
    if (na_cala_sciane)
      p.linia({x - grub * h, yi, 0}, {x + (grub + d) * h, yi, 0});
    else
      p.linia({x, yi, 0}, {x + W, yi, 0});
  }
  return n;
}

}  // namespace zen

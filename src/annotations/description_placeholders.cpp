#include "annotations/description_placeholders.h"

#include "configuration/controls.h"
#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/crossing_values.h"
#include "model/number_forms.h"
#include "model/ordinate_queries.h"
#include "model/profile_geometry.h"

#include <cmath>
#include <functional>

namespace zen {

namespace {

// Replaces the first occurrence of `kod`; false when there is none.
bool zamien_pierwszy(std::string& tekst, std::string_view kod, const std::string& wartosc) {
  const std::size_t p = tekst.find(kod);
  if (p == std::string::npos) return false;
  tekst.replace(p, kod.size(), wartosc);
  return true;
}

// Every occurrence of a family "@x", "@xd" and "@xo", in their order in the
// text; a missing value (nullptr) leaves the family as typed.
void rodzina(std::string& tekst, char litera, const std::function<std::string(char)>* wartosc) {
  const std::string kod{'@', litera};
  for (std::size_t p = tekst.find(kod); p != std::string::npos; p = tekst.find(kod)) {
    if (!wartosc) return;
    const char po = p + 2 < tekst.size() ? tekst[p + 2] : '\0';
    if (po == 'd' || po == 'o') {
      zamien_pierwszy(tekst, kod + 'd', (*wartosc)('d'));
      zamien_pierwszy(tekst, kod + 'o', (*wartosc)('o'));
    } else {
      tekst.replace(p, 2, (*wartosc)(' '));
    }
  }
}

int pozycja(const OptionsContext& program, ControlKey k, int domyslna) {
  if (!program.okno_opcji) return domyslna;
  const Control* c = program.okno_opcji->kontrolki.find(k);
  return c ? c->index : domyslna;
}

char separator(const OptionsContext& program) {
  return program.okno_opcji ? program.okno_opcji->separator : default_separator;
}

}  // namespace

std::string uzupelnij_opis_kolizji(const OptionsContext& program, std::string_view opis, std::uint16_t nr,
                                   std::uint16_t nr_tab) {
  std::string t(opis);
  if (nr_tab >= program.odcinki.size()) return t;
  const odcinek& o = program.odcinki[nr_tab];
  if (nr >= o.kolizje.size()) return t;
  // The terrain the depth is measured from: design terrain always, for designed crossings, or never.
  const int wg_proj = program.ustawienia_edytorow.teren_glebokosci_kolizji;
  // The crossing's ordinate, depth and clearance as they stand now.
  const kolizja x = kolizja_biezaca(program, nr_tab, nr, wg_proj, program.ustawienia_edytorow.stale_zaglebienie_kolizji);
  const char sep = separator(program);
  auto f = [&](double v) { return format_fixed(v, 2, sep); };
  auto g = [&](double v) { return format_real(v, sep); };

  const double c = x.odl_wezla + x.odleglosc;
  const Point3D dno = rzedna_dna(program, c, nr_tab);
  const double P = dno.x;
  const double fi1 = P == brak_rzednej ? 0 : fi(o, std::lround(dno.y), Strona::s1);
  const double T = teren_kolizji(program, nr_tab, c, wg_proj, x.projektowana != 0);
  const int m = pozycja(program, {"Ttkolizje", "rg_PipeOrdinateMode"}, 0);
  // The pipe as the profile itself shows it.
  const int M = o.rzedna;
  const int k = program.ustawienia_modelu.cb_AlwaysShowBottomPipe ? 0 : 1;

  zamien_pierwszy(t, "@m", x.medium);
  const std::function<std::string(char)> rura = [&](char w) {
    return f(w == 'd' ? P : w == 'o' ? P + fi1 / 2000 : P + fi1 * (k * M) / 2000);
  };
  rodzina(t, 'p', P == brak_rzednej ? nullptr : &rura);
  zamien_pierwszy(t, "@l", f(c));
  zamien_pierwszy(t, "@k", g(x.kat));
  zamien_pierwszy(t, "@d", g(x.srednica));
  zamien_pierwszy(t, "@o", g(x.szerokosc));
  zamien_pierwszy(t, "@w", g(x.wysokosc));
  const std::function<std::string(char)> rzedna = [&](char w) {
    return f(w == 'd' ? x.rzedna_dna : w == 'o' ? x.rzedna_dna + x.srednica / 2000
                                                : x.rzedna_dna + m * x.srednica / 2000);
  };
  rodzina(t, 'r', &rzedna);
  if (T != brak_rzednej) zamien_pierwszy(t, "@t", f(T));
  zamien_pierwszy(t, "@h", f(x.h));
  const std::function<std::string(char)> glebokosc = [&](char w) {
    return f(w == 'd' ? T - x.rzedna_dna : w == 'o' ? T - x.rzedna_dna - x.srednica / 2000
                                                    : T - x.rzedna_dna - m * x.srednica / 2000);
  };
  rodzina(t, 'z', T == brak_rzednej ? nullptr : &glebokosc);
  return t;
}

std::string uzupelnij_opis_oslonowej(const OptionsContext& program, std::string_view opis, std::uint16_t nr,
                                     std::uint16_t nr_tab) {
  std::string t(opis);
  if (nr_tab >= program.odcinki.size() || nr >= program.odcinki[nr_tab].oslonowe.size()) return t;
  const oslonowa& r = program.odcinki[nr_tab].oslonowe[nr];
  const char sep = separator(program);
  zamien_pierwszy(t, "@d", format_real(r.srednica, sep));
  zamien_pierwszy(t, "@l", format_real(std::fabs(r.dlugosc), sep));
  zamien_pierwszy(t, "@m", r.material);
  zamien_pierwszy(t, "@t", r.typ);
  return t;
}

std::string uzupelnij_opis_terenu(const OptionsContext& program, std::string_view opis, std::uint16_t nr,
                                  std::uint16_t nr_tab) {
  std::string t(opis);
  if (nr_tab >= program.odcinki.size() || nr >= program.odcinki[nr_tab].opisy_terenu.size()) return t;
  const teren_opis& d = program.odcinki[nr_tab].opisy_terenu[nr];
  zamien_pierwszy(t, "@l", format_real(d.dlugosc, separator(program)));
  zamien_pierwszy(t, "@s", d.skrot);
  return t;
}

}  // namespace zen

// What every symbol shares: the drawing's options, the node a symbol reads,
// the symbol's point, the media test and the object parameters as numbers.
#include "configuration/drawing_tables.h"
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "model/cell_codec.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "symbols/symbols.h"

#include <algorithm>
#include <stdexcept>

namespace zen {

// Must run before any symbol is drawn, since the other methods read the pipe mode, separator and
// switches stored here. Pipe mode and separator are kept twice, in `skale_` and in their own
// members, and both copies have to agree.
void SymboleRysunku::rozpocznij(DXF_Writer& w, const UstawieniaProfilu& u) {
  const skale& s = w.stan().skale_rysunku;
  skale_.pion = s.pion;
  skale_.na_cm = s.na_cm_x;
  skale_.rozmiar_symboli = u.rozmiar_symboli;
  skale_.jedna_linia = u.pojedyncza_linia;
  skale_.skala_profilu = u.skala_profilu;
  skale_.poziom_widoku = s.poziom;
  skale_.separator = u.separator;
  pojedyncza_linia_ = u.pojedyncza_linia;
  os_od_ = u.os_od;
  separator_ = u.separator;
  const OptionStore& o = w.wejscie().opcje;
  schemat_wlotow_ = o.checked("cb_ManholeInletsSchemeNextToManhole");
  znaczniki_wlotow_ = o.checked("cb_MarkInlets");
  kota_dna_komory_ = o.checked("cb_ChamberBottomOrdinate");
}

// Checks both indexes before use and throws with numbers counted from 1. The result refers to the
// profile and node inside `program_`, so it must not be kept across a change to those lists.
SymboleRysunku::Wezel SymboleRysunku::wezel_profilu(DXF_Writer& w, std::uint16_t tab, std::uint16_t wez) const {
  if (tab >= program_.odcinki.size() || wez >= program_.odcinki[tab].wezly.size())
    throw std::out_of_range("symbol poza profilem: profil " + std::to_string(tab + 1) + ", węzeł " +
                            std::to_string(wez + 1));
  const odcinek& o = program_.odcinki[tab];
  const skale& s = w.stan().skale_rysunku;
  // The values follow the member order of `Wezel`; several neighbours are plain doubles, so a swap
  // would compile unnoticed. At node 0 the diameter before the node is asked for with section -1.
  return {o,      o.wezly[wez], tab,          wez, s.pion, s.na_cm_x, s.poziom, o.poziom_wart,
          fi(o, static_cast<long>(wez) - 1, Strona::s1), fi(o, wez, Strona::s1)};
}

SymboleRysunku::Wezel SymboleRysunku::wezel_rysowany(DXF_Writer& w, std::uint16_t wez) const {
  return wezel_profilu(w, w.stan().profil_rysowany, wez);
}

Point3D SymboleRysunku::wspl(DXF_Writer& w, bool z_boku, std::uint16_t wez) const {
  const Wezel z = wezel_rysowany(w, wez);
  if (!z_boku) return z.n.poz_schematu;
  const double dno = std::min(z.n.dno.s1, z.n.dno.s2) - z.L;
  const double Dm = std::max(z.D0, z.D1);
  const int m = std::clamp<int>(z.o.rzedna, 0, 2);
  // Dm is in millimetres here. For Dm = 200 a single line lies 0, 0.1 or 0.2 above the lower
  // invert for modes 0, 1 and 2; two-line pipes take the axis, 0.1.
  const double y = pojedyncza_linia_ ? z.vf * (dno + m * Dm / 2000) : z.vf * (dno + Dm * 0.5 / 1000);
  return {z.o.x0_rys + z.n.x_rys, y, 0};
}

// An unknown line kind or profile counts as not drawn instead of throwing. Media "a" is answered
// before the profile is looked up.
bool SymboleRysunku::rysowany(DXF_Writer& w, std::size_t rodzaj) const {
  const auto& linie = w.wejscie().zmienne.definicje_linii;
  if (rodzaj >= linie.size() || !linie[rodzaj].rysuj_linie) return false;
  const std::string& media = linie[rodzaj].media_linii;
  if (media == "a") return true;
  const std::uint16_t tab = w.stan().profil_rysowany;
  if (tab >= program_.odcinki.size()) return false;
  const char16_t n = program_.odcinki[tab].networktype;
  const std::string litera(1, static_cast<char>(n < 128 ? n : u'i'));
  // The comma is part of the match, so the last letter of a list needs one too: "k,w" matches k
  // but not w.
  return media.find(litera + ",") != std::string::npos;
}

double SymboleRysunku::powierzchnia(const Wezel& z) { return wyciag2(z.n.terp_obl, "max") - z.L; }

std::string SymboleRysunku::surowy(const Wezel& z, int idx) const {
  return std::string(
      trim_blanks(wyciag_var(program_, static_cast<std::int8_t>(idx), z.tab, z.wez, true, 1, separator_)));
}

// The drawing's own separator is tried first and the general reading second, so the configured
// form wins where a text could be read both ways.
double SymboleRysunku::liczba(const Wezel& z, int idx, std::string_view klucz) const {
  const std::string t = wyciag_var(program_, static_cast<std::int8_t>(idx), z.tab, z.wez, false, 1, separator_);
  const std::string_view c = trim_blanks(t);
  if (const auto v = parse_real(c, separator_)) return *v;
  if (const auto v = parse_real_any(c)) return *v;
  throw std::runtime_error("parametr \"" + std::string(klucz) + "\" obiektu \"" + z.n.obiekt +
                           "\" nie jest liczbą: \"" + t + "\"");
}

}  // namespace zen

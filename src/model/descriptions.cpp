/*
 * Rewrites the "@" marks of node texts. `czysc_komentarz` cuts the numbers after an "@" out of an
 * old comment and appends them as fields closed by "|"; `uzupelnij_opis` fills a template's
 * placeholders from a node and from the pipe and terrain at a distance from it. Both return a new
 * text, and a placeholder without a value stays visible.
 */
#include "model/descriptions.h"

#include "model/ordinate_queries.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/utils.h"

#include <vector>

namespace zen {

namespace {

// The text up to `n` bytes from `start`, clamped to the text as the old string
// copy did.
std::string_view wytnij(std::string_view s, std::size_t start, std::size_t n = std::string_view::npos) {
  // `substr` throws when `start` lies past the end, so that case is answered here.
  if (start >= s.size()) return {};
  return s.substr(start, n);
}

std::string_view bez_spacji(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Lines of a text split at "\n"; a break at the very end opens no further line.
std::vector<std::string_view> linie(std::string_view s) {
  std::vector<std::string_view> wynik;
  std::size_t start = 0;
  while (start < s.size()) {
    const std::size_t koniec = std::min(s.find('\n', start), s.size());
    wynik.push_back(s.substr(start, koniec - start));
    start = koniec + 1;
  }
  return wynik;
}

}  // namespace

std::string czysc_komentarz(std::string_view oryg, char separator) {
  const std::size_t at = oryg.find('@');
  if (at == std::string_view::npos || (at + 1 < oryg.size() && oryg[at + 1] == '_')) return std::string(oryg);
  // The characters from "," to "9" are exactly ",", "-", ".", "/" and the digits, so the run ends
  // at the first blank or letter.
  std::size_t koniec = at + 1;
  while (koniec < oryg.size() && oryg[koniec] >= ',' && oryg[koniec] <= '9') ++koniec;
  std::string przebieg(oryg.substr(at + 1, koniec - at - 1));
  const bool ukosnik = przebieg.find('/') != std::string::npos;
  // The blank keeps a second line alive, since `linie` opens none after a final break;
  // `bez_spacji` then empties it, and "abc @12 def" gives "abc @12 def|12||".
  if (!ukosnik) przebieg += "/ ";
  for (char& c : przebieg)
    if (c == '/') c = '\n';
  const auto l = linie(przebieg);
  std::string a, b;
  if (l.size() == 2) {
    a = popraw_separator(l[0], separator);
    b = popraw_separator(bez_spacji(l[1]), separator);
  }
  // Positions as the old one-based copy counted them: `p` is the "@"'s position.
  const std::size_t p = at + 1;
  std::string komentarz(wytnij(oryg, 0, p + a.size()));
  // For "abc @12/3 def" `p` is 5: the first cut keeps 7 bytes, "abc @12", and this one resumes at
  // 5+2+1+1 = 9, " def". The lengths are those of the converted numbers, so `popraw_separator`
  // must not change a number's length.
  komentarz += wytnij(oryg, p + a.size() + b.size() + (ukosnik ? 1 : 0));
  return komentarz + "|" + a + "|" + b + "|";
}

namespace {

// Replaces the first occurrence of `wzor`, if any.
void zamien_pierwszy(std::string& tekst, std::string_view wzor, std::string_view nowy) {
  if (const std::size_t p = tekst.find(wzor); p != std::string::npos) tekst.replace(p, wzor.size(), nowy);
}

}  // namespace

std::string uzupelnij_opis(const ProjectContext& program, std::string_view opis, std::uint16_t nr, std::uint16_t nr_tab,
                           double odl_wez, bool is_sump, bool lewa, char separator) {
  std::string wynik(opis);
  if (nr_tab >= program.odcinki.size() || nr >= program.odcinki[nr_tab].wezly.size()) return wynik;
  const wezel& n = program.odcinki[nr_tab].wezly[nr];
  zamien_pierwszy(wynik, "@m", n.mat);
  // The incoming pipe is section `nr` - 1; for node 0 that passes -1 to `fi`.
  const double d = lewa ? fi(program, nr_tab, static_cast<long>(nr) - 1, Strona::s1) : n.fi.s1;
  zamien_pierwszy(wynik, "@d", format_real(d, separator));
  if (n.fi.s2 != n.fi.s1) zamien_pierwszy(wynik, "@o", format_real(n.fi.s2, separator));
  const double c = n.odl + odl_wez;
  const double t = rzedna_terenu(program, c, nr_tab);
  // Away from the node the invert is read at the section's own chainage; otherwise the left pipe
  // takes side `s1` of the node's invert and the right pipe `s2`. The terrain is read at `c` in
  // either case.
  const double r = !is_sump && odl_wez != 0 ? rzedna_dna(program, c, nr_tab).x : (lewa ? n.dno.s1 : n.dno.s2);
  if (r != brak_rzednej) zamien_pierwszy(wynik, "@r", format_fixed(r, 2, separator));
  if (r != brak_rzednej && t != brak_rzednej) zamien_pierwszy(wynik, "@z", format_fixed(t - r, 2, separator));
  return wynik;
}

}  // namespace zen

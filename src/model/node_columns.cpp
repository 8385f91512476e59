/*
 * Turns text keys into fields of a node, for reading or writing one value and for moving a whole
 * column through each node's `temp` or `temp_tekst`. A key is first shortened by `krotki_klucz`,
 * then made a logical id, and the id picks a member pointer; reading and writing share those
 * lookups, so they agree on the field. `copy2temp` stands apart: it compares row ids itself and
 * works values out from the settings and the diameters of neighbouring sections. Its "user" row
 * expands a formula per node and hands number texts to the evaluator `program.CE`, which is shared
 * state and is set up anew before each calculation.
 */
#include "model/node_columns.h"

#include "model/columns.h"
#include "model/encoding.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/project_file.h"
#include "model/utils.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zen {

namespace {

using rodzaj = wartosc_kolumny::rodzaj;

// Pairs of a longer name and its column key. `copy2temp` tests the longer spellings directly and
// never consults this table.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> dlugie_nazwy = {{
    {"teren", "ter"},
    {"teren_proj", "terp"},
    {"linia", "lin"},
    {"linia2", "lin2"},
    {"zaglebienie", "zag"},
    {"dlugosc", "dlug"},
    {"odleglosc", "odl"},
    {"spadek", "spad"},
}};

// The pair field of a pair key, null for any other.
dwie_wart wezel::*pole_pary_wezla(std::uint8_t id) {
  // The four ordinate ids lead to the `_obl` fields, so both reads and writes through this lookup
  // touch the values in force and leave `ter` and `terp` alone.
  switch (id) {
    case k_ter: return &wezel::ter_obl;
    case k_terp: return &wezel::terp_obl;
    case k_lin: return &wezel::lin_obl;
    case k_lin2: return &wezel::lin2_obl;
    case k_dno: return &wezel::dno;
    case k_zag: return &wezel::zag;
    case k_fi: return &wezel::fi;
    case k_szer: return &wezel::szer;
    default: return nullptr;
  }
}

// The field of a stored single-number key, null for any other.
double wezel::*pole_liczby_wezla(std::uint8_t id) {
  // `zapisz_kolumne` writes to whatever field this returns, so a computed column such as `k_sflow`
  // must stay out of it. `CzytnikLiczby` and `czytaj_kolumne_logiczna` handle those ids
  // separately.
  switch (id) {
    case k_dlug: return &wezel::dlug;
    case k_spad: return &wezel::spad;
    case k_odl: return &wezel::odl;
    case k_kat: return &wezel::kat;
    case k_flow: return &wezel::flow;
    case k_rad: return &wezel::rad;
    case k_rad_h: return &wezel::rad_h;
    case k_wsplx: return &wezel::wsplx;
    case k_wsply: return &wezel::wsply;
    default: return nullptr;
  }
}

// The return type follows the constness of `w`: a const node gives a pointer to const, so one
// template serves reader and writer. The member pointer must be tested before use, since applying
// a null one is undefined.
template <class W>
auto pole_pary(W& w, std::uint8_t id) -> decltype(&w.ter_obl) {
  const auto pole = pole_pary_wezla(id);
  return pole ? &(w.*pole) : nullptr;
}

template <class W>
auto pole_liczby(W& w, std::uint8_t id) -> decltype(&w.dlug) {
  const auto pole = pole_liczby_wezla(id);
  return pole ? &(w.*pole) : nullptr;
}

template <class W>
auto pole_tekstu(W& w, std::uint8_t id) -> decltype(&w.mat) {
  switch (id) {
    case k_mat: return &w.mat;
    case k_obiekt: return &w.obiekt;
    case k_kom: return &w.kom;
    case k_wez: return &w.wez;
    default: return nullptr;
  }
}

// The profile index is tested first because the second test already indexes with it. The pointer
// leads into the node vector and is valid only until that vector is resized.
const wezel* wezel_w(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez) {
  if (tab >= program.odcinki.size() || wez >= program.odcinki[tab].wezly.size()) return nullptr;
  return &program.odcinki[tab].wezly[wez];
}

}  // namespace

// The result views either a literal of the table or the caller's own text, so it must not outlive
// `klucz`.
std::string_view krotki_klucz(std::string_view klucz) {
  for (const auto& [dluga, krotka] : dlugie_nazwy)
    if (klucz == dluga) return krotka;
  return klucz;
}

std::optional<wartosc_kolumny> czytaj_kolumne(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez,
                                              std::string_view klucz) {
  const auto id = kolumna_logiczna(krotki_klucz(klucz));
  if (!id) return std::nullopt;
  return czytaj_kolumne_logiczna(program, tab, wez, *id);
}

std::optional<wartosc_kolumny> czytaj_kolumne_logiczna(const ProjectContext& program, std::uint16_t tab,
                                                       std::uint16_t wez, std::uint8_t id) {
  const wezel* w = wezel_w(program, tab, wez);
  if (!w) return std::nullopt;
  wartosc_kolumny v;
  // Fills the result as a single number, with the same value on both sides, so a caller that looks
  // only at `para` still gets a usable pair.
  auto liczba = [&](double x) {
    v.typ = rodzaj::liczba;
    v.para = {x, x};
    return v;
  };
  if (const dwie_wart* p = pole_pary(*w, id)) {
    v.typ = rodzaj::para;
    v.para = *p;
    return v;
  }
  // `CzytnikLiczby` accepts pair columns too, so the pair test above has to come first; otherwise
  // a pair would be returned as a single number and lose its `s2`.
  if (const CzytnikLiczby czytnik(id); czytnik.czyta()) return liczba(czytnik(*w).s1);
  if (const std::string* t = pole_tekstu(*w, id)) {
    v.typ = rodzaj::tekst;
    v.tekst = *t;
    return v;
  }
  // These counts depend on the profile's crossings and casing pipes, not on a field of the node,
  // which is why they need the project and both indexes.
  switch (id) {
    case k_kol: return liczba(static_cast<double>(zlicz_kolizje_w_wezle(program, tab, wez)));
    case k_osl: return liczba(static_cast<double>(zlicz_oslonowe_w_wezle(program, tab, wez)));
    default: return std::nullopt;
  }
}

// Members are initialised in the order of their declaration, and `rodzaj_` is worked out from the
// two pointers, so it must remain declared after them.
CzytnikLiczby::CzytnikLiczby(std::uint8_t id)
    : para_(pole_pary_wezla(id)),
      liczba_(pole_liczby_wezla(id)),
      rodzaj_(para_ ? Rodzaj::para
              : liczba_ ? Rodzaj::liczba
              : id == k_scale ? Rodzaj::skala
              : id == k_sflow ? Rodzaj::przeplyw
              : id == k_user1 ? Rodzaj::obliczona
              : id == k_pipe ? Rodzaj::system_rur
                             : Rodzaj::brak) {}

bool zapisz_kolumne(ProjectContext& program, std::uint16_t tab, std::uint16_t wez, std::string_view klucz,
                    const wartosc_kolumny& wartosc) {
  if (!wezel_w(program, tab, wez)) return false;
  wezel& w = program.odcinki[tab].wezly[wez];
  const auto id = kolumna_logiczna(krotki_klucz(klucz));
  if (!id) return false;
  const bool tekst = wartosc.typ == rodzaj::tekst;
  if (dwie_wart* p = pole_pary(w, *id)) {
    // A text is refused for a number field and a number for a text field. A single number given to
    // a pair field goes to both sides: 12.5 becomes {12.5, 12.5}.
    if (tekst) return false;
    *p = wartosc.typ == rodzaj::para ? wartosc.para : dwie_wart{wartosc.para.s1, wartosc.para.s1};
    return true;
  }
  if (double* d = pole_liczby(w, *id)) {
    if (tekst) return false;
    *d = wartosc.para.s1;
    return true;
  }
  if (std::string* t = pole_tekstu(w, *id)) {
    if (!tekst) return false;
    // The project file keeps a column's items joined by "¤", one line each.
    *t = bez_znakow_niedozwolonych_w_pozycji(wartosc.tekst);
    return true;
  }
  // `scale` is a 32-bit integer and so has no entry in the double lookup. The range is tested on
  // the 64-bit result before narrowing: 3000000000 is refused and the old scale stays.
  if (*id == k_scale && !tekst) {
    const auto r = round_to_int64(wartosc.para.s1);
    if (!r || *r < INT32_MIN || *r > INT32_MAX) return false;
    w.scale = static_cast<std::int32_t>(*r);
    return true;
  }
  // Reached by the computed columns and by a text offered for the scale.
  return false;
}

bool copy2tempSimple(ProjectContext& program, std::string_view kol, std::uint16_t tab) {
  if (tab >= program.odcinki.size()) return true;
  auto& wezly = program.odcinki[tab].wezly;
  for (std::size_t i = 0; i < wezly.size(); ++i) {
    const auto v = czytaj_kolumne(program, tab, static_cast<std::uint16_t>(i), kol);
    // The indexes are in range here, so a missing value means the key itself cannot be read; the
    // loop then ends at the first node with nothing copied.
    if (!v) return true;
    wezel& w = wezly[i];
    switch (v->typ) {
      case rodzaj::tekst: w.temp_tekst = v->tekst; break;
      case rodzaj::para: w.temp = v->para; break;
      // Only `s1` is set; `temp.s2` keeps what an earlier copy left there.
      case rodzaj::liczba: w.temp.s1 = v->para.s1; break;
    }
  }
  return true;
}

bool temp2copySimple(ProjectContext& program, std::string_view kol, std::uint16_t tab) {
  if (tab >= program.odcinki.size()) return true;
  auto& wezly = program.odcinki[tab].wezly;
  // The pair test below looks at the first node, so an empty profile has to leave here.
  if (wezly.empty()) return true;
  const auto id = kolumna_logiczna(krotki_klucz(kol));
  if (!id) return true;
  const bool tekst = rodzaj_tekstowy(rodzaj_kolumny_logicznej(*id));
  // Only whether the pointer is null matters, and that depends on the id alone, so the first node
  // answers for the whole column.
  const bool para = pole_pary(wezly.front(), *id) != nullptr;
  for (std::size_t i = 0; i < wezly.size(); ++i) {
    const wezel& w = wezly[i];
    wartosc_kolumny v;
    v.typ = tekst ? rodzaj::tekst : para ? rodzaj::para : rodzaj::liczba;
    v.para = w.temp;
    v.tekst = w.temp_tekst;
    // The result is ignored on purpose of the contract: a computed column refuses each write and
    // its nodes stay as they were.
    zapisz_kolumne(program, tab, static_cast<std::uint16_t>(i), kol, v);
  }
  return true;
}

namespace {

// One expansion of a user row's formula for a node: the trimmed text, and
// whether it is a text rather than a number.
struct Rozwiniecie {
  std::string tekst;
  bool jest_tekstem = false;
};

// The formula with its tags expanded; as it is when nobody expands tags.
std::string rozwin_znaczniki(const ProjectContext& program, const std::string& formula, int poziom, std::uint16_t wez,
                             std::uint16_t tab) {
  if (program.rozwijacz_znacznikow == nullptr) return formula;
  return program.rozwijacz_znacznikow->wypelnij_linie(formula, "txt", tab, wez, 0, poziom);
}

Rozwiniecie rozwin(ProjectContext& program, std::string_view formula, int poziom, std::uint16_t wez,
                   std::uint16_t tab) {
  Rozwiniecie r;
  r.tekst = std::string(trim_blanks(rozwin_znaczniki(program, std::string(formula), poziom, wez, tab)));
  // Lower case lets one a to z test cover capitals as well. "1.5+2" is a number, while "12:30", "2
  // m" and even "1e3" are texts.
  const std::string male = male_litery(r.tekst);
  r.jest_tekstem =
      male.empty() || male.find(':') != std::string::npos ||
      std::any_of(male.begin(), male.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return r;
}

// The value of an expanded number text; 0 when the evaluator cannot compute it.
// The tags' values are written with the program's separator and the formula
// may hold either: every point or comma becomes the program's separator, which
// the evaluator is given too.
double oblicz_tekst(ProjectContext& program, const std::string& tekst) {
  const char separator = program.ustawienia_modelu.forma.separator;
  TCalcExpress& ce = program.CE;
  // Separator and formula are set on every call because `program.CE` keeps its state between calls
  // and is not owned by this routine.
  ce.set_separator(separator);
  ce.set_Formula(popraw_separator(tekst, separator));
  try {
    return ce.calc();
  } catch (const CalcError&) {
    return 0;
  }
}

}  // namespace

bool wypelnij_wiersz_uzytkownika(ProjectContext& program, std::uint16_t tab, std::string_view formula, bool w_wezle) {
  if (tab >= program.odcinki.size()) return false;
  bool tekstowy = false;
  const std::size_t n = program.odcinki[tab].wezly.size();
  // A section row has one value fewer than there are nodes: 5 nodes give 4 sections. The test for
  // 0 keeps the unsigned `n - 1` from wrapping round to a huge count.
  const std::size_t ile = w_wezle ? n : (n == 0 ? 0 : n - 1);
  for (std::size_t i = 0; i < ile; ++i) {
    const auto wez = static_cast<std::uint16_t>(i);
    const Rozwiniecie r1 = rozwin(program, formula, 1, wez, tab);
    const double v1 = r1.jest_tekstem ? 0 : oblicz_tekst(program, r1.tekst);
    // Taken after the expansion and the calculation, and fetched again after the second ones, so
    // no reference into the node vector is held across those calls.
    wezel& w = program.odcinki[tab].wezly[i];
    w.temp_tekst = r1.tekst;
    // One text node is enough to make the whole row a text row. Such a node leaves `temp.s1`
    // unchanged; the 0 in `v1` is not stored.
    tekstowy = tekstowy || r1.jest_tekstem;
    if (!r1.jest_tekstem) w.temp.s1 = v1;
    if (!w_wezle) {
      w.temp.s2 = w.temp.s1;
      continue;
    }
    const Rozwiniecie r2 = rozwin(program, formula, 2, wez, tab);
    const double v2 = r2.jest_tekstem ? 0 : oblicz_tekst(program, r2.tekst);
    wezel& w2 = program.odcinki[tab].wezly[i];
    if (r2.jest_tekstem) {
      w2.temp_tekst = r2.tekst;
      tekstowy = true;
      if (r2.tekst.empty()) break;
    } else {
      w2.temp.s2 = v2;
    }
  }
  return tekstowy;
}

bool copy2temp(ProjectContext& program, std::string_view kol, std::uint16_t tab, bool w_wezle,
               std::string_view formula) {
  if (tab >= program.odcinki.size() || program.odcinki[tab].wezly.empty()) return false;
  if (kol == "user") return wypelnij_wiersz_uzytkownika(program, tab, formula, w_wezle);
  const UstawieniaModelu& u = program.ustawienia_modelu;
  odcinek& o = program.odcinki[tab];
  const std::size_t n = o.wezly.size();
  // `r`, `c` and `z` scale a shift of half a diameter. With diameter 200 and all factors 1, 200 *
  // 1 * 1 / 2000 raises the bottom by 0.1 and lowers the depth by 0.1; a factor of 0 removes the
  // shift.
  const double r = o.rzedna;
  const double c = u.cb_AlwaysShowBottomPipe ? 0 : 1;
  const double z = u.zaglebienie_wg_rzednej;
  // Diameter of the section after node k (k = -1: the first section).
  auto d = [&](long k) { return fi(program, tab, k, Strona::s1); };
  for (std::size_t i = 0; i < n; ++i) {
    wezel& w = o.wezly[i];
    const long k = static_cast<long>(i);
    auto jedna = [&](double v) { w.temp = {v, v}; };
    // Flows: the section's own flow sits at its upstream node.
    const wezel& przeplyw = o.pl2r_wart || w_wezle || i + 1 == n ? w : o.wezly[i + 1];
    // In the pairs `s1` belongs to the section before the node and `s2` to the one after it, hence
    // `d(k - 1)` and `d(k)`. For "wierzch_obsypki", a bottom of 100, diameter 200 and
    // `wysokosc_obsypki` 0.3 give 100 + 0.2 + 0.3 = 100.5. An unknown row id leaves `temp`
    // unchanged.
    if (kol == "obj_wykopu") jedna(w.obj_robocze[obj_wykop]);
    else if (kol == "przeplyw_odc") jedna(u.mnoznik_przeplywu * przeplyw.flow);
    else if (kol == "przeplyw") jedna(u.mnoznik_przeplywu * przeplyw.sflow);
    else if (kol == "skala") jedna(static_cast<double>(skalaX(program, tab, static_cast<std::uint16_t>(i))));
    else if (kol == "dlugosc") jedna(w.dlug);
    else if (kol == "teren") w.temp = w.ter_obl;
    else if (kol == "teren_proj") w.temp = w.terp_obl;
    else if (kol == "linia") w.temp = w.lin_obl;
    else if (kol == "linia2") w.temp = w.lin2_obl;
    else if (kol == "dno") w.temp = {w.dno.s1 + d(k - 1) * c * r / 2000, w.dno.s2 + d(k) * c * r / 2000};
    else if (kol == "dno_wykopu") w.temp = {w.dno.s1 - u.wysokosc_podsypki, w.dno.s2 - u.wysokosc_podsypki};
    else if (kol == "wierzch_obsypki")
      w.temp = {w.dno.s1 + d(k - 1) / 1000 + u.wysokosc_obsypki, w.dno.s2 + d(k) / 1000 + u.wysokosc_obsypki};
    else if (kol == "zaglebienie") w.temp = {w.zag.s1 - d(k - 1) * z * r / 2000, w.zag.s2 - d(k) * z * r / 2000};
    else if (kol == "odleglosc") jedna(w.odl);
    else if (kol == "objetosc") jedna(w.objetosc);
  }
  return false;
}

std::uint16_t is_node(const ProjectContext& program, double odl, std::uint16_t odc_) {
  if (odc_ >= program.odcinki.size()) return brak_indeksu;
  const auto& wezly = program.odcinki[odc_].wezly;
  // The quick exit relies on nodes standing in ascending chainage. The comparison below is exact,
  // without tolerance, and the first of several equal nodes wins.
  if (wezly.empty() || odl < wezly.front().odl || odl > wezly.back().odl) return brak_indeksu;
  for (std::size_t i = 0; i < wezly.size() && i < brak_indeksu; ++i)
    if (wezly[i].odl == odl) return static_cast<std::uint16_t>(i);
  return brak_indeksu;
}

}  // namespace zen

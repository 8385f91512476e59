/*
 * For one end of a pipe at a node, the code finds how far from the node's object the line has to
 * stop. It lower-cases the object's word, works out half a symbol's size and the scale that turns
 * it into metres, and then runs down a list of rules keyed on parts of that word. A later rule
 * overwrites the distance an earlier one set, so moving a rule changes the result for words that
 * match several. Object parameters are read from the project only when a rule asks for them.
 */
#include "drawing/pipe_trim.h"

#include "model/cell_codec.h"
#include "model/encoding.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zen {

namespace {

std::string przyciete(std::string_view t) { return std::string(trim_blanks(t)); }

bool zawiera(std::string_view tekst, std::string_view slowo) { return tekst.find(slowo) != std::string_view::npos; }

// An empty prefix has to be refused, because it would be found in every name.
bool zawiera_prefiks(std::string_view nazwa, std::string_view slowo) {
  const auto p = prefiks_katalogowy(slowo);
  // The catalogue prefixes are lower-case already.
  return p && !p->empty() && zawiera(nazwa, *p);
}

}  // namespace

double srednica_symbolu(const SkalePrzyciecia& s, double fi_rury, bool z_boku) {
  // With the default factors the symbol is 200 units. A two-line pipe drawn 300 units thick raises
  // it to 336 in side view, while plan view keeps 200.
  const double r = s.rozmiar_symboli / 100 * 0.2 * s.na_cm;
  return z_boku && !s.jedna_linia ? std::max(r, 1.12 * fi_rury) : r;
}

double trim_by(ProjectContext& program, const SkalePrzyciecia& s, std::uint16_t nr_odc, std::uint16_t nr_wez,
               bool z_boku, bool z_lewej, int /*kier_petli*/) {
  // Both indices are checked before any reference is taken; the second test relies on the first
  // having passed.
  if (nr_odc >= program.odcinki.size() || nr_wez >= program.odcinki[nr_odc].wezly.size())
    throw std::out_of_range("Węzeł poza zakresem");
  const odcinek& o = program.odcinki[nr_odc];
  const wezel& n = o.wezly[nr_wez];
  // Object words are nearly always lower-case already: no copy then.
  std::string kopia;
  // The view may point into kopia, which therefore has to live as long as nazwa.
  const std::string_view nazwa = male_litery_w(n.obiekt, kopia);
  if (nazwa.empty()) return 0;
  // The thicker of the arriving and the leaving pipe sets the symbol size; at the first node the
  // arriving index is -1.
  const double fi_max = std::max(fi(o, static_cast<long>(nr_wez) - 1, Strona::s1), fi(o, nr_wez, Strona::s1));
  // Half a symbol in drawing units: a 250 mm pipe at 1000 units per metre is 250 units thick, its
  // symbol at least 280, so h is at least 140.
  const double h = srednica_symbolu(s, fi_max / 1000 * s.pion, z_boku) / 2;
  const double u = z_boku ? n.jedn_na_metr : o.skala_x;
  // The rules divide h by this to get metres, so a scale of 0 is replaced by 1. With h = 140 and
  // 500 units per metre, h / uu is 0.28.
  const double uu = u != 0 ? u : 1;
  // Where a rule sizes the object by the node's own diameter it reads the
  // node's pair, also at the last node, whose section-diameter lookup would
  // give the pipe that arrives there; the rules that size it by the pipe read
  // the section's diameter.
  const double D = fi(o, nr_wez, Strona::s1), Dw = n.fi.s1;
  const bool rozne_dna = n.dno.s1 != n.dno.s2;
  const bool pierwszy = nr_wez == 0, ostatni = nr_wez + 1u == o.wezly.size();

  // Both readers take parameter numbers counted from 1 and pass on an index counted from 0. This
  // one returns the text as it is, for codes and for tests of a blank.
  const auto surowy = [&](int k, std::uint8_t lista) {
    return wyciag_var(program, static_cast<std::int8_t>(k - 1), nr_odc, nr_wez, true, lista, s.separator);
  };
  const auto liczba = [&](int k, std::uint8_t lista) {
    const std::string t = wyciag_var(program, static_cast<std::int8_t>(k - 1), nr_odc, nr_wez, false, lista, s.separator);
    const auto v = parse_real(przyciete(t), s.separator);
    if (!v) {
      // A number written with another decimal separator than the expected one is still accepted
      // before the node is reported.
      const auto w = parse_real_any(przyciete(t));
      if (w) return *w;
      throw std::runtime_error("węzeł " + std::to_string(nr_wez + 1) + " \"" + n.wez + "\": parametr " +
                               std::to_string(k) + " obiektu \"" + n.obiekt + "\" nie jest liczbą: \"" + t + "\"");
    }
    return *v;
  };

  double wynik = 0;
  if (z_boku && rozne_dna && n.obiekt != "rewizyjna" &&
      (zawiera_prefiks(nazwa, "osadn") || zawiera_prefiks(nazwa, "separ") || zawiera_prefiks(nazwa, "zloze") ||
       jest_obiekt2(n.obiekt, "osadnikopodobne")))
    wynik = 0.15;
  if (zawiera(nazwa, "szafkb")) wynik = z_boku ? 3 * D / 1000 + 0.425 : 0.125;
  if (zawiera(nazwa, "lpg_tank") && rozne_dna && n.obiekt != "rewizyjna") wynik = Dw / 1000 + 0.1;
  if (zawiera_prefiks(nazwa, "rozdz") || zawiera_prefiks(nazwa, "zbier") || zawiera_prefiks(nazwa, "zamyk"))
    wynik = 0.15;
  // Half the node's own diameter at a drop. The word "lpg_tank" is left out so that it keeps the
  // distance set for it above.
  if (z_boku && !jest_obiekt2(n.obiekt, "studzienki") && jest_kaskada(o, nr_wez, std::clamp<int>(o.rzedna, 0, 2)) &&
      !s.jedna_linia && nazwa != "lpg_tank")
    wynik = Dw / 2000;
  // Stays null unless the word names a sump and the object found has a valid index in the
  // project's list.
  const mat_studzienka* st = nullptr;
  if (zawiera(nazwa, "sump")) {
    const int idx = znajdz_obiekt(program, nr_odc, nr_wez);
    const auto& lista = program.biezacy_projekt.studzienki_projektu;
    if (idx >= 0 && static_cast<std::size_t>(idx) < lista.size()) st = &lista[static_cast<std::size_t>(idx)];
  }
  if (st != nullptr) {
    const std::int64_t wys = st->computed_height != 0 ? st->computed_height : st->height_all;
    // The height in metres where the body ends below cone and cover: a bottom at 100000 with
    // height 2000, cover 150 and cone 600 gives 101.25.
    const double top = st->bottom_ordinate / 1000.0 +
                       static_cast<double>(wys - st->cover_height - st->cone_height) / 1000;
    const double dno = z_lewej ? n.dno.s1 : n.dno.s2;
    // A pipe entering below that height stops at the wall, one above it at the edge of the cover
    // opening. For diameter 1200, cover distance 100 and cover diameter 600 the wall gives 0.6,
    // the opening 0.5 on the left and 0.1 on the right.
    if (dno < top)
      wynik = st->diameter / 2000.0;
    else
      wynik = z_lewej ? st->diameter / 2000.0 - st->cover_distance_from_border / 1000.0
                      : (st->cover_distance_from_border + st->cover_diameter) / 1000.0 - st->diameter / 2000.0;
  }
  if (zawiera(nazwa, "rewizyjna")) wynik = wyc_kol_komory(n.kom, n.var, "rewizyjna", "s1", s.separator) / 2;
  const bool wodomierzowa = zawiera(nazwa, "wodomierzowa");
  if (wodomierzowa || (st != nullptr && (st->kind == u'w' || !st->fittings.empty()))) {
    double ile = 3;
    if (!wodomierzowa) ile = st->kind == u'w' && st->fittings.empty() ? 3 : st->fittings_count;
    wynik = ile * h / uu;
    // When wodomierzowa is false the enclosing condition has made sure that st is not null, so the
    // order of these tests matters.
    if (!wodomierzowa && z_boku && !s.jedna_linia && st->kind == u'w') {
      if (st->fittings_raise != 0)
        wynik += fi(o, z_lewej ? static_cast<long>(nr_wez) - 1 : nr_wez, Strona::s1) / 1000;
      else if (!z_lewej && rozne_dna)
        wynik += D / 1000;
    }
  }
  if (zawiera(nazwa, "zestaw wodomierzowy") || zawiera(nazwa, "wejscie do budynku")) {
    // The sign of e chooses the end: positive acts on the pipe leaving the first node, negative on
    // the one arriving at the last, where subtracting e adds its size. In side view D = 100, e = 2
    // and p = 1 give 1.3 at the first node, as does e = -2 at the last.
    const double e = liczba(2, 2);
    if (e != 0) {
      if (z_boku) {
        const double p = liczba(9, 1);
        if (pierwszy && !z_lewej && e > 0) wynik = D / 1000 + e - 0.5 * p - 0.3;
        if (ostatni && z_lewej && e < 0) wynik = D / 1000 - e - 0.5 * p - 0.3;
      } else {
        const double x = s.poziom_widoku != 0 ? s.poziom_widoku : 1;
        if (pierwszy && !z_lewej && e > 0) wynik = 3 * h / x - 1.5 + e;
        if (ostatni && z_lewej && e < 0) wynik = 3 * h / x - 1.5 - e;
      }
    }
    // A short offset can give less than 0 (D = 100, e = 0.5, p = 1 gives -0.2), which counts as no
    // gap.
    wynik = std::max(wynik, 0.0);
  }
  if (zawiera(nazwa, "nawiertka") && s.skala_profilu <= 1000) {
    if (!z_boku) {
      wynik = h / uu;
    } else {
      wynik = liczba(1, 1) / 2000;
      const std::string strona = przyciete(surowy(3, 1));
      // Parameter 3 names the side that carries the symbol, "0" arriving and "1" leaving; that
      // side stops a whole symbol further out.
      if ((z_lewej && strona == "0") || (!z_lewej && strona == "1")) wynik += 2 * h / uu;
    }
  }
  if (zawiera(nazwa, "rurociąg") || (z_boku && zawiera(nazwa, "trójnik"))) {
    if (!przyciete(surowy(2, 1)).empty()) {
      wynik = D / 2000;
    } else {
      const double p = liczba(1, 1);
      // A pipe at least as thick as parameter 1 leaves the earlier result untouched.
      if (D < p) wynik = p / 2000;
    }
  }
  if (nazwa == "grupa") {
    const std::string kody = surowy(1, 1);
    std::size_t ile = 0;
    // Counts the non-blank codes between semicolons: "a;;b" gives 2. A missing last semicolon is
    // read as the end of the text, and an empty text makes one pass and counts 0.
    for (std::size_t a = 0; a <= kody.size();) {
      const std::size_t b = std::min(kody.find(';', a), kody.size());
      if (!przyciete(kody.substr(a, b - a)).empty()) ++ile;
      a = b + 1;
    }
    wynik = static_cast<double>(ile) * h / uu;
  }
  if (zawiera(nazwa, "zawor") || zawiera(nazwa, "zasuwa")) wynik = h / uu;
  if (zawiera(nazwa, "przejscie")) wynik = (z_boku ? 0.125 : 0.25) * h / uu;
  // The leaving pipe starts three radii away, the arriving one stops at one: 110 gives 0.165 and
  // 0.055.
  if (z_boku && zawiera(nazwa, "pion")) wynik = (z_lewej ? 1 : 3) * liczba(1, 1) / 2000;
  // Here the index is passed directly and counts from 0, so this reads parameter 2.
  if (zawiera(nazwa, "hydrant") && przyciete(wyciag_var(program, 1, nr_odc, nr_wez, false, 1, s.separator)) == "0")
    wynik = h / uu;
  if (zawiera(nazwa, "szafka")) wynik = z_boku ? 3 * Dw / 1000 + 0.05 : 0.125;
  if (zawiera(nazwa, "rynna")) wynik = 0.5 * liczba(9, 1) + 0.05 + liczba(1, 2) / 1000 + 0.1;
  if (z_boku && zawiera(nazwa, "zbiornikw")) wynik = Dw / 2000 + 0.1;
  // A manhole whose cover opening lies beyond its left wall gives a negative
  // distance: the pipe runs on to the opening's edge.
  return wynik;
}

}  // namespace zen

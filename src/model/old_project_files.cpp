/*
 * Reads the old text form of a project into nodes and converts node data of older files to the
 * present layout. podziel finds the "$$$" line that separates the value lines from the ini part;
 * czytaj_stary_tekst decodes the ini part first, since it supplies the encoding and the number of
 * lines per node, and then fills the nodes. konwersja_komentarza moves parameters out of one
 * node's comment and needs that node's obiekt, var and ter_obl set beforehand. zgodnosc_wstecz
 * then works on the nodes of the open project and depends on wersja_pliku and the model options.
 */
#include "model/old_project_files.h"

#include "model/cell_codec.h"
#include "model/descriptions.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/object_kinds.h"
#include "model/project_context.h"
#include "model/utils.h"

#include <algorithm>

namespace zen {

namespace {

// Where the ini part of an old text file starts: just past the line holding
// "$$$" (the bytes' size when there is none), and how many lines were read up
// to there, the "$$$" line included.
struct PodzialStaregoPliku {
  std::size_t koniec_danych = 0;  // end of the data part (before the "$$$" line)
  std::size_t poczatek_ini = 0;
  int linie = 0;
};

// Works on undecoded bytes and accepts CR, LF and CR LF as line ends, a CR LF pair counting once.
// For "a\r\nb\n$$$\n[format]" it gives koniec_danych 5, poczatek_ini 9 and linie 3.
PodzialStaregoPliku podziel(std::string_view bajty) {
  PodzialStaregoPliku w;
  std::size_t start = 0;
  while (start < bajty.size()) {
    const std::size_t koniec = bajty.find_first_of("\r\n", start);
    const std::size_t k = koniec == std::string_view::npos ? bajty.size() : koniec;
    std::size_t dalej = k;
    if (dalej < bajty.size()) dalej += (bajty[dalej] == '\r' && dalej + 1 < bajty.size() && bajty[dalej + 1] == '\n') ? 2 : 1;
    ++w.linie;
    // "$$$" is plain ASCII in every encoding the program reads.
    if (bajty.substr(start, k - start).find("$$$") != std::string_view::npos) {
      w.koniec_danych = start;
      w.poczatek_ini = dalej;
      return w;
    }
    start = dalej;
  }
  w.koniec_danych = w.poczatek_ini = bajty.size();
  return w;
}

// n / k rounded to the nearest whole number, halves to even.
std::int64_t dziel_zaokraglij(std::int64_t n, std::int64_t k) {
  // Holds for n of at least 0 and k above 0. 25 / 10 is a tie with q = 2, which is even and stays;
  // 35 / 10 is a tie with q = 3 and goes up to 4.
  std::int64_t q = n / k;
  const std::int64_t r2 = 2 * (n % k);
  if (r2 > k || (r2 == k && q % 2 != 0)) ++q;
  return q;
}

}  // namespace

void konwersja_komentarza(wezel& w, std::string_view tekst, char separator) {
  if (!w.var.empty() || tekst.find('@') == std::string_view::npos || !jest_obiekt2(w.obiekt, "all")) {
    w.kom = std::string(tekst);
    return;
  }
  const std::string rozebrany = czysc_komentarz(tekst, separator);
  // An "@_" placeholder is no parameter: nothing to take apart, the comment stays.
  if (rozebrany == tekst) {
    w.kom = std::string(tekst);
    return;
  }
  std::vector<std::string> e = elementy_listy(rozebrany, "|");
  // The code below takes e.front() and inserts at begin() + 1, so the list must hold at least one
  // element.
  if (e.empty()) e.emplace_back();
  // The second terrain value of a "rów" is really its bottom ordinate, item 0 of the kind's table,
  // so the old parameters move up by one. With ter_obl 101.20/99.50 the inserted item is "99.50"
  // and ter_obl becomes 101.20/101.20; equal sides insert an empty item.
  if (w.obiekt == "rów") {
    std::string wstawiony;
    if (w.ter_obl.s1 != w.ter_obl.s2) {
      wstawiony = format_fixed(w.ter_obl.s2, 2, separator);
      w.ter_obl.s2 = w.ter_obl.s1;
    }
    e.insert(e.begin() + 1, wstawiony);
    e.emplace_back();
  }
  // The diameter goes to var2 in millimetres, so 0.1 becomes 100; a text that is no number is kept
  // unchanged. With exactly three elements the last one goes to var behind a "|", which leaves
  // item 0 empty and makes it item 1.
  if (w.obiekt == "rynna") {
    if (e.size() >= 2)
      if (const auto v = parse_real(e[1], separator)) e[1] = format_real(*v * 1000, separator);
    if (e.size() >= 2) w.var2 = e[1];
    if (e.size() == 3) w.var = w.var + "|" + e[2];
  } else {
    for (std::size_t i = 1; i < e.size(); ++i) w.var += e[i] + "|";
  }
  std::string kom = e.front();
  if (const std::size_t at = kom.find('@'); at != std::string::npos) kom.erase(at, 1);
  w.kom = std::move(kom);
}

void zgodnosc_wstecz(ProjectContext& program) {
  const bool stara = program.wersja_pliku < pierwsza_wersja_bez_konwersji;
  double szer = 0.5;
  bool teren = false, teren_proj = false, linia1 = false, linia2 = false;
  if (const UstawieniaModelu& u = program.ustawienia_modelu; u.z_opcji) {
    szer = u.autouzupelnianie.e_szer.value_or(0.5);
    teren = u.cb_InterpolationGroundExists;
    teren_proj = u.cb_InterpolationGroundProj;
    linia1 = u.cb_InterpolationLine1;
    linia2 = u.cb_InterpolationLine2;
  }
  for (odcinek& o : program.odcinki) {
    for (wezel& w : o.wezly) {
      if (stara) {
        // Not repeatable: while wersja_pliku is still old, a second run would turn "@/1" into
        // "@/1/1".
        if (w.obiekt.find("hydrant") != std::string::npos && w.kom.find('@') != std::string::npos)
          w.kom = zamien_wszystkie("^", "@/1", zamien_wszystkie("@", "^", w.kom));
        if (w.szer.s1 == 0 && w.szer.s2 == 0) w.szer = {szer, szer};
      }
      if (const std::size_t gwiazdka = w.wez.find('*'); gwiazdka != std::string::npos) {
        if (teren) w.ter = {0, 0};
        if (teren_proj) w.terp = {0, 0};
        if (linia1) w.lin = {0, 0};
        if (linia2) w.lin2 = {0, 0};
        w.wez.erase(gwiazdka, 1);
      }
    }
  }
}

std::string czesc_ini_starego_pliku(std::string_view bajty) {
  const PodzialStaregoPliku p = podziel(bajty);
  std::string ini;
  // The mark stands at the start of the file, before the data, so it is copied in front of the ini
  // bytes to let them be decoded on their own.
  if (const std::size_t bom = byte_order_mark(bajty); bom > 0 && p.poczatek_ini > bom) ini = bajty.substr(0, bom);
  ini += bajty.substr(std::min(p.poczatek_ini, bajty.size()));
  return ini;
}

std::vector<wezel> czytaj_stary_tekst(std::string_view bajty, KontekstOdczytu& kontekst) {
  const PodzialStaregoPliku podzial = podziel(bajty);
  const std::string ini_bajty = czesc_ini_starego_pliku(bajty);
  TextEncoding kodowanie = TextEncoding::ansi;
  const IniDocument ini = decode_ini(ini_bajty, &kodowanie);
  // The data part in the encoding the ini part names (a byte-order mark names it for both).
  const std::string dane = decode_text(bajty.substr(0, podzial.koniec_danych), kodowanie);
  // The views point into dane, which must therefore outlive them.
  std::vector<std::string_view> linie;
  for_each_line(dane, [&](std::string_view l, int) { linie.push_back(l); });

  const IniLine* l_kolumny = ini.find("format", "kolumny");
  const int linia_kolumn = l_kolumny ? l_kolumny->line_number : 0;
  const std::int64_t K = ini.read_int("format", "kolumny", 10);
  if (K < 1) throw BladPlikuProjektu("niepoprawna liczba wartości węzła [format] kolumny=" + format_int(K), linia_kolumn);

  // Declared nodes, then the rows the data part holds; every row is a node.
  const std::int64_t L = podzial.linie;
  std::int64_t zadeklarowane = ini.has_key("format", "wiersze") ? ini.read_int("format", "wiersze", 0)
                                                                 : dziel_zaokraglij(L, K);
  zadeklarowane = std::max<std::int64_t>(zadeklarowane, 0);
  // Rounded up, so an incomplete last row still gets a node: 21 lines with K = 10 make 3 rows.
  // Taking the larger of the two counts keeps the index i / K below inside wezly.
  const auto wiersze_danych = static_cast<std::int64_t>((linie.size() + static_cast<std::size_t>(K) - 1) /
                                                        static_cast<std::size_t>(K));
  const std::int64_t n = std::max(zadeklarowane, wiersze_danych);
  sprawdz_liczbe(kontekst, static_cast<std::size_t>(std::min<std::int64_t>(n, INT32_MAX)), maks_wezlow,
                 {"msg_ItemsNodes", "węzły", {}}, 0);
  // Checked before the vector is allocated, so a huge "wiersze" in a small file cannot claim the
  // memory.
  if (static_cast<std::size_t>(n) > kontekst.budzet_wezlow)
    throw BladPlikuProjektu("plik deklaruje więcej węzłów (" + format_int(n) + "), niż może opisać", 0);
  kontekst.budzet_wezlow -= static_cast<std::size_t>(n);

  wezel zerowy{};
  zerowy.tidx = 0;
  std::vector<wezel> wezly(static_cast<std::size_t>(n), zerowy);
  const char sep = kontekst.forma.separator;
  for (std::size_t i = 0; i < linie.size(); ++i) {
    // With K = 10, i = 23 belongs to wezly[2] at pozycja 4, its dlug.
    wezel& w = wezly[i / static_cast<std::size_t>(K)];
    const auto pozycja = static_cast<int>(i % static_cast<std::size_t>(K)) + 1;
    const int nr_linii = static_cast<int>(i) + 1;
    std::string_view v = linie[i];
    if (v == "studzienka") v = "rewizyjna";
    // An unreadable pair is noted in kontekst.bledne and read as 0/0, and reading goes on; an
    // unreadable single number in liczba stops the whole file. A lone number fills both sides.
    const auto para = [&]() {
      const std::string t = popraw_separator(v, sep);
      if (t.find('/') != std::string::npos) {
        if (const auto p = czytaj_pare(t, sep)) return dwie_wart{p->first, p->second};
      } else if (const auto x = parse_real(t, sep)) {
        return dwie_wart{*x, *x};
      }
      kontekst.bledne.push_back({nr_linii, std::string(v)});
      return dwie_wart{0, 0};
    };
    const auto liczba = [&]() {
      const auto x = parse_real_any(v);
      if (!x) throw BladPlikuProjektu("niepoprawna liczba \"" + std::string(v) + "\"", nr_linii);
      return *x;
    };
    // Text columns are stored even when empty and skip the rest of the loop body; an empty numeric
    // column keeps the zero of zerowy.
    switch (pozycja) {
      case 6: w.mat = std::string(v); continue;
      case 9: w.obiekt = std::string(v); continue;
      case 10: w.kom = std::string(v); continue;
      case 11: w.wez = std::string(v); continue;
      default: break;
    }
    if (v.empty() || pozycja > 12) continue;
    switch (pozycja) {
      // Terrain and line 1 were entered values: they are kept as such, so a
      // recalculation does not wipe them.
      case 1: w.ter = w.ter_obl = para(); break;
      case 2: w.dno = para(); break;
      case 3: w.zag = para(); break;
      case 4: w.dlug = liczba(); break;
      case 5: w.spad = liczba(); break;
      case 7: w.fi = para(); break;
      case 8: w.odl = liczba(); break;
      case 12: w.lin = w.lin_obl = para(); break;
      default: break;
    }
  }
  for (std::size_t i = 0; i < wezly.size(); ++i) wezly[i].id = static_cast<std::uint16_t>(i + 1);
  return wezly;
}

}  // namespace zen

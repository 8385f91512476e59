#include "exchange/dxf_route_import.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "drawing/draw_make.h"
#include "drawing/dxf_reader.h"
#include "model/column_map.h"
#include "model/columns.h"
#include "model/encoding.h"
#include "model/language_format.h"
#include "model/lowercase.h"
#include "model/node_ops.h"
#include "model/profile_geometry.h"
#include "model/profile_list.h"
#include "model/profile_reshape.h"
#include "model/project.h"
#include "model/recalc.h"
#include "model/records.h"
#include "model/utils.h"
#include "model/value_ranges.h"
#include "model/warnings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace zen {

namespace {

class ZbieraczTras final : public DXF_route_sink {
public:
  explicit ZbieraczTras(DaneDxf& dane) : dane_(dane) {}
  void section(const std::string&) override { dane_.sekcje = true; }
  void layer_table() override { dane_.tabela_warstw = true; }
  void layer_entry(const std::string& name) override { dane_.warstwy.push_back(name); }
  void line(const std::string& layer, const Point3D& start, const Point3D& end) override {
    dane_.trasy.push_back({DaneDxf::Trasa::Rodzaj::linia, layer, {start, end}});
  }
  void polyline(const std::string& layer, const std::vector<Point3D>& points, bool lightweight) override {
    dane_.trasy.push_back(
        {lightweight ? DaneDxf::Trasa::Rodzaj::lwpolilinia : DaneDxf::Trasa::Rodzaj::polilinia, layer, points});
  }
  void bad_record(const std::string& message) override {
    if (!dane_.blad.empty()) return;
    dane_.blad = message;
    dane_.zla_liczba = true;
  }

private:
  DaneDxf& dane_;
};

}  // namespace

namespace {

// Line `numer` (from 1) of `tekst`, without its line end; empty past the end.
std::string_view linia_tekstu(std::string_view tekst, std::int64_t numer) {
  std::size_t od = 0;
  for (std::int64_t i = 1; i < numer; ++i) {
    od = tekst.find('\n', od);
    if (od == std::string_view::npos) return {};
    ++od;
  }
  std::string_view l = tekst.substr(std::min(od, tekst.size()));
  l = l.substr(0, l.find('\n'));
  while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\t')) l.remove_suffix(1);
  while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
  return l;
}

// Written as a number: a sign, digits with a point among them, an exponent.
bool zapis_liczby(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool cyfry = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') cyfry = (++i, true);
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') cyfry = (++i, true);
  }
  if (!cyfry) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool wykladnik = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') wykladnik = (++i, true);
    if (!wykladnik) return false;
  }
  return i == t.size();
}

}  // namespace

DaneDxf czytaj_dxf(std::string_view bajty) {
  DaneDxf dane;
  ZbieraczTras zbieracz(dane);
  TextEncoding kodowanie = TextEncoding::ansi;
  const bool znak = byte_order_mark(bajty, &kodowanie) > 0;
  // A file with a byte-order mark is read as the UTF-8 it decodes to.
  const std::string zdekodowany = znak ? decode_text(bajty, TextEncoding::ansi) : std::string();
  const std::string_view tekst = znak ? std::string_view(zdekodowany) : bajty;
  DXF_Reader reader(tekst);
  reader.set_texts_utf8(znak);
  reader.set_route_sink(&zbieracz);
  const bool przeczytany = reader.read_file();
  const auto& r = reader.report();
  if (!przeczytany && dane.blad.empty()) dane.blad = r.messages.empty() ? std::string("DXF") : r.messages.back().text;
  if (!dane.blad.empty()) {
    const auto m = std::find_if(r.messages.begin(), r.messages.end(),
                                [](const DXF_read_message& x) { return x.error && x.line >= 0; });
    if (m != r.messages.end()) dane.linia_bledu = m->line;
  }
  // A number the reader refused although it is written as one is too large
  // for its group: the user is told so, not that it is no number.
  if (dane.zla_liczba && dane.linia_bledu > 0) {
    const std::string_view wartosc = linia_tekstu(tekst, dane.linia_bledu);
    dane.liczba_poza_grupa = zapis_liczby(wartosc);
    dane.zla_wartosc = std::string(wartosc);
    dane.kod_grupy = std::string(linia_tekstu(tekst, dane.linia_bledu - 1));
  }
  return dane;
}

char16_t litera_sieci(int indeks) {
  static constexpr char16_t litery[] = {u'w', u'k', u'd', u'g', u'c', u'm'};
  return indeks >= 0 && indeks < 6 ? litery[indeks] : u'i';
}

std::vector<std::vector<Point3D>> lancuchy_warstwy(const DaneDxf& dane, const OpcjeImportuDxf& opcje,
                                                   RoundingMode tryb) {
  const auto zaokr = [&](Point3D p) {
    if (opcje.dokladnosc >= 0)
      p = {zaokraglij(opcje.dokladnosc, p.x, tryb), zaokraglij(opcje.dokladnosc, p.y, tryb),
           zaokraglij(opcje.dokladnosc, p.z, tryb)};
    return p;
  };
  const std::string warstwa_male = male_litery(opcje.warstwa);
  std::vector<std::vector<Point3D>> wynik;
  for (const DaneDxf::Trasa& t : dane.trasy) {
    switch (t.rodzaj) {
      case DaneDxf::Trasa::Rodzaj::linia:
        if (male_litery(t.warstwa) != warstwa_male) break;
        wynik.push_back({zaokr(t.punkty[0]), zaokr(t.punkty[1])});
        break;
      case DaneDxf::Trasa::Rodzaj::polilinia: {
        if (t.warstwa != opcje.warstwa) break;
        std::vector<Point3D> l;
        for (const Point3D& p : t.punkty) l.push_back(zaokr(p));
        wynik.push_back(std::move(l));
        break;
      }
      case DaneDxf::Trasa::Rodzaj::lwpolilinia: {
        if (t.warstwa != opcje.warstwa) break;
        std::vector<Point3D> l;
        for (const Point3D& q : t.punkty) {
          Point3D p = zaokr(q);
          p.z = 0;
          // A repeated vertex is one point.
          if (!l.empty() && l.back().x == p.x && l.back().y == p.y) continue;
          l.push_back(p);
        }
        wynik.push_back(std::move(l));
        break;
      }
    }
  }
  return wynik;
}

dwie_wart wezel::*para_wspolrzednej_z(std::string_view klucz) {
  if (klucz == "ter") return &wezel::ter;
  if (klucz == "terp") return &wezel::terp;
  if (klucz == "dno") return &wezel::dno;
  if (klucz == "lin") return &wezel::lin;
  if (klucz == "lin2") return &wezel::lin2;
  return nullptr;
}

void polacz_lancuchy(std::vector<std::vector<Point3D>>& lancuchy) {
  // From the last chain to the first, each goes onto the end of the first
  // other chain that ends where it begins. The appends are recorded and the
  // points gathered at the end, so long runs of chained lines cost no copies.
  const std::size_t n = lancuchy.size();
  using Klucz = std::pair<double, double>;
  std::map<Klucz, std::set<std::size_t>> po_koncu;
  std::vector<Klucz> koniec(n);
  std::vector<std::vector<std::size_t>> odbiory(n);
  std::vector<bool> pusty(n, true);
  for (std::size_t i = 0; i < n; ++i) {
    if (lancuchy[i].empty()) continue;
    pusty[i] = false;
    koniec[i] = {lancuchy[i].back().x, lancuchy[i].back().y};
    po_koncu[koniec[i]].insert(i);
  }
  for (std::size_t j = n; j-- > 0;) {
    if (pusty[j]) continue;
    const auto it = po_koncu.find({lancuchy[j].front().x, lancuchy[j].front().y});
    if (it == po_koncu.end()) continue;
    std::size_t k = n;
    for (std::size_t c : it->second)
      if (c != j) {
        k = c;
        break;
      }
    if (k == n) continue;
    odbiory[k].push_back(j);
    po_koncu[koniec[j]].erase(j);
    pusty[j] = true;
    po_koncu[koniec[k]].erase(k);
    koniec[k] = koniec[j];
    po_koncu[koniec[k]].insert(k);
  }
  std::vector<std::vector<Point3D>> wynik(n);
  for (std::size_t k = 0; k < n; ++k) {
    if (pusty[k]) continue;
    std::vector<Point3D>& out = wynik[k];
    out = lancuchy[k];
    std::vector<std::pair<std::size_t, std::size_t>> stos{{k, 0}};
    while (!stos.empty()) {
      auto& [c, r] = stos.back();
      if (r < odbiory[c].size()) {
        const std::size_t j = odbiory[c][r++];
        out.insert(out.end(), lancuchy[j].begin() + 1, lancuchy[j].end());
        stos.push_back({j, 0});
      } else {
        stos.pop_back();
      }
    }
  }
  lancuchy = std::move(wynik);
}

namespace {

std::string litera(char16_t c) { return std::string(1, static_cast<char>(c)); }

bool nowy(const odcinek& o) { return o.istniejacy == 0; }

// Orders the profiles by node count, most first; equal counts keep their order.
void uporzadkuj(OptionsContext& program) {
  auto& odcinki = program.odcinki;
  for (std::size_t i = 1; i < odcinki.size(); ++i) {
    const std::size_t ile = odcinki[i].wezly.size();
    std::size_t j = i;
    while (j > 0 && odcinki[j - 1].wezly.size() < ile) --j;
    if (j != i) profil_przenies(program, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j));
  }
}

// Step of the joins: the four ways two routes C and F meet at their ends.
void polacz_konce(OptionsContext& program, bool nazwane_konce) {
  auto& odcinki = program.odcinki;
  for (std::size_t c = 0; c < odcinki.size(); ++c) {
    for (std::size_t f = 0; f < odcinki.size(); ++f) {
      if (f == c) continue;
      const auto pelne = [&] {
        const odcinek& C = odcinki[c];
        const odcinek& F = odcinki[f];
        return nowy(C) && nowy(F) && !C.wezly.empty() && F.wezly.size() > 1 &&
               (!nazwane_konce || (!C.wezly.front().wez.empty() && !C.wezly.back().wez.empty() &&
                                   !F.wezly.front().wez.empty() && !F.wezly.back().wez.empty()));
      };
      if (!pelne()) continue;
      const auto wolny = [&](const std::string& nazwa) { return !nazwa.empty() && !czy_wezel_wewn(program, nazwa); };
      const auto cu = static_cast<std::uint16_t>(c), fu = static_cast<std::uint16_t>(f);
      // First of C = first of F.
      if (pelne() && odcinki[c].wezly.front().wez == odcinki[f].wezly.front().wez &&
          wolny(odcinki[c].wezly.front().wez)) {
        odwroc_kolejnosc(program, cu);
        profil_polacz(program, cu, fu, true, false);
      }
      // Last of C = last of F.
      if (pelne() && odcinki[c].wezly.back().wez == odcinki[f].wezly.back().wez &&
          wolny(odcinki[c].wezly.back().wez)) {
        odwroc_kolejnosc(program, fu);
        profil_polacz(program, cu, fu, true, false);
      }
      // First of C = last of F.
      if (pelne() && odcinki[c].wezly.front().wez == odcinki[f].wezly.back().wez &&
          wolny(odcinki[c].wezly.front().wez)) {
        profil_polacz(program, fu, cu, true, false);
      }
      // Last of C = first of F.
      if (pelne() && odcinki[c].wezly.back().wez == odcinki[f].wezly.front().wez &&
          wolny(odcinki[c].wezly.back().wez)) {
        profil_polacz(program, cu, fu, true, false);
      }
    }
  }
}

// Cuts, joins, orders and names the new routes. `dalej` hears each finished
// step (1 to 14); false from it stops the work half done.
bool porzadkuj_wezly(OptionsContext& program, const OpcjeImportuDxf& opcje, const std::function<bool(int)>& dalej) {
  auto& odcinki = program.odcinki;
  // 1. Shared points get one name.
  if (odcinki.size() > 1) {
    const std::string przedrostek = litera(opcje.typ_sieci);
    std::uint64_t licznik = najwyzszy_numer(program, przedrostek, program.biezacy_odcinek) + 1;
    const auto bierze_udzial = [&](const odcinek& o) { return nowy(o) || opcje.nazwy_w_istniejacych; };
    // Points are looked up by their coordinates.
    std::map<std::pair<double, double>, std::vector<std::pair<std::size_t, std::size_t>>> punkty;
    for (std::size_t b = 0; b < odcinki.size(); ++b) {
      if (!bierze_udzial(odcinki[b]) || odcinki[b].wezly.size() < 2) continue;
      for (std::size_t j = 0; j < odcinki[b].wezly.size(); ++j)
        punkty[{odcinki[b].wezly[j].wsplx, odcinki[b].wezly[j].wsply}].push_back({b, j});
    }
    for (std::size_t a = 0; a < odcinki.size(); ++a) {
      if (!bierze_udzial(odcinki[a]) || odcinki[a].wezly.empty()) continue;
      for (std::size_t i = 0; i < odcinki[a].wezly.size(); ++i) {
        const auto it = punkty.find({odcinki[a].wezly[i].wsplx, odcinki[a].wezly[i].wsply});
        if (it == punkty.end()) continue;
        for (const auto& [b, j] : it->second) {
          if (b == a) continue;
          wezel& wa = odcinki[a].wezly[i];
          wezel& wb = odcinki[b].wezly[j];
          if (!wa.wez.empty()) {
            wb.wez = wa.wez;
          } else {
            wa.wez = wb.wez = nazwa_z_numerem(przedrostek, licznik - 1);
            ++licznik;
          }
        }
      }
    }
  }
  if (!dalej(1)) return false;
  // 2. The longest routes first.
  uporzadkuj(program);
  if (!dalej(2)) return false;
  // 3. A route that passes through a named point of another is split there.
  for (std::size_t g = 0; g < odcinki.size(); ++g) {
    if (!nowy(odcinki[g])) continue;
    for (std::size_t gi = 0; gi < odcinki[g].wezly.size(); ++gi) {
      const std::string nazwa = odcinki[g].wezly[gi].wez;
      if (nazwa.empty()) continue;
      bool podzielony_g = false;
      for (std::size_t e = 1; e < odcinki.size() && nowy(odcinki[e]) && !podzielony_g; ++e) {
        if (e == g) continue;
        for (std::size_t ei = 1; ei + 1 < odcinki[e].wezly.size(); ++ei) {
          if (odcinki[e].wezly[ei].wez != nazwa) continue;
          const std::size_t ng = odcinki[g].wezly.size();
          if (ng >= odcinki[e].wezly.size() || gi == 0 || gi + 1 == ng) {
            const WynikPrzeksztalcenia w =
                profil_podziel(program, static_cast<std::uint16_t>(e), static_cast<std::uint16_t>(ei), false, false);
            if (w.zmieniono && e < g) ++g;
          } else if (ng > 2) {
            profil_podziel(program, static_cast<std::uint16_t>(g), static_cast<std::uint16_t>(gi), false, false);
            podzielony_g = true;
          }
          break;
        }
      }
    }
  }
  if (!dalej(3)) return false;
  const auto nazwany = [](const wezel& w) { return !w.wez.empty(); };
  // 4. An unnamed start is cut off at the first named point that has one after it.
  for (std::size_t t = 0; t < odcinki.size(); ++t) {
    const auto& w = odcinki[t].wezly;
    if (!nowy(odcinki[t]) || w.size() <= 2 || nazwany(w.front())) continue;
    for (std::size_t i = 1; i + 2 < w.size(); ++i) {
      if (!nazwany(w[i])) continue;
      if (std::any_of(w.begin() + static_cast<std::ptrdiff_t>(i) + 1, w.end(), nazwany)) {
        profil_podziel(program, static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(i), false, false);
        break;
      }
    }
  }
  if (!dalej(4)) return false;
  // 5. An unnamed end is cut off at its last named point when another lies before it.
  for (std::size_t t = 0; t < odcinki.size(); ++t) {
    const auto& w = odcinki[t].wezly;
    if (!nowy(odcinki[t]) || w.size() <= 2 || nazwany(w.back())) continue;
    std::size_t i = w.size() - 1;
    while (i > 1 && !nazwany(w[i - 1])) --i;
    if (i <= 1) continue;
    const std::size_t ostatni = i - 1;
    if (std::any_of(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(ostatni), nazwany))
      profil_podziel(program, static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(ostatni), false, false);
  }
  if (!dalej(5)) return false;
  // 6. Routes named at both ends are joined; 7. ordered again; 8. the rest joined.
  polacz_konce(program, true);
  uporzadkuj(program);
  polacz_konce(program, false);
  if (!dalej(8)) return false;
  // 9. Routes left without nodes go.
  for (std::size_t t = odcinki.size(); t-- > 0;)
    if (odcinki.size() > 1 && nowy(odcinki[t]) && odcinki[t].wezly.empty()) usun_profil(program, static_cast<std::uint16_t>(t));
  if (!dalej(9)) return false;
  // 10. A route named only at its end is turned round; each is recalculated.
  const std::uint8_t kolumna_x = pozycja_kolumny(program, "wsplx");
  for (std::size_t t = 0; t < odcinki.size(); ++t) {
    if (!nowy(odcinki[t]) || odcinki[t].wezly.empty()) continue;
    const auto& w = odcinki[t].wezly;
    if (!nazwany(w.front()) && nazwany(w.back())) odwroc_kolejnosc(program, static_cast<std::uint16_t>(t));
    przelicz(program, static_cast<std::uint16_t>(t), false, kolumna_x);
    // The lengths from the coordinates carry the chainages on.
    przelicz(program, static_cast<std::uint16_t>(t), false, wszystkie_kolumny);
    odcinki[t].networktype = opcje.typ_sieci;
  }
  if (!dalej(10)) return false;
  // 11. A route that branches from another's first point comes before it.
  for (std::size_t t = 0; t + 1 < odcinki.size(); ++t) {
    if (!nowy(odcinki[t]) || odcinki[t].wezly.empty() || !nazwany(odcinki[t].wezly.front())) continue;
    const std::string nazwa = odcinki[t].wezly.front().wez;
    for (std::size_t u = t + 1; u < odcinki.size(); ++u) {
      const auto& w = odcinki[u].wezly;
      if (!nowy(odcinki[u]) || w.size() <= 2) continue;
      if (std::any_of(w.begin() + 1, w.end() - 1, [&](const wezel& x) { return x.wez == nazwa; })) {
        profil_przenies(program, static_cast<std::uint16_t>(u), static_cast<std::uint16_t>(t));
        break;
      }
    }
  }
  if (!dalej(11)) return false;
  // 12. Names; 13. flow direction of sewers; 14. ids and the existing flag.
  for (odcinek& o : odcinki)
    if (nowy(o) && !o.wezly.empty()) o.nazwa.clear();
  for (odcinek& o : odcinki) {
    if (!nowy(o) || o.wezly.empty()) continue;
    o.nazwa = "profil" + std::to_string(new_profil_number(program, "profil"));
    if (o.networktype == u'k' || o.networktype == u'd') o.pl2r_wart = 0;
    for (std::size_t i = 0; i < o.wezly.size(); ++i) o.wezly[i].id = static_cast<std::uint16_t>(i + 1);
    o.istniejacy = 1;
  }
  return dalej(14);
}

// Reports the import's progress, a step in a hundred at most, and remembers a cancel.
class Postep {
public:
  Postep(const PostepImportu& postep, std::size_t wszystkie)
      : postep_(postep), wszystkie_(std::max<std::size_t>(wszystkie, 1)) {}
  // False once the user has cancelled.
  bool dalej(std::size_t zrobione) {
    if (!postep_ || przerwany_) return !przerwany_;
    zrobione = std::min(zrobione, wszystkie_);
    // The start and the end always, between them a step in a hundred at most.
    if (zrobione != 0 && zrobione != wszystkie_ && zrobione < nastepny_) return true;
    if (zgloszony_ && zrobione == ostatni_) return true;
    zgloszony_ = true;
    ostatni_ = zrobione;
    nastepny_ = zrobione + wszystkie_ / 100 + 1;
    przerwany_ = !postep_(zrobione, wszystkie_);
    return !przerwany_;
  }
  std::size_t wszystkie() const { return wszystkie_; }

private:
  const PostepImportu& postep_;
  std::size_t wszystkie_;
  std::size_t nastepny_ = 0;
  std::size_t ostatni_ = 0;
  bool zgloszony_ = false;
  bool przerwany_ = false;
};

// The first value of a chain that the column holding it cannot take: a plan
// coordinate, z in its column, the length of a section or the chainage the
// route reaches from 0. A route with such a value could never be drawn.
struct WartoscTrasy {
  std::uint8_t kolumna = 0;  // logical column id
  double wartosc = 0;
};

std::optional<WartoscTrasy> poza_zakresem_trasy(const std::vector<Point3D>& l, std::optional<std::uint8_t> kolumna_z) {
  const ZakresKolumny x = zakres_kolumny(k_wsplx), y = zakres_kolumny(k_wsply), dlug = zakres_kolumny(k_dlug),
                      odl = zakres_kolumny(k_odl);
  const ZakresKolumny z = kolumna_z ? zakres_kolumny(*kolumna_z) : ZakresKolumny{};
  double droga = 0;
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (!x.obejmuje(l[i].x)) return WartoscTrasy{k_wsplx, l[i].x};
    if (!y.obejmuje(l[i].y)) return WartoscTrasy{k_wsply, l[i].y};
    if (kolumna_z && !z.obejmuje(l[i].z)) return WartoscTrasy{*kolumna_z, l[i].z};
    if (i == 0) continue;
    const double d = std::hypot(l[i].x - l[i - 1].x, l[i].y - l[i - 1].y);
    if (!dlug.obejmuje(d)) return WartoscTrasy{k_dlug, d};
    droga += d;
    if (!odl.obejmuje(droga)) return WartoscTrasy{k_odl, droga};
  }
  return std::nullopt;
}

// The options' column titles and units; empty ones without the options window.
const ZmienneOpcji& zmienne_opcji(const OptionsContext& program) {
  static const ZmienneOpcji puste;
  return program.okno_opcji ? program.okno_opcji->zmienne : puste;
}

// The line that tells the user why route `numer` (counted from 1 among the
// layer's routes) was left out.
std::string opis_pominietej_trasy(const OptionsContext& program, const std::string& warstwa, std::size_t numer,
                                  const WartoscTrasy& w) {
  const std::uint8_t rodzaj = rodzaj_kolumny_logicznej(w.kolumna);
  const ZmienneOpcji& z = zmienne_opcji(program);
  const std::string tytul =
      z.nazwy_kolumn[rodzaj].empty() ? std::string(klucze_logiczne[w.kolumna]) : z.nazwy_kolumn[rodzaj];
  const std::string& jednostka = z.jednostki_kolumn[rodzaj];
  const char separator = program.ustawienia_modelu.forma.separator;
  const ZakresKolumny r = zakres_kolumny(w.kolumna);
  // The value in full (an exponent when it needs one), the bounds as whole numbers.
  return formatuj_jezyk(
      read_lang_msg(program, "msg_DxfRouteOutOfRange",
                    "Trasa nr %d z warstwy \"%s\" została pominięta: %s = %s, dozwolone od %s do %s %s."),
      {numer, tekst_w_komunikacie(warstwa), tytul, format_real(w.wartosc, separator),
       format_fixed(r.od, 0, separator), format_fixed(r.do_, 0, separator), jednostka});
}



// What the import changes of the project, kept while it may still be cancelled.
struct StanProjektu {
  std::vector<odcinek> odcinki;
  std::uint16_t biezacy_odcinek = 0;
  std::int16_t profil_glowny = -1;
  std::vector<mat_studzienka> studzienki;
};

}  // namespace

WynikImportuDxf importuj_trasy(OptionsContext& program, const UslugiPlanu& plan, TrybImportuDxf tryb,
                               const DaneDxf& dane, const OpcjeImportuDxf& opcje, const PostepImportu& postep) {
  WynikImportuDxf wynik;
  auto& odcinki = program.odcinki;
  // A project has a profile at least.
  if (odcinki.empty()) kasowanie_profili(program, false);
  dwie_wart wezel::*const para_z = para_wspolrzednej_z(opcje.kolumna_z);
  if (!opcje.kolumna_z.empty() && para_z == nullptr) {
    wynik.odmowa = formatuj_jezyk(
        read_lang_msg(program, "msg_DxfZColumnUnusable", "Współrzędnej Z nie można wczytać do kolumny \"%s\"."),
        {tekst_w_komunikacie(opcje.kolumna_z)});
    return wynik;
  }
  if (tryb != TrybImportuDxf::wezly &&
      std::none_of(odcinki.begin(), odcinki.end(), [](const odcinek& o) { return o.wezly.size() > 1; })) {
    wynik.brak_profilu = true;
    return wynik;
  }
  const RoundingMode zaokr = program.ustawienia_modelu.forma.zaokraglanie;
  std::vector<std::vector<Point3D>> lancuchy = lancuchy_warstwy(dane, opcje, zaokr);
  polacz_lancuchy(lancuchy);
  // A route with a value its column cannot hold is left out, with the reason.
  const std::optional<std::uint8_t> kolumna_z = para_z ? kolumna_logiczna(opcje.kolumna_z) : std::nullopt;
  std::size_t numer = 0;
  for (auto& l : lancuchy) {
    if (l.empty()) continue;
    ++numer;
    if (const auto w = poza_zakresem_trasy(l, kolumna_z)) {
      wynik.poza_zakresem.push_back(opis_pominietej_trasy(program, opcje.warstwa, numer, *w));
      l.clear();
    }
  }
  std::size_t punkty = 0, najdluzszy = 0;
  for (const auto& l : lancuchy) {
    punkty += l.size();
    najdluzszy = std::max(najdluzszy, l.size());
  }
  if (punkty == 0 && !wynik.poza_zakresem.empty()) {
    wynik.odmowa = lista_powodow(wynik.poza_zakresem) + "\n" +
                   read_lang_msg(program, "msg_DxfNothingImported", "Nic nie zaimportowano.");
    wynik.poza_zakresem.clear();
    return wynik;
  }
  if (punkty == 0) {
    wynik.odmowa = formatuj_jezyk(
        read_lang_msg(program, "msg_DxfLayerWithoutRoutes",
                      "Warstwa \"%s\" nie zawiera linii ani polilinii. Nic nie zaimportowano."),
        {tekst_w_komunikacie(opcje.warstwa)});
    return wynik;
  }
  // A profile holds at most so many nodes; its node ids are 16-bit.
  if (najdluzszy > maks_wezlow) {
    wynik.odmowa = formatuj_jezyk(
        read_lang_msg(program, "msg_DxfRouteTooManyNodes",
                      "Trasa z warstwy \"%s\" ma %d węzłów, a profil może mieć ich najwyżej %d. Nic nie zaimportowano."),
        {tekst_w_komunikacie(opcje.warstwa), najdluzszy, maks_wezlow});
    return wynik;
  }
  // Until the import ends the user may cancel it: the project is then put back.
  // Until the import ends the user may cancel it, and the joined routes may
  // still prove too long: the project is then put back.
  std::optional<StanProjektu> stan = StanProjektu{odcinki, program.biezacy_odcinek,
                                                  program.biezacy_projekt.profil_glowny,
                                                  program.biezacy_projekt.studzienki_projektu};
  // Building the nodes is the first half of the work, cutting and joining them the second.
  Postep p(postep, 2 * punkty);
  const auto przywroc = [&] {
    odcinki = std::move(stan->odcinki);
    program.biezacy_odcinek = stan->biezacy_odcinek;
    program.biezacy_projekt.profil_glowny = stan->profil_glowny;
    program.biezacy_projekt.studzienki_projektu = std::move(stan->studzienki);
  };
  const auto przerwij = [&] {
    przywroc();
    WynikImportuDxf r;
    r.przerwany = true;
    return r;
  };
  if (!p.dalej(0)) return przerwij();
  // The one empty profile of a fresh project takes the first route (node mode only).
  const bool pusty_projekt = tryb == TrybImportuDxf::wezly && odcinki.size() == 1 && czypuste(program, 0, 0);
  for (odcinek& o : odcinki) o.istniejacy = pusty_projekt ? 0 : 1;
  std::vector<std::uint16_t> nowe;
  bool pierwszy = pusty_projekt;
  std::size_t zbudowane = 0;
  for (const auto& l : lancuchy)
    if (!l.empty()) ++wynik.wszystkie_trasy;
  for (const auto& l : lancuchy) {
    if (l.empty()) continue;
    std::uint16_t tab = 0;
    if (pierwszy) {
      pierwszy = false;
    } else {
      tab = odcinki.size() < limit_profili
                ? prof_kreator(program, -1, "profil" + std::to_string(odcinki.size() + 1), true, false)
                : brak_indeksu;
      if (tab == brak_indeksu) {
        // This route and every one after it stay out.
        wynik.limit = true;
        wynik.pominiete_trasy = wynik.wszystkie_trasy - static_cast<std::size_t>(wynik.trasy);
        break;
      }
    }
    odcinek& o = odcinki[tab];
    o.istniejacy = 0;
    // A route's lengths come from its coordinates, whatever mode the profile it
    // was made from had: with chainages entered they would all stay 0.
    o.stala_odleglosci = 0;
    // Inverts read from the file are the route's own: the profile takes them
    // as entered, neither from slopes nor depths nor parallel to the terrain,
    // or every recalculation after the first node would replace them.
    if (para_z == &wezel::dno) {
      o.stala = 0;
      o.rownol = 0;
    }
    if (tryb == TrybImportuDxf::kolizje) o.networktype = u'x';
    o.wezly.clear();
    o.wezly.reserve(l.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
      wezel w = czysty_wezel(program);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wsplx = l[i].x;
      w.wsply = l[i].y;
      if (para_z) w.*para_z = {l[i].z, l[i].z};
      o.wezly.push_back(std::move(w));
    }
    for (std::size_t i = 0; i < l.size(); ++i) {
      autouzupelnianie(program, tab, static_cast<std::uint16_t>(i), wszystkie_kolumny, i == 0);
      if (!p.dalej(zbudowane + i)) return przerwij();
    }
    zbudowane += l.size();
    nowe.push_back(tab);
    ++wynik.trasy;
  }
  if (tryb == TrybImportuDxf::wezly) {
    const auto dalej = [&](int krok) { return p.dalej(punkty + punkty * static_cast<std::size_t>(krok) / 14); };
    std::set<std::uint16_t> istniejace;
    for (const odcinek& o : odcinki)
      if (!nowy(o)) istniejace.insert(o.idp);
    if (wynik.trasy > 0 && !porzadkuj_wezly(program, opcje, dalej)) return przerwij();
    // Routes joined end to end may together reach past the chainage a profile
    // may have: then nothing is imported, and the user is told which. Only
    // what the import stores counts (the plan, the lengths and chainages, z);
    // what the recalculation makes of it follows the user's own options.
    const auto wlasna = [&](std::uint8_t k) {
      return k == k_wsplx || k == k_wsply || k == k_dlug || k == k_odl || (kolumna_z && k == *kolumna_z);
    };
    std::vector<std::string> linie;
    for (const WartoscPozaZakresem& w : wartosci_poza_zakresem(program, std::numeric_limits<std::size_t>::max())) {
      const odcinek& o = odcinki[w.tab];
      if (istniejace.contains(o.idp) || !wlasna(w.kolumna) || linie.size() >= 10) continue;
      linie.push_back(
          opis_wartosci_poza_zakresem(program, zmienne_opcji(program), program.ustawienia_modelu.forma.separator, w));
    }
    if (!linie.empty()) {
      przywroc();
      WynikImportuDxf r;
      r.odmowa = read_lang_msg(program, "msg_DxfJoinedRoutesOutOfRange",
                               "Połączone trasy mają wartości poza zakresem swoich kolumn:") +
                 "\n" + lista_powodow(linie) + "\n" +
                 read_lang_msg(program, "msg_DxfNothingImported", "Nic nie zaimportowano.");
      return r;
    }
    // What the recalculation writes (inverts falling along a long route,
    // depths, slopes) must fit its columns too, or no drawing could show the
    // route: such a route is left out, with the reason, like one whose own
    // values do not fit.
    std::set<std::uint16_t> pominiete;
    for (const WartoscPozaZakresem& w : wartosci_poza_zakresem(program, std::numeric_limits<std::size_t>::max())) {
      const odcinek& o = odcinki[w.tab];
      if (istniejace.contains(o.idp) || !pominiete.insert(w.tab).second) continue;
      wynik.poza_zakresem.push_back(
          read_lang_msg(program, "msg_DxfRouteRecalculatedOutOfRange", "Trasa została pominięta po przeliczeniu:") +
          " " +
          opis_wartosci_poza_zakresem(program, zmienne_opcji(program), program.ustawienia_modelu.forma.separator, w));
    }
    if (!pominiete.empty()) {
      std::size_t zostaje = 0;
      for (const odcinek& o : odcinki)
        if (!istniejace.contains(o.idp) && !o.wezly.empty()) ++zostaje;
      if (zostaje <= pominiete.size()) {
        // Nothing of the file could be kept: the project is as it was.
        przywroc();
        WynikImportuDxf r;
        r.odmowa = lista_powodow(wynik.poza_zakresem) + "\n" +
                   read_lang_msg(program, "msg_DxfNothingImported", "Nic nie zaimportowano.");
        return r;
      }
      for (auto t = pominiete.rbegin(); t != pominiete.rend(); ++t) usun_profil(program, *t);
    }
    // A route is cut at a named point only while a profile is free: with every
    // one taken, some may stay whole, and the user is told of the limit.
    if (odcinki.size() >= limit_profili) wynik.limit = true;
  } else {
    const WynikSzukania s = tryb == TrybImportuDxf::kolizje ? auto_dodaj_kolizje(program, plan, true, opcje.medium)
                                                            : auto_dodaj_granice(program, plan, true);
    wynik.dodane = s.dodane;
    wynik.pominiete = s.limit;
    if (!s.blad.empty())
      wynik.odmowa = read_lang_msg(program, "msg_BadDepth", "Niepoprawna wartość zagłębienia: ") + tekst_w_komunikacie(s.blad);
    // The routes served the search only.
    for (std::size_t t = odcinki.size(); t-- > 0;)
      if (nowy(odcinki[t])) usun_profil(program, static_cast<std::uint16_t>(t));
    for (std::size_t t = 0; t < odcinki.size(); ++t)
      if (!odcinki[t].kolizje.empty() && s.dodane > 0) wynik.profile_z_kolizjami.push_back(static_cast<std::uint16_t>(t));
  }
  for (odcinek& o : odcinki)
    if (!o.wezly.empty()) o.istniejacy = 1;
  p.dalej(p.wszystkie());
  return wynik;
}

std::string lista_powodow(const std::vector<std::string>& linie) {
  constexpr std::size_t kPokazane = 10;
  std::string tekst;
  for (std::size_t i = 0; i < linie.size() && i < kPokazane; ++i) tekst += (i ? "\n" : "") + linie[i];
  if (linie.size() > kPokazane) tekst += "\n...";
  return tekst;
}

}  // namespace zen

// The manhole of a node: the record drawn (a project manhole, or an
// inspection or water-meter chamber built from the node's comment), its place
// in the drawing, its plan circles and its side-view body: rings up to the
// ground, lid, cone and neck, filter, walls, bottom and the bottom ordinate.
#include "configuration/option_vars.h"
#include "drawing/dxf_writer.h"
#include "drawing/text_metrics.h"
#include "model/cell_codec.h"
#include "model/encoding.h"
#include "model/fittings.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/title_block.h"
#include "model/utils.h"
#include "symbols/pen.h"
#include "symbols/symbols.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zen {

using namespace rodzaj_linii;

namespace {

// The items of the inlet lists each end with this separator.
constexpr char kKoniecPozycji = '\x1E';

bool zawiera(const std::string& t, std::string_view s) { return t.find(s) != std::string::npos; }

// Puts a node's horizontal factor back however the drawing leaves the call.
class PrzywrocCzynnik {
public:
  // A null pointer makes the guard idle: nothing is read here and the destructor writes nothing.
  // studzienka passes null outside the two section views, so one declaration serves both cases.
  explicit PrzywrocCzynnik(double* c) : c_(c), stary_(c ? *c : 0) {}
  ~PrzywrocCzynnik() {
    if (c_) *c_ = stary_;
  }
  PrzywrocCzynnik(const PrzywrocCzynnik&) = delete;
  PrzywrocCzynnik& operator=(const PrzywrocCzynnik&) = delete;

private:
  double* c_;
  double stary_;
};

}  // namespace

// Gives a whole number still held as a double, so that callers can clamp it to their field's range
// before narrowing. With 1200.4 the upward mode gives 1201 and the nearest mode 1200.
double SymboleRysunku::zaokraglona(DXF_Writer& w, double v) const {
  const RoundingMode m =
      w.wejscie().zmienne.zaokraglanie_w_gore ? RoundingMode::upward : RoundingMode::nearest_even;
  // Millimetres from metres carry a float's noise (2.2 m is 2200.0000000000027
  // mm): whole micrometres first, so that rounding up never adds a millimetre.
  const auto r = round_to_int64(std::nearbyint(v * 1000) / 1000, m);
  // A value with no 64-bit result becomes 0. For a chamber's diameter that 0 then leads to the
  // default of 200.
  return r ? static_cast<double>(*r) : 0;
}

// Fills the working record for the node, places it, and hands it to the drawing steps. A "sump"
// returns its index in studzienki_projektu or a negative value; a chamber built here returns -1,
// as it has no project record; a node with neither returns 0, which is also the index of the first
// manhole.
int SymboleRysunku::studzienka(DXF_Writer& w, RysunekProfilu& r, std::uint16_t tab, std::uint16_t wez, bool z_boku) {
  odcinek& o = program_.odcinki.at(tab);
  wezel& n = o.wezly.at(wez);
  mat_studzienka& m = robocza();
  // The flag and the cleared diameter are set before the node's kind is known, so even a node
  // without a manhole leaves the record's diameter at 0. dolacz_czesc repeats this effect when it
  // merges a copy.
  robocza_uzyta_ = true;
  m.diameter = 0;
  int wynik = 0;
  const bool projektu = n.obiekt == "sump";
  // The object's word is made lower-case only for the chambers' test.
  const std::string ob = projektu ? std::string() : male_litery(n.obiekt);
  if (projektu) {
    wynik = r.studzienka_wezla(tab, wez);
    if (wynik < 0) return wynik;
    const auto& st = program_.biezacy_projekt.studzienki_projektu;
    if (static_cast<std::size_t>(wynik) >= st.size()) return -1;
    // The record is copied whole, so later changes to m, such as the cover's width or its
    // distance, stay in the working record. Only the ring count and the pending_drawing flag are
    // written back to the project's manhole, by separate steps.
    m = st[static_cast<std::size_t>(wynik)];
    robocza_pelna_ = true;
  } else if (zawiera(ob, "rewizyjna") || zawiera(ob, "wodomierzowa")) {
    wynik = -1;
    const bool wodomierzowa = zawiera(ob, "wodomierzowa");
    const std::string rodzaj = wodomierzowa ? "wodomierzowa" : "rewizyjna";
    m = mat_studzienka{};
    robocza_pelna_ = true;
    // A lone separator is a list of one empty item. wloty_studzienki drops an empty first item, so
    // a chamber has no inlets of its own.
    m.inlet_nodes = "\x1E";
    m.diameter = 0;
    const double d = wyc_kol_komory(n.kom, n.var, rodzaj, "s1", separator_);
    // Metres become whole millimetres, 1.2 giving 1200. The clamp keeps the conversion to 16 bits
    // defined; a negative size ends at 0 and takes the default below.
    m.diameter = static_cast<std::uint16_t>(std::clamp(zaokraglona(w, d * 1000), 0.0, 65535.0));
    if (m.diameter == 0) m.diameter = 200;
    const double dno_min = std::min(n.dno.s1, n.dno.s2);
    const double s2 = wyc_kol_komory(n.kom, n.var, rodzaj, "s2", separator_);
    // An s2 of exactly 2000 selects the node's lower invert as the bottom. With inverts of 101.25
    // and 101.20 it gives 101200 mm; another s2 is taken as the ordinate in metres.
    m.height_ordinate = static_cast<std::int32_t>(zaokraglona(w, (s2 == 2000 ? dno_min : s2) * 1000));
    m.bottom_ordinate = m.height_ordinate;
    // The height runs from the lower of invert and bottom to the higher ground ordinate: 101.200
    // and 103.500 give 2300 mm. Ground below that level gives 0 rather than a negative height.
    const double L = std::min(dno_min, m.height_ordinate / 1000.0);
    const double gora = std::max(n.terp_obl.s1, n.terp_obl.s2);
    m.computed_height =
        static_cast<std::uint16_t>(std::clamp(zaokraglona(w, std::max(0.0, gora - L) * 1000), 0.0, 65535.0));
    m.kind = wodomierzowa ? u'w' : u's';
    m.fittings_count = wodomierzowa ? 3 : 0;
    // Thickness is kept in tenths of a millimetre: 0.05 m is stored as 500. The drawing code
    // therefore divides it by 10000 to get metres, where the other sizes are divided by 1000.
    m.thickness = static_cast<std::uint16_t>(
        std::clamp(zaokraglona(w, w.wejscie().zmienne.grubosc_scianki_studzienki * 1000 * 10), 0.0, 65535.0));
    m.bottom_thickness = m.thickness;
    m.pending_drawing = 1;
  } else {
    return 0;
  }
  // This also serves a project manhole of kind w with an empty list. The count must match the
  // number of codes, because rzad_armatury_studzienki centres the row by the count while
  // rzad_armatury draws by the codes.
  if (m.kind == u'w' && m.fittings.empty()) {
    m.fittings = "z;wod;z;";
    m.fittings_count = 3;
  }
  // Chambers have at least the default diameter here, so only a project manhole can leave at this
  // point. A cover of 0 is then read as one as wide as the shaft, which the body takes as a plain
  // cylinder if it has no neck or cone either.
  if (m.diameter == 0) return wynik;
  if (m.cover_diameter == 0) m.cover_diameter = m.diameter;

  // The cross-section view draws on the profile's own horizontal factor.
  const WidokRysunku widok = w.wejscie().widok;
  const bool V = widok == WidokRysunku::przekroj || widok == WidokRysunku::studzienka;
  // The guard must be built before the next statement overwrites the factor, since it saves the
  // value it finds. It also covers an exception from liczba_studzienki, which would otherwise
  // leave the section's factor in the node.
  PrzywrocCzynnik przywroc(V ? &n.jedn_na_metr : nullptr);
  if (V) n.jedn_na_metr = o.skala_x;
  const skale& sk = w.stan().skale_rysunku;
  const double hx = n.jedn_na_metr, vf = sk.pion, k = sk.na_cm_x;
  const double D = m.diameter;
  double X = 0, Y = 0;
  if (V) {
    // X is the inner face of the left wall. Taking off half the diameter (1200 / 2000 = 0.6 m,
    // scaled) puts the shaft's axis at -7 * k.
    X = -7 * k - D / 2000 * hx;
    // The bottom stands on the section's base line, above the title block's height.
    const Metryka* mt = r.metryka();
    const double wys_metryki = mt ? mt->last_busy("max_b") - mt->last_busy("min_t") : 0.0;
    Y = program_.biezacy_projekt.start_xy[3] * k / 10 + 3 * k + wys_metryki / 25 * k;
    // The section shows the cover centred: a shaft of 1200 with a cover of 600 gets 300 on each
    // side. The other views keep the distance stored in the record.
    m.cover_distance_from_border =
        static_cast<std::int16_t>(std::clamp(zaokraglona(w, (D - m.cover_diameter) / 2), -32768.0, 32767.0));
  } else {
    X = o.x0_rys + n.x_rys - D / 2000 * hx;
    Y = (m.bottom_ordinate / 1000.0 - o.poziom_wart) * vf;
  }

  // The frame holds the factors and the lower left inner corner for all the steps below. It is
  // built after jedn_na_metr was changed, so hx is already the section's factor when V is set.
  Ramka f{o, n, tab, wez, wynik, hx, vf, k, X, Y, V};
  if (!m.fittings.empty() && !V) rzad_armatury_studzienki(w, f, z_boku);
  if (!z_boku) {
    plan_studzienki(w, o, n, wynik);
    return wynik;
  }
  korpus_studzienki(w, r, f);
  schemat_wlotow(w, f);
  wloty_studzienki(w, f);
  return wynik;
}

// Splits the text at '/' into invert, diameter and angle, and fills each empty or absent item with
// a default. "101.5//45" gives invert 101.5, diameter 160 and angle 45; a missing invert becomes
// the manhole's bottom in metres.
SymboleRysunku::Doplyw SymboleRysunku::dodatkowy_doplyw(const mat_studzienka& m) const {
  std::vector<std::string> t;
  std::size_t start = 0;
  // The test is <= so that a text ending in '/' still yields its last, empty item. Without a
  // further '/', koniec is the text's size, and start then passes it and ends the loop.
  while (start <= m.extra_inflow.size()) {
    const std::size_t koniec = std::min(m.extra_inflow.find('/', start), m.extra_inflow.size());
    t.emplace_back(trim_blanks(std::string_view(m.extra_inflow).substr(start, koniec - start)));
    start = koniec + 1;
  }
  Doplyw d;
  d.rzedna = t.size() > 0 && !t[0].empty() ? t[0] : format_real(m.bottom_ordinate / 1000.0, separator_);
  d.fi = t.size() > 1 && !t[1].empty() ? t[1] : "160";
  d.kat = t.size() > 2 && !t[2].empty() ? t[2] : "90";
  d.wezel = "0|0";
  return d;
}

// Tries the number with the drawing's separator first, then in any accepted form. A text that is
// neither stops the drawing with an exception naming the profile and node, counted from 1, instead
// of placing something at zero.
double SymboleRysunku::liczba_studzienki(const Ramka& f, std::string_view t, std::string_view co) const {
  const std::string_view c = trim_blanks(t);
  if (const auto v = parse_real(c, separator_)) return *v;
  if (const auto v = parse_real_any(c)) return *v;
  throw std::runtime_error("Profil " + std::to_string(f.tab + 1) + " \"" + f.o.nazwa + "\": węzeł " +
                           std::to_string(f.wez + 1) + " \"" + f.n.wez + "\": studzienka \"" +
                           robocza().adds.wezly + "\": " + std::string(co) +
                           " nie jest liczbą: \"" + std::string(t) + "\"");
}

void SymboleRysunku::rzad_armatury_studzienki(DXF_Writer& w, const Ramka& f, bool z_boku) {
  const mat_studzienka& m = robocza();
  const Wezel z = wezel_profilu(w, f.tab, f.wez);
  const double fiP = z.D0, fiC = z.D1;
  // The first node has no pipe arriving, so its symbols are sized by the leaving pipe alone.
  const double fiR = f.wez == 0 ? fiC : std::max(fiP, fiC);
  const double S = srednica_symbolu(fiR / 1000 * f.vf, z_boku);
  const double n = m.fittings_count, E = m.fittings_raise;
  const double inv1 = f.n.dno.s1;
  double Xf = 0, Yf = 0;
  if (z_boku) {
    // The row starts half its length left of the node: three fittings of size S start 1.5 S before
    // it. Yf is the leaving pipe's axis, its invert plus half the diameter, moved by the raise E
    // in millimetres.
    Xf = f.o.x0_rys + f.n.x_rys - n * S / 2;
    Yf = (inv1 - f.o.poziom_wart + fiC / 2000) * f.vf + E / 1000 * f.vf;
    // The row raised or lowered off the pipe is joined to it on both sides.
    if (E != 0) {
      // Each drop stands half a pipe's width outside the row's end, so that its near wall meets
      // the first or last fitting. The first goes from the pipe to the row without marks; the
      // second returns to the pipe and marks the row's ordinate on its right.
      zetka(w, f.wez, false, 0, 0, Xf - fiP / 2000 * f.hx, fiP, fiP, fiP, inv1, inv1 + E / 1000);
      zetka(w, f.wez, true, 1, 0, Xf + fiC * 0.5 / 1000 * f.hx + n * S, fiC, fiC, fiC, inv1 + E / 1000, inv1);
    }
  } else {
    // The position is given unrotated here; rzad_armatury turns each fitting about the node by its
    // plan angle.
    Xf = f.n.poz_schematu.x - n * S / 2;
    Yf = f.n.poz_schematu.y;
  }
  pozycje_listy(m.fittings, ';', kody_);
  if (kody_.empty() || !rysowany(w, obi_symb)) return;
  rzad_armatury(w, z, kody_, Xf, Yf, S, fiC, z_boku);
}

void SymboleRysunku::schemat_wlotow(DXF_Writer& w, const Ramka& f) {
  if (!schemat_wlotow_) return;
  const mat_studzienka& m = robocza();
  const double k = f.k, B = m.bottom_ordinate;
  double R = 0.2 * k, rho = 0;
  Point3D c{f.X + m.diameter / 2000.0 * f.hx, f.Y + m.computed_height / 1000.0 * f.vf + 0.4 * k, 0};
  if (f.V) {
    R = k;
    rho = 90;
    // In the section the circle hangs beside the shaft, its centre two radii below the lowest of
    // the four ground ordinates. Elsewhere it is small and stands above the shaft's axis.
    const double g_min = std::min(std::min(f.n.ter_obl.s1, f.n.ter_obl.s2), std::min(f.n.terp_obl.s1, f.n.terp_obl.s2));
    c = {f.X - 4 * R, f.Y + (g_min - B / 1000) * f.vf - 2 * R, 0};
  }
  Pioro::rodzaju(w, obi).okrag(c, R);
  std::vector<std::string> katy = pozycje_listy(m.inlet_angles, kKoniecPozycji);
  // The extra inflow's angle is turned into the inlets' measure: 45 becomes 135, and the label's
  // 180 - 135 shows 45 again. It is added as text because directions are grouped by text.
  if (!m.extra_inflow.empty())
    katy.push_back(format_real(180 - liczba_studzienki(f, dodatkowy_doplyw(m).kat, "kąt dopływu"), separator_));
  // Each direction once, with the number of its pipes, in the order first met.
  std::vector<std::pair<std::string, int>> kierunki;
  for (const std::string& kt : katy) {
    // Texts are compared, not values, so "90" and "90.0" would count as two directions.
    const auto it = std::find_if(kierunki.begin(), kierunki.end(), [&](const auto& e) { return e.first == kt; });
    if (it != kierunki.end())
      ++it->second;
    else
      kierunki.emplace_back(kt, 1);
  }
  const Pioro szprycha = Pioro::mieszane(w, koment, obi);
  for (const auto& [tekst_kata, ile] : kierunki) {
    const double kat = liczba_studzienki(f, tekst_kata, "kąt wlotu");
    // The clamp keeps the conversion to long defined for any finite angle. The fraction is
    // dropped, so 135.7 is drawn and labelled as 135.
    const long g = static_cast<long>(std::clamp(std::trunc(kat), -1e9, 1e9));
    const Obrot t{c, static_cast<double>(g) + 180 + rho};
    const Point3D koniec = t(c.x + R + 0.05 * k, c.y);
    szprycha.linia(c, koniec);
    const long g2 = g % 360;
    // The label is the deviation from a straight run, and 0 and 180 get none. An angle of 135
    // gives "45", two pipes there give "45x2", and two at 180 give just "x2"; a single straight
    // pipe has an empty label and is skipped.
    std::string opis = g2 != 0 && g2 != 180 ? std::to_string(std::labs(180 - g2)) : std::string();
    if (ile > 1) opis += "x" + std::to_string(ile);
    if (opis.empty()) continue;
    tekst tk;
    tk.tresc = opis;
    tk.x_pozycja = -1;
    tk = w.teksty(tk, "t_kol");
    Point3D q = koniec;
    const double rad = static_cast<double>(static_cast<float>(static_cast<double>(g2) * std::numbers::pi / 180));
    // The label is moved clear of its spoke. With rho 0, an angle of 90 lowers it by 0.15 * vf and
    // leaves x alone, while 45 lowers it by about 0.106 * vf and also shifts it left.
    if (180 - static_cast<double>(g2) - rho > 0) q.y -= std::abs(std::sin(rad)) * 0.15 * f.vf;
    if (std::abs(180 - static_cast<double>(g2) - rho) > 90) {
      const double h = w.wejscie().miara.text_height(opis);
      q.x -= (std::abs(std::cos(rad)) * 0.13 + h * 1.5 / 100) * k;
    }
    w.napis(q, opis, tk.wysokosc * k, tk.szerokosc, tk.kolor, 0, tk.warstwa);
  }
}

void SymboleRysunku::wloty_studzienki(DXF_Writer& w, const Ramka& f) {
  if (!znaczniki_wlotow_) return;
  const mat_studzienka& m = robocza();
  // The lists' items are read in place, into lists that keep their room from
  // manhole to manhole.
  auto& rzedne = rzedne_;
  auto& srednice = srednice_;
  auto& wezly = wezly_;
  rzedne.clear();
  srednice.clear();
  wezly.clear();
  // The manhole's own inlets are read only when the project has more than one profile; the extra
  // inflow below is added regardless.
  if (!m.inlet_nodes.empty() && program_.odcinki.size() > 1) {
    pozycje_listy(m.inlet_inverts, kKoniecPozycji, rzedne);
    pozycje_listy(m.inlet_diameters, kKoniecPozycji, srednice);
    pozycje_listy(m.inlet_nodes, kKoniecPozycji, wezly);
    // The node list may open with a separator, giving an empty item the other two lists lack.
    // Removing it lines the three lists up again, since they are read by one common index.
    if (!wezly.empty() && wezly.front().empty()) wezly.erase(wezly.begin());
  }
  // Declared outside the condition because the lists refer to its texts until the loop below ends.
  Doplyw d;
  if (!m.extra_inflow.empty()) {
    d = dodatkowy_doplyw(m);
    rzedne.push_back(d.rzedna);
    srednice.push_back(d.fi);
    wezly.push_back(d.wezel);
  }
  // Lists of unequal length cannot be paired, so no inlet is drawn at all.
  if (rzedne.empty() || rzedne.size() != srednice.size() || rzedne.size() != wezly.size()) return;
  const double k = f.k, B = m.bottom_ordinate, D = m.diameter;
  // The inverts written at the node and the bottom: an inlet at one of them
  // gets no mark. An inlet's text can equal one of them only if its value is
  // that one's within the rounding of the written form (half a unit of its
  // last decimal place), so only a near one is written out to be compared.
  struct Bez {
    int cyfry;
    double wartosc;
  };
  const Bez bez_znacznika[] = {{4, f.n.dno.s1}, {4, f.n.dno.s2}, {2, B / 1000}};
  const auto bez = [&](std::string_view rz, double inv) {
    return std::any_of(std::begin(bez_znacznika), std::end(bez_znacznika), [&](const Bez& b) {
      // The 0.01 is wider than half a unit of the coarsest form, 0.005 at two decimals, so this
      // quick test cannot reject a value whose text would match. The relative term allows for
      // floating-point error.
      return std::abs(inv - b.wartosc) <= 0.01 + 1e-9 * std::abs(b.wartosc) &&
             rz == formatuj_zaokr(b.cyfry, b.wartosc, separator_);
    });
  };
  for (std::size_t i = 0; i < rzedne.size(); ++i) {
    const std::string_view rz = trim_blanks(rzedne[i]);
    const double inv = liczba_studzienki(f, rz, "rzędna wlotu");
    const double dia = liczba_studzienki(f, srednice[i], "średnica wlotu");
    const std::size_t kreska = wezly[i].find('|');
    long pid = 0;
    if (kreska != std::string_view::npos) {
      // Unlike the invert and diameter, an unreadable profile number does not throw: it counts as
      // 0, as does a key without a bar.
      const auto v = parse_real_any(trim_blanks(wezly[i].substr(0, kreska)));
      pid = v ? static_cast<long>(std::clamp(*v, -1e9, 1e9)) : 0;
    }
    // A pipe from another profile is shown by its cross-section in the shaft.
    if (pid != f.o.idp)
      w.wstaw("KOLIZJA", {f.X + D / 2000 * f.hx, f.Y + (inv - B / 1000) * f.vf + dia / 2000 * f.vf, 0},
              {f.hx * dia / 2000, dia * f.vf / 2000, 1}, w.kolor_rodzaju(obi_symb), w.warstwa_rodzaju(obi_symb));
    // The cross-section is placed before this test, so an inlet at a written invert still gets it
    // and loses only the tick and label.
    if (bez(rz, inv)) continue;
    const double yI = f.Y + (inv - B / 1000) * f.vf;
    Pioro::rodzaju(w, koment).linia({f.X + 0.05 * k, yI, 0}, {f.X + 0.3 * k, yI, 0});
    tekst tk;
    // The label is the height above the bottom: an invert of 101.75 over a bottom of 101200 mm
    // gives 0.55 after the plus sign.
    tk.tresc = "+" + format_fixed(inv - B / 1000, 2, separator_);
    tk.x_pozycja = -1;
    const std::string opis = tk.tresc;
    tk = w.teksty(tk, "t_kol");
    w.napis({f.X + 0.25 * k, yI, 0}, opis, tk.wysokosc * k, tk.szerokosc, tk.kolor, 90, tk.warstwa);
  }
}

void SymboleRysunku::plan_studzienki(DXF_Writer& w, const odcinek& o, const wezel& n, int wynik) {
  mat_studzienka& m = robocza();
  if (m.pending_drawing == 0) return;
  // A manhole shared by several nodes stands once in the plan.
  auto& st = program_.biezacy_projekt.studzienki_projektu;
  // The flag is cleared in the project's record, so a later node that copies the same manhole
  // finds 0 and returns above. A chamber has no such record and gets its flag set anew for each
  // node.
  if (wynik >= 0 && static_cast<std::size_t>(wynik) < st.size()) st[static_cast<std::size_t>(wynik)].pending_drawing = 0;
  const Pioro p = Pioro::rodzaju(w, obi);
  const double hp = o.skala_x, D = m.diameter, Dc = m.cover_diameter, e = m.cover_distance_from_border;
  const Point3D c{n.poz_schematu.x, n.poz_schematu.y, 0};
  p.okrag(c, D / 2000 * hp);
  if (Dc != D) {
    const Obrot t{c, n.poz_schematu.z};
    // The cover's centre lies off the shaft's by D/2 - e - Dc/2. With 1200, 0 and 600 that is 300
    // mm; with e at 300 it is 0 and the circles are concentric. The offset then turns with the
    // node's angle.
    p.okrag(t(c.x - (D / 2000 - e / 1000 - Dc / 2000) * hp, c.y), Dc / 2000 * hp);
  }
}

void SymboleRysunku::korpus_studzienki(DXF_Writer& w, RysunekProfilu& r, const Ramka& f) {
  mat_studzienka& m = robocza();
  const odcinek& o = f.o;
  wezel& n = program_.odcinki[f.tab].wezly[f.wez];
  const Pioro p = Pioro::rodzaju(w, obi);
  const double X = f.X, Y = f.Y, hx = f.hx, vf = f.vf, k = f.k;
  const double D = m.diameter, Dc = m.cover_diameter, e = m.cover_distance_from_border, H = m.height_all;
  const double H78 = m.computed_height, hc = m.cover_height, hk = m.cone_height;
  const double t = m.thickness, tb = m.bottom_thickness, B = m.bottom_ordinate;
  const double S_top = std::max(n.terp_obl.s1, n.terp_obl.s2);
  const double inv1 = n.dno.s1, inv2 = n.dno.s2;
  const bool L2R = o.pl2r_wart != 0;
  const double fiP = fi(o, static_cast<long>(f.wez) - 1, Strona::s1);

  // Rings raise the cover up to the ground.
  double nadb = std::max(0.0, zaokraglona(w, S_top * 1000 + m.height_above_terrain - B - H));
  std::uint16_t pierscienie = 0;
  // nadb is the gap in millimetres from the top at H to the required cover level: ground 103.5,
  // bottom 101200 and H 2000 leave 300. A zero H or a negative ring limit means no rings, and nadb
  // is then zeroed because the cone's levels below subtract it.
  if (H != 0 && m.max_extension_count >= 0 && nadb > 0) {
    pierscienie = nadbudowa(w, X + e / 1000 * hx, Y + H / 1000 * vf,
                            (S_top + m.height_above_terrain / 1000.0 - B / 1000 - H / 1000) * vf, Dc / 1000,
                            m.extension_height / 1000.0, 0, f.wez, m.max_extension_count, t / 10000);
  } else {
    nadb = 0;
  }
  m.extension_rings = static_cast<std::uint8_t>(std::min<std::uint16_t>(pierscienie, 255));
  auto& st = program_.biezacy_projekt.studzienki_projektu;
  if (f.wynik >= 0 && static_cast<std::size_t>(f.wynik) < st.size())
    ustaw_pierscienie(static_cast<std::size_t>(f.wynik), m.extension_rings);
  n.ilosc_nadbudow = pierscienie;

  // Double walls from 50 mm on; a flat slab with an opening sits one wall lower.
  const bool W = f.V || t >= 500;
  const bool plyta = W && hc == 0 && hk == 0 && Dc != D;
  // T lowers the neck and wall tops by one wall in metres. With s at 0 the outer neck lines fall
  // on the inner ones instead of standing a wall outside.
  const double T = plyta ? -t / 10000 : 0, s = plyta ? 0 : 1;

  // The lid at the total height, kept free of the terrain hatch.
  const double Ht = std::max(H78, H), y1 = Y + Ht / 1000 * vf;
  if (W)
    p.linia({X + (e / 1000 - t / 10000) * hx, y1, 0}, {X + (e + Dc + t / 10) / 1000 * hx, y1, 0});
  else
    p.linia({X + e / 1000 * hx, y1, 0}, {X + (e + Dc) / 1000 * hx, y1, 0});
  const double xl1 = X + e / 1000 * hx, xl2 = X + (e + Dc) / 1000 * hx;
  p.linia({xl1, y1 - 0.01 * vf, 0}, {xl2, y1 - 0.01 * vf, 0});
  // The strip kept free of hatching is as wide as the lid's top line, wall overhang included.
  const double poszerzenie = W ? t / 10000 * hx : 0;
  r.wyklucz_z_kreskowania(xl1 - poszerzenie, xl2 + poszerzenie);

  // Cone, filter and neck, unless the shaft is a plain cylinder.
  double wl = 0, wr = 0;
  if (!(hc == 0 && hk == 0 && Dc == D)) {
    if (hk == 0) {
      wl = wr = t;
    } else {
      const double rr = D - Dc - e;
      const Skosy::Wejscie we{hk, vf, e, hx, rr, t};
      // Manholes of one kind on one scale have the same cone: its walls'
      // slant is worked out once.
      if (!skosy_.znane || std::memcmp(&skosy_.we, &we, sizeof we) != 0) {
        const auto stopnie = [](double v) { return v * 180 / std::numbers::pi; };
        const auto tg = [](double deg) { return std::tan(deg * std::numbers::pi / 180); };
        // Angles are those of the cone as drawn, with both scales applied. A side without a step
        // is vertical, and treating it apart avoids dividing by zero.
        const double aL = e == 0 ? 90 : stopnie(std::atan(hk * vf / (e * hx)));
        const double aR = rr == 0 ? 90 : stopnie(std::atan(hk * vf / (rr * hx)));
        // This is the rise that keeps the outer line a wall's distance from the inner one at the
        // bend. A vertical side gives 0, a 45 degree slant about 0.414 t, and a nearly flat one
        // approaches t, the value used above when there is no cone.
        skosy_ = {we, tg((90 - aL) / 2) * t, tg((90 - aR) / 2) * t, true};
      }
      wl = skosy_.wl;
      wr = skosy_.wr;
    }
    // The levels are counted down from the computed height, with the rings' share taken off: 2300
    // with neck 300, cone 600 and rings 300 puts the cone's foot at 1100 and its top at 1700. The
    // neck lines run on to 2300, past the rings.
    const double yS = Y + ((H78 - hc - hk - nadb) / 1000 + T) * vf;
    const double yC = Y + ((H78 - hc - nadb) / 1000 + T) * vf;
    const double yT = Y + (H78 / 1000 + T) * vf;
    p.linia({X, yS, 0}, {X + e / 1000 * hx, yC, 0});
    if (W)
      p.linia({X - t / 10000 * hx, yS + wl / 10000 * vf, 0},
              {X - s * t / 10000 * hx + e / 1000 * hx, yC + wl / 10000 * vf, 0});
    p.linia({X + (e + Dc) / 1000 * hx, yC, 0}, {X + D / 1000 * hx, yS, 0});
    if (W)
      p.linia({X + t / 10000 * hx + (e + Dc) / 1000 * hx, yC + wr / 10000 * vf, 0},
              {X + t / 10000 * hx + D / 1000 * hx, yS + wr / 10000 * vf, 0});
    if (m.filter_diameter > 0) {
      const double Df = m.filter_diameter;
      double fh = 0;
      if (m.filter_top_to_pipe_bottom_distance == 0) {
        // The filter's length runs from the top, or from the ground when H is 0, down to the
        // invert on the chosen side, less one wall when walls are double. With a given distance to
        // the pipe fh stays 0, and rysuj_filtr is told so by its flag.
        fh = (H != 0 ? (B + H) / 1000 : S_top) - (L2R ? inv2 : inv1);
        if (W) fh -= t / 10000;
      }
      const double yp = Y + (inv2 - B / 1000) * vf;
      const double xp = L2R ? X + (e + Dc) / 1000 * hx : X + (e + Df) / 1000 * hx;
      rysuj_filtr(w, {xp, yp, 0}, Df / 1000, fh, (inv2 - B / 1000) * 0.5, fh != 0, hx, vf);
      // Two lines carry the pipe's bottom and top between the cover's edge and the shaft wall, on
      // the right or the left according to the profile's direction.
      if (L2R) {
        const double d = n.fi.s1;
        p.linia({X + (e + Dc) / 1000 * hx, yp, 0}, {X + D / 1000 * hx, yp, 0});
        p.linia({X + (e + Dc) / 1000 * hx, yp + d / 1000 * vf, 0}, {X + D / 1000 * hx, yp + d / 1000 * vf, 0});
      } else {
        const double y = Y + (inv1 - B / 1000) * vf;
        p.linia({X + e / 1000 * hx, y, 0}, {X, y, 0});
        p.linia({X + e / 1000 * hx, y + fiP / 1000 * vf, 0}, {X, y + fiP / 1000 * vf, 0});
      }
    }
    const double xe = X + e / 1000 * hx, xd = X + (e + Dc) / 1000 * hx;
    p.linia({xe, yT, 0}, {xe, yC, 0});
    if (W) p.linia({xe - s * t / 10000 * hx, yT, 0}, {xe - s * t / 10000 * hx, yC + wl / 10000 * vf, 0});
    p.linia({xd, yC, 0}, {xd, yT, 0});
    if (W) p.linia({xd + s * t / 10000 * hx, yC + wr / 10000 * vf, 0}, {xd + s * t / 10000 * hx, yT, 0});
  }

  // Walls and bottom.
  const double Hw = H != 0 && m.max_extension_count >= 0 ? H : H78;
  const double yH = Y + (Hw / 1000 + T - hc / 1000 - hk / 1000) * vf;
  double yL = Y;
  const bool ostatni = f.wez > 0 && f.wez + 1u == o.wezly.size();
  // The left wall starts one pipe diameter higher here, leaving the pipe's height open. A single
  // wall with a bottom thickness overrides this on the next line.
  if (ostatni && m.kind == u'n' && D == 110) yL = Y + fi(o, static_cast<long>(f.wez) - 1, Strona::s2) / 1000 * vf;
  if (tb > 0 && !W) yL = Y - tb / 10000 * vf;
  const bool bez_dna = m.without_bottom != 0;
  const double xo = X - t / 10000 * hx;
  // Double walls keep the inner line and add the outer one.
  p.linia({X, yL, 0}, {X, yH, 0});
  if (W) {
    // The outer wall reaches down to the underside of the bottom slab. Without a bottom it ends
    // level with the inner wall, and a short line closes the gap between them.
    p.linia({xo, bez_dna ? yL : yL - tb / 10000 * vf, 0}, {xo, yH + wl / 10000 * vf, 0});
    if (bez_dna) p.linia({xo, yL, 0}, {X, yL, 0});
  }
  const double yR = tb > 0 && !W ? Y - tb / 10000 * vf : Y;
  const double xP = X + D / 1000 * hx, xPo = X + (D / 1000 + t / 10000) * hx;
  p.linia({xP, yH, 0}, {xP, yR, 0});
  if (W) {
    p.linia({xPo, yH + wr / 10000 * vf, 0}, {xPo, bez_dna ? yR : yR - tb / 10000 * vf, 0});
    if (bez_dna) p.linia({xPo, yR, 0}, {xP, yR, 0});
  }
  if (!bez_dna) {
    p.linia({X, Y, 0}, {xP, Y, 0});
    if (W || tb > 0) p.linia({W ? xo : X, Y - tb / 10000 * vf, 0}, {W ? xPo : xP, Y - tb / 10000 * vf, 0});
  }

  // The bottom ordinate, where the bottom lies below the lowest invert.
  const double dno_mm = std::nearbyint(std::min(inv1, inv2) * 1000);
  if (dno_mm != B && kota_dna_komory_) {
    w.symb_rzedna(X + D / 1000 * hx + 0.1 * k, Y, format_fixed(B / 1000, 2, separator_), true, true, false);
    Pioro::rodzaju(w, koment).linia({xPo, Y, 0}, {xPo + 0.4 * k, Y, 0});
  }
}

// A copy made by kopia_czesci works on a record of its own; otherwise the project's shared one is
// used. Callers should go through this function so that both cases hold.
mat_studzienka& SymboleRysunku::robocza() {
  return wlasna_robocza_ ? *wlasna_robocza_ : program_.biezacy_projekt.obiekt_roboczy.studzienka;
}

const mat_studzienka& SymboleRysunku::robocza() const {
  return wlasna_robocza_ ? *wlasna_robocza_ : program_.biezacy_projekt.obiekt_roboczy.studzienka;
}

void SymboleRysunku::ustaw_pierscienie(std::size_t idx, std::uint8_t ile) {
  if (odkladaj_) pierscienie_studzienek_.emplace_back(idx, ile);
  else program_.biezacy_projekt.studzienki_projektu[idx].extension_rings = ile;
}

void SymboleRysunku::zapisz_wspolne() {
  // Deferring must end before the loop: otherwise ustaw_pierscienie would append to the very list
  // being walked and invalidate its iterators.
  odkladaj_ = false;
  for (const auto& [idx, ile] : pierscienie_studzienek_) ustaw_pierscienie(idx, ile);
  pierscienie_studzienek_.clear();
}

std::unique_ptr<SymboleProfilu> SymboleRysunku::kopia_czesci() {
  auto k = std::make_unique<SymboleRysunku>(*this);
  k->odkladaj_ = true;
  // The copy gets a new record with the present contents, so its drawing does not disturb this
  // object's. Its flags and ring list start empty, so that dolacz_czesc sees only what the copy
  // itself did.
  k->wlasna_robocza_ = std::make_shared<mat_studzienka>(robocza());
  k->robocza_uzyta_ = k->robocza_pelna_ = false;
  k->pierscienie_studzienek_.clear();
  return k;
}

void SymboleRysunku::dolacz_czesc(SymboleProfilu& czesc) {
  auto& k = dynamic_cast<SymboleRysunku&>(czesc);
  // The working record ends as the copy left it: whole once a manhole was
  // taken into it, else only its diameter cleared.
  if (k.robocza_pelna_) robocza() = *k.wlasna_robocza_;
  else if (k.robocza_uzyta_) robocza().diameter = 0;
  skosy_ = k.skosy_;
  // The counts go through ustaw_pierscienie, so they reach the project at once or join this
  // object's own list if it is deferring too. For a manhole met in several copies, the one merged
  // last decides.
  for (const auto& [idx, ile] : k.pierscienie_studzienek_) ustaw_pierscienie(idx, ile);
  k.pierscienie_studzienek_.clear();
}

}  // namespace zen

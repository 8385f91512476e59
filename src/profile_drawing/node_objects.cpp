// The object step of every node: the tank that ends the node, the object
// blocks of the drainage boxes with their extension rings, and the symbol
// tests that hand each object to its symbol drawer.
#include "drawing/entities.h"
#include "model/cell_codec.h"
#include "model/encoding.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/warnings.h"
#include "profile_drawing/profile_drawing.h"

#include <algorithm>
#include <stdexcept>

namespace zen {
namespace {

// Each constant is an index into the line-kind list: rysowany() looks up linie_[k] with it, and
// kolor_rodzaju() and warstwa_rodzaju() take the same number. They must follow the order of that
// list, or objects are switched and coloured by another kind's settings.
constexpr std::size_t kRura = 1, kKoment = 7, kObi = 11, kObiSymb = 12;

bool zawiera(std::string_view t, std::string_view s) { return t.find(s) != std::string_view::npos; }

// find() of an empty string succeeds in any text, so an empty prefix would put a chamber block on
// every node. A missing or empty prefix therefore becomes one NUL character, which ordinary object
// text does not hold, and the test fails.
std::string prefiks(std::string_view slowo) {
  const auto p = prefiks_katalogowy(slowo);
  // The catalogue prefixes are lower-case already.
  return p && !p->empty() ? std::string(*p) : std::string(1, '\0');
}

}  // namespace

int SymboleProfilu::studzienka(DXF_Writer&, RysunekProfilu& r, std::uint16_t tab, std::uint16_t wez, bool) {
  return r.studzienka_wezla(tab, wez);
}

// Returns the manhole's index, or the negative result of znajdz_obiekt() after recording a
// warning, so a caller must test the sign before indexing. In a part drawn apart the warning waits
// in ostrzezenia_ until przyjmij() adds it to the project. write_entities() drops old warnings of
// kind 115 first, so a redraw does not pile them up.
int RysunekProfilu::studzienka_wezla(std::uint16_t tab, std::uint16_t wez) {
  const int idx = znajdz_obiekt(program_, tab, wez);
  if (idx < 0) {
    const odcinek& o = program_.odcinki[tab];
    error_spec e;
    e.kind = 115;
    e.label = "brak przypisanej studzienki";
    e.message = "Profil: " + o.nazwa + ", węzeł: " + o.wezly[wez].wez;
    e.profile = tab;
    e.node = wez;
    e.colour = kolor_ostrzezenia;
    // A profile drawn apart keeps its warnings for the join, in order.
    if (ostrzezenia_ != nullptr) ostrzezenia_->push_back(std::move(e));
    else error_add(program_, e);
  }
  return idx;
}

// The drawing's own separator is tried first, the looser parse_real_any() second. A value neither
// can read throws instead of counting as 0; rysuj_profil() catches the exception and puts the node
// in front, and rysuj_profil_tutaj() the profile.
double RysunekProfilu::liczba_parametru(std::uint16_t tab, std::uint16_t n, int idx, bool domyslna) const {
  const std::string t = wyciag_var(program_, static_cast<std::int8_t>(idx), tab, n, !domyslna, 1, u_.separator);
  const std::string_view c = trim_blanks(t);
  if (const auto v = parse_real(c, u_.separator)) return *v;
  if (const auto v = parse_real_any(c)) return *v;
  throw std::runtime_error("parametr " + std::to_string(idx) + " obiektu \"" + program_.odcinki[tab].wezly[n].obiekt +
                           "\" nie jest liczbą: \"" + t + "\"");
}

// Returns false for a tank alone, and rysuj_profil() then leaves out both the section after the
// node and its drop pipe. Other nodes return true even when their objects are switched off,
// because their pipe must still be drawn. The word tests are separate ifs, so an object holding
// two of the words gets both symbols.
bool RysunekProfilu::obiekty_wezla(DXF_Writer& w, std::uint16_t tab, std::uint16_t n) {
  odcinek& o = program_.odcinki[tab];
  wezel& wz = o.wezly[n];
  std::string kopia_ob;
  const std::string_view ob = male_litery_w(wz.obiekt, kopia_ob);
  const double VF = w.stan().skale_rysunku.pion, cmp = o.poziom_wart;
  const auto Y = [&](double z) { return (z - cmp) * VF; };
  const double X0 = o.x0_rys + wz.x_rys;
  const double hP = o.skala_x, hN = wz.jedn_na_metr;
  const double dno1 = wz.dno.s1, dno2 = wz.dno.s2;
  const double dnoMin = std::min(dno1, dno2), dnoMax = std::max(dno1, dno2);
  // Diameters are in millimetres and ordinates in metres, so D / 2000 is a radius in metres. The
  // section before node 0 has the index -1, which is why the index is signed. For a larger
  // diameter of 200 over a lower invert of 100.00, A becomes 100.10.
  const double Dp = fi(o, static_cast<long>(n) - 1, Strona::s1), Dn = fi(o, n, Strona::s1);
  const double Dmax = std::max(Dp, Dn);
  const double A = dnoMin + Dmax / 2000;

  // A tank ends the node: no symbol and no pipe of its own.
  if (obiekt_zbiornikowy(wz.obiekt)) {
    if (rysowany(kObi, tab)) symbole_->rysuj_osadnik(w, *this, wz.x_rys, Y(dno2), 0, true, n);
    return false;
  }

  if (rysowany(kObi, tab)) {
    if (jest_obiekt2(wz.obiekt, "budynkopodobne")) symbole_->budynek(w, *this, tab, n, true, true);
    if (zawiera(ob, "rewizyjna") || zawiera(ob, "wodomierzowa") || zawiera(ob, "sump")) {
      symbole_->studzienka(w, *this, tab, n, true);
      // The kind of the manhole just drawn is remembered; one that is not found leaves none.
      const int idx = znajdz_obiekt(program_, tab, n);
      const auto& st = program_.biezacy_projekt.studzienki_projektu;
      if (idx >= 0 && static_cast<std::size_t>(idx) < st.size())
        przen_.rodzaj_roboczej_studzienki = st[static_cast<std::size_t>(idx)].kind;
      else
        przen_.rodzaj_roboczej_studzienki.reset();
    }
    const int kolor = w.kolor_rodzaju(kKoment);
    const double terp_maks = std::max(wz.terp_obl.s1, wz.terp_obl.s2);
    const double terp_min = std::min(wz.terp_obl.s1, wz.terp_obl.s2);
    const auto pierscienie = [&](double x, double y, double wys, double fi_m, double wys_nadb) {
      return symbole_->nadbudowa(w, x, y, wys, fi_m, wys_nadb, 0, n, 0, 0);
    };
    if (zawiera(ob, prefiks("rozdz"))) {
      w.wstaw("SLRR", {X0, Y(dno2), 0}, {hP / 100, VF / 100, 0}, kolor, "0");
      // The rings begin 0.405 m above the bottom, so that much is taken off their height: terrain
      // at 102.00 over a bottom at 100.00 leaves 1.595 m. The shift of 0.16 is half the ring width
      // of 0.32 and centres the column on the node.
      wz.ilosc_nadbudow =
          pierscienie(X0 - 0.16 * hP, Y(dno2) + 0.405 * VF, (terp_maks - dnoMin - 0.405) * VF, 0.32, 0.25);
    }
    if (zawiera(ob, prefiks("zamyk"))) {
      w.wstaw("SLRBOU", {X0, Y(dno1), 0}, {hP / 100, VF / 100, 0}, kolor, "0");
      wz.ilosc_nadbudow =
          pierscienie(X0 - 0.16 * hP, Y(dno1) + 0.405 * VF, (terp_maks - dnoMin - 0.405) * VF, 0.32, 0.25);
      if (u_.piezometr) {
        w.wstaw("PIEZO", {X0, Y(dno1), 0}, {hN / 100, VF / 100, 0}, kolor, "0");
        // The count returned here is dropped on purpose of the field: ilosc_nadbudow keeps the
        // rings of the chamber itself, set just before.
        pierscienie(X0 + 0.222522 * hN, Y(dno2) + 0.405 * VF, (std::max(wz.zag.s1, wz.zag.s2) - 0.405) * VF, 0.2,
                    2.0);
      }
    }
    if (zawiera(ob, prefiks("zbier"))) {
      w.wstaw("SLRCOLV", {X0, Y(dno1) - 1.1 * VF, 0}, {hP / 100, VF / 100, 0}, kolor, "0");
      // The counts of the two columns are added in a wider type and checked before they are
      // narrowed, because a sum above 65535 would wrap in the 16-bit field. The first column
      // reaches the higher terrain side, the second the lower one.
      const unsigned suma =
          pierscienie(X0 - 0.166119 * hP, Y(dno2) + 0.405 * VF, (terp_maks - dnoMin - 0.405) * VF, 0.32, 0.25) +
          pierscienie(X0 - 0.528386 * hP, Y(dno1) + 0.405 * VF, (terp_min - dnoMax - 0.405) * VF, 0.32, 0.25);
      if (suma > 0xFFFF) throw std::overflow_error("liczba kręgów nadbudowy poza zakresem");
      wz.ilosc_nadbudow = static_cast<std::uint16_t>(suma);
    }
  }

  if (!rysowany(kObiSymb, tab)) return true;
  if (zawiera(ob, "rurociąg") || zawiera(ob, "trójnik") || zawiera(ob, "nawiertka")) rura_krzyzujaca(w, tab, n);
  if (zawiera(ob, "zawor")) symbole_->zawor(w, X0, Y(A), 0, false, true, n);
  if (zawiera(ob, "zasuwa")) symbole_->zasuwa(w, X0, Y(A), 0, true, n);
  if (zawiera(ob, "hydrant")) symbole_->hydrant(w, true, n);
  if (zawiera(ob, "grupa")) symbole_->grupa_armatury(w, X0, Y(A), tab, n, true);
  if (zawiera(ob, "zdroj")) symbole_->zdroj(w, true, n);
  if (zawiera(ob, "odpowietrznik")) symbole_->odpowietrznik(w, true, n);
  if (zawiera(ob, "spust")) symbole_->spust(w, true, n);
  if (zawiera(ob, "szafka"))
    symbole_->szafka(w, tab, n, X0, Y(dnoMin), std::max(wz.ter_obl.s1, wz.ter_obl.s2) - cmp, Dp, Dn, true);
  if (zawiera(ob, "przejscie")) symbole_->przejscie(w, tab, n, true);
  if (ob == "pion") symbole_->pion(w, tab, n, true);
  if (zawiera(ob, "zbiornikw")) symbole_->reservoir(w, tab, n, true);
  if (zawiera(ob, "kolizja")) {
    const double s1 = wyc_kol(wz.kom, "kolizja", "s1", u_.separator);
    const double s2 = wyc_kol(wz.kom, "kolizja", "s2", u_.separator);
    if (s1 != 0) kolizje(w, o.x0_rys + wz.odl * hP, Y(s1), s1, s2, 0, profil_, true);
  }
  return true;
}

void RysunekProfilu::rura_krzyzujaca(DXF_Writer& w, std::uint16_t tab, std::uint16_t n) {
  const odcinek& o = program_.odcinki[tab];
  const wezel& wz = o.wezly[n];
  std::string kopia_ob;
  const std::string_view ob = male_litery_w(wz.obiekt, kopia_ob);
  const bool nawiertka = zawiera(ob, "nawiertka");
  const double VF = w.stan().skale_rysunku.pion, cmp = o.poziom_wart, K = K_;
  const auto Y = [&](double z) { return (z - cmp) * VF; };
  const double X0 = o.x0_rys + wz.x_rys;
  const double hP = o.skala_x, hN = wz.jedn_na_metr;
  const double dno1 = wz.dno.s1, dno2 = wz.dno.s2, dnoMin = std::min(dno1, dno2);
  const double Dp = fi(o, static_cast<long>(n) - 1, Strona::s1), Dn = fi(o, n, Strona::s1);
  const double Dmax = std::max(Dp, Dn);
  const auto surowy = [&](int k) {
    return std::string(trim_blanks(wyciag_var(program_, static_cast<std::int8_t>(k), tab, n, true, 1, u_.separator)));
  };
  // The crossing pipe's axis: with a height given for a tapping, the main axis raised by it.
  const double wysokosc = nawiertka && !surowy(3).empty() ? liczba_parametru(tab, n, 3, false) : 0;
  const double os_domyslna = dno1 + Dmax / 2000 + wysokosc;
  // Parameter 3 wins over parameter 1, and the main pipe's axis serves when both are empty. With
  // an invert of 100.00, a larger diameter of 200 and a tapping height of 0.30 the axis lies at
  // 100.40; without the height, a parameter 1 of 101.50 is taken as it stands.
  const double z = !surowy(3).empty() || surowy(1).empty() ? os_domyslna : liczba_parametru(tab, n, 1, false);
  const double r = liczba_parametru(tab, n, 0, true) / 2000;
  const std::string a = format_fixed(z, 4, '.');
  if (a != format_fixed(Dp / 2000 + dno1, 4, '.') && a != format_fixed(Dn / 2000 + dno2, 4, '.'))
    w.symb_rzedna(X0 - 0.25 * K, Y(z), format_fixed(z, 2, u_.separator), true, false, false);
  w.wstaw("KOLIZJA", {X0, Y(z), 0}, {hN * r, VF * r, 0}, w.kolor_rodzaju(kObi), w.warstwa_rodzaju(kObi));
  if (nawiertka) {
    const double s = trim_blanks(wyciag_var(program_, 2, tab, n, false, 1, u_.separator)) == "1" ? -1 : 1;
    SkalePrzyciecia sk = skale_przyciecia_;
    const double S = srednica_symbolu(sk, Dmax / 1000 * VF, true);
    symbole_->zasuwa(w, X0 - s * (0.5 * S + r * hP), Y(Dmax / 2000 + dnoMin), 0, true, n);
  }
  if (surowy(1).empty() && surowy(3).empty()) return;
  const double D = Dn;
  if (u_.pojedyncza_linia) {
    const int m = std::clamp<int>(o.rzedna, 0, 2);
    linia(w, {X0, Y(z) + r * VF, 0}, {X0, Y(dno1 + D * m / 2000), 0}, kRura);
    return;
  }
  const double e = n == 0 ? -1 : 1;
  // b is 1 when the crossing pipe lies below the main axis and -1 when above; e is -1 at the first
  // node. Together they pick which wall of the bend is the outer one. At a later node with the
  // crossing above, the right wall runs down to the invert, the left one stops at the pipe's top,
  // and the closing line lies on the invert.
  const double b = z < Dmax / 2000 + dno1 ? 1 : -1;
  const double wk = e * b;
  linia(w, {X0 + wk * D / 2000 * hN, Y(z + b * r), 0}, {X0 + wk * D / 2000 * hN, Y(dno1 + D / 1000), 0}, kRura);
  linia(w, {X0 - wk * D / 2000 * hN, Y(z + b * r), 0}, {X0 - wk * D / 2000 * hN, Y(dno1), 0}, kRura);
  const double x_od = nawiertka ? X0 - e * r * hN : X0 - e * D / 2000 * hN;
  linia(w, {x_od, Y(dno1 + (b + 1) * D / 2000), 0}, {X0 + e * D / 2000 * hN, Y(dno1 + (b + 1) * D / 2000), 0}, kRura);
  if (nawiertka && (n == 0 || n + 1u == o.wezly.size()) && r > D / 2000)
    linia(w, {X0 - e * D / 2000 * hN, Y(dno1 - (b - 1) * D / 2000), 0},
          {X0 - e * r * hN, Y(dno1 - (b - 1) * D / 2000), 0}, kRura);
}

}  // namespace zen

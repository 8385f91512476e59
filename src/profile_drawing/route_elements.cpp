// What stands along a profile's route besides its nodes: the crossings with
// other utilities, the casing pipes around the designed pipe, the plot
// boundaries and the chainages of the terrain descriptions, each with the
// values it writes into the table under the profile.
#include "configuration/drawing_tables.h"
#include "drawing/dxf_writer.h"
#include "model/lowercase.h"
#include "model/ordinate_queries.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "profile_drawing/profile_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace zen {

namespace {

// Row numbers of line and block kinds, passed to linia_rodzaju, kolor_rodzaju and warstwa_rodzaju
// to pick how an element is drawn.
constexpr std::size_t kKoment = 7, kOslon = 10, kObiSymb = 12;
// Rows of sag_Fonts.
constexpr std::size_t kTPro = 1, kTKol = 4, kTKolp = 5, kTOsl = 6;

// Runs `krok` for one entry of a list; an error names the entry.
template <class F>
void wpis(const char* lista, std::size_t i, F&& krok) {
  // Entries are numbered from 1 in the message, so index 0 of "kolizja" fails as "kolizja 1: ...".
  // Only exceptions derived from std::exception are wrapped, and their original type is replaced
  // by runtime_error.
  try {
    krok();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(lista) + " " + std::to_string(i + 1) + ": " + e.what());
  }
}

}  // namespace

// A row past the end of the colour list is passed on as an empty cell instead of being indexed.
std::uint16_t RysunekProfilu::kolor_tekstu(std::size_t wiersz) const {
  const std::string komorka = wiersz < u_.kolory_tekstow.size() ? u_.kolory_tekstow[wiersz] : std::string();
  return static_cast<std::uint16_t>(liczba_tekstow_do_rysunku(komorka, 2, static_cast<int>(wiersz)));
}

// The result carries the level of the pipe bottom in x and the index of the section it lies on in
// y; x equals brak_rzednej where no pipe lies, so callers must test it before using either. The
// final chainage is matched exactly, and with 5 nodes it reports section 3, the last one.
Point3D RysunekProfilu::rzedna_rury(std::uint16_t tab, double odl) const {
  Point3D p = rzedna_dna(program_, odl, tab);
  // The last node's own chainage still lies on the profile: the last section ends there.
  const auto& wz = program_.odcinki[tab].wezly;
  if (p.x == brak_rzednej && wz.size() >= 2 && odl == wz.back().odl) {
    p.x = wz.back().dno.s1;
    p.y = static_cast<double>(wz.size() - 2);
  }
  return p;
}

// Turns a bottom level into the one the table shows: m picks bottom (0), axis (1) or top (2) of
// the pipe. With a 200 mm pipe, m = 1 adds 200 * 1 / 2000 = 0.1 m and m = 2 adds 0.2 m. The point
// must come from a successful rzedna_rury, since its y selects the diameter.
double RysunekProfilu::rzedna_rury_w_tabeli(std::uint16_t tab, const Point3D& dno) const {
  const odcinek& o = program_.odcinki[tab];
  const double D = fi(o, std::lround(dno.y), Strona::s1);
  const int m = u_.zawsze_dno ? 0 : std::clamp<int>(o.rzedna, 0, 2);
  return dno.x + D * m / 2000;
}

// ---- Crossings ----

void RysunekProfilu::kolizje_profilu(DXF_Writer& w, std::uint16_t tab) {
  if (u_.ukryj_kolizje) return;
  const odcinek& o = program_.odcinki[tab];
  const double VF = w.stan().skale_rysunku.pion;
  for (std::size_t i = 0; i < o.kolizje.size(); ++i) {
    const kolizja& k = o.kolizje[i];
    // An entry with no node has no chainage to start from, so it is passed over.
    if (k.wezel_id == 0) continue;
    const double c = k.odl_wezla + k.odleglosc;
    // A crossing where no pipe lies is outside the profile.
    if (rzedna_rury(tab, c).x == brak_rzednej) continue;
    wpis("kolizja", i, [&] {
      kolizje(w, o.x0_rys + godl_bs(program_, c, tab), (k.rzedna_dna - o.poziom_wart) * VF, k.rzedna_dna,
              k.srednica, static_cast<std::uint16_t>(i), tab, false);
    });
  }
}

void RysunekProfilu::kolizje(DXF_Writer& w, double x, double y, double rzedna, double fi_, std::uint16_t nr,
                             std::uint16_t tab, bool old) {
  const odcinek& o = program_.odcinki.at(tab);
  const double VF = w.stan().skale_rysunku.pion, hP = o.skala_x;
  // A size that is zero, or equal to the ordinate, is replaced by 40 mm so that the symbol has an
  // extent. Sizes are in millimetres, hence r and P in metres.
  if (fi_ == rzedna || fi_ == 0) fi_ = 40;
  const double r = fi_ / 2000, P = fi_ / 1000;
  // The pointer stays null for an old crossing, so everything that reads k has to come after the
  // early return of that branch.
  const kolizja* k = old ? nullptr : &o.kolizje.at(nr);
  const double wys = k ? k->wysokosc : 0;
  const int kolor = w.kolor_rodzaju(kKoment);
  const std::string& warstwa = w.warstwa_rodzaju(kObiSymb);
  const Point3D C{x, y + r * VF, 0};
  // A circle is the block of radius 1 scaled to the crossing; a rectangle stands on its ordinate.
  const auto ksztalt = [&](double s) {
    if (wys == 0) {
      w.wstaw("KOLIZJA", C, {hP * s / 2000, VF * s / 2000, 0}, kolor, warstwa);
      return;
    }
    // Half of the extra size is added below and half above. With fi_ = 100, s = 300 and a height
    // of 200 mm, the box runs from 0.1 m under the ordinate to 0.3 m over it.
    const double wzrost = (s - fi_) / 2000;
    const double dol = y - wzrost * VF, gora = y + (wys / 1000 + wzrost) * VF;
    w.rect(-(gora - y), -s / 2000 * hP, gora - dol, s / 1000 * hP, {x, y, 0}, kolor, warstwa, "1111");
  };
  ksztalt(fi_);

  // An old crossing gets only its shape, the level line and the level mark, with no clearance,
  // description or table values.
  if (old) {
    w.linia_rodzaju({x, y, 0}, {x + 0.4 * hP, y, 0}, kKoment);
    if (u_.kota_kolizji) w.symb_rzedna(x, y, format_fixed(rzedna, 2, u_.separator), true, true, false);
    return;
  }

  // The clearance; a crossing where the editor found no pipe has none. A
  // crossing below the pipe is measured from its top: a box's top lies its
  // height above its ordinate, a round crossing's its size.
  const double H = k->h == brak_rzednej ? 0 : k->h;
  const double wierzch = wys > 0 ? wys / 1000 : P;
  // With a dynamic mark and a negative clearance, the line, dimension and level all move to the
  // top of the crossing. For a 200 mm crossing at 100.00 the mark then reads 100.20.
  const bool u_gory = H < 0 && u_.dynamiczna_kota;
  const double yL = u_gory ? y + wierzch * VF : y;
  w.linia_rodzaju({x, yL, 0}, {x + 0.4 * hP, yL, 0}, kKoment);
  if (u_.wymiar_kolizji && H != 0) {
    // When the line stays at the bottom, the crossing's own height is added to the dimension. For
    // H = -0.5 and a height of 0.2 m it spans 0.7 m, against 0.5 m when it starts from the top.
    const double d = H < 0 && !u_.dynamiczna_kota ? wierzch : 0;
    w.wymiar({x, yL, 0}, -(H - d), true, true, true, 100);
  }
  if (u_.kota_kolizji)
    w.symb_rzedna(x, yL, format_fixed(u_gory ? rzedna + wierzch : rzedna, 2, u_.separator), true, true, u_gory);

  if (k->szerokosc > 0) ksztalt(k->szerokosc);

  // The two strokes cross at y + r * VF, the centre of the round symbol, and reach r above and
  // below its outline.
  if (k->do_usuniecia != 0) {
    w.linia_rodzaju({x - r * hP, y - r * VF, 0}, {x + r * hP, y + 3 * r * VF, 0}, kKoment);
    w.linia_rodzaju({x - r * hP, y + 3 * r * VF, 0}, {x + r * hP, y - r * VF, 0}, kKoment);
  }

  const bool projektowana = k->projektowana != 0;
  std::string opis;
  if (u_.opis_kolizji_jak_w_edytorze)
    opis = opisy_ ? opisy_->kolizji(k->opis, nr, tab) : k->opis;
  else
    opis = program_.rozwijacz_znacznikow
               ? program_.rozwijacz_znacznikow->wypelnij_linie(u_.wzor_opisu_kolizji, "txt", tab, nr, 0, -1)
               : u_.wzor_opisu_kolizji;
  // This letter marks designed ('l') and other ('k') crossings, both in the description text and
  // in the values under the profile.
  const char litera = projektowana ? 'l' : 'k';
  std::uint16_t c = kolor_tekstu(projektowana ? kTKolp : kTKol);
  if (u_.kolor_wg_medium) {
    const std::string medium = male_litery(k->medium);
    const auto& m = u_.media_kolizji;
    // Media are compared in lowercase and the first matching entry decides. If that entry is for
    // existing crossings only, a designed one keeps its ordinary colour.
    const auto it = std::find_if(m.begin(), m.end(), [&](const auto& e) { return male_litery(e.medium) == medium; });
    if (it != m.end() && (!it->tylko_istniejace || !projektowana))
      c = kolor_z_komorki("sag_CrossingsFonts (2, " + std::to_string(it - m.begin() + 1) + ")", it->kolor);
  }
  if (!opis.empty()) {
    tekst t;
    t.tresc = opis;
    t.x_pozycja = x;
    t.y_pozycja = y;
    t.kolor = c;
    t.typ_wiersza = static_cast<char32_t>(litera);
    w.teksty(t, projektowana ? "t_kolp" : "t_kol");
  }

  const std::uint16_t kolor_tab = u_.kolor_w_tabeli_wg_typu ? c : kolor_tekstu(kTPro);
  const std::string typ(1, litera);
  const double ch = k->odl_wezla + k->odleglosc;
  // The chainage is written before the pipe is looked up, so it appears even where the level and
  // depth below are left out.
  if (u_.odleglosc_kolizji) wpisz_wartosc_pod_profil(w, ch, ch, "odleglosc", typ, kolor_tab);
  const Point3D dno = rzedna_rury(tab, ch);
  if (dno.x == brak_rzednej) return;
  if (u_.rzedna_kolizji) wpisz_wartosc_pod_profil(w, ch, rzedna_rury_w_tabeli(tab, dno), "dno", typ, kolor_tab);
  if (u_.zaglebienie_kolizji) {
    // Setting 0 measures from the designed terrain, 1 does so only for designed crossings, and
    // other values use the existing terrain.
    const bool do_projektowanego = u_.zaglebienie_kolizji_do == 0 || (u_.zaglebienie_kolizji_do == 1 && projektowana);
    const double T = do_projektowanego ? rzedna_terenu_proj(program_, ch, tab) : rzedna_terenu(program_, ch, tab);
    if (T == brak_rzednej) return;
    const double D = fi(o, std::lround(dno.y), Strona::s1);
    const int m = u_.zaglebienie_do_dna ? 0 : std::clamp<int>(o.rzedna, 0, 2);
    // Depth is taken to the bottom, axis or top of the pipe. Terrain at 102.00 over a bottom at
    // 100.00 with a 200 mm pipe gives 2.00, 1.90 or 1.80.
    wpisz_wartosc_pod_profil(w, ch, T - dno.x - D * m / 2000, "zaglebienie", typ, kolor_tab);
  }
}

// ---- Casing pipes ----

void RysunekProfilu::oslonowe_profilu(DXF_Writer& w, std::uint16_t tab) {
  if (u_.ukryj_oslonowe) return;
  const odcinek& o = program_.odcinki[tab];
  for (std::size_t i = 0; i < o.oslonowe.size(); ++i) {
    if (o.oslonowe[i].wezel_id == 0) continue;
    wpis("rura osłonowa", i, [&] { oslonowe(w, o.oslonowe[i], o.poziom_wart, static_cast<std::uint16_t>(i)); });
  }
}

// Finds the level of the pipe at the casing's start, then walks the sections from there, drawing a
// bottom and a top line for each piece until the length is used up. The pieces then give the
// anchor of the description, and the table values follow.
void RysunekProfilu::oslonowe(DXF_Writer& w, const oslonowa& osl_, double poziom, std::uint16_t nr_osl) {
  const oslonowa osl = osl_;
  // The section comes from the member profil_, not from an argument, so it must already name the
  // profile that this casing and the given poziom belong to.
  const std::uint16_t tab = profil_;
  const odcinek& o = program_.odcinki.at(tab);
  const auto& wz = o.wezly;
  const std::size_t n = wz.size();
  if (n == 0) return;
  const std::size_t ostatni = n - 1;
  const double VF = w.stan().skale_rysunku.pion;
  const double znak = u_.mnoznik_spadku;
  const double Dc = osl.srednica;
  const double a = osl.odl_wezla + osl.odleglosc, b = a + osl.dlugosc;
  // A negative length runs back from the start point, so the casing is normalised to begin at the
  // lower chainage. With a node at 10, an offset of 5 and a length of -3, s is 12 and L is 3.
  const double s = std::min(a, b), L = std::fabs(osl.dlugosc);
  // A casing starting right at a node is probed 1 cm further on, so that the lookup falls within
  // the section leaving the node.
  const double c = osl.odleglosc == 0 ? s + 0.01 : s;
  const auto x_ = [&](std::size_t j) { return o.x0_rys + wz[j].x_rys; };
  // Past the last node the pipe goes on at the last section's slope.
  const double spad_ostatni = n >= 2 ? wz[ostatni - 1].spad : wz[ostatni].spad;
  // The last node may have no horizontal scale of its own, in which case the previous section's is
  // used.
  const double hN_ostatni = wz[ostatni].jedn_na_metr != 0 || n < 2 ? wz[ostatni].jedn_na_metr
                                                                   : wz[ostatni - 1].jedn_na_metr;

  const Point3D q = rzedna_rury(tab, c);
  double P = q.x;
  std::size_t k = static_cast<std::size_t>(std::clamp<long>(std::lround(q.y), 0, static_cast<long>(ostatni)));
  if (P == brak_rzednej) {
    // Before the first node the pipe is extended backwards along the first slope: at 2 percent and
    // znak = 1, a start 5 m earlier lies 0.1 m higher. Any other miss is treated as lying past the
    // last node.
    if (s < wz.front().odl) {
      k = 0;
      P = wz.front().dno.s1 + std::fabs(s - wz.front().odl) * wz.front().spad * znak / 100;
    } else {
      k = ostatni;
      P = wz[ostatni].dno.s1 - std::fabs(s - wz[ostatni].odl) * spad_ostatni * znak / 100;
    }
  } else {
    // The level was probed just inside the section: carried back to the start.
    if (c != s) P += (c - s) * znak * wz[k].spad / 100;
    // The pipe as drawn may start after its node: the casing follows the drawn line.
    const double hN = wz[k].jedn_na_metr;
    // The correction needs drawn pipe ends for every node, so x_rury_za_ and x_rury_przed_ must be
    // filled before the casings are drawn. Two zeros count as no drawn line.
    if (k + 1 < n && hN != 0 && x_rury_za_.size() == n && x_rury_przed_.size() == n) {
      const double za = x_rury_za_[k], przed = x_rury_przed_[k + 1];
      if (!(za == 0 && przed == 0) && przed - za != 0) {
        // The slope in percent over the drawn length only. A 0.2 m drop over 200 drawing units at
        // 10 units per metre gives 1; a drawn start 5 units past the node then raises P by 0.005
        // m.
        const double g = (wz[k].dno.s2 - wz[k + 1].dno.s1) * hN / (przed - za) * 100;
        const double t = za - x_(k);
        if (t != 0) P += t * g * 0.01 / hN;
      }
    }
  }

  struct Kawalek {
    Point3D od, do_;
  };
  std::vector<Kawalek> kawalki;
  const double podniesienie = Dc / 1000 * VF;
  // The distance is negative when the casing starts before the first node; the first piece then
  // includes that stretch.
  double dist = s - wz[k].odl, rem = L;
  const double D0 = fi(o, static_cast<long>(k), Strona::s1);
  const double hN0 = k == ostatni ? hN_ostatni : wz[k].jedn_na_metr;
  // P is the bottom of the inner pipe, so half the difference in diameters is taken off to keep
  // both coaxial. A 300 mm casing on a 200 mm pipe starts 0.05 m lower.
  const Point3D poczatek{x_(k) + dist * hN0, (P - (Dc - D0) / 2000 - poziom) * VF, 0};
  bool pierwszy = true;
  while (rem > 0 && k <= ostatni) {
    const bool za_koncem = k == ostatni;
    if (za_koncem && n < 2 && dist == 0) break;
    // Past the last node the length is unlimited, so whatever remains is drawn as one final piece.
    const double dlug = za_koncem ? std::numeric_limits<double>::infinity() : wz[k].dlug;
    const double spad = za_koncem ? spad_ostatni : wz[k].spad;
    const double hN = za_koncem ? hN_ostatni : wz[k].jedn_na_metr;
    const double Dk = fi(o, static_cast<long>(k), Strona::s1);
    const double od = pierwszy ? dist : 0;
    // The part of the casing within this section. Starting 8 m into a 12 m section with 10 m to
    // draw gives 4 m here and leaves 6 m for the next.
    const double e = std::min(od + rem, dlug) - od;
    if (e > 0) {
      // Later pieces start from the node's outgoing level s2, so a step in the pipe at a node
      // shows in the casing too. The last node has no outgoing section, so s1 is used there.
      const double y1 = pierwszy ? poczatek.y : ((za_koncem ? wz[k].dno.s1 : wz[k].dno.s2) - (Dc - Dk) / 2000 - poziom) * VF;
      const Point3D p1{x_(k) + od * hN, y1, 0};
      const Point3D p2{x_(k) + (od + e) * hN, y1 - znak * spad * 0.01 * e * VF, 0};
      kawalki.push_back({p1, p2});
      w.linia_rodzaju(p1, p2, kOslon);
      w.linia_rodzaju({p1.x, p1.y + podniesienie, 0}, {p2.x, p2.y + podniesienie, 0}, kOslon);
      rem -= e;
    } else if (pierwszy && od >= dlug) {
      // A start beyond this section's end (chainages out of order) draws nothing more.
      break;
    }
    pierwszy = false;
    ++k;
  }

  // The description's anchor.
  Point3D kotwica = poczatek;
  if (!kawalki.empty()) {
    switch (u_.doczep_opisu_oslonowej) {
      case 0: kotwica = kawalki.front().od; break;
      case 1: {
        kotwica = {(kawalki.front().od.x + kawalki.back().do_.x) / 2, (kawalki.front().od.y + kawalki.back().do_.y) / 2,
                   0};
        // Over several sections the casing may bend, and the midpoint between its ends need not
        // lie on it. The point is then computed from the middle chainage, and the straight
        // midpoint remains only if no pipe is found there.
        if (kawalki.size() > 1) {
          const Point3D srodek = rzedna_rury(tab, s + L / 2);
          if (srodek.x != brak_rzednej) {
            const auto j = static_cast<std::size_t>(std::clamp<long>(std::lround(srodek.y), 0, static_cast<long>(ostatni)));
            kotwica = {x_(j) + (s + L / 2 - wz[j].odl) * wz[j].jedn_na_metr,
                       (srodek.x - (Dc - fi(o, static_cast<long>(j), Strona::s1)) / 2000 - poziom) * VF, 0};
          }
        }
        break;
      }
      case 2: kotwica = kawalki.back().do_; break;
      // Any other setting takes the horizontal position of the start and the top line's height at
      // the end.
      default: kotwica = {kawalki.front().od.x, kawalki.back().od.y + podniesienie, 0}; break;
    }
  }

  const std::string opis =
      u_.opis_oslonowej_jak_w_edytorze
          ? (opisy_ ? opisy_->oslonowej(osl.opis, nr_osl, tab) : osl.opis)
          : (program_.rozwijacz_znacznikow
                 ? program_.rozwijacz_znacznikow->wypelnij_linie(u_.wzor_opisu_oslonowej, "txt", tab, nr_osl, 0, -1)
                 : u_.wzor_opisu_oslonowej);
  if (!opis.empty()) {
    tekst t;
    t.tresc = opis;
    t.x_pozycja = kotwica.x;
    t.y_pozycja = kotwica.y;
    t.typ_wiersza = U'o';
    w.teksty(t, "t_osl");
  }

  const std::uint16_t kolor = kolor_tekstu(kTOsl);
  if (u_.odleglosc_oslonowej) wpisz_wartosc_pod_profil(w, s, s, "odleglosc", "o", kolor);
  if (u_.odleglosc_konca_oslonowej) wpisz_wartosc_pod_profil(w, s + L, s + L, "odleglosc", "o", kolor);
  // The levels written are those of the inner pipe, not of the casing. An end beyond the pipe gets
  // no level, though its chainage is still written above.
  for (const auto& [wpisz, ch] : {std::pair{u_.rzedna_oslonowej, s}, std::pair{u_.rzedna_konca_oslonowej, s + L}}) {
    if (!wpisz) continue;
    const Point3D dno = rzedna_rury(tab, ch);
    if (dno.x != brak_rzednej) wpisz_wartosc_pod_profil(w, ch, rzedna_rury_w_tabeli(tab, dno), "dno", "o", kolor);
  }
}

// ---- Plot boundaries and terrain descriptions ----

void RysunekProfilu::granice_profilu(DXF_Writer& w, std::uint16_t tab) {
  if (u_.ukryj_granice) return;
  const odcinek& o = program_.odcinki[tab];
  for (std::size_t i = 0; i < o.granice.size(); ++i)
    if (o.granice[i].wezel_id != 0) wpis("granica", i, [&] { granice(w, o.granice[i], tab); });
}

// Draws a vertical mark over the terrain with a half-arrow and upright text for each side that has
// a description, then writes the chainage.
void RysunekProfilu::granice(DXF_Writer& w, const granica_opis& g, std::uint16_t tab) {
  const odcinek& o = program_.odcinki.at(tab);
  const double K = K_, VF = w.stan().skale_rysunku.pion;
  const double c = g.odl_wezla + g.odleglosc;
  const double T = rzedna_terenu(program_, c, tab);
  // The mark stands 0.8 K above the terrain line, or at height 0 where no terrain level is known.
  const double yT = T == brak_rzednej ? 0 : (T - o.poziom_wart) * VF + 0.8 * K;
  const double x = o.x0_rys + godl_bs(program_, c, tab);
  w.linia_rodzaju({x, yT - 0.05 * K, 0}, {x, yT + 0.95 * K, 0}, kKoment);
  for (const auto& [tresc, kierunek] : {std::pair<const std::string&, double>{g.opis_lewy, -1},
                                        std::pair<const std::string&, double>{g.opis_prawy, 1}}) {
    if (tresc.empty()) continue;
    w.linia_rodzaju({x, yT, 0}, {x + kierunek * 0.4 * K, yT, 0}, kKoment);
    w.linia_rodzaju({x + kierunek * 0.2 * K, yT - 0.05 * K, 0}, {x + kierunek * 0.4 * K, yT, 0}, kKoment);
    tekst t;
    t.tresc = tresc;
    // The call returns the text with the kind's height, width, colour, layer and spacings, which
    // the caption below is drawn with.
    const tekst r = w.teksty(t, "t_pro");
    // The left text stands off by the kind's line step, the right one by its spacing.
    const double dx = kierunek < 0 ? r.odstep_do : -r.odstep_od;
    w.napis({x + dx * K, yT + 0.02 * K, 0}, tresc, r.wysokosc * K, r.szerokosc, r.kolor, 90, r.warstwa);
  }
  wpisz_wartosc_pod_profil(w, c, c, "odleglosc", "g", kolor_tekstu(kTPro));
}

void RysunekProfilu::opisy_terenu_profilu(DXF_Writer& w, std::uint16_t tab) {
  const odcinek& o = program_.odcinki[tab];
  for (std::size_t i = 0; i < o.opisy_terenu.size(); ++i)
    if (o.opisy_terenu[i].wezel_id != 0) wpis("opis terenu", i, [&] { opisy_terenu(w, o.opisy_terenu[i]); });
}

// Only the start and end chainages are written here, under the same "g" type as the plot
// boundaries.
void RysunekProfilu::opisy_terenu(DXF_Writer& w, const teren_opis& t) {
  const std::uint16_t kolor = kolor_tekstu(kTPro);
  const double s = t.odl_wezla + t.odleglosc, e = s + t.dlugosc;
  wpisz_wartosc_pod_profil(w, s, s, "odleglosc", "g", kolor);
  wpisz_wartosc_pod_profil(w, e, e, "odleglosc", "g", kolor);
}

}  // namespace zen

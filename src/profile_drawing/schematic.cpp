/*
 * Writes a plan view of the pipe network as DXF entities, walking the project's profiles node by
 * node from a running point and heading. A run is one Schemat object: rysuj picks the next
 * profile, profil places its start, and wezel_profilu draws a node with the section after it. The
 * walk stores the drawn position, heading and stop-short in the project's own nodes, and the
 * casings, cross-sections, collisions and boundaries of that profile are then placed from them. A
 * finished profile is indexed by node name so that later profiles can join it. Node descriptions
 * and the information table come last, because joining profiles still change the shared values and
 * the drawing extents.
 */
#include "profile_drawing/schematic.h"

#include "configuration/controls.h"
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "drawing/entities.h"
#include "drawing/geometry.h"
#include "drawing/schematic_lines.h"
#include "model/cell_codec.h"
#include "model/flows.h"
#include "model/lowercase.h"
#include "model/node_ops.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/ordinate_queries.h"
#include "model/project_context.h"
#include "model/tag_expander.h"
#include "model/utils.h"
#include "profile_drawing/profile_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace zen {

// Gathers the schematic's settings from the option controls and the already parsed variables. A
// missing check box counts as unchecked and a missing text as empty; the drain count, the sump
// rows and the vent length keep the struct's defaults when their control is absent.
UstawieniaSchematu ustawienia_schematu_z_opcji(const OptionStore& o, const ZmienneOpcji& z) {
  UstawieniaSchematu s;
  const auto zaznaczone = [&](ControlKey n) {
    const Control* c = o.find(n);
    return c != nullptr && c->checked;
  };
  const auto tekst = [&](ControlKey n) {
    const Control* c = o.find(n);
    return c != nullptr ? c->text : std::string();
  };
  s.maks_odcinek = z.dlugosc_skracania_odcinkow;
  s.odstep_profili = z.odstep_profili;
  s.rozstaw_drenow = z.odstep_miedzy_rurami;
  s.strzalki_na_kazdym = zaznaczone("cb_MarkFlowDirectOnEverySectionOnScheme");
  s.nazwy_profili = zaznaczone("cb_ProfilesNamesOnScheme");
  s.rzedne_z = zaznaczone("cb_AddZOrdinateOnScheme");
  s.opis_odcinka = tekst({kOknoGlowne, "cb_SectionDescription"});
  s.opis_wezla = tekst({kOknoGlowne, "cb_NodeDescription"});
  s.opis_wezla_studzienki = tekst({kOknoGlowne, "cb_NodeWithSumpDescription"});
  // The clamp keeps the count within the six flags of the two sump arrays, which drenaz indexes
  // with row numbers below this count.
  if (const Control* c = o.find({kOknoGlowne, "tb_DrainageTrenchAmount"}))
    s.ilosc_drenow = std::clamp(c->index, 1, 6);
  // Reads the first column of a grid, where "+" sets the row's flag. A grid shorter than six rows
  // leaves the remaining flags at their defaults, and rows after the sixth are ignored.
  const auto wiersze = [&](const char* siatka, std::array<bool, 6>& wynik) {
    const ControlKey k{kOknoGlowne, siatka};
    if (!o.find(k)) return;
    const GridCells& g = o.grid(k);
    for (int r = 0; r < 6 && r < g.RowCount; ++r) wynik[static_cast<std::size_t>(r)] = g.cell(0, r) == "+";
  };
  wiersze("sg_FirstSump", s.pierwsze_studzienki);
  wiersze("sg_LastSump", s.ostatnie_studzienki);
  s.poprzeczka = zaznaczone({kOknoGlowne, "cb_IsEndBar"});
  s.opis_poprzeczki = zaznaczone({kOknoGlowne, "cb_DrainageEndBar"});
  // The default stays when the control is absent. The empty text that tekst would give differs
  // from "0", and obiekty would take it for a vent to be drawn.
  if (o.find({kOknoGlowne, "e_VentLength"})) s.dlugosc_wentylacji = tekst({kOknoGlowne, "e_VentLength"});
  s.wentylacja_wewnatrz = zaznaczone({kOknoGlowne, "rb_VentWallInside"});
  return s;
}

namespace {

// Indexes of line kinds, from which the writer gives a colour and a layer. Pipe lines and pipe
// circles take the layer of their kind, but their colour comes from kolor_rury_.
constexpr std::size_t kRura = 1, kKoment = 7;
// The pipe colours of the network types w k d g c m i.
constexpr int kKolorySieci[] = {5, 34, 84, 2, 200, 112, 9};

bool zawiera(const std::string& t, std::string_view s) { return t.find(s) != std::string::npos; }

// Expects nazwa in lower case already, since just the prefix is lowered here. An empty prefix has
// to be refused, because find would report it in any name.
bool zawiera_prefiks(const std::string& nazwa, std::string_view slowo) {
  const auto p = prefiks_katalogowy(slowo);
  return p && !p->empty() && zawiera(nazwa, male_litery(*p));
}

// A node's poz_schematu holds its heading in degrees in z, so z must be dropped before the point
// goes into any geometry.
Point3D plaski(const Point3D& p) { return {p.x, p.y, 0}; }

}  // namespace

// One run of the plan schematic over the project.
class Schemat {
public:
  // The project reference comes from the drawing and the settings from the writer's input, so both
  // objects must outlive the run.
  Schemat(RysunekProfilu& r, DXF_Writer& w)
      : r_(r), w_(w), p_(r.program_), u_(ustawienia_schematu_z_opcji(w.wejscie().opcje, w.wejscie().zmienne)) {}

  void rysuj();

private:
  // A join found for an undrawn profile: profil is the joining one, the rodzic fields give the
  // drawn profile and its node index, and kierunek is 1 to walk from the first node or -1 from the
  // last.
  struct Polaczenie {
    std::uint16_t profil = 0, rodzic_profil = 0, rodzic_wezel = 0;
    int kierunek = 1;
  };

  double f() const { return p_.odcinki[w_.stan().profil_rysowany].skala_x; }
  // Makes a text in the "t_sch" style with its content marked as not to be replaced. A negative
  // colour keeps the one the style gives.
  tekst sch(std::string tresc, int kolor = -1) {
    tekst t;
    t.tresc = std::move(tresc);
    t.bez_zamiany = true;
    tekst r = w_.teksty(t, "t_sch");
    if (kolor >= 0) r.kolor = static_cast<std::uint16_t>(kolor);
    return r;
  }
  // An empty template gives an empty text without asking the expander; with no expander the
  // template itself is returned, its tags unexpanded.
  std::string wypelnij(std::string_view wzor, std::string_view typ, int l1, int l2, int l3, int l4) {
    if (wzor.empty()) return {};
    return p_.rozwijacz_znacznikow ? p_.rozwijacz_znacznikow->wypelnij_linie(wzor, typ, l1, l2, l3, l4)
                                   : std::string(wzor);
  }
  void linia(const Point3D& a, const Point3D& b, std::size_t rodzaj) {
    if (rodzaj == kRura)
      w_.linia(a, b, kolor_rury_, w_.warstwa_rodzaju(kRura));
    else
      w_.linia_rodzaju(a, b, rodzaj);
  }
  // A stop-short below 0 (a cover opening past the wall) draws a point-sized circle.
  void okrag(const Point3D& c, double promien, std::size_t rodzaj) {
    promien = std::max(promien, 0.0);
    const int kolor = rodzaj == kRura ? kolor_rury_ : w_.kolor_rodzaju(rodzaj);
    Circle_(z_axis_unit, plaski(c), promien, kolor).write_to_DXF(w_.plik(), w_.warstwa_rodzaju(rodzaj));
  }
  void linia_schematu(const LiniaSchematu& l) {
    broken_line(w_, l, X_, u_.rzedne_z, l.line_nr == kRura ? kolor_rury_ : -1);
  }
  // Two sides of the extents are enough: the right edge places the next separate network, and the
  // right and lower edges place the information table.
  void zasieg(const Point3D& a) {
    max_x_ = std::max(max_x_, a.x);
    min_y_ = std::min(min_y_, a.y);
  }
  // The distance from the node at which the pipe line stops, before multiplying by the profile's
  // scale. Callers pass z_lewej false for the node a section starts from in the walk and true for
  // the one it runs into. The scales it uses are filled at the start of rysuj.
  double trim(std::uint16_t tab, std::uint16_t wez, bool z_lewej, int kier) {
    return zen::trim_by(p_, r_.skale_przyciecia_, tab, wez, false, z_lewej, kier);
  }

  std::uint16_t profil_startowy() const;
  std::optional<Polaczenie> szukaj_polaczenia() const;
  void indeksuj(std::uint16_t tab);
  void profil(std::uint16_t Q, const std::optional<Polaczenie>& pol);
  void wezel_profilu(std::uint16_t Q, std::size_t i, int dir, bool polaczony, wezel* rodzic);
  void drenaz(std::uint16_t Q, std::size_t i, double s, double e, const Point3D& P, const Point3D& P2);
  void obiekty(std::uint16_t Q, std::size_t i, int dir, double s, const Point3D& P, const Point3D& P2);
  // The placed lists of a profile and the node descriptions.
  std::optional<std::pair<Point3D, Point3D>> punkt_wpisu(std::uint16_t Q, std::uint16_t wezel_id, double odl_wezla,
                                                         double odleglosc, std::size_t* sekcja = nullptr);
  void oslonowe(std::uint16_t Q);
  void przekroje(std::uint16_t Q);
  void kolizje(std::uint16_t Q);
  void granice(std::uint16_t Q);
  void opisy_wezlow();
  void metryka();

  RysunekProfilu& r_;
  DXF_Writer& w_;
  ProjectContext& p_;
  UstawieniaSchematu u_;
  // rysuj replaces all three: k_ is the drawing scale per centimetre, X_ the longest length a
  // section is drawn with, and B_ the length kept visible on either side of a shortened section's
  // break.
  double k_ = 1000, X_ = 2000, B_ = 0;
  // Starting values that no drawn point is expected to reach; profil and metryka compare with them
  // to tell an empty drawing.
  double max_x_ = -1e10, min_y_ = 1e10;
  std::uint16_t profil_startowy_ = 0;
  // The base colour belongs to the pipe line kind, the profile colour may replace it by network
  // type, and the pipe colour may replace that for one node by its pipe system.
  int kolor_bazowy_ = 7, kolor_profilu_ = 7, kolor_rury_ = 7;
  // Per walked profile: the running point and direction.
  Point3D P_;
  // In degrees, carried from node to node; the next section is drawn along it from P_.
  double theta_ = 0;
  // The names of the nodes of the profiles drawn in this run, by network
  // type and lower-cased name: the profile and the first walked entry.
  struct Wpis {
    std::uint16_t profil;
    // A position in walking order, not a node index. For a profile walked backward it has to be
    // mirrored before use.
    std::size_t indeks;
  };
  // Lists are kept in rising profile order with one entry per profile, which the binary search in
  // indeksuj relies on.
  std::unordered_map<std::string, std::vector<Wpis>> nazwy_;
  // How many names the walk of a profile recorded, 0 until it has been indexed. It ranks the
  // candidates when a join is sought.
  std::vector<std::size_t> ile_wpisow_;
  // The separator keeps the type number apart from the name: without it type 11 with "9a" and type
  // 119 with "a" would give the same key.
  static std::string klucz(char16_t siec, std::string_view nazwa) {
    std::string k = std::to_string(static_cast<unsigned>(siec));
    k += '\x1f';
    k += male_litery(nazwa);
    return k;
  }
};

// Takes the project's main profile if its index is valid and it is set to be drawn. Otherwise the
// drawable profile with the most nodes wins, the lowest index on a tie, and 0 is returned when
// there is none.
std::uint16_t Schemat::profil_startowy() const {
  const auto& o = p_.odcinki;
  const int g = p_.biezacy_projekt.profil_glowny;
  if (g >= 0 && static_cast<std::size_t>(g) < o.size() && o[static_cast<std::size_t>(g)].rysuj != 0)
    return static_cast<std::uint16_t>(g);
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < o.size(); ++i)
    if (o[i].rysuj != 0 && o[i].dlugosc != 0 && o[i].wezly.size() >= 2 &&
        (!best || o[i].wezly.size() > o[*best].wezly.size()))
      best = i;
  return static_cast<std::uint16_t>(best.value_or(0));
}

// Splits the names recorded during the walk and enters them in the index. "A¤B¤" gives A at 0 and
// B at 1, and the loop ends at the closing mark without adding an empty name, so the count is 2.
void Schemat::indeksuj(std::uint16_t tab) {
  const odcinek& o = p_.odcinki[tab];
  std::size_t e = 0, a = 0;
  const std::string& t = o.tekst_schematu;
  static const std::string kZnak = "¤";
  while (a < t.size()) {
    const std::size_t b = t.find(kZnak, a);
    const std::size_t koniec = b == std::string::npos ? t.size() : b;
    std::vector<Wpis>& lista = nazwy_[klucz(o.networktype, std::string_view(t).substr(a, koniec - a))];
    const auto it = std::lower_bound(lista.begin(), lista.end(), tab,
                                     [](const Wpis& w, std::uint16_t v) { return w.profil < v; });
    // A name met again in the same profile keeps its first position, though the entry still counts
    // in e.
    if (it == lista.end() || it->profil != tab) lista.insert(it, Wpis{tab, e});
    ++e;
    if (b == std::string::npos) break;
    // The mark can take more than one byte, so the step is its size and not 1.
    a = b + kZnak.size();
  }
  ile_wpisow_[tab] = e;
}

// Looks at both end nodes of the undrawn profiles and returns the join to the drawn profile with
// the longest recorded walk, or nothing. As a later candidate must be strictly longer, ties go to
// the lower undrawn profile, then its first node, then the lower parent.
std::optional<Schemat::Polaczenie> Schemat::szukaj_polaczenia() const {
  std::size_t best = 0;
  std::optional<Polaczenie> wynik;
  const auto& odc = p_.odcinki;
  for (std::size_t c = 0; c < odc.size(); ++c) {
    const odcinek& C = odc[c];
    if (C.schemat_narysowany != 0 || C.wezly.empty()) continue;
    for (int koniec = 0; koniec < 2; ++koniec) {
      const std::string& nazwa = koniec == 0 ? C.wezly.front().wez : C.wezly.back().wez;
      if (nazwa.empty()) continue;
      const auto it = nazwy_.find(klucz(C.networktype, nazwa));
      if (it == nazwy_.end()) continue;
      // The index ignores letter case, so the recorded text is searched again with the exact
      // spelling: "s1" finds the key of "S1" but does not join it.
      const std::string szukana = nazwa + "¤";
      for (const Wpis& w : it->second) {
        const odcinek& P = odc[w.profil];
        if (P.schemat_narysowany == 0 || P.rysuj == 0 || P.networktype != C.networktype) continue;
        if (ile_wpisow_[w.profil] <= best) continue;
        if (P.tekst_schematu.find(szukana) == std::string::npos) continue;
        best = ile_wpisow_[w.profil];
        Polaczenie pol;
        pol.profil = static_cast<std::uint16_t>(c);
        pol.rodzic_profil = w.profil;
        const std::size_t n = P.wezly.size();
        // Turns the walked position into a node index. In a parent of 5 nodes walked backward,
        // position 1 is node 5 - 1 - 1 = 3. The inner minimum keeps the unsigned subtraction from
        // wrapping.
        std::size_t idx = P.schemat_indeks < 0 ? n - 1 - std::min(w.indeks, n - 1) : w.indeks;
        pol.rodzic_wezel = static_cast<std::uint16_t>(std::min(idx, n - 1));
        // The walk starts at the joined end, so the first node placed falls on the parent's node.
        pol.kierunek = koniec == 0 ? 1 : -1;
        wynik = pol;
      }
    }
  }
  return wynik;
}

// Draws the whole ENTITIES section. The scales, colours and symbol state are set first, then
// profiles are drawn until none is left unmarked, then come the descriptions and the table, which
// need the finished walks.
void Schemat::rysuj() {
  ByteSink& plik = w_.plik();
  write_text_group(plik, 0, "SECTION");
  write_text_group(plik, 2, "ENTITIES");
  if (r_.postep) r_.postep(70);
  k_ = w_.stan().skale_rysunku.na_cm_x;
  r_.K_ = k_;
  X_ = u_.maks_odcinek;
  // With X_ = 10 a section of 50 is drawn 10 long and shows 4.8 at either end, that is, its real
  // stretches 0 to 4.8 and 45.2 to 50. punkt_wpisu and oslonowe use the same limits, so they must
  // change together.
  B_ = X_ / 2 - 0.2;
  // trim reads these scales, so they have to be complete before the first node is walked.
  SkalePrzyciecia& s = r_.skale_przyciecia_;
  s.pion = w_.stan().skale_rysunku.pion;
  s.na_cm = k_;
  s.rozmiar_symboli = r_.u_.rozmiar_symboli;
  s.jedna_linia = r_.u_.pojedyncza_linia;
  s.skala_profilu = r_.u_.skala_profilu;
  s.poziom_widoku = w_.stan().skale_rysunku.poziom;
  s.separator = r_.u_.separator;
  r_.symbole_->rozpocznij(w_, r_.u_);
  kolor_bazowy_ = w_.kolor_rodzaju(kRura);

  auto& odc = p_.odcinki;
  ile_wpisow_.assign(odc.size(), 0);
  // Every run starts every profile's walk afresh: a profile the run skips
  // lends no list of an earlier run to a joining one.
  for (odcinek& o : odc) {
    // Profiles that are not to be drawn, have no length or have no nodes are marked as done at
    // once; otherwise the loop below would not end.
    o.schemat_narysowany = o.rysuj != 0 && o.dlugosc != 0 && !o.wezly.empty() ? 0 : 1;
    o.tekst_schematu.clear();
    o.schemat_indeks = 0;
  }
  const std::uint16_t start = profil_startowy_ = profil_startowy();
  bool swiezy = false;
  // A pass either draws one profile or sets swiezy, which makes the next pass draw one, so the
  // loop ends. With start 2, profile 0 joining 2 and profile 3 joining 1, the order is 2, 0, then
  // 1 as a fresh network, then 3.
  for (;;) {
    if (std::all_of(odc.begin(), odc.end(), [](const odcinek& o) { return o.schemat_narysowany != 0; })) break;
    std::optional<Polaczenie> pol;
    std::uint16_t Q = 0;
    if (swiezy) {
      for (std::size_t i = 0; i < odc.size(); ++i)
        if (odc[i].schemat_narysowany == 0) {
          Q = static_cast<std::uint16_t>(i);
          break;
        }
      // Cleared after one fresh start, so that profiles joining the new network are placed before
      // another network is begun.
      swiezy = false;
    } else if (start < odc.size() && odc[start].schemat_narysowany == 0) {
      Q = start;
    } else {
      // Joins are sought before any fresh start, since a profile begun too early would stand apart
      // from the network it belongs to.
      pol = szukaj_polaczenia();
      if (!pol) {
        swiezy = true;
        continue;
      }
      Q = pol->profil;
    }
    try {
      profil(Q, pol);
    } catch (const std::exception& e) {
      // Adds the profile's number, counted from 1, and its name to the message; profil has already
      // put the node in front in the same way.
      throw std::runtime_error("Profil " + std::to_string(Q + 1) + " \"" + odc[Q].nazwa + "\": " + e.what());
    }
    odc[Q].schemat_narysowany = 1;
    // Indexing has to follow the walk, which fills the recorded names, and precede the next search
    // for a join.
    if (odc[Q].rysuj != 0) indeksuj(Q);
  }
  // Waits for all the profiles, because a joining one adds inverts and terrain to the parent node
  // that carries the description.
  opisy_wezlow();
  metryka();
  write_text_group(plik, 0, "ENDSEC");
}

// Places the start of one profile, walks its nodes in the given direction and then draws the
// objects placed along it. A join takes its start from the parent node; without one the
// coordinates or the start point decide.
void Schemat::profil(std::uint16_t Q, const std::optional<Polaczenie>& pol) {
  odcinek& o = p_.odcinki[Q];
  w_.stan().profil_rysowany = Q;
  o.tekst_schematu.clear();
  // A network letter outside the table or a colour of no pipe system takes the base colour.
  kolor_profilu_ = kolor_bazowy_;
  if (r_.u_.kolor_rury_wg == 2) {
    const std::uint8_t siec = getflowindex(o.networktype);
    if (siec < std::size(kKolorySieci)) kolor_profilu_ = kKolorySieci[siec];
  }
  const double f = o.skala_x;
  wezel* rodzic = nullptr;
  if (pol) {
    rodzic = &p_.odcinki[pol->rodzic_profil].wezly[pol->rodzic_wezel];
    P_ = plaski(rodzic->poz_schematu);
    // The profile's start angle is relative to the parent's heading at the joined node, which z
    // holds after that node's own turn.
    theta_ = rodzic->poz_schematu.z + o.startAngle;
  } else {
    theta_ = o.startAngle;
    // Two leading nodes in the same place count as having no coordinates, and the profile's start
    // point is used instead.
    const bool bez_wspolrzednych =
        o.wezly.size() < 2 || (o.wezly[0].wsplx == o.wezly[1].wsplx && o.wezly[0].wsply == o.wezly[1].wsply);
    if (!bez_wspolrzednych) {
      P_ = {o.wezly[0].wsplx * f, o.wezly[0].wsply * f, 0};
    } else if (Q == profil_startowy_) {
      // The start point is measured in tenths of the k_ unit: with k_ = 1000 a startX of 5 gives
      // 500.
      P_ = {o.startX * k_ / 10, o.startY * k_ / 10, 0};
    } else {
      // Nothing drawn yet: the new network starts at its own start point.
      const double prawy = max_x_ > -1e10 ? max_x_ : 0;
      // Puts a separate network to the right of what is drawn. With k_ = 1000, a spacing of 20, a
      // right edge of 5000 and startX 0 it begins at x = 2000 + 5000 = 7000.
      P_ = {u_.odstep_profili * k_ / 10 + prawy + o.startX * k_ / 10, o.startY * k_ / 10, 0};
    }
  }
  const int dir = pol ? pol->kierunek : 1;
  // Kept with the profile so that szukaj_polaczenia can mirror the walked positions of a backward
  // walk.
  o.schemat_indeks = static_cast<std::int16_t>(dir);
  const std::size_t n = o.wezly.size();
  for (std::size_t krok = 0; krok < n; ++krok) {
    const std::size_t i = dir > 0 ? krok : n - 1 - krok;
    try {
      wezel_profilu(Q, i, dir, pol.has_value(), rodzic);
    } catch (const std::exception& e) {
      throw std::runtime_error("węzeł " + std::to_string(i + 1) + " \"" + o.wezly[i].wez + "\": " + e.what());
    }
  }
  // These use the drawn positions of both ends of a section and the stored stop-shorts, so the
  // whole walk must be finished first.
  oslonowe(Q);
  przekroje(Q);
  kolizje(Q);
  granice(Q);
}

// Draws node i and the section that follows it in the walk, moving the running point to the next
// node. Index i is the stored one in both directions; dir decides which neighbour comes next.
void Schemat::wezel_profilu(std::uint16_t Q, std::size_t i, int dir, bool polaczony, wezel* rodzic) {
  odcinek& o = p_.odcinki[Q];
  wezel& n = o.wezly[i];
  const double f = o.skala_x;
  const std::size_t ile = o.wezly.size();
  const bool jest_j = dir > 0 ? i + 1 < ile : i > 0;
  // Valid only while jest_j holds. For node 0 walked backward the unsigned index wraps, so each
  // use stands behind that test.
  const std::size_t j = dir > 0 ? i + 1 : i - 1;
  const auto wez = static_cast<std::uint16_t>(i);
  // 1. The pipe colour of the node.
  kolor_rury_ = kolor_profilu_;
  const auto& systemy = p_.biezacy_projekt.typoszeregi;
  if (r_.u_.kolor_rury_wg == 1 && n.typosz_idx >= 0 && n.typosz_fi_idx >= 0 &&
      static_cast<std::size_t>(n.typosz_idx) < systemy.size())
    kolor_rury_ = systemy[static_cast<std::size_t>(n.typosz_idx)].adds.kolor_cad;
  // 2.-5. The stop-short, the direction and the node's place.
  const double s = trim(Q, wez, false, dir);
  // The turn is applied before the direction is computed, so it bends the section leaving this
  // node. A positive angle lowers the heading: 90 with a turn of 30 goes on at 60.
  if (n.kat != 0) theta_ -= n.kat;
  const double a = theta_ * std::numbers::pi / 180;
  const Point3D kierunek{std::cos(a), std::sin(a), 0};
  const Point3D P = P_;
  const Point3D S1{P.x + s * f * kierunek.x, P.y + s * f * kierunek.y, 0};
  n.poz_schematu = {P.x, P.y, theta_};
  // oslonowe reads this to stop a casing at the node's object.
  n.temp.s2 = s;
  // Names are recorded in walking order, each closed by the mark, as indeksuj and the spelling
  // test in szukaj_polaczenia expect.
  o.tekst_schematu += n.wez + "¤";
  // 6. The inverts the node descriptions show.
  {
    const double m0 = wyciag2(n.dno, "min");
    double m = m0;
    if (n.obiekt == "rewizyjna") {
      const double s2 = wyc_kol_komory(n.kom, n.var, n.obiekt, "s2", r_.u_.separator);
      if (s2 != wyc_kol_komory(n.kom, n.var, n.obiekt, "s1", r_.u_.separator)) m = std::min(s2, m0);
    }
    const int d = r_.u_.miejsca_dna;
    const auto liczba = [&](double v) { return format_fixed(v, d, r_.u_.separator); };
    // A node bearing the parent node's name is the same place drawn twice. It gets no description
    // of its own and its values are merged into the parent's below.
    if (!(polaczony && rodzic != nullptr && n.wez == rodzic->wez)) {
      if (n.obiekt != "sump") n.dno_studzienki = m;
      n.opis_schematu = 1;
      n.schemat_wartosc = wyciag2(n.ter_obl, "max");
      // Equal inverts at either end of the profile are shown once, otherwise both are joined by an
      // underscore, such as 101.20_101.15. A twin joining later appends one more value to this
      // text.
      n.rzedne_dna = n.dno.s1 == n.dno.s2 && (i == 0 || i + 1 == ile) ? liczba(n.dno.s1)
                                                                      : liczba(n.dno.s1) + "_" + liczba(n.dno.s2);
    } else {
      if (rodzic->obiekt != "sump") rodzic->dno_studzienki = std::min(rodzic->dno_studzienki, m);
      n.opis_schematu = 0;
      rodzic->rzedne_dna += "_" + liczba(i == 0 ? n.dno.s2 : n.dno.s1);
      // The joined twin's terrain counts towards the described node's highest one.
      rodzic->schemat_wartosc = std::max(rodzic->schemat_wartosc, wyciag2(n.ter_obl, "max"));
    }
  }
  // 7.-8. The running point advances by the drawn length.
  // The last node walked has no section after it: the point stays (walking
  // backward the first node would else move it the longest drawn length on,
  // and the next network would start that far to the right).
  double L = jest_j ? (dir > 0 ? n.dlug : o.wezly[i - 1].dlug) : 0;
  // A section longer than the limit advances the point by X_ alone, so 50 with a limit of 10 moves
  // it 10. broken_line is given the same limit.
  L = std::min(L, X_);
  Point3D P2{zaokraglij(8, P.x + L * f * kierunek.x), P.y, 0};
  // With the heading rounded to whole degrees, a multiple of 180 leaves y untouched. The sine of
  // 180 degrees is not exactly 0 in floating point, and granice compares the y of two nodes for
  // equality to recognise a level section.
  if (std::fmod(std::fabs(static_cast<double>(round_to_int(theta_))), 180.0) != 0) P2.y = P.y + L * f * kierunek.y;
  // 9. The end of the pipe line at the next node.
  double e = 0;
  Point3D S2 = P2;
  if (jest_j) {
    e = trim(Q, static_cast<std::uint16_t>(j), true, dir);
    // The stop-short of the next node is measured back from its place, so the pipe ends at the
    // edge of its object.
    S2 = {P2.x - e * f * kierunek.x, P2.y - e * f * kierunek.y, 0};
  }
  zasieg(P);
  zasieg(P2);
  // 11. A tank.
  const auto zbiornik = [&](const wezel& t) {
    // Decides by name prefixes from the catalogue or by the object group. The name is lowered
    // first because zawiera_prefiks does not do it.
    const std::string nazwa = male_litery(t.obiekt);
    return zawiera_prefiks(nazwa, "osadn") || zawiera_prefiks(nazwa, "separ") || zawiera_prefiks(nazwa, "zloze") ||
           jest_obiekt2(t.obiekt, "osadnikopodobne");
  };
  // The tank takes up the section after it in stored order. Walking forward that is the current
  // node's section; walking backward the section belongs to the next node walked, which has the
  // lower index.
  const wezel* tank = dir > 0 ? &n : (jest_j ? &o.wezly[j] : nullptr);
  const std::string obiekt = male_litery(n.obiekt);
  if (tank != nullptr && zbiornik(*tank)) {
    if (dir > 0)
      r_.symbole_->rysuj_osadnik(w_, r_, P.x, P.y, theta_, false, wez);
    else
      r_.symbole_->rysuj_osadnik(w_, r_, P2.x, P2.y, theta_ + 180, false, static_cast<std::uint16_t>(j));
    // A section taken by a tank gets the tank's name and no pipe line, node circle, flow arrow or
    // section description.
    tekst_ukosny(w_, P, P2, sch(jest_obiekt2(tank->obiekt, "osadnikopodobne") ? tank->kom : tank->obiekt), true);
  } else {
    const bool drenazowy = jest_j && czy_jest_drenaz(p_, Q, wez);
    // 12. The node circle.
    if (jest_j && !drenazowy && !jest_obiekt2(n.obiekt, "vars") && obiekt != "sump" && obiekt != "rewizyjna" &&
        obiekt != "wodomierzowa")
      okrag(P, s * f, kRura);
    const bool pierwszy = dir > 0 ? i == 0 : i + 1 == ile;
    // A section is stored with its lower-numbered node. Walking backward from node 4 to node 3
    // therefore draws section 3.
    const auto odc_nr = static_cast<std::uint16_t>(dir > 0 ? i : i - 1);
    if (jest_j && drenazowy) {
      drenaz(Q, i, s, e, P, P2);
    } else if (jest_j) {
      // 14. The pipe, its flow arrow and the profile's name.
      linia_schematu({S1, S2, P, P2, 0, kRura, odc_nr, true, true});
      if (r_.u_.kierunek_przeplywu && (u_.strzalki_na_kazdym || pierwszy)) {
        // The arrow lies beside the pipe: with k_ = 1000 it runs from 100 to 400 past the pipe's
        // start, 100 to the side. T merely fixes the direction for the small steps.
        const Point3D T = przesun_punkt(S1, S2, 0.5 * k_, false);
        const Point3D A = przesun_punkt(S1, T, 0.1 * k_, false);
        const Point3D pa = wspl_obrot(A, przesun_punkt(A, T, 0.1 * k_, false), 90);
        const Point3D A2 = przesun_punkt(A, T, 0.3 * k_, false);
        const Point3D pb = wspl_obrot(A2, przesun_punkt(A2, T, 0.1 * k_, false), 90);
        // The flow flag refers to the stored order, so a backward walk inverts it and the arrow
        // keeps pointing the way the water runs.
        const bool l2r = dir > 0 ? o.pl2r_wart != 0 : o.pl2r_wart == 0;
        w_.arrow(pa.x, pa.y, pb.x, pb.y, l2r, kKoment);
      }
      if (u_.nazwy_profili && pierwszy) tekst_ukosny(w_, P, P2, sch(o.nazwa), false);
    }
    // 15. The section description.
    if (jest_j) tekst_ukosny(w_, P, P2, sch(wypelnij(u_.opis_odcinka, "htm", Q, odc_nr, 0, 0)), false);
  }
  // 16. The node's objects.
  obiekty(Q, i, dir, s, P, P2);
  P_ = P2;
}

// Draws a section as parallel drains, shifted sideways from the section's axis. Row number n - r
// has the offset (n - r - pierwszy) times the spacing, so row pierwszy lies on the axis. With 3
// drains, spacing 1 and pierwszy 2 the offsets are 1, 0 and -1.
void Schemat::drenaz(std::uint16_t Q, std::size_t i, double s, double e, const Point3D& P, const Point3D& P2) {
  const double f = p_.odcinki[Q].skala_x;
  const int n = u_.ilosc_drenow;
  const double g = u_.rozstaw_drenow;
  const double a = theta_ * std::numbers::pi / 180;
  // Shifts a point square to the heading by o; a negative o goes to the other side.
  const auto obok = [&](const Point3D& c, double o) { return wspl_obrot(c, {c.x + o, c.y, 0}, theta_ - 90); };
  okrag(P, s * f, kRura);
  // The second row is on the axis unless a first sump is flagged. If several are, the last flagged
  // one counts, as the loop runs on.
  int pierwszy = 2;
  for (int r = 0; r < n; ++r)
    if (u_.pierwsze_studzienki[static_cast<std::size_t>(r)]) pierwszy = r + 1;
  const auto wez = static_cast<std::uint16_t>(i);
  for (int r = 0; r < n; ++r) {
    const double o = (n - r - pierwszy) * g * f;
    Point3D D1 = obok(P, o);
    // The drain starts the node's stop-short ahead, level with the edge of the node circle.
    D1 = {D1.x + s * f * std::cos(a), D1.y + s * f * std::sin(a), 0};
    Point3D D2 = obok(P2, o);
    zasieg(D1);
    zasieg(D2);
    // Drains are drawn from the highest row down, while the flags are stored from the first row
    // up, hence the reversed index.
    const auto wiersz = static_cast<std::size_t>(n - 1 - r);
    if (u_.ostatnie_studzienki[wiersz]) {
      okrag(D2, e * f, kRura);
      // The drain is cut back by the radius of its end sump, so the line stops at the circle.
      D2 = przesun_punkt(D1, D2, -e * f, true);
    }
    linia_schematu({D1, D2, D1, D2, X_ / w_.stan().skale_rysunku.jednostka, kRura, wez, true, true});
    // A row without a first sump is fed from the node: it gets its own description and a line from
    // the edge of the node circle to its start.
    if (!u_.pierwsze_studzienki[wiersz]) {
      tekst_ukosny(w_, D1, D2, sch(wypelnij(u_.opis_odcinka, "htm", Q, wez, 0, 0)), true);
      linia(D1, przesun_punkt(P, D1, s * f, false), kRura);
    }
  }
  if (u_.poprzeczka) {
    // The end bar joins the outermost rows, whose offsets are those of the first and last pass
    // above.
    const Point3D E1 = obok(P2, (n - pierwszy) * g * f), E2 = obok(P2, (1 - pierwszy) * g * f);
    linia(E1, E2, kRura);
    if (u_.opis_poprzeczki) {
      // The bar spans n - 1 gaps: 3 drains spaced 1.5 give L=3 m. The tags before it are filled in
      // by wypelnij.
      const std::string t = "@_td_material@_td_diameter, L=" + format_general((n - 1) * g, 15, r_.u_.separator) + " m";
      tekst_ukosny(w_, E1, E2, sch(wypelnij(t, "txt", Q, wez, 0, 0)), false);
    }
  }
}

// Draws the symbols that the object's name calls for. The tests are independent substring matches
// on the lowered name, so a name containing several of the words gets several symbols.
void Schemat::obiekty(std::uint16_t Q, std::size_t i, int dir, double s, const Point3D& P, const Point3D& P2) {
  odcinek& o = p_.odcinki[Q];
  const wezel& n = o.wezly[i];
  const double f = o.skala_x;
  const std::string nazwa = male_litery(n.obiekt);
  const auto wez = static_cast<std::uint16_t>(i);
  SymboleProfilu& sym = *r_.symbole_;
  // 1. The high vent from a building to the septic tank after it.
  if (zawiera(nazwa, "budynek") && u_.dlugosc_wentylacji != "0" && i + 1 < o.wezly.size()) {
    const std::string dalej = male_litery(o.wezly[i + 1].obiekt);
    if (zawiera_prefiks(dalej, "osadn") || dalej == "osadnik") {
      // Walking forward the next node has no drawn position yet, but P2 is where it will stand.
      // Walking backward it was placed in the step before, so its stored position is used.
      const Point3D T = dir > 0 ? P2 : plaski(o.wezly[i + 1].poz_schematu);
      Point3D V1 = wspl_obrot(P, przesun_punkt(P, T, 0.3 * f, false), -90);
      // The opposite angle puts this end on the same side as V1, because the point being turned
      // lies back from T instead of ahead of P.
      const Point3D V2 = wspl_obrot(T, przesun_punkt(P, T, -0.3 * f, true), 90);
      tekst_ukosny(w_, V1, V2, sch("went. wysoka PCV110"), false);
      // Shifts the vent's start along its line: away from the tank for a wall vent inside, towards
      // it otherwise. The label above keeps the unshifted points.
      V1 = przesun_punkt(V1, V2, (u_.wentylacja_wewnatrz ? -0.1 : 0.1) * f, false);
      okrag(V1, 0.02 * f, kKoment);
      linia_schematu({V1, V2, P, T, -0.3 * f, kRura, wez, true, true});
    }
  }
  if (jest_obiekt2(n.obiekt, "budynkopodobne")) sym.budynek(w_, r_, Q, wez, false, dir > 0);
  if (zawiera(nazwa, "szafka"))
    sym.szafka(w_, Q, wez, static_cast<float>(P.x), static_cast<float>(P.y), 0, 0, 0, false);
  if (zawiera(nazwa, "przejscie")) sym.przejscie(w_, Q, wez, false);
  if (zawiera(nazwa, "zasuwa") || zawiera(nazwa, "nawiertka")) sym.zasuwa(w_, P.x, P.y, theta_, false, wez);
  if (zawiera(nazwa, "zawor"))
    sym.zawor(w_, static_cast<float>(P.x), static_cast<float>(P.y), static_cast<float>(theta_), false, false, wez);
  if (zawiera(nazwa, "grupa")) sym.grupa_armatury(w_, P.x, P.y, Q, wez, false);
  if (zawiera(nazwa, "hydrant")) sym.hydrant(w_, false, wez);
  if (zawiera(nazwa, "zdroj")) sym.zdroj(w_, false, wez);
  if (zawiera(nazwa, "odpowietrznik")) sym.odpowietrznik(w_, false, wez);
  if (zawiera(nazwa, "spust")) sym.spust(w_, false, wez);
  if (zawiera(nazwa, "pion")) sym.pion(w_, Q, wez, false);
  if (zawiera(nazwa, "zbiornikw")) sym.reservoir(w_, Q, wez, false);
  // A drainage section before or after the node suppresses the chamber symbol of a sump, whose
  // place drenaz marks with its circles.
  const bool drenaz_obok = (i > 0 && czy_jest_drenaz(p_, Q, static_cast<std::uint16_t>(i - 1))) ||
                           czy_jest_drenaz(p_, Q, wez);
  if (zawiera(nazwa, "wodomierzowa") || zawiera(nazwa, "rewizyjna") || (zawiera(nazwa, "sump") && !drenaz_obok))
    sym.studzienka(w_, r_, Q, wez, false);
  // With no stop-short the pipes meet in the bare point, so a small dot marks the node; fittings
  // and an object named exactly "pion" go without it.
  if (s == 0 && !jest_obiekt2(n.obiekt, "armatura") && nazwa != "pion") okrag(P, 0.02 * f, kKoment);
}

// Finds where an object placed along the profile falls on the drawn axis. Returns that point and a
// second one a scale unit further towards the next node, which callers turn to get cross lines.
// Nothing is returned for node id 0, for a station outside the sections, or for one inside the
// break of a shortened section.
std::optional<std::pair<Point3D, Point3D>> Schemat::punkt_wpisu(std::uint16_t Q, std::uint16_t wezel_id,
                                                                double odl_wezla, double odleglosc,
                                                                std::size_t* sekcja) {
  if (wezel_id == 0) return std::nullopt;
  const odcinek& o = p_.odcinki[Q];
  // An object exactly at its node is looked up slightly after it, so that it falls into the
  // section that begins there.
  const double p = odl_wezla + odleglosc + (odleglosc == 0 ? 0.01 : 0);
  const long s = std::lround(rzedna_dna(p_, p, Q).y);
  if (s < 0 || static_cast<std::size_t>(s) + 1 >= o.wezly.size()) return std::nullopt;
  const wezel& w0 = o.wezly[static_cast<std::size_t>(s)];
  const wezel& w1 = o.wezly[static_cast<std::size_t>(s) + 1];
  // Changes the distance from the reference node into one from the start of the found section.
  // With the node at 30, a distance of 25 and a section starting at 50 it is 25 - 20 = 5.
  double d = odleglosc - (w0.odl - odl_wezla);
  const double len = w0.dlug;
  // With X_ = 10 and a section of 50, distances between 4.8 and 45.2 are dropped. One of 47 is
  // shifted by 40 to 7, which keeps it 3 short of the next node.
  if (X_ < len && B_ < d && d < len - X_ / 2 + 0.2) return std::nullopt;
  if (X_ < len && d >= len - X_ / 2) d -= len - X_;
  const Point3D N0 = plaski(w0.poz_schematu), N1 = plaski(w1.poz_schematu);
  const Point3D C = przesun_punkt(N0, N1, d * o.skala_x, false);
  if (sekcja) *sekcja = static_cast<std::size_t>(s);
  return std::make_pair(C, przesun_punkt(C, N1, o.skala_x, false));
}

// Draws casings as pairs of lines beside the pipe. One may run through several sections, so it is
// drawn in pieces while rest holds the length still to be placed. Positions follow the same
// shortening as the pipe.
void Schemat::oslonowe(std::uint16_t Q) {
  if (r_.u_.ukryj_oslonowe) return;
  const odcinek& o = p_.odcinki[Q];
  const double f = o.skala_x;
  const std::size_t ile = o.wezly.size();
  if (ile < 2) return;
  for (std::size_t nr = 0; nr < o.oslonowe.size(); ++nr) {
    const oslonowa& os = o.oslonowe[nr];
    if (os.wezel_id == 0) continue;
    const double p = os.odl_wezla + os.odleglosc;
    // A negative length runs back from the placed point, so the lower station becomes the start:
    // 20 with -5 starts at 15 and has 5 to draw.
    const double start = std::min(p, p + os.dlugosc);
    double rest = std::fabs(os.dlugosc);
    long sl = std::lround(rzedna_dna(p_, start, Q).y);
    sl = std::clamp<long>(sl, 0, static_cast<long>(ile) - 1);
    auto s = static_cast<std::size_t>(sl);
    double d = start - o.wezly[s].odl;
    bool etykieta = true;
    // A casing starting at the last node has no section after it. It is measured along the last
    // section instead and gets no label.
    if (s + 1 == ile) {
      s -= 1;
      d += o.wezly[s].dlug;
      etykieta = false;
    }
    bool pierwsza = true;
    while (rest > 0 && s + 1 < ile) {
      const double len = o.wezly[s].dlug;
      const Point3D N0 = plaski(o.wezly[s].poz_schematu), N1 = plaski(o.wezly[s + 1].poz_schematu);
      // Pieces after the first begin at their section's node.
      const double d0 = pierwsza ? d : 0;
      const double e = d0 + rest;
      const bool skrocony = X_ < len;
      const double dalszy = len - X_ / 2 + 0.2;
      Point3D S, E;
      // For X_ = 10 and a section of 50, a start at 3 lies 3 from N0, one at 20 moves to the far
      // edge of the break, 4.8 before N1, and one at 47 lies 3 before N1.
      if (!skrocony || d0 < B_)
        S = przesun_punkt(N0, N1, d0 * f, false);
      else if (d0 <= dalszy)
        S = przesun_punkt(N0, N1, -B_ * f, true);
      else
        S = przesun_punkt(N0, N1, -(len - d0) * f, true);
      const bool start_wyciety = skrocony && d0 >= B_ && d0 <= dalszy;
      bool rysuj = true, koniec = false;
      // A casing that goes on past node s + 1 ends this piece at the node too,
      // so that it stops at the node's object like one that ends there.
      bool do_wezla = e == len;
      if (e > dalszy) {
        // While the casing ends within the profile, the piece is measured back from N1 and stops
        // there at the latest. One that outruns the last node is extended past N1 by e - len and
        // finished with this piece.
        if (start + std::fabs(os.dlugosc) <= o.wezly.back().odl) {
          E = przesun_punkt(N0, N1, -std::max(len - e, 0.0) * f, true);
          do_wezla = e >= len;
        } else {
          E = przesun_punkt(N0, N1, (e - len) * f, true);
          koniec = true;
        }
      } else if (!skrocony || e < B_) {
        E = przesun_punkt(N0, N1, e * f, false);
      } else {
        // An end inside the break is drawn up to the near edge. If the start is hidden there as
        // well, nothing of the piece can be seen.
        E = przesun_punkt(N0, N1, B_ * f, false);
        if (start_wyciety) rysuj = false;
      }
      if (rysuj) {
        // Both trims are measured on the untrimmed ends, so moving the start does not affect the
        // end.
        const Point3D S0 = S, E0 = E;
        if (d0 == 0) S = przesun_punkt(S0, E0, o.wezly[s].temp.s2 * f, false);
        if (do_wezla) E = przesun_punkt(S0, E0, -o.wezly[s + 1].temp.s2 * f, true);
        // Half the diameter, brought from thousandths to the length unit: 200 gives 0.1 before
        // scaling.
        const double sc = os.srednica / 2000 * f;
        const Point3D L1 = wspl_obrot(S, przesun_punkt(S, E, sc, false), 90);
        const Point3D L2 = wspl_obrot(E, przesun_punkt(S, E, sc, true), 90);
        const Point3D R1 = wspl_obrot(S, przesun_punkt(S, E, sc, false), -90);
        const Point3D R2 = wspl_obrot(E, przesun_punkt(S, E, sc, true), -90);
        // Plain lines will do unless the casing runs across the break of a shortened section; then
        // it is broken in the same place as the pipe.
        if (!skrocony || rest <= X_ || d0 > dalszy || e <= dalszy) {
          linia(L1, L2, kKoment);
          linia(R1, R2, kKoment);
        } else {
          const auto sn = static_cast<std::uint16_t>(s);
          linia_schematu({L1, L2, N0, N1, sc, kKoment, sn, d0 < B_, e > dalszy});
          linia_schematu({R1, R2, N0, N1, -sc, kKoment, sn, d0 < B_, e > dalszy});
        }
        // The label goes on the first piece, so a casing through three sections is named once.
        if (pierwsza && etykieta) {
          const std::string opis =
              r_.u_.opis_oslonowej_jak_w_edytorze
                  ? (r_.opisy_ ? r_.opisy_->oslonowej(os.opis, static_cast<std::uint16_t>(nr), Q) : os.opis)
                  : wypelnij(r_.u_.wzor_opisu_oslonowej, "txt", Q, static_cast<int>(nr), 0, -1);
          tekst_ukosny(w_, S, E, sch(opis, r_.kolor_tekstu(6)), false);
        }
      }
      // Takes off what this section used up. A casing of 30 starting at 40 in a section of 50 uses
      // 10 and carries 20 over to the next one.
      rest -= std::min(len - d0, rest);
      if (koniec) rest = 0;
      ++s;
      pierwsza = false;
    }
  }
}

// Marks a cross-section by a line square to the pipe, one scale unit long, with the name along it.
void Schemat::przekroje(std::uint16_t Q) {
  if (r_.u_.ukryj_przekroje) return;
  const odcinek& o = p_.odcinki[Q];
  for (const przekroj& p : o.przekroje) {
    const auto m = punkt_wpisu(Q, p.wezel_id, p.odl_wezla, p.odleglosc);
    if (!m) continue;
    const Point3D K = wspl_obrot(m->first, m->second, -90);
    linia(m->first, K, kKoment);
    tekst_ukosny(w_, m->first, K, sch(p.nazwa), false);
  }
}

void Schemat::kolizje(std::uint16_t Q) {
  if (r_.u_.ukryj_kolizje) return;
  const odcinek& o = p_.odcinki[Q];
  for (std::size_t nr = 0; nr < o.kolizje.size(); ++nr) {
    const kolizja& k = o.kolizje[nr];
    // A collision linked to another profile is shown only if that profile exists and is itself
    // left out of the drawing; a drawn one already appears with its own pipe.
    if (k.profil_pol != 0) {
      const std::uint16_t inny = profil_id2idx(p_, k.profil_pol);
      if (inny == 65535 || inny >= p_.odcinki.size() || p_.odcinki[inny].rysuj != 0) continue;
    }
    const auto m = punkt_wpisu(Q, k.wezel_id, k.odl_wezla, k.odleglosc);
    if (!m) continue;
    const auto [C, A] = *m;
    // K1 lies opposite K2. Subtracting or adding 180 by the sign keeps the angle within half a
    // turn: 60 gives -120.
    const Point3D K1 = wspl_obrot(C, A, k.kat >= 0 ? k.kat - 180 : k.kat + 180);
    const Point3D K2 = wspl_obrot(C, A, k.kat);
    const bool projektowana = k.projektowana != 0;
    int kolor_linii = w_.kolor_rodzaju(kKoment);
    int kolor_tekstu =
        r_.kolor_tekstu(projektowana ? 5 : 4);
    if (r_.u_.kolor_wg_medium) {
      const std::string medium = male_litery(k.medium);
      const auto& lista = r_.u_.media_kolizji;
      // The first row whose medium matches, ignoring letter case, sets the line colour; without a
      // match the default colours stay.
      const auto it =
          std::find_if(lista.begin(), lista.end(), [&](const auto& e) { return male_litery(e.medium) == medium; });
      if (it != lista.end()) {
        kolor_linii = kolor_z_komorki("sag_CrossingsFonts (2, " + std::to_string(it - lista.begin() + 1) + ")",
                                      it->kolor);
        // A row limited to existing objects still colours the line of a designed one, but leaves
        // its text in the default colour.
        if (!it->tylko_istniejace || !projektowana) kolor_tekstu = kolor_linii;
      }
    }
    w_.linia(K1, K2, kolor_linii, w_.warstwa_rodzaju(kKoment));
    const std::string opis = r_.u_.opis_kolizji_jak_w_edytorze
                                 ? (r_.opisy_ ? r_.opisy_->kolizji(k.opis, static_cast<std::uint16_t>(nr), Q) : k.opis)
                                 : wypelnij(r_.u_.wzor_opisu_kolizji, "txt", Q, static_cast<int>(nr), 0, -1);
    tekst_ukosny(w_, C, K2, sch(opis, kolor_tekstu), false);
    if (k.do_usuniecia != 0) {
      // Two strokes crossing at M0 mark the object for removal. Angles half a turn apart make each
      // stroke pass through M0, reaching 0.15 of the scale unit to both sides, the distance left
      // to K1.
      const Point3D M0 = przesun_punkt(C, K1, 0.85 * o.skala_x, false);
      linia(wspl_obrot(M0, K1, 60), wspl_obrot(M0, K1, 240), kKoment);
      linia(wspl_obrot(M0, K1, -60), wspl_obrot(M0, K1, -240), kKoment);
    }
  }
}

// Draws a boundary line across the pipe and writes its two descriptions along one half of it, one
// on either side.
void Schemat::granice(std::uint16_t Q) {
  if (r_.u_.ukryj_granice) return;
  const odcinek& o = p_.odcinki[Q];
  for (const granica_opis& g : o.granice) {
    std::size_t s = 0;
    const auto m = punkt_wpisu(Q, g.wezel_id, g.odl_wezla, g.odleglosc, &s);
    if (!m) continue;
    const auto [C, A] = *m;
    const Point3D G1 = wspl_obrot(C, A, g.kat >= 0 ? g.kat - 180 : g.kat + 180);
    const Point3D G2 = wspl_obrot(C, A, g.kat);
    linia(G1, G2, kKoment);
    const Point3D N0 = plaski(o.wezly[s].poz_schematu), N1 = plaski(o.wezly[s + 1].poz_schematu);
    bool ku_g1 = false, lewy_nad = false, prawy_nad = false;
    // Exact equality works here because wezel_profilu leaves y unchanged on level sections. Unless
    // both nodes coincide, just one of the two side flags ends up set, which keeps the texts
    // apart.
    if (N0.y == N1.y) {
      ku_g1 = N1.x > N0.x;
      lewy_nad = N1.x < N0.x;
      prawy_nad = N1.x > N0.x;
    } else {
      bool g2_wyzej = false;
      // The slope is computed only when the x values differ, which avoids dividing by zero. On an
      // upright section the ends are compared by x instead.
      if (zaokraglij(6, N0.x - N1.x) != 0)
        g2_wyzej = G2.y > N0.y + (N1.y - N0.y) / (N1.x - N0.x) * (G2.x - N0.x);
      else
        g2_wyzej = G1.x > G2.x;
      ku_g1 = g2_wyzej;
      lewy_nad = N1.y > N0.y;
      prawy_nad = N1.y < N0.y;
    }
    const Point3D K = ku_g1 ? G1 : G2;
    tekst_ukosny(w_, C, K, sch(g.opis_lewy), lewy_nad);
    tekst_ukosny(w_, C, K, sch(g.opis_prawy), prawy_nad);
  }
}

// Writes the node descriptions after all the walks. Nodes merged into a parent have opis_schematu
// 0 and are passed over, so a shared node is described once.
void Schemat::opisy_wezlow() {
  auto& odc = p_.odcinki;
  for (std::size_t t = 0; t < odc.size(); ++t) {
    const odcinek& o = odc[t];
    // Skipped profiles are also marked 1 as drawn, so the drawing flag and the length must be
    // tested again here.
    if (o.rysuj == 0 || o.dlugosc == 0 || o.schemat_narysowany != 1) continue;
    w_.stan().profil_rysowany = static_cast<std::uint16_t>(t);
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
      const wezel& n = o.wezly[i];
      if (n.opis_schematu == 0) continue;
      const bool sump = zawiera(male_litery(n.obiekt), "sump");
      const std::string opis = wypelnij(sump ? u_.opis_wezla_studzienki : u_.opis_wezla, "htm", static_cast<int>(t),
                                        static_cast<int>(i), 0, sump ? 11111 : 0);
      if (opis.empty()) continue;
      std::vector<std::string> linie;
      // Splits at the two characters \P, the DXF paragraph break: "A\PB" gives two lines, and a
      // text without it gives one.
      for (std::size_t a = 0;;) {
        const std::size_t b = opis.find("\\P", a);
        linie.push_back(opis.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos) break;
        a = b + 2;
      }
      const Point3D N = plaski(n.poz_schematu);
      for (std::size_t l = 0; l < linie.size(); ++l) {
        const tekst st = sch(linie[l]);
        const double h = st.wysokosc, q = st.odstep_do;
        // The text offset is turned about the node by the heading less half the turn, plus 180
        // degrees, so the place of the description follows the bend.
        Point3D T = wspl_obrot(N, {N.x + q * k_, N.y + 3 * h * k_, 0},
                               n.poz_schematu.z - std::fabs(n.kat) / 2 + 180);
        // Lines follow downward by h - q: a height of 0.25 with q = -0.1 gives a pitch of 0.35
        // times k_.
        T.y -= static_cast<double>(l) * (h - q) * k_;
        if (!st.tresc.empty()) w_.napis(T, st.tresc, h * k_, st.szerokosc, st.kolor, 0, st.warstwa);
        // A short rule separates neighbouring lines; none follows the last one.
        if (l + 1 < linie.size())
          linia({T.x, T.y + 0.5 * q * k_, 0}, {T.x + 0.7 * k_, T.y + 0.5 * q * k_, 0}, kKoment);
      }
    }
  }
}

// Places the information table by the right and lower edges of the drawing. It is left out when
// there is no current profile with nodes, when it is switched off or when no table exists.
void Schemat::metryka() {
  const auto& odc = p_.odcinki;
  if (p_.biezacy_odcinek >= odc.size() || odc[p_.biezacy_odcinek].wezly.empty()) return;
  if (r_.u_.bez_metryki || r_.metryka_ == nullptr) return;
  const odcinek& o = odc[p_.biezacy_odcinek];
  // An empty drawing has no extents: the table then stands at the start point.
  const double x = max_x_ > -1e10 ? max_x_ : 0, y = min_y_ < 1e10 ? min_y_ : 0;
  // The table's width from its outermost columns. Divided by 25 and multiplied by k_ it becomes
  // drawing units, so 250 takes up 10 times k_ to the left of the right edge.
  const double szer = r_.metryka_->last_busy("max_r") - r_.metryka_->last_busy("min_l");
  r_.write_infotable(w_, {x - szer / 25 * k_ - o.startX * k_ / 10, y - k_ - o.startY * k_ / 10, 0});
}

// A new Schemat for each call starts with an empty name index and empty extents, while the
// positions and texts stored in the project's nodes remain after it.
void RysunekProfilu::write_entities_schemat(DXF_Writer& w) {
  Schemat s(*this, w);
  s.rysuj();
}

}  // namespace zen

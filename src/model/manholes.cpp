#include "model/manholes.h"

#include "model/fittings.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/prefetch.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>

namespace zen {

namespace {

constexpr std::string_view kKoniec = "\x1E";  // ends every item of the computed lists
// How many nodes ahead a walk over node names asks for the next records.
constexpr std::size_t kNaprzod = 16;

// A real to a whole number in the program's rounding, held to [lo, hi]; not a
// number gives `lo`, so unusual data never wrap.
std::int64_t calkowite(const ProjectContext& p, double v, std::int64_t lo, std::int64_t hi) {
  const auto r = round_to_int64(v, p.ustawienia_modelu.forma.zaokraglanie);
  if (!r) return std::isnan(v) || v < 0 ? lo : hi;
  return std::clamp(*r, lo, hi);
}

std::int32_t w_mm(const ProjectContext& p, double metry) {
  return static_cast<std::int32_t>(calkowite(p, metry * 1000, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
}

// Millimetres of an invert as written with no decimals and read back.
std::int32_t mm_tekstem(double metry) {
  const auto v = fixed_whole(metry * 1000);
  if (!v) return metry < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(*v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Whether an entry (without its terminator) is one of the list's entries.
bool wpis_na_liscie(std::string_view lista, std::string_view wpis) {
  std::size_t start = 0;
  while (start < lista.size()) {
    std::size_t koniec = lista.find(kKoniec, start);
    if (koniec == std::string_view::npos) koniec = lista.size();
    if (lista.substr(start, koniec - start) == wpis) return true;
    start = koniec + kKoniec.size();
  }
  return false;
}

// Whether an invert is among the listed ones, items compared at two decimals:
// 1.20 is not taken for a part of 11.20.
bool rzedna_na_liscie(std::string_view lista, double rzedna, char sep) {
  const std::string szukana = format_fixed(rzedna, 2, sep);
  std::size_t start = 0;
  while (start < lista.size()) {
    std::size_t koniec = lista.find(kKoniec, start);
    if (koniec == std::string_view::npos) koniec = lista.size();
    if (const auto v = parse_real(lista.substr(start, koniec - start), sep))
      if (format_fixed(*v, 2, sep) == szukana) return true;
    start = koniec + kKoniec.size();
  }
  return false;
}

void dopisz(std::string& lista, std::string_view tekst) {
  lista += tekst;
  lista += kKoniec;
}

// The keyword as the grid writes it first, without lower-casing it.
bool jest_sump(const wezel& n) { return n.obiekt == "sump" || male_litery(n.obiekt) == "sump"; }

// The reference node: the node the manhole is recomputed for.
void znajdz_wezel_odniesienia(const ProjectContext& p, const mat_studzienka& s, int& tab, int& wez) {
  if (tab >= 0 && wez >= 0 && static_cast<std::size_t>(tab) < p.odcinki.size()) {
    const odcinek& o = p.odcinki[static_cast<std::size_t>(tab)];
    if (static_cast<std::size_t>(wez) < o.wezly.size() &&
        link_zawiera(s.inlets, o.idp, o.wezly[static_cast<std::size_t>(wez)].id))
      return;
  }
  for (std::size_t i = 0; i < p.odcinki.size(); ++i) {
    const odcinek& o = p.odcinki[i];
    if (o.wezly.empty() || o.rysuj == 0) continue;
    for (std::size_t j = 0; j < o.wezly.size(); ++j)
      if (link_zawiera(s.inlets, o.idp, o.wezly[j].id)) {
        tab = static_cast<int>(i);
        wez = static_cast<int>(j);
        return;
      }
  }
}

// Step 4: the inlet lists and the bottom of a reset manhole.
void zbuduj_listy(ProjectContext& p, mat_studzienka& s, std::size_t tab, std::size_t wez, IndeksStudzienek* indeks) {
  const char sep = p.ustawienia_modelu.forma.separator;
  s.inlet_inverts.clear();
  s.inlet_diameters.clear();
  s.inlet_nodes = std::string(kKoniec);
  s.inlet_angles = "0" + std::string(kKoniec);
  s.signed_drop_diameter = 0;
  s.computed_height = 0;
  const odcinek& o_ref = p.odcinki[tab];
  const wezel& ref = o_ref.wezly[wez];
  // Each item appended in place, with no string of its own.
  const auto liczba = [&](std::string& lista, double v, int miejsca) {
    append_fixed(lista, v, miejsca, sep);
    lista += kKoniec;
  };
  const auto srednica = [&](std::size_t t, long w) {
    liczba(s.inlet_diameters, fi(p, static_cast<std::uint16_t>(t), w, Strona::s1), 2);
  };

  if (ref.wez.empty()) {
    s.bottom_ordinate = std::min(w_mm(p, ref.dno.s1), w_mm(p, ref.dno.s2)) - s.height_bottom2inlet;
    liczba(s.inlet_inverts, ref.dno.s2, 2);
    srednica(tab, static_cast<long>(wez));
    liczba(s.inlet_angles, 180 - ref.kat, 0);
    if (ref.dno.s1 != ref.dno.s2 && !rzedna_na_liscie(s.inlet_inverts, ref.dno.s1, sep)) {
      liczba(s.inlet_inverts, ref.dno.s1, 2);
      srednica(tab, static_cast<long>(wez) - 1);
    }
    const WpisLinkuTekstem wpis(o_ref.idp, ref.id);
    if (!wpis_na_liscie(s.inlet_nodes, wpis.tekst())) dopisz(s.inlet_nodes, wpis.tekst());
    return;
  }

  const std::string nazwa = ref.wez;
  const double kat_ref = ref.kat;
  const bool wylaczone = p.ustawienia_studzienek.cb_MarkInletsFromDeactivatedProfiles;
  const auto odwiedz = [&](std::size_t i, std::size_t j) {
    const odcinek& o = p.odcinki[i];
    const wezel& n = o.wezly[j];
    // Most nodes have one invert on both sides: read once then.
    const std::int32_t m1 = mm_tekstem(n.dno.s1);
    const std::int32_t m = n.dno.s1 == n.dno.s2 ? m1 : std::min(m1, mm_tekstem(n.dno.s2));
    if (s.bottom_ordinate > m) s.bottom_ordinate = m - s.height_bottom2inlet;
    liczba(s.inlet_inverts, n.dno.s2, 4);
    srednica(i, static_cast<long>(j));
    const bool wlasny = j == wez && (j != 0 || (n.wsplx == 0 && n.wsply == 0));
    liczba(s.inlet_angles, wlasny ? 180 - n.kat : 180 - kat_ref - n.kat, 0);
    bool dwustronny = false;
    if (n.dno.s1 != n.dno.s2 && !rzedna_na_liscie(s.inlet_inverts, n.dno.s1, sep)) {
      liczba(s.inlet_inverts, n.dno.s1, 4);
      srednica(i, static_cast<long>(j) - 1);
      dwustronny = true;
    }
    const WpisLinkuTekstem wpis(o.idp, n.id);
    if (!wpis_na_liscie(s.inlet_nodes, wpis.tekst())) {
      dopisz(s.inlet_nodes, wpis.tekst());
      if (dwustronny) dopisz(s.inlet_nodes, wpis.tekst());
    }
  };
  const auto wchodzi = [&](const odcinek& o) { return !o.wezly.empty() && (o.rysuj != 0 || wylaczone); };
  if (indeks != nullptr) {
    const IndeksStudzienek::Miejsce miejsce{static_cast<std::uint16_t>(tab), static_cast<std::uint16_t>(wez)};
    indeks->dla_wezlow(miejsce, nazwa, [&](IndeksStudzienek::Miejsce m) {
      if (wchodzi(p.odcinki[m.tab])) odwiedz(m.tab, m.wez);
    });
  } else {
    for (std::size_t i = 0; i < p.odcinki.size(); ++i) {
      const odcinek& o = p.odcinki[i];
      if (!wchodzi(o)) continue;
      for (std::size_t j = 0; j < o.wezly.size(); ++j)
        if (o.wezly[j].wez == nazwa) odwiedz(i, j);
    }
  }
}

// Step 5: what every recomputation redoes.
void dokoncz(ProjectContext& p, mat_studzienka& s, std::size_t tab, std::size_t wez) {
  odcinek& o = p.odcinki[tab];
  wezel& ref = o.wezly[wez];
  const double gora = std::max(ref.terp_obl.s1, ref.terp_obl.s2);  // the node's upper level
  if (s.height_ordinate != 0) s.bottom_ordinate = s.height_ordinate;
  if (s.height_all != 0 && s.anchor2ground != 0)
    s.bottom_ordinate = static_cast<std::int32_t>(calkowite(p, gora * 1000 - s.height_all,
                                                            std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
  const double B = s.bottom_ordinate / 1000.0;
  ref.dno_studzienki = ref.dno_studzienki == 0 ? B : std::min(ref.dno_studzienki, B);

  // The drop: a section that flows into the node with its invert above the bottom.
  const std::size_t n = o.wezly.size();
  const int mn = p.ustawienia_przeliczenia.mnoznik_spadku;
  const auto wplywa_przed = [&](std::size_t j) { return j > 0 && mn * o.wezly[j - 1].spad > 0; };
  const auto wplywa_po = [&](std::size_t j) { return mn * o.wezly[j].spad < 0; };
  const bool kandydat = (wez > 0 || wplywa_po(0)) && (wez + 1 < n || (wez + 1 == n && wez > 0 && wplywa_przed(wez)));
  const std::int32_t przepad_od = p.ustawienia_studzienek.przepad_od;
  const bool od_wlotu = ref.dno.s1 > B && wez > 0 && wplywa_przed(wez);
  if (kandydat && ref.obiekt == "sump" && (s.drop != 0 || przepad_od > 0) &&
      (std::fabs(std::max(ref.dno.s1, ref.dno.s2) - B) > przepad_od / 1000.0 || s.drop != 0) &&
      (od_wlotu || (ref.dno.s2 > B && wplywa_po(wez)))) {
    const double fi_ = od_wlotu ? -o.wezly[wez - 1].fi.s1 : ref.fi.s1;
    s.signed_drop_diameter = static_cast<std::int16_t>(calkowite(p, fi_, -32768, 32767));
    if (s.drop_diameter != 0 && s.signed_drop_diameter != 0)
      s.signed_drop_diameter = static_cast<std::int16_t>(s.signed_drop_diameter < 0 ? -std::min<int>(s.drop_diameter, 32768)
                                                                                     : std::min<int>(s.drop_diameter, 32767));
  }

  // The height, held to what the field holds: terrain below the bottom gives 0.
  const double z_wezlow = gora * 1000 - s.bottom_ordinate + s.height_above_terrain;
  std::int64_t wysokosc = calkowite(p, std::max<double>(s.height_all, z_wezlow), 0, 65535);
  if (s.height_all != 0 && s.max_extension_count != 0) {
    if (s.max_extension_count < 0) wysokosc = s.height_all;
    else {
      const std::int64_t granica =
          std::int64_t{s.max_extension_count} * s.extension_height + s.height_all;
      if (granica < wysokosc) wysokosc = std::max<std::int64_t>(granica, 0);
    }
  }
  s.computed_height = static_cast<std::uint16_t>(wysokosc);

  s.fittings_count = liczba_armatury(s.fittings);
}

}  // namespace

int odswiez_studzienke(ProjectContext& p, int tab, int wez, int idx_, bool najpierw_zeruj, IndeksStudzienek* indeks,
                       const std::vector<char>* tylko) {
  auto& st = p.biezacy_projekt.studzienki_projektu;
  const auto wezel_istnieje = [&](int t, int w) {
    return t >= 0 && w >= 0 && static_cast<std::size_t>(t) < p.odcinki.size() &&
           static_cast<std::size_t>(w) < p.odcinki[static_cast<std::size_t>(t)].wezly.size();
  };
  int idx = -1;
  if (idx_ == -1) {
    if (!wezel_istnieje(tab, wez)) return -1;
    const auto t = static_cast<std::uint16_t>(tab);
    const auto w = static_cast<std::uint16_t>(wez);
    wezel& n = p.odcinki[t].wezly[w];
    if (!jest_sump(n)) return -1;
    if (indeks != nullptr && !n.wez.empty()) idx = indeks->studzienka_wezla(t, w, n.wez);
    if (idx >= 0) {
      n.obiekt_idx = static_cast<std::int16_t>(idx);
    } else {
      idx = znajdz_obiekt(p, t, w);
      // A manhole found by its link list takes the node's name.
      if (indeks != nullptr && idx >= 0) indeks->odswiez_nazwy_studzienek();
    }
  } else if (idx_ >= 0 && static_cast<std::size_t>(idx_) < st.size()) {
    idx = idx_;
    znajdz_wezel_odniesienia(p, st[static_cast<std::size_t>(idx)], tab, wez);
  }
  if (idx < 0) return -1;
  if (tylko != nullptr && (static_cast<std::size_t>(idx) >= tylko->size() || !(*tylko)[static_cast<std::size_t>(idx)]))
    return idx;
  if (najpierw_zeruj) zeruj_studzienke(p, static_cast<std::size_t>(idx));
  if (!wezel_istnieje(tab, wez)) return idx;
  mat_studzienka& s = st[static_cast<std::size_t>(idx)];
  const auto t = static_cast<std::size_t>(tab);
  const auto w = static_cast<std::size_t>(wez);
  if (s.bottom_ordinate == dno_niepodlaczonej_studzienki) zbuduj_listy(p, s, t, w, indeks);
  dokoncz(p, s, t, w);
  return idx;
}

std::uint8_t liczba_armatury(std::string_view fittings) {
  if (fittings.empty()) return 0;
  const auto ile = static_cast<std::size_t>(std::count(fittings.begin(), fittings.end(), ';')) +
                   (fittings.back() == ';' ? 0u : 1u);
  return static_cast<std::uint8_t>(std::min<std::size_t>(ile, 255));
}

void zeruj_studzienke(ProjectContext& p, std::size_t idx_) {
  auto& st = p.biezacy_projekt.studzienki_projektu;
  if (idx_ >= st.size()) return;
  mat_studzienka& s = st[idx_];
  s.bottom_ordinate = dno_niepodlaczonej_studzienki;
  s.inlet_inverts.clear();
  s.inlet_nodes.clear();
  s.inlet_diameters.clear();
  s.computed_height = 0;
  s.pending_volume = 1;
  s.pending_drawing = 1;
}

void zeruj_studzienki(ProjectContext& p) {
  for (std::size_t i = 0; i < p.biezacy_projekt.studzienki_projektu.size(); ++i) zeruj_studzienke(p, i);
}

void odlacz_studzienke(ProjectContext& p, int idx_) {
  auto& st = p.biezacy_projekt.studzienki_projektu;
  if (idx_ < 0 || static_cast<std::size_t>(idx_) >= st.size()) return;
  st[static_cast<std::size_t>(idx_)].adds.wezly.clear();
  st[static_cast<std::size_t>(idx_)].inlets.clear();
  zeruj_studzienke(p, static_cast<std::size_t>(idx_));
  // A pass living now looks the names up again.
  if (IndeksStudzienek* indeks = indeks_przebiegu(p)) indeks->odswiez_nazwy_studzienek();
}

namespace {

// Asks once for each cache line that the given fields of one record (in the
// record's order) lie on.
class Linie {
public:
  template <class T>
  Linie& operator<<(const T& pole) {
    const auto od = reinterpret_cast<std::uintptr_t>(&pole) / 64;
    const auto do_ = (reinterpret_cast<std::uintptr_t>(&pole) + sizeof(T) - 1) / 64;
    for (std::uintptr_t l = std::max(od, ostatnia_ + 1); l <= do_; ++l)
      wczytaj_zawczasu(reinterpret_cast<const void*>(l * 64), 1);
    ostatnia_ = std::max(ostatnia_, do_);
    return *this;
  }

private:
  std::uintptr_t ostatnia_ = 0;
};

// The fields of a node a manhole's recomputation reads of it, as the node
// whose manhole it is, and as a node of the manhole's name (the plan
// coordinates, read only of a profile's first node, are left out). They lead
// the record, on its first three cache lines.
static_assert(offsetof(wezel, dno_studzienki) + sizeof(double) <= 160);

void zamow_wezel(const wezel& n) {
  Linie{} << n.wez << n.obiekt << n.obiekt_idx << n.spad << n.kat << n.dno << n.fi << n.terp_obl << n.dno_studzienki;
}

void zamow_wezel_nazwy(const wezel& n) { Linie{} << n.wez << n.id << n.kat << n.dno << n.fi; }

}  // namespace

IndeksStudzienek::IndeksStudzienek(const ProjectContext& p) : program_(p) {
  // Every profile at once, grouped once.
  poczatki_.assign(p.odcinki.size() + 1, 0);
  for (std::size_t t = 0; t < p.odcinki.size(); ++t)
    poczatki_[t + 1] = poczatki_[t] + static_cast<std::uint32_t>(p.odcinki[t].wezly.size());
  wezly_.resize(poczatki_.back());
  Wezel* w = wezly_.data();
  for (const odcinek& o : p.odcinki) {
    const auto& wezly = o.wezly;
    for (std::size_t j = 0; j < wezly.size(); ++j) {
      // Each name lies in a record of its own: the names ahead are asked for
      // while this one is hashed.
      if (j + kNaprzod < wezly.size()) wczytaj_zawczasu(&wezly[j + kNaprzod].wez, sizeof(std::string));
      *w++ = {hasz(wezly[j].wez), 0, 0};
    }
  }
  nazwij_studzienki();
  grupuj();
}

std::uint32_t IndeksStudzienek::grupa(std::uint64_t h) const {
  if (sloty_.empty()) return brak;
  const std::size_t maska = sloty_.size() - 1;
  for (std::size_t s = static_cast<std::size_t>(h) & maska;; s = (s + 1) & maska) {
    const std::uint32_t g = sloty_[s];
    if (g == 0) return brak;
    if (grupy_[g - 1].hasz == h) return g - 1;
  }
}

std::uint32_t IndeksStudzienek::dodaj_grupe(std::uint64_t h) {
  if (const std::uint32_t g = grupa(h); g != brak) return g;
  if ((grupy_.size() + 1) * 2 > sloty_.size()) {
    // The table stays at most half full: made twice as large, filled again.
    sloty_.assign(std::max<std::size_t>(std::bit_ceil((grupy_.size() + 1) * 2), 64), 0);
    const std::size_t maska = sloty_.size() - 1;
    for (std::size_t g = 0; g < grupy_.size(); ++g) {
      std::size_t s = static_cast<std::size_t>(grupy_[g].hasz) & maska;
      while (sloty_[s] != 0) s = (s + 1) & maska;
      sloty_[s] = static_cast<std::uint32_t>(g + 1);
    }
  }
  const std::size_t maska = sloty_.size() - 1;
  std::size_t s = static_cast<std::size_t>(h) & maska;
  while (sloty_[s] != 0) s = (s + 1) & maska;
  grupy_.push_back({h, 0, 0, -1});
  sloty_[s] = static_cast<std::uint32_t>(grupy_.size());
  return static_cast<std::uint32_t>(grupy_.size() - 1);
}

void IndeksStudzienek::grupuj() {
  grupy_.clear();
  grupy_.reserve(wezly_.size() + hasze_studzienek_.size());
  // As large as the names may need at once: no table made again on the way.
  sloty_.assign(std::max<std::size_t>(std::bit_ceil((wezly_.size() + hasze_studzienek_.size() + 1) * 2), 64), 0);
  for (std::size_t k = 0; k < wezly_.size(); ++k) {
    // The slots ahead are asked for while this one is read.
    if (k + kNaprzod < wezly_.size())
      wczytaj_zawczasu(&sloty_[static_cast<std::size_t>(wezly_[k + kNaprzod].hasz) & (sloty_.size() - 1)], 1);
    const std::uint32_t g = dodaj_grupe(wezly_[k].hasz);
    wezly_[k].grupa = g;
    ++grupy_[g].ile;
  }
  // Each group's nodes side by side, in node order: placed from the last.
  std::uint32_t od = 0;
  for (Grupa& g : grupy_) {
    od += g.ile;
    g.od = od;
  }
  czlonkowie_.resize(wezly_.size());
  for (std::size_t t = poczatki_.size() - 1; t-- > 0;)
    for (std::uint32_t k = poczatki_[t + 1]; k-- > poczatki_[t];)
      czlonkowie_[--grupy_[wezly_[k].grupa].od] = {static_cast<std::uint16_t>(t),
                                                   static_cast<std::uint16_t>(k - poczatki_[t])};
  zawies_studzienki();
}

void IndeksStudzienek::zawies_studzienki() {
  nastepna_studzienka_.assign(hasze_studzienek_.size(), -1);
  // From the last, so that each group's chain runs in list order.
  for (std::size_t i = hasze_studzienek_.size(); i-- > 0;) {
    if (!nazwane_studzienki_[i]) continue;
    Grupa& g = grupy_[dodaj_grupe(hasze_studzienek_[i])];
    nastepna_studzienka_[i] = g.studzienka;
    g.studzienka = static_cast<std::int32_t>(i);
  }
}

void IndeksStudzienek::odswiez_nazwy_studzienek() {
  // The manholes leave their groups and hang on them again by their names now.
  for (std::size_t i = 0; i < hasze_studzienek_.size(); ++i)
    if (nazwane_studzienki_[i])
      if (const std::uint32_t g = grupa(hasze_studzienek_[i]); g != brak) grupy_[g].studzienka = -1;
  nazwij_studzienki();
  zawies_studzienki();
}

void IndeksStudzienek::nazwij_studzienki() {
  const auto& st = program_.biezacy_projekt.studzienki_projektu;
  hasze_studzienek_.resize(st.size());
  nazwane_studzienki_.resize(st.size());
  nazwy_studzienek_.clear();
  od_nazw_.resize(st.size() + 1);
  od_nazw_[0] = 0;
  for (std::size_t i = 0; i < st.size(); ++i) {
    const std::string& nazwa = st[i].adds.wezly;
    nazwane_studzienki_[i] = !nazwa.empty();
    hasze_studzienek_[i] = nazwane_studzienki_[i] ? hasz(nazwa) : 0;
    nazwy_studzienek_ += nazwa;
    od_nazw_[i + 1] = static_cast<std::uint32_t>(nazwy_studzienek_.size());
  }
}

void IndeksStudzienek::indeksuj(std::size_t tab) {
  const ProjectContext& p = program_;
  if (tab >= p.odcinki.size()) return;
  const auto& wezly = p.odcinki[tab].wezly;
  const std::size_t profili = poczatki_.size() - 1;
  bool zmiana = false;
  if (tab < profili && wezly.size() == wezlow_profilu(tab)) {
    Wezel* w = wezly_.data() + poczatki_[tab];
    for (std::size_t j = 0; j < wezly.size(); ++j, ++w) {
      if (j + kNaprzod < wezly.size()) wczytaj_zawczasu(&wezly[j + kNaprzod].wez, 2 * sizeof(std::string));
      const std::uint64_t h = hasz(wezly[j].wez);
      w->sump = wezly[j].obiekt == "sump";
      if (h != w->hasz) {
        w->hasz = h;
        zmiana = true;
      }
    }
  } else {
    // The profile's node count changed (or the profile is new): the nodes are
    // numbered again, the other profiles keeping the names they were indexed with.
    std::vector<std::uint32_t> poczatki(std::max(profili, tab + 1) + 1, 0);
    for (std::size_t t = 0; t + 1 < poczatki.size(); ++t)
      poczatki[t + 1] = poczatki[t] + static_cast<std::uint32_t>(t == tab ? wezly.size() : wezlow_profilu(t));
    std::vector<Wezel> nowe(poczatki.back());
    for (std::size_t t = 0; t + 1 < poczatki.size(); ++t) {
      if (t == tab) {
        for (std::size_t j = 0; j < wezly.size(); ++j)
          nowe[poczatki[t] + j] = {hasz(wezly[j].wez), 0, wezly[j].obiekt == "sump"};
      } else if (t < profili) {
        std::copy(wezly_.begin() + poczatki_[t], wezly_.begin() + poczatki_[t + 1], nowe.begin() + poczatki[t]);
      }
    }
    poczatki_ = std::move(poczatki);
    wezly_ = std::move(nowe);
    zmiana = true;
  }
  if (zmiana) grupuj();
}

void IndeksStudzienek::wejdz(std::size_t tab) {
  for (long t = wejscie_ + 1; t <= static_cast<long>(tab); ++t) indeksuj(static_cast<std::size_t>(t));
  wejscie_ = std::max(wejscie_, static_cast<long>(tab));
}

void IndeksStudzienek::wezly_grupy(std::uint32_t g, std::string_view nazwa,
                                   const std::function<void(Miejsce)>& f) const {
  const auto& odcinki = program_.odcinki;
  const Miejsce* od = czlonkowie_.data() + grupy_[g].od;
  const Miejsce* const koniec = od + grupy_[g].ile;
  while (od != koniec) {
    // The nodes of a name lie far apart in a large project: their records
    // are asked for together, so that their reads overlap.
    constexpr std::size_t naraz = 8;
    const wezel* wezly[naraz];
    Miejsce miejsca[naraz];
    std::size_t n = 0;
    for (; od != koniec && n < naraz; ++od) {
      const Miejsce m = *od;
      if (m.tab >= odcinki.size() || m.wez >= odcinki[m.tab].wezly.size()) continue;
      wezly[n] = &odcinki[m.tab].wezly[m.wez];
      zamow_wezel_nazwy(*wezly[n]);
      miejsca[n++] = m;
    }
    for (std::size_t i = 0; i < n; ++i)
      if (wezly[i]->wez == nazwa) f(miejsca[i]);
  }
}

void IndeksStudzienek::dla_wezlow(std::string_view nazwa, const std::function<void(Miejsce)>& f) const {
  if (const std::uint32_t g = grupa(hasz(nazwa)); g != brak) wezly_grupy(g, nazwa, f);
}

void IndeksStudzienek::dla_wezlow(Miejsce wezel, std::string_view nazwa, const std::function<void(Miejsce)>& f) const {
  const std::uint64_t h = hasz(nazwa);
  const std::uint32_t k = numer(wezel.tab, wezel.wez);
  const std::uint32_t g = k != brak && wezly_[k].hasz == h ? wezly_[k].grupa : grupa(h);
  if (g != brak) wezly_grupy(g, nazwa, f);
}

bool IndeksStudzienek::nazwana_w_rekordzie(std::size_t i, std::string_view nazwa) const {
  const auto& st = program_.biezacy_projekt.studzienki_projektu;
  return i < st.size() && st[i].adds.wezly == nazwa;
}

// Asked for every look-up of a drawing: kept small enough to be inlined.
bool IndeksStudzienek::nazwana(std::size_t i, std::string_view nazwa) const {
  // The copy, unless the list has changed its length since it was named: the
  // record itself then.
  if (i + 1 >= od_nazw_.size() || program_.biezacy_projekt.studzienki_projektu.size() + 1 != od_nazw_.size())
    return nazwana_w_rekordzie(i, nazwa);
  const std::uint32_t od = od_nazw_[i];
  const std::size_t dlugosc = od_nazw_[i + 1] - od;
  return dlugosc == nazwa.size() &&
         (dlugosc == 0 || std::memcmp(nazwy_studzienek_.data() + od, nazwa.data(), dlugosc) == 0);
}

int IndeksStudzienek::studzienka_grupy(std::uint32_t g, std::string_view nazwa) const {
  for (std::int32_t i = grupy_[g].studzienka; i >= 0; i = nastepna_studzienka_[static_cast<std::size_t>(i)])
    if (nazwana(static_cast<std::size_t>(i), nazwa)) return i;
  return -1;
}

int IndeksStudzienek::studzienka(std::string_view nazwa) const {
  const std::uint32_t g = grupa(hasz(nazwa));
  return g == brak ? -1 : studzienka_grupy(g, nazwa);
}

int IndeksStudzienek::studzienka_wezla(std::uint16_t tab, std::uint16_t wez, std::string_view nazwa) const {
  const std::uint32_t k = numer(tab, wez);
  if (k != brak) {
    // The first manhole of the node's group, when it bears the name, is the
    // first of the name: every manhole of the name hangs on that group.
    const std::int32_t i = grupy_[wezly_[k].grupa].studzienka;
    if (i >= 0 && nazwana(static_cast<std::size_t>(i), nazwa)) return i;
  }
  const std::uint64_t h = hasz(nazwa);
  const std::uint32_t g = k != brak && wezly_[k].hasz == h ? wezly_[k].grupa : grupa(h);
  return g == brak ? -1 : studzienka_grupy(g, nazwa);
}

bool IndeksStudzienek::byl_sump(Miejsce wezel) const {
  const std::uint32_t k = numer(wezel.tab, wezel.wez);
  return k != brak && wezly_[k].sump != 0;
}

void IndeksStudzienek::zamow(Miejsce wezel, int etap) const {
  const auto& odcinki = program_.odcinki;
  const std::uint32_t k = numer(wezel.tab, wezel.wez);
  if (k == brak || wezel.tab >= odcinki.size() || wezel.wez >= odcinki[wezel.tab].wezly.size()) return;
  const auto& wezly = odcinki[wezel.tab].wezly;
  if (etap == 0) {
    wczytaj_zawczasu(&wezly_[k], sizeof(Wezel));
    zamow_wezel(wezly[wezel.wez]);
    if (wezel.wez > 0) Linie{} << wezly[wezel.wez - 1u].spad << wezly[wezel.wez - 1u].fi;
    return;
  }
  const Grupa& g = grupy_[wezly_[k].grupa];
  if (etap == 1) {
    wczytaj_zawczasu(&g, sizeof(Grupa));
    return;
  }
  const auto& st = program_.biezacy_projekt.studzienki_projektu;
  const mat_studzienka* s = g.studzienka >= 0 && static_cast<std::size_t>(g.studzienka) < st.size()
                                ? &st[static_cast<std::size_t>(g.studzienka)]
                                : nullptr;
  if (etap == 2) {
    const Miejsce* od = czlonkowie_.data() + g.od;
    for (const Miejsce* m = od; m != od + std::min<std::uint32_t>(g.ile, 8); ++m)
      if (m->tab < odcinki.size() && m->wez < odcinki[m->tab].wezly.size())
        zamow_wezel_nazwy(odcinki[m->tab].wezly[m->wez]);
    if (s != nullptr) {
      // The name is checked in the index's copy, the rest in the record.
      if (static_cast<std::size_t>(g.studzienka) + 1 < od_nazw_.size())
        wczytaj_zawczasu(nazwy_studzienek_.data() + od_nazw_[static_cast<std::size_t>(g.studzienka)], 1);
      const char* od_pol = reinterpret_cast<const char*>(&s->anchor2ground);
      wczytaj_zawczasu(od_pol, static_cast<std::size_t>(reinterpret_cast<const char*>(s + 1) - od_pol));
    }
    return;
  }
  // The texts the recomputation writes, where the manhole's record says they lie.
  if (s != nullptr)
    for (const std::string* t : {&s->inlet_nodes, &s->inlet_angles, &s->inlet_inverts, &s->inlet_diameters, &s->fittings})
      wczytaj_zawczasu(t->data(), 1);
}

namespace {

// The passes living now, each with its project (the first one of a project
// serves it).
thread_local std::vector<std::pair<const ProjectContext*, IndeksStudzienek*>> zywe_przebiegi;

}  // namespace

PrzebiegStudzienek::PrzebiegStudzienek(ProjectContext& program) : program_(program), indeks_(program) {
  zeruj_studzienki(program_);
  zywe_przebiegi.emplace_back(&program_, &indeks_);
}

PrzebiegStudzienek::PrzebiegStudzienek(ProjectContext& program, const std::vector<std::uint16_t>& profile,
                                       int studzienka)
    : program_(program), indeks_(program), czesciowy_(true) {
  const auto& st = program_.biezacy_projekt.studzienki_projektu;
  tylko_.assign(st.size(), 0);
  profile_.assign(program_.odcinki.size(), 0);
  if (studzienka >= 0 && static_cast<std::size_t>(studzienka) < st.size())
    tylko_[static_cast<std::size_t>(studzienka)] = 1;
  // The manhole each "sump" node of the profiles will find, foreseen without
  // changing anything: by its name, else by a link list naming it (the lists'
  // entries looked up once, the first manhole of each). A node that finds
  // another one after all is told by pominieta().
  std::unordered_map<std::string, int> linki;
  bool linki_zrobione = false;
  const auto z_linku = [&](const odcinek& o, const wezel& n) {
    if (!linki_zrobione) {
      linki_zrobione = true;
      for (std::size_t i = 0; i < st.size(); ++i)
        for (std::string& wpis : pozycje_listy(st[i].inlets, kKoniec[0])) linki.emplace(std::move(wpis), static_cast<int>(i));
    }
    const auto it = linki.find(wpis_linku(o.idp, n.id));
    return it == linki.end() ? -1 : it->second;
  };
  for (const std::uint16_t t : profile) {
    if (t >= program_.odcinki.size()) continue;
    profile_[t] = 1;
    const odcinek& o = program_.odcinki[t];
    for (const wezel& n : o.wezly) {
      if (n.obiekt != "sump") continue;
      int idx = n.wez.empty() ? -1 : indeks_.studzienka(n.wez);
      if (idx < 0) idx = z_linku(o, n);
      if (idx >= 0) tylko_[static_cast<std::size_t>(idx)] = 1;
    }
  }
  for (std::size_t i = 0; i < tylko_.size(); ++i)
    if (tylko_[i]) zeruj_studzienke(program_, i);
  zywe_przebiegi.emplace_back(&program_, &indeks_);
}

PrzebiegStudzienek::~PrzebiegStudzienek() {
  std::erase(zywe_przebiegi, std::pair<const ProjectContext*, IndeksStudzienek*>{&program_, &indeks_});
}

PozyczonyPrzebieg::PozyczonyPrzebieg(const ProjectContext& program, IndeksStudzienek* indeks)
    : program_(&program), indeks_(indeks_przebiegu(program) == nullptr ? indeks : nullptr) {
  // A thread with a pass of its own for the program (the pass's thread) keeps it.
  if (indeks_) zywe_przebiegi.emplace_back(program_, indeks_);
}

PozyczonyPrzebieg::~PozyczonyPrzebieg() {
  if (indeks_) std::erase(zywe_przebiegi, std::pair<const ProjectContext*, IndeksStudzienek*>{program_, indeks_});
}

IndeksStudzienek* indeks_przebiegu(const ProjectContext& program) {
  for (const auto& [p, indeks] : zywe_przebiegi)
    if (p == &program) return indeks;
  return nullptr;
}

int PrzebiegStudzienek::odswiez(std::uint16_t tab, std::uint16_t wez) {
  indeks_.wejdz(tab);
  zamawiaj(tab, wez);
  const int idx = odswiez_studzienke(program_, tab, wez, -1, false, &indeks_, czesciowy_ ? &tylko_ : nullptr);
  if (czesciowy_ && idx >= 0 && tab < profile_.size() && profile_[tab] && !liczona(idx)) pominieta_ = true;
  return idx;
}

void PrzebiegStudzienek::zamawiaj(std::uint16_t tab, std::uint16_t wez) {
  // A node's recomputation waits on the reads of its record, of the records
  // of its name's nodes and of its manhole, far apart in a large project. The
  // pass is asked for the "sump" nodes of a profile in node order: while one
  // node is recomputed, the memory is asked for what the next ones read, in
  // steps whose reads lead to the next step's, one step per node ahead (the
  // fourth node ahead takes the first step, the next node the last). A node
  // not foreseen asks for all of its own at once, and the next ones for the
  // steps they missed.
  using M = IndeksStudzienek::Miejsce;
  constexpr int kEtapy = IndeksStudzienek::etapy_zamowienia;
  const M teraz{tab, wez};
  const bool przewidziany = teraz == nastepny_;
  if (!przewidziany)
    for (int etap = 0; etap < kEtapy; ++etap) indeks_.zamow(teraz, etap);
  M nastepne[kEtapy];
  int ile = 0;
  const std::size_t wezlow = indeks_.wezlow_profilu(tab);
  constexpr std::size_t kZasieg = 64;  // how far ahead the next ones are looked for
  for (std::size_t w = wez + 1u; w < wezlow && w <= wez + kZasieg && ile < kEtapy; ++w)
    if (indeks_.byl_sump({tab, static_cast<std::uint16_t>(w)})) nastepne[ile++] = {tab, static_cast<std::uint16_t>(w)};
  nastepny_ = ile > 0 ? nastepne[0] : M{brak_indeksu, brak_indeksu};
  // Node i ahead (0: the next) takes the step kEtapy - 1 - i, the steps
  // before it too when this node was not foreseen; the steps run from the
  // farthest node, so that each reads only what an earlier call asked for.
  for (int i = ile; i-- > 0;)
    for (int etap = przewidziany ? kEtapy - 1 - i : 0; etap <= kEtapy - 1 - i; ++etap) indeks_.zamow(nastepne[i], etap);
}

std::vector<std::uint16_t> profile_linkow(const ProjectContext& p, int idx_) {
  std::vector<std::uint16_t> wynik;
  const auto& st = p.biezacy_projekt.studzienki_projektu;
  if (idx_ < 0 || static_cast<std::size_t>(idx_) >= st.size()) return wynik;
  for (const std::string& wpis : pozycje_listy(st[static_cast<std::size_t>(idx_)].inlets, kKoniec[0]))
    if (const auto link = czytaj_wpis_linku(wpis))
      for (std::size_t t = 0; t < p.odcinki.size(); ++t)
        if (p.odcinki[t].idp == link->idp && std::find(wynik.begin(), wynik.end(), t) == wynik.end())
          wynik.push_back(static_cast<std::uint16_t>(t));
  return wynik;
}

}  // namespace zen

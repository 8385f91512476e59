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
#include <limits>
#include <unordered_map>
#include <utility>

namespace zen {

namespace {

constexpr std::string_view kKoniec = "\x1E";  // ends every item of the computed lists
// How many nodes ahead a walk over node names asks for the next records.
constexpr std::size_t kNaprzod = 8;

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

void dopisz(std::string& lista, const std::string& tekst) {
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
  const auto srednica = [&](std::size_t t, long w) { return format_fixed(fi(p, static_cast<std::uint16_t>(t), w, Strona::s1), 2, sep); };

  if (ref.wez.empty()) {
    s.bottom_ordinate = std::min(w_mm(p, ref.dno.s1), w_mm(p, ref.dno.s2)) - s.height_bottom2inlet;
    dopisz(s.inlet_inverts, format_fixed(ref.dno.s2, 2, sep));
    dopisz(s.inlet_diameters, srednica(tab, static_cast<long>(wez)));
    dopisz(s.inlet_angles, format_fixed(180 - ref.kat, 0, sep));
    if (ref.dno.s1 != ref.dno.s2 && !rzedna_na_liscie(s.inlet_inverts, ref.dno.s1, sep)) {
      dopisz(s.inlet_inverts, format_fixed(ref.dno.s1, 2, sep));
      dopisz(s.inlet_diameters, srednica(tab, static_cast<long>(wez) - 1));
    }
    const std::string wpis = wpis_linku(o_ref.idp, ref.id);
    if (!wpis_na_liscie(s.inlet_nodes, wpis)) dopisz(s.inlet_nodes, wpis);
    return;
  }

  const std::string nazwa = ref.wez;
  const double kat_ref = ref.kat;
  const bool wylaczone = p.ustawienia_studzienek.cb_MarkInletsFromDeactivatedProfiles;
  const auto odwiedz = [&](std::size_t i, std::size_t j) {
    const odcinek& o = p.odcinki[i];
    const wezel& n = o.wezly[j];
    const std::int32_t m = std::min(mm_tekstem(n.dno.s1), mm_tekstem(n.dno.s2));
    if (s.bottom_ordinate > m) s.bottom_ordinate = m - s.height_bottom2inlet;
    dopisz(s.inlet_inverts, format_fixed(n.dno.s2, 4, sep));
    dopisz(s.inlet_diameters, srednica(i, static_cast<long>(j)));
    const bool wlasny = j == wez && (j != 0 || (n.wsplx == 0 && n.wsply == 0));
    dopisz(s.inlet_angles, format_fixed(wlasny ? 180 - n.kat : 180 - kat_ref - n.kat, 0, sep));
    bool dwustronny = false;
    if (n.dno.s1 != n.dno.s2 && !rzedna_na_liscie(s.inlet_inverts, n.dno.s1, sep)) {
      dopisz(s.inlet_inverts, format_fixed(n.dno.s1, 4, sep));
      dopisz(s.inlet_diameters, srednica(i, static_cast<long>(j) - 1));
      dwustronny = true;
    }
    const std::string wpis = wpis_linku(o.idp, n.id);
    if (!wpis_na_liscie(s.inlet_nodes, wpis)) {
      dopisz(s.inlet_nodes, wpis);
      if (dwustronny) dopisz(s.inlet_nodes, wpis);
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
}

template <class Wpis>
void IndeksStudzienek::Tablica<Wpis>::uloz() {
  const std::size_t n = wpisy.size();
  // About one entry per run; the directory is held to a million runs.
  bity_ = std::min(static_cast<int>(std::bit_width(n)), 20);
  const std::size_t runow = std::size_t{1} << bity_;
  poczatki_.assign(runow + 1, 0);
  for (const Wpis& w : wpisy) ++poczatki_[run(w.hasz) + 1];
  for (std::size_t r = 1; r <= runow; ++r) poczatki_[r] += poczatki_[r - 1];
  kursory_.assign(poczatki_.begin(), poczatki_.end() - 1);
  robocze_.resize(n);
  for (const Wpis& w : wpisy) robocze_[kursory_[run(w.hasz)]++] = w;
  for (std::size_t r = 0; r < runow; ++r)
    if (poczatki_[r + 1] - poczatki_[r] > 1)
      std::sort(robocze_.begin() + poczatki_[r], robocze_.begin() + poczatki_[r + 1]);
  wpisy.swap(robocze_);
}

template <class Wpis>
std::span<const Wpis> IndeksStudzienek::Tablica<Wpis>::rowne(std::uint64_t h) const {
  if (poczatki_.empty()) return {};
  const std::size_t r = run(h);
  const Wpis* od = wpisy.data() + poczatki_[r];
  const Wpis* koniec = wpisy.data() + poczatki_[r + 1];
  while (od != koniec && od->hasz < h) ++od;
  const Wpis* do_ = od;
  while (do_ != koniec && do_->hasz == h) ++do_;
  return {od, do_};
}

IndeksStudzienek::IndeksStudzienek(const ProjectContext& p) : program_(p), hasze_profilu_(p.odcinki.size()) {
  // Every profile at once, sorted once.
  std::size_t wezlow = 0;
  for (const odcinek& o : p.odcinki) wezlow += o.wezly.size();
  wezly_.wpisy.reserve(wezlow);
  for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
    const auto& wezly = p.odcinki[t].wezly;
    std::vector<std::uint64_t>& hasze = hasze_profilu_[t];
    hasze.reserve(wezly.size());
    for (std::size_t j = 0; j < wezly.size(); ++j) {
      // Each name lies in a record of its own: the names ahead are asked for
      // while this one is hashed.
      if (j + kNaprzod < wezly.size()) wczytaj_zawczasu(&wezly[j + kNaprzod].wez, sizeof(std::string));
      hasze.push_back(hasz(wezly[j].wez));
      wezly_.wpisy.push_back({hasze.back(), {static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(j)}});
    }
  }
  wezly_.uloz();
  odswiez_nazwy_studzienek();
  ustal_pozycje();
}

void IndeksStudzienek::ustal_pozycje() {
  pozycje_.resize(hasze_profilu_.size());
  for (std::size_t t = 0; t < hasze_profilu_.size(); ++t) pozycje_[t].assign(hasze_profilu_[t].size(), Pozycja{});
  // Both tables are in hash order: one walk over each.
  const auto& st = studzienki_.wpisy;
  std::size_t s = 0;
  const auto& w = wezly_.wpisy;
  for (std::size_t i = 0; i < w.size();) {
    const std::uint64_t h = w[i].hasz;
    while (s < st.size() && st[s].hasz < h) ++s;
    const std::uint32_t studzienki = s < st.size() && st[s].hasz == h ? static_cast<std::uint32_t>(s) : brak;
    const auto poczatek = static_cast<std::uint32_t>(i);
    for (; i < w.size() && w[i].hasz == h; ++i) {
      const Miejsce m = w[i].miejsce;
      if (m.tab < pozycje_.size() && m.wez < pozycje_[m.tab].size()) pozycje_[m.tab][m.wez] = {poczatek, studzienki};
    }
  }
  studzienki_w_pozycjach_ = true;
}

const IndeksStudzienek::Pozycja* IndeksStudzienek::pozycja(std::uint16_t tab, std::uint16_t wez,
                                                           std::uint64_t h) const {
  if (tab >= pozycje_.size() || wez >= pozycje_[tab].size() || hasze_profilu_[tab][wez] != h) return nullptr;
  return &pozycje_[tab][wez];
}

void IndeksStudzienek::indeksuj(std::size_t tab) {
  const ProjectContext& p = program_;
  if (tab >= p.odcinki.size()) return;
  if (hasze_profilu_.size() < p.odcinki.size()) hasze_profilu_.resize(p.odcinki.size());
  const auto t = static_cast<std::uint16_t>(tab);
  std::vector<std::uint64_t>& hasze = hasze_profilu_[tab];
  const auto& wezly = p.odcinki[tab].wezly;
  std::vector<std::uint64_t> teraz(wezly.size());
  for (std::size_t j = 0; j < wezly.size(); ++j) {
    if (j + kNaprzod < wezly.size()) wczytaj_zawczasu(&wezly[j + kNaprzod].wez, sizeof(std::string));
    teraz[j] = hasz(wezly[j].wez);
  }
  if (teraz == hasze) return;
  // The profile's old entries go, its new ones come in.
  std::erase_if(wezly_.wpisy, [t](const WpisWezla& w) { return w.miejsce.tab == t; });
  for (std::size_t j = 0; j < wezly.size(); ++j) wezly_.wpisy.push_back({teraz[j], {t, static_cast<std::uint16_t>(j)}});
  wezly_.uloz();
  hasze = std::move(teraz);
  ustal_pozycje();
}

void IndeksStudzienek::wejdz(std::size_t tab) {
  for (long t = wejscie_ + 1; t <= static_cast<long>(tab); ++t) indeksuj(static_cast<std::size_t>(t));
  wejscie_ = std::max(wejscie_, static_cast<long>(tab));
}

void IndeksStudzienek::wezly_od(const WpisWezla* od, std::uint64_t h, std::string_view nazwa,
                                const std::function<void(Miejsce)>& f) const {
  const auto& odcinki = program_.odcinki;
  const WpisWezla* const koniec = wezly_.wpisy.data() + wezly_.wpisy.size();
  while (od != koniec && od->hasz == h) {
    // The nodes of a name lie far apart in a large project: their records
    // are asked for together (the part a manhole reads: names, angle, plan
    // point, inverts, diameters), so that their reads overlap.
    constexpr std::size_t naraz = 8;
    const wezel* wezly[naraz];
    Miejsce miejsca[naraz];
    std::size_t n = 0;
    for (; od != koniec && od->hasz == h && n < naraz; ++od) {
      const Miejsce m = od->miejsce;
      if (m.tab >= odcinki.size() || m.wez >= odcinki[m.tab].wezly.size()) continue;
      wezly[n] = &odcinki[m.tab].wezly[m.wez];
      for (const void* pole : {static_cast<const void*>(&wezly[n]->wez), static_cast<const void*>(&wezly[n]->kat),
                               static_cast<const void*>(&wezly[n]->wsplx), static_cast<const void*>(&wezly[n]->dno),
                               static_cast<const void*>(&wezly[n]->fi)})
        wczytaj_zawczasu(pole, 1);
      miejsca[n++] = m;
    }
    for (std::size_t i = 0; i < n; ++i)
      if (wezly[i]->wez == nazwa) f(miejsca[i]);
  }
}

void IndeksStudzienek::dla_wezlow(std::string_view nazwa, const std::function<void(Miejsce)>& f) const {
  const std::uint64_t h = hasz(nazwa);
  const auto rowne = wezly_.rowne(h);
  if (!rowne.empty()) wezly_od(rowne.data(), h, nazwa, f);
}

void IndeksStudzienek::dla_wezlow(Miejsce wezel, std::string_view nazwa, const std::function<void(Miejsce)>& f) const {
  const std::uint64_t h = hasz(nazwa);
  if (const Pozycja* p = pozycja(wezel.tab, wezel.wez, h); p != nullptr && p->wezly != brak)
    wezly_od(wezly_.wpisy.data() + p->wezly, h, nazwa, f);
  else
    dla_wezlow(nazwa, f);
}

int IndeksStudzienek::studzienka(std::string_view nazwa) const {
  const auto& st = program_.biezacy_projekt.studzienki_projektu;
  for (const WpisStudzienki& w : studzienki_.rowne(hasz(nazwa)))
    if (static_cast<std::size_t>(w.indeks) < st.size() && st[static_cast<std::size_t>(w.indeks)].adds.wezly == nazwa)
      return w.indeks;
  return -1;
}

int IndeksStudzienek::studzienka_wezla(std::uint16_t tab, std::uint16_t wez, std::string_view nazwa) const {
  if (wezlow_.size() <= tab) wezlow_.resize(static_cast<std::size_t>(tab) + 1);
  std::vector<Odpowiedz>& profil = wezlow_[tab];
  if (profil.size() <= wez) profil.resize(static_cast<std::size_t>(wez) + 1);
  Odpowiedz& o = profil[wez];
  if (o.pokolenie != pokolenie_ || nazwa != o.nazwa) {
    const std::uint64_t h = hasz(nazwa);
    if (const Pozycja* p = studzienki_w_pozycjach_ ? pozycja(tab, wez, h) : nullptr) {
      // The node's place tells where the manholes of its name's hash begin.
      o.wynik = -1;
      const auto& st = program_.biezacy_projekt.studzienki_projektu;
      const auto& wpisy = studzienki_.wpisy;
      for (std::size_t i = p->studzienki; i < wpisy.size() && wpisy[i].hasz == h; ++i)
        if (static_cast<std::size_t>(wpisy[i].indeks) < st.size() &&
            st[static_cast<std::size_t>(wpisy[i].indeks)].adds.wezly == nazwa) {
          o.wynik = wpisy[i].indeks;
          break;
        }
    } else {
      o.wynik = studzienka(nazwa);
    }
    o.nazwa.assign(nazwa);
    o.pokolenie = pokolenie_;
  }
  return o.wynik;
}

void IndeksStudzienek::odswiez_nazwy_studzienek() {
  // Every answer kept for a node is asked again.
  ++pokolenie_;
  studzienki_.wpisy.clear();
  const auto& st = program_.biezacy_projekt.studzienki_projektu;
  studzienki_.wpisy.reserve(st.size());
  for (std::size_t i = 0; i < st.size(); ++i)
    if (!st[i].adds.wezly.empty()) studzienki_.wpisy.push_back({hasz(st[i].adds.wezly), static_cast<int>(i)});
  studzienki_.uloz();
  // The nodes' places in this table are found again only when the nodes'
  // table changes: until then the manholes are searched for by hash.
  studzienki_w_pozycjach_ = false;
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

IndeksStudzienek* indeks_przebiegu(const ProjectContext& program) {
  for (const auto& [p, indeks] : zywe_przebiegi)
    if (p == &program) return indeks;
  return nullptr;
}

int PrzebiegStudzienek::odswiez(std::uint16_t tab, std::uint16_t wez) {
  if (tab < program_.odcinki.size() && wez < program_.odcinki[tab].wezly.size()) {
    // The node's record and its predecessor's are read all through the
    // recomputation: asked for at once, while the index is looked up.
    const wezel* n = &program_.odcinki[tab].wezly[wez];
    wczytaj_zawczasu(wez > 0 ? n - 1 : n, (wez > 0 ? 2 : 1) * sizeof(wezel));
  }
  indeks_.wejdz(tab);
  const int idx = odswiez_studzienke(program_, tab, wez, -1, false, &indeks_, czesciowy_ ? &tylko_ : nullptr);
  if (czesciowy_ && idx >= 0 && tab < profile_.size() && profile_[tab] && !liczona(idx)) pominieta_ = true;
  return idx;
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

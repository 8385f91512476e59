/*
 * Splits a profile at a node, joins two profiles, or reverses one, and keeps what refers to the
 * nodes in step. Placed entries hang from a node by its id and hold that node's chainage plus an
 * offset, so moving nodes means renaming ids, changing offsets or both. Links from crossings and
 * manholes name a profile id and a node id, and are rewritten from a table of moved nodes.
 * Recalculation comes after the restructuring, and the entries' copied chainages are refreshed
 * last. The returned result gives the profile's index and the moved nodes; reversing keeps the
 * ids, so it reports none.
 */
#include "model/profile_reshape.h"

#include "model/columns.h"
#include "model/flows.h"
#include "model/lowercase.h"
#include "model/node_ops.h"
#include "model/object_kinds.h"
#include "model/profile_list.h"
#include "model/project.h"
#include "model/project_context.h"
#include "model/recalc.h"
#include "model/number_forms.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace zen {

namespace {

// Runs `f` on every placed list of a profile, in the order crossings, casing
// pipes, cross-sections, terrain descriptions, plot boundaries, ordinate marks.
template <class F>
void kazda_lista(odcinek& o, F&& f) {
  // The lists differ in element type, so f must be generic. Tanks are not among them: they keep
  // their node id in adds.id_wezla, and callers treat them separately.
  f(o.kolizje);
  f(o.oslonowe);
  f(o.przekroje);
  f(o.opisy_terenu);
  f(o.granice);
  f(o.rzedne);
}

// The node an entry at chainage `e` hangs from: the node before the first
// (from the second on) lying past it, the last node when none does.
std::size_t wezel_przed(const odcinek& o, double e) {
  // With nodes at 0, 10 and 20, chainage 10 gives node 1, -3 gives node 0 and 25 gives node 2. The
  // profile must have a node, as size() - 1 would wrap on an empty list.
  for (std::size_t i = 1; i < o.wezly.size(); ++i)
    if (o.wezly[i].odl > e) return i - 1;
  return o.wezly.size() - 1;
}

// Re-anchors entries whose node lies on the other side of the cut c, so that each part can later
// pick its entries by node id alone. Set a holds the ids before the cut, b those from the cut on.
// The absolute position is kept: with nodes at 0, 10, 20 and a cut at 10, an entry at 20 with
// offset -12 becomes one at 0 with offset 8. An entry exactly on the cut keeps its node unless
// that point is also past the end.
template <class Lista>
void zakotwicz(Lista& lista, const odcinek& o, const std::unordered_set<std::uint16_t>& a,
               const std::unordered_set<std::uint16_t>& b, double c) {
  const double ostatni = o.wezly.back().odl;
  for (auto& e : lista) {
    const double E = e.odl_wezla + e.odleglosc;
    const bool przed_ciecie = c > E && !a.contains(e.wezel_id);
    const bool za_ciecie = c < E && !b.contains(e.wezel_id);
    // At or past the last node an entry is anchored to the last node.
    const bool za_koncem = E >= ostatni && e.wezel_id != o.wezly.back().id;
    if (!przed_ciecie && !za_ciecie && !za_koncem) continue;
    const wezel& h = o.wezly[wezel_przed(o, E)];
    e.odleglosc = E - h.odl;
    e.odl_wezla = h.odl;
    e.wezel_id = h.id;
  }
}

template <class Lista>
void zostaw(Lista& lista, const std::unordered_set<std::uint16_t>& ids) {
  // After copying, both parts hold all entries; this drops those whose node belongs to the other
  // part.
  std::erase_if(lista, [&ids](const auto& e) { return !ids.contains(e.wezel_id); });
}

// Carries the project's links of the moved nodes: manhole link lists and
// crossings linked to another profile. `dodaj` keeps the old link beside the
// new one (a node that stays where it was and also exists elsewhere).
void przenies_powiazania(ProjectContext& program, const std::vector<PrzeniesionyWezel>& zmiany,
                         const std::vector<PrzeniesionyWezel>& dodaj = {}) {
  if (zmiany.empty() && dodaj.empty()) return;
  // Packs both 16-bit ids into one key without collisions: profile 2, node 5 gives 131077.
  auto klucz = [](std::uint16_t idp, std::uint16_t id) { return (static_cast<std::uint32_t>(idp) << 16) | id; };
  std::unordered_map<std::uint32_t, PrzeniesionyWezel> mapa;
  for (const auto& z : zmiany) mapa[klucz(z.idp_stary, z.id_stary)] = z;
  std::unordered_map<std::uint32_t, PrzeniesionyWezel> dodatkowe;
  for (const auto& z : dodaj) dodatkowe[klucz(z.idp_stary, z.id_stary)] = z;
  // A crossing has room for one link, so it follows the moved nodes only; the extra links go to
  // manhole lists alone. Each link is looked up once by its old value, so a renamed link is not
  // renamed again.
  for (odcinek& o : program.odcinki)
    for (kolizja& k : o.kolizje)
      if (k.profil_pol != 0)
        if (const auto it = mapa.find(klucz(k.profil_pol, k.wezel_pol)); it != mapa.end()) {
          k.profil_pol = it->second.idp_nowy;
          k.wezel_pol = it->second.id_nowy;
        }
  for (mat_studzienka& s : program.biezacy_projekt.studzienki_projektu) {
    std::string nowe;
    // A link that two nodes merge into (the shared node of a join) stays once.
    std::unordered_set<std::string> obecne;
    const auto dopisz = [&nowe, &obecne](const std::string& wpis) {
      if (obecne.insert(wpis).second) nowe += wpis + '\x1E';
    };
    std::string_view linki = s.inlets;
    while (!linki.empty()) {
      // The last entry may lack its separator: find then returns npos, and limiting it to the size
      // takes the rest of the text.
      const std::size_t koniec = std::min(linki.find('\x1E'), linki.size());
      const std::string wpis(linki.substr(0, koniec));
      linki.remove_prefix(std::min(koniec + 1, linki.size()));
      const std::size_t kreska = wpis.find('|');
      const auto idp = kreska == std::string::npos ? std::nullopt : parse_int(std::string_view(wpis).substr(0, kreska));
      const auto id = kreska == std::string::npos ? std::nullopt : parse_int(std::string_view(wpis).substr(kreska + 1));
      // The range is checked before narrowing, since 65541 would otherwise wrap to node 5. Text
      // that is not a pair of such numbers is kept unchanged.
      const bool liczby = idp && id && *idp >= 0 && *idp <= 65535 && *id >= 0 && *id <= 65535;
      const std::uint32_t k = liczby ? klucz(static_cast<std::uint16_t>(*idp), static_cast<std::uint16_t>(*id)) : 0;
      if (const auto it = liczby ? mapa.find(k) : mapa.end(); it != mapa.end())
        dopisz(std::to_string(it->second.idp_nowy) + "|" + std::to_string(it->second.id_nowy));
      else
        dopisz(wpis);
      // The second link follows the first: when node 7 of profile 3 is also in profile 9, "3|7"
      // stays and "9|7" is added.
      if (const auto it = liczby ? dodatkowe.find(k) : dodatkowe.end(); it != dodatkowe.end())
        dopisz(std::to_string(it->second.idp_nowy) + "|" + std::to_string(it->second.id_nowy));
    }
    s.inlets = std::move(nowe);
  }
}

bool pusta(const ProjectContext& program, double v) { return v == program.wartosc_pusta; }

}  // namespace

void odswiez_odl(ProjectContext& program, std::uint16_t odc_nr) {
  if (odc_nr >= program.odcinki.size()) return;
  odcinek& o = program.odcinki[odc_nr];
  std::unordered_map<std::uint16_t, double> odl;
  // Only the copied chainage is refreshed, not the offset, so an entry travels with its node.
  // Entries whose node id is not in the profile keep their old value.
  for (const wezel& w : o.wezly) odl.emplace(w.id, w.odl);
  kazda_lista(o, [&odl](auto& lista) {
    for (auto& e : lista)
      if (const auto it = odl.find(e.wezel_id); it != odl.end()) e.odl_wezla = it->second;
  });
}

bool czy_wezel_wewn(const ProjectContext& program, std::string_view wez_) {
  for (const odcinek& o : program.odcinki)
    for (std::size_t i = 1; i + 1 < o.wezly.size(); ++i)
      if (o.wezly[i].wez == wez_) return true;
  return false;
}

bool czy_wezly_takie_same_wspl(const ProjectContext& program, std::uint16_t prof_idx1, std::uint16_t prof_idx2,
                               std::uint16_t wez_idx1, std::uint16_t wez_idx2) {
  const auto& p = program.odcinki;
  if (prof_idx1 >= p.size() || prof_idx2 >= p.size()) return false;
  if (wez_idx1 >= p[prof_idx1].wezly.size() || wez_idx2 >= p[prof_idx2].wezly.size()) return false;
  const wezel& a = p[prof_idx1].wezly[wez_idx1];
  const wezel& b = p[prof_idx2].wezly[wez_idx2];
  // A coordinate of 0 counts as not entered, so two nodes without coordinates do not match each
  // other.
  if (a.wsplx == 0 || b.wsplx == 0 || a.wsply == 0 || b.wsply == 0) return false;
  return a.wsplx == b.wsplx && a.wsply == b.wsply;
}

WynikPrzeksztalcenia profil_podziel(ProjectContext& program, std::uint16_t odc_nr_, std::uint16_t wez_nr_,
                                    bool przelicz_ct, bool porzadkuj_edytory) {
  WynikPrzeksztalcenia wynik;
  auto& odcinki = program.odcinki;
  if (odc_nr_ >= odcinki.size()) return wynik;
  const std::size_t n = odcinki[odc_nr_].wezly.size();
  const std::size_t k = wez_nr_;
  // The cut must be at an inner node, so that both parts have at least one section, and the list
  // must have room for one more profile.
  if (k > 0 && k + 1 < n && odcinki.size() < limit_profili) {
    // The cut node's terrain comes from the terrain in force, which must be
    // the current one whatever the grid showed before.
    if (przelicz_ct) uzupelnij_rzedne_w_mocy(program, odc_nr_);
    odcinek& p = odcinki[odc_nr_];
    const double c = p.wezly[k].odl;
    std::unordered_set<std::uint16_t> a, b;
    // The cut node's id goes into b only, so its entries and tanks end up in the second part.
    for (std::size_t i = 0; i < n; ++i) (i < k ? a : b).insert(p.wezly[i].id);
    // This must precede the duplication, so that both parts start from the corrected anchors.
    if (porzadkuj_edytory) kazda_lista(p, [&](auto& lista) { zakotwicz(lista, p, a, b, c); });

    const std::uint16_t kopia = profil_duplikuj_dane(program, odc_nr_);
    if (kopia != brak_indeksu) {
      // The duplication inserts into the same list, so p may no longer be valid and both parts are
      // fetched again.
      odcinek& pierwsza = odcinki[odc_nr_];
      odcinek& druga = odcinki[kopia];
      // The cut node stays in both parts: five nodes cut at index 2 give two profiles of three
      // nodes each.
      pierwsza.wezly.resize(k + 1);
      druga.wezly.erase(druga.wezly.begin(), druga.wezly.begin() + static_cast<std::ptrdiff_t>(k));
      // The second part starts at 0 and keeps its section lengths.
      for (wezel& w : druga.wezly) w.odl -= c;

      wezel& koniec = pierwsza.wezly.back();
      // The first part keeps the terrain on the arriving side of the cut, the second that on the
      // leaving side. Only empty values are filled, and each part's other side copies the one it
      // keeps.
      if (pusta(program, koniec.ter.s1)) koniec.ter.s1 = koniec.ter_obl.s1;
      if (pusta(program, koniec.ter.s2)) koniec.ter.s2 = koniec.ter.s1;
      koniec.kat = 0;
      wezel& poczatek = druga.wezly.front();
      if (pusta(program, poczatek.ter.s2)) poczatek.ter.s2 = poczatek.ter_obl.s2;
      if (pusta(program, poczatek.ter.s1)) poczatek.ter.s1 = poczatek.ter.s2;

      // Without this step both parts retain the full lists, including entries of nodes they no
      // longer have.
      if (porzadkuj_edytory) {
        std::erase_if(pierwsza.osadniki, [&a](const mat_osadnik& t) { return !a.contains(t.adds.id_wezla); });
        std::erase_if(druga.osadniki, [&b](const mat_osadnik& t) { return !b.contains(t.adds.id_wezla); });
        kazda_lista(pierwsza, [&a](auto& lista) { zostaw(lista, a); });
        kazda_lista(druga, [&b](auto& lista) { zostaw(lista, b); });
      }

      // What hangs from the second part's nodes now names the copy; the cut
      // node stands in both parts, so its manhole links it twice.
      const std::uint16_t idp = pierwsza.idp;
      const std::uint16_t idp_kopii = druga.idp;
      const std::uint16_t id_ciecia = druga.wezly.front().id;
      // The first part's link to the cut node is still valid, so it is added to rather than
      // replaced. The loop below starts at 1 for the same reason.
      std::vector<PrzeniesionyWezel> dodatkowe{{idp, id_ciecia, idp_kopii, id_ciecia}};
      for (std::size_t i = 1; i < druga.wezly.size(); ++i)
        wynik.przeniesione.push_back({idp, druga.wezly[i].id, idp_kopii, druga.wezly[i].id});
      przenies_powiazania(program, wynik.przeniesione, dodatkowe);
      wynik.zmieniono = true;
      wynik.profil = kopia;
    }
  }
  // This runs even when no split took place. After a split, the next index holds the second part.
  if (przelicz_ct) {
    przelicz(program, odc_nr_, true, brak_kolumny);
    odswiez_odl(program, odc_nr_);
    if (odc_nr_ + 1u < odcinki.size()) {
      przelicz(program, static_cast<std::uint16_t>(odc_nr_ + 1), true, brak_kolumny);
      odswiez_odl(program, static_cast<std::uint16_t>(odc_nr_ + 1));
    }
  }
  return wynik;
}

WynikPrzeksztalcenia profil_polacz(ProjectContext& program, std::uint16_t odc_nr_1, std::uint16_t odc_nr_2,
                                   bool przelicz_ct, bool usun_skopiowany) {
  WynikPrzeksztalcenia wynik;
  auto& odcinki = program.odcinki;
  if (odc_nr_1 >= odcinki.size() || odc_nr_2 >= odcinki.size() || odc_nr_1 == odc_nr_2) return wynik;
  if (odcinki[odc_nr_1].wezly.empty() || odcinki[odc_nr_2].wezly.empty()) return wynik;
  odcinek& p1 = odcinki[odc_nr_1];
  const odcinek& p2 = odcinki[odc_nr_2];
  const wezel& ostatni = p1.wezly.back();
  const wezel& pierwszy = p2.wezly.front();
  // The end nodes are one and the same when they share a non-empty name, or when both are unnamed
  // and have equal coordinates. A named and an unnamed node stay separate even at the same place.
  const bool wspolny = !pierwszy.wez.empty()
                           ? ostatni.wez == pierwszy.wez
                           : ostatni.wez.empty() &&
                                 czy_wezly_takie_same_wspl(program, odc_nr_1, odc_nr_2,
                                                           static_cast<std::uint16_t>(p1.wezly.size() - 1), 0);
  const std::size_t s = wspolny ? 1 : 0;
  const std::size_t c = p2.wezly.size();
  const std::uint16_t j = nastepny_id_wezla(program, odc_nr_1);
  // The appended nodes get consecutive ids from j: with j = 8, four nodes and one of them shared,
  // these are 8, 9 and 10, and the last must not pass the limit. This check and the one on the
  // lists come before p1 is written to.
  if (c > s && (j == brak_indeksu || j + (c - s) - 1 > maks_wezlow)) {
    program.messages().show(read_lang_msg(program, "msg_JoinTooManyNodes",
                                          "Połączony profil miałby zbyt wiele węzłów. Profile nie zostały połączone."),
                            program.tytul_programu, platform::Icon::Warning);
    return wynik;
  }
  // Each of the joined profile's lists holds no more entries than a project file does.
  for (const auto& [lista, razem] : std::initializer_list<std::pair<const char*, std::size_t>>{
           {"kolizje", p1.kolizje.size() + p2.kolizje.size()},
           {"oslonowe", p1.oslonowe.size() + p2.oslonowe.size()},
           {"przekroje", p1.przekroje.size() + p2.przekroje.size()},
           {"opisy_terenu", p1.opisy_terenu.size() + p2.opisy_terenu.size()},
           {"granice", p1.granice.size() + p2.granice.size()},
           {"rzedne", p1.rzedne.size() + p2.rzedne.size()},
           {"osadniki", p1.osadniki.size() + p2.osadniki.size()}}) {
    if (razem <= maks_wezlow) continue;
    program.messages().show(
        wypelnij_komunikat(read_lang_msg(program, "msg_JoinTooManyEntries",
                                         "Połączony profil miałby %d pozycji na jednej liście (%s), a może mieć "
                                         "najwyżej %d. Profile nie zostały połączone."),
                           {std::to_string(razem), lista, std::to_string(maks_wezlow)}),
        program.tytul_programu, platform::Icon::Warning);
    return wynik;
  }
  // Maps the second profile's node ids to their new ids in the first. Entries, tanks and outside
  // links are all translated through it.
  std::unordered_map<std::uint16_t, std::uint16_t> mapa;
  if (c > s) {
    wezel& koniec = p1.wezly.back();
    if (wspolny) {
      mapa[pierwszy.id] = koniec.id;
      // The end node's own angle wins; a 0, which profil_podziel sets at a cut, takes the other
      // node's.
      if (koniec.kat == 0) koniec.kat = pierwszy.kat;
      // The section that leaves the shared node is the appended one.
      koniec.dlug = pierwszy.dlug;
      koniec.spad = pierwszy.spad;
      koniec.mat = pierwszy.mat;
      koniec.tidx = pierwszy.tidx;
      koniec.typosz_idx = pierwszy.typosz_idx;
      koniec.typosz_fi_idx = pierwszy.typosz_fi_idx;
      // The diameter and the trench width describe the section after the
      // node on both sides; of the invert and the depth only the outgoing
      // side is the appended section's, the incoming one ends the first
      // profile's last section.
      koniec.dno.s2 = pierwszy.dno.s2;
      koniec.zag.s2 = pierwszy.zag.s2;
      koniec.fi = pierwszy.fi;
      koniec.szer = pierwszy.szer;
    }
    // The chainage continues the first profile's.
    const double poczatek = koniec.odl + (wspolny ? 0 : koniec.dlug) - pierwszy.odl;
    // With the first profile ending at 30 and the second holding nodes at 5 and 15, a shared node
    // gives a shift of 25 and the second node lands at 40. Unshared with a last length of 10, the
    // shift is 35 and they land at 40 and 50. Adding nodes can reallocate p1.wezly, so koniec is
    // not used after this point.
    const std::vector<wezel> dolaczane(p2.wezly.begin() + static_cast<std::ptrdiff_t>(s), p2.wezly.end());
    for (std::size_t h = 0; h < dolaczane.size(); ++h) {
      wezel w = dolaczane[h];
      const auto id = static_cast<std::uint16_t>(j + h);
      mapa[w.id] = id;
      w.id = id;
      w.odl += poczatek;
      p1.wezly.push_back(std::move(w));
    }
    // An entry whose node is unknown gets id 0, which the counting functions treat as unattached.
    const auto nowy_id = [&mapa](std::uint16_t stary) {
      const auto it = mapa.find(stary);
      return it == mapa.end() ? std::uint16_t{0} : it->second;
    };
    // The ids are translated in a copy, which leaves the second profile's own lists unchanged.
    odcinek kopia = p2;
    kazda_lista(kopia, [&nowy_id](auto& lista) {
      for (auto& e : lista) e.wezel_id = nowy_id(e.wezel_id);
    });
    for (mat_osadnik& t : kopia.osadniki) t.adds.id_wezla = nowy_id(t.adds.id_wezla);
    // The offsets stay valid, but odl_wezla still holds the second profile's chainage until
    // odswiez_odl runs on the joined profile.
    p1.kolizje.insert(p1.kolizje.end(), kopia.kolizje.begin(), kopia.kolizje.end());
    p1.oslonowe.insert(p1.oslonowe.end(), kopia.oslonowe.begin(), kopia.oslonowe.end());
    p1.przekroje.insert(p1.przekroje.end(), kopia.przekroje.begin(), kopia.przekroje.end());
    p1.opisy_terenu.insert(p1.opisy_terenu.end(), kopia.opisy_terenu.begin(), kopia.opisy_terenu.end());
    p1.granice.insert(p1.granice.end(), kopia.granice.begin(), kopia.granice.end());
    p1.rzedne.insert(p1.rzedne.end(), kopia.rzedne.begin(), kopia.rzedne.end());
    p1.osadniki.insert(p1.osadniki.end(), kopia.osadniki.begin(), kopia.osadniki.end());
  } else if (wspolny) {
    mapa[pierwszy.id] = p1.wezly.back().id;
  }
  const std::uint16_t idp1 = p1.idp;
  const std::uint16_t idp2 = p2.idp;
  // The order of these records is unspecified, since they come from an unordered map.
  for (const auto& [stary, nowy] : mapa) wynik.przeniesione.push_back({idp2, stary, idp1, nowy});
  przenies_powiazania(program, wynik.przeniesione);

  std::uint16_t polaczony = odc_nr_1;
  if (usun_skopiowany) {
    usun_profil(program, odc_nr_2);
    // Removing an earlier profile shifts the joined one down: joining profile 1 onto 3 leaves the
    // result at 2. The references p1 and p2 must not be used after the removal.
    if (odc_nr_2 < odc_nr_1) --polaczony;
  } else {
    // The emptied profile stays in the list, so no index changes.
    odcinki[odc_nr_2].wezly.clear();
  }
  wynik.zmieniono = true;
  wynik.profil = polaczony;
  if (przelicz_ct) {
    przelicz(program, polaczony, true, brak_kolumny);
    odswiez_odl(program, polaczony);
  }
  return wynik;
}

WynikPrzeksztalcenia odwroc_kolejnosc(ProjectContext& program, std::uint16_t odc_nr) {
  WynikPrzeksztalcenia wynik;
  if (odc_nr >= program.odcinki.size() || program.odcinki[odc_nr].wezly.empty()) return wynik;
  odcinek& o = program.odcinki[odc_nr];
  auto& w = o.wezly;
  const std::size_t m = w.size();
  // Subtracting from first plus last mirrors the chainages and keeps both ends in place: 5, 15, 35
  // become 5, 25, 35.
  const double suma = w.front().odl + w.back().odl;
  const std::vector<wezel> stare(w.rbegin(), w.rend());
  w = stare;
  for (std::size_t p = 0; p < m; ++p) {
    wezel& x = w[p];
    // The side that was arriving is now the leaving one, so the value pairs trade places.
    std::swap(x.dno.s1, x.dno.s2);
    std::swap(x.zag.s1, x.zag.s2);
    std::swap(x.ter_obl.s1, x.ter_obl.s2);
    std::swap(x.terp_obl.s1, x.terp_obl.s2);
    x.odl = suma - x.odl;
    // Section data sits on the node before the section. For A, B, C reversed to C, B, A, node C
    // takes the data of section BC from B, and B takes that of AB from A. The last node has no
    // section after it and keeps its values.
    if (p + 1 < m) {
      const wezel& nastepny = stare[p + 1];
      // The direction of travel is reversed, so a slope of 2 becomes -2.
      x.spad = -nastepny.spad;
      x.dlug = nastepny.dlug;
      x.mat = nastepny.mat;
      x.fi = nastepny.fi;
      x.tidx = nastepny.tidx;
      x.typosz_idx = nastepny.typosz_idx;
      x.typosz_fi_idx = nastepny.typosz_fi_idx;
    }
  }
  // Tank-like objects of inner nodes move to the node that ends their section.
  for (std::size_t p = 1; p + 1 < m; ++p) {
    const std::string obiekt = to_lower(w[p].obiekt);
    // An object counts as tank-like if it belongs to that group or if its lowercase name contains
    // one of the catalogue prefixes looked up below.
    bool zbiornik = jest_obiekt2(obiekt, "osadnikopodobne");
    for (const char* slowo : {"osadn", "zloze", "separ"})
      if (const auto prefiks = prefiks_katalogowy(slowo); prefiks && obiekt.find(*prefiks) != std::string::npos)
        zbiornik = true;
    if (!zbiornik) continue;
    // The tank record follows by id; the nodes themselves do not move.
    for (mat_osadnik& t : o.osadniki)
      if (t.adds.id_wezla == w[p].id) t.adds.id_wezla = w[p - 1].id;
    // Object, name and comment trade places while ids and chainages stay. Because p runs upward,
    // the moved object lands on a node already passed and moves only once.
    std::swap(w[p - 1].obiekt, w[p].obiekt);
    std::swap(w[p - 1].wez, w[p].wez);
    std::swap(w[p - 1].kom, w[p].kom);
  }
  // The entries mirror about their nodes.
  for (granica_opis& g : o.granice) {
    // The nodes have been mirrored, so what stood 3 after its node now stands 3 before it. Left
    // and right texts change sides too.
    g.odleglosc = -g.odleglosc;
    std::swap(g.opis_lewy, g.opis_prawy);
  }
  for (rzedne_npm& r : o.rzedne) {
    r.odleglosc = -r.odleglosc;
    std::swap(r.para.s1, r.para.s2);
  }
  // Something with a length must also swap its ends: start 2 and length 5 cover 2 to 7, mirrored
  // -7 to -2, so the new start is -7.
  for (teren_opis& t : o.opisy_terenu) t.odleglosc = -t.odleglosc - t.dlugosc;
  for (kolizja& k : o.kolizje) k.odleglosc = -k.odleglosc;
  for (oslonowa& s : o.oslonowe) s.odleglosc = -s.odleglosc - s.dlugosc;
  for (przekroj& s : o.przekroje) s.odleglosc = -s.odleglosc;
  // Toggles the flag; any non-zero value becomes 0.
  o.pl2r_wart = o.pl2r_wart != 0 ? 0 : 1;
  // The flows are summed again, with the inflows of the connected profiles.
  przelicz_przeplywy_ustalenie_kierunku_sumowania(program, odc_nr);
  przelicz_przeplywy(program);
  przelicz(program, odc_nr, true, brak_kolumny);
  // Until this call the entries still hold the chainages from before the reversal, while their
  // offsets are already mirrored.
  odswiez_odl(program, odc_nr);
  wynik.zmieniono = true;
  wynik.profil = odc_nr;
  return wynik;
}

}  // namespace zen

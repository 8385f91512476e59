/*
 * Answers questions about a project's profiles and their nodes, and fills in blank fields of a
 * node. Every function takes a profile by its 16-bit position in the project's list and first
 * turns it into a pointer or a null, so a bad position ends in a neutral answer. The choice of a
 * new node id and the test for an empty node share one collection of the ids that other entries
 * still refer to, so both agree on what counts as in use. Only the auto-fill changes the project;
 * the rest read it.
 */
#include "model/node_ops.h"

#include "model/cell_codec.h"
#include "model/column_map.h"
#include "model/lowercase.h"
#include "model/object_kinds.h"
#include "model/project.h"
#include "model/project_context.h"
#include "model/recalc.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace zen {

namespace {

// The pointer leads into program.odcinki itself, so do not keep it across a change of that list.
odcinek* profil(ProjectContext& program, std::uint16_t tab) {
  return tab < program.odcinki.size() ? &program.odcinki[tab] : nullptr;
}
const odcinek* profil(const ProjectContext& program, std::uint16_t tab) {
  return tab < program.odcinki.size() ? &program.odcinki[tab] : nullptr;
}

// Every node id that an entry still points at: the profile's placed lists and
// tanks, crossings of other profiles linked to it, and the manholes' links.
void wskazywane_id(const ProjectContext& program, std::uint16_t tab, std::vector<std::uint16_t>& ids) {
  // There is no range check here: both callers have already had a non-null answer from profil for
  // the same index.
  const odcinek& o = program.odcinki[tab];
  for (const auto& e : o.kolizje) ids.push_back(e.wezel_id);
  for (const auto& e : o.oslonowe) ids.push_back(e.wezel_id);
  for (const auto& e : o.przekroje) ids.push_back(e.wezel_id);
  for (const auto& e : o.opisy_terenu) ids.push_back(e.wezel_id);
  for (const auto& e : o.granice) ids.push_back(e.wezel_id);
  for (const auto& e : o.rzedne) ids.push_back(e.wezel_id);
  for (const auto& e : o.osadniki) ids.push_back(e.adds.id_wezla);
  // Crossings are searched in all profiles, this one included. A profil_pol of 0 means no link, so
  // it must not match even a profile whose own id is 0.
  for (const odcinek& inny : program.odcinki)
    for (const kolizja& k : inny.kolizje)
      if (k.profil_pol != 0 && k.profil_pol == o.idp) ids.push_back(k.wezel_pol);
  // Manhole links are "<profile id>|<node id>" entries, each followed by U+001E.
  const std::string przedrostek = std::to_string(o.idp) + "|";
  for (const mat_studzienka& s : program.biezacy_projekt.studzienki_projektu) {
    std::string_view linki = s.inlets;
    while (!linki.empty()) {
      // The last entry may lack its separator; find then gives npos, which is cut down to the
      // length of the text.
      const std::size_t koniec = std::min(linki.find('\x1E'), linki.size());
      const std::string_view wpis = linki.substr(0, koniec);
      // The bar in the prefix keeps ids apart: for profile 1 the prefix "1|" accepts "1|7" but not
      // "12|7".
      if (wpis.starts_with(przedrostek)) {
        const std::string_view liczba = wpis.substr(przedrostek.size());
        unsigned v = 0;
        // Five digits are the most a 16-bit id can have. A longer run may wrap v, but by then the
        // entry is already refused; "70000" passes here and is dropped by the range test below.
        bool dobra = !liczba.empty() && liczba.size() <= 5;
        for (char c : liczba) {
          if (c < '0' || c > '9') dobra = false;
          else v = v * 10 + static_cast<unsigned>(c - '0');
        }
        if (dobra && v <= 65535) ids.push_back(static_cast<std::uint16_t>(v));
      }
      // Skips the separator too; the min stops the view from being cut past its end when the final
      // separator is absent.
      linki.remove_prefix(std::min(koniec + 1, linki.size()));
    }
  }
}

// Whether both sides of an in-force value differ from the empty value.
bool wpisana(const dwie_wart& p, double e) { return p.s1 != e && p.s2 != e; }

// Whether a pair holds nothing: both sides the empty value, or both 0 (what a
// blank node starts with).
bool bez_wartosci(const dwie_wart& p, double e) { return (p.s1 == e && p.s2 == e) || (p.s1 == 0 && p.s2 == 0); }

// Whether the node at index `i` holds an invert or a depth the user entered,
// by what the profile takes as entered: inverts (or all), depths (of the first
// node only while the depth runs parallel to the terrain), or slopes, where
// only the first node's invert is entered.
bool wpisane_dno(const odcinek& o, std::size_t i, double e) {
  const wezel& w = o.wezly[i];
  switch (o.stala) {
    // A pair of 0 and 0 counts as not entered, while 0 on one side and 1.2 on the other counts as
    // entered.
    case 0: return !bez_wartosci(w.dno, e);
    case 1: return !bez_wartosci(w.zag, e) && (o.rownol == 0 || i == 0);
    case 2: return i == 0 && !bez_wartosci(w.dno, e);
    default: return !bez_wartosci(w.dno, e) || !bez_wartosci(w.zag, e);
  }
}

}  // namespace

// Looks only at the nodes themselves, so an id left in an orphaned entry can be higher than this
// result.
std::uint16_t max_id(const ProjectContext& program, std::uint16_t odc_idx_) {
  const odcinek* o = profil(program, odc_idx_);
  std::uint16_t wynik = 0;
  if (o)
    for (const wezel& w : o->wezly) wynik = std::max(wynik, w.id);
  return wynik;
}

std::uint16_t nastepny_id_wezla(const ProjectContext& program, std::uint16_t tab) {
  const odcinek* o = profil(program, tab);
  if (!o) return brak_indeksu;
  std::vector<std::uint16_t> zajete;
  zajete.reserve(o->wezly.size());
  for (const wezel& w : o->wezly) zajete.push_back(w.id);
  wskazywane_id(program, tab, zajete);
  // The empty case needs its own branch, since max_element would give an end iterator that must
  // not be read. The 0 makes the first id 1.
  const std::uint16_t najwyzszy = zajete.empty() ? 0 : *std::max_element(zajete.begin(), zajete.end());
  // Gaps are left alone while there is room above: with 3 and 12 in use the next id is 13.
  if (najwyzszy < maks_wezlow) return static_cast<std::uint16_t>(najwyzszy + 1);
  // Ids have run out at the top: the smallest one that nothing uses.
  std::vector<bool> uzyte(65536, false);
  for (std::uint16_t id : zajete) uzyte[id] = true;
  // Starts at 1, so 0 is never handed out.
  for (std::size_t id = 1; id <= maks_wezlow; ++id)
    if (!uzyte[id]) return static_cast<std::uint16_t>(id);
  return brak_indeksu;
}

std::uint16_t node_id2idx(const ProjectContext& program, std::uint16_t tab_idx, std::uint16_t node_id) {
  const odcinek* o = profil(program, tab_idx);
  if (!o) return brak_indeksu;
  // The second bound keeps a found position from equalling the "none" value. With duplicate ids
  // the first node wins.
  for (std::size_t i = 0; i < o->wezly.size() && i < brak_indeksu; ++i)
    if (o->wezly[i].id == node_id) return static_cast<std::uint16_t>(i);
  return brak_indeksu;
}

std::uint16_t profil_id2idx(const ProjectContext& program, std::uint16_t profil_id) {
  for (std::size_t i = 0; i < program.odcinki.size() && i < brak_indeksu; ++i)
    if (program.odcinki[i].idp == profil_id) return static_cast<std::uint16_t>(i);
  return brak_indeksu;
}

std::uint16_t znajdz_wezel_przed_odl(const ProjectContext& program, std::uint16_t odc_idx_, double odl_) {
  const odcinek* o = profil(program, odc_idx_);
  if (!o || o->wezly.empty() || odl_ > o->wezly.back().odl) return brak_indeksu;
  // The strict comparison puts a chainage equal to a node's into the section that starts there:
  // with nodes at 0, 10 and 25, 9.9 gives 0 and 10 gives 1. This relies on chainages ascending
  // along the list.
  for (std::size_t i = 1; i < o->wezly.size() && i < brak_indeksu; ++i)
    if (odl_ < o->wezly[i].odl) return static_cast<std::uint16_t>(i - 1);
  return brak_indeksu;
}

std::uint16_t obiekt_szuk(const ProjectContext& program, std::string_view obiekt, std::uint16_t odcinek_) {
  const odcinek* o = profil(program, odcinek_);
  if (!o) return 0;
  const std::string szukany = male_litery(obiekt);
  for (std::size_t i = 0; i < o->wezly.size() && i < brak_indeksu; ++i)
    if (male_litery(o->wezly[i].obiekt).find(szukany) != std::string::npos) return static_cast<std::uint16_t>(i);
  return 0;
}

bool takie_same_odniesienia_rzednej_rury(const ProjectContext& program) {
  const auto& p = program.odcinki;
  // front() is read only inside the predicate, which does not run for an empty list; the answer is
  // then true.
  return std::all_of(p.begin(), p.end(), [&](const odcinek& o) { return o.rzedna == p.front().rzedna; });
}

bool czy_sa_dane(const ProjectContext& program, std::uint16_t tab, std::uint8_t /*kolumna*/, std::string_view kol) {
  const odcinek* o = profil(program, tab);
  if (!o || o->wezly.size() < 2) return false;
  const double e = program.wartosc_pusta;
  // A single filled point is not enough; two neighbours must both be filled. Unlike in
  // bez_wartosci, 0 counts as a value here.
  auto dwa_kolejne = [&](const std::vector<teren>& linia) {
    for (std::size_t i = 1; i < linia.size(); ++i)
      if (wpisana(linia[i - 1].wart_obl, e) && wpisana(linia[i].wart_obl, e)) return true;
    return false;
  };
  if (kol == "linia") return dwa_kolejne(o->linia_lin);
  if (kol == "linia2") return dwa_kolejne(o->linia_lin2);
  if (kol == "teren_proj") {
    const auto& terp = o->linia_terp;
    const auto& ter = o->linia_ter;
    for (std::size_t j = 1; j < terp.size(); ++j) {
      if (!wpisana(terp[j].wart_obl, e)) continue;
      // With no existing terrain point to compare with, the design terrain counts as data; this
      // also guards the indexing of ter below.
      if (j >= ter.size()) return true;
      // The stretch between two points is compared by s2 at its start and s1 at its end. If only
      // terp[0].s2 is 100.5 against 100, the stretch at j = 1 already differs.
      if (terp[j].wart_obl.s1 != ter[j].wart_obl.s1 || terp[j - 1].wart_obl.s2 != ter[j - 1].wart_obl.s2)
        return true;
    }
    return false;
  }
  if (kol == "kat") return std::any_of(o->wezly.begin(), o->wezly.end(), [](const wezel& w) { return w.kat != 0; });
  if (kol == "skala")
    return std::any_of(o->wezly.begin(), o->wezly.end(), [](const wezel& w) { return w.scale != 0; });
  return false;
}

bool pusty_wezel(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez) {
  const odcinek* o = profil(program, tab);
  // Refuses both the last node and any index past it.
  if (!o || static_cast<std::size_t>(wez) + 1 >= o->wezly.size()) return false;
  const wezel& w = o->wezly[wez];
  if (w.ter_obl.s1 != 0 || w.ter_obl.s2 != 0 || w.dlug != 0 || w.wsplx != 0 || w.wsply != 0) return false;
  const double e = program.wartosc_pusta;
  if (!w.obiekt.empty() || !w.wez.empty() || !w.kom.empty() || w.flow != 0 || wpisane_dno(*o, wez, e)) return false;
  for (const dwie_wart* p : {&w.terp, &w.lin, &w.lin2})
    if (!bez_wartosci(*p, e)) return false;
  // Left until last because it walks every profile and all manholes, while the tests above read
  // just this node.
  std::vector<std::uint16_t> wskazywane;
  wskazywane_id(program, tab, wskazywane);
  return std::find(wskazywane.begin(), wskazywane.end(), w.id) == wskazywane.end();
}

void autouzupelnianie(ProjectContext& program, std::uint16_t tab_, std::uint16_t wez_, std::uint8_t co_, bool force) {
  odcinek* o = profil(program, tab_);
  if (!o || wez_ >= o->wezly.size()) return;
  const UstawieniaAutouzupelniania& a = program.ustawienia_modelu.autouzupelnianie;
  auto krok = [&](std::string_view klucz) { return co_ == brak_kolumny || co_ == pozycja_kolumny(program, klucz); };
  auto zero = [](const dwie_wart& p) { return p.s1 == 0 && p.s2 == 0; };
  // Stays null for the first node, so the modes that copy the previous node leave its fields as
  // they are.
  const wezel* poprzedni = wez_ > 0 ? &o->wezly[wez_ - 1u] : nullptr;
  // Configured values rather than the previous node's: with `force`, and in a
  // profile whose only node this is.
  const bool ustawione = force || o->wezly.size() == 1;
  wezel& w = o->wezly[wez_];

  // An unset slope option skips this step even in the mode that copies the previous node; the
  // diameter step works the same way.
  if (const auto spadek = a.Edit1; krok("spad") && spadek && a.cb_Drop && w.spad == 0) {
    if (a.rg_AutoDrop == 1 || ustawione) w.spad = *spadek;
    else if (poprzedni) w.spad = poprzedni->spad;
  }
  if (krok("mat") && a.cb_Material && w.mat.empty()) {
    const std::string& lista = a.lista_materialow;
    // Takes the text before the first separator; without one, find gives npos and substr returns
    // the whole list.
    const std::string pierwszy = lista.substr(0, lista.find("¤"));
    if (!a.cb_AutoFillMaterialLikePrevious || ustawione) w.mat = pierwszy;
    else if (poprzedni) w.mat = poprzedni->mat;
  }
  if (const auto fi = a.e_AutoDiameter; krok("fi") && fi && a.cb_Diameter && zero(w.fi)) {
    if (a.rg_AutoDiameter == 1 || ustawione) w.fi = nwsta(*fi, w.fi);
    else if (poprzedni) w.fi = poprzedni->fi;
  }
  if (krok("szer") && a.cb_TrenchWidth && zero(w.szer)) {
    // This step must follow the diameter step, because mode 2 reads the diameter that may just
    // have been filled in. It takes the larger side, divided by 1000: a diameter of 315 with an
    // addition of 0.6 makes 0.915, which goes up to 1.0.
    const int tryb = a.rg_AutoTrenchWidth;
    if (tryb == 0) {
      if (poprzedni) w.szer = poprzedni->szer;
    } else if (const auto stala = a.e_szer; tryb == 1 && stala) {
      w.szer = nwsta(*stala, w.szer);
    } else if (const auto dodatek = a.e_AutoAdd2Diameter; tryb == 2 && dodatek) {
      // Up to the next 10 cm, past the binary noise of the sum.
      const double szer =
          zaokraglij(1, zaokraglij(9, *dodatek + std::max(w.fi.s1, w.fi.s2) / 1000), RoundingMode::upward);
      w.szer = nwsta(szer, w.szer);
    }
  }
}

}  // namespace zen

#include "model/node_ops.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/cell_codec.h"
#include "model/column_map.h"
#include "model/lowercase.h"
#include "model/object_kinds.h"
#include "program/program.h"
#include "model/recalc.h"
#include "model/utils.h"
#include "model/project.h"
#include "model/warnings.h"
#include "objects/object_lists.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace zen {

namespace {

odcinek* profil(Program& program, std::uint16_t tab) {
  return tab < program.odcinki.size() ? &program.odcinki[tab] : nullptr;
}
const odcinek* profil(const Program& program, std::uint16_t tab) {
  return tab < program.odcinki.size() ? &program.odcinki[tab] : nullptr;
}

// The "%s" of `wzor` replaced in turn by `argumenty`.
std::string wypelnij(std::string_view wzor, std::initializer_list<std::string_view> argumenty) {
  std::string wynik;
  auto arg = argumenty.begin();
  std::size_t i = 0;
  while (i < wzor.size()) {
    if (wzor.compare(i, 2, "%s") == 0 && arg != argumenty.end()) {
      wynik += *arg++;
      i += 2;
    } else {
      wynik += wzor[i++];
    }
  }
  return wynik;
}

// Every node id that an entry still points at: the profile's placed lists and
// tanks, crossings of other profiles linked to it, and the manholes' links.
void wskazywane_id(const Program& program, std::uint16_t tab, std::vector<std::uint16_t>& ids) {
  const odcinek& o = program.odcinki[tab];
  for (const auto& e : o.kolizje) ids.push_back(e.wezel_id);
  for (const auto& e : o.oslonowe) ids.push_back(e.wezel_id);
  for (const auto& e : o.przekroje) ids.push_back(e.wezel_id);
  for (const auto& e : o.opisy_terenu) ids.push_back(e.wezel_id);
  for (const auto& e : o.granice) ids.push_back(e.wezel_id);
  for (const auto& e : o.rzedne) ids.push_back(e.wezel_id);
  for (const auto& e : o.osadniki) ids.push_back(e.adds.id_wezla);
  for (const odcinek& inny : program.odcinki)
    for (const kolizja& k : inny.kolizje)
      if (k.profil_pol != 0 && k.profil_pol == o.idp) ids.push_back(k.wezel_pol);
  // Manhole links are "<profile id>|<node id>" entries, each followed by U+001E.
  const std::string przedrostek = std::to_string(o.idp) + "|";
  for (const mat_studzienka& s : program.biezacy_projekt.studzienki_projektu) {
    std::string_view linki = s.inlets;
    while (!linki.empty()) {
      const std::size_t koniec = std::min(linki.find('\x1E'), linki.size());
      const std::string_view wpis = linki.substr(0, koniec);
      if (wpis.starts_with(przedrostek)) {
        const std::string_view liczba = wpis.substr(przedrostek.size());
        unsigned v = 0;
        bool dobra = !liczba.empty() && liczba.size() <= 5;
        for (char c : liczba) {
          if (c < '0' || c > '9') dobra = false;
          else v = v * 10 + static_cast<unsigned>(c - '0');
        }
        if (dobra && v <= 65535) ids.push_back(static_cast<std::uint16_t>(v));
      }
      linki.remove_prefix(std::min(koniec + 1, linki.size()));
    }
  }
}

// Recalculates profile `tab` after a change of its nodes, for the column at
// position `kol` (brak_kolumny: all).
void przelicz_po_zmianie(Program& program, std::uint16_t tab, std::uint8_t kol) { przelicz(program, tab, true, kol); }

// Decimals of the terrain column.
constexpr std::uint8_t miejsca_terenu = 2;

// Text of the terrain cell of a node as the grid shows it.
std::string komorka_terenu(const Program& program, const wezel& w);

// Whether both sides of an in-force value differ from the empty value.
bool wpisana(const dwie_wart& p, double e) { return p.s1 != e && p.s2 != e; }

}  // namespace

std::uint16_t max_id(const Program& program, std::uint16_t odc_idx_) {
  const odcinek* o = profil(program, odc_idx_);
  std::uint16_t wynik = 0;
  if (o)
    for (const wezel& w : o->wezly) wynik = std::max(wynik, w.id);
  return wynik;
}

std::uint16_t nastepny_id_wezla(const Program& program, std::uint16_t tab) {
  const odcinek* o = profil(program, tab);
  if (!o) return brak_indeksu;
  std::vector<std::uint16_t> zajete;
  zajete.reserve(o->wezly.size());
  for (const wezel& w : o->wezly) zajete.push_back(w.id);
  wskazywane_id(program, tab, zajete);
  const std::uint16_t najwyzszy = zajete.empty() ? 0 : *std::max_element(zajete.begin(), zajete.end());
  if (najwyzszy < maks_wezlow) return static_cast<std::uint16_t>(najwyzszy + 1);
  // Ids have run out at the top: the smallest one that nothing uses.
  std::vector<bool> uzyte(65536, false);
  for (std::uint16_t id : zajete) uzyte[id] = true;
  for (std::size_t id = 1; id <= maks_wezlow; ++id)
    if (!uzyte[id]) return static_cast<std::uint16_t>(id);
  return brak_indeksu;
}

std::uint16_t node_id2idx(const Program& program, std::uint16_t tab_idx, std::uint16_t node_id) {
  const odcinek* o = profil(program, tab_idx);
  if (!o) return brak_indeksu;
  for (std::size_t i = 0; i < o->wezly.size() && i < brak_indeksu; ++i)
    if (o->wezly[i].id == node_id) return static_cast<std::uint16_t>(i);
  return brak_indeksu;
}

std::uint16_t profil_id2idx(const Program& program, std::uint16_t profil_id) {
  for (std::size_t i = 0; i < program.odcinki.size() && i < brak_indeksu; ++i)
    if (program.odcinki[i].idp == profil_id) return static_cast<std::uint16_t>(i);
  return brak_indeksu;
}

std::uint16_t znajdz_wezel_przed_odl(const Program& program, std::uint16_t odc_idx_, double odl_) {
  const odcinek* o = profil(program, odc_idx_);
  if (!o || o->wezly.empty() || odl_ > o->wezly.back().odl) return brak_indeksu;
  for (std::size_t i = 1; i < o->wezly.size() && i < brak_indeksu; ++i)
    if (odl_ < o->wezly[i].odl) return static_cast<std::uint16_t>(i - 1);
  return brak_indeksu;
}

std::uint16_t obiekt_szuk(const Program& program, std::string_view obiekt, std::uint16_t odcinek_) {
  const odcinek* o = profil(program, odcinek_);
  if (!o) return 0;
  const std::string szukany = male_litery(obiekt);
  for (std::size_t i = 0; i < o->wezly.size() && i < brak_indeksu; ++i)
    if (male_litery(o->wezly[i].obiekt).find(szukany) != std::string::npos) return static_cast<std::uint16_t>(i);
  return 0;
}

bool takie_same_odniesienia_rzednej_rury(const Program& program) {
  const auto& p = program.odcinki;
  return std::all_of(p.begin(), p.end(), [&](const odcinek& o) { return o.rzedna == p.front().rzedna; });
}

bool czy_sa_dane(const Program& program, std::uint16_t tab, std::uint8_t /*kolumna*/, std::string_view kol) {
  const odcinek* o = profil(program, tab);
  if (!o || o->wezly.size() < 2) return false;
  const double e = program.wartosc_pusta;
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
      if (j >= ter.size()) return true;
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

void wstaw(Program& program, bool na_koncu) {
  TForm1& f = *program.Form1;
  if (f.sg1_EditorMode) f.sg1_FinishCellEditing();
  const std::uint16_t tab = program.biezacy_odcinek;
  odcinek* o = profil(program, tab);
  if (!o) return;
  auto& wezly = o->wezly;
  if (wezly.size() >= maks_wezlow) {
    program.messages().show(
        read_lang_msg(program, "msg_TooManyNodes", "Profil ma już największą dopuszczalną liczbę węzłów."),
        program.tytul_programu, platform::Icon::Warning);
    return;
  }
  if (!wezly.empty() && wezly.front().id == 0) wezly.front().id = 1;
  const std::uint16_t id = nastepny_id_wezla(program, tab);
  if (id == brak_indeksu) return;

  std::size_t idx = wezly.size();
  if (!na_koncu && !wezly.empty()) {
    idx = static_cast<std::size_t>(std::clamp(f.sg1_Row - 2, 0, static_cast<int>(wezly.size())));
  }
  wezel nowy = czysty_wezel(program, wezel{});
  nowy.id = id;
  wezly.insert(wezly.begin() + static_cast<std::ptrdiff_t>(idx), std::move(nowy));
  f.sg1_RowCount = static_cast<int>(wezly.size()) + 2;
  if (na_koncu || wezly.size() == 1) {
    if (wezly.size() == 1) f.sg1_Row = 2;
  } else {
    f.sg1_Row = static_cast<int>(idx) + 2;
  }

  const auto w = static_cast<std::uint16_t>(idx);
  autouzupelnianie(program, tab, w, brak_kolumny, false);
  if (idx == 0) {
    autouzupelnianie(program, tab, w, brak_kolumny, true);
    f.koloruj_kolumny();
  }
  przelicz_po_zmianie(program, tab, pozycja_kolumny(program, "ter"));
}

void autouzupelnianie(Program& program, std::uint16_t tab_, std::uint16_t wez_, std::uint8_t co_, bool force) {
  odcinek* o = profil(program, tab_);
  if (!o || wez_ >= o->wezly.size()) return;
  const OptionStore& k = program.okno_opcji->kontrolki;
  // A number box: nothing when it is empty or does not read as a number.
  auto liczba = [&](std::string_view nazwa) { return parse_real_any(k.text(nazwa)); };
  auto krok = [&](std::string_view klucz) { return co_ == brak_kolumny || co_ == pozycja_kolumny(program, klucz); };
  auto zero = [](const dwie_wart& p) { return p.s1 == 0 && p.s2 == 0; };
  const wezel* poprzedni = wez_ > 0 ? &o->wezly[wez_ - 1u] : nullptr;
  // Configured values rather than the previous node's: with `force`, and in a
  // profile whose only node this is.
  const bool ustawione = force || o->wezly.size() == 1;
  wezel& w = o->wezly[wez_];

  if (const auto spadek = liczba("Edit1"); krok("spad") && spadek && k.checked("cb_Drop") && w.spad == 0) {
    if (k.item_index("rg_AutoDrop") == 1 || ustawione) w.spad = *spadek;
    else if (poprzedni) w.spad = poprzedni->spad;
  }
  if (krok("mat") && k.checked("cb_Material") && w.mat.empty()) {
    const std::string& lista = program.okno_opcji->zmienne.listy_autouzupelniania[0];
    const std::string pierwszy = lista.substr(0, lista.find("¤"));
    if (!k.checked("cb_AutoFillMaterialLikePrevious") || ustawione) w.mat = pierwszy;
    else if (poprzedni) w.mat = poprzedni->mat;
  }
  if (const auto fi = liczba("e_AutoDiameter"); krok("fi") && fi && k.checked("cb_Diameter") && zero(w.fi)) {
    if (k.item_index("rg_AutoDiameter") == 1 || ustawione) w.fi = nwsta(*fi, w.fi);
    else if (poprzedni) w.fi = poprzedni->fi;
  }
  if (krok("szer") && k.checked("cb_TrenchWidth") && zero(w.szer)) {
    const int tryb = k.item_index("rg_AutoTrenchWidth");
    if (tryb == 0) {
      if (poprzedni) w.szer = poprzedni->szer;
    } else if (const auto stala = liczba("e_szer"); tryb == 1 && stala) {
      w.szer = nwsta(*stala, w.szer);
    } else if (const auto dodatek = liczba("e_AutoAdd2Diameter"); tryb == 2 && dodatek) {
      // Up to the next 10 cm, past the binary noise of the sum.
      const double szer =
          zaokraglij(1, zaokraglij(9, *dodatek + std::max(w.fi.s1, w.fi.s2) / 1000), RoundingMode::upward);
      w.szer = nwsta(szer, w.szer);
    }
  }
}

void usun_wezel(Program& program, std::uint16_t tab, std::uint16_t wez, std::uint16_t wez_to, bool bez_potwierdzenia) {
  TForm1& f = *program.Form1;
  odcinek* o = profil(program, tab);
  if (f.sg1_EditorMode || !o || o->wezly.empty()) return;
  if (wez >= o->wezly.size() || wez_to < wez) return;
  wez_to = static_cast<std::uint16_t>(std::min<std::size_t>(wez_to, o->wezly.size() - 1));

  if (!bez_potwierdzenia) {
    const wezel& a = o->wezly[wez];
    std::string pytanie;
    if (wez == wez_to) {
      pytanie = wypelnij(read_lang_msg(program, "msg_NodeDeleteQuestion", "Czy usunąć węzeł: %s\"%s ... %s\"?"),
                         {"\n", komorka_terenu(program, a), a.wez});
    } else {
      const wezel& b = o->wezly[wez_to];
      std::string nazwa = a.wez;
      if (const auto gw = nazwa.find('*'); gw != std::string::npos) nazwa.erase(gw, 1);
      pytanie = wypelnij(
          read_lang_msg(program, "msg_NodesDeleteQuestion", "Czy usunąć węzły: %s od \"%s ... %s\" do \"%s ... %s\"?"),
          {"\n", komorka_terenu(program, a), nazwa, komorka_terenu(program, b), b.wez});
    }
    if (program.messages().ask(pytanie, program.tytul_programu, platform::Buttons::YesNo,
                               platform::Icon::Question) != platform::Answer::Yes)
      return;
  }

  for (std::size_t n = wez; n <= wez_to; ++n) {
    o = profil(program, tab);
    if (wez >= o->wezly.size()) break;
    const std::uint16_t id = o->wezly[wez].id;
    for (auto& e : o->kolizje)
      if (e.wezel_id == id) e.wezel_id = 0;
    for (auto& e : o->oslonowe)
      if (e.wezel_id == id) e.wezel_id = 0;
    for (auto& e : o->przekroje)
      if (e.wezel_id == id) e.wezel_id = 0;
    if (!program.biezacy_projekt.studzienki_projektu.empty() && male_litery(o->wezly[wez].obiekt) == "sump")
      usun_studzienke(program, tab, wez, false, -1);
    o = profil(program, tab);
    if (!o->osadniki.empty() && jest_obiekt2(o->wezly[wez].obiekt, "osadnikopodobne"))
      usun_osadnik(program, tab, wez, true, -1);
    o = profil(program, tab);
    o->wezly.erase(o->wezly.begin() + wez);
  }

  if (tab == program.biezacy_odcinek) {
    f.sg1_RowCount = std::max(3, static_cast<int>(o->wezly.size()) + 2);
    f.sg1_Row = std::clamp(f.sg1_Row, 2, f.sg1_RowCount - 1);
    przelicz_po_zmianie(program, tab, brak_kolumny);
    f.odcinek_2_panel(static_cast<std::uint16_t>(f.sg1_Row - 2));
    f.odswiez_podglad_plywajacy();
  }
}

bool wklej_wezel(Program& program) {
  TForm1& f = *program.Form1;
  f.init_odc();
  const std::uint16_t tab = program.biezacy_odcinek;
  odcinek* o = profil(program, tab);
  if (!o) return false;
  const int idx = f.sg1_Row - 2;
  if (idx < 0 || static_cast<std::size_t>(idx) >= o->wezly.size()) return false;
  wezel& cel = o->wezly[static_cast<std::size_t>(idx)];
  const std::uint16_t id = cel.id;
  cel = program.wezel_schowek;
  cel.id = id;
  f.odcinek_2_panel(static_cast<std::uint16_t>(idx));
  przelicz_po_zmianie(program, tab, brak_kolumny);
  return false;
}

void kasowanie_pustych(Program& program) {
  for (std::size_t t = 0; t < program.odcinki.size() && t < brak_indeksu; ++t) {
    const auto tab = static_cast<std::uint16_t>(t);
    if (program.odcinki[t].wezly.size() < 2) continue;
    for (std::size_t i = program.odcinki[t].wezly.size(); i-- > 0;) {
      const auto& wezly = program.odcinki[t].wezly;
      if (i >= wezly.size() || i + 1 == wezly.size()) continue;
      const wezel& w = wezly[i];
      if (w.ter_obl.s1 == 0 && w.ter_obl.s2 == 0 && w.dlug == 0 && w.wsplx == 0 && w.wsply == 0)
        usun_wezel(program, tab, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i), true);
    }
  }
}

void czysc_dane(Program& program) {
  TForm1& f = *program.Form1;
  f.sg1_RowCount = 3;
  f.sg1_Row = 2;
  f.sg1.wyczysc(2);
}

namespace {

std::string komorka_terenu(const Program& program, const wezel& w) {
  const dwie_wart& p = pusta_para(program, w.ter) ? w.ter_obl : w.ter;
  return zlacz(p.s1, p.s2, miejsca_terenu);
}

}  // namespace

}  // namespace zen

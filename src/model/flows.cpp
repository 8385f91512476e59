#include "model/flows.h"

#include "model/column_map.h"
#include "model/lowercase.h"
#include "model/object_parameter.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/recalc.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zen {

namespace {

constexpr std::array<char16_t, 7> litery_sieci = {u'w', u'k', u'd', u'g', u'c', u'm', u'i'};
// 1: flow collects in the direction of flow.
constexpr std::array<bool, 7> kierunek_sieci = {false, true, true, false, false, true, false};

// The network type of a profile, a letter outside the seven counting as "i".
std::uint8_t siec(const odcinek& o) { return std::min<std::uint8_t>(getflowindex(o.networktype), 6); }

// Profiles that may join another, by the name of their outlet node, in index
// order: drawn, with nodes and a named outlet.
using IndeksWylotow = std::unordered_map<std::string_view, std::vector<std::uint16_t>>;

IndeksWylotow indeks_wylotow(const ProjectContext& program) {
  IndeksWylotow indeks;
  for (std::size_t t = 0; t < program.odcinki.size() && t < brak_indeksu; ++t) {
    const odcinek& o = program.odcinki[t];
    if (!o.rysuj || o.wezly.empty()) continue;
    const std::string& nazwa = (o.kierunek_sumowania ? o.wezly.back() : o.wezly.front()).wez;
    if (!nazwa.empty()) indeks[nazwa].push_back(static_cast<std::uint16_t>(t));
  }
  return indeks;
}

// One walk of joins: the profiles on the chain, the options read once and the
// outlets by name.
struct Lancuch {
  ProjectContext& program;
  IndeksWylotow wyloty;
  std::vector<bool> na_lancuchu;
  // The outlet names may have changed (a recalculation names nodes): the index
  // is built again before its next use.
  bool wyloty_nieaktualne = false;

  explicit Lancuch(ProjectContext& p)
      : program(p), wyloty(indeks_wylotow(p)), na_lancuchu(p.odcinki.size(), false) {}
  void nowy_lancuch() { std::fill(na_lancuchu.begin(), na_lancuchu.end(), false); }
  void sumuj(std::uint16_t tab2);
  void wyrownaj(std::uint16_t tab2, std::size_t w, std::uint16_t t, std::size_t o);
};

void Lancuch::sumuj(std::uint16_t tab2) {
  auto& odcinki = program.odcinki;
  if (odcinki[tab2].wezly.size() > 1 && !odcinki[tab2].przeplyw_policzony) {
    const std::uint8_t typ = siec(odcinki[tab2]);
    for (std::size_t w = 0; w < odcinki[tab2].wezly.size(); ++w) {
      if (wyloty_nieaktualne) {
        wyloty = indeks_wylotow(program);
        wyloty_nieaktualne = false;
      }
      const std::string& nazwa = odcinki[tab2].wezly[w].wez;
      if (nazwa.empty()) continue;
      const auto znalezione = wyloty.find(nazwa);
      if (znalezione == wyloty.end()) continue;
      // A copy: the walk below may rebuild the index.
      const std::vector<std::uint16_t> kandydaci = znalezione->second;
      for (const std::uint16_t t : kandydaci) {
        const odcinek& przylacze = odcinki[t];
        if (siec(przylacze) != typ || t == tab2 || na_lancuchu[t]) continue;
        const std::size_t o = przylacze.kierunek_sumowania ? przylacze.wezly.size() - 1 : 0;
        if (przylacze.wezly[o].wez != odcinki[tab2].wezly[w].wez) continue;
        na_lancuchu[tab2] = true;
        sumuj(t);
        przelicz_przeplywy_tylko_suma(program, t);
        odcinki[tab2].wezly[w].doplyw += odcinki[t].wezly[o].sflow;
        wyrownaj(tab2, w, t, o);
      }
    }
  }
  odcinki[tab2].przeplyw_policzony = 1;
}

// Gives the outlet O of the joining profile `t` the pipe invert and the terrain
// of node W of `tab2`, as far as the options say.
void Lancuch::wyrownaj(std::uint16_t tab2, std::size_t w, std::uint16_t t, std::size_t o) {
  const UstawieniaModelu& u = program.ustawienia_modelu;
  if (t == program.biezacy_projekt.profil_glowny) return;
  auto& odcinki = program.odcinki;
  if (u.cb_CalculateInvertsAccordToMainSection &&
      !(u.cb_DontCalculateNodeWithManholeObject && male_litery(odcinki[t].wezly[o].obiekt) == "sump")) {
    // A tee lines the pipe axes up; otherwise each profile measures at its own reference.
    const bool trojnik = male_litery(odcinki[tab2].wezly[w].obiekt) == "trójnik";
    const double f_w = trojnik ? 1 : odcinki[tab2].rzedna;
    const double f_o = trojnik ? 1 : odcinki[t].rzedna;
    const double przesuniecie = parametr_obiektu(program, t, static_cast<std::uint16_t>(o), 3);
    const double c = odcinki[tab2].wezly[w].dno.s2 + fi(program, tab2, static_cast<long>(w), Strona::s1) * f_w / 2000 -
                     fi(program, t, static_cast<long>(o), Strona::s1) * f_o / 2000 - przesuniecie;
    dwie_wart& dno = odcinki[t].wezly[o].dno;
    const bool rowne = dno.s1 == dno.s2;
    if (o + 1 == odcinki[t].wezly.size()) {
      dno.s2 = c;
      if (rowne) dno.s1 = c;
    } else {
      dno.s1 = c;
      if (rowne) dno.s2 = c;
    }
  }
  if (u.cb_CalculateTerrainAccordToMainSection) {
    if (!odcinki[tab2].teren_przeliczony) {
      przelicz(program, tab2, false, pozycja_kolumny(program, "ter"));
      wyloty_nieaktualne = true;
    }
    const wezel& wz = odcinki[tab2].wezly[w];
    wezel& wylot = odcinki[t].wezly[o];
    wylot.ter = wylot.ter_obl = wz.ter_obl;
    wylot.terp = wylot.terp_obl = wz.terp_obl;
  }
}

}  // namespace

std::uint8_t getflowindex(char16_t typ) {
  for (std::size_t i = 0; i < litery_sieci.size(); ++i)
    if (litery_sieci[i] == typ) return static_cast<std::uint8_t>(i);
  return 7;
}

bool sumowanie_z_przeplywem(std::uint8_t indeks_sieci) {
  return kierunek_sieci[std::min<std::size_t>(indeks_sieci, kierunek_sieci.size() - 1)];
}

void przelicz_przeplywy_ustalenie_kierunku_sumowania(ProjectContext& program, std::uint16_t tab) {
  if (tab >= program.odcinki.size()) return;
  odcinek& o = program.odcinki[tab];
  o.kierunek_sumowania = (o.pl2r_wart != 0) == sumowanie_z_przeplywem(getflowindex(o.networktype));
}

void przelicz_przeplywy(ProjectContext& program) {
  for (std::size_t t = 0; t < program.odcinki.size(); ++t) {
    odcinek& o = program.odcinki[t];
    for (wezel& w : o.wezly) w.doplyw = 0;
    o.przeplyw_policzony = 0;
    przelicz_przeplywy_ustalenie_kierunku_sumowania(program, static_cast<std::uint16_t>(t));
  }
  Lancuch lancuch(program);
  for (std::size_t t = 0; t < program.odcinki.size() && t < brak_indeksu; ++t) {
    lancuch.nowy_lancuch();
    lancuch.sumuj(static_cast<std::uint16_t>(t));
  }
  // Every profile's totals, not only those of the current profile and of the
  // profiles reached as joining: a profile that neither joins another nor is
  // shown would keep the totals of an older network (after a split, a join,
  // a delete), and they are saved, shown in tags and exported.
  for (std::size_t t = 0; t < program.odcinki.size() && t < brak_indeksu; ++t)
    przelicz_przeplywy_tylko_suma(program, static_cast<std::uint16_t>(t));
}

void przelicz_przeplywy_sumowanie_przylaczy(ProjectContext& program, std::uint16_t tab2,
                                            std::uint16_t /*tab_without*/) {
  if (tab2 >= program.odcinki.size()) return;
  Lancuch lancuch(program);
  lancuch.sumuj(tab2);
}

void przelicz_przeplywy_tylko_suma(ProjectContext& program, std::uint16_t tab) {
  if (tab >= program.odcinki.size()) return;
  odcinek& o = program.odcinki[tab];
  auto& n = o.wezly;
  if (n.empty()) return;
  const std::size_t ile = n.size();
  if (o.kierunek_sumowania) {
    n[0].sflow = n[0].flow + n[0].doplyw;
    for (std::size_t k = 1; k < ile; ++k)
      n[k].sflow = n[k - 1].sflow + n[k].flow + (k + 1 < ile ? n[k].doplyw : 0);
  } else {
    n[ile - 1].sflow = n[ile - 1].flow + n[ile - 1].doplyw;
    for (std::size_t k = ile - 1; k-- > 0;) n[k].sflow = n[k + 1].sflow + n[k].flow + (k > 0 ? n[k].doplyw : 0);
  }
}

}  // namespace zen

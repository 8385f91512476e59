#include "exchange/network_export.h"

#include "model/cell_codec.h"
#include "model/encoding.h"
#include "model/language_format.h"
#include "model/node_names.h"
#include "model/number_forms.h"
#include "model/project_context.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"
#include "model/write_failure_text.h"

#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zen {

namespace {

constexpr std::string_view kNowaLinia = "\r\n";
// Longest id both engines take.
constexpr std::size_t kMaksDlugoscId = 31;

std::string liczba(double v) { return format_fixed(v, 2, '.'); }

// A section being built: its lines, joined CR LF.
class Plik {
public:
  void linia(std::string_view l) {
    tekst_ += l;
    tekst_ += kNowaLinia;
  }
  // A section's head: an empty line before every section but the first, its
  // name, its column comment and a rule of `kreski` hyphens.
  void sekcja(std::string_view nazwa, std::string_view opis, int kreski) {
    if (!tekst_.empty()) linia("");
    linia(nazwa);
    linia(opis);
    linia(";" + std::string(static_cast<std::size_t>(kreski), '-'));
  }
  template <typename... T>
  void pola(const T&... p) {
    std::string l;
    ((l += (l.empty() ? "" : "\t"), l += p), ...);
    linia(l);
  }
  const std::string& tekst() const { return tekst_; }

private:
  std::string tekst_;
};

struct Sekcja {
  std::uint16_t tab;
  std::uint16_t start;
  std::uint16_t koniec;
  std::uint16_t dane;  // the node holding the section's values (first in node order)
};

// The sections of a profile in flow direction.
std::vector<Sekcja> sekcje_w_kierunku_przeplywu(const odcinek& o, std::uint16_t tab) {
  std::vector<Sekcja> s;
  const std::size_t n = o.wezly.size();
  if (n < 2) return s;
  if (o.pl2r_wart != 0) {
    for (std::size_t i = 0; i + 1 < n; ++i)
      s.push_back({tab, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>(i)});
  } else {
    for (std::size_t i = n - 1; i >= 1; --i)
      s.push_back({tab, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i - 1),
                   static_cast<std::uint16_t>(i - 1)});
  }
  return s;
}

class Eksport {
public:
  Eksport(const ProjectContext& p, const UslugiEksportu& u, bool woda) : p_(p), u_(u) {
    for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
      const odcinek& o = p.odcinki[t];
      const bool typ = woda ? o.networktype == u'w' : (o.networktype == u'k' || o.networktype == u'd');
      if (o.rysuj != 0 && typ) profile_.push_back(static_cast<std::uint16_t>(t));
    }
  }

  bool ma_wezly() const {
    for (const std::uint16_t t : profile_)
      if (!p_.odcinki[t].wezly.empty()) return true;
    return false;
  }

  const std::vector<std::uint16_t>& profile() const { return profile_; }
  const wezel& wez(std::uint16_t t, std::uint16_t w) const { return p_.odcinki[t].wezly[w]; }

  // The node's name in the file; the first name the engine would refuse is kept.
  std::string nazwa(std::uint16_t t, std::uint16_t w) {
    std::string n = tworz_nazwe_wezla_short(p_, t, w);
    sprawdz(n);
    return n;
  }

  // A pipe of no length or no diameter: neither engine takes it.
  void sprawdz_odcinek(const std::string& id, const wezel& d) {
    if (zly_odcinek_.empty() && (!(d.dlug > 0) || !(d.fi.s1 > 0))) zly_odcinek_ = id;
  }

  void sprawdz(const std::string& id) {
    if (!zla_nazwa_.empty()) return;
    // Blanks, ";" and '"' split or end an id in either file; a control
    // character (a line break, the list separator U+001E) would too.
    const bool sterujacy = std::any_of(id.begin(), id.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (id.size() > kMaksDlugoscId || sterujacy || id.find_first_of(" ;\"") != std::string::npos) zla_nazwa_ = id;
  }

  // A link's name, made unique among the links written so far.
  std::string nazwa_polaczenia(const std::string& start, const std::string& koniec) {
    const std::string baza = start + "-" + koniec;
    std::string n = baza;
    for (int k = 2; !polaczenia_.insert(n).second; ++k) n = baza + "_" + format_int(k);
    sprawdz(n);
    return n;
  }

  std::string blad() const {
    if (zla_nazwa_.empty() && !zly_odcinek_.empty())
      return formatuj_jezyk(read_lang_msg(p_, "msg_ExportBadSection",
                                          "Odcinek \"%s\" nie ma długości lub średnicy. Plik nie został zapisany."),
                            {zly_odcinek_});
    if (zla_nazwa_.empty()) return {};
    return formatuj_jezyk(read_lang_msg(p_, "msg_ExportBadName",
                                        "Nazwa \"%s\" nie może trafić do pliku: zawiera spację, średnik, "
                                        "cudzysłów lub znak sterujący albo ma więcej niż 31 znaków. Plik nie został "
                                        "zapisany."),
                          {tekst_w_komunikacie(zla_nazwa_)});
  }

  // The sections of every profile in flow direction: pipes (conduits) and
  // the pumps, those whose start node carries the pump flag.
  std::pair<std::vector<Sekcja>, std::vector<Sekcja>> polaczenia() const {
    std::pair<std::vector<Sekcja>, std::vector<Sekcja>> wynik;
    for (const std::uint16_t t : profile_)
      for (const Sekcja& s : sekcje_w_kierunku_przeplywu(p_.odcinki[t], t))
        (wez(t, s.start).pompownia != 0 ? wynik.second : wynik.first).push_back(s);
    return wynik;
  }

  void pompy(Plik& f, const std::vector<Sekcja>& lista, std::string_view wlasciwosci) {
    f.sekcja("[PUMPS]", ";ID Node1 Node2 Properties", 45);
    for (const Sekcja& s : lista) {
      const std::string a = nazwa(s.tab, s.start);
      const std::string b = nazwa(s.tab, s.koniec);
      f.pola(nazwa_polaczenia(a, b), a, b, wlasciwosci);
    }
  }

  void wspolrzedne(Plik& f) {
    f.sekcja("[COORDINATES]", ";Node X-Coord. Y-Coord", 31);
    std::unordered_set<std::string> zapisane;
    for (const std::uint16_t t : profile_)
      for (std::size_t w = 0; w < p_.odcinki[t].wezly.size(); ++w) {
        const auto wi = static_cast<std::uint16_t>(w);
        const std::string n = nazwa(t, wi);
        if (!zapisane.insert(n).second) continue;
        if (!u_.poz_schematu) continue;
        if (const auto poz = u_.poz_schematu(t, wi)) f.pola(n, liczba(poz->first), liczba(poz->second));
      }
  }

  // The file's text, unless a name the engines refuse stopped it.
  void zakoncz(const Plik& f, WynikEksportu& wynik) const {
    wynik.blad = blad();
    if (wynik.blad.empty()) wynik.tekst = f.tekst();
  }

private:
  const ProjectContext& p_;
  const UslugiEksportu& u_;
  std::vector<std::uint16_t> profile_;
  std::set<std::string> polaczenia_;
  std::string zla_nazwa_;
  std::string zly_odcinek_;
};

std::string lower_obiekt(const wezel& w) { return to_lower(w.obiekt); }

}  // namespace

WynikEksportu tekst_epanet(const ProjectContext& p, const UslugiEksportu& u) {
  WynikEksportu wynik;
  Eksport e(p, u, true);
  if (!e.ma_wezly()) {
    wynik.blad = read_lang_msg(p, "msg_ExportNoWaterNodes",
                               "Żaden rysowany profil sieci wodociągowej nie ma węzłów. Plik nie został zapisany.");
    return wynik;
  }
  Plik f;
  f.linia("[OPTIONS]");
  f.linia("UNITS CMH");
  f.sekcja("[RESERVOIRS]", ";ID   Head    Pattern", 21);
  std::unordered_set<std::string> zbiorniki;
  for (const std::uint16_t t : e.profile())
    for (std::size_t w = 0; w < p.odcinki[t].wezly.size(); ++w) {
      const wezel& n = p.odcinki[t].wezly[w];
      if (lower_obiekt(n) != "zbiornikw") continue;
      const std::string nazwa = e.nazwa(t, static_cast<std::uint16_t>(w));
      if (zbiorniki.insert(nazwa).second) f.pola(nazwa, format_general(n.ter_obl.s1 + 30.0, 15, '.'));
    }
  // The engine solves no network without a source of water.
  if (zbiorniki.empty()) {
    wynik.blad = read_lang_msg(p, "msg_ExportNoReservoir",
                               "Sieć wodociągowa nie ma źródła wody: żaden jej węzeł nie jest zbiornikiem (obiekt "
                               "\"zbiornikW\"). Plik nie został zapisany.");
    return wynik;
  }
  f.sekcja("[JUNCTIONS]", ";ID Elev. Demand Pattern", 30);
  // The flows of named nodes in drawn profiles, by name, in profile order: a
  // junction fed from other profiles adds those of the later ones.
  std::unordered_map<std::string, std::vector<std::pair<std::size_t, double>>> przeplywy;
  for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
    if (p.odcinki[t].rysuj == 0) continue;
    for (const wezel& m : p.odcinki[t].wezly)
      if (!m.wez.empty()) przeplywy[m.wez].emplace_back(t, m.flow);
  }
  // A reservoir's name is a node already: it is not written again as a junction.
  std::unordered_set<std::string> wezly = zbiorniki;
  for (std::size_t i = 0; i < e.profile().size(); ++i) {
    const std::uint16_t t = e.profile()[i];
    for (std::size_t w = 0; w < p.odcinki[t].wezly.size(); ++w) {
      const wezel& n = p.odcinki[t].wezly[w];
      if (lower_obiekt(n) == "zbiornikw") continue;
      const std::string nazwa = e.nazwa(t, static_cast<std::uint16_t>(w));
      if (!wezly.insert(nazwa).second) continue;
      double pobor = n.flow;
      if (n.doplyw > 0 && !n.wez.empty())
        for (const auto& [profil, przeplyw] : przeplywy[n.wez])
          if (profil > t) pobor += przeplyw;
      f.pola(nazwa, liczba(n.ter_obl.s1), liczba(pobor));
    }
  }
  const auto [rury, pompy] = e.polaczenia();
  f.sekcja("[PIPES]", ";ID Node1 Node2 Length Diam. Roughness Mloss Status", 61);
  for (const Sekcja& s : rury) {
    const std::string a = e.nazwa(s.tab, s.start);
    const std::string b = e.nazwa(s.tab, s.koniec);
    const wezel& d = e.wez(s.tab, s.dane);
    const std::string id = e.nazwa_polaczenia(a, b);
    e.sprawdz_odcinek(id, d);
    f.pola(id, a, b, liczba(d.dlug), liczba(d.fi.s1), "100");
  }
  e.pompy(f, pompy, "POWER 100");
  e.wspolrzedne(f);
  e.zakoncz(f, wynik);
  return wynik;
}

WynikEksportu tekst_swmm(const ProjectContext& p, const UslugiEksportu& u) {
  WynikEksportu wynik;
  Eksport e(p, u, false);
  if (!e.ma_wezly()) {
    wynik.blad = read_lang_msg(p, "msg_ExportNoSewerNodes",
                               "Żaden rysowany profil sieci kanalizacyjnej nie ma węzłów. Plik nie został zapisany.");
    return wynik;
  }
  const auto& studzienki = p.biezacy_projekt.studzienki_projektu;
  // The bottom of the node's connected manhole in metres; nothing for a node
  // without one, or whose manhole is not yet connected (it is exported at its
  // own invert).
  const auto dno_studzienki = [&](const wezel& n) -> std::optional<double> {
    if (lower_obiekt(n) != "sump" || n.obiekt_idx < 0) return std::nullopt;
    const auto idx = static_cast<std::size_t>(n.obiekt_idx);
    if (idx >= studzienki.size() || studzienki[idx].bottom_ordinate == dno_niepodlaczonej_studzienki)
      return std::nullopt;
    return studzienki[idx].bottom_ordinate / 1000.0;
  };
  Plik f;
  f.linia("[OPTIONS]");
  f.linia("FLOW_UNITS CMS");
  f.linia("START_TIME: 10:00");
  f.linia("END_TIME: 15:00");
  const auto [kanaly, pompy] = e.polaczenia();
  // The water leaves the network at every node that no conduit or pump
  // leaves: the downstream end of a profile that continues into no other.
  std::unordered_set<std::string> odplywowe;
  for (const auto* lista : {&kanaly, &pompy})
    for (const Sekcja& s : *lista) odplywowe.insert(e.nazwa(s.tab, s.start));
  f.sekcja("[JUNCTIONS]", ";ID Elev. Demand Pattern", 30);
  std::unordered_set<std::string> wezly;
  std::vector<std::pair<std::string, double>> wyloty;
  for (const std::uint16_t t : e.profile())
    for (std::size_t w = 0; w < p.odcinki[t].wezly.size(); ++w) {
      const wezel& n = p.odcinki[t].wezly[w];
      const std::string nazwa = e.nazwa(t, static_cast<std::uint16_t>(w));
      if (!wezly.insert(nazwa).second) continue;
      const double rzedna = dno_studzienki(n).value_or(wyciag2(n.dno, "min"));
      if (odplywowe.contains(nazwa)) f.pola(nazwa, liczba(rzedna));
      else wyloty.emplace_back(nazwa, rzedna);
    }
  f.sekcja("[OUTFALLS]", ";ID Elev. Type", 30);
  for (const auto& [nazwa, rzedna] : wyloty) f.pola(nazwa, liczba(rzedna), "FREE");
  f.sekcja("[CONDUITS]", ";Name Node1 Node2 Length N Z1 Z2 Q0", 61);
  std::vector<std::string> nazwy_kanalow;
  for (const Sekcja& s : kanaly) {
    const std::string a = e.nazwa(s.tab, s.start);
    const std::string b = e.nazwa(s.tab, s.koniec);
    const wezel& ws = e.wez(s.tab, s.start);
    const wezel& we = e.wez(s.tab, s.koniec);
    const wezel& d = e.wez(s.tab, s.dane);
    double z1 = 0;
    if (const auto dno = dno_studzienki(ws)) z1 = ws.dno.s2 - *dno;
    else if (ws.dno.s2 > ws.dno.s1) z1 = ws.dno.s2 - ws.dno.s1;
    double z2 = 0;
    if (const auto dno = dno_studzienki(we)) z2 = we.dno.s1 - *dno;
    else if (we.dno.s1 > we.dno.s2) z2 = we.dno.s1 - we.dno.s2;
    nazwy_kanalow.push_back(e.nazwa_polaczenia(a, b));
    e.sprawdz_odcinek(nazwy_kanalow.back(), d);
    // Flows are held in m³/h; the file's unit is m³/s. N is Manning's.
    f.pola(nazwy_kanalow.back(), a, b, liczba(d.dlug), "0.013", liczba(z1), liczba(z2),
           format_fixed(d.sflow / 3600.0, 6, '.'));
  }
  // "*" is the ideal pump: it passes whatever flow reaches it.
  e.pompy(f, pompy, "*");
  e.wspolrzedne(f);
  f.sekcja("[XSECTIONS]", ";Link Type G1 G2 G3 G4", 31);
  for (std::size_t i = 0; i < kanaly.size(); ++i)
    f.pola(nazwy_kanalow[i], "CIRCULAR", liczba(e.wez(kanaly[i].tab, kanaly[i].dane).fi.s1 / 1000.0), "0", "0", "0");
  e.zakoncz(f, wynik);
  return wynik;
}

namespace {

WynikEksportu zapisz(ProjectContext& p, const UslugiEksportu& u, const std::string& plik,
                     WynikEksportu (*tekst)(const ProjectContext&, const UslugiEksportu&)) {
  if (u.zestawienie_materialow) u.zestawienie_materialow();
  if (u.uklad_schematu) {
    WynikEksportu w;
    w.blad = u.uklad_schematu();
    if (!w.blad.empty()) return w;
  }
  WynikEksportu w = tekst(p, u);
  if (!w.blad.empty()) return w;
  if (!platform::write_file_atomic(plik, w.tekst)) {
    w.blad = read_lang_msg(p, "msg_FileWriteError", "Nie można zapisać pliku: ") + plik +
             opis_bledu_zapisu(p.komunikaty_jezyka);
    return w;
  }
  w.zapisany = true;
  return w;
}

}  // namespace

WynikEksportu create_epa_water(ProjectContext& p, const UslugiEksportu& u, const std::string& plik) {
  return zapisz(p, u, plik, tekst_epanet);
}

WynikEksportu create_epa_swmm(ProjectContext& p, const UslugiEksportu& u, const std::string& plik) {
  return zapisz(p, u, plik, tekst_swmm);
}

}  // namespace zen

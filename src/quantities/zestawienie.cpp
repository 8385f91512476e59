#include "quantities/zestawienie.h"

#include "model/cell_codec.h"
#include "model/flows.h"
#include "model/lowercase.h"
#include "model/manholes.h"
#include "model/object_kinds.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/tank_catalogue.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "quantities/objetosci.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace zen {

namespace {

constexpr std::uint8_t szt = 20;
constexpr std::uint8_t metr = 40;
constexpr std::uint8_t m3 = 60;
constexpr std::uint8_t kpl = 90;

bool zawiera(std::string_view tekst, std::string_view s) { return tekst.find(s) != std::string_view::npos; }

bool zawiera_prefiks(std::string_view male, std::string_view slowo) {
  const auto p = prefiks_katalogowy(slowo);
  return p && zawiera(male, *p);
}

std::vector<std::string> podziel(std::string_view tekst, char znak) {
  std::vector<std::string> wynik;
  if (tekst.empty()) return wynik;
  std::size_t start = 0;
  while (true) {
    const std::size_t k = tekst.find(znak, start);
    wynik.emplace_back(tekst.substr(start, k == std::string_view::npos ? std::string_view::npos : k - start));
    if (k == std::string_view::npos) break;
    start = k + 1;
  }
  return wynik;
}

// The first character (one UTF-8 sequence) of a text.
std::string pierwszy_znak(std::string_view t) {
  if (t.empty()) return {};
  std::size_t n = 1;
  while (n < t.size() && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) ++n;
  return std::string(t.substr(0, n));
}

// Whether the node list `wezly` (" name" entries) stands in `lista` as whole entries.
bool zawiera_wezly(std::string_view lista, std::string_view wezly) {
  for (std::size_t p = lista.find(wezly); p != std::string_view::npos; p = lista.find(wezly, p + 1)) {
    const std::size_t koniec = p + wezly.size();
    if (koniec == lista.size() || lista[koniec] == ' ') return true;
  }
  return false;
}

// One run over the project.
class Zestawienie {
public:
  Zestawienie(ProjectContext& program, int tab, const UstawieniaIlosci& u)
      : p_(program), u_(u), dziel_(tab != zestawienie_kosztorysu && u.dziel_rury) {}

  void run();

private:
  std::string tekst(std::string_view klucz, std::string_view domyslny) const {
    return read_lang_msg(p_, klucz, domyslny);
  }
  std::string nazwa(std::string_view klucz, std::string_view domyslny, std::initializer_list<ArgumentJezyka> a) const {
    return nazwa_wiersza(tekst(klucz, domyslny), a, u_.separator);
  }
  double zaokr(double x) const { return static_cast<double>(round_to_int64(x, u_.zaokraglanie).value_or(0)); }
  std::size_t dodaj(std::uint16_t tab, std::string_view mat, std::uint8_t jedn, std::string_view typ, double ilosc,
                    double par1, std::string_view wez, std::int32_t kod) {
    return czy_juz_jest_w_zestawieniu_materialow(p_, tab, mat, jedn, typ, ilosc, par1, wez, kod);
  }

  void osadniki(std::uint16_t tab);
  void rury(std::uint16_t tab);
  void sztangi(std::uint16_t tab, const wezel& w, const mat_rura_typosz& ts, const std::string& grubosc,
               const std::vector<std::string>& dlugosci, const std::vector<std::string>& indeksy);
  void drenaz(std::uint16_t tab, std::optional<std::size_t> rura);
  void oslonowe(std::uint16_t tab);
  void studzienki(std::uint16_t tab);
  void rysunek(std::uint16_t tab);
  void armatura(std::uint16_t tab);
  void pion(std::uint16_t tab, std::uint16_t i);
  std::string trojnik(std::uint16_t tab, std::uint16_t i);
  std::string przejscie(std::uint16_t tab, std::uint16_t i, bool jawne);
  void listy_projektu();

  ProjectContext& p_;
  const UstawieniaIlosci& u_;
  const bool dziel_;
  bool drenaz_dodany_ = false;
  // Of the profile being listed, per node: a tank; the section after it drains.
  std::vector<char> osadnik_, drenaz_;
};

void Zestawienie::run() {
  projekt& pr = p_.biezacy_projekt;
  pr.stat_ilosc_przejsc = pr.stat_ilosc_wcinek = pr.stat_ilosc_pompowni = 0;
  // Every run counts the pumping stations afresh.
  pr.pompownie.clear();
  // The tee and pump flags of every node are decided afresh, so a node whose
  // object changed keeps no flag of an earlier run.
  for (odcinek& o : p_.odcinki)
    for (wezel& w : o.wezly) w.zliczony = w.pompownia = 0;
  for (std::size_t t = 0; t < p_.odcinki.size(); ++t) {
    p_.odcinki[t].materialy.clear();
    if (p_.odcinki[t].wezly.empty()) continue;
    const auto tab = static_cast<std::uint16_t>(t);
    const auto& wz = p_.odcinki[t].wezly;
    osadnik_.assign(wz.size(), 0);
    for (std::size_t i = 0; i < wz.size(); ++i) osadnik_[i] = czy_osadnikopodobny(wz[i].obiekt);
    drenaz_ = drenaze_profilu(p_, tab);
    osadniki(tab);
    rury(tab);
    oslonowe(tab);
    studzienki(tab);
    rysunek(tab);
    armatura(tab);
    const odcinek& o = p_.odcinki[t];
    dodaj(tab, tekst("msg_Sand2", "Piasek - podsypka i obsypka"), m3, "x",
          o.stat_objetosc_podsypki + o.stat_objetosc_obsypki, 0, "", 0);
  }
  listy_projektu();
}

// Tanks and treatment objects.
void Zestawienie::osadniki(std::uint16_t tab) {
  projekt& pr = p_.biezacy_projekt;
  odcinek& o = p_.odcinki[tab];
  if (o.wezly.front().obiekt != "budynek") ++pr.stat_ilosc_wcinek;
  for (std::size_t i = 0; i < o.wezly.size(); ++i) {
    const wezel& w = o.wezly[i];
    if (w.obiekt == "budynek") ++pr.stat_ilosc_przejsc;
    if (!osadnik_[i]) continue;
    mat_main m{"", 0, kpl, 1, static_cast<double>(w.ilosc_nadbudow)};
    mat_adds a;
    if (jest_obiekt2(w.obiekt, "osadnikopodobne")) {
      const int idx = znajdz_obiekt(p_, tab, static_cast<std::uint16_t>(i));
      if (idx < 0 || static_cast<std::size_t>(idx) >= o.osadniki.size()) continue;
      const mat_osadnik& os = o.osadniki[static_cast<std::size_t>(idx)];
      if (os.adds.ukryj != 0) continue;
      m.nazwa = os.main.nazwa;
      a = os.adds;
    } else {
      m.nazwa = w.obiekt;
    }
    a.typ = "u";
    a.wezly = w.wez;
    if (!m.nazwa.empty()) czy_juz_jest_w_zestawieniu_materialow2(p_, m, a, tab);
  }
}

// Pipes, section by section.
void Zestawienie::rury(std::uint16_t tab) {
  const std::size_t n = p_.odcinki[tab].wezly.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const odcinek& o = p_.odcinki[tab];
    const wezel& w = o.wezly[i];
    if (w.dlug == 0 || osadnik_[i]) continue;
    // Along the arc where the section has one; a bend too tight for its
    // section leaves the pipe straight.
    double q = arc_is_valid(o, i, 'v') ? w.dlug_luk : w.dlug;
    if (jest_kaskada(o, static_cast<std::uint16_t>(i), std::clamp<int>(o.rzedna, 0, 2)) &&
        !jest_obiekt2(w.obiekt, "studzienki"))
      q += std::fabs(w.dno.s1 - w.dno.s2);
    mat_main m{"", 0, metr, 0, 0};
    mat_adds a;
    a.typ = "r";
    const auto& ts = p_.biezacy_projekt.typoszeregi;
    const bool system = dziel_ && w.typosz_fi_idx >= 0 && w.typosz_idx >= 0 &&
                        static_cast<std::size_t>(w.typosz_idx) < ts.size();
    bool pociete = false;
    if (w.fi.s1 != w.fi.s2) {
      m.nazwa = nazwa("msg_MatConcentricPipe", "Rura %s %g/%g", {w.mat, w.fi.s1, w.fi.s2});
    } else if (!system) {
      m.nazwa = nazwa("msg_MatPipe", "Rura %s %g", {w.mat, w.fi.s1});
    } else {
      const mat_rura_typosz& t = ts[static_cast<std::size_t>(w.typosz_idx)];
      const auto fi_idx = static_cast<std::size_t>(w.typosz_fi_idx);
      const auto wpis = [&](const std::vector<std::string>& lista) {
        return fi_idx < lista.size() ? lista[fi_idx] : std::string();
      };
      const std::string grubosc = wpis(t.grubosci);
      m.nazwa = nazwa("msg_MatPipeSystem", "Rura %s, %s, %gx%s mm", {w.mat, t.adds.producent, w.fi.s1, grubosc});
      const std::vector<std::string> dlugosci = podziel(wpis(t.dlugosci), '|');
      std::vector<std::int64_t> mm;
      for (const std::string& d : dlugosci) mm.push_back(parse_int64(d).value_or(0));
      if (std::any_of(mm.begin(), mm.end(), [](std::int64_t v) { return v > 0; })) {
        sztangi(tab, w, t, grubosc, dlugosci, podziel(wpis(t.indeksy), '|'));
        pociete = true;
      }
    }
    std::optional<std::size_t> rura;
    const bool drenuje = drenaz_[i] != 0;
    if (!pociete && q > 0) {
      m.ilosc = q;
      rura = czy_juz_jest_w_zestawieniu_materialow2(p_, m, a, tab);
    } else if (pociete && drenuje) {
      // The bars cover the section itself; the drains added to it get a metre row.
      rura = czy_juz_jest_w_zestawieniu_materialow2(p_, m, a, tab);
    }
    if (drenuje) drenaz(tab, rura);
  }
}

void Zestawienie::sztangi(std::uint16_t tab, const wezel& w, const mat_rura_typosz& ts, const std::string& grubosc,
                          const std::vector<std::string>& dlugosci, const std::vector<std::string>& indeksy) {
  std::vector<std::int64_t> mm;
  for (const std::string& d : dlugosci) mm.push_back(parse_int64(d).value_or(0));
  for (const auto& [k, ile] : podzial_na_sztangi(w.dlug * 1000, mm, u_.zaokraglanie)) {
    mat_main m{nazwa("msg_MatPipeSystemBars", "Rura %s, %s, %gx%s mm, l=%g m",
                     {w.mat, ts.adds.producent, w.fi.s1, grubosc, static_cast<double>(mm[k]) / 1000}),
               0, szt, static_cast<double>(ile), 0};
    mat_adds a = ts.adds;
    a.typ = "r";
    if (k < indeksy.size()) a.indeks = indeksy[k];
    czy_juz_jest_w_zestawieniu_materialow2(p_, m, a, tab);
  }
}

// The drainage field on a draining section.
void Zestawienie::drenaz(std::uint16_t tab, std::optional<std::size_t> rura) {
  const double N = u_.ilosc_drenow, Lt = u_.dlugosc_drenow, a = u_.rozstaw_drenow;
  auto& lista = p_.odcinki[tab].materialy;
  if (rura && *rura < lista.size()) {
    lista[*rura].main.ilosc += (N - 1) * Lt;
    if (u_.poprzeczka && u_.poprzeczka_jako_dren) lista[*rura].main.ilosc += (N - 1) * a;
  }
  int p = 2;
  for (int r = 0; r < u_.ilosc_drenow && r < static_cast<int>(u_.studzienki_rozdzielcze.size()); ++r)
    if (u_.studzienki_rozdzielcze[static_cast<std::size_t>(r)]) p = r + 1;
  const auto T = [](int k) { return k > 0 ? static_cast<double>(k) * (k + 1) / 2 : 0.0; };
  const double s = T(u_.ilosc_drenow - p) + T(p - 1);
  double rozdzielcza = u_.dlugosc_wentylacji + s * a;
  if (u_.poprzeczka && !u_.poprzeczka_jako_dren) rozdzielcza += (N - 1) * a;
  dodaj(tab, nazwa("msg_MatPipe", "Rura %s %g", {"PVC", 110.0}), metr, "r", rozdzielcza, 0, "", 0);
  // Sand, gravel and soil come from the project's totals: once per run, in the
  // first drawn profile that drains.
  if (drenaz_dodany_ || p_.odcinki[tab].rysuj == 0) return;
  drenaz_dodany_ = true;
  const projekt& pr = p_.biezacy_projekt;
  dodaj(tab, tekst("msg_Sand", "Podsypka drenazu - piasek"), m3, "x",
        pr.stat_dlugosc_drenazu * u_.warstwa_piasku * 0.5, 0, "", 0);
  dodaj(tab, tekst("msg_Gravel", "Podsypka drenazu - żwir"), m3, "x",
        pr.stat_dlugosc_drenazu * u_.warstwa_zwiru * 0.5, 0, "", 0);
  if (pr.stat_objetosc_nasypow > pr.stat_objetosc_wymiany)
    dodaj(tab, tekst("msg_Soil", "Ziemia"), m3, "x", pr.stat_objetosc_nasypow - pr.stat_objetosc_wymiany, 0, "", 0);
}

void Zestawienie::oslonowe(std::uint16_t tab) {
  const std::vector<oslonowa> lista = p_.odcinki[tab].oslonowe;
  for (const oslonowa& os : lista) {
    const std::string typ = os.typ.empty() ? "i" : pierwszy_znak(male_litery(os.typ));
    dodaj(tab, nazwa("msg_MatSleeveProtTube", "%s %s %g", {os.typ, os.material, os.srednica}), metr, typ,
          std::fabs(os.dlugosc), 0, "", 0);
  }
}

// Manholes, drops and treatment sumps.
void Zestawienie::studzienki(std::uint16_t tab) {
  projekt& pr = p_.biezacy_projekt;
  const std::size_t n = p_.odcinki[tab].wezly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto wez = static_cast<std::uint16_t>(i);
    const std::string obiekt = male_litery(p_.odcinki[tab].wezly[i].obiekt);
    std::string T;
    std::string rodzaj = "s";
    char16_t litera = 0;
    double D = 0, H = 0, P = 0;
    bool jest = false;
    if (jest_obiekt2(obiekt, "studzienki")) {
      if (obiekt != "sump") {
        const wezel& w = p_.odcinki[tab].wezly[i];
        H = std::max(wys_studz(p_, tab, wez, u_.separator), 0.5);
        D = parse_int64(formatuj_zaokr(0, wyc_kol_komory(w.kom, w.var, obiekt, "s1", u_.separator) * 1000, '.')).value_or(0);
        P = zaokr(H * 100) / 100;
        litera = obiekt == "wodomierzowa" ? u'w' : u's';
        jest = true;
      } else {
        const int m = odswiez_studzienke(p_, tab, wez, -1, false);
        auto& st = pr.studzienki_projektu;
        if (m >= 0 && static_cast<std::size_t>(m) < st.size()) {
          const mat_studzienka& s = st[static_cast<std::size_t>(m)];
          if (s.signed_drop_diameter != 0) {
            const Point3D d = przepad(p_, tab, wez, s.bottom_ordinate, u_.mnoznik_spadku);
            if (d.y > u_.prog_przepadu / 1000 || s.drop != 0)
              dodaj(tab,
                    nazwa_wiersza("Przepad fi %.0d mm, wys. %f m",
                                  {static_cast<std::int64_t>(std::abs(s.signed_drop_diameter)), d.y}, u_.separator),
                    kpl, "a", 1, d.y, " " + p_.odcinki[tab].wezly[i].wez, 123);
          }
          H = s.computed_height / 1000.0;
          D = s.diameter;
          P = zaokr(H * 100) / 100;
          litera = s.kind;
          jest = true;
        }
      }
      if (obiekt == "wodomierzowa" || litera == u'w') {
        rodzaj = "w";
        T = nazwa("msg_MatWMManhole", "Studzienka wodomierzowa śred. %g m, wys. %f m", {D / 1000, H});
      } else if (jest) {
        T = nazwa("msg_MatManhole", "Studzienka śred. %g m, wys. %f m", {D / 1000, H});
      }
      wezel& w = p_.odcinki[tab].wezly[i];
      w.pompownia = 0;
      const int ms = u_.mnoznik_spadku;
      if (litera == u'p' ||
          (obiekt != "wodomierzowa" && ((w.dno.s2 > w.dno.s1 && ms == 1) || (w.dno.s2 < w.dno.s1 && ms == -1)))) {
        rodzaj = "p";
        w.pompownia = 1;
        // One station per node name; a node without a name is its own.
        const bool jest_juz = std::any_of(pr.pompownie.begin(), pr.pompownie.end(), [&](const pompownia_projektu& q) {
          if (q.odcinek_idx >= p_.odcinki.size() || q.wezel_idx >= p_.odcinki[q.odcinek_idx].wezly.size()) return false;
          const std::string& nazwa_q = p_.odcinki[q.odcinek_idx].wezly[q.wezel_idx].wez;
          return w.wez.empty() ? nazwa_q.empty() && q.odcinek_idx == tab && q.wezel_idx == wez : nazwa_q == w.wez;
        });
        if (!jest_juz) {
          pr.pompownie.push_back({tab, wez});
          ++pr.stat_ilosc_pompowni;
        }
      }
    } else {
      P = p_.odcinki[tab].wezly[i].ilosc_nadbudow;
      // A ready-made sump outside the manholes shows its catalogue width.
      mat_osadnik rek;
      katalog_osadnikow(p_).osadnik_dane(rek, obiekt);
      D = rek.width;
    }
    std::int32_t kod = static_cast<std::int32_t>(D);
    bool zamykajaca = false;
    if (zawiera_prefiks(obiekt, "rozdz") || litera == u'r') {
      T = nazwa("msg_MatBeginDrainSump", "Studzienka rozdzielcza śred. %g m", {D / 1000});
      kod = 9009201;
    }
    if (zawiera_prefiks(obiekt, "zamyk") || litera == u'z') {
      T = nazwa("msg_MatEndDrainSump", "Studzienka zamykająca śred. %g m", {D / 1000});
      kod = 9009202;
      zamykajaca = true;
    }
    if (zawiera_prefiks(obiekt, "zbier")) {
      T = nazwa("msg_MatEndSandFilterSump", "Studzienka zbierająca śred. %g m", {D / 1000});
      kod = 9009203;
      zamykajaca = false;
    }
    if (zawiera_prefiks(obiekt, "napow") || litera == u'n' || litera == u'a') {
      T = nazwa("msg_MatAerationSump", "Studzienka napowietrzająca śred. %g m", {D / 1000});
      kod = 9009204;
      zamykajaca = false;
    }
    if (T.empty()) continue;
    double ilosc = 1;
    if (zamykajaca && i > 0 && drenaz_[i - 1])
      ilosc = ile_koncowych_studz(u_);
    dodaj(tab, T, kpl, rodzaj, ilosc, P, " " + p_.odcinki[tab].wezly[i].wez, kod);
  }
}

// Rows that the last drawing appended (extension rings).
void Zestawienie::rysunek(std::uint16_t tab) {
  const std::vector<mat_stat> rys = p_.odcinki[tab].materialy_rys;
  for (const mat_stat& r : rys)
    if (r.main.ilosc > 0) dodaj(tab, r.main.nazwa, r.main.jedn, "d", r.main.ilosc, r.main.par1, " " + r.adds.wezly, 0);
}

void Zestawienie::armatura(std::uint16_t tab) {
  const std::size_t n = p_.odcinki[tab].wezly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto wez = static_cast<std::uint16_t>(i);
    const odcinek& o = p_.odcinki[tab];
    const wezel& w = o.wezly[i];
    if (!w.obiekt.empty() && !jest_obiekt2(w.obiekt, "armatura") && !jest_obiekt2(w.obiekt, "inne")) continue;
    const std::string ob = male_litery(w.obiekt);
    const double d = std::min(w.fi.s1, w.fi.s2);
    const auto param = [&](int k, std::uint8_t lista) {
      return wyciag_var(p_, static_cast<std::int8_t>(k), tab, wez, false, lista, u_.separator);
    };
    const auto liczba = [&](const std::string& t) { return parse_real_any(t).value_or(0); };
    const std::string wezly = " " + w.wez;
    std::string T;
    if (ob == "szafka" || ob == "szafkb") T = tekst("msg_MatGasBox", "Szafka gazowa");
    if (ob == "rynna") T = nazwa("msg_MatGutter", "Rynna dn %s mm", {param(0, 2)});
    if (ob == "grupa") {
      std::vector<std::string> kody;
      for (const std::string& k : podziel(param(0, 1), ';'))
        if (!k.empty()) kody.push_back(k);
      for (std::size_t j = 0; j < kody.size(); ++j) {
        std::string r;
        if (kody[j] == "wod") r = nazwa("msg_MatWaterMeter", "Wodomierz %g mm", {d});
        if (kody[j] == "zas") r = nazwa("msg_MatDamper", "Zasuwa %g mm", {d});
        if (kody[j] == "z") r = nazwa("msg_MatValve", "Zawór %g mm", {d});
        if (kody[j] == "zz") r = nazwa("msg_MatNonReturnValve", "Zawór zwrotny %g mm", {d});
        if (j + 1 < kody.size()) {
          if (!r.empty()) dodaj(tab, r, szt, "a", 1, 0, wezly, 0);
        } else {
          T = r;
        }
      }
    }
    if (ob == "zestaw wodomierzowy" || ob == "wejscie do budynku") {
      const double dw = i + 1 == n && i > 0 ? std::min(o.wezly[i - 1].fi.s1, o.wezly[i - 1].fi.s2) : d;
      T = nazwa("msg_MatWaterMeterSet", "Zestaw wodomierzowy %g mm", {dw});
    }
    const double fi1 = fi(o, static_cast<long>(i), Strona::s1);
    if (ob == "rurociąg")
      T = nazwa("msg_MatBranch", "Nawiertka %g mm / %g mm", {std::max(liczba(param(0, 1)), fi1), fi1});
    if (ob == "nawiertka")
      T = nazwa("msg_MatClampSaddle", "Nawiertka z zasuwą %g mm / %g mm", {std::max(liczba(param(0, 1)), fi1), fi1});
    if (ob == "kolano")
      T = w.kat != 0 ? nazwa("msg_MatElbow", "Kolano %g mm, kąt %g°", {d, std::fabs(w.kat)})
                     : nazwa("msg_MatElbowWithoutAngle", "Kolano %g mm", {d});
    if (ob == "pion") pion(tab, wez);
    if (ob == "trójnik") T = trojnik(tab, wez);
    if (ob == "przejscie" || ob.empty()) T = przejscie(tab, wez, ob == "przejscie");
    if (ob == "zasuwa") T = nazwa("msg_MatDamper", "Zasuwa dn %g mm", {d});
    if (ob == "zdroj") T = tekst("msg_MatStreetWaterPump", "Zdrój uliczny");
    // A reservoir is built and priced as any other object of the network.
    if (ob == "zbiornikw") T = tekst("msg_MatReservoir", "Zbiornik wodny");
    if (ob == "odpowietrznik") T = nazwa("msg_MatDeaerator", "Odpowietrznik dn %g mm", {d});
    if (ob == "spust") T = nazwa("msg_MatDrainValve", "Zawór spustowy dn %g mm", {d});
    if (ob == "zawor") T = nazwa("msg_MatValve", "Zawór dn %g mm", {d});
    if (zawiera(ob, "hydrant")) {
      const std::string odg = param(1, 1) == "1" ? tekst("msg_MatBranchHydrant", "na odgałęzieniu") : std::string();
      if (ob == "hydrant nadz.")
        T = nazwa("msg_MatGroundHydrant", "Hydrant nadziemny %s mm %s", {param(0, 1), odg});
      if (ob == "hydrant podz.")
        T = nazwa("msg_MatUndergroundHydrant", "Hydrant podziemny %s mm %s", {param(0, 1), odg});
    }
    if (!T.empty()) dodaj(tab, T, kpl, "a", 1, 0, wezly, 0);
  }
}

void Zestawienie::pion(std::uint16_t tab, std::uint16_t i) {
  const std::size_t n = p_.odcinki[tab].wezly.size();
  const auto param = [&](int k) { return wyciag_var(p_, static_cast<std::int8_t>(k), tab, i, false, 1, u_.separator); };
  const double d = parse_real_any(param(0)).value_or(0);
  const std::string wezly = " " + p_.odcinki[tab].wezly[i].wez;
  const auto wiersz = [&](const std::string& t, double ilosc = 1, std::uint8_t jedn = kpl) {
    dodaj(tab, t, jedn, "a", ilosc, 0, wezly, 0);
  };
  if (param(4) == "1") wiersz(nazwa("msg_VentCowl", "Wywiewka %g mm", {d}));
  if (param(3) == "1") wiersz(nazwa("msg_Roof", "Przejście dachowe dla pionu %g mm", {d}));
  const bool galaz = param(6) == "1" || (i != 0 && i + 1u != n);
  const std::string trojnik = tekst("msg_MatPipeTee", "Trójnik");
  if (param(5) == "1") {
    if (galaz) {
      wiersz(nazwa("msg_MatElbow", "Kolano %g mm, %g°", {d, 45.0}));
      wiersz(nazwa_wiersza(trojnik + " %g mm, %g°", {d, 45.0}, u_.separator));
    } else {
      wiersz(nazwa("msg_MatElbow", "Kolano %g mm, %g°", {d, 45.0}), 2);
    }
  } else if (galaz) {
    wiersz(nazwa_wiersza(trojnik + " %g mm", {d}, u_.separator));
  } else {
    wiersz(nazwa("msg_MatElbow", "Kolano %g mm, %g°", {d, 90.0}));
  }
  wiersz(nazwa("msg_Stack", "Pion %g mm", {d}), parse_real_any(param(1)).value_or(0), metr);
}

std::string Zestawienie::trojnik(std::uint16_t tab, std::uint16_t i) {
  wezel& w = p_.odcinki[tab].wezly[i];
  if (w.zliczony != 0) return {};
  const std::string p0 = wyciag_var(p_, 0, tab, i, true, 1, u_.separator);
  std::string T = tekst("msg_MatPipeTee", "Trójnik");
  T += p0.empty() ? nazwa_wiersza(" %g mm", {w.fi.s1}, u_.separator)
                  : nazwa_wiersza(" %s mm / %g mm", {p0, w.fi.s1}, u_.separator);
  w.zliczony = 1;
  if (w.wez.empty()) return T;
  const std::string nazwa_w = w.wez;
  for (std::size_t t = 0; t < p_.odcinki.size(); ++t) {
    if (t == tab) continue;
    odcinek& o = p_.odcinki[t];
    if (o.wezly.empty()) continue;
    wezel& pierwszy = o.wezly.front();
    wezel& ostatni = o.wezly.back();
    if (pierwszy.obiekt == "trójnik" && pierwszy.wez == nazwa_w && pierwszy.zliczony == 0) {
      T += nazwa_wiersza(" / %g mm", {pierwszy.fi.s1}, u_.separator);
      pierwszy.zliczony = 1;
      break;
    }
    if (ostatni.obiekt == "trójnik" && ostatni.wez == nazwa_w && ostatni.zliczony == 0) {
      T += nazwa_wiersza(" / %g mm", {fi(o, static_cast<long>(o.wezly.size()) - 2, Strona::s1)}, u_.separator);
      ostatni.zliczony = 1;
      break;
    }
  }
  return T;
}

std::string Zestawienie::przejscie(std::uint16_t tab, std::uint16_t i, bool jawne) {
  const auto& wz = p_.odcinki[tab].wezly;
  const wezel& w = wz[i];
  const wezel* poprz = i > 0 ? &wz[i - 1u] : nullptr;
  const double d = std::min(w.fi.s1, w.fi.s2);
  const double dp = poprz ? std::min(poprz->fi.s1, poprz->fi.s2) : d;
  const bool ten_material = !poprz || w.mat == poprz->mat;
  const bool ta_srednica = !poprz || d == dp;
  const std::string m = ten_material ? w.mat : poprz->mat + "/" + w.mat;
  if (ten_material && ta_srednica)
    return jawne ? nazwa("msg_Transition", "Przejście %s %g mm", {m, d}) : std::string();
  if (ten_material) return nazwa("msg_Reducer", "Redukcja %s %g/%g mm", {m, dp, d});
  if (ta_srednica) return nazwa("msg_Transition", "Przejście %s %g mm", {m, d});
  return nazwa("msg_TransitionVariousDiameters", "Przejście %s %g/%g mm", {m, dp, d});
}

// Adds a profile's rows to a project list: by name and kind, so that a pump
// station is never counted as a manhole of the same size and height; rows of
// nodes already counted through another profile add no quantity, whatever
// kind that profile gave them.
void scal(std::vector<mat_stat>& cel, const std::vector<mat_stat>& zrodlo) {
  for (const mat_stat& r : zrodlo) {
    auto it = cel.end();
    if (!r.adds.wezly.empty())
      it = std::find_if(cel.begin(), cel.end(), [&](const mat_stat& c) {
        return c.main.nazwa == r.main.nazwa && zawiera_wezly(c.adds.wezly, r.adds.wezly);
      });
    if (it == cel.end())
      it = std::find_if(cel.begin(), cel.end(), [&](const mat_stat& c) {
        return c.main.nazwa == r.main.nazwa && c.adds.typ == r.adds.typ;
      });
    if (it == cel.end()) {
      cel.push_back(r);
      continue;
    }
    if (r.adds.wezly.empty() || !zawiera_wezly(it->adds.wezly, r.adds.wezly)) {
      it->main.ilosc += r.main.ilosc;
      it->main.par1 += r.main.par1;
    }
    it->adds.wezly += r.adds.wezly;
  }
}

void Zestawienie::listy_projektu() {
  projekt& pr = p_.biezacy_projekt;
  pr.materialy.clear();
  for (const odcinek& o : p_.odcinki)
    if (o.rysuj != 0) scal(pr.materialy, o.materialy);
  for (auto& l : pr.materialy_sieci) l.clear();
  for (const odcinek& o : p_.odcinki) {
    if (o.rysuj == 0) continue;
    // A letter outside the seven network types counts as "other".
    const std::size_t idx = std::min<std::size_t>(getflowindex(o.networktype), pr.materialy_sieci.size() - 1);
    scal(pr.materialy_sieci[idx], o.materialy);
  }
}

}  // namespace

std::string nazwa_wiersza(std::string_view wzor, std::initializer_list<ArgumentJezyka> argumenty, char separator) {
  // "%f" and "%g" without a precision are given the list's own: two decimals
  // and fifteen digits.
  std::string w;
  w.reserve(wzor.size() + 8);
  for (std::size_t i = 0; i < wzor.size(); ++i) {
    w += wzor[i];
    if (wzor[i] != '%') continue;
    if (i + 1 < wzor.size() && wzor[i + 1] == '%') {
      w += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < wzor.size() && (wzor[j] == '-' || (wzor[j] >= '0' && wzor[j] <= '9'))) ++j;
    if (j < wzor.size() && (wzor[j] == 'f' || wzor[j] == 'g')) {
      w.append(wzor.substr(i + 1, j - i - 1));
      w += wzor[j] == 'f' ? ".2f" : ".15g";
      i = j;
    }
  }
  return formatuj_jezyk(w, argumenty, separator);
}

std::size_t czy_juz_jest_w_zestawieniu_materialow(ProjectContext& program, std::uint16_t tab, std::string_view mat_,
                                                  std::uint8_t jedn_, std::string_view typ_, double ilosc_,
                                                  double par1_, std::string_view wez_, std::int32_t idx) {
  if (tab >= program.odcinki.size()) throw std::out_of_range("Profil poza zakresem");
  auto& lista = program.odcinki[tab].materialy;
  std::size_t k = lista.size();
  if (typ_ != "s")
    for (std::size_t j = lista.size(); j-- > 0;)
      if (lista[j].main.nazwa == mat_ && lista[j].main.kod == idx) {
        k = j;
        break;
      }
  if (k == lista.size()) {
    mat_stat r;
    r.main.nazwa = mat_;
    r.main.jedn = jedn_;
    r.main.kod = idx;
    r.adds.typ = typ_;
    lista.push_back(std::move(r));
  }
  mat_stat& r = lista[k];
  r.main.ilosc += ilosc_;
  r.main.par1 += par1_;
  r.adds.wezly += wez_;
  return k;
}

std::size_t czy_juz_jest_w_zestawieniu_materialow2(ProjectContext& program, const mat_main& mmain,
                                                   const mat_adds& madds, std::uint16_t tab) {
  if (tab >= program.odcinki.size()) throw std::out_of_range("Profil poza zakresem");
  auto& lista = program.odcinki[tab].materialy;
  if (madds.typ != "s")
    for (std::size_t j = 0; j < lista.size(); ++j)
      if (lista[j].main.nazwa == mmain.nazwa && lista[j].main.kod == mmain.kod) {
        lista[j].main.ilosc += mmain.ilosc;
        lista[j].main.par1 += mmain.par1;
        return j;
      }
  lista.push_back({mmain, madds});
  return lista.size() - 1;
}

double wys_studz(const ProjectContext& program, std::uint16_t tab, std::uint16_t i, char separator) {
  if (tab >= program.odcinki.size() || i >= program.odcinki[tab].wezly.size())
    throw std::out_of_range("Węzeł poza zakresem");
  const wezel& w = program.odcinki[tab].wezly[i];
  const std::string obiekt = male_litery(w.obiekt);
  const double s1 = wyc_kol_komory(w.kom, w.var, obiekt, "s1", separator);
  const double s2 = wyc_kol_komory(w.kom, w.var, obiekt, "s2", separator);
  const double dno_min = std::min(w.dno.s1, w.dno.s2);
  const double dno = std::min(s1 != s2 ? s2 : dno_min, dno_min);
  return std::max(0.0, std::max(w.terp_obl.s1, w.terp_obl.s2) - dno);
}

std::uint8_t ile_koncowych_studz(const UstawieniaIlosci& u) {
  std::uint8_t n = 0;
  for (int r = 0; r < u.ilosc_drenow && r < static_cast<int>(u.studzienki_koncowe.size()); ++r)
    if (u.studzienki_koncowe[static_cast<std::size_t>(r)]) ++n;
  return n;
}

Point3D przepad(const ProjectContext& program, std::uint16_t tab, std::uint16_t i, std::int32_t rz_auto,
                int mnoznik_spadku) {
  if (tab >= program.odcinki.size() || i >= program.odcinki[tab].wezly.size())
    throw std::out_of_range("Węzeł poza zakresem");
  const auto& wz = program.odcinki[tab].wezly;
  const wezel& w = wz[i];
  if (w.obiekt != "sump") return {};
  const double dno = rz_auto / 1000.0;
  if (i > 0 && w.dno.s1 > dno && wz[i - 1u].spad * mnoznik_spadku > 0) return {wz[i - 1u].fi.s1, w.dno.s1 - dno, 0};
  return {w.fi.s1, w.dno.s2 - dno, 0};
}

std::vector<std::pair<std::size_t, std::int64_t>> podzial_na_sztangi(double dlugosc_mm,
                                                                     const std::vector<std::int64_t>& sztangi,
                                                                     RoundingMode zaokraglanie) {
  std::vector<std::pair<std::size_t, std::int64_t>> wynik;
  // The usable lengths, shortest first, each with its position in the list.
  std::vector<std::pair<std::int64_t, std::size_t>> L;
  for (std::size_t k = 0; k < sztangi.size(); ++k)
    if (sztangi[k] > 0) L.emplace_back(sztangi[k], k);
  if (L.empty()) return wynik;
  std::stable_sort(L.begin(), L.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto runda = [&](double x) { return round_to_int64(x, zaokraglanie).value_or(0); };
  const std::int64_t P = runda(dlugosc_mm);
  if (P <= 0) return wynik;
  // 1. Whole bars, longest first.
  std::vector<std::int64_t> c(L.size());
  std::int64_t J = P;
  for (std::size_t k = L.size(); k-- > 0;) {
    c[k] = J / L[k].first;
    J %= L[k].first;
  }
  // 2. The length to cover: the section itself, or the least length made of
  // the whole bars down to one length plus one more bar of it.
  std::int64_t B = P;
  if (J != 0) {
    std::int64_t S = 0;
    B = std::numeric_limits<std::int64_t>::max();
    for (std::size_t k = L.size(); k-- > 0;) {
      S += L[k].first * c[k];
      B = std::min(B, S + L[k].first);
    }
  }
  // 3. The bars of that length.
  J = B;
  for (std::size_t k = L.size(); k-- > 0;) {
    const std::int64_t l = L[k].first;
    std::int64_t n = k == 0 ? (J + l - 1) / l : J / l;
    if ((n > 0 || k == 0) && J > 0) {
      n = std::max<std::int64_t>(n, 1);
      wynik.emplace_back(L[k].second, n);
      J = k == 0 ? 0 : J % l;
    }
  }
  return wynik;
}

void zestawienie_materialow(ProjectContext& program, int tab, const UstawieniaIlosci& u) {
  Zestawienie(program, tab, u).run();
}

}  // namespace zen

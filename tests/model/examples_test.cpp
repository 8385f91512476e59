// The example projects of examples/: made here through the program's own
// operations (node insertion, cell edits by column key, recalculation, flow
// totals, save), so that they are what the program writes. With the variable
// ZEN_UPDATE_EXAMPLES set, the test writes them into examples/ again:
//   ZEN_UPDATE_EXAMPLES=1 build/tests/zen_core_tests --gtest_filter='Examples.*'
#include "mainwindow/node_commands.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/flows.h"
#include "model/node_columns.h"
#include "model/node_ops.h"
#include "model/ordinate_queries.h"
#include "model/project.h"
#include "model/recalc.h"
#include "objects/object_file.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace zen::model_examples_test {
namespace {

struct Przyklad {
  test::TestProgram t;
  Program& p = t.p();
  Przyklad() { p.Form1->FormShow(); }

  // A cell edit of the node grid: the value into the node by its column key,
  // then the recalculation from that column.
  void wpisz(std::uint16_t wez, std::string_view klucz, const std::string& tekst) {
    wartosc_kolumny v;
    static const std::map<std::string_view, bool> pary = {{"ter", true}, {"dno", true}, {"zag", true},
                                                          {"fi", true},  {"terp", true}, {"szer", true}};
    if (klucz == "mat" || klucz == "obiekt" || klucz == "kom" || klucz == "wez") {
      v.typ = wartosc_kolumny::rodzaj::tekst;
      v.tekst = tekst;
    } else {
      const std::size_t ukosnik = tekst.find('/');
      const double s1 = parse_real_any(tekst.substr(0, ukosnik)).value();
      const double s2 = ukosnik == std::string::npos ? s1 : parse_real_any(tekst.substr(ukosnik + 1)).value();
      v.typ = pary.contains(klucz) ? wartosc_kolumny::rodzaj::para : wartosc_kolumny::rodzaj::liczba;
      v.para = {s1, s2};
    }
    const std::uint16_t tab = p.biezacy_odcinek;
    // The grid stores the entered ordinates; the column write sets those in force.
    static const std::map<std::string_view, dwie_wart zen::wezel::*> wpisane = {
        {"ter", &zen::wezel::ter}, {"terp", &zen::wezel::terp}, {"lin", &zen::wezel::lin},
        {"lin2", &zen::wezel::lin2}};
    if (const auto it = wpisane.find(klucz); it != wpisane.end())
      p.odcinki[tab].wezly[wez].*(it->second) = v.para;
    else
      ASSERT_TRUE(zapisz_kolumne(p, tab, wez, klucz, v)) << klucz;
    przelicz(p, tab, false, pozycja_kolumny(p, klucz));
  }
  // Appends a node to the current profile and types its cells, in the order given.
  void nowy_wezel(const std::vector<std::pair<std::string_view, std::string>>& komorki) {
    wstaw(p, true);
    const auto wez = static_cast<std::uint16_t>(p.odcinki[p.biezacy_odcinek].wezly.size() - 1);
    for (const auto& [klucz, tekst] : komorki) wpisz(wez, klucz, tekst);
  }
  void profil(const std::string& nazwa, char16_t typ, std::uint8_t stala, std::uint8_t stala_odleglosci) {
    if (!p.odcinki[p.biezacy_odcinek].wezly.empty())
      p.biezacy_odcinek = prof_kreator(p, static_cast<std::int16_t>(p.odcinki.size() - 1), nazwa, true, true);
    odcinek& o = p.odcinki[p.biezacy_odcinek];
    o.nazwa = nazwa;
    o.networktype = typ;
    o.stala = stala;
    o.stala_odleglosci = stala_odleglosci;
    o.rysuj = 1;
  }
  // What a drawing runs first: the flow totals, then every profile; then the
  // placed entries follow their nodes as their editors keep them, and the
  // crossings get the pipe's invert where they lie.
  void przelicz_wszystko() {
    przelicz_przeplywy(p);
    for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
      const auto tab = static_cast<std::uint16_t>(t);
      if (p.odcinki[t].wezly.size() > 1) przelicz(p, tab, true, wszystkie_kolumny);
      odcinek& o = p.odcinki[t];
      const auto odl = [&o](std::uint16_t id) {
        for (const zen::wezel& w : o.wezly)
          if (w.id == id) return w.odl;
        return 0.0;
      };
      for (kolizja& k : o.kolizje) {
        k.odl_wezla = odl(k.wezel_id);
        k.rzedna_przewodu = rzedna_dna(p, k.odl_wezla + k.odleglosc, tab).x;
      }
      for (oslonowa& r : o.oslonowe) r.odl_wezla = odl(r.wezel_id);
      for (teren_opis& te : o.opisy_terenu) te.odl_wezla = odl(te.wezel_id);
      for (granica_opis& g : o.granice) g.odl_wezla = odl(g.wezel_id);
    }
  }
  std::string zapisz(const std::string& nazwa) {
    const std::string plik = t.home.file(nazwa);
    p.plik_projektu = plik;
    EXPECT_TRUE(p.Form1->a_ProjectSaveExecute());
    return plik;
  }
};

void opis(Program& p, const std::string& inwestycja, const std::string& obiekt) {
  projekt_dane& d = p.biezacy_projekt.dane;
  d.inwestor = "Gmina Leśna Dolina";
  d.inor_miejscowosc = "Leśna Dolina";
  d.inor_kod = "58-120";
  d.inor_poczta = "Leśna Dolina";
  d.obiekt = obiekt;
  d.inwestycja = inwestycja;
  d.miejscowosc = "Leśna Dolina";
  d.kod = "58-120";
  d.poczta = "Leśna Dolina";
  d.gmina = "Leśna Dolina";
  d.dzialka = "214/3, 215, 219/1";
  d.branza = "sanitarna";
  d.nr_zlecenia = "ZP/17/2025";
  d.data = "2025-04-14";
}

// A sanitary sewer line of six manholes along ul. Leśna: chainages, terrain and inverts
// typed, slopes and depths computed; a gas crossing, a casing pipe under the
// road, plot boundaries and a terrain description; the project's manholes.
void kanalizacja(Przyklad& x) {
  opis(x.p, "Kanalizacja sanitarna ul. Leśnej", "sieć kanalizacji sanitarnej");
  x.profil("Kanał K1", u'd', 0, 1);
  const struct {
    const char* odl;
    const char* ter;
    const char* dno;
    const char* flow;
  } w[] = {{"0", "112.40", "110.35", "0.8"},   {"42.5", "112.15", "110.12", "1.2"},
           {"85", "111.80", "109.88", "0.6"},  {"121.3", "111.62", "109.69", "1.5"},
           {"160", "111.30", "109.47", "0.9"}, {"198.7", "110.95", "109.25", "0"}};
  for (std::size_t i = 0; i < std::size(w); ++i)
    x.nowy_wezel({{"odl", w[i].odl}, {"ter", w[i].ter}, {"dno", w[i].dno}, {"fi", "200"}, {"mat", "PVC-U SN8"},
             {"obiekt", "sump"}, {"wez", "S" + std::to_string(i + 1)}, {"flow", w[i].flow}});
  x.wpisz(5, "kom", "włączenie do kolektora");
  odcinek& o = x.p.odcinki[0];
  kolizja gaz;
  gaz.wezel_id = o.wezly[1].id;
  gaz.odleglosc = 12.5;
  gaz.medium = "gazociąg";
  gaz.opis = "gaz śr/c PE 110";
  gaz.rzedna_dna = 111.05;
  gaz.srednica = 110;
  gaz.zaglebienie = 1.1;
  o.kolizje.push_back(gaz);
  oslonowa rura;
  rura.wezel_id = o.wezly[3].id;
  rura.odleglosc = 6;
  rura.dlugosc = 12;
  rura.srednica = 400;
  rura.material = "stal";
  rura.typ = "rura ochronna";
  rura.opis = "przejście pod drogą gminną";
  o.oslonowe.push_back(rura);
  teren_opis droga;
  droga.wezel_id = o.wezly[3].id;
  droga.odleglosc = 4;
  droga.dlugosc = 16;
  droga.opis = "droga asfaltowa";
  droga.skrot = "DA";
  droga.kreskowanie = "brak";
  o.opisy_terenu.push_back(droga);
  for (const auto& [wez, odleglosc, lewa, prawa] :
       {std::tuple{1, 20.0, "dz. 214/3", "dz. 215"}, std::tuple{3, 18.0, "dz. 215", "dz. 219/1"}}) {
    granica_opis g;
    g.wezel_id = o.wezly[static_cast<std::size_t>(wez)].id;
    g.odleglosc = odleglosc;
    g.opis_lewy = lewa;
    g.opis_prawy = prawa;
    o.granice.push_back(g);
  }
  // Every manhole is the starter library's concrete DN1000 one, read from its
  // shipped object file as the insert menu reads it, bound to its node.
  const auto studnia = wczytaj_plik_obiektu(std::string(ZEN_SOURCE_DATA_DIR) +
                                            "/config/objects/studzienki/studnia-betonowa-dn1000.zeo");
  ASSERT_TRUE(studnia.has_value());
  for (std::size_t i = 0; i < o.wezly.size(); ++i) {
    PlikObiektu plik = *studnia;
    mat_studzienka s;
    obiekt_roboczy_t roboczy;
    czytaj_dane_studzienka(plik, s, roboczy, WezelObiektu{o.wezly[i].wez, o.wezly[i].id});
    EXPECT_TRUE(plik.ostrzezenia.empty());
    s.inlets = std::to_string(o.idp) + "|" + std::to_string(o.wezly[i].id) + "\x1e";
    x.p.biezacy_projekt.studzienki_projektu.push_back(s);
  }
  x.przelicz_wszystko();
}

// A water main of two connected profiles: the main "Magistrala" and a branch
// that starts at the main's node W3, where a tee stands; the main fed from a
// reservoir at W1; section lengths and depths typed, chainages and inverts
// computed; hydrants, a gate valve, and the pipe system of the project.
void wodociag(Przyklad& x) {
  opis(x.p, "Sieć wodociągowa Leśna Dolina – etap II", "sieć wodociągowa");
  x.p.biezacy_projekt.dane.branza = "sanitarna – wodociągi";
  // The project's pipe system is the starter library's, as "Dodaj..." of the
  // pipe systems window takes it.
  auto system = wczytaj_plik_obiektu(std::string(ZEN_SOURCE_DATA_DIR) + "/config/objects/rury/pe100-sdr17.zeo");
  ASSERT_TRUE(system.has_value());
  mat_rura_typosz pe;
  obiekt_roboczy_t roboczy;
  czytaj_dane_typosz(*system, pe, roboczy, std::nullopt, ',');
  EXPECT_TRUE(system->ostrzezenia.empty());
  pe.main.kod = 1;
  x.p.biezacy_projekt.typoszeregi.push_back(pe);

  x.profil("Magistrala", u'w', 1, 0);
  x.p.odcinki[0].main_typosz_id = 1;
  const struct {
    const char* ter;
    const char* dlug;
    const char* obiekt;
    const char* flow;
  } m[] = {{"121.80", "55", "zbiornikW", "0"},       {"121.35", "61.5", "", "0.4"},
           {"120.90", "48", "trójnik", "0"},         {"120.42", "70", "hydrant nadz.", "0"},
           {"119.95", "0", "zasuwa", "0.6"}};
  for (std::size_t i = 0; i < std::size(m); ++i)
    x.nowy_wezel({{"ter", m[i].ter}, {"dlug", m[i].dlug}, {"zag", "1.6"}, {"fi", "160"}, {"mat", "PE100 SDR17"},
             {"obiekt", m[i].obiekt}, {"wez", "W" + std::to_string(i + 1)}, {"flow", m[i].flow}});
  x.p.odcinki[0].wezly[3].var = "80|";

  x.profil("Odgałęzienie ul. Polna", u'w', 1, 0);
  x.p.odcinki[1].main_typosz_id = 1;
  x.p.odcinki[1].startAngle = 90;  // the branch leaves the main at a right angle
  const struct {
    const char* ter;
    const char* dlug;
    const char* wez;
    const char* obiekt;
    const char* flow;
  } b[] = {{"120.90", "42", "W3", "trójnik", "0"},
           {"121.75", "38", "P1", "", "0.5"},
           {"122.60", "0", "P2", "hydrant nadz.", "0.3"}};
  for (const auto& w : b)
    x.nowy_wezel({{"ter", w.ter}, {"dlug", w.dlug}, {"zag", "1.5"}, {"fi", "110"}, {"mat", "PE100 SDR17"},
             {"obiekt", w.obiekt}, {"wez", w.wez}, {"flow", w.flow}});
  x.p.odcinki[1].wezly[2].var = "80|";
  kolizja kabel;
  kabel.wezel_id = x.p.odcinki[1].wezly[1].id;
  kabel.odleglosc = 9;
  kabel.medium = "kabel energetyczny";
  kabel.opis = "kabel nN w rurze osłonowej";
  kabel.rzedna_dna = 121.0;
  kabel.srednica = 110;
  kabel.zaglebienie = 0.75;
  x.p.odcinki[1].kolizje.push_back(kabel);
  x.p.biezacy_odcinek = 0;
  x.przelicz_wszystko();
}

const std::vector<std::pair<std::string, std::function<void(Przyklad&)>>>& przyklady() {
  static const std::vector<std::pair<std::string, std::function<void(Przyklad&)>>> lista = {
      {"kanalizacja-ul-lesna.zen", kanalizacja}, {"wodociag-dwa-profile.zen", wodociag}};
  return lista;
}

TEST(Examples, AreMadeByTheProgramAndReadBackAsWritten) {
  const char* odswiez = std::getenv("ZEN_UPDATE_EXAMPLES");
  for (const auto& [nazwa, buduj] : przyklady()) {
    SCOPED_TRACE(nazwa);
    Przyklad x;
    buduj(x);
    EXPECT_TRUE(x.t.fakes.messages.asked.empty());
    const std::string plik = x.zapisz(nazwa);
    std::string tekst;
    ASSERT_TRUE(platform::read_file(plik, tekst));

    Przyklad y;
    ASSERT_TRUE(y.p.Form1->otworz(plik, false));
    EXPECT_EQ(y.p.odcinki.size(), x.p.odcinki.size());
    std::string znowu;
    ASSERT_TRUE(platform::read_file(y.zapisz("znowu.zen"), znowu));
    EXPECT_EQ(znowu, tekst);

    if (odswiez != nullptr && *odswiez != '\0') {
      const std::filesystem::path cel = std::filesystem::path(ZEN_SOURCE_DATA_DIR) / ".." / "examples" / nazwa;
      std::filesystem::create_directories(cel.parent_path());
      ASSERT_TRUE(platform::write_file_atomic(cel.string(), tekst));
    }
  }
}

TEST(Examples, TheConnectedWaterMainCarriesTheBranchFlow) {
  Przyklad x;
  wodociag(x);
  const odcinek& magistrala = x.p.odcinki.at(0);
  const odcinek& galaz = x.p.odcinki.at(1);
  // The branch's total enters the main where it starts, at W3, and the main's
  // total at its start holds every flow.
  EXPECT_DOUBLE_EQ(galaz.wezly.at(0).sflow, 0.8);
  EXPECT_DOUBLE_EQ(magistrala.wezly.at(2).doplyw, 0.8);
  EXPECT_DOUBLE_EQ(magistrala.wezly.at(0).sflow, 1.8);
  // Chainages from the typed lengths, inverts from the typed depths.
  EXPECT_NEAR(galaz.wezly.at(2).odl, 80, 1e-9);
  EXPECT_NEAR(magistrala.wezly.at(1).dno.s1, 121.35 - 1.6, 1e-9);

  Przyklad k;
  kanalizacja(k);
  const odcinek& kanal = k.p.odcinki.at(0);
  // Slopes from the typed inverts and chainages; the totals grow downstream.
  EXPECT_NEAR(kanal.wezly.at(0).spad, 100 * (110.35 - 110.12) / 42.5, 1e-9);
  EXPECT_DOUBLE_EQ(kanal.wezly.at(5).sflow, 5.0);
}

}  // namespace
}  // namespace zen::model_examples_test

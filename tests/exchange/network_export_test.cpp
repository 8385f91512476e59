#include "exchange/network_export.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "support/files.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace zen::test {
namespace {

namespace fs = std::filesystem;

const std::string kDane = std::string(ZEN_TEST_DATA_DIR) + "/exchange/";

wezel& dodaj(odcinek& o, const std::string& nazwa, double teren, double dlug = 0, double fi = 0) {
  wezel w;
  w.id = static_cast<std::uint16_t>(o.wezly.size() + 1);
  w.wez = nazwa;
  w.ter_obl = {teren, teren};
  w.dlug = dlug;
  w.fi = {fi, fi};
  o.wezly.push_back(w);
  return o.wezly.back();
}

odcinek& profil(Program& p, char16_t typ, bool w_kierunku = true, bool rysuj = true) {
  odcinek& o = p.odcinki.emplace_back();
  o.idp = static_cast<std::uint16_t>(p.odcinki.size());
  o.networktype = typ;
  o.pl2r_wart = w_kierunku ? 1 : 0;
  o.rysuj = rysuj ? 1 : 0;
  return o;
}

class EksportTest : public ProfilTest {
protected:
  void SetUp() override {
    ProfilTest::SetUp();
    p.odcinki.clear();
  }
  UslugiEksportu uslugi;

  // Two water profiles joined at "J" (the second one against its node order),
  // a reservoir, a pump, the names "12" and "A12", an undrawn profile, and a
  // sewer against its node order with a manhole and the node "N2" whose
  // invert falls from 102.40 to 102.10 across it.
  void siec() {
    odcinek& a = profil(p, u'w');
    dodaj(a, "R1", 100.5, 120, 160).obiekt = "zbiornikW";
    wezel& n12 = dodaj(a, "12", 95.25, 80, 110);
    n12.flow = 1.5;
    n12.pompownia = 1;
    wezel& j = dodaj(a, "J", 94);
    j.flow = 2;
    j.doplyw = 0.5;
    odcinek& b = profil(p, u'w', false);
    dodaj(b, "J", 94, 60, 90).flow = 0.5;
    dodaj(b, "A12", 93).flow = 3;
    dodaj(profil(p, u'w', true, false), "X", 90);
    odcinek& k = profil(p, u'k', false);
    wezel& s1 = dodaj(k, "S1", 103.5, 30, 200);
    s1.obiekt = "sump";
    s1.obiekt_idx = 0;
    s1.dno = {101.5, 101.4};
    s1.sflow = 36;
    wezel& n2 = dodaj(k, "N2", 104, 25, 250);
    n2.dno = {102.4, 102.1};
    n2.sflow = 18;
    dodaj(k, "N3", 104.5).dno = {102.8, 102.8};
    mat_studzienka st;
    st.bottom_ordinate = 101000;
    p.biezacy_projekt.studzienki_projektu = {st};
    uslugi.poz_schematu = [](std::uint16_t t, std::uint16_t w) -> std::optional<std::pair<double, double>> {
      return std::pair{100.0 * t + w, 12.5 * w};
    };
  }

  // Compares with the stored file; ZEN_WRITE_GOLDEN=1 writes it afresh.
  void jak_wzorzec(const std::string& tekst, const std::string& nazwa) {
    if (std::getenv("ZEN_WRITE_GOLDEN") != nullptr) zapisz_plik(kDane + nazwa, tekst);
    EXPECT_EQ(tekst, bajty_pliku(kDane + nazwa)) << nazwa;
  }
};

TEST_F(EksportTest, GoldenFilesOfBothEngines) {
  siec();
  // The program's decimal separator is "," here; the files keep ".".
  p.okno_opcji->ustaw_separator(',');
  const WynikEksportu woda = tekst_epanet(p, uslugi);
  ASSERT_EQ(woda.blad, "");
  jak_wzorzec(woda.tekst, "siec.epanet.inp");
  const WynikEksportu kanal = tekst_swmm(p, uslugi);
  ASSERT_EQ(kanal.blad, "");
  jak_wzorzec(kanal.tekst, "siec.swmm.inp");
}

TEST_F(EksportTest, NoDrawnProfileOfTheKindWritesNothing) {
  siec();
  for (odcinek& o : p.odcinki)
    if (o.networktype == u'w') o.rysuj = 0;
  const std::string plik = t.home.file("woda.inp");
  const WynikEksportu w = create_epa_water(p, uslugi, plik);
  EXPECT_FALSE(w.zapisany);
  EXPECT_NE(w.blad.find("wodociągowej"), std::string::npos);
  EXPECT_FALSE(fs::exists(plik));
  p.odcinki[3].wezly.clear();
  EXPECT_NE(tekst_swmm(p, uslugi).blad, "");
}

TEST_F(EksportTest, NamesTheEnginesRefuseStopTheExport) {
  // Each name, and how the message shows it: a control character (which
  // splits an id too) in a visible form.
  for (const auto& [zla, widoczna] : std::vector<std::pair<std::string, std::string>>{
           {"W 1", "W 1"}, {"W;1", "W;1"}, {"W\"1", "W\"1"}, {std::string(32, 'x'), std::string(32, 'x')},
           {"W\x1E" "1", "W\\x1E1"}, {"W\t1", "W\\x091"}, {std::string("W\0" "1", 3), "W\\x001"}}) {
    p.odcinki.clear();
    odcinek& a = profil(p, u'w');
    dodaj(a, "R", 100, 10, 100).obiekt = "zbiornikw";
    dodaj(a, zla, 99);
    const std::string plik = t.home.file("zla.inp");
    const WynikEksportu w = create_epa_water(p, uslugi, plik);
    EXPECT_FALSE(w.zapisany) << widoczna;
    EXPECT_NE(w.blad.find(widoczna), std::string::npos) << w.blad;
    EXPECT_EQ(w.blad.find('\0'), std::string::npos);
    EXPECT_FALSE(fs::exists(plik));
  }
  // 31 characters pass; a link of two such names does not.
  p.odcinki.clear();
  odcinek& a = profil(p, u'w');
  dodaj(a, std::string(31, 'a'), 100).obiekt = "zbiornikw";
  EXPECT_EQ(tekst_epanet(p, uslugi).blad, "");
  a.wezly.front().dlug = 5;
  dodaj(a, "b", 99);
  EXPECT_NE(tekst_epanet(p, uslugi).blad.find(std::string(31, 'a') + "-b"), std::string::npos);
}

TEST_F(EksportTest, PipesWithoutLengthOrDiameterStopTheExport) {
  odcinek& a = profil(p, u'w');
  dodaj(a, "R", 100, 10, 0).obiekt = "zbiornikw";
  dodaj(a, "K", 99);
  EXPECT_NE(tekst_epanet(p, uslugi).blad.find("\"R-K\""), std::string::npos);
  a.wezly[0].fi = {100, 100};
  EXPECT_EQ(tekst_epanet(p, uslugi).blad, "");
  odcinek& k = profil(p, u'k', false);
  dodaj(k, "S", 100, 0, 200);
  dodaj(k, "T", 99);
  EXPECT_NE(tekst_swmm(p, uslugi).blad.find("\"T-S\""), std::string::npos);
}

TEST_F(EksportTest, RepeatedLinksAndReservoirNamesStayUnique) {
  for (int i = 0; i < 3; ++i) {
    odcinek& o = profil(p, u'w');
    dodaj(o, "A", 100, 10, 100).obiekt = i == 0 ? "ZbiornikW" : "";
    dodaj(o, "B", 99);
  }
  const std::string tekst = tekst_epanet(p, uslugi).tekst;
  EXPECT_NE(tekst.find("A-B\tA\tB"), std::string::npos);
  EXPECT_NE(tekst.find("A-B_2\tA\tB"), std::string::npos);
  EXPECT_NE(tekst.find("A-B_3\tA\tB"), std::string::npos);
  const std::size_t od = tekst.find("[JUNCTIONS]");
  const std::string junctions = tekst.substr(od, tekst.find("[PIPES]") - od);
  EXPECT_EQ(junctions.find("\r\nA\t"), std::string::npos);  // "A" is the reservoir
  EXPECT_NE(junctions.find("\r\nB\t99.00\t0.00\r\n"), std::string::npos);
}

TEST_F(EksportTest, UnconnectedManholeSitsAtTheNodesInvert) {
  odcinek& k = profil(p, u'd');
  wezel& s = dodaj(k, "S", 100, 10, 200);
  s.obiekt = "Sump";
  s.obiekt_idx = 0;
  s.dno = {98.5, 98.2};
  dodaj(k, "T", 99).dno = {98.1, 98.1};
  p.biezacy_projekt.studzienki_projektu.resize(1);  // bottom not yet computed
  const std::string tekst = tekst_swmm(p, uslugi).tekst;
  EXPECT_NE(tekst.find("\r\nS\t98.20\r\n"), std::string::npos);
  EXPECT_NE(tekst.find("S-T\tS\tT\t10.00\t0.013\t0.00\t0.00\t0.000000\r\n"), std::string::npos);
}

TEST_F(EksportTest, PumpFlagsAreRefreshedBeforeWriting) {
  odcinek& a = profil(p, u'w');
  dodaj(a, "R", 100, 10, 100).obiekt = "zbiornikw";
  dodaj(a, "P", 99, 10, 100);
  dodaj(a, "K", 98);
  int przebiegi = 0;
  uslugi.zestawienie_materialow = [&] {
    ++przebiegi;
    p.odcinki[0].wezly[1].pompownia = 1;
  };
  const std::string plik = t.home.file("pompa.inp");
  ASSERT_TRUE(create_epa_water(p, uslugi, plik).zapisany);
  EXPECT_EQ(przebiegi, 1);
  const std::string tekst = bajty_pliku(plik);
  EXPECT_NE(tekst.find("[PUMPS]\r\n;ID Node1 Node2 Properties\r\n;---------------------------------------------\r\n"
                   "P-K\tP\tK\tPOWER 100\r\n"),
            std::string::npos);
  EXPECT_EQ(tekst.find("P-K\tP\tK\t10.00"), std::string::npos);
  EXPECT_NE(tekst.substr(0, 3), "\xEF\xBB\xBF");  // no byte-order mark
}

TEST_F(EksportTest, AFileThatCannotBeWrittenIsReported) {
  siec();
  const WynikEksportu w = create_epa_swmm(p, uslugi, t.home.file("brak/folderu/plik.inp"));
  EXPECT_FALSE(w.zapisany);
  EXPECT_NE(w.blad, "");
}

enum class Silnik { epanet, swmm };

// The input rules of the two engines that the export must keep, each with
// what the engine answers a file that breaks it:
// - known sections and options, enough fields on a line, no blank inside a
//   field (EPANET Error 299 invalid section keyword, Error 201 syntax error;
//   SWMM ERROR 203 too few items, ERROR 205 invalid keyword);
// - ids of at most 31 characters without ";" or "\"" (EPANET Error 252
//   invalid ID name; SWMM reads the rest as a comment or a quoted name);
// - at least one source: a reservoir or a tank (EPANET Error 224 no tanks or
//   reservoirs in network), an outfall (SWMM ERROR 145 drainage system has no
//   acceptable outlet nodes);
// - no link leaves an outfall (SWMM ERROR 141 outfall has an outlet link);
// - every node joined through links to a source (EPANET Error 233 network has
//   unconnected nodes for a node without links, Error 110 cannot solve the
//   hydraulic equations for a part without a source; SWMM: a part without an
//   outfall keeps its inflow, in a closed loop ERROR 131 cyclic loops);
// - node ids unique among all node sections and link ids among all link
//   sections (EPANET Error 215 duplicate ID label; SWMM ERROR 207 duplicate ID name);
// - links between known nodes, [COORDINATES] and [XSECTIONS] lines only for
//   known objects (EPANET Error 203 undefined node; SWMM ERROR 209 undefined object);
// - every pipe or conduit of positive length (EPANET Error 202 illegal numeric
//   value; SWMM ERROR 111 invalid length for conduit), every pipe diameter and
//   conduit cross-section of positive size (EPANET Error 202; SWMM ERROR 119
//   invalid cross section), every conduit with a cross-section (SWMM ERROR 117
//   no cross section defined).
std::vector<std::string> naruszenia(const std::string& tekst, Silnik silnik) {
  const bool swmm = silnik == Silnik::swmm;
  // Fields a line of each section needs at least.
  const std::map<std::string, std::size_t> sekcje =
      swmm ? std::map<std::string, std::size_t>{{"[OPTIONS]", 2},  {"[JUNCTIONS]", 2}, {"[OUTFALLS]", 3},
                                                {"[CONDUITS]", 7}, {"[PUMPS]", 4},     {"[COORDINATES]", 3},
                                                {"[XSECTIONS]", 3}}
           : std::map<std::string, std::size_t>{{"[OPTIONS]", 2}, {"[RESERVOIRS]", 2}, {"[TANKS]", 7},
                                                {"[JUNCTIONS]", 2}, {"[PIPES]", 6},   {"[PUMPS]", 4},
                                                {"[COORDINATES]", 3}};
  const std::set<std::string> opcje =
      swmm ? std::set<std::string>{"FLOW_UNITS", "START_TIME", "END_TIME"} : std::set<std::string>{"UNITS"};
  const std::set<std::string> sekcje_wezlow =
      swmm ? std::set<std::string>{"[JUNCTIONS]", "[OUTFALLS]"} : std::set<std::string>{"[RESERVOIRS]", "[TANKS]", "[JUNCTIONS]"};
  const std::set<std::string> sekcje_zrodel =
      swmm ? std::set<std::string>{"[OUTFALLS]"} : std::set<std::string>{"[RESERVOIRS]", "[TANKS]"};
  const std::string sekcja_rur = swmm ? "[CONDUITS]" : "[PIPES]";
  std::vector<std::string> bledy;
  std::string sekcja;
  std::set<std::string> wezly, zrodla, polaczenia, kanaly, przekroje;
  std::vector<std::pair<std::string, std::string>> konce;
  std::vector<std::pair<std::string, std::string>> wspolrzedne;
  const auto dodatnia = [](const std::string& pole) {
    const auto v = parse_real(pole, '.');
    return v && *v > 0;
  };
  for_each_line(tekst, [&](std::string_view linia, int nr) {
    const std::string gdzie = "line " + std::to_string(nr) + ": ";
    if (linia.empty() || linia.front() == ';') return;
    if (linia.front() == '[') {
      sekcja = std::string(linia);
      if (!sekcje.contains(sekcja)) bledy.push_back(gdzie + "unknown section " + sekcja);
      return;
    }
    std::vector<std::string> pola;
    std::istringstream in{std::string(linia)};
    for (std::string p; in >> p;) pola.push_back(p);
    if (sekcja.empty() || !sekcje.contains(sekcja) || pola.size() < sekcje.at(sekcja)) {
      bledy.push_back(gdzie + "too few fields");
      return;
    }
    if (sekcja == "[OPTIONS]") {
      std::string klucz = pola[0];
      if (klucz.ends_with(':')) klucz.pop_back();
      if (!opcje.contains(klucz)) bledy.push_back(gdzie + "unknown option " + pola[0]);
      return;
    }
    const std::string& id = pola[0];
    if (id.size() > 31 || id.find_first_of(";\"") != std::string::npos) bledy.push_back(gdzie + "bad id " + id);
    if (std::count(linia.begin(), linia.end(), '\t') + 1 != static_cast<long>(pola.size()))
      bledy.push_back(gdzie + "blank inside a field");
    if (sekcje_wezlow.contains(sekcja) && !wezly.insert(id).second) bledy.push_back(gdzie + "node twice " + id);
    if (sekcje_zrodel.contains(sekcja)) zrodla.insert(id);
    if (sekcja == sekcja_rur || sekcja == "[PUMPS]") {
      if (!polaczenia.insert(id).second) bledy.push_back(gdzie + "link twice " + id);
      konce.emplace_back(pola[1], pola[2]);
    }
    if (sekcja == sekcja_rur) {
      kanaly.insert(id);
      if (!dodatnia(pola[3])) bledy.push_back(gdzie + "no length " + id);
      if (!swmm && !dodatnia(pola[4])) bledy.push_back(gdzie + "no diameter " + id);
    }
    if (sekcja == "[XSECTIONS]") {
      przekroje.insert(id);
      if (!dodatnia(pola[2])) bledy.push_back(gdzie + "no cross-section size " + id);
    }
    if (sekcja == "[COORDINATES]") wspolrzedne.emplace_back(gdzie, id);
  });
  for (const auto& [gdzie, id] : wspolrzedne)
    if (!wezly.contains(id)) bledy.push_back(gdzie + "coordinates of no node " + id);
  if (zrodla.empty()) bledy.push_back(swmm ? "no outfall" : "no reservoir or tank");
  std::map<std::string, std::vector<std::string>> sasiedzi;
  for (const auto& [a, b] : konce) {
    if (!wezly.contains(a) || !wezly.contains(b)) bledy.push_back("link to an unknown node " + a + " " + b);
    if (swmm && zrodla.contains(a)) bledy.push_back("a link leaves the outfall " + a);
    sasiedzi[a].push_back(b);
    sasiedzi[b].push_back(a);
  }
  // Links joined as a graph without direction: what no source reaches.
  std::set<std::string> osiagniete;
  std::vector<std::string> kolejka(zrodla.begin(), zrodla.end());
  while (!kolejka.empty()) {
    const std::string w = kolejka.back();
    kolejka.pop_back();
    if (!osiagniete.insert(w).second) continue;
    for (const std::string& s : sasiedzi[w]) kolejka.push_back(s);
  }
  for (const std::string& w : wezly)
    if (!osiagniete.contains(w)) bledy.push_back("no source reaches " + w);
  if (swmm && kanaly != przekroje) bledy.push_back("conduits and cross-sections differ");
  return bledy;
}

// The names of a section's lines, in order.
std::vector<std::string> nazwy_w_sekcji(const std::string& tekst, const std::string& naglowek) {
  std::vector<std::string> nazwy;
  bool w_sekcji = false;
  for_each_line(tekst, [&](std::string_view linia, int) {
    if (!linia.empty() && linia.front() == '[') w_sekcji = linia == naglowek;
    else if (w_sekcji && !linia.empty() && linia.front() != ';') nazwy.emplace_back(linia.substr(0, linia.find('\t')));
  });
  return nazwy;
}

TEST_F(EksportTest, SwmmFileKeepsTheFormatsRules) {
  siec();
  p.odcinki[3].wezly[1].pompownia = 1;
  // A second sewer repeating a link and a node of the first.
  odcinek& d = profil(p, u'd');
  dodaj(d, "N3", 104.5, 12, 160).dno = {102.8, 102.8};
  dodaj(d, "N2", 104).dno = {102.4, 102.1};
  const WynikEksportu w = tekst_swmm(p, uslugi);
  ASSERT_EQ(w.blad, "");
  EXPECT_EQ(naruszenia(w.tekst, Silnik::swmm), std::vector<std::string>{});
  EXPECT_NE(w.tekst.find("N2-S1\tN2\tS1\t*\r\n"), std::string::npos);
  EXPECT_NE(w.tekst.find("N3-N2_2\tN3\tN2\t12.00"), std::string::npos);
  // The rules themselves catch a broken file.
  EXPECT_EQ(naruszenia("[JUNCTIONS]\r\nA\t1\r\nA\t2\r\n[CONDUITS]\r\nC\tA\tZ\t1\t0.013\t0\t0\r\n[FOO]\r\n",
                       Silnik::swmm),
            (std::vector<std::string>{"line 3: node twice A", "line 6: unknown section [FOO]", "no outfall",
                                      "link to an unknown node A Z", "no source reaches A",
                                      "conduits and cross-sections differ"}));
}

// Each rule of the check on a small file that breaks only it.
TEST(EksportReguly, EachRuleCatchesTheFileThatBreaksIt) {
  const std::string woda = "[RESERVOIRS]\nR\t130\n[JUNCTIONS]\nA\t100\t1\n";
  const std::string rura = "[PIPES]\nR-A\tR\tA\t10\t100\t100\n";
  const std::string kanal = "[JUNCTIONS]\nA\t100\n[OUTFALLS]\nO\t99\tFREE\n[CONDUITS]\nA-O\tA\tO\t10\t0.013\t0\t0\t0\n";
  const std::string przekroj = "[XSECTIONS]\nA-O\tCIRCULAR\t0.2\t0\t0\t0\n";
  struct Przypadek {
    Silnik silnik;
    std::string tekst;
    std::string blad;  // empty: the file keeps every rule
  };
  const Przypadek przypadki[] = {
      {Silnik::epanet, woda + rura, ""},
      {Silnik::swmm, kanal + przekroj, ""},
      {Silnik::epanet, "[JUNCTIONS]\nA\t100\t1\nB\t99\t1\n[PIPES]\nA-B\tA\tB\t10\t100\t100\n", "no reservoir or tank"},
      {Silnik::swmm,
       "[JUNCTIONS]\nA\t100\nO\t99\n[CONDUITS]\nA-O\tA\tO\t10\t0.013\t0\t0\t0\n" + przekroj, "no outfall"},
      {Silnik::swmm, kanal + "O-A\tO\tA\t10\t0.013\t0\t0\t0\n" + przekroj + "O-A\tCIRCULAR\t0.2\t0\t0\t0\n",
       "a link leaves the outfall O"},
      {Silnik::epanet, woda + "B\t99\t1\n" + rura, "no source reaches B"},
      {Silnik::epanet, woda + "C\t98\t1\nD\t97\t1\n" + rura + "C-D\tC\tD\t10\t100\t100\n", "no source reaches C"},
      {Silnik::swmm, kanal + przekroj + "[PUMPS]\nA-O\tA\tO\t*\n", "line 10: link twice A-O"},
      {Silnik::epanet, woda + "R\t99\t1\n" + rura, "line 5: node twice R"},
      {Silnik::epanet, woda + rura + "A-Q\tA\tQ\t10\t100\t100\n", "link to an unknown node A Q"},
      {Silnik::epanet, woda + "[PIPES]\nR-A\tR\tA\t0.00\t100\t100\n", "line 6: no length R-A"},
      {Silnik::epanet, woda + "[PIPES]\nR-A\tR\tA\t10\t0\t100\n", "line 6: no diameter R-A"},
      {Silnik::swmm, kanal + "[XSECTIONS]\nA-O\tCIRCULAR\t0.00\t0\t0\t0\n", "line 8: no cross-section size A-O"},
      {Silnik::swmm, kanal, "conduits and cross-sections differ"},
      {Silnik::swmm, kanal + przekroj + "[COORDINATES]\nA\t1\t2\nZ\t1\t2\n", "line 11: coordinates of no node Z"},
      {Silnik::epanet, woda + rura + "[TIMES]\n", "line 7: unknown section [TIMES]"},
      {Silnik::epanet, "[OPTIONS]\nFLOW_UNITS CMS\n" + woda + rura, "line 2: unknown option FLOW_UNITS"},
      {Silnik::epanet, woda + "[PIPES]\nR-A\tR\tA\t10\n", "line 6: too few fields"},
      {Silnik::epanet, woda + "[PIPES]\nR-A\tR\tA\t10 100\t100\n", "line 6: blank inside a field"},
      {Silnik::epanet, "[RESERVOIRS]\nR\t130\n[JUNCTIONS]\n" + std::string(32, 'a') + "\t100\t1\n", "line 4: bad id"},
  };
  for (const Przypadek& p : przypadki) {
    const std::vector<std::string> bledy = naruszenia(p.tekst, p.silnik);
    if (p.blad.empty()) {
      EXPECT_EQ(bledy, std::vector<std::string>{}) << p.tekst;
      continue;
    }
    EXPECT_TRUE(std::any_of(bledy.begin(), bledy.end(),
                            [&](const std::string& b) { return b.starts_with(p.blad); }))
        << p.blad << " not among:\n" << ::testing::PrintToString(bledy) << "\nin\n" << p.tekst;
  }
}

// The water leaves a sewer network at each node that no conduit or pump
// leaves; every other node is a junction.
TEST_F(EksportTest, OutfallsAreTheNodesNoLinkLeaves) {
  struct Wezel {
    std::string nazwa;
    bool pompa = false;
  };
  struct Profil {
    std::vector<Wezel> wezly;
    bool w_kierunku = true;
  };
  struct Przypadek {
    std::string opis;
    std::vector<Profil> profile;
    std::vector<std::string> wyloty, studzienki;
  };
  const std::vector<Przypadek> przypadki = {
      {"one profile", {{{{"A1"}, {"A2"}, {"A3"}}}}, {"A3"}, {"A1", "A2"}},
      {"two profiles joined at a manhole",
       {{{{"M1"}, {"M2"}, {"M3"}}}, {{{"B1"}, {"M2"}}}},
       {"M3"},
       {"M1", "M2", "B1"}},
      {"a pump", {{{{"P1"}, {"P2", true}, {"P3"}}}}, {"P3"}, {"P1", "P2"}},
      {"a pump into the end", {{{{"P1"}, {"P2"}, {"P3", true}, {"P4"}}}}, {"P4"}, {"P1", "P2", "P3"}},
      {"a profile flowing right to left", {{{{"L1"}, {"L2"}, {"L3"}}, false}}, {"L1"}, {"L2", "L3"}},
      {"a branch ending in a separate outlet",
       {{{{"M1"}, {"M2"}, {"M3"}}}, {{{"M2"}, {"B2"}, {"B3"}}}},
       {"M3", "B3"},
       {"M1", "M2", "B2"}},
      {"a branch against its node order into the main line",
       {{{{"M1"}, {"M2"}, {"M3"}}}, {{{"M2"}, {"C2"}}, false}},
       {"M3"},
       {"M1", "M2", "C2"}},
  };
  for (const Przypadek& c : przypadki) {
    p.odcinki.clear();
    for (const Profil& pr : c.profile) {
      odcinek& o = profil(p, u'k', pr.w_kierunku);
      for (const Wezel& w : pr.wezly) {
        wezel& n = dodaj(o, w.nazwa, 100, 20, 200);
        n.dno = {98, 98};
        n.pompownia = w.pompa ? 1 : 0;
      }
    }
    const WynikEksportu w = tekst_swmm(p, uslugi);
    ASSERT_EQ(w.blad, "") << c.opis;
    EXPECT_EQ(nazwy_w_sekcji(w.tekst, "[OUTFALLS]"), c.wyloty) << c.opis;
    EXPECT_EQ(nazwy_w_sekcji(w.tekst, "[JUNCTIONS]"), c.studzienki) << c.opis;
    EXPECT_EQ(naruszenia(w.tekst, Silnik::swmm), std::vector<std::string>{}) << c.opis;
  }
}

// A water network whose nodes hold no reservoir gives the engine nothing to
// solve: the export says so and writes no file.
TEST_F(EksportTest, WaterNetworkWithoutReservoirWritesNoFile) {
  odcinek& a = profil(p, u'w');
  dodaj(a, "A", 100, 10, 100);
  dodaj(a, "B", 99);
  const std::string plik = t.home.file("bez_zrodla.inp");
  const WynikEksportu w = create_epa_water(p, uslugi, plik);
  EXPECT_FALSE(w.zapisany);
  EXPECT_NE(w.blad.find("zbiornikW"), std::string::npos) << w.blad;
  EXPECT_FALSE(fs::exists(plik));
  a.wezly[1].obiekt = "ZBIORNIKW";
  const WynikEksportu z = tekst_epanet(p, uslugi);
  ASSERT_EQ(z.blad, "");
  EXPECT_EQ(naruszenia(z.tekst, Silnik::epanet), std::vector<std::string>{});
}

// Every example project and every exchange fixture, exported as the main
// window's "Eksportuj..." exports it, gives files that keep the engines'
// rules, or is refused with its reason: no network of that kind, or no source
// of water.
TEST(EksportPrzykladow, EveryExampleAndFixtureKeepsTheEnginesRules) {
  std::vector<fs::path> projekty;
  for (const fs::path& folder : {fs::path(ZEN_SOURCE_DATA_DIR) / ".." / "examples", fs::path(kDane)})
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".zen") projekty.push_back(e.path());
  std::sort(projekty.begin(), projekty.end());
  ASSERT_GE(projekty.size(), 3u);
  std::map<Silnik, int> zapisane;
  for (const fs::path& zrodlo : projekty)
    for (const Silnik silnik : {Silnik::epanet, Silnik::swmm}) {
      const std::string gdzie = zrodlo.filename().string() + (silnik == Silnik::swmm ? " (SWMM)" : " (EPANET)");
      TestProgram t;
      t.p().Form1->FormShow();
      const std::string kopia = t.home.file(zrodlo.filename().string());
      fs::copy_file(zrodlo, kopia);
      ASSERT_TRUE(t.p().Form1->otworz(kopia, false)) << gdzie;
      t.fakes.messages.asked.clear();
      const std::string plik = t.home.file("eksport.inp");
      t.fakes.file_dialogs.save_answers.push_back(plik);
      t.fakes.file_dialogs.filter_answers.push_back(silnik == Silnik::epanet ? 0 : 1);
      t.p().Form1->mi_ExportClick();
      if (!fs::exists(plik)) {
        ASSERT_EQ(t.fakes.messages.asked.size(), 1u) << gdzie;
        const std::string& powod = t.fakes.messages.asked.front().text;
        EXPECT_TRUE(powod.find("nie ma węzłów") != std::string::npos || powod.find("zbiornikW") != std::string::npos)
            << gdzie << ": " << powod;
        EXPECT_EQ(t.p().Form1->Bar_SimpleText, "") << gdzie;
        continue;
      }
      ++zapisane[silnik];
      EXPECT_EQ(t.fakes.messages.asked.size(), 0u) << gdzie;
      EXPECT_EQ(naruszenia(bajty_pliku(plik), silnik), std::vector<std::string>{}) << gdzie;
    }
  EXPECT_GE(zapisane[Silnik::epanet], 1) << "no project gave an EPANET file";
  EXPECT_GE(zapisane[Silnik::swmm], 1) << "no project gave a SWMM file";
}

}  // namespace
}  // namespace zen::test

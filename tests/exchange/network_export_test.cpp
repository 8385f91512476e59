#include "exchange/network_export.h"

#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "support/files.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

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
  dodaj(a, std::string(31, 'a'), 100);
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

// The SWMM input rules the export must keep: known sections, enough fields
// per line, ids unique among nodes and among links, no blanks inside an id
// and at most 31 characters, every conduit with known end nodes and a cross-section.
std::vector<std::string> naruszenia_swmm(const std::string& tekst) {
  const std::map<std::string, std::size_t> sekcje = {{"[OPTIONS]", 2},   {"[JUNCTIONS]", 2}, {"[CONDUITS]", 7},
                                                    {"[PUMPS]", 4},     {"[COORDINATES]", 3}, {"[XSECTIONS]", 3}};
  const std::set<std::string> opcje = {"FLOW_UNITS", "START_TIME", "END_TIME"};
  std::vector<std::string> bledy;
  std::string sekcja;
  std::set<std::string> wezly, polaczenia, kanaly, przekroje;
  std::vector<std::pair<std::string, std::string>> konce;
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
    if (sekcja.empty() || pola.size() < sekcje.at(sekcja)) {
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
    if (sekcja == "[JUNCTIONS]" && !wezly.insert(id).second) bledy.push_back(gdzie + "node twice " + id);
    if (sekcja == "[CONDUITS]" || sekcja == "[PUMPS]") {
      if (!polaczenia.insert(id).second) bledy.push_back(gdzie + "link twice " + id);
      konce.emplace_back(pola[1], pola[2]);
      if (sekcja == "[CONDUITS]") kanaly.insert(id);
    }
    if (sekcja == "[XSECTIONS]") przekroje.insert(id);
    if (sekcja == "[COORDINATES]" && !wezly.contains(id)) bledy.push_back(gdzie + "coordinates of no node " + id);
  });
  for (const auto& [a, b] : konce)
    if (!wezly.contains(a) || !wezly.contains(b)) bledy.push_back("link to an unknown node " + a + " " + b);
  if (kanaly != przekroje) bledy.push_back("conduits and cross-sections differ");
  return bledy;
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
  EXPECT_EQ(naruszenia_swmm(w.tekst), std::vector<std::string>{});
  EXPECT_NE(w.tekst.find("N2-S1\tN2\tS1\t*\r\n"), std::string::npos);
  EXPECT_NE(w.tekst.find("N3-N2_2\tN3\tN2\t12.00"), std::string::npos);
  // The rules themselves catch a broken file.
  EXPECT_EQ(naruszenia_swmm("[JUNCTIONS]\r\nA\t1\r\nA\t2\r\n[CONDUITS]\r\nC\tA\tZ\t1\t0.013\t0\t0\r\n[FOO]\r\n").size(),
            4u);
}

}  // namespace
}  // namespace zen::test

#include "quantities/zestawienie.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace zen::test {
namespace {

using Sztangi = std::vector<std::pair<std::size_t, std::int64_t>>;

TEST(PodzialNaSztangi, CoversTheSectionWithWholeBars) {
  const std::vector<std::int64_t> bars{6000, 3000};
  struct Przypadek {
    double mm;
    std::vector<std::int64_t> sztangi;
    Sztangi wynik;
  } przypadki[] = {
      {12000, bars, {{0, 2}}},
      {13000, bars, {{0, 2}, {1, 1}}},
      {2000, bars, {{1, 1}}},
      // Far past a thousand metres the whole section is still covered.
      {1200500, bars, {{0, 200}, {1, 1}}},
      // Lengths of 0 or less take no part; with none left nothing is split.
      {13000, {0, 3000, -6000}, {{1, 5}}},
      {13000, {0, -1}, {}},
  };
  for (const Przypadek& c : przypadki)
    EXPECT_EQ(podzial_na_sztangi(c.mm, c.sztangi, RoundingMode::nearest_even), c.wynik) << c.mm;
}

TEST(NazwaWiersza, ListForms) {
  EXPECT_EQ(nazwa_wiersza("Studzienka śred. %g m, wys. %f m", {1.0, 0.5}, ','), "Studzienka śred. 1 m, wys. 0,50 m");
  EXPECT_EQ(nazwa_wiersza("Przepad fi %.0d mm, wys. %f m", {std::int64_t{160}, 1.234}, '.'),
            "Przepad fi 160 mm, wys. 1.23 m");
  EXPECT_EQ(nazwa_wiersza("%g%%", {0.1 + 0.2}, '.'), "0.3%");
  EXPECT_EQ(nazwa_wiersza("%.6d|%.6d", {std::int64_t{3000}, std::int64_t{-12}}, '.'), "003000|-000012");
}

class Zestawienie : public ProfilTest {
protected:
  // A drawn profile of nodes 10 m apart, pipe "PE" of 110 mm, terrain 100 m, invert 98.5 m.
  odcinek& trasa(std::size_t tab, std::vector<std::string> obiekty, double fi = 110) {
    std::vector<double> x;
    for (std::size_t i = 0; i < obiekty.size(); ++i) x.push_back(10.0 * static_cast<double>(i));
    odcinek& o = profil_z_wezlami(p, {}, tab);
    o.idp = static_cast<std::uint16_t>(tab + 1);
    for (std::size_t i = 0; i < obiekty.size(); ++i) {
      wezel w = czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.odl = x[i];
      w.dlug = i + 1 < x.size() ? 10 : 0;
      w.ter_obl = w.terp_obl = {100, 100};
      w.dno = {98.5, 98.5};
      w.fi = {fi, fi};
      w.mat = "PE";
      w.obiekt = obiekty[i];
      o.wezly.push_back(w);
    }
    return o;
  }
  void licz(int tab = 0) { zestawienie_materialow(p, tab, u_); }
  const mat_stat* wiersz(const std::vector<mat_stat>& lista, std::string_view nazwa) {
    for (const mat_stat& r : lista)
      if (r.main.nazwa == nazwa) return &r;
    return nullptr;
  }
  UstawieniaIlosci u_;
};

TEST_F(Zestawienie, PipesOfAPipeSystemSplitIntoBarsExceptForTheEstimate) {
  odcinek& o = trasa(0, {"", ""});
  o.wezly[0].dlug = 13;
  o.wezly[0].typosz_idx = 0;
  o.wezly[0].typosz_fi_idx = 0;
  mat_rura_typosz ts;
  ts.adds.producent = "Fabryka";
  ts.grubosci = {"6,6"};
  ts.dlugosci = {"6000|3000"};
  ts.indeksy = {"A6|A3"};
  p.biezacy_projekt.typoszeregi = {ts};
  licz();
  const mat_stat* szesc = wiersz(o.materialy, "Rura PE, Fabryka, 110x6,6 mm, l=6 m");
  const mat_stat* trzy = wiersz(o.materialy, "Rura PE, Fabryka, 110x6,6 mm, l=3 m");
  ASSERT_TRUE(szesc && trzy);
  EXPECT_EQ(szesc->main.ilosc, 2);
  EXPECT_EQ(szesc->adds.indeks, "A6");
  EXPECT_EQ(trzy->main.ilosc, 1);
  EXPECT_EQ(trzy->main.jedn, 20);
  licz(zestawienie_kosztorysu);
  const mat_stat* metry = wiersz(o.materialy, "Rura PE 110");
  ASSERT_TRUE(metry);
  EXPECT_EQ(metry->main.ilosc, 13);
  EXPECT_FALSE(wiersz(o.materialy, "Rura PE, Fabryka, 110x6,6 mm, l=6 m"));
}

// A pipe is counted along its vertical arc where the section has one; a
// bend too tight for the section's chord (10 m falling 3 m) leaves it straight.
TEST_F(Zestawienie, PipeLengthFollowsTheArcOnlyWhereTheBendFits) {
  const struct {
    double rad, dlug_luk, ilosc;
  } przypadki[] = {{0, 0, 10}, {5.1, 0, 10}, {8, 10.9, 10.9}};
  for (const auto& c : przypadki) {
    odcinek& o = trasa(0, {"", ""});
    o.wezly[1].dno = {95.5, 95.5};
    o.wezly[0].rad = c.rad;
    o.wezly[0].dlug_luk = c.dlug_luk;
    licz();
    const auto r = std::find_if(o.materialy.begin(), o.materialy.end(), [](const mat_stat& m) { return m.adds.typ == "r"; });
    ASSERT_NE(r, o.materialy.end()) << c.rad;
    EXPECT_DOUBLE_EQ(r->main.ilosc, c.ilosc) << c.rad;
  }
}

TEST_F(Zestawienie, FittingsGroupListsEveryCode) {
  odcinek& o = trasa(0, {"grupa", ""}, 100);
  o.wezly[0].var = "z;wod;zz";
  licz();
  const std::pair<const char*, int> oczekiwane[] = {
      {"Zawór 100 mm", 20}, {"Wodomierz 100 mm", 20}, {"Zawór zwrotny 100 mm", 90}};
  for (const auto& [nazwa, jedn] : oczekiwane) {
    const mat_stat* r = wiersz(o.materialy, nazwa);
    ASSERT_TRUE(r) << nazwa;
    EXPECT_EQ(r->main.jedn, jedn) << nazwa;
    EXPECT_EQ(r->adds.typ, "a");
  }
}

TEST_F(Zestawienie, ReservoirIsAnObjectOfTheList) {
  trasa(0, {"", "zbiornikW", "zbiornikw"});
  licz(zestawienie_kosztorysu);
  const mat_stat* r = wiersz(p.biezacy_projekt.materialy, "Zbiornik wodny");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->main.ilosc, 2);  // on a middle node and on the last one
  EXPECT_EQ(r->adds.typ, "a");
}

// Rows of one name merge in the project list only when of one kind: a pump
// station is not a manhole of the same size and height. A manhole that two
// profiles share is still counted once, whichever kind each profile gives it.
TEST_F(Zestawienie, PumpStationAndManholeOfOneSizeStayApartInTheProject) {
  odcinek& a = trasa(0, {"rewizyjna", ""});
  a.wezly[0].wez = "S1";
  odcinek& b = trasa(1, {"rewizyjna", ""});
  b.wezly[0].wez = "P1";
  b.wezly[0].dno = {98.5, 98.6};  // the outgoing invert above the incoming one: pumped
  odcinek& c = trasa(2, {"rewizyjna", ""});
  c.wezly[0].wez = "P1";
  licz(zestawienie_kosztorysu);
  std::vector<std::pair<std::string, double>> studzienki;
  for (const mat_stat& r : p.biezacy_projekt.materialy)
    if (r.adds.typ == "s" || r.adds.typ == "p") studzienki.emplace_back(r.adds.typ, r.main.ilosc);
  EXPECT_EQ(studzienki, (std::vector<std::pair<std::string, double>>{{"s", 1}, {"p", 1}}));
}

TEST_F(Zestawienie, TeeNamedInTwoProfilesIsOneRow) {
  odcinek& a = trasa(0, {"", "trójnik"}, 110);
  a.wezly[1].wez = "T1";
  a.wezly[1].var = "160";
  odcinek& b = trasa(1, {"trójnik", ""}, 90);
  b.wezly[0].wez = "T1";
  licz();
  EXPECT_TRUE(wiersz(a.materialy, "Trójnik 160 mm / 110 mm / 90 mm"));
  for (const mat_stat& r : b.materialy) EXPECT_EQ(r.main.nazwa.find("Trójnik"), std::string::npos);
  // A second run names it the same way.
  licz();
  EXPECT_TRUE(wiersz(a.materialy, "Trójnik 160 mm / 110 mm / 90 mm"));
}

TEST_F(Zestawienie, ManholesPumpStationsAndTheProjectList) {
  odcinek& a = trasa(0, {"rewizyjna", ""});
  a.wezly[0].wez = "A12";
  a.wezly[0].kom = "@1";
  a.wezly[0].dno = {99.8, 99.8};  // 0.2 m below the terrain: listed as 0.5 m
  odcinek& b = trasa(1, {"rewizyjna", ""});
  b.wezly[0].wez = "A1";
  b.wezly[0].kom = "@1";
  b.wezly[0].dno = {99.8, 99.8};
  // A pipe leaving above the arriving one needs a pumping station.
  odcinek& c = trasa(2, {"", "rewizyjna", ""});
  c.wezly[1].wez = "P1";
  c.wezly[1].dno = {98.0, 98.4};
  for (int run = 0; run < 2; ++run) {
    licz();
    const mat_stat* r = wiersz(a.materialy, "Studzienka śred. 1 m, wys. 0,50 m");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->main.par1, 0.5);
    EXPECT_EQ(r->main.kod, 1000);
    // "A1" is another node than "A12": both manholes count in the project.
    const mat_stat* razem = wiersz(p.biezacy_projekt.materialy, "Studzienka śred. 1 m, wys. 0,50 m");
    ASSERT_TRUE(razem);
    EXPECT_EQ(razem->main.ilosc, 2);
    EXPECT_EQ(p.biezacy_projekt.stat_ilosc_pompowni, 1) << run;
    EXPECT_EQ(p.biezacy_projekt.pompownie, (std::vector<pompownia_projektu>{{2, 1}}));
    EXPECT_EQ(c.wezly[1].pompownia, 1);
    EXPECT_EQ(a.wezly[0].pompownia, 0);
  }
  // The manhole taken away, its node is no pumping station any more.
  c.wezly[1].obiekt.clear();
  licz();
  EXPECT_EQ(c.wezly[1].pompownia, 0);
  EXPECT_EQ(p.biezacy_projekt.stat_ilosc_pompowni, 0);
}

TEST_F(Zestawienie, DropIntoAManhole) {
  odcinek& o = trasa(0, {"", "sump", ""});
  o.wezly[0].spad = 1;
  o.wezly[0].fi = {160, 160};
  o.wezly[1].dno = {99.0, 98.0};
  const Point3D z_gory = przepad(p, 0, 1, 98000, 1);  // the arriving pipe falls towards the node
  EXPECT_EQ(z_gory.x, 160);
  EXPECT_DOUBLE_EQ(z_gory.y, 1.0);
  const Point3D pod_prad = przepad(p, 0, 1, 98000, -1);  // the same pipe rises: the leaving one is measured
  EXPECT_EQ(pod_prad.x, 110);
  EXPECT_DOUBLE_EQ(pod_prad.y, 0.0);
  o.wezly[1].obiekt = "Sump";  // only the exact keyword has a drop
  EXPECT_EQ(przepad(p, 0, 1, 98000, 1).y, 0);
}

TEST_F(Zestawienie, TwoEqualManholesOfAProfileStayTwoRows) {
  odcinek& o = trasa(0, {"rewizyjna", "rewizyjna"});
  o.wezly[0].wez = "S1";
  o.wezly[1].wez = "S2";
  licz();
  int ile = 0;
  for (const mat_stat& r : o.materialy) ile += r.main.nazwa.starts_with("Studzienka");
  EXPECT_EQ(ile, 2);
  const mat_stat* razem = wiersz(p.biezacy_projekt.materialy, "Studzienka śred. 0,2 m, wys. 1,50 m");
  ASSERT_TRUE(razem);
  EXPECT_EQ(razem->main.ilosc, 2);
  EXPECT_EQ(razem->main.par1, 3);
}

TEST_F(Zestawienie, SameManholeReachedFromTwoProfilesCountsOnce) {
  odcinek& a = trasa(0, {"", "rewizyjna"});
  odcinek& b = trasa(1, {"rewizyjna", ""});
  a.wezly[1].wez = b.wezly[0].wez = "S7";
  a.wezly[1].kom = b.wezly[0].kom = "@1";
  licz();
  const mat_stat* r = wiersz(p.biezacy_projekt.materialy, "Studzienka śred. 1 m, wys. 1,50 m");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->main.ilosc, 1);
  EXPECT_EQ(r->adds.wezly, " S7 S7");
}

TEST_F(Zestawienie, DrainageBulkMaterialsOncePerRun) {
  trasa(0, {"sl-rr 400", "sl-rbou 400"});
  trasa(1, {"sl-rr 400", "sl-rbou 400"});
  p.biezacy_projekt.stat_dlugosc_drenazu = 100;
  p.biezacy_projekt.stat_objetosc_nasypow = 7;
  p.biezacy_projekt.stat_objetosc_wymiany = 5;
  licz();
  const auto& pr = p.biezacy_projekt.materialy;
  const mat_stat* piasek = wiersz(pr, "Podsypka drenazu - piasek");
  ASSERT_TRUE(piasek);
  EXPECT_DOUBLE_EQ(piasek->main.ilosc, 100 * 0.4 * 0.5);
  ASSERT_TRUE(wiersz(pr, "Ziemia"));
  EXPECT_DOUBLE_EQ(wiersz(pr, "Ziemia")->main.ilosc, 2);
  // Each draining section adds its trenches to its pipe: (N - 1) Lt.
  const mat_stat* rura = wiersz(p.odcinki[0].materialy, "Rura PE 110");
  ASSERT_TRUE(rura);
  EXPECT_DOUBLE_EQ(rura->main.ilosc, 10 + 2 * 16);
}

TEST_F(Zestawienie, NetworkTypeOutsideTheSevenGoesToOther) {
  odcinek& o = trasa(0, {"", ""});
  o.networktype = u'x';
  licz();
  EXPECT_TRUE(wiersz(p.biezacy_projekt.materialy_sieci[6], "Rura PE 110"));
}

}  // namespace
}  // namespace zen::test

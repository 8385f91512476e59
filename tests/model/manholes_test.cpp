#include "model/manholes.h"

#include "model/object_kinds.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace zen::model_manholes_test {
namespace {

constexpr const char* E = "\x1E";

std::string lista(std::initializer_list<const char*> items) {
  std::string s;
  for (const char* i : items) s += std::string(i) + E;
  return s;
}

// Two drawn profiles (ids 1 and 2) of three nodes (ids 1, 2, 3); the middle
// node of the first carries a manhole.
class Manholes : public ::testing::Test {
protected:
  void SetUp() override {
    t.p().ustawienia_modelu.forma.separator = '.';
    auto& o = t.p().odcinki;
    o.assign(2, odcinek{});
    for (std::uint16_t p = 0; p < 2; ++p) {
      o[p].idp = static_cast<std::uint16_t>(p + 1);
      o[p].rysuj = 1;
      o[p].wezly.resize(3);
      for (std::uint16_t i = 0; i < 3; ++i) {
        wezel& n = o[p].wezly[i];
        n.id = static_cast<std::uint16_t>(i + 1);
        n.dno = {102, 102};
        n.fi = {200, 200};
        n.terp_obl = {104, 104};
      }
      o[p].wezly[0].fi = {160, 160};
    }
    wezel& n = node(0, 1);
    n.obiekt = "sump";
    n.dno = {101.20, 101.00};
    n.kat = 30;
    st().resize(1);
    s().height_bottom2inlet = 300;
    s().inlets = lista({"1|2"});
  }
  wezel& node(std::size_t p, std::size_t i) { return t.p().odcinki[p].wezly[i]; }
  std::vector<mat_studzienka>& st() { return t.p().biezacy_projekt.studzienki_projektu; }
  mat_studzienka& s() { return st()[0]; }
  int refresh(int tab = 0, int wez = 1) { return odswiez_studzienke(t.p(), tab, wez, -1, true); }
  static std::string nazwa_wezla(std::size_t k, std::size_t nazw) { return "K" + std::to_string(k % nazw); }
  // `profile` profiles of `wezly` nodes named from `nazw` names, so that most
  // names stand in several profiles (every seventh profile not drawn when
  // `ukryte`); `studzienek` manholes, each bound to one of the first
  // `nazw_studzienek` names or (every ninth) by its link only, which an
  // unnamed node or one whose name no manhole has finds.
  void siec(std::size_t profile, std::size_t wezly, std::size_t nazw, std::size_t studzienek,
            std::size_t nazw_studzienek, bool ukryte) {
    auto& o = t.p().odcinki;
    o.assign(profile, odcinek{});
    for (std::size_t p = 0; p < o.size(); ++p) {
      o[p].idp = static_cast<std::uint16_t>(p + 1);
      o[p].rysuj = ukryte && p % 7 == 3 ? 0 : 1;
      o[p].wezly.resize(wezly);
      for (std::size_t i = 0; i < wezly; ++i) {
        wezel& n = o[p].wezly[i];
        n.id = static_cast<std::uint16_t>(i + 1);
        n.obiekt = i % 5 == 4 ? "" : "sump";
        n.wez = i % 11 == 10 ? "" : nazwa_wezla(p * 37 + i * 13, nazw);
        n.dno = {100.0 + static_cast<double>(i) * 0.01, 100.0 + static_cast<double>(p) * 0.001};
        n.fi = {200, 200};
        n.terp_obl = {104, 104};
        n.kat = static_cast<double>(i % 90);
      }
    }
    st().assign(studzienek, mat_studzienka{});
    for (std::size_t k = 0; k < st().size(); ++k) {
      st()[k].height_bottom2inlet = 300;
      if (k % 9 == 8)
        st()[k].inlets = lista({(std::to_string(k % profile + 1) + "|" + std::to_string(k % wezly + 1)).c_str()});
      else
        st()[k].adds.wezly = nazwa_wezla(k * 3 % nazw_studzienek, nazw);
    }
  }
  test::TestProgram t;
};

TEST_F(Manholes, AnUnnamedNodeGivesTheBottomAndTheInletLists) {
  ASSERT_EQ(refresh(), 0);
  EXPECT_EQ(s().bottom_ordinate, 100700);
  EXPECT_EQ(s().inlet_inverts, lista({"101.00", "101.20"}));
  EXPECT_EQ(s().inlet_diameters, lista({"200.00", "160.00"}));
  EXPECT_EQ(s().inlet_nodes, lista({"", "1|2"}));
  EXPECT_EQ(s().inlet_angles, lista({"0", "150"}));
  EXPECT_DOUBLE_EQ(node(0, 1).dno_studzienki, 100.7);
  // Without a reset only the last steps run again: the lists stay as they are.
  node(0, 1).dno = {99, 99};
  EXPECT_EQ(odswiez_studzienke(t.p(), 0, 1, -1, false), 0);
  EXPECT_EQ(s().bottom_ordinate, 100700);
  // Nodes without a manhole.
  EXPECT_EQ(refresh(0, 0), -1);
  EXPECT_EQ(refresh(5, 1), -1);
  EXPECT_EQ(refresh(0, 7), -1);
}

TEST_F(Manholes, NamedNodesOfSeveralProfilesShareOneManhole) {
  for (std::size_t p = 0; p < 2; ++p) node(p, 1).wez = "S1";
  s().adds.wezly = "S1";
  node(0, 1).dno = {100.5, 100.5};
  // later invert, drawn flag of its profile, the option, bottom, listed nodes
  struct Case {
    double invert;
    std::uint8_t rysuj;
    bool opcja;
    std::int32_t bottom;
    std::string nodes;
  };
  const std::vector<Case> cases = {
      {100.0, 1, false, 99700, lista({"", "1|2", "2|2"})},   // lower: the bottom follows it
      {100.4, 1, false, 100200, lista({"", "1|2", "2|2"})},  // below 100.5 but above the bottom: compared with m
      {100.0, 0, false, 100200, lista({"", "1|2"})},         // a profile not drawn does not count
      {100.0, 0, true, 99700, lista({"", "1|2", "2|2"})},    // unless the option says so
  };
  for (const Case& c : cases) {
    node(1, 1).dno = {c.invert, c.invert};
    t.p().odcinki[1].rysuj = c.rysuj;
    t.p().ustawienia_studzienek.cb_MarkInletsFromDeactivatedProfiles = c.opcja;
    ASSERT_EQ(refresh(), 0);
    EXPECT_EQ(s().bottom_ordinate, c.bottom) << c.invert << " " << int(c.rysuj) << c.opcja;
    EXPECT_EQ(s().inlet_nodes, c.nodes) << c.invert << " " << int(c.rysuj) << c.opcja;
  }
  EXPECT_EQ(s().inlet_inverts, lista({"100.5000", "100.0000"}));
}

TEST_F(Manholes, ATwoSidedNodeIsListedTwiceWithOneAngle) {
  node(0, 1).wez = "S1";
  s().adds.wezly = "S1";
  node(0, 1).dno = {11.20, 1.20};  // "1.20" is no part of "11.20"
  ASSERT_EQ(refresh(), 0);
  EXPECT_EQ(s().inlet_nodes, lista({"", "1|2", "1|2"}));
  EXPECT_EQ(s().inlet_inverts, lista({"1.2000", "11.2000"}));
  EXPECT_EQ(s().inlet_diameters, lista({"200.00", "160.00"}));
  EXPECT_EQ(s().inlet_angles, lista({"0", "150"}));
}

TEST_F(Manholes, BottomOverridesHeightsAndFittings) {
  // Given bottom, anchored cover, extension caps, terrain below the bottom.
  s().height_ordinate = 99000;
  ASSERT_EQ(refresh(), 0);
  EXPECT_EQ(s().bottom_ordinate, 99000);
  EXPECT_EQ(s().computed_height, 5000);
  s().height_all = 2500;
  s().anchor2ground = 1;
  node(0, 1).terp_obl = {105, 104};
  ASSERT_EQ(refresh(), 0);
  EXPECT_EQ(s().bottom_ordinate, 102500) << "the upper level less the total height, whatever the pipes";
  s() = mat_studzienka{};
  s().inlets = lista({"1|2"});
  s().height_all = 2000;
  s().max_extension_count = -1;
  ASSERT_EQ(refresh(), 0);
  EXPECT_EQ(s().computed_height, 2000);
  s().max_extension_count = 2;
  s().extension_height = 250;
  ASSERT_EQ(refresh(), 0);
  EXPECT_EQ(s().computed_height, 2500) << "2 x 250 + 2000 caps the height from the nodes";
  s().max_extension_count = 0;
  s().height_all = 0;
  node(0, 1).terp_obl = {90, 90};
  ASSERT_EQ(refresh(), 0);
  EXPECT_EQ(s().computed_height, 0) << "terrain below the bottom gives 0, never a wrapped height";
  // fittings, count
  for (const auto& [f, n] : std::vector<std::pair<const char*, int>>{{"", 0}, {"r;", 1}, {"zas;wod;z", 3}}) {
    s().fittings = f;
    refresh();
    EXPECT_EQ(s().fittings_count, n) << f;
  }
}

TEST_F(Manholes, ADropFollowsTheThresholdAndTheFlag) {
  t.p().ustawienia_studzienek.przepad_od = 500;
  s().height_ordinate = 100000;
  node(0, 0).spad = 1;  // the incoming section flows into the node
  // invert above the bottom, drop flag, drop diameter, expected signed diameter
  const std::vector<std::tuple<double, std::uint8_t, std::uint16_t, std::int16_t>> cases = {
      {100.6, 0, 0, -160}, {100.4, 0, 0, 0}, {100.4, 1, 0, -160}, {100.6, 0, 250, -250}};
  for (const auto& [dno, drop, fi, wynik] : cases) {
    node(0, 1).dno = {dno, 100};
    s().drop = drop;
    s().drop_diameter = fi;
    s().signed_drop_diameter = 0;
    ASSERT_EQ(refresh(), 0);
    EXPECT_EQ(s().signed_drop_diameter, wynik) << dno << " " << int(drop) << " " << fi;
  }
  // A single node is never a candidate.
  t.p().odcinki[0].wezly.resize(1);
  node(0, 0) = node(1, 1);
  node(0, 0).obiekt = "sump";
  node(0, 0).id = 2;
  node(0, 0).dno = {101, 101};
  node(0, 0).spad = -1;
  s().signed_drop_diameter = 0;
  ASSERT_EQ(refresh(0, 0), 0);
  EXPECT_EQ(s().signed_drop_diameter, 0);
}

TEST_F(Manholes, LinksNamesResetAndDisconnection) {
  // A node found by its link keeps its name and gives it to the manhole.
  node(0, 1).wez = "W5";
  s().adds.wezly = "X";
  EXPECT_EQ(znajdz_obiekt(t.p(), 0, 1), 0);
  EXPECT_EQ(node(0, 1).wez, "W5");
  EXPECT_EQ(s().adds.wezly, "W5");
  // One helper appends: an entry left open by the node chooser is closed first.
  std::string linki = "11|5";
  dopisz_link(linki, 1, 5);
  EXPECT_EQ(linki, lista({"11|5", "1|5"}));
  EXPECT_FALSE(link_zawiera(lista({"11|5"}), 1, 5));
  EXPECT_TRUE(link_zawiera(linki, 1, 5));
  // A given index whose link lists no given node takes the first drawn node listed.
  s().inlets = lista({"2|3"});
  EXPECT_EQ(odswiez_studzienke(t.p(), 0, 0, 0, true), 0);
  EXPECT_EQ(s().inlet_nodes, lista({"", "2|3"}));
  // Reset and disconnection; indexes past the list change nothing.
  odlacz_studzienke(t.p(), 0);
  EXPECT_EQ(s().adds.wezly, "");
  EXPECT_EQ(s().inlets, "");
  EXPECT_EQ(s().bottom_ordinate, dno_niepodlaczonej_studzienki);
  EXPECT_EQ(s().pending_drawing, 1);
  const auto przed = st();
  odlacz_studzienke(t.p(), 3);
  odlacz_studzienke(t.p(), -1);
  zeruj_studzienke(t.p(), 9);
  EXPECT_EQ(st(), przed);
}

TEST_F(Manholes, ThePassWithItsIndexComputesWhatSingleCallsDo) {
  // Several manholes named in both profiles, one bound by its link only.
  st().resize(4);
  const char* nazwy[] = {"A", "B", "C"};
  for (std::size_t p = 0; p < 2; ++p)
    for (std::size_t i = 0; i < 3; ++i) {
      node(p, i).obiekt = "sump";
      node(p, i).wez = nazwy[(i + p) % 3];
      node(p, i).dno = {100.0 + i + p * 0.3, 100.0 + i};
      node(p, i).spad = 1;
    }
  node(1, 2).wez.clear();
  for (std::size_t k = 0; k < 3; ++k) st()[k].adds.wezly = nazwy[k];
  st()[3].inlets = lista({"2|3"});
  const auto poczatek = st();
  zeruj_studzienki(t.p());
  for (std::uint16_t p = 0; p < 2; ++p)
    for (std::uint16_t i = 0; i < 3; ++i) odswiez_studzienke(t.p(), p, i, -1, false);
  const auto pojedynczo = st();
  std::vector<double> dna;
  for (std::size_t p = 0; p < 2; ++p)
    for (std::size_t i = 0; i < 3; ++i) dna.push_back(std::exchange(node(p, i).dno_studzienki, 0));
  st() = poczatek;
  PrzebiegStudzienek przebieg(t.p());
  for (std::uint16_t p = 0; p < 2; ++p)
    for (std::uint16_t i = 0; i < 3; ++i) przebieg.odswiez(p, i);
  EXPECT_EQ(st(), pojedynczo);
  for (std::size_t p = 0; p < 2; ++p)
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(node(p, i).dno_studzienki, dna[p * 3 + i]);
  EXPECT_NE(st()[3].bottom_ordinate, dno_niepodlaczonej_studzienki);
}

TEST_F(Manholes, APassOverManyProfilesWithSharedNamesComputesWhatSingleCallsDo) {
  // 30 profiles of 70 nodes named from 500 names, so that most names stand in
  // several profiles; 400 manholes, some sharing a name, some bound by their
  // link only; a few profiles renamed by the time the pass enters them.
  auto& o = t.p().odcinki;
  siec(30, 70, 500, 400, 450, true);
  const auto nazwa = [](std::size_t k) { return nazwa_wezla(k, 500); };
  const auto zmien_nazwy = [&](std::size_t p) {
    if (p % 10 == 5)
      for (std::size_t i = 0; i < 70; i += 3) node(p, i).wez = nazwa(i + 7);
  };
  const auto poczatek = st();
  const auto wezly_przed = o;
  zeruj_studzienki(t.p());
  for (std::uint16_t p = 0; p < o.size(); ++p) {
    zmien_nazwy(p);
    for (std::uint16_t i = 0; i < 70; ++i) odswiez_studzienke(t.p(), p, i, -1, false);
  }
  const auto pojedynczo = st();
  const auto wezly_pojedynczo = o;
  st() = poczatek;
  o = wezly_przed;
  {
    PrzebiegStudzienek przebieg(t.p());
    for (std::uint16_t p = 0; p < o.size(); ++p) {
      zmien_nazwy(p);
      for (std::uint16_t i = 0; i < 70; ++i) przebieg.odswiez(p, i);
    }
  }
  EXPECT_EQ(st(), pojedynczo);
  for (std::size_t p = 0; p < o.size(); ++p)
    for (std::size_t i = 0; i < 70; ++i) {
      EXPECT_EQ(node(p, i).dno_studzienki, wezly_pojedynczo[p].wezly[i].dno_studzienki) << p << " " << i;
      EXPECT_EQ(node(p, i).obiekt_idx, wezly_pojedynczo[p].wezly[i].obiekt_idx) << p << " " << i;
    }
}

// The pass of one view computes the manholes the nodes of its profiles find
// (and the one it names) as the whole pass does, leaves every other manhole
// as it was, and still lets every node find its manhole. Where a node of
// those profiles finds one it did not foresee (a manhole that took a name
// through its link list on the way), it says so, for the whole pass to run.
TEST_F(Manholes, APassOfOneViewComputesItsManholesAsTheWholePassAndNoOthers) {
  auto& o = t.p().odcinki;
  siec(12, 40, 200, 160, 190, false);
  for (std::size_t k = 0; k < st().size(); ++k) {
    // What the last drawing left.
    st()[k].bottom_ordinate = 7000 + static_cast<std::int32_t>(k);
    st()[k].inlet_nodes = "z ostatniego rysunku";
    st()[k].computed_height = 1234;
  }
  const auto przed = st();
  const auto wezly_przed = o;
  const auto przebieg = [&](PrzebiegStudzienek& pr) {
    for (std::uint16_t p = 0; p < o.size(); ++p)
      for (std::uint16_t i = 0; i < 40; ++i)
        if (node(p, i).obiekt == "sump") pr.odswiez(p, i);
  };
  {
    PrzebiegStudzienek caly(t.p());
    przebieg(caly);
    EXPECT_FALSE(caly.pominieta());
  }
  const auto po_calym = st();
  const auto wezly_po_calym = o;
  int pominiete = 0, policzone = 0;
  for (const std::vector<std::uint16_t>& profile :
       {std::vector<std::uint16_t>{0}, {3}, {7, 2}, {11}, {5}, {9}, {4, 6}}) {
    for (const int studzienka : {-1, 17}) {
      st() = przed;
      o = wezly_przed;
      PrzebiegStudzienek widok(t.p(), profile, studzienka);
      przebieg(widok);
      std::vector<char> potrzebne(st().size(), 0);
      if (studzienka >= 0) potrzebne[static_cast<std::size_t>(studzienka)] = 1;
      for (const std::uint16_t p : profile)
        for (const wezel& n : wezly_po_calym[p].wezly)
          if (n.obiekt == "sump" && n.obiekt_idx >= 0) potrzebne[static_cast<std::size_t>(n.obiekt_idx)] = 1;
      // Every node found its manhole, as in the whole pass (names taken on the way included).
      for (std::size_t p = 0; p < o.size(); ++p)
        for (std::size_t i = 0; i < 40; ++i)
          ASSERT_EQ(node(p, i).obiekt_idx, wezly_po_calym[p].wezly[i].obiekt_idx) << p << " " << i;
      for (std::size_t k = 0; k < st().size(); ++k)
        EXPECT_EQ(st()[k].adds.wezly, po_calym[k].adds.wezly) << k;
      if (widok.pominieta()) {
        ++pominiete;
        continue;
      }
      ++policzone;
      for (std::size_t k = 0; k < st().size(); ++k) {
        if (potrzebne[k]) {
          EXPECT_EQ(st()[k], po_calym[k]) << k;
        } else {
          mat_studzienka jak_byla = przed[k];
          jak_byla.adds.wezly = po_calym[k].adds.wezly;
          EXPECT_EQ(st()[k], jak_byla) << k;
        }
      }
      for (const std::uint16_t p : profile)
        for (std::size_t i = 0; i < 40; ++i)
          EXPECT_EQ(node(p, i).dno_studzienki, wezly_po_calym[p].wezly[i].dno_studzienki) << p << " " << i;
    }
  }
  EXPECT_GT(policzone, 0);
  EXPECT_GT(pominiete, 0);
}

TEST_F(Manholes, WhileAPassLivesNodesFindWhatAScanFinds) {
  // Two manholes of one name (the first is found, until it takes the name of
  // the node its link lists), a manhole bound by its link only (it takes the
  // node's name, and the next node of that name finds it), a node with no
  // manhole, a node renamed while the pass lives.
  st().resize(3);
  st()[0].adds.wezly = "B";
  st()[1].adds.wezly = "B";
  st()[2].inlets = lista({"2|1"});
  const std::pair<std::uint16_t, std::uint16_t> wezly[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}};
  const char* nazwy[] = {"B", "C", "D", "D", "E"};
  for (std::size_t k = 0; k < 5; ++k) {
    node(wezly[k].first, wezly[k].second).obiekt = "sump";
    node(wezly[k].first, wezly[k].second).wez = nazwy[k];
  }
  const auto poczatek = st();
  const auto szukaj = [&] {
    std::vector<int> wynik;
    for (const auto& [p, i] : wezly) wynik.push_back(znajdz_obiekt(t.p(), p, i));
    node(0, 2).wez = "B";
    wynik.push_back(znajdz_obiekt(t.p(), 0, 2));
    node(0, 2).wez = "E";
    return wynik;
  };
  const std::vector<int> skanem = szukaj();
  EXPECT_EQ(skanem, (std::vector<int>{0, 0, 2, 2, -1, 1}));
  const auto po_skanie = st();
  st() = poczatek;
  {
    PrzebiegStudzienek przebieg(t.p());
    EXPECT_NE(indeks_przebiegu(t.p()), nullptr);
    EXPECT_EQ(szukaj(), skanem);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(st()[k].adds.wezly, po_skanie[k].adds.wezly);
  }
  EXPECT_EQ(indeks_przebiegu(t.p()), nullptr);
}

TEST_F(Manholes, WhileAPassLivesADisconnectedManholeIsFoundNoMore) {
  // The first of two manholes of a name is disconnected while the pass lives:
  // the node then finds the second one, as a scan does, and after the second
  // one goes too it finds none.
  st().resize(2);
  st()[0].adds.wezly = "B";
  st()[1].adds.wezly = "B";
  node(0, 1).wez = "B";
  const auto szukaj = [&] {
    std::vector<int> wynik{znajdz_obiekt(t.p(), 0, 1)};
    odlacz_studzienke(t.p(), 0);
    wynik.push_back(znajdz_obiekt(t.p(), 0, 1));
    odlacz_studzienke(t.p(), 1);
    wynik.push_back(znajdz_obiekt(t.p(), 0, 1));
    return wynik;
  };
  const auto poczatek = st();
  const std::vector<int> skanem = szukaj();
  EXPECT_EQ(skanem, (std::vector<int>{0, 1, -1}));
  st() = poczatek;
  PrzebiegStudzienek przebieg(t.p());
  EXPECT_EQ(szukaj(), skanem);
}

TEST_F(Manholes, APassSeesNodesRenamedBeforeItEntersTheirProfile) {
  // The manhole "A" has nodes of that name in both profiles; after the pass
  // starts and before it enters the second profile, that profile's node is
  // renamed and another node takes the name: the lists follow the names as the
  // profile stands when the pass enters it, as single calls do.
  s().adds.wezly = "A";
  node(0, 1).wez = "A";
  node(1, 0).wez = "A";
  node(1, 2).dno = {99.5, 99.5};
  const auto zmien_nazwy = [&] {
    node(1, 0).wez = "Z";
    node(1, 2).wez = "A";
    node(1, 2).obiekt = "sump";
  };
  const auto poczatek = st();
  {
    PrzebiegStudzienek przebieg(t.p());
    zmien_nazwy();
    przebieg.odswiez(1, 2);
  }
  const auto przebiegiem = st();
  // The first profile's node is two-sided, so listed twice; the renamed node not at all.
  EXPECT_EQ(s().inlet_nodes, lista({"", "1|2", "1|2", "2|3"}));
  st() = poczatek;
  zeruj_studzienki(t.p());
  odswiez_studzienke(t.p(), 1, 2, -1, false);
  EXPECT_EQ(przebiegiem, st());
}

// The profiles a pass has not entered yet may gain or lose nodes, or new
// profiles come, before it enters them: the pass then lists the nodes as they
// stand on entry, as single calls do, and every node still finds its manhole.
TEST_F(Manholes, APassFollowsProfilesThatGainOrLoseNodesBeforeItEntersThem) {
  auto& o = t.p().odcinki;
  const auto dodaj_wezel = [&](std::size_t p, const char* nazwa) {
    wezel n = o[p].wezly.back();
    n.id = static_cast<std::uint16_t>(o[p].wezly.size() + 1);
    n.wez = nazwa;
    n.obiekt = "sump";
    n.dno = {98.5 + static_cast<double>(o[p].wezly.size()) * 0.1, 98.5};
    o[p].wezly.push_back(n);
  };
  // Each change is made as the pass comes to the profile, as a recalculation would.
  const std::vector<std::pair<const char*, std::function<void(std::size_t)>>> zmiany = {
      {"two nodes of a new name come",
       [&](std::size_t p) {
         if (p == 1) {
           dodaj_wezel(1, "NOWA");
           dodaj_wezel(1, "NOWA");
         }
       }},
      {"a named node goes", [&](std::size_t p) { if (p == 2) o[2].wezly.erase(o[2].wezly.begin() + 1); }},
      {"every profile gains an unnamed node", [&](std::size_t p) { dodaj_wezel(p, ""); }},
      {"a profile with two nodes of a new name comes",
       [&](std::size_t p) {
         if (p == 3) {
           o.push_back(o[0]);
           o.back().idp = 9;
           dodaj_wezel(4, "NOWA");
           dodaj_wezel(4, "NOWA");
         }
       }},
  };
  for (const auto& zmiana : zmiany) {
    const char* const opis = zmiana.first;
    const std::function<void(std::size_t)>& zmien = zmiana.second;
    siec(4, 12, 8, 6, 8, false);
    st().emplace_back();
    st().back().height_bottom2inlet = 300;
    st().back().adds.wezly = "NOWA";
    const auto poczatek_st = st();
    const auto poczatek = o;
    const auto licz = [&](auto&& odswiez) {
      for (std::size_t p = 0; p < o.size(); ++p) {
        zmien(p);
        for (std::size_t i = 0; i < o[p].wezly.size(); ++i)
          if (o[p].wezly[i].obiekt == "sump") odswiez(static_cast<std::uint16_t>(p), static_cast<std::uint16_t>(i));
      }
    };
    zeruj_studzienki(t.p());
    licz([&](std::uint16_t p, std::uint16_t i) { odswiez_studzienke(t.p(), p, i, -1, false); });
    const auto pojedynczo = st();
    const auto wezly_pojedynczo = o;
    st() = poczatek_st;
    o = poczatek;
    {
      PrzebiegStudzienek przebieg(t.p());
      licz([&](std::uint16_t p, std::uint16_t i) { przebieg.odswiez(p, i); });
    }
    EXPECT_EQ(st(), pojedynczo) << opis;
    for (std::size_t p = 0; p < o.size(); ++p)
      for (std::size_t i = 0; i < o[p].wezly.size(); ++i) {
        EXPECT_EQ(node(p, i).dno_studzienki, wezly_pojedynczo[p].wezly[i].dno_studzienki) << opis << " " << p << " " << i;
        EXPECT_EQ(node(p, i).obiekt_idx, wezly_pojedynczo[p].wezly[i].obiekt_idx) << opis << " " << p << " " << i;
      }
  }
}

}  // namespace
}  // namespace zen::model_manholes_test

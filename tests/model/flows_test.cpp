/*
 * Builds small pipe networks in memory, runs the flow totals over them and checks the sums and the
 * data passed between profiles. Profiles are linked by node names alone: when the outlet node of
 * one drawn profile has the name of a node in another of the same network kind, its total goes
 * into that node's doplyw and from there into the running sflow. The network letter and the
 * drawing direction decide which end is the outlet. The later tests reuse the same fixture to
 * check how a branch's outlet takes its invert or terrain from the node it joins.
 */
#include "configuration/ttopcje.h"
#include "model/flows.h"
#include "model/object_parameter.h"
#include "model/project.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::model_flows_test {
namespace {

struct Flows : ::testing::Test {
  test::TestProgram t;
  Program& p() { return t.p(); }

  // A drawn profile with the given node names and own flows.
  std::uint16_t profile(char16_t typ, bool l2r, const std::vector<std::string>& names,
                        const std::vector<double>& flows) {
    std::uint16_t tab = 0;
    // The first call fills the profile the program starts with, while it has no nodes and idp 0.
    // Later calls append a new one, so the returned index must be kept to reach the profile.
    if (!p().odcinki.front().wezly.empty() || p().odcinki.front().idp != 0)
      tab = prof_kreator(p(), static_cast<std::int16_t>(p().odcinki.size() - 1), "p", true, false);
    odcinek& o = p().odcinki[tab];
    o.idp = static_cast<std::uint16_t>(tab + 1);
    o.networktype = typ;
    o.pl2r_wart = l2r;
    // Only drawn profiles take part in joins, so without this no branch would add its flow.
    o.rysuj = 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
      wezel w = czysty_wezel(p());
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wez = names[i];
      w.flow = flows[i];
      w.odl = 10.0 * static_cast<double>(i);
      o.wezly.push_back(w);
    }
    return tab;
  }
  std::vector<double> sflow(std::uint16_t tab) {
    std::vector<double> r;
    for (const wezel& w : p().odcinki[tab].wezly) r.push_back(w.sflow);
    return r;
  }
};

// The index is the letter's place in "wkdgcmi"; anything else, capitals included, gives 7. Of the
// known kinds, k, d and m are summed with the flow and the others against it.
TEST(FlowIndex, LettersAndDirections) {
  const std::u16string letters = u"wkdgcmi";
  for (std::size_t i = 0; i < letters.size(); ++i) EXPECT_EQ(getflowindex(letters[i]), i);
  EXPECT_EQ(getflowindex(u'x'), 7);
  EXPECT_EQ(getflowindex(u'W'), 7);
  EXPECT_EQ(getflowindex(0), 7);
  const bool expected[] = {false, true, true, false, false, true, false};
  for (std::uint8_t i = 0; i < 7; ++i) EXPECT_EQ(sumowanie_z_przeplywem(i), expected[i]) << int(i);
  EXPECT_EQ(sumowanie_z_przeplywem(7), sumowanie_z_przeplywem(6));  // counts as "i"
}

TEST_F(Flows, ABranchJoinsTheMainSewer) {
  const auto a = profile(u'k', true, {"S1", "S2", "S3"}, {1, 2, 3});
  const auto b = profile(u'k', true, {"B1", "B2", "S2"}, {4, 5, 0});
  p().biezacy_odcinek = a;
  przelicz_przeplywy(p());
  // The branch sums to 4, 4+5=9 and 9+0=9, and its last node S2 hands 9 to the main's S2. The main
  // then gives 1, 1+2+9=12 and 12+3=15.
  EXPECT_EQ(sflow(b), (std::vector<double>{4, 9, 9}));
  EXPECT_EQ(p().odcinki[a].wezly[1].doplyw, 9);
  EXPECT_EQ(sflow(a), (std::vector<double>{1, 12, 15}));
  EXPECT_TRUE(p().odcinki[a].kierunek_sumowania);
}

TEST_F(Flows, ABranchDrawnBackwardsHasItsOutletAtItsFirstNode) {
  const auto a = profile(u'k', true, {"S1", "S2", "S3"}, {1, 2, 3});
  const auto b = profile(u'k', false, {"B1", "B2", "S2"}, {4, 5, 0});
  p().biezacy_odcinek = a;
  przelicz_przeplywy(p());
  // With pl2r_wart false the outlet is B1, a name the main lacks. The shared name S2 sits at the
  // inlet end and joins nothing.
  EXPECT_EQ(p().odcinki[a].wezly[1].doplyw, 0);
  EXPECT_EQ(sflow(a), (std::vector<double>{1, 3, 6}));

  p().odcinki[b].wezly[0].wez = "S3";
  przelicz_przeplywy(p());
  // Summed from the last node to the first: 0, 0+5=5, 5+4=9. The 9 is stored as inflow at the
  // main's S3, but S3 is the main's own outlet, so its total stays 6.
  EXPECT_EQ(sflow(b), (std::vector<double>{9, 5, 0}));
  EXPECT_EQ(p().odcinki[a].wezly[2].doplyw, 9);
  // The outlet node of the main line counts no inflow.
  EXPECT_EQ(sflow(a), (std::vector<double>{1, 3, 6}));
}

TEST_F(Flows, AWaterMainSumsBackwards) {
  const auto w = profile(u'w', true, {"W1", "W2", "W3"}, {1, 2, 3});
  const auto b = profile(u'w', true, {"W2", "X1", "X2"}, {0, 4, 5});  // outlet at its first node
  p().biezacy_odcinek = w;
  przelicz_przeplywy(p());
  EXPECT_FALSE(p().odcinki[w].kierunek_sumowania);
  // The branch adds up from X2: 5, 5+4=9, 9+0=9. In the main, W3 gives 3, W2 gives 3+2+9=14 and W1
  // gives 14+1=15.
  EXPECT_EQ(sflow(b), (std::vector<double>{9, 9, 5}));
  EXPECT_EQ(p().odcinki[w].wezly[1].doplyw, 9);
  EXPECT_EQ(sflow(w), (std::vector<double>{15, 14, 3}));
  // The first node (the outlet of a backward sum) counts no inflow.
  p().odcinki[w].wezly[0].doplyw = 100;
  przelicz_przeplywy_tylko_suma(p(), w);
  EXPECT_EQ(sflow(w)[0], 15);
}

TEST_F(Flows, AnUndrawnProfileOrAnotherNetworkNeverJoins) {
  const auto a = profile(u'k', true, {"S1", "S2", "S3"}, {1, 2, 3});
  const auto b = profile(u'k', true, {"B1", "S2"}, {4, 0});
  const auto c = profile(u'd', true, {"C1", "S2"}, {7, 0});
  // Both other profiles end at S2: this one is kept out by not being drawn, the third by its
  // different network letter.
  p().odcinki[b].rysuj = 0;
  p().biezacy_odcinek = a;
  przelicz_przeplywy(p());
  EXPECT_EQ(p().odcinki[a].wezly[1].doplyw, 0);
  EXPECT_EQ(sflow(a), (std::vector<double>{1, 3, 6}));
  (void)c;
}

TEST_F(Flows, UnknownNetworkLettersCountAsOther) {
  const auto a = profile(u'x', true, {"S1", "S2", "S3"}, {1, 2, 3});
  // The letters x and i differ, yet both count as the same kind, so the join takes place and S2
  // receives 4.
  const auto b = profile(u'i', true, {"S2", "B1"}, {0, 4});  // outlet at its first node
  p().biezacy_odcinek = a;
  przelicz_przeplywy(p());
  EXPECT_FALSE(p().odcinki[a].kierunek_sumowania);  // as "i": against the flow
  EXPECT_EQ(p().odcinki[a].wezly[1].doplyw, 4);
  (void)b;
}

TEST_F(Flows, ACycleOfNamesEnds) {
  // A's outlet A3 is a node of B, and B's outlet B3 a node of A.
  const auto a = profile(u'k', true, {"A1", "B3", "A3"}, {1, 1, 1});
  const auto b = profile(u'k', true, {"B1", "A3", "B3"}, {2, 2, 2});
  p().biezacy_odcinek = a;
  przelicz_przeplywy(p());
  for (const odcinek& o : p().odcinki) EXPECT_TRUE(o.przeplyw_policzony);
  // A entered B first; B, walked from A, does not enter A again.
  EXPECT_EQ(sflow(b), (std::vector<double>{2, 4, 6}));
  // The cycle is cut at one link: B's 6 enters A, giving 1, 1+1+6=8 and 8+1=9, while A's total
  // never reaches B.
  EXPECT_EQ(p().odcinki[a].wezly[1].doplyw, 6);
  EXPECT_EQ(p().odcinki[b].wezly[1].doplyw, 0);
  EXPECT_EQ(sflow(a), (std::vector<double>{1, 8, 9}));
}

TEST_F(Flows, ACycleEndsAlsoWhenJoinsRecalculateTheProfiles) {
  profile(u'k', true, {"A1", "B3", "A3"}, {1, 1, 1});
  profile(u'k', true, {"B1", "A3", "B3"}, {2, 2, 2});
  p().okno_opcji->kontrolki.set_checked("cb_CalculateInvertsAccordToMainSection", true);
  p().okno_opcji->kontrolki.set_checked("cb_CalculateTerrainAccordToMainSection", true);
  // Reaching the checks below is part of the test, since an unbroken cycle would not return. These
  // options make the joins recalculate profiles during the walk.
  przelicz_przeplywy(p());
  for (const odcinek& o : p().odcinki) EXPECT_TRUE(o.przeplyw_policzony);
  EXPECT_TRUE(p().odcinki[0].teren_przeliczony);  // joined into, so recalculated first
}

TEST_F(Flows, ALongerCycleEndsToo) {
  profile(u'k', true, {"A1", "C2"}, {1, 0});
  profile(u'k', true, {"B1", "A1"}, {1, 0});
  profile(u'k', true, {"C1", "B1"}, {1, 0});
  przelicz_przeplywy(p());
  for (const odcinek& o : p().odcinki) EXPECT_TRUE(o.przeplyw_policzony);
}

}  // namespace
}  // namespace zen::model_flows_test

namespace zen::model_flows_test {
namespace {

// A main sewer A with a branch B whose outlet is A's node S2.
struct OutletAlignment : Flows {
  std::uint16_t a = 0, b = 0;
  OptionStore& k() { return p().okno_opcji->kontrolki; }
  // The joined node and the outlet are looked up by index on each call, because adding a profile
  // may move the stored ones.
  wezel& w() { return p().odcinki[a].wezly[1]; }
  wezel& o() { return p().odcinki[b].wezly.back(); }
  void SetUp() override {
    a = profile(u'k', true, {"S1", "S2", "S3"}, {0, 0, 0});
    b = profile(u'k', true, {"B1", "S2"}, {0, 0});
    // rzedna sets the reference height in the pipe: diameter in mm times rzedna / 2000 is the
    // height in metres above the invert. Here 0 means the invert and 2 the top.
    p().odcinki[a].rzedna = 0;
    p().odcinki[b].rzedna = 2;
    w().dno = {100.2, 100};
    w().fi = {300, 300};
    // The outlet's pipe is the section before it, so its diameter is set on node 0, not on the
    // outlet itself.
    p().odcinki[b].wezly[0].fi = {200, 200};
    k().set_checked("cb_CalculateInvertsAccordToMainSection", true);
  }
};

TEST_F(OutletAlignment, EachProfileAtItsOwnReferenceOrAxesAtATee) {
  przelicz_przeplywy(p());
  // The joint is at the main's right-hand invert, 100, not 100.2. The branch's reference is its
  // top, so its invert lies 0.2 lower, at 99.8.
  EXPECT_NEAR(o().dno.s1, 100 - 200.0 * 2 / 2000, 1e-12);
  EXPECT_EQ(o().dno.s1, o().dno.s2);

  w().obiekt = "Trójnik";
  o().obiekt = "zasuwa";
  o().var = "0|0|0|0,3";
  przelicz_przeplywy(p());
  // At a tee the axes meet whatever rzedna says: 100 + 0.15 - 0.1 = 99.95. The fourth parameter of
  // the outlet's object, "0,3", is then taken off, giving 99.75.
  EXPECT_NEAR(o().dno.s2, 100 + 300.0 / 2000 - 200.0 / 2000 - 0.3, 1e-12);

  // Unequal sides: only the side facing the joint moves.
  o().dno = {98, 97};
  przelicz_przeplywy(p());
  EXPECT_EQ(o().dno.s1, 98);
  EXPECT_NEAR(o().dno.s2, 99.75, 1e-12);
}

TEST_F(OutletAlignment, AnUnreadableParameterTakesTheKindsDefault) {
  o().obiekt = "zasuwa";
  o().var = "0|0|0|abc";
  // Parameters count from 0, so 3 is the "abc" field. Asking the program for the default keeps its
  // value out of the test.
  const double domyslny = parametr_obiektu(p(), b, 1, 3);
  przelicz_przeplywy(p());
  EXPECT_NEAR(o().dno.s1, 100 - 0.2 - domyslny, 1e-12);
}

TEST_F(OutletAlignment, TheManholeExceptionAndTheMainProfileKeepTheirInverts) {
  o().obiekt = "Sump";
  o().dno = {95, 95};
  przelicz_przeplywy(p());
  EXPECT_EQ(o().dno, (dwie_wart{95, 95}));
  // The exception is on unless switched off. Once it is off, the outlet moves to 99.8 although it
  // still holds a manhole.
  k().set_checked("cb_DontCalculateNodeWithManholeObject", false);
  przelicz_przeplywy(p());
  EXPECT_NEAR(o().dno.s1, 99.8, 1e-12);

  o().dno = {95, 95};
  // The manhole exception is already off here, so only the role of main profile can keep 95.
  p().biezacy_projekt.profil_glowny = static_cast<std::int16_t>(b);
  przelicz_przeplywy(p());
  EXPECT_EQ(o().dno, (dwie_wart{95, 95}));

  k().set_checked("cb_CalculateInvertsAccordToMainSection", false);
  // Clearing the main profile leaves the switched-off option as the only reason for the invert to
  // stay.
  p().biezacy_projekt.profil_glowny = -1;
  przelicz_przeplywy(p());
  EXPECT_EQ(o().dno, (dwie_wart{95, 95}));
}

TEST_F(OutletAlignment, TheOutletTakesTheTerrainOfTheNodeItJoins) {
  k().set_checked("cb_CalculateInvertsAccordToMainSection", false);
  k().set_checked("cb_CalculateTerrainAccordToMainSection", true);
  // The neighbours get 104 and the joined node 105, so a value taken from the wrong node would
  // show.
  for (wezel& n : p().odcinki[a].wezly) n.ter = {104, 104};
  w().ter = {105, 105};
  przelicz_przeplywy(p());
  EXPECT_TRUE(p().odcinki[a].teren_przeliczony);
  EXPECT_EQ(o().ter, (dwie_wart{105, 105}));
  EXPECT_EQ(o().ter_obl, (dwie_wart{105, 105}));
  // The main is recalculated before its terrain is copied, so the outlet can take computed values
  // too, not just the typed ter.
  EXPECT_EQ(o().terp_obl, w().terp_obl);
}

}  // namespace
}  // namespace zen::model_flows_test

// Where a pipe stops short of the object at a node, by object kind and view,
// and the drop test of a node.
#include "drawing/pipe_trim.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <optional>

namespace zen::drawing_pipe_trim_test {
namespace {

class PrzycieciaTest : public test::ProfilTest {
protected:
  // Three nodes with 110 mm pipes and equal inverts; node 1 carries `obiekt`.
  odcinek& profil(const std::string& obiekt) {
    odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
    for (wezel& w : o.wezly) {
      w.fi = {110, 110};
      w.dno = {100, 100};
      w.jedn_na_metr = 10;
    }
    o.skala_x = 20;
    o.wezly[1].obiekt = obiekt;
    return o;
  }
  double trim(std::uint16_t wez, bool z_boku, bool z_lewej) { return trim_by(p, s, 0, wez, z_boku, z_lewej, -1); }
  SkalePrzyciecia s{.pion = 1, .na_cm = 10, .rozmiar_symboli = 100, .jedna_linia = false, .skala_profilu = 1000,
                    .poziom_widoku = 20, .separator = '.'};
};

TEST_F(PrzycieciaTest, EachObjectKindStopsThePipeByItsOwnRuleInSideAndPlanViewOnEitherSide) {
  // h = half the symbol size = 100 % x 0.2 x 10 / 2 = 1 drawing unit; u is 10
  // per metre in side view (the node's factor) and 20 in plan (the profile's).
  // Unless a row says otherwise the object stands at node 1 with 110 mm,
  // equal inverts, no second parameter list and the profile at 1:1000.
  struct Przypadek {
    const char* obiekt;
    const char* var;
    double bok_l, bok_p, plan_l, plan_p;
    std::uint16_t wez = 1;
    const char* var2 = "";
    double dno_s2 = 100;   // the node's outgoing invert
    double fi = 110;       // the node's own diameter pair
    std::int32_t skala = 1000;
    // A project manhole of the node ("sump"): its kind, fitting codes, stored
    // count of fittings and meter offset.
    struct Studnia {
      char16_t kind;
      const char* fittings;
      std::uint8_t ile;
      std::int16_t wzniesienie;
    };
    std::optional<Studnia> studnia = std::nullopt;
  };
  const Przypadek przypadki[] = {
      {"", "", 0, 0, 0, 0},
      {"szafkb", "", 0.755, 0.755, 0.125, 0.125},  // 3 x 0.11 + 0.425 for a 110 mm pipe
      {"sl-rr", "", 0.15, 0.15, 0.15, 0.15},
      {"zawor", "", 0.1, 0.1, 0.05, 0.05},
      {"Zasuwa", "", 0.1, 0.1, 0.05, 0.05},
      {"przejscie", "", 0.0125, 0.0125, 0.0125, 0.0125},
      {"szafka", "", 0.38, 0.38, 0.125, 0.125},
      {"trójnik", "", 0, 0, 0, 0},        // no wider than the main pipe: the pipe runs on
      {"trójnik", "160", 0.08, 0.08, 0, 0},  // wider: half its diameter, in side view only
      {"rurociąg", "160", 0.08, 0.08, 0.08, 0.08},
      {"pion", "", 0.055, 0.165, 0, 0},   // the stack: side view only, three times wider on the right
      {"zbiornikw", "", 0.155, 0.155, 0, 0},
      {"rewizyjna", "", 0.1, 0.1, 0.1, 0.1},  // no diameter in the comment: 0.2 m
      {"grupa", "z1;z2;z3", 0.3, 0.3, 0.15, 0.15},
      {"grupa x", "z1;z2;z3", 0, 0, 0, 0},  // only the word itself counts its fittings
      {"hydrant", "80|0", 0.1, 0.1, 0.05, 0.05},
      {"hydrant", "80|1", 0, 0, 0, 0},
      {"nawiertka", "110|x|1", 0.055, 0.255, 0.05, 0.05},
      {"rynna", "", 0.5, 0.5, 0.5, 0.5},  // 0.5 x 0.5 + 0.05 + 100 / 1000 + 0.1 with its defaults
      // A gas tank stops the pipe 0.11 + 0.1 m short in both views where its
      // inverts differ; the drop rule leaves it out.
      {"lpg_tank", "", 0.21, 0.21, 0.21, 0.21, 1, "", 99.8},
      {"lpg_tank", "", 0, 0, 0, 0},
      {"wodomierzowa", "", 0.3, 0.3, 0.15, 0.15},  // a water-meter chamber: 3 h / u
      // A building entry 1 m out (second item of list 2) at the first node,
      // right side: 0.11 + 1 - 0.5 x 0.5 - 0.3 in side view; in plan
      // 3 h / 20 - 1.5 + 1 < 0 is clamped at 0.
      {"wejscie do budynku", "", 0, 0.56, 0, 0, 0, "0|1"},
      // At the last node 2 m in: left side 0.11 + 2 - 0.55 and 0.15 - 1.5 + 2.
      {"wejscie do budynku", "", 1.56, 0, 0.65, 0, 2, "0|-2"},
      {"wejscie do budynku", "", 0, 0, 0, 0, 1, "0|1"},    // a middle node: nothing
      {"wejscie do budynku", "", 0, 0, 0, 0, 0, "0|0.2"},  // 0.11 + 0.2 - 0.55 < 0: clamped
      {"nawiertka", "110|x|1", 0, 0, 0, 0, 1, "", 100, 110, 2000},  // beyond 1:1000 no saddle trim
      // At the last node the reservoir is sized by its own 400 mm, not by the
      // 110 mm pipe arriving: 0.2 + 0.1.
      {"zbiornikw", "", 0.3, 0.3, 0, 0, 2, "", 100, 400},
      {"szafka", "", 1.25, 1.25, 0.125, 0.125, 2, "", 100, 400},  // 3 x 0.4 + 0.05
      // A drop at the last node (not a manhole) stops the pipe by half the
      // node's own 400 mm, not the 110 mm arriving there; side view only.
      {"kolano", "", 0.2, 0.2, 0, 0, 2, "", 99.8, 400},
      // Water-meter manholes count their fittings as 3 h / u when their list
      // is empty, whatever the stored count says...
      {"sump", "", 0.3, 0.3, 0.15, 0.15, 1, "", 100, 110, 1000, Przypadek::Studnia{u'w', "", 5, 0}},
      // ... else by the stored count, not by the codes listed (0 gives 0).
      {"sump", "", 0.2, 0.2, 0.1, 0.1, 1, "", 100, 110, 1000, Przypadek::Studnia{u'w', "a;b;c;d;", 2, 0}},
      {"sump", "", 0, 0, 0, 0, 1, "", 100, 110, 1000, Przypadek::Studnia{u'w', "a;", 0, 0}},
      // Any manhole with fittings counts them, with nothing added for a meter.
      {"sump", "", 0.2, 0.2, 0.1, 0.1, 1, "", 99.8, 160, 1000, Przypadek::Studnia{u'0', "a;b;", 2, 150}},
      // A meter set offset from the pipe adds, in side view, the pipe on its
      // side: 110 mm arriving on the left, the node's own 160 mm leaving.
      {"sump", "", 0.41, 0.46, 0.15, 0.15, 1, "", 100, 160, 1000, Przypadek::Studnia{u'w', "", 0, 150}},
      // Without an offset only a step of the invert adds the leaving pipe.
      {"sump", "", 0.3, 0.46, 0.15, 0.15, 1, "", 99.8, 160, 1000, Przypadek::Studnia{u'w', "", 0, 0}},
  };
  for (const Przypadek& c : przypadki) {
    odcinek& o = profil("");
    wezel& n = o.wezly[c.wez];
    n.obiekt = c.obiekt;
    n.var = c.var;
    n.var2 = c.var2;
    n.dno.s2 = c.dno_s2;
    n.fi = {c.fi, c.fi};
    s.skala_profilu = c.skala;
    p.biezacy_projekt.studzienki_projektu.clear();
    if (c.studnia) {
      n.wez = "S1";
      mat_studzienka st;
      st.adds.wezly = "S1";
      st.bottom_ordinate = 99000;
      st.diameter = 1000;
      st.kind = c.studnia->kind;
      st.fittings = c.studnia->fittings;
      st.fittings_count = c.studnia->ile;
      st.fittings_raise = c.studnia->wzniesienie;
      p.biezacy_projekt.studzienki_projektu.push_back(st);
    }
    const std::string nazwa = std::string(c.obiekt) + " " + c.var + " " + c.var2 + " @" + std::to_string(c.wez);
    EXPECT_NEAR(trim(c.wez, true, true), c.bok_l, 1e-9) << nazwa;
    EXPECT_NEAR(trim(c.wez, true, false), c.bok_p, 1e-9) << nazwa;
    EXPECT_NEAR(trim(c.wez, false, true), c.plan_l, 1e-9) << nazwa;
    EXPECT_NEAR(trim(c.wez, false, false), c.plan_p, 1e-9) << nazwa;
  }
}

TEST_F(PrzycieciaTest, TanksStopThePipeOnlyWhereTheInvertStepsAndADropByHalfTheDiameter) {
  odcinek& o = profil("epurbloc 3");
  s.jedna_linia = true;
  EXPECT_EQ(trim(1, true, true), 0);
  o.wezly[1].dno = {100, 99.8};
  EXPECT_NEAR(trim(1, true, true), 0.15, 1e-9);
  EXPECT_EQ(trim(1, false, true), 0);  // plan view
  o.wezly[1].obiekt = "";
  EXPECT_EQ(trim(1, true, true), 0);  // a node without an object
  o.wezly[1].obiekt = "kolano";
  EXPECT_EQ(trim(1, true, false), 0);
  s.jedna_linia = false;
  EXPECT_NEAR(trim(1, true, false), 0.055, 1e-9);  // a drop of two-line pipes: half the diameter
}

TEST_F(PrzycieciaTest, AManholeStopsThePipeAtItsWallOrAtTheCoverOpening) {
  odcinek& o = profil("sump");
  o.wezly[1].wez = "S1";
  mat_studzienka st;
  st.adds.wezly = "S1";
  st.bottom_ordinate = 99000;
  st.height_all = 3000;  // the chamber ends 2.4 m above the bottom, at 101.4
  st.cover_height = 200;
  st.cone_height = 400;
  st.diameter = 1000;
  st.cover_diameter = 600;
  st.cover_distance_from_border = 100;
  p.biezacy_projekt.studzienki_projektu = {st};
  EXPECT_NEAR(trim(1, true, true), 0.5, 1e-9);
  o.wezly[1].dno = {101.5, 101.5};  // through the cone: to the edge of the opening
  EXPECT_NEAR(trim(1, true, true), 0.5 - 0.1, 1e-9);
  EXPECT_NEAR(trim(1, true, false), 0.7 - 0.5, 1e-9);
  // An opening past the left wall: the pipe runs on to the opening's edge.
  p.biezacy_projekt.studzienki_projektu[0].cover_distance_from_border = 700;
  EXPECT_NEAR(trim(1, true, true), 0.5 - 0.7, 1e-9);
  EXPECT_NEAR(trim(1, false, true), 0.5 - 0.7, 1e-9);
  o.wezly[1].wez = "S2";  // no manhole found
  EXPECT_EQ(trim(1, true, true), 0);
}

TEST_F(PrzycieciaTest, ANumberThatIsNoNumberNamesTheNode) {
  odcinek& o = profil("pion");
  o.wezly[1].wez = "P7";
  o.wezly[1].var = "x1y";
  try {
    trim(1, true, true);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("P7"), std::string::npos) << e.what();
  }
}

TEST(Kaskada, InvertsOrLevelsThatDifferAtFourDecimals) {
  odcinek o;
  o.wezly.resize(3);
  o.wezly[0].fi = {200, 200};
  o.wezly[1].fi = {300, 300};
  o.wezly[1].dno = {100, 100.00004};
  EXPECT_FALSE(jest_kaskada(o, 1, 0));
  o.wezly[1].dno = {100, 99.95};
  EXPECT_TRUE(jest_kaskada(o, 1, 0));
  // By the axis, 200 mm arriving at 100.1 and 300 mm leaving at 100.15 are level: no drop.
  EXPECT_FALSE(jest_kaskada(o, 1, 1));
}

}  // namespace
}  // namespace zen::drawing_pipe_trim_test

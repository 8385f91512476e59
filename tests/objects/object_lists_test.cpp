/*
 * Tests finding and removing the objects that sit on profile nodes, and the grouping of object
 * kinds. The fixture holds two profiles of three nodes and two manholes that belong to the
 * project, not to a profile. Tests name an object on a node, call the free functions with profile
 * and node indexes, then check the lists and the questions recorded by the fake message box.
 */
#include "model/object_kinds.h"
#include "objects/object_lists.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::objects_object_lists_test {
namespace {

class ObjectLists : public ::testing::Test {
protected:
  void SetUp() override {
    auto& o = t.p().odcinki;
    o.resize(2);
    o[0].idp = 1;
    o[1].idp = 11;
    for (auto& p : o) {
      p.wezly.resize(3);
      // Ids are the index plus one, so code that mixes the two up reaches the wrong node.
      for (std::uint16_t i = 0; i < 3; ++i) p.wezly[i].id = static_cast<std::uint16_t>(i + 1);
    }
    auto& st = t.p().biezacy_projekt.studzienki_projektu;
    st.resize(2);
    st[0].adds.wezly = "S1";
    st[1].adds.wezly = "S2";
    // A link is profile id, "|", node id and a closing \x1E; this one names the second profile's
    // node at index 1.
    st[1].inlets = "11|2\x1E";
  }
  test::TestProgram t;
};

TEST_F(ObjectLists, AManholeLinkMatchesWholeEntriesOnly) {
  auto& n = t.p().odcinki[0].wezly[1];  // profile id 1, node id 2: "1|2" lies inside "11|2"
  n.obiekt = "Sump";
  EXPECT_EQ(znajdz_obiekt(t.p(), 0, 1), -1);
  EXPECT_EQ(n.obiekt_idx, -1);
  auto& m = t.p().odcinki[1].wezly[1];
  m.obiekt = "sump";
  m.wez = "old";
  // No manhole is called "old", so the match comes from the link 11|2 and gives list index 1.
  EXPECT_EQ(znajdz_obiekt(t.p(), 1, 1), 1);
  EXPECT_EQ(m.wez, "old");  // the node keeps its name, and the manhole takes it
  EXPECT_EQ(t.p().biezacy_projekt.studzienki_projektu[1].adds.wezly, "old");
  // The literal is split because a hex escape takes every hex digit after it: "\x1E11" would be
  // one character.
  EXPECT_TRUE(link_zawiera("3|4\x1E" "11|2\x1E", 11, 2));
  EXPECT_FALSE(link_zawiera("3|4\x1E" "11|22\x1E", 11, 2));
}

TEST_F(ObjectLists, DeletingAUsedManholeAsksAndNoKeepsIt) {
  auto& n = t.p().odcinki[0].wezly[0];
  n.obiekt = "sump";
  n.wez = "S1";
  t.fakes.messages.answers = {platform::Answer::No};
  // The last argument -1 leaves the manhole to be found through the node; otherwise it is a
  // position in the list.
  EXPECT_FALSE(usun_studzienke(t.p(), 0, 0, false, -1));
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text,
            "Na pewno usunąć studzienkę? \nLiczba profili, w których ona występuje: 1");
  EXPECT_EQ(t.p().biezacy_projekt.studzienki_projektu.size(), 2u);
  t.fakes.messages.answers = {platform::Answer::Yes};
  EXPECT_TRUE(usun_studzienke(t.p(), 0, 0, false, -1));
  ASSERT_EQ(t.p().biezacy_projekt.studzienki_projektu.size(), 1u);
  EXPECT_EQ(t.p().biezacy_projekt.studzienki_projektu[0].adds.wezly, "S2");
  // Without confirmation, or an unused one: no question.
  EXPECT_TRUE(usun_studzienke(t.p(), 0, 0, true, 0));
  EXPECT_EQ(t.fakes.messages.asked.size(), 2u);
  // The list is empty by now, so position 0 no longer exists.
  EXPECT_FALSE(usun_studzienke(t.p(), 0, 0, true, 0));
}

TEST_F(ObjectLists, TanksAreRemovedByNodeAndWhenTheirNodeNoLongerHoldsATank) {
  auto& o = t.p().odcinki[0];
  o.wezly[0].obiekt = "osadnik";
  o.wezly[2].obiekt = "Separatort";
  o.osadniki.resize(4);
  o.osadniki[0].adds.id_wezla = 1;
  o.osadniki[1].adds.id_wezla = 2;  // its node holds no tank
  o.osadniki[2].adds.id_wezla = 3;
  o.osadniki[3].adds.id_wezla = 9;  // no node carries its id: it stays
  usun_nieuzywane_osadniki(t.p(), 0);
  ASSERT_EQ(o.osadniki.size(), 3u);
  EXPECT_EQ(o.osadniki[2].adds.id_wezla, 9);
  usun_osadnik(t.p(), 0, 2, false, -1);  // node index 2 has id 3
  ASSERT_EQ(o.osadniki.size(), 2u);
  // Ids 1 and 9 remain.
  EXPECT_EQ(o.osadniki[0].adds.id_wezla, 1);
  usun_osadnik(t.p(), 0, 0, false, 5);  // out of range: nothing
  EXPECT_EQ(o.osadniki.size(), 2u);
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

TEST(ObjectKinds, GroupsAreCaseInsensitiveForTheKindAndExactForTheGroup) {
  EXPECT_TRUE(jest_obiekt2("Budynek", "inne"));
  EXPECT_TRUE(jest_obiekt2("Budynek", "budynkopodobne"));
  EXPECT_FALSE(jest_obiekt2("Budynek", "Inne"));
  EXPECT_TRUE(jest_obiekt2("Rów", "inne"));
  EXPECT_TRUE(jest_obiekt2("ZASUWA", "vars"));
  EXPECT_TRUE(jest_obiekt2("lpg_tank", "all"));
  EXPECT_FALSE(jest_obiekt2("sump", "vars"));
}

}  // namespace
}  // namespace zen::objects_object_lists_test

/*
 * Exercises the operations that look up, number, insert, paste, delete and autofill the nodes of a
 * profile, together with the entries elsewhere that point at a node by its id. The tests build a
 * profile directly in the data of a test program, call one operation, then compare the list of
 * node ids, the linked entries, the grid state and the questions recorded by the fake messages.
 * Two numberings run side by side: the operations take indices into the node list, while links
 * hold ids, which need not follow the order of the list. The autofill tests build on the same
 * fixture and add option values, with one filled node as the source for the next.
 */
#include "configuration/ttopcje.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/node_ops.h"
#include "model/project.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <functional>

namespace zen::model_node_ops_test {
namespace {

struct NodeOps : ::testing::Test {
  test::TestProgram t;
  Program& p() { return t.p(); }
  // Indexes the profile list afresh on each call, so a test can add profiles or resize the list
  // between calls without keeping an old reference.
  odcinek& prof(std::size_t i = 0) { return p().odcinki[i]; }
  platform::FakeMessages& messages() { return t.fakes.messages; }
  // The first profile needs a known id, because manhole inlets and crossings refer to a profile by
  // `idp` and not by its index.
  void SetUp() override { prof().idp = 1; }

  // Profile `tab` gets nodes with ids 1..n at chainages 0, 10, 20, ... and
  // terrain 100, 101, ...
  void nodes(std::size_t n, std::size_t tab = 0) {
    // Only the node list is rebuilt. Crossings, tanks, descriptions and profile settings survive a
    // second call, so a test that reuses the profile must reset those itself.
    auto& wezly = prof(tab).wezly;
    wezly.clear();
    for (std::size_t i = 0; i < n; ++i) {
      wezel w = czysty_wezel(p());
      w.id = static_cast<std::uint16_t>(i + 1);
      w.odl = 10.0 * static_cast<double>(i);
      // Sets the entered terrain and the terrain in force together, so these nodes do not count as
      // empty ones.
      w.ter = w.ter_obl = {100.0 + static_cast<double>(i), 100.0 + static_cast<double>(i)};
      w.wez = "S" + std::to_string(i + 1);
      wezly.push_back(w);
    }
  }
  // Returns the ids in list order, so one comparison checks which nodes are left, their order and
  // their numbering.
  std::vector<std::uint16_t> ids(std::size_t tab = 0) {
    std::vector<std::uint16_t> r;
    for (const wezel& w : prof(tab).wezly) r.push_back(w.id);
    return r;
  }
};

TEST_F(NodeOps, LookUpsByIdAndProfileId) {
  nodes(4);
  // Breaks the pattern of id = index + 1: id 9 now sits at index 2 and id 3 no longer exists, so a
  // look-up that computed the index from the id would fail.
  prof().wezly[2].id = 9;
  EXPECT_EQ(max_id(p(), 0), 9);
  EXPECT_EQ(node_id2idx(p(), 0, 9), 2);
  EXPECT_EQ(node_id2idx(p(), 0, 3), brak_indeksu);
  // Profile 1 has not been created yet, so an index past the last profile must also give
  // `brak_indeksu`.
  EXPECT_EQ(node_id2idx(p(), 1, 1), brak_indeksu);
  prof_kreator(p(), 0, "b", true, false);
  // Id 7 at index 1 keeps the profile's id and its index apart.
  prof(1).idp = 7;
  EXPECT_EQ(profil_id2idx(p(), 7), 1);
  EXPECT_EQ(profil_id2idx(p(), 1), 0);
  EXPECT_EQ(profil_id2idx(p(), 8), brak_indeksu);
  EXPECT_EQ(node_id2idx(p(), 1, 1), brak_indeksu);  // a profile without nodes
}

TEST_F(NodeOps, SectionLookUpByChainage) {
  nodes(3);  // 0, 10, 20
  // A section starts at its own node and ends just before the next one: 9.99 is still in section
  // 0, while 10 belongs to section 1. A chainage before the first node gives 0, and the last
  // node's chainage or beyond gives `brak_indeksu`, as no section starts there.
  const struct {
    double odl;
    std::uint16_t expected;
  } cases[] = {{-5, 0}, {0, 0}, {9.99, 0}, {10, 1}, {15, 1}, {20, brak_indeksu}, {20.01, brak_indeksu}};
  for (const auto& c : cases) EXPECT_EQ(znajdz_wezel_przed_odl(p(), 0, c.odl), c.expected) << c.odl;
  // A single node makes no section, so even a chainage before it gives `brak_indeksu` and not 0 as
  // above.
  nodes(1);
  EXPECT_EQ(znajdz_wezel_przed_odl(p(), 0, 0), brak_indeksu);
  EXPECT_EQ(znajdz_wezel_przed_odl(p(), 0, -1), brak_indeksu);
  prof().wezly.clear();
  EXPECT_EQ(znajdz_wezel_przed_odl(p(), 0, 0), brak_indeksu);
}

TEST_F(NodeOps, ObjectSearchGivesZeroForAFirstMatchAndForNone) {
  nodes(3);
  prof().wezly[0].obiekt = "Sump";
  prof().wezly[2].obiekt = "Zasuwa DN100";
  // The match ignores case, and "zasuwa" also finds "Zasuwa DN100". A result of 0 is ambiguous:
  // the caller must look at node 0 itself to tell a match there from no match.
  EXPECT_EQ(obiekt_szuk(p(), "SUMP", 0), 0);
  EXPECT_EQ(obiekt_szuk(p(), "zasuwa", 0), 2);
  EXPECT_EQ(obiekt_szuk(p(), "hydrant", 0), 0);
}

TEST_F(NodeOps, SamePipeOrdinateReference) {
  EXPECT_TRUE(takie_same_odniesienia_rzednej_rury(p()));
  prof_kreator(p(), 0, "b", true, false);
  EXPECT_TRUE(takie_same_odniesienia_rzednej_rury(p()));
  prof(1).rzedna = 1;
  EXPECT_FALSE(takie_same_odniesienia_rzednej_rury(p()));
}

TEST_F(NodeOps, DataForOptionalRows) {
  nodes(3);
  // Builds a point with the same value on both sides; only the values in force are set.
  auto punkt = [](double s1, double s2) {
    teren t;
    t.wart_obl = {s1, s2};
    return t;
  };
  odcinek& o = prof();
  EXPECT_FALSE(czy_sa_dane(p(), 0, 0, "linia"));
  // The middle point at 0 makes the answer false even though its neighbours hold values; replacing
  // it with 3 turns the answer to true.
  o.linia_lin = {punkt(1, 1), punkt(0, 0), punkt(2, 2)};
  EXPECT_FALSE(czy_sa_dane(p(), 0, 0, "linia"));
  o.linia_lin[1] = punkt(3, 3);
  EXPECT_TRUE(czy_sa_dane(p(), 0, 0, "linia"));
  // Line 2 is judged on its own points.
  o.linia_lin2 = {punkt(1, 1)};
  // One point is not enough for a line, but two are, although the profile has three nodes.
  EXPECT_FALSE(czy_sa_dane(p(), 0, 0, "linia2"));
  o.linia_lin2.push_back(punkt(2, 2));
  EXPECT_TRUE(czy_sa_dane(p(), 0, 0, "linia2"));

  // Design terrain: only where it differs from the existing terrain.
  o.linia_ter = {punkt(100, 100), punkt(101, 101)};
  o.linia_terp = {punkt(100, 100), punkt(101, 101)};
  EXPECT_FALSE(czy_sa_dane(p(), 0, 0, "teren_proj"));
  o.linia_terp[1] = punkt(101.5, 101.5);
  EXPECT_TRUE(czy_sa_dane(p(), 0, 0, "teren_proj"));
  // Makes the two shared points equal again, so the extra third design point alone must account
  // for the answer.
  o.linia_terp[1] = punkt(101, 101);
  o.linia_terp.push_back(punkt(102, 102));  // no existing terrain at that index
  EXPECT_TRUE(czy_sa_dane(p(), 0, 0, "teren_proj"));

  EXPECT_FALSE(czy_sa_dane(p(), 0, 0, "kat"));
  // For angles and scales, a value on one node out of three is enough.
  o.wezly[1].kat = 5;
  EXPECT_TRUE(czy_sa_dane(p(), 0, 0, "kat"));
  EXPECT_FALSE(czy_sa_dane(p(), 0, 0, "skala"));
  o.wezly[2].scale = 500;
  EXPECT_TRUE(czy_sa_dane(p(), 0, 0, "skala"));
  // An unknown row name gives false.
  EXPECT_FALSE(czy_sa_dane(p(), 0, 0, "inne"));
  // Rebuilding the nodes drops the scale of 500 set on the third one.
  nodes(1);
  EXPECT_FALSE(czy_sa_dane(p(), 0, 0, "skala"));
}

TEST_F(NodeOps, InsertIntoAnEmptyProfileAtTheEndAndInTheMiddle) {
  TForm1& f = *p().Form1;
  // In an empty profile there is no node to insert before, so the call simply makes the first one,
  // with id 1 and terrain 0.
  wstaw(p(), false);
  ASSERT_EQ(prof().wezly.size(), 1u);
  EXPECT_EQ(prof().wezly[0].id, 1);
  EXPECT_EQ(prof().wezly[0].ter, (dwie_wart{0, 0}));
  wstaw(p(), true);
  wstaw(p(), true);
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{1, 2, 3}));
  // Three nodes give five rows: the first two grid rows are not nodes, so a node's row is its
  // index + 2.
  EXPECT_EQ(f.sg1_RowCount, 5);

  // The selected row shows node 1 (id 2): the new node goes before it and is selected.
  f.sg1_Row = 3;
  wstaw(p(), false);
  // Row 3 is index 1, so the new node lands between ids 1 and 2. It gets 4, one above the highest
  // id, and the existing nodes keep theirs.
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{1, 4, 2, 3}));
  EXPECT_EQ(f.sg1_Row, 3);
  EXPECT_EQ(f.sg1_RowCount, 6);
}

TEST_F(NodeOps, InsertFinishesTheCellEditFirstAndFixesAZeroFirstId) {
  nodes(2);
  // An id of 0 means "no node" in the links, so the insertion turns it into 1 before numbering the
  // new node, which gets 3.
  prof().wezly[0].id = 0;
  p().Form1->sg1_EditorMode = true;
  wstaw(p(), true);
  EXPECT_FALSE(p().Form1->sg1_EditorMode);
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{1, 2, 3}));
}

TEST_F(NodeOps, ADeletedIdIsNeverGivenAgainWhileEntriesPointAtIt) {
  nodes(3);
  odcinek& o = prof();
  o.kolizje.push_back(kolizja{});
  o.kolizje[0].wezel_id = 3;
  o.granice.push_back(granica_opis{});
  o.granice[0].wezel_id = 3;
  o.rzedne.push_back(rzedne_npm{});
  o.rzedne[0].wezel_id = 3;

  // The two index arguments are the first and last node to delete, both inclusive; the final
  // `true` skips the question.
  usun_wezel(p(), 0, 2, 2, true);
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(o.kolizje[0].wezel_id, 0);  // unlinked
  EXPECT_EQ(o.granice[0].wezel_id, 3);  // orphaned
  EXPECT_EQ(o.rzedne[0].wezel_id, 3);

  // Id 3 is free in the node list, but the boundary and the ordinate still hold it. Reusing it
  // would attach them to the new node, so the next id is 4.
  wstaw(p(), true);
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{1, 2, 4}));
  EXPECT_EQ(node_id2idx(p(), 0, o.granice[0].wezel_id), brak_indeksu);
}

TEST_F(NodeOps, IdsPointedAtFromOutsideTheProfileCountToo) {
  nodes(2);
  prof_kreator(p(), 0, "b", true, false);
  // This crossing lies in the second profile but names a node of the first through `profil_pol`
  // and `wezel_pol`, so its 6 raises the next id to 7.
  p().odcinki[1].kolizje.push_back(kolizja{});
  p().odcinki[1].kolizje[0].profil_pol = prof().idp;
  p().odcinki[1].kolizje[0].wezel_pol = 6;
  EXPECT_EQ(nastepny_id_wezla(p(), 0), 7);
  mat_studzienka s;
  // Each inlet is "profile id|node id" ended by \x1E. Node 9 of profile 1 counts, giving 10; node
  // 40 belongs to profile 11 and must not, which a match on the leading "1" would get wrong. The
  // literal is split because the hex escape would otherwise swallow the digits 11.
  s.inlets = std::to_string(prof().idp) + "|9\x1E" + "11|40\x1E";
  p().biezacy_projekt.studzienki_projektu.push_back(s);
  EXPECT_EQ(nastepny_id_wezla(p(), 0), 10);
  prof().osadniki.push_back(mat_osadnik{});
  prof().osadniki[0].adds.id_wezla = 12;
  EXPECT_EQ(nastepny_id_wezla(p(), 0), 13);
}

TEST_F(NodeOps, IdsThatRunOutAtTheTopTakeTheSmallestFreeOne) {
  nodes(3);
  // One above 65534 would be 65535, the top of the 16-bit range, so the search falls back to the
  // first gap: 1 and 2 are taken, which leaves 3.
  prof().wezly[2].id = 65534;
  EXPECT_EQ(nastepny_id_wezla(p(), 0), 3);
  // There is no profile 5, so there is no id to give.
  EXPECT_EQ(nastepny_id_wezla(p(), 5), brak_indeksu);
}

TEST_F(NodeOps, DeletingARangeUnlinksExactlyItsEntries) {
  nodes(6);
  odcinek& o = prof();
  // Gives every node one entry of each of four kinds, so a link cleared for the wrong node shows
  // up as well as one that was missed.
  for (std::uint16_t id = 1; id <= 6; ++id) {
    kolizja k;
    k.wezel_id = id;
    o.kolizje.push_back(k);
    oslonowa r;
    r.wezel_id = id;
    o.oslonowe.push_back(r);
    przekroj x;
    x.wezel_id = id;
    o.przekroje.push_back(x);
    teren_opis d;
    d.wezel_id = id;
    o.opisy_terenu.push_back(d);
  }
  usun_wezel(p(), 0, 2, 4, true);  // ids 3, 4, 5
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{1, 2, 6}));
  for (std::size_t i = 0; i < 6; ++i) {
    const std::uint16_t id = static_cast<std::uint16_t>(i + 1);
    const std::uint16_t expected = id >= 3 && id <= 5 ? 0 : id;
    EXPECT_EQ(o.kolizje[i].wezel_id, expected);
    EXPECT_EQ(o.oslonowe[i].wezel_id, expected);
    EXPECT_EQ(o.przekroje[i].wezel_id, expected);
    // Terrain descriptions keep the id of the deleted node, unlike the other three kinds, which
    // are set to 0.
    EXPECT_EQ(o.opisy_terenu[i].wezel_id, id);
  }
  usun_wezel(p(), 0, 2, 1, true);  // wez_to below wez
  usun_wezel(p(), 0, 7, 9, true);  // past the end
  EXPECT_EQ(ids().size(), 3u);
  // Three nodes are left here, so indices 1 to 60 mean 1 and 2, and only the first node remains.
  usun_wezel(p(), 0, 1, 60, true);  // an end past the last node stops there
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{1}));
}

TEST_F(NodeOps, DeletingAsksFirstWithTheNodesCells) {
  nodes(4);
  prof().wezly[1].wez = "*S2";
  // Queues the reply the fake gives to the next question; after a "No" all four nodes must still
  // be there.
  messages().answers = {platform::Answer::No};
  usun_wezel(p(), 0, 1, 1, false);
  ASSERT_EQ(messages().asked.size(), 1u);
  EXPECT_EQ(messages().asked[0].text, "Czy usunąć węzeł: \n\"101,00 ... *S2\"?");
  EXPECT_EQ(messages().asked[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(messages().asked[0].icon, platform::Icon::Question);
  EXPECT_EQ(ids().size(), 4u);

  messages().answers = {platform::Answer::Yes};
  usun_wezel(p(), 0, 1, 2, false);
  // A range names its first and last node, and the asterisk in front of "S2" is left out here,
  // while the question for a single node shows it.
  EXPECT_EQ(messages().asked.back().text, "Czy usunąć węzły: \n od \"101,00 ... S2\" do \"102,00 ... S3\"?");
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{1, 4}));

  // Nothing happens while a cell is being edited.
  p().Form1->sg1_EditorMode = true;
  usun_wezel(p(), 0, 0, 0, true);
  EXPECT_EQ(ids().size(), 2u);
}

TEST_F(NodeOps, DeletingRemovesTheNodesManholeAndTank) {
  nodes(3);
  odcinek& o = prof();
  o.wezly[0].obiekt = "Sump";
  o.wezly[1].obiekt = "osadnik";
  // The manhole is tied to its node by the name "S1", whereas the tank below uses the node id.
  mat_studzienka s;
  s.adds.wezly = "S1";
  p().biezacy_projekt.studzienki_projektu = {s, mat_studzienka{}};
  mat_osadnik tank;
  tank.adds.id_wezla = 2;
  o.osadniki = {mat_osadnik{}, tank};

  messages().answers = {platform::Answer::Yes};  // the manhole's own question
  usun_wezel(p(), 0, 0, 1, true);
  // The final `true` silences only the question about the nodes; removing the manhole still asks
  // its own.
  EXPECT_EQ(messages().asked.size(), 1u);
  EXPECT_EQ(p().biezacy_projekt.studzienki_projektu.size(), 1u);
  ASSERT_EQ(o.osadniki.size(), 1u);
  // The tank with id 0 belongs to no node and must survive; only the one pointing at node 2 goes.
  EXPECT_EQ(o.osadniki[0].adds.id_wezla, 0);
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{3}));
}

TEST_F(NodeOps, PasteKeepsTheTargetsId) {
  nodes(3);
  wezel schowek = prof().wezly[0];
  schowek.id = 77;
  schowek.wez = "kopia";
  schowek.dno = {95, 95};
  p().wezel_schowek = schowek;
  // Row 4 is index 2, the third node. Its own id 3 must outlast the 77 from the clipboard, or
  // entries linked to it would lose their node.
  p().Form1->sg1_Row = 4;
  EXPECT_FALSE(wklej_wezel(p()));
  const wezel& w = prof().wezly[2];
  EXPECT_EQ(w.id, 3);
  EXPECT_EQ(w.wez, "kopia");
  EXPECT_EQ(w.dno, (dwie_wart{95, 95}));
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{1, 2, 3}));
}

TEST_F(NodeOps, PasteIntoAnEmptyProfileMakesItsFirstNode) {
  wezel schowek = czysty_wezel(p());
  schowek.id = 5;
  schowek.wez = "kopia";
  p().wezel_schowek = schowek;
  // Set beforehand so that the check at the end shows the paste clearing it.
  p().flagi_projektu[f_anulowana_edycja] = 1;
  wklej_wezel(p());
  ASSERT_EQ(prof().wezly.size(), 1u);
  EXPECT_EQ(prof().wezly[0].id, 1);
  EXPECT_EQ(prof().wezly[0].wez, "kopia");
  EXPECT_EQ(p().flagi_projektu[f_anulowana_edycja], 0);
}

// Deleting empty nodes, as every drawing does first: only a node whose
// terrain in force is exactly 0 on both sides, whose length and plan
// coordinates are 0 and that holds nothing the user entered goes; anything
// typed into it keeps it, a manhole node without a question.
TEST_F(NodeOps, EmptyNodesGoAndEveryNodeHoldingWhatTheUserEnteredStays) {
  // One case changes an otherwise empty middle node and says whether it stays. The middle position
  // matters, because the last node is kept however empty it is.
  struct Przypadek {
    const char* opis;
    std::function<void(odcinek&, wezel&)> ustaw;  // the middle node of three
    bool zostaje;
  };
  // The program's marker for "no value", which is different from 0.
  const double e = p().wartosc_pusta;
  const Przypadek przypadki[] = {
      {"nothing in it", [](odcinek&, wezel&) {}, false},
      {"a typed terrain of exactly 0", [](odcinek&, wezel& w) { w.ter = w.ter_obl = {0, 0}; }, false},
      {"terrain left empty, in force interpolated",
       [](odcinek&, wezel& w) { w.ter_obl = {100.5, 100.5}; }, true},
      {"terrain left empty, in force interpolated, an invert typed",
       [](odcinek&, wezel& w) {
         w.ter_obl = {100.5, 100.5};
         w.dno = {98.7, 98.7};
       },
       true},
      {"an invert typed, no terrain", [](odcinek&, wezel& w) { w.dno = {98.7, 98.7}; }, true},
      {"a depth typed in a profile of depths",
       [](odcinek& o, wezel& w) {
         // With `stala` at 1 the depth is what the user enters, so it protects the node.
         o.stala = 1;
         w.zag = {1.5, 1.5};
       },
       true},
      {"an invert a profile of slopes computed",
       [](odcinek& o, wezel& w) {
         // With `stala` at 2 the invert is a computed value, so the same 98.7 that protects a node
         // in the earlier case does not count here.
         o.stala = 2;
         w.dno = {98.7, 98.7};
       },
       false},
      {"an object", [](odcinek&, wezel& w) { w.obiekt = "zasuwa"; }, true},
      {"a name", [](odcinek&, wezel& w) { w.wez = "S7"; }, true},
      {"a comment", [](odcinek&, wezel& w) { w.kom = "przejście pod drogą"; }, true},
      {"a design terrain", [](odcinek&, wezel& w) { w.terp = {101, 101}; }, true},
      {"a crossing hanging from it",
       [](odcinek& o, wezel& w) {
         kolizja k;
         k.wezel_id = w.id;
         k.medium = "gaz";
         o.kolizje.push_back(k);
       },
       true},
      {"a section length", [](odcinek&, wezel& w) { w.dlug = 5; }, true},
      {"a plan coordinate", [](odcinek&, wezel& w) { w.wsply = 5; }, true},
  };
  for (const Przypadek& c : przypadki) {
    p().odcinki.resize(1);
    nodes(3);
    odcinek& o = prof();
    // The profile type and the crossings outlive the rebuilt nodes, so a setting from the previous
    // case would otherwise leak into this one.
    o.stala = 0;
    o.kolizje.clear();
    wezel& w = o.wezly[1];
    w = czysty_wezel(p());
    w.id = 2;
    w.odl = 10;
    w.dno = w.zag = {e, e};
    c.ustaw(o, w);
    // A copy, because `w` refers into the node list, which the deletion may shift.
    const wezel przed = w;
    p().biezacy_odcinek = 0;
    kasowanie_pustych(p());
    EXPECT_EQ(ids(), c.zostaje ? (std::vector<std::uint16_t>{1, 2, 3}) : (std::vector<std::uint16_t>{1, 3}))
        << c.opis;
    if (c.zostaje) {
      const wezel& po = prof().wezly[1];
      EXPECT_EQ(po.kom, przed.kom) << c.opis;
      EXPECT_EQ(po.obiekt, przed.obiekt) << c.opis;
      EXPECT_EQ(po.dno, przed.dno) << c.opis;
    }
    EXPECT_TRUE(messages().asked.empty()) << c.opis;
  }

  // A manhole node, the manhole question answered "Nie": the node stays with
  // its manhole (no question is even asked: its object is the user's).
  nodes(3);
  wezel& s = prof().wezly[1];
  s = czysty_wezel(p());
  s.id = 2;
  s.odl = 10;
  s.obiekt = "sump";
  mat_studzienka studzienka;
  studzienka.adds.wezly = "S2";
  studzienka.inlets = "1|2\x1E";
  p().biezacy_projekt.studzienki_projektu = {studzienka};
  // A question, if one were asked, would be answered "No"; the last check of the test shows that
  // none was.
  messages().answers = {platform::Answer::No};
  kasowanie_pustych(p());
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{1, 2, 3}));
  EXPECT_EQ(prof().wezly[1].obiekt, "sump");
  EXPECT_EQ(p().biezacy_projekt.studzienki_projektu.size(), 1u);

  // The last node stays however empty, in every profile; a profile that is not
  // the current one loses its empty nodes too.
  nodes(2);
  prof().wezly[1] = czysty_wezel(p());
  // A clean node loses its id, so it is set again to let the id list identify it.
  prof().wezly[1].id = 2;
  prof_kreator(p(), 0, "b", true, false);
  nodes(3, 1);
  p().odcinki[1].wezly[0] = czysty_wezel(p());
  p().odcinki[1].wezly[0].id = 1;
  p().biezacy_odcinek = 0;
  kasowanie_pustych(p());
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{1, 2}));
  // The emptied first node goes although profile 0 is the current one; only the last position
  // protects an empty node.
  EXPECT_EQ(ids(1), (std::vector<std::uint16_t>{2, 3}));
  EXPECT_TRUE(messages().asked.empty());
}

}  // namespace
}  // namespace zen::model_node_ops_test

namespace zen::model_node_ops_test {
namespace {

// Adds the autofill options to the fixture: node 0 is filled as the source and node 1 is left
// blank as the target.
struct AutoFill : NodeOps {
  OptionStore& k() { return p().okno_opcji->kontrolki; }
  wezel& w(std::size_t i) { return prof().wezly[i]; }
  void SetUp() override {
    NodeOps::SetUp();
    // The list is split at "¤", and its first entry, "PVC", is the configured material.
    p().okno_opcji->zmienne.listy_autouzupelniania[0] = "PVC¤PE¤Kamionka";
    k().set_text("Edit1", "2,00");
    k().set_text("e_AutoDiameter", "110");
    k().set_text("e_szer", "0,5");
    k().set_text("e_AutoAdd2Diameter", "0.5");
    for (const char* c : {"cb_Drop", "cb_Material", "cb_AutoFillMaterialLikePrevious", "cb_Diameter", "cb_TrenchWidth"})
      k().set_checked(c, true);
    nodes(2);
    for (wezel& n : prof().wezly) {
      n.spad = 0;
      n.mat.clear();
      n.fi = n.szer = {0, 0};
    }
    w(0).spad = 1.5;
    w(0).mat = "PE";
    w(0).fi = {160, 160};
    w(0).szer = {0.9, 0.9};
  }
};

TEST_F(AutoFill, AsThePreviousNodeOrTheConfiguredValues) {
  k().set_item_index("rg_AutoDrop", 0);
  k().set_item_index("rg_AutoDiameter", 0);
  k().set_item_index("rg_AutoTrenchWidth", 0);
  // `brak_kolumny` means no single column was edited, so all the switched-on fields are
  // considered.
  autouzupelnianie(p(), 0, 1, brak_kolumny, false);
  EXPECT_EQ(w(1).spad, 1.5);
  EXPECT_EQ(w(1).mat, "PE");
  EXPECT_EQ(w(1).fi, (dwie_wart{160, 160}));
  EXPECT_EQ(w(1).szer, (dwie_wart{0.9, 0.9}));

  // With `force` the configured values win even in the "as the previous node" modes.
  w(1).spad = 0;
  // The fields are emptied again because the first call has filled them.
  w(1).mat.clear();
  w(1).fi = w(1).szer = {0, 0};
  autouzupelnianie(p(), 0, 1, brak_kolumny, true);
  EXPECT_EQ(w(1).spad, 2.0);
  EXPECT_EQ(w(1).mat, "PVC");
  EXPECT_EQ(w(1).fi, (dwie_wart{110, 110}));
  EXPECT_EQ(w(1).szer, (dwie_wart{0.9, 0.9}));  // the width has no configured value in this mode
}

TEST_F(AutoFill, OtherModesAndFilledFieldsStay) {
  k().set_item_index("rg_AutoDrop", 1);
  k().set_item_index("rg_AutoDiameter", 1);
  k().set_checked("cb_AutoFillMaterialLikePrevious", false);
  // Mode 2 derives the width from the diameter: 200 mm is 0.2 m, plus the configured 0.5.
  k().set_item_index("rg_AutoTrenchWidth", 2);
  w(1).fi = {200, 200};
  autouzupelnianie(p(), 0, 1, brak_kolumny, false);
  EXPECT_EQ(w(1).spad, 2.0);
  EXPECT_EQ(w(1).mat, "PVC");
  EXPECT_EQ(w(1).fi, (dwie_wart{200, 200}));  // not empty: kept
  EXPECT_EQ(w(1).szer, (dwie_wart{0.7, 0.7}));  // 0.5 + 0.2 is 0.7, not raised by binary noise

  w(1).szer = {0, 0};
  // The two sides differ, yet both get one width, worked out from the larger: 0.5 + 0.16 = 0.66,
  // raised to the next tenth.
  w(1).fi = {110, 160};
  k().set_item_index("rg_AutoTrenchWidth", 1);
  k().set_text("e_szer", "");  // an empty box fills nothing
  autouzupelnianie(p(), 0, 1, brak_kolumny, false);
  EXPECT_EQ(w(1).szer, (dwie_wart{0, 0}));
  k().set_item_index("rg_AutoTrenchWidth", 2);
  autouzupelnianie(p(), 0, 1, brak_kolumny, false);
  EXPECT_EQ(w(1).szer, (dwie_wart{0.7, 0.7}));  // 0.5 + 0.16 up to 0.7
}

TEST_F(AutoFill, OnlyTheEditedColumnAndOnlyWhenSwitchedOn) {
  // With a column given, only that field is filled, here from node 0; drop and diameter stay empty
  // although their boxes are ticked.
  autouzupelnianie(p(), 0, 1, pozycja_kolumny(p(), "mat"), false);
  EXPECT_EQ(w(1).mat, "PE");
  EXPECT_EQ(w(1).spad, 0);
  EXPECT_EQ(w(1).fi, (dwie_wart{0, 0}));
  k().set_checked("cb_Drop", false);
  k().set_checked("cb_Diameter", false);
  k().set_checked("cb_TrenchWidth", false);
  autouzupelnianie(p(), 0, 1, brak_kolumny, false);
  EXPECT_EQ(w(1).spad, 0);
  EXPECT_EQ(w(1).fi, (dwie_wart{0, 0}));
  EXPECT_EQ(w(1).szer, (dwie_wart{0, 0}));
}

TEST_F(AutoFill, TheFirstNodeOfAnEmptyProfileGetsTheConfiguredValues) {
  prof().wezly.clear();
  k().set_item_index("rg_AutoDiameter", 0);  // "as the previous node": there is none, the force fills it
  // Inserting runs the autofill itself, so the new node arrives with diameter 110 and the first
  // material of the list.
  wstaw(p(), true);
  ASSERT_EQ(prof().wezly.size(), 1u);
  EXPECT_EQ(w(0).id, 1);
  EXPECT_EQ(w(0).fi, (dwie_wart{110, 110}));
  EXPECT_EQ(w(0).mat, "PVC");
}

}  // namespace
}  // namespace zen::model_node_ops_test

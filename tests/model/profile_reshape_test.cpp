/*
 * Checks how splitting, joining and reversing a profile rewrites its nodes and whatever refers to
 * them. The fixture's helpers enter profiles by hand into the project p; a test then calls a
 * routine on p and reads the result from the same p.odcinki, whose indexes may have shifted.
 * Crossings, casings, manhole inlets and tanks name nodes by id, so much of the checking is that
 * these still point to the same place. Refused operations must leave the profiles as they were.
 */
#include "model/profile_reshape.h"

#include "model/profile_list.h"
#include "model/project.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace zen::model_profile_reshape_test {
namespace {

class ProfileReshape : public test::ProfilTest {
protected:
  // Named nodes at chainages, ids 1, 2, ...; every value entered by hand.
  odcinek& profil(std::size_t tab, std::initializer_list<double> odl, std::initializer_list<const char*> nazwy,
                  std::uint16_t idp) {
    odcinek& o = test::profil_z_wezlami(p, odl, tab);
    o.idp = idp;
    o.nazwa = "P" + std::to_string(idp);
    o.stala = 3;
    std::size_t i = 0;
    // Names go in by position with no bound check, so nazwy must not be longer than odl.
    for (const char* n : nazwy) o.wezly[i++].wez = n;
    return o;
  }
  // A crossing lies at odl_wezla + odleglosc. A negative odleglosc puts it before its node: node 3
  // at 100 with -10 means chainage 90.
  static kolizja krzyzowanie(std::uint16_t wezel_id, double odl_wezla, double odleglosc, const char* opis) {
    kolizja k;
    k.wezel_id = wezel_id;
    k.odl_wezla = odl_wezla;
    k.odleglosc = odleglosc;
    k.opis = opis;
    return k;
  }
  // Entries are looked up by description because a reshape rewrites their node id and distance.
  // Null means no match.
  static const kolizja* znajdz(const odcinek& o, const char* opis) {
    for (const kolizja& k : o.kolizje)
      if (k.opis == opis) return &k;
    return nullptr;
  }
};

TEST_F(ProfileReshape, SplitAtAnInnerNodeSharesEntriesAndLinksByNode) {
  // The empty ordinate is 111 here: an entered 0 is a value, not a gap.
  p.wartosc_pusta = 111;
  odcinek& a = profil(0, {0, 40, 100, 150}, {"A", "B", "C", "D"}, 1);
  // The descriptions give the chainages. 40 + 70 = 110 lies past the cut at 100 although its node
  // is before it; 100 - 10 = 90 is the reverse case; 40 + 60 = 100 falls exactly on the cut.
  a.kolizje = {krzyzowanie(2, 40, 70, "110"), krzyzowanie(3, 100, -10, "90"), krzyzowanie(2, 40, 60, "100"),
               krzyzowanie(2, 40, 120, "160")};
  wezel& c = a.wezly[2];
  const double pusta = p.wartosc_pusta;
  c.ter = {pusta, pusta};
  c.ter_obl = {152.3, 152.4};
  c.kat = 30;
  mat_studzienka studnia;
  // An inlet is the profile's idp, a bar and the node id, ended by \x1E; this one names C of
  // profile 1.
  studnia.inlets = "1|3\x1E";
  p.biezacy_projekt.studzienki_projektu.push_back(studnia);
  odcinek& inny = profil(1, {0, 10}, {"X", "Y"}, 2);
  inny.kolizje = {krzyzowanie(1, 0, 5, "do D")};
  inny.kolizje[0].profil_pol = 1;
  inny.kolizje[0].wezel_pol = 4;

  const WynikPrzeksztalcenia w = profil_podziel(p, 0, 2, false, true);
  ASSERT_TRUE(w.zmieniono);
  // The new part goes in right after the split one, which moves P2 from index 1 to 2.
  ASSERT_EQ(w.profil, 1);
  const odcinek& pierwsza = p.odcinki[0];
  const odcinek& druga = p.odcinki[1];
  EXPECT_EQ(p.odcinki[2].nazwa, "P2");
  ASSERT_EQ(pierwsza.wezly.size(), 3u);
  ASSERT_EQ(druga.wezly.size(), 2u);
  EXPECT_EQ(druga.wezly[0].wez, "C");
  // Ids are kept, not restarted at 1, while chainages restart at the cut: 150 - 100 = 50.
  EXPECT_EQ(druga.wezly[0].id, 3);
  EXPECT_EQ(druga.wezly[1].id, 4);
  EXPECT_EQ(druga.wezly[0].odl, 0);
  EXPECT_EQ(druga.wezly[1].odl, 50);
  EXPECT_EQ(druga.nazwa, "profil1");
  EXPECT_NE(druga.idp, 1);

  // Entries: each stays with the part of its node, re-anchored across the cut.
  const kolizja* k110 = znajdz(druga, "110");
  ASSERT_NE(k110, nullptr);
  EXPECT_EQ(k110->wezel_id, 3);
  EXPECT_EQ(k110->odleglosc, 10);
  EXPECT_EQ(znajdz(pierwsza, "110"), nullptr);
  const kolizja* k90 = znajdz(pierwsza, "90");
  ASSERT_NE(k90, nullptr);
  EXPECT_EQ(k90->wezel_id, 2);
  EXPECT_EQ(k90->odleglosc, 50);
  EXPECT_EQ(znajdz(druga, "90"), nullptr);
  // An entry exactly on the cut stays in the first part with its own node B, and is not doubled.
  ASSERT_NE(znajdz(pierwsza, "100"), nullptr);
  EXPECT_EQ(znajdz(pierwsza, "100")->wezel_id, 2);
  EXPECT_EQ(znajdz(druga, "100"), nullptr);
  // Past the last node: re-anchored to it.
  const kolizja* k160 = znajdz(druga, "160");
  ASSERT_NE(k160, nullptr);
  EXPECT_EQ(k160->wezel_id, 4);
  EXPECT_EQ(k160->odleglosc, 10);

  // The cut node's terrain from the interpolated pair, each part its side.
  EXPECT_EQ(pierwsza.wezly[2].ter, (dwie_wart{152.3, 152.3}));
  EXPECT_EQ(pierwsza.wezly[2].kat, 0);
  EXPECT_EQ(druga.wezly[0].ter, (dwie_wart{152.4, 152.4}));


  // Links: the crossing linked to D follows D; the cut node's manhole links both parts.
  EXPECT_EQ(p.odcinki[2].kolizje[0].profil_pol, druga.idp);
  EXPECT_EQ(p.odcinki[2].kolizje[0].wezel_pol, 4);
  EXPECT_EQ(p.biezacy_projekt.studzienki_projektu[0].inlets, "1|3\x1E" + std::to_string(druga.idp) + "|3\x1E");
  // A record holds the old profile and node, then the new ones. C is absent because the first part
  // still has it as node 3 of profile 1.
  ASSERT_EQ(w.przeniesione.size(), 1u);
  EXPECT_EQ(w.przeniesione[0], (PrzeniesionyWezel{1, 4, druga.idp, 4}));
}

TEST_F(ProfileReshape, TheCutNodesTerrainFillsOnlyEmptySides) {
  p.wartosc_pusta = 111;
  // In the first part an empty second side takes the first side's value, so {0, 111} gives {0, 0}.
  // In the second part an empty side takes 152.4, so the same input gives {0, 152.4}. With both
  // sides entered, both parts keep {151, 150}.
  const struct {
    dwie_wart wpisany;
    dwie_wart pierwsza, druga;
  } przypadki[] = {
      {{0, 111}, {0, 0}, {0, 152.4}},
      {{111, 111}, {152.3, 152.3}, {152.4, 152.4}},
      {{151, 150}, {151, 150}, {151, 150}},
  };
  for (const auto& c : przypadki) {
    p.odcinki.clear();
    odcinek& o = profil(0, {0, 40, 100}, {"A", "B", "C"}, 1);
    o.wezly[1].ter = c.wpisany;
    o.wezly[1].ter_obl = {152.3, 152.4};
    ASSERT_TRUE(profil_podziel(p, 0, 1, false, false).zmieniono);
    EXPECT_EQ(p.odcinki[0].wezly.back().ter, c.pierwsza);
    EXPECT_EQ(p.odcinki[1].wezly.front().ter, c.druga);
  }
}

TEST_F(ProfileReshape, SplitAtAnEndOrAtTheLimitChangesNothing) {
  profil(0, {0, 40, 100}, {"A", "B", "C"}, 1);
  // 0 and 2 are the ends and 7 is past the last node, so none of them is an inner node.
  for (std::uint16_t k : {0, 2, 7}) {
    EXPECT_FALSE(profil_podziel(p, 0, k, true, true).zmieniono);
    EXPECT_EQ(p.odcinki.size(), 1u);
    EXPECT_EQ(p.odcinki[0].wezly.size(), 3u);
  }
  p.odcinki.resize(maks_profili, p.odcinki[0]);
  EXPECT_FALSE(profil_podziel(p, 0, 1, false, true).zmieniono);
  EXPECT_EQ(p.odcinki.size(), maks_profili);
  EXPECT_EQ(p.odcinki[0].wezly.size(), 3u);
}

TEST_F(ProfileReshape, JoinOnASharedNameAppendsWithNewIdsAndTheNextSection) {
  odcinek& p1 = profil(0, {0, 50}, {"K1", "K2"}, 1);
  p1.wezly[1].dlug = 0;
  p1.wezly[1].mat = "";
  odcinek& p2 = profil(1, {0, 30, 70}, {"K2", "X", "Y"}, 2);
  p2.wezly[0].mat = "PE";
  // The first profile's end (200 mm) and the second's start (160 mm) differ on every side.
  p1.wezly[1].fi = {200, 200};
  p1.wezly[1].dno = {98.5, 98.4};
  p1.wezly[1].zag = {1.5, 1.6};
  p1.wezly[1].szer = {0.9, 0.8};
  p2.wezly[0].fi = {160, 250};
  p2.wezly[0].dno = {97.1, 97.0};
  p2.wezly[0].zag = {2.1, 2.2};
  p2.wezly[0].szer = {0.7, 0.6};
  p2.kolizje = {krzyzowanie(1, 0, 5, "przy K2"), krzyzowanie(3, 70, -2, "przy Y")};
  mat_studzienka studnia;
  studnia.inlets = "2|2\x1E";
  p.biezacy_projekt.studzienki_projektu.push_back(studnia);

  // A profile joined with itself is refused.
  EXPECT_FALSE(profil_polacz(p, 0, 0, false, true).zmieniono);

  const WynikPrzeksztalcenia w = profil_polacz(p, 0, 1, false, true);
  ASSERT_TRUE(w.zmieniono);
  ASSERT_EQ(p.odcinki.size(), 1u);
  const odcinek& j = p.odcinki[0];
  // 2 + 3 nodes less the shared K2 make 4. New ids run on from 2, and chainages shift by 50: 30
  // becomes 80 and 70 becomes 120.
  ASSERT_EQ(j.wezly.size(), 4u);
  EXPECT_EQ(j.wezly[2].wez, "X");
  EXPECT_EQ(j.wezly[2].id, 3);
  EXPECT_EQ(j.wezly[3].id, 4);
  EXPECT_EQ(j.wezly[2].odl, 80);
  EXPECT_EQ(j.wezly[3].odl, 120);
  // The shared node takes the appended section.
  EXPECT_EQ(j.wezly[1].dlug, 30);
  EXPECT_EQ(j.wezly[1].mat, "PE");
  // Both sides of the section's pairs are the appended section's; the invert
  // and the depth keep the arrival of the first profile's last section.
  const struct {
    const char* para;
    dwie_wart wezel::*pole;
    // For dno, {98.5, 98.4} and {97.1, 97.0} give {98.5, 97.0}: the first side of one node and the
    // second side of the other.
    dwie_wart oczekiwana;
  } pary[] = {
      {"fi", &wezel::fi, {160, 250}},
      {"szer", &wezel::szer, {0.7, 0.6}},
      {"dno", &wezel::dno, {98.5, 97.0}},
      {"zag", &wezel::zag, {1.5, 2.2}},
  };
  for (const auto& c : pary) EXPECT_EQ(j.wezly[1].*c.pole, c.oczekiwana) << c.para;
  ASSERT_NE(znajdz(j, "przy K2"), nullptr);
  EXPECT_EQ(znajdz(j, "przy K2")->wezel_id, 2);
  EXPECT_EQ(znajdz(j, "przy Y")->wezel_id, 4);
  // X was node 2 of profile 2 and is now node 3 of profile 1, so the manhole's inlet is rewritten
  // to match.
  EXPECT_EQ(p.biezacy_projekt.studzienki_projektu[0].inlets, "1|3\x1E");
}

TEST_F(ProfileReshape, JoinSharesUnnamedNodesOnlyOnEqualNonZeroCoordinates) {
  // Both end nodes get the same (x, 7). At x = 5 they count as one node, 2 + 2 - 1 = 3; at x = 0
  // the one zero coordinate is enough to keep them apart, which leaves 4.
  const struct {
    double x;
    std::size_t wezly;
  } przypadki[] = {{5, 3}, {0, 4}};
  for (const auto& c : przypadki) {
    p.odcinki.clear();
    odcinek& p1 = profil(0, {0, 50}, {"", ""}, 1);
    p1.wezly[1].wsplx = c.x;
    p1.wezly[1].wsply = 7;
    odcinek& p2 = profil(1, {0, 30}, {"", ""}, 2);
    p2.wezly[0].wsplx = c.x;
    p2.wezly[0].wsply = 7;
    ASSERT_TRUE(profil_polacz(p, 0, 1, false, false).zmieniono);
    EXPECT_EQ(p.odcinki[0].wezly.size(), c.wezly);
    // With the last argument false the emptied second profile stays in the list; the joins that
    // pass true and succeed remove it.
    EXPECT_TRUE(p.odcinki[1].wezly.empty());
  }
  // New ids past 65534 are refused: nothing changes.
  p.odcinki.clear();
  // Five nodes follow the shared K, so their ids would run from 65531 to 65535, one past the
  // limit.
  profil(0, {0, 50}, {"A", "K"}, 1).wezly[1].id = 65530;
  profil(1, {0, 10, 20, 30, 40, 50}, {"K", "", "", "", "", ""}, 2);
  EXPECT_FALSE(profil_polacz(p, 0, 1, false, true).zmieniono);
  EXPECT_EQ(p.odcinki.size(), 2u);
  EXPECT_EQ(p.odcinki[0].wezly.size(), 2u);
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);

  // A second profile of only the shared node appends nothing and goes.
  p.odcinki.clear();
  profil(0, {0, 50}, {"A", "K"}, 1);
  odcinek& sam = profil(1, {0}, {"K"}, 2);
  // This entry hangs on the node that is not appended, so it is dropped and not moved to K.
  sam.kolizje = {krzyzowanie(1, 0, 1, "k")};
  ASSERT_TRUE(profil_polacz(p, 0, 1, false, true).zmieniono);
  EXPECT_EQ(p.odcinki.size(), 1u);
  EXPECT_EQ(p.odcinki[0].wezly.size(), 2u);
  EXPECT_TRUE(p.odcinki[0].kolizje.empty());
}

TEST_F(ProfileReshape, NodeTests) {
  profil(0, {0, 10, 20}, {"A", "B", "C"}, 1);
  profil(1, {0, 10}, {"C", "D"}, 2);
  // C ends one profile and starts the other, so it is an inner node of neither.
  const std::pair<const char*, bool> wewnetrzne[] = {{"B", true}, {"A", false}, {"C", false}, {"D", false}, {"", false}};
  for (const auto& [nazwa, wynik] : wewnetrzne) EXPECT_EQ(czy_wezel_wewn(p, nazwa), wynik) << nazwa;
  p.odcinki[0].wezly[2].wsplx = p.odcinki[1].wezly[0].wsplx = 3;
  p.odcinki[0].wezly[2].wsply = p.odcinki[1].wezly[0].wsply = 4;
  EXPECT_TRUE(czy_wezly_takie_same_wspl(p, 0, 1, 2, 0));
  EXPECT_FALSE(czy_wezly_takie_same_wspl(p, 0, 1, 1, 0));
  // A profile or node index past the end gives false instead of a read out of range.
  EXPECT_FALSE(czy_wezly_takie_same_wspl(p, 0, 5, 2, 0));
  EXPECT_FALSE(czy_wezly_takie_same_wspl(p, 0, 1, 2, 9));
  // x is still 3 in both nodes: one zero coordinate is enough to make them differ.
  p.odcinki[0].wezly[2].wsply = p.odcinki[1].wezly[0].wsply = 0;
  EXPECT_FALSE(czy_wezly_takie_same_wspl(p, 0, 1, 2, 0));
}

TEST_F(ProfileReshape, ReverseMovesSectionDataEntriesAndTanks) {
  odcinek& o = profil(0, {0, 40, 100}, {"A", "B", "C"}, 1);
  // spad and mat describe the section that starts at the node: 1.5 and PVC belong to A-B, 2.0 and
  // PE to B-C.
  o.wezly[0].spad = 1.5;
  o.wezly[0].mat = "PVC";
  o.wezly[1].spad = 2.0;
  o.wezly[1].mat = "PE";
  o.wezly[1].dno = {101.2, 100.9};
  o.pl2r_wart = 1;
  oslonowa rura;
  rura.wezel_id = 2;
  rura.odleglosc = 5;
  rura.dlugosc = 10;
  o.oslonowe = {rura};
  granica_opis g;
  g.wezel_id = 2;
  g.odleglosc = 3;
  g.opis_lewy = "12/3";
  g.opis_prawy = "12/4";
  o.granice = {g};
  rzedne_npm r;
  r.wezel_id = 1;
  r.para = {1, 2};
  o.rzedne = {r};
  const odcinek przed = o;

  ASSERT_TRUE(odwroc_kolejnosc(p, 0).zmieniono);
  ASSERT_EQ(o.wezly.size(), 3u);
  EXPECT_EQ(o.wezly[0].wez, "C");
  // C now starts the section C-B, so it takes over B's section data, with the sign of the slope
  // turned.
  EXPECT_EQ(o.wezly[0].spad, -2.0);
  EXPECT_EQ(o.wezly[0].dlug, 60);
  EXPECT_EQ(o.wezly[0].mat, "PE");
  EXPECT_EQ(o.wezly[1].spad, -1.5);
  EXPECT_EQ(o.wezly[1].dlug, 40);
  EXPECT_EQ(o.wezly[1].mat, "PVC");
  EXPECT_EQ(o.wezly[1].dno, (dwie_wart{100.9, 101.2}));
  EXPECT_EQ(o.wezly[0].odl, 0);
  EXPECT_EQ(o.wezly[1].odl, 60);
  EXPECT_EQ(o.wezly[2].odl, 100);
  // The casing covered 45 to 55. Its old end becomes its start, at 100 - 55 = 45, which is 15
  // before B at 60. In short -(5 + 10) = -15, and a second reversal gives -(-15 + 10) = 5.
  EXPECT_EQ(o.oslonowe[0].odleglosc, -15);
  EXPECT_EQ(o.oslonowe[0].odl_wezla, 60);
  EXPECT_EQ(o.granice[0].opis_lewy, "12/4");
  EXPECT_EQ(o.granice[0].odleglosc, -3);
  EXPECT_EQ(o.rzedne[0].para, (dwie_wart{2, 1}));
  EXPECT_EQ(o.pl2r_wart, 0);

  // Twice: back as it was, but for the last node's section data.
  ASSERT_TRUE(odwroc_kolejnosc(p, 0).zmieniono);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(o.wezly[i].id, przed.wezly[i].id);
    EXPECT_EQ(o.wezly[i].odl, przed.wezly[i].odl);
    EXPECT_EQ(o.wezly[i].dno, przed.wezly[i].dno);
    // C's own section data was overwritten when it became the first node, so it cannot come back.
    if (i < 2) {
      EXPECT_EQ(o.wezly[i].spad, przed.wezly[i].spad);
      EXPECT_EQ(o.wezly[i].mat, przed.wezly[i].mat);
    }
  }
  EXPECT_EQ(o.oslonowe[0].odleglosc, 5);
  EXPECT_EQ(o.granice[0].opis_lewy, "12/3");
  EXPECT_EQ(o.pl2r_wart, 1);
}

TEST_F(ProfileReshape, ReverseMovesASepticTankToTheOtherEndOfItsSection) {
  odcinek& o = profil(0, {0, 10, 20, 30}, {"N0", "N1", "N2", "N3"}, 1);
  o.wezly[1].obiekt = "osadnik";
  o.wezly[1].kom = "zbiornik";
  mat_osadnik t;
  t.adds.id_wezla = 2;
  o.osadniki = {t};
  odwroc_kolejnosc(p, 0);
  // N3, N2, N1, N0: the tank moves from N1 (now at 2) to N2 (at 1).
  EXPECT_EQ(o.wezly[1].obiekt, "osadnik");
  // A plain reversal would put N2 here; the name travels with the tank, as obiekt and kom do.
  EXPECT_EQ(o.wezly[1].wez, "N1");
  EXPECT_EQ(o.wezly[1].kom, "zbiornik");
  EXPECT_EQ(o.wezly[2].obiekt, "");
  EXPECT_EQ(o.osadniki[0].adds.id_wezla, o.wezly[1].id);
}

}  // namespace
}  // namespace zen::model_profile_reshape_test

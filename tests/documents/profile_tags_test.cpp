/*
 * Checks tags that print the data of pipe profiles and of the project's material and manhole
 * lists. Each test changes the model in place and then asks for one tag at a time. What the
 * indexes mean depends on the tag and on l4, which can switch between a profile's item and a row
 * of a list. The texts also depend on the options, such as the decimals per column and the
 * gradient mode, and on the network filter of the statistics window, so these are set just before
 * the tags that use them.
 */
#include "configuration/ttopcje.h"
#include "documents/ttraport.h"
#include "documents/ttskojarzone.h"
#include "model/columns.h"
#include "program/program.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <string>

namespace zen::documents_profile_tags_test {
namespace {

// The tags of bills of materials, manholes, nodes, crossings and casing pipes.
class ProfileTags : public ::testing::Test {
protected:
  void SetUp() override {
    p.okno_opcji->ustaw_separator('.');
    auto& z = p.okno_opcji->zmienne;
    // rodzaj_kolumny returns an optional that is dereferenced unchecked, so the name must be a
    // known column. The decimals show in later results: 2 for "dno" gives 100.50 and 1 for "spad"
    // gives 0.5.
    z.miejsca_dziesietne_kolumn[*rodzaj_kolumny("dno")] = 2;
    z.miejsca_dziesietne_kolumn[*rodzaj_kolumny("spad")] = 1;
    // Room is reserved before the three profiles are added, so growth does not move the earlier
    // ones and references to them stay valid.
    p.odcinki.reserve(4);
    test::profil_z_wezlami(p, {0, 50, 100}, 0);
    test::profil_z_wezlami(p, {0}, 1);
    test::profil_z_wezlami(p, {0, 10}, 2);
  }
  std::string tag(std::string_view nazwa, int l1 = 0, int l2 = 0, int l4 = 0) {
    return e.wypelnij_linie(std::string("@_") + std::string(nazwa), "txt", l1, l2, 0, l4);
  }
  test::TestProgram t;
  Program& p = t.p();
  Ttskojarzone& e = *p.tskojarzone;
};

TEST_F(ProfileTags, BillsOfMaterials) {
  auto& m = p.odcinki[0].materialy;
  m.resize(3);
  m[2].main.nazwa = "Rura PVC";
  m[2].main.ilosc = 12.345;
  EXPECT_EQ(tag("tm_nazwa", 0, 2), "Rura PVC");
  EXPECT_EQ(tag("tm_quantity", 0, 2), "12.35");
  EXPECT_EQ(tag("tm_nazwa", 1, 0), "");  // a profile without a bill of materials
  p.biezacy_projekt.materialy.resize(1);
  p.biezacy_projekt.materialy[0].adds.wezly = " w1 w2 auto w3";
  // The tm_a tags read the project's list with the row in l1, unlike tm_nazwa, which takes the
  // profile there. The word "auto" leaves an empty place between its separators.
  EXPECT_EQ(tag("tm_awezel", 0), "w1;w2;;w3");
  EXPECT_EQ(tag("tm_anode", 1), "");  // past the list: an index error
  EXPECT_EQ(e.diagnostyka.size(), 1u);
  // The statistics window's network filter picks the list of one network type.
  p.biezacy_projekt.materialy[0].main.nazwa = "wszystkie";
  p.biezacy_projekt.materialy_sieci[1].resize(1);
  p.biezacy_projekt.materialy_sieci[1][0].main.nazwa = "kanalizacja";
  // Entry 0 of the filter means the whole list, so entry 2 selects materialy_sieci[1].
  p.traport->cb_NetworkType_ItemIndex = 2;
  EXPECT_EQ(tag("tm_anazwa", 0), "kanalizacja");
  p.traport->cb_NetworkType_ItemIndex = 0;
  EXPECT_EQ(tag("tm_anazwa", 0), "wszystkie");
}

TEST_F(ProfileTags, Manholes) {
  auto& st = p.biezacy_projekt.studzienki_projektu;
  st.resize(2);
  st[0].main.nazwa = "DN1000";
  st[0].adds.wezly = "S2";
  st[0].diameter = 1000;
  st[0].cover_diameter = 0;
  st[0].thickness = 1200;  // 120 mm in tenths of a millimetre
  // Each entry ends with \x1E, and one that is no number is printed as it stands. The literals are
  // split because a hex escape takes in all hex digits after it, and "1" or the "b" of "brak"
  // would join it.
  st[0].inlet_inverts = "101.2\x1E" "100.95\x1E" "brak\x1E";
  st[1].main.nazwa = "Druga";
  // The manhole and the node are tied by the name "S2". The second manhole names no node, so its
  // terrain ordinate stays empty.
  p.odcinki[0].wezly[1].wez = "S2";
  p.odcinki[0].wezly[1].obiekt = "sump";
  p.odcinki[0].wezly[1].ter_obl = {104.5, 104.7};
  // With l4 at 11111 the tag looks for the manhole at node l2 of profile l1; with 0, l1 is the row
  // in the manhole list.
  const struct {
    const char* nazwa;
    int l1, l2, l4;
    const char* wynik;
  } przypadki[] = {
      {"ts_nazwa", 0, 1, 11111, "DN1000"},
      {"ts_nazwa", 0, 0, 11111, ""},  // no manhole at the node
      {"ts_nazwa", 1, 0, 0, "Druga"},
      {"ts_lp", 1, 0, 0, "2"},
      {"ts_td_rzedna_terenu", 0, 0, 0, "104.5/104.7"},
      {"ts_td_rzedna_terenu", 1, 0, 0, ""},  // its node name is nowhere
      {"ts_td_rzedna_terenu", 0, 1, 2, "104.7"},  // one side of the pair
      {"ts_doplywy", 0, 0, 0, "101.2000; 100.9500; brak"},
      {"ts_doplywy|2", 0, 0, 0, "101.20; 100.95; brak"},
      {"ts_srednica", 0, 0, 0, "1"},
      {"ts_srednica_wlazu", 0, 0, 0, "1.000"},
      {"ts_grubosc_sciany", 0, 0, 0, "0.12"},
      {"ts_rzedna_dna", 0, 0, 0, "5000.00"},
  };
  p.okno_opcji->zmienne.miejsca_dziesietne_kolumn[*rodzaj_kolumny("ter")] = 1;
  for (const auto& c : przypadki) EXPECT_EQ(tag(c.nazwa, c.l1, c.l2, c.l4), c.wynik) << c.nazwa << " " << c.l1;
}

TEST_F(ProfileTags, NodeData) {
  odcinek& o = p.odcinki[0];
  wezel& w = o.wezly[1];
  w.dno = {100.5, 100.4};
  w.fi = {200, 250};
  w.spad = 0.5;
  // The terrain slope runs from the right side of this node to the left side of the next one, 50
  // further on: (102 - 101) / 50 = 0.02.
  w.ter_obl = {103, 102};
  o.wezly[2].ter_obl = {101, 101};
  o.wezly[0].fi = {300, 300};
  struct Przypadek {
    const char* nazwa;
    int l2, l4;
    const char* wynik;
  };
  const Przypadek przypadki[] = {
      {"td_rzedna_dna_rury", 1, 1, "100.50"},
      {"td_srednica", 1, 0, "200/250"},
      {"td_srednica", 1, 1, "200/250"},
      {"td_spadek", 1, 0, "0.5"},
      {"td_spadek_terenu_istn", 1, 0, "0.02000"},
      {"td_spadek_terenu_istn", 2, 0, ""},  // the last node has no next node
      {"td_rzedna_rury_l", 1, 0, "100.50"},
  };
  for (const auto& c : przypadki) EXPECT_EQ(tag(c.nazwa, 0, c.l2, c.l4), c.wynik) << c.nazwa;
  // The profile's own pipe-ordinate mode lifts the pipe to its crown.
  o.rzedna = 2;
  // The pipe on the left takes its diameter from the node before, so the crown is 100.50 + 0.300 =
  // 100.80; this node's own 200 would give 100.70.
  EXPECT_EQ(tag("td_rzedna_rury_l", 0, 1), "100.80");
  auto& k = p.okno_opcji->kontrolki;
  // The stored 0.5 is a percentage: mode 1 multiplies it by 10, and mode 2 prints the run for a
  // fall of one, 100 / 0.5 = 200.
  for (const auto& [tryb, wynik] : {std::pair{1, "5.0"}, {2, "200.0"}}) {
    k.set_item_index("cb_GradientMode", tryb);
    EXPECT_EQ(tag("td_spadek", 0, 1), wynik);
  }
  // Mode 2 is still selected here, so a zero slope must be caught before it is used as a divisor.
  w.spad = 0;
  EXPECT_EQ(tag("td_spadek", 0, 1), "0.0");
}

TEST_F(ProfileTags, CrossingsAndCasingPipes) {
  auto& kol = p.odcinki[2].kolizje;
  kol.resize(4);
  kol[0].projektowana = 1;
  kol[0].srednica = 0.3;
  kol[1].srednica = 1.2;
  kol[1].szerokosc = 0.8;
  kol[3].medium = "gaz";
  kol[2].medium = "woda";
  kol[2].opis = "@m przy @l";
  kol[2].odleglosc = 4;
  // kol refers to the crossings of profile 2, while this assignment copies them, so the medium
  // changed below affects profile 0 alone.
  p.odcinki[0].kolizje = kol;
  p.odcinki[0].kolizje[3].medium = "prąd";
  auto& z = p.okno_opcji->zmienne;
  z.media_kolizji = {"gaz", "woda"};
  auto& g = p.okno_opcji->kontrolki.grid("sag_CrossingsFonts");
  g.set_row_count(3);
  // A medium's grid row is its place in media_kolizji plus one for the heading. Row 1 gives "gaz"
  // the number 1, printed as FF0000, and row 2 gives "woda" the number 7, printed as 010101.
  g.set_cell(2, 1, "1");
  g.set_cell(2, 2, "7");
  // With l4 at -1, l1 is the profile and l2 the crossing in it.
  const struct {
    const char* nazwa;
    int l1, l2, l4;
    const char* wynik;
  } przypadki[] = {
      {"tk_czy_projektowana", 0, 0, -1, "Tak"},
      {"tk_czy_projektowana", 1, 0, -1, ""},  // a profile without crossings
      {"tk_is_projected", 2, 1, -1, "Nie"},
      {"tk_czy_projektowana|'[proj]'|' '", 2, 0, -1, "[proj]"},
      {"tk_czy_projektowana|'[proj]'|' '", 2, 1, -1, " "},
      {"tk_srednica", 2, 0, -1, "0.30"},
      {"tk_srednica", 2, 1, -1, "1.20x0.80"},
      {"tk_kolor", 2, 3, -1, "FF0000"},
      {"tk_kolor", 2, 2, -1, "010101"},
      {"tk_kolor", 0, 3, -1, ""},  // a medium not in the list
      {"tk_medium", 3, 0, 0, "prąd"},  // l1 counts the current profile's crossings
      {"tk_medium", 2, 3, -1, "gaz"},
      {"tk_opis", 2, 2, -1, "woda przy 4.00"},
  };
  for (const auto& c : przypadki) EXPECT_EQ(tag(c.nazwa, c.l1, c.l2, c.l4), c.wynik) << c.nazwa << " " << c.l1;

  auto& osl = p.odcinki[2].oslonowe;
  osl.resize(1);
  // The sign of the length is dropped in print. wezel_id counts from 1, so 2 means wezly[1], which
  // is named "W2" below.
  osl[0].dlugosc = -6;
  osl[0].wezel_id = 2;
  osl[0].opis = "@d/@l";
  osl[0].srednica = 160;
  p.odcinki[2].wezly[1].wez = "W2";
  EXPECT_EQ(tag("to_dlugosc", 2, 0, -1), "6.00");
  EXPECT_EQ(tag("to_wezel", 2, 0, -1), "W2");
  EXPECT_EQ(tag("to_opis", 2, 0, -1), "160/6");
}

}  // namespace
}  // namespace zen::documents_profile_tags_test

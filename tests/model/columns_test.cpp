/*
 * Checks how table columns are identified, placed, read and written. A column has a kind, a
 * logical id, a text key and a position chosen by the user, and the first tests follow the maps
 * between them. The next group reads and writes node fields by key, directly or through the
 * scratch fields temp and temp_tekst of each node. The last group fills rows through copy2temp,
 * where the profile's reference level, flow direction and program options change the numbers.
 * Options edited in the options window are passed on with odswiez_ustawienia_modelu before a row
 * that depends on them is read.
 */
#include "configuration/recalc_options.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/columns.h"
#include "model/node_columns.h"
#include "model/profile_geometry.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace zen::model_columns_test {
namespace {

TEST(Columns, LogicalIdsDifferFromKindsOnlyForTwelveToEighteen) {
  for (std::uint8_t id = 0; id < liczba_kolumn; ++id) {
    const std::uint8_t rodzaj = rodzaj_kolumny_logicznej(id);
    // Both tables must name the same column: the key found through the kind has to equal the key
    // listed for the logical id.
    EXPECT_EQ(klucze_kolumn[rodzaj], klucze_logiczne[id]);
    if (id < 12 || id > 18) {
      EXPECT_EQ(rodzaj, id) << klucze_logiczne[id];
    }
  }
  EXPECT_EQ(rodzaj_kolumny_logicznej(k_lin), 14);
  EXPECT_EQ(rodzaj_kolumny_logicznej(k_terp), 12);
  EXPECT_EQ(rodzaj_kolumny_logicznej(k_kat), 13);
  // A set drops duplicates, so an equal size proves that no two kinds share a key.
  EXPECT_EQ(std::set<std::string_view>(klucze_kolumn.begin(), klucze_kolumn.end()).size(), liczba_kolumn);
  // The lookup by kind takes short keys only; the long name "teren" is not found here, although
  // czytaj_kolumne accepts it.
  EXPECT_FALSE(rodzaj_kolumny("teren"));
  // The ids run from 0 to 26, so 27 is the first one without a column.
  EXPECT_EQ(rodzaj_kolumny_logicznej(27), brak_kolumny);
}

TEST(Columns, TheMapFollowsTheUsersOrderAndThePanel) {
  // Default layout: kinds 0-13 in the grid, 14-26 in the side panel.
  kolejnosc_kolumn_t domyslna{};
  // An entry is the kind itself for the grid and 100 plus the kind for the panel, so kind 14 is
  // stored as 114. The index of the entry is the position.
  for (std::size_t i = 0; i < liczba_kolumn; ++i) domyslna[i] = static_cast<std::uint8_t>(i < 14 ? i : 100 + i);
  const mapa_kolumn_t m = buduj_mape_kolumn(domyslna);
  EXPECT_EQ(m[k_ter], 0);
  EXPECT_EQ(m[k_terp], 12);
  EXPECT_EQ(m[k_lin], 14);
  EXPECT_EQ(m[k_rad_h], 26);
  // The order given by kolejnosc_rodzajow() must lead to the same positions.
  EXPECT_EQ(m, buduj_mape_kolumn(kolejnosc_rodzajow()));

  // The user moved the name first and the terrain into the panel.
  kolejnosc_kolumn_t k = domyslna;
  // After the swap, place 0 holds kind 11 and place 11 holds kind 0. Writing 100 there keeps kind
  // 0 but marks it as a panel column, so its position is still 11.
  std::swap(k[0], k[11]);
  k[11] = 100;
  const mapa_kolumn_t m2 = buduj_mape_kolumn(k);
  EXPECT_EQ(m2[k_wez], 0);
  EXPECT_EQ(m2[k_ter], 11);
  EXPECT_EQ(pozycja_klucza(m2, "wez"), 0);
  EXPECT_EQ(pozycja_klucza(m2, "nic"), brak_kolumny);
  EXPECT_EQ(klucz_na_pozycji(k, 11), "ter");

  // A damaged order misses a kind: it has no position.
  kolejnosc_kolumn_t zla = domyslna;
  // Kind 0 now appears twice and kind 3 not at all, so looking up k_dlug must report no position
  // instead of a stale or zero one.
  zla[3] = 0;
  EXPECT_EQ(buduj_mape_kolumn(zla)[k_dlug], brak_kolumny);
}

TEST(Columns, TheMainWindowKnowsItsTextColumns) {
  test::TestProgram t;
  TForm1& f = *t.p().Form1;
  for (std::uint8_t p = 0; p < liczba_kolumn; ++p) {
    const std::string_view k = klucze_kolumn[p];
    // The order is still the default here, so position p and kind p are the same column.
    EXPECT_EQ(f.kolumna_tekstowa(p), k == "mat" || k == "obiekt" || k == "kom" || k == "wez") << k;
  }
  kolejnosc_kolumn_t k = kolejnosc_rodzajow();
  // Swaps the terrain with the material. Position 0 becomes a text column, which shows that the
  // window judges a position by the column now standing there.
  std::swap(k[0], k[6]);
  f.ustaw_kolumny(k);
  EXPECT_TRUE(f.kolumna_tekstowa(0));
  EXPECT_EQ(pozycja_kolumny(t.p(), "mat"), 0);
  EXPECT_EQ(pozycja_kolumny(t.p(), "ter"), 6);
  EXPECT_EQ(klucz_kolumny(t.p(), 0), "mat");
  // An unknown key gives wszystkie_kolumny here, while pozycja_klucza gives brak_kolumny, so
  // callers cannot test both results against one constant.
  EXPECT_EQ(pozycja_kolumny(t.p(), "x"), wszystkie_kolumny);
}

// A profile of three nodes with every column of node 1 set apart.
struct ColumnKeys : ::testing::Test {
  test::TestProgram t;
  void SetUp() override {
    odcinek& o = t.p().odcinki.front();
    o.wezly.resize(3);
    wezel& w = o.wezly[1];
    // The entered level is kept far from the calculated one below, so a read of the wrong field
    // would show 1 instead of 101.
    w.ter = {1, 1};
    w.ter_obl = {101, 101.5};
    w.terp_obl = {102, 102};
    w.lin_obl = {103, 103};
    w.lin2_obl = {104, 104};
    w.dno = {99, 98.5};
    w.zag = {2, 2.5};
    w.fi = {200, 160};
    w.szer = {0.8, 0.6};
    w.dlug = 12.5;
    w.spad = 0.5;
    w.odl = 30;
    w.kat = -15;
    w.flow = 3;
    w.sflow = 9;
    w.rad = 40;
    w.rad_h = 50;
    w.wsplx = 1000;
    w.wsply = 2000;
    w.scale = 500;
    w.oblicz = 7.25;
    w.tidx = 3;
    w.mat = "PVC";
    w.obiekt = "sump";
    w.kom = "uwaga";
    w.wez = "S2";
    o.wezly[2].odl = 45;
    // Crossings and casing pipes: two within the section after node 1 (one of
    // them unlinked, which does not count), one beyond it.
    for (const auto& [id, odl] : {std::pair{2, 5.0}, std::pair{0, 6.0}, std::pair{3, 1.0}}) {
      kolizja k;
      // Linked ids count nodes from 1, and 0 means no link. The items lie at 30 + 5 = 35, 30 + 6 =
      // 36 (unlinked) and 45 + 1 = 46; the section runs from 30 to 45, so one crossing and one
      // casing pipe count.
      k.wezel_id = static_cast<std::uint16_t>(id);
      k.odl_wezla = id == 3 ? 45 : 30;
      k.odleglosc = odl;
      o.kolizje.push_back(k);
      oslonowa r;
      r.wezel_id = k.wezel_id;
      r.odl_wezla = k.odl_wezla;
      r.odleglosc = odl;
      r.dlugosc = 2;
      o.oslonowe.push_back(r);
    }
  }
};

TEST_F(ColumnKeys, EveryKeyReadsItsQuantity) {
  using R = wartosc_kolumny::rodzaj;
  struct Case {
    std::string_view key;
    R typ;
    dwie_wart para;
    std::string tekst;
  };
  // Long and short names of a column are listed together and must read the same quantity. Plain
  // numbers are compared by their first side only.
  const Case cases[] = {
      {"ter", R::para, {101, 101.5}, ""},   {"teren", R::para, {101, 101.5}, ""}, {"dno", R::para, {99, 98.5}, ""},
      {"zag", R::para, {2, 2.5}, ""},       {"zaglebienie", R::para, {2, 2.5}, ""},
      {"dlug", R::liczba, {12.5, 12.5}, ""}, {"dlugosc", R::liczba, {12.5, 12.5}, ""},
      {"spad", R::liczba, {0.5, 0.5}, ""},  {"spadek", R::liczba, {0.5, 0.5}, ""},
      {"pipe", R::liczba, {3, 3}, ""},      {"mat", R::tekst, {}, "PVC"},          {"fi", R::para, {200, 160}, ""},
      {"odl", R::liczba, {30, 30}, ""},     {"odleglosc", R::liczba, {30, 30}, ""},
      {"obiekt", R::tekst, {}, "sump"},     {"kom", R::tekst, {}, "uwaga"},        {"wez", R::tekst, {}, "S2"},
      {"terp", R::para, {102, 102}, ""},    {"teren_proj", R::para, {102, 102}, ""},
      {"kat", R::liczba, {-15, -15}, ""},   {"lin", R::para, {103, 103}, ""},      {"linia", R::para, {103, 103}, ""},
      {"lin2", R::para, {104, 104}, ""},    {"linia2", R::para, {104, 104}, ""},   {"kol", R::liczba, {1, 1}, ""},
      {"osl", R::liczba, {1, 1}, ""},       {"szer", R::para, {0.8, 0.6}, ""},     {"flow", R::liczba, {3, 3}, ""},
      {"sflow", R::liczba, {9, 9}, ""},     {"scale", R::liczba, {500, 500}, ""},  {"wsplx", R::liczba, {1000, 1000}, ""},
      {"wsply", R::liczba, {2000, 2000}, ""}, {"user1", R::liczba, {7.25, 7.25}, ""}, {"rad", R::liczba, {40, 40}, ""},
      {"rad_h", R::liczba, {50, 50}, ""},
  };
  std::set<std::string_view> seen;
  for (const Case& c : cases) {
    const auto v = czytaj_kolumne(t.p(), 0, 1, c.key);
    ASSERT_TRUE(v) << c.key;
    EXPECT_EQ(v->typ, c.typ) << c.key;
    if (c.typ == R::tekst) {
      EXPECT_EQ(v->tekst, c.tekst) << c.key;
    } else {
      EXPECT_EQ(v->para.s1, c.para.s1) << c.key;
    }
    if (c.typ == R::para) {
      EXPECT_EQ(v->para.s2, c.para.s2) << c.key;
    }
    // Long names are folded to short ones before counting, so the size check after the loop proves
    // that the table covers every column and not merely enough rows.
    seen.insert(krotki_klucz(c.key));
  }
  EXPECT_EQ(seen.size(), liczba_kolumn);
  EXPECT_FALSE(czytaj_kolumne(t.p(), 0, 1, "objetosc"));
  // Nodes are indexed from 0 to 2 and the profile list has just index 0, so this read and the next
  // one are out of range and give no value.
  EXPECT_FALSE(czytaj_kolumne(t.p(), 0, 3, "ter"));
  EXPECT_FALSE(czytaj_kolumne(t.p(), 1, 0, "ter"));
}

TEST_F(ColumnKeys, EveryStoredKeyIsWrittenAndTheComputedOnesRefuse) {
  using R = wartosc_kolumny::rodzaj;
  for (std::string_view key : klucze_kolumn) {
    const auto przed = *czytaj_kolumne(t.p(), 0, 1, key);
    wartosc_kolumny nowa = przed;
    // The sides grow by different amounts, so a write that swapped them or copied one over the
    // other would be noticed: 99/98.5 becomes 100/100.5.
    nowa.para = {przed.para.s1 + 1, przed.para.s2 + 2};
    nowa.tekst = przed.tekst + "x";
    const bool obliczana = key == "pipe" || key == "kol" || key == "osl" || key == "sflow" || key == "user1";
    // The new value keeps the type that was read, so a refusal can only come from the column being
    // computed.
    EXPECT_EQ(zapisz_kolumne(t.p(), 0, 1, key, nowa), !obliczana) << key;
    const auto po = *czytaj_kolumne(t.p(), 0, 1, key);
    if (obliczana) {
      // A refused write must also leave the old value in place.
      EXPECT_EQ(po.para, przed.para) << key;
    } else if (przed.typ == R::tekst) {
      EXPECT_EQ(po.tekst, nowa.tekst) << key;
    } else {
      EXPECT_EQ(po.para.s1, nowa.para.s1) << key;
      if (przed.typ == R::para) {
        EXPECT_EQ(po.para.s2, nowa.para.s2) << key;
      }
    }
  }
  // A text never lands in a number field, nor a number in a text.
  wartosc_kolumny tekst;
  tekst.typ = R::tekst;
  EXPECT_FALSE(zapisz_kolumne(t.p(), 0, 1, "dlug", tekst));
  // A default-made value is not a text, so a text column refuses it.
  EXPECT_FALSE(zapisz_kolumne(t.p(), 0, 1, "mat", wartosc_kolumny{}));
}

TEST_F(ColumnKeys, TheWholeFlowColumnGoesToTempAndBack) {
  auto& wezly = t.p().odcinki.front().wezly;
  wezly[0].flow = 1;
  wezly[2].flow = 4;
  EXPECT_TRUE(copy2tempSimple(t.p(), "flow", 0));
  EXPECT_EQ(wezly[0].temp.s1, 1);
  EXPECT_EQ(wezly[1].temp.s1, 3);
  EXPECT_EQ(wezly[2].temp.s1, 4);
  // Changing the scratch values between the two copies proves that the second one really reads
  // temp.
  for (wezel& w : wezly) w.temp.s1 *= 10;
  EXPECT_TRUE(temp2copySimple(t.p(), "flow", 0));
  EXPECT_EQ(wezly[0].flow, 10);
  EXPECT_EQ(wezly[1].flow, 30);
  EXPECT_EQ(wezly[2].flow, 40);
}

TEST_F(ColumnKeys, SimpleCopiesOfPairsTextsAndComputedColumns) {
  auto& wezly = t.p().odcinki.front().wezly;
  copy2tempSimple(t.p(), "teren", 0);
  EXPECT_EQ(wezly[1].temp, (dwie_wart{101, 101.5}));
  wezly[1].temp = {110, 111};
  temp2copySimple(t.p(), "ter", 0);
  EXPECT_EQ(wezly[1].ter_obl, (dwie_wart{110, 111}));
  EXPECT_EQ(wezly[1].ter, (dwie_wart{1, 1}));  // the entered value stands until the next recalculation

  copy2tempSimple(t.p(), "kom", 0);
  EXPECT_EQ(wezly[1].temp_tekst, "uwaga");
  wezly[1].temp_tekst = "nowy";
  temp2copySimple(t.p(), "kom", 0);
  EXPECT_EQ(wezly[1].kom, "nowy");

  copy2tempSimple(t.p(), "user1", 0);
  EXPECT_EQ(wezly[1].temp.s1, 7.25);
  wezly[1].temp.s1 = 1;
  // "user1" is computed: it can be copied out to temp, but copying back leaves oblicz as it was.
  temp2copySimple(t.p(), "user1", 0);
  EXPECT_EQ(wezly[1].oblicz, 7.25);

  wezly[1].temp = {5, 5};
  // An unknown key must not touch temp, so the 5/5 set just before survives.
  copy2tempSimple(t.p(), "nieznany", 0);
  EXPECT_EQ(wezly[1].temp, (dwie_wart{5, 5}));
  // The result is true even for a profile that does not exist, so it does not tell whether
  // something was copied.
  EXPECT_TRUE(copy2tempSimple(t.p(), "flow", 7));
  EXPECT_TRUE(temp2copySimple(t.p(), "flow", 7));
}

TEST_F(ColumnKeys, ScaleRoundsHalvesToEvenOnTheWayBack) {
  auto& wezly = t.p().odcinki.front().wezly;
  // The values tell the rounding modes apart: 1250.5 would give 1251 if halves went up, and 1251.5
  // would give 1251 if the fraction were cut off.
  wezly[0].temp.s1 = 1250.5;
  wezly[1].temp.s1 = 1251.5;
  wezly[2].temp.s1 = 99.4;
  temp2copySimple(t.p(), "scale", 0);
  EXPECT_EQ(wezly[0].scale, 1250);
  EXPECT_EQ(wezly[1].scale, 1252);
  EXPECT_EQ(wezly[2].scale, 99);
}

TEST_F(ColumnKeys, IsNodeFindsExactChainagesOnly) {
  auto& wezly = t.p().odcinki.front().wezly;
  wezly[0].odl = 0;
  wezly[1].odl = 30;
  wezly[2].odl = 45;
  EXPECT_EQ(is_node(t.p(), 30, 0), 1);
  // Index 0 is a valid answer, so the result has to be compared with brak_indeksu and not used as
  // a truth value.
  EXPECT_EQ(is_node(t.p(), 0, 0), 0);
  EXPECT_EQ(is_node(t.p(), 45, 0), 2);
  EXPECT_EQ(is_node(t.p(), 31, 0), brak_indeksu);
  EXPECT_EQ(is_node(t.p(), -1, 0), brak_indeksu);
  EXPECT_EQ(is_node(t.p(), 46, 0), brak_indeksu);
  EXPECT_EQ(is_node(t.p(), 0, 1), brak_indeksu);
}

}  // namespace
}  // namespace zen::model_columns_test

namespace zen::model_columns_test {
namespace {

TEST_F(ColumnKeys, UserRowsOfNumbersAndOfTexts) {
  auto& wezly = t.p().odcinki.front().wezly;
  // A comma number is a number row; the value belongs to the node.
  EXPECT_FALSE(wypelnij_wiersz_uzytkownika(t.p(), 0, "12,5", true));
  for (const wezel& w : wezly) EXPECT_EQ(w.temp, (dwie_wart{12.5, 12.5}));
  // Section rows: the last node has no section and is left alone.
  wezly[2].temp = {7, 7};
  EXPECT_FALSE(wypelnij_wiersz_uzytkownika(t.p(), 0, "2*3", false));
  EXPECT_EQ(wezly[0].temp, (dwie_wart{6, 6}));
  EXPECT_EQ(wezly[1].temp, (dwie_wart{6, 6}));
  EXPECT_EQ(wezly[2].temp, (dwie_wart{7, 7}));
  // Letters make a text row.
  EXPECT_TRUE(wypelnij_wiersz_uzytkownika(t.p(), 0, "DN 110", true));
  EXPECT_EQ(wezly[1].temp_tekst, "DN 110");
  EXPECT_TRUE(wypelnij_wiersz_uzytkownika(t.p(), 0, "a:b", false));
  // A blank formula counts as a text row, not as a failed number.
  EXPECT_TRUE(wypelnij_wiersz_uzytkownika(t.p(), 0, "   ", true));
}

TEST_F(ColumnKeys, AFailedUserFormulaGivesZeroNeverALeftOverValue) {
  auto& wezly = t.p().odcinki.front().wezly;
  for (wezel& w : wezly) w.temp = {99, 99};  // left by the row filled before
  // "1/0" can be parsed but has no finite result, while "(1" below cannot be parsed. Both remain
  // number rows and must overwrite the 99.
  EXPECT_FALSE(wypelnij_wiersz_uzytkownika(t.p(), 0, "1/0", true));
  for (const wezel& w : wezly) EXPECT_EQ(w.temp, (dwie_wart{0, 0}));
  EXPECT_FALSE(wypelnij_wiersz_uzytkownika(t.p(), 0, "(1", false));
  EXPECT_EQ(wezly[0].temp, (dwie_wart{0, 0}));
}

}  // namespace
}  // namespace zen::model_columns_test

#include "support/profile_builder.h"

namespace zen::model_columns_test {
namespace {

// Three nodes measured at the pipe axis; DN200 then DN160.
class TableRows : public test::ProfilTest {
protected:
  // Points into the program's own profile and is not owned here; it would dangle if the list of
  // profiles were reallocated.
  odcinek* o = nullptr;
  void SetUp() override {
    test::ProfilTest::SetUp();
    o = &test::profil_z_wezlami(p, {0, 20, 50});
    // Selects the pipe axis as the reference, so levels shown in the "dno" row lie half a diameter
    // above the stored bottom.
    o->rzedna = 1;
    const double fi[] = {200, 160, 160};
    for (std::size_t i = 0; i < 3; ++i) {
      wezel& w = o->wezly[i];
      w.fi = {fi[i], fi[i]};
      w.dno = {100.0 - static_cast<double>(i), 100.0 - static_cast<double>(i)};
      w.zag = {2, 2};
      w.flow = static_cast<double>(i + 1);
      w.sflow = 10.0 * static_cast<double>(i + 1);
      w.ter_obl = {102, 102.5};
      w.obj_robocze[0] = 7;
    }
    // Only node 1 has a scale of its own, which leaves the other nodes to show the fallback.
    o->wezly[1].scale = 500;
  }
  // Returns copies, because the next row overwrites the same temp fields.
  std::vector<dwie_wart> wiersz(std::string_view id, bool w_wezle = false) {
    copy2temp(p, id, 0, w_wezle);
    std::vector<dwie_wart> r;
    for (const wezel& w : o->wezly) r.push_back(w.temp);
    return r;
  }
};

TEST_F(TableRows, PipeRowsAtTheProfilesReference) {
  // Diameters are in millimetres and levels in metres, so half of 200 is 200 / 2000 = 0.1. At node
  // 1 the side before uses the previous section, 99 + 0.1 = 99.1, and the side after uses its own
  // pipe, 99 + 0.08 = 99.08.
  const auto dno = wiersz("dno");
  EXPECT_NEAR(dno[0].s1, 100.1, 1e-12);  // before the first node: the first section's diameter
  EXPECT_NEAR(dno[0].s2, 100.1, 1e-12);
  EXPECT_NEAR(dno[1].s1, 99.1, 1e-12);
  EXPECT_NEAR(dno[1].s2, 99.08, 1e-12);
  p.okno_opcji->kontrolki.set_checked("cb_AlwaysShowBottomPipe", true);
  EXPECT_EQ(wiersz("dno")[1], (dwie_wart{99, 99}));

  EXPECT_EQ(wiersz("zaglebienie")[1], (dwie_wart{2, 2}));  // depth always to the bottom
  // With this setting the depth also follows the axis: 2 - 0.1 = 1.9 before the node and 2 - 0.08
  // = 1.92 after it. The check box ticked above stays on and does not change this row.
  p.okno_opcji->zmienne.zaglebienie_wg_rzednej = 1;
  odswiez_ustawienia_modelu(p, *p.okno_opcji);  // as the dialog confirms them
  const auto zag = wiersz("zaglebienie");
  EXPECT_NEAR(zag[1].s1, 1.9, 1e-12);
  EXPECT_NEAR(zag[1].s2, 1.92, 1e-12);

  p.okno_opcji->zmienne.wysokosc_podsypki = 0.1;
  p.okno_opcji->zmienne.wysokosc_obsypki = 0.3;
  odswiez_ustawienia_modelu(p, *p.okno_opcji);
  // The bedding lies under the pipe, 99 - 0.1 = 98.9. The top of the surround is measured from the
  // bottom over the whole diameter, which gives 99.5 and 99.46.
  EXPECT_NEAR(wiersz("dno_wykopu")[1].s2, 98.9, 1e-12);
  const auto obsypka = wiersz("wierzch_obsypki");
  EXPECT_NEAR(obsypka[1].s1, 99 + 0.2 + 0.3, 1e-12);
  EXPECT_NEAR(obsypka[1].s2, 99 + 0.16 + 0.3, 1e-12);
}

TEST_F(TableRows, FlowsBelongToTheSectionsUpstreamNode) {
  p.okno_opcji->zmienne.mnoznik_przeplywu = 1000.0 / 3600;
  odswiez_ustawienia_modelu(p, *p.okno_opcji);
  // With 0 the flow runs from right to left, so the section after node 0 takes the flow 2 of node
  // 1. The last node has no next one and shows its own 3.
  o->pl2r_wart = 0;
  auto f = wiersz("przeplyw_odc");
  EXPECT_NEAR(f[0].s1, 2000.0 / 3600, 1e-12);  // right to left: the next node's
  EXPECT_NEAR(f[2].s1, 3000.0 / 3600, 1e-12);  // the last node its own
  f = wiersz("przeplyw_odc", true);
  EXPECT_NEAR(f[0].s1, 1000.0 / 3600, 1e-12);  // a value of the node
  // In the other direction a section takes the value of its own node: node 1 has sflow 20, times
  // 1000 / 3600.
  o->pl2r_wart = 1;
  f = wiersz("przeplyw");
  EXPECT_NEAR(f[1].s2, 20000.0 / 3600, 1e-12);
}

TEST_F(TableRows, PlainRowsAndUnknownProfiles) {
  EXPECT_EQ(wiersz("teren")[0], (dwie_wart{102, 102.5}));
  EXPECT_EQ(wiersz("odleglosc")[2], (dwie_wart{50, 50}));
  EXPECT_EQ(wiersz("dlugosc")[0], (dwie_wart{20, 20}));
  EXPECT_EQ(wiersz("obj_wykopu")[1], (dwie_wart{7, 7}));
  // This key has no stored column behind it and gives zeros, not values left by the row before.
  EXPECT_EQ(wiersz("objetosc")[1], (dwie_wart{0, 0}));
  const auto skala = wiersz("skala");
  EXPECT_EQ(skala[1], (dwie_wart{500, 500}));
  // A node without its own scale shows what skalaX works out for it.
  EXPECT_EQ(skala[0].s1, static_cast<double>(skalaX(p, 0, 0)));
  EXPECT_FALSE(copy2temp(p, "teren", 3, false));
  EXPECT_TRUE(copy2temp(p, "user", 0, true, "DN"));
}

}  // namespace
}  // namespace zen::model_columns_test

namespace zen::model_columns_test {
namespace {

TEST(Columns, LayingOutTheColumnsRebuildsTheMapFromTheOptionsOrder) {
  test::TestProgram t;
  // A reference is needed: the swap must change the options themselves, since przypisz_kolumny
  // takes the order from there and not from an argument.
  auto& kolejnosc = t.p().okno_opcji->zmienne.kolejnosc_kolumn;
  std::swap(kolejnosc[0], kolejnosc[11]);  // the name first, the terrain in eleventh place
  t.p().Form1->przypisz_kolumny(0);
  EXPECT_EQ(pozycja_kolumny(t.p(), "wez"), 0);
  EXPECT_EQ(pozycja_kolumny(t.p(), "ter"), 11);
  EXPECT_EQ(pozycja_kolumny(t.p(), "lin"), 14);
  EXPECT_EQ(klucz_kolumny(t.p(), 11), "ter");
}

}  // namespace
}  // namespace zen::model_columns_test

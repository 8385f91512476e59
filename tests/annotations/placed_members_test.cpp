// The casing-pipe, terrain-description and plot-boundary editors over the
// shared placed-list engine.
#include "annotations/ttboundarydesc.h"
#include "annotations/ttoslonowe.h"
#include "annotations/ttterraindesc.h"
#include "configuration/ttopcje.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zen::annotations_placed_members_test {
namespace {

// Profile 0 with nodes at the given chainages over a pipe with its invert at 100.
class Members : public test::ProfilTest {
protected:
  // Fixes the decimal separator as a point, so that expected cells such as "-4.00" hold; a test
  // that needs a comma sets it itself.
  void SetUp() override {
    ProfilTest::SetUp();
    p.okno_opcji->ustaw_separator('.');
    p.biezacy_odcinek = 0;
    wezly({0, 50});
  }
  // Replaces the nodes of the profile; the first gets id 1, the next id 2. The three editors are
  // prepared after the nodes are complete, so a test can call this again with other chainages.
  odcinek& wezly(std::initializer_list<double> odl) {
    odcinek& o = test::profil_z_wezlami(p, odl);
    for (wezel& w : o.wezly) {
      w.dno = {100, 100};
      w.fi = {300, 300};
    }
    os.przygotuj_wezly();
    te.przygotuj_wezly();
    gr.przygotuj_wezly();
    return o;
  }
  odcinek& o() { return p.odcinki[0]; }
  // Messages pile up during a test, so loops that count them clear the list at the start of each
  // case.
  std::vector<platform::AskedMessage>& pytania() { return t.fakes.messages.asked; }
  Ttoslonowe& os = *p.toslonowe;
  TtTerrainDesc& te = *p.tTerrainDesc;
  TtBoundaryDesc& gr = *p.tBoundaryDesc;
};

// The description gives the entry content, so a refresh that cleans out empty entries keeps it.
oslonowa rura(std::uint16_t wezel, double odleglosc, double dlugosc) {
  oslonowa r;
  r.wezel_id = wezel;
  r.odleglosc = odleglosc;
  r.dlugosc = dlugosc;
  r.opis = "rura";
  return r;
}

// The pipe runs from node chainage plus distance over its signed length, and both ends must lie
// within 0 to 50. From node 1, 0 + 45 + 5.01 = 50.01 is outside; from node 2, 50 + 0 - 50 = 0
// still touches the first node and is inside.
TEST_F(Members, CasingPipeBeyondTheProfileEnds) {
  const struct {
    std::uint16_t wezel;
    double odleglosc, dlugosc;
    bool poza;
  } przypadki[] = {
      {1, 0, 50, false},      // exactly from the first to the last node
      {1, -0.01, 10.01, true},
      {1, 45, 5.01, true},    // to 50.01
      {2, 0, -50, false},     // a negative length lies towards the start
      {1, 10, -4, false},     // covers 6 to 10
  };
  for (const auto& c : przypadki) {
    o().oslonowe = {rura(c.wezel, c.odleglosc, c.dlugosc)};
    os.odswiez_oslonowe(0, true);
    EXPECT_EQ(o().oslonowe[0].poza_profilem != 0, c.poza) << c.odleglosc << " " << c.dlugosc;
    // Entries start at grid row 2, and column 6 is the distance, the cell that carries the red
    // mark and the hint.
    EXPECT_EQ(os.sagGetCellParams(6, 2).czerwony_pogrubiony, c.poza);
    EXPECT_EQ(os.sagGetHintText(6, 2), c.poza ? "Rura osłonowa wychodzi poza profil" : "");
  }
  // Comparisons with a NaN are false, so a check for "before the start or after the end" would
  // call it inside; it has to count as outside.
  EXPECT_TRUE(poza_profilem(std::nan(""), 1, 0, 50));
}

TEST_F(Members, CasingPipeFlagFollowsAMovedNodeAtOnce) {
  // 40 to 50 from the last node; that node moves to 45: 35 to 45, inside.
  o().oslonowe = {rura(2, -10, 10)};
  os.odswiez_oslonowe(0, true);
  EXPECT_EQ(o().oslonowe[0].poza_profilem, 0);
  // With the old chainage of 50 the pipe would end at 50, past the new last node at 45, and be
  // flagged. The single refresh must therefore renew the chainage before it works out the flag.
  o().wezly[1].odl = 45;
  os.odswiez_oslonowe(0, true);
  EXPECT_EQ(o().oslonowe[0].poza_profilem, 0);
  EXPECT_DOUBLE_EQ(o().oslonowe[0].odl_wezla, 45);
}

TEST_F(Members, CasingPipeRowsPlaceholdersAndCleaning) {
  // The leading asterisk is part of the stored name but is not shown in the node cell, which reads
  // "S2".
  o().wezly[1].wez = "*S2";
  oslonowa r = rura(2, -10, -4);
  r.srednica = 200;
  r.opis = "DN @d/@d L=@l";
  oslonowa pusta;
  pusta.wezel_id = 1;  // a node alone is no content
  oslonowa zagubiona = rura(7, 1, 1);
  o().oslonowe = {r, pusta, zagubiona};
  // With false the refresh keeps empty entries; with true it removes them, here pusta alone, so
  // three become two.
  os.odswiez_oslonowe(0, false);
  EXPECT_EQ(o().oslonowe.size(), 3u);
  os.odswiez_oslonowe(0, true);
  ASSERT_EQ(o().oslonowe.size(), 2u);
  EXPECT_EQ(os.sag.cell(0, 2), "1");
  EXPECT_EQ(os.sag.cell(2, 2), "-4.00");
  EXPECT_EQ(os.sag.cell(5, 2), "S2");
  // Each placeholder is filled once, so the second "@d" stays, and the length loses its sign: -4
  // gives "L=4" although its cell shows "-4.00".
  EXPECT_EQ(os.uzupelnij_opis(o().oslonowe[0].opis, 0, 0), "DN 200/@d L=4");
  // A vanished node unplaces the entry; its node cell stays empty from then on.
  EXPECT_EQ(o().oslonowe[1].wezel_id, 0);
  os.odswiez_oslonowe(0, true);
  EXPECT_EQ(os.sag.cell(5, 3), "");
  // Letters in a numeric cell keep the value; a text column stores as typed.
  os.sag.set_cell(1, 2, "abc");
  // Setting the cell and then calling the after-edit handler stands for a finished edit; the
  // handler is what carries the text into the entry.
  os.sagAfterEdit(1, 2);
  EXPECT_EQ(os.sag.cell(1, 2), "");
  EXPECT_DOUBLE_EQ(o().oslonowe[0].srednica, 200);
  os.sag.set_cell(3, 2, "PE");
  os.sagAfterEdit(3, 2);
  EXPECT_EQ(o().oslonowe[0].material, "PE");
  // The question names the filled description.
  t.fakes.messages.answers = {platform::Answer::No};
  os.sag.Row = 2;
  os.tb_ProtectingTubesDeleteClick();
  EXPECT_EQ(pytania().back().text, "Czy napewno usunąć rurę osłonową: \r\"DN 200/@d L=4\"?");
  EXPECT_EQ(o().oslonowe.size(), 2u);
}

TEST_F(Members, CasingPipesMoveThroughAScratchRecord) {
  o().oslonowe = {rura(1, 1, 1), rura(1, 2, 1)};
  o().oslonowe[1].opis = "druga";
  os.odswiez_oslonowe(0, true);
  // Row 3 is the second entry. After the move the selection follows it to row 2, so a repeated
  // click would act on the same entry.
  os.sag.Row = 3;
  os.tb_MoveItemUpClick();
  ASSERT_EQ(o().oslonowe.size(), 2u);
  EXPECT_EQ(o().oslonowe[0].opis, "druga");
  EXPECT_EQ(os.sag.Row, 2);
}

// Both editors refuse a distance off the profile: nodes at 0 and 80.
TEST_F(Members, DistanceOffTheProfileIsRefused) {
  wezly({0, 80});
  // The entries hang on node 1 at 0, so the text is also the chainage. The range includes the
  // first node and excludes the last: 0 and 79.99 pass, 80 does not.
  const struct {
    const char* tekst;
    bool przyjeta;
  } przypadki[] = {{"80", false}, {"79.99", true}, {"0", true}, {"-0.01", false}};
  for (const auto& c : przypadki) {
    pytania().clear();
    teren_opis d;
    d.wezel_id = 1;
    d.opis = "łąka";
    // Starts from 5, a value none of the texts give, so a refusal is recognised by the 5 that
    // remains.
    d.odleglosc = 5;
    o().opisy_terenu = {d};
    te.odswiez_wpisy(0);
    te.sag.set_cell(5, 2, c.tekst);
    te.sagAfterEdit(5, 2);
    granica_opis g;
    g.wezel_id = 1;
    g.opis_lewy = "dz. 1";
    g.odleglosc = 5;
    o().granice = {g};
    gr.odswiez_wpisy(0);
    gr.sag.set_cell(4, 2, c.tekst);
    gr.sagAfterEdit(4, 2);
    // The parsed result is dereferenced for accepted texts alone; a refused one must leave 5.
    const double oczekiwana = c.przyjeta ? *parse_real(c.tekst, '.') : 5;
    EXPECT_DOUBLE_EQ(o().opisy_terenu[0].odleglosc, oczekiwana) << c.tekst;
    EXPECT_DOUBLE_EQ(o().granice[0].odleglosc, oczekiwana) << c.tekst;
    // Both editors ask once per refusal, which makes two messages per case, the terrain one first.
    ASSERT_EQ(pytania().size(), c.przyjeta ? 0u : 2u) << c.tekst;
    if (!c.przyjeta) {
      EXPECT_EQ(te.sag.cell(5, 2), "0.00");
      EXPECT_EQ(gr.sag.cell(4, 2), "0");
      EXPECT_EQ(pytania()[0].text, "Opis nie może dotyczyć obszaru poza profilem.");
    }
  }
}

// The terrain length keeps its sign, unlike that of a casing pipe, and is written without trailing
// zeros using the chosen separator. Again the first "@l" alone is filled.
TEST_F(Members, TerrainPlaceholdersUnderBothSeparators) {
  teren_opis d;
  d.dlugosc = -12.5;
  d.skrot = "A";
  o().opisy_terenu = {d};
  EXPECT_EQ(te.uzupelnij_opis("@l/@s @l", 0, 0), "-12.5/A @l");
  p.okno_opcji->ustaw_separator(',');
  EXPECT_EQ(te.uzupelnij_opis("@l/@s @l", 0, 0), "-12,5/A @l");
  // No entry exists under these indexes, so the text comes back with its placeholder.
  EXPECT_EQ(te.uzupelnij_opis("@l", 5, 0), "@l");
}

TEST_F(Members, TerrainEmptyTestHatchingAndChoices) {
  teren_opis brak;
  brak.kreskowanie = "brak";
  teren_opis pusty;
  pusty.wezel_id = 1;
  teren_opis nowy;
  nowy.wezel_id = 1;
  nowy.opis = "x";
  teren_opis luzny;
  luzny.opis = "y";
  o().opisy_terenu = {brak, pusty, nowy, luzny};
  te.odswiez_wpisy(0);
  // One of the four goes as empty. Entry n stands in row n + 2, so rows 3 and 4 below are entries
  // 1 and 2.
  ASSERT_EQ(o().opisy_terenu.size(), 3u);
  EXPECT_EQ(te.sag.cell(6, 3), "nie kreskuj");  // placed, empty hatching
  EXPECT_EQ(te.sag.cell(6, 4), "");             // not placed
  // A suggestion "description|abbreviation" fills both cells; a second "|" stays.
  p.ustawienia_edytorow.listy_danych[9] = "Trawnik|T|2¤";
  te.sag.Row = 3;
  te.sag.Col = 1;
  te.sag.EditorMode = true;
  te.sag.set_cell(1, 3, "");
  // The key-up handler builds the suggestion list from the text now in the edited cell, so the
  // cell is set first; the double click then takes an item from that list.
  te.sagKeyUp(0);
  ASSERT_TRUE(te.lb_listy_Visible);
  te.lb_listyDblClick();
  EXPECT_EQ(o().opisy_terenu[1].opis, "Trawnik");
  EXPECT_EQ(o().opisy_terenu[1].skrot, "T|2");
  // The hatching column stores the keyword of the chosen item.
  te.sag.Col = 6;
  te.sag.EditorMode = true;
  te.sag.set_cell(6, 3, "g");
  te.sagKeyUp(0);
  te.lb_listyDblClick();
  EXPECT_EQ(o().opisy_terenu[1].kreskowanie, "grunt");
  EXPECT_EQ(te.sag.cell(6, 3), "grunt rodzimy");
  // The profile's default hatching is stored at once.
  te.cb_TerrainHatchingAsChange(1);
  EXPECT_EQ(o().domysl_typ_kresk, 1);
}

TEST_F(Members, PasteChecksNumbersAndChangesOnlyTheCell) {
  teren_opis d;
  d.wezel_id = 1;
  d.opis = "x";
  d.dlugosc = 3;
  o().opisy_terenu = {d};
  te.odswiez_wpisy(0);
  t.fakes.clipboard.content = "abc";
  te.sag.Row = 2;
  te.sag.Col = 3;
  // The flags after the key are Shift, Ctrl and one more, so this is Ctrl+V. Column 3 is numeric:
  // "abc" is refused with a message and the cell keeps "3.00".
  EXPECT_TRUE(te.sagKeyDown(klawisz::V, false, true, false));
  EXPECT_EQ(te.sag.cell(3, 2), "3.00");
  ASSERT_EQ(pytania().size(), 1u);
  EXPECT_EQ(pytania()[0].text, "Niepoprawny format danych: \r\" abc \"");
  te.sag.Col = 1;
  te.sag.EditorMode = true;  // while a cell is edited too
  te.sagKeyDown(klawisz::V, false, true, false);
  EXPECT_EQ(te.sag.cell(1, 2), "abc");
  // Pasting changes the cell text without committing it; the entry would take "abc" when the
  // after-edit handler runs.
  EXPECT_EQ(o().opisy_terenu[0].opis, "x");
  te.sag.EditorMode = false;
  // The boundary editor checks its distance column only.
  granica_opis g;
  g.wezel_id = 1;
  g.opis_lewy = "L";
  o().granice = {g};
  gr.odswiez_wpisy(0);
  gr.sag.Row = 2;
  gr.sag.Col = 4;
  gr.sagKeyDown(klawisz::V, false, true, false);
  EXPECT_EQ(gr.sag.cell(4, 2), "0.00");
  gr.sag.Col = 5;
  gr.sagKeyDown(klawisz::V, false, true, false);
  EXPECT_EQ(gr.sag.cell(5, 2), "abc");
  // The angle column lets the text in, and the commit then finds no number, so the entry keeps 90,
  // the angle a new boundary starts with.
  gr.sagAfterEdit(5, 2);
  EXPECT_DOUBLE_EQ(o().granice[0].kat, 90);
}

// An automatic entry at a node survives without any text, while a manual one with a node alone
// goes. An automatic one off its node goes too, even with its angle set to 45.
TEST_F(Members, BoundaryEmptyTestKeepsAutomaticOnesAtANode) {
  granica_opis reczna;
  reczna.wezel_id = 1;
  granica_opis automat = reczna;
  automat.automatyczna = 1;
  granica_opis automat_luzny;
  automat_luzny.automatyczna = 1;
  automat_luzny.kat = 45;
  o().granice = {reczna, automat, automat_luzny};
  gr.odswiez_wpisy(0);
  ASSERT_EQ(o().granice.size(), 1u);
  EXPECT_EQ(o().granice[0].automatyczna, 1);
  EXPECT_EQ(gr.sag.cell(5, 2), "90.00");
  EXPECT_TRUE(gr.sagGetCellParams(1, 2).kursywa);
  // "Z automatu" toggles the flag and the italics.
  gr.sag.Row = 2;
  gr.pm_opisyPopup();
  EXPECT_TRUE(gr.mi_Automatic_Checked);
  gr.mi_AutomaticClick();
  EXPECT_FALSE(gr.sagGetCellParams(1, 2).kursywa);
  // The menu's check mark is set from the entry when the menu opens, so it has to be opened again
  // after the click to show the new state.
  gr.pm_opisyPopup();
  EXPECT_FALSE(gr.mi_Automatic_Checked);
}

TEST_F(Members, BoundaryAngleAndQuestion) {
  granica_opis g;
  g.wezel_id = 1;
  g.opis_lewy = "dz. 1";
  g.opis_prawy = "dz. 2";
  granica_opis luzna = g;
  luzna.wezel_id = 0;
  o().granice = {g, luzna};
  gr.odswiez_wpisy(0);
  EXPECT_EQ(gr.sag.cell(5, 3), "");  // no angle for an entry not placed
  const struct {
    const char* tekst;
    const char* komorka;
    double kat;
    bool pytanie;
  } przypadki[] = {{"120", "120.00", 120, false},
                   {"400", "400.00", 400, false},  // no range
                   {"1/2", "", 400, true},
                   {"x", "", 400, false}};
  // The cases run on one entry, so the 400 expected for the last two is what the second case
  // stored. Both bad texts blank the cell and keep the angle, but "1/2" also raises a message.
  for (const auto& c : przypadki) {
    pytania().clear();
    gr.sag.set_cell(5, 2, c.tekst);
    gr.sagAfterEdit(5, 2);
    EXPECT_EQ(gr.sag.cell(5, 2), c.komorka) << c.tekst;
    EXPECT_DOUBLE_EQ(o().granice[0].kat, c.kat) << c.tekst;
    ASSERT_EQ(pytania().size(), c.pytanie ? 1u : 0u) << c.tekst;
    if (c.pytanie) {
      EXPECT_EQ(pytania()[0].text, "Niepoprawny format danych: \r\" 1/2 \"");
    }
  }
  t.fakes.messages.answers = {platform::Answer::Yes};
  gr.sag.Row = 2;
  gr.tb_BoundaryDescDeleteClick();
  EXPECT_EQ(pytania().back().text, "Czy usunąć opis granicy działki: \r\"dz. 1/dz. 2\"?");
  ASSERT_EQ(o().granice.size(), 1u);
  // Removal from the last entry to the first, without questions.
  o().granice = {g, g, g};
  // Going from the last index down keeps the remaining ones valid, since a removal shifts just the
  // entries behind it. The decrement inside the condition visits 2, 1, 0 and stops without the
  // unsigned index wrapping.
  for (std::size_t i = o().granice.size(); i-- > 0;) EXPECT_TRUE(gr.usun(0, static_cast<std::uint16_t>(i), true));
  EXPECT_TRUE(o().granice.empty());
}

}  // namespace
}  // namespace zen::annotations_placed_members_test

namespace zen::annotations_placed_members_test {
namespace {

// The filters get the key and the text already in the cell, and return the character to insert or
// 0 to drop it. Either separator key turns into the configured one, unless the text already has
// one: "12" takes a comma as a point, "1.5" takes no second point. Backspace and Enter pass
// through.
TEST(PlacedListKeys, NumberAndNodeCellFilters) {
  const struct {
    char32_t klawisz;
    const char* tekst;
    char32_t wynik;
  } liczby[] = {{U',', "12", U'.'}, {U'.', "1.5", 0},   {U'a', "", 0},     {U'-', "", U'-'},
                {U'7', "1", U'7'},  {U'\b', "1.5", U'\b'}, {U'\r', "", U'\r'}, {U'/', "1", 0}};
  for (const auto& c : liczby)
    EXPECT_EQ(klawisz_liczby(c.klawisz, c.tekst, '.'), c.wynik) << static_cast<int>(c.klawisz) << " " << c.tekst;
  EXPECT_EQ(klawisz_liczby(U'.', "3", ','), U',');
  EXPECT_EQ(klawisz_wezla(U'x', "Węzł"), U'x');  // four characters, one of them two bytes
  // The node cell is full at five characters, so a sixth is dropped while Backspace still works.
  // Counting is by character, not by byte, which is why "Węzł" above has room for one more.
  EXPECT_EQ(klawisz_wezla(U'x', "W1234"), 0u);
  EXPECT_EQ(klawisz_wezla(U'\b', "W1234"), U'\b');
}

// Shift+Down copies the current column's field into the next entry.
TEST_F(Members, ShiftDownCopiesTheColumnsField) {
  o().oslonowe = {rura(1, 3, 5), rura(2, -1, 1)};
  o().oslonowe[0].material = "stal";
  os.odswiez_oslonowe(0, true);
  os.sag.Row = 2;
  os.sag.Col = 3;
  os.sagKeyDown(klawisz::Down, true, false, false);
  EXPECT_EQ(o().oslonowe[1].material, "stal");
  os.sag.Col = 6;  // the distance alone: the entry keeps its node, whose chainage the refresh renews
  // The current row is still 2 after the first copy, so the distance 3 of the first entry goes
  // into the second one again.
  os.sagKeyDown(klawisz::Down, true, false, false);
  EXPECT_DOUBLE_EQ(o().oslonowe[1].odleglosc, 3);
  EXPECT_DOUBLE_EQ(o().oslonowe[1].odl_wezla, 50);
  EXPECT_EQ(o().oslonowe[1].wezel_id, 2);
}

}  // namespace
}  // namespace zen::annotations_placed_members_test

/*
 * Drives the cross-section editor and its soil-layer dialog through their event handlers, then
 * checks the grid texts, the stored records and what the fakes for windows, messages, clipboard
 * and shell recorded. A test adds records to the first odcinek, refreshes the editor's grid, sets
 * the current cell and calls a handler. In that grid record 0 stands in row 2 and record 1 in row
 * 3. The soil tests build on the same fixture: the dialog takes the cross-section of the editor's
 * current row, FormShow fills it and SpeedButton2Click writes it back.
 */
#include "annotations/ttgeo.h"
#include "annotations/ttprzekroje.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/interpolation.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zen::annotations_cross_sections_test {
namespace {

// Nodes at 0, 20 and 40 m with inverts 100, 99.5 and 99 under terrain 2 m
// higher, 300 mm pipes; the editor opened on the whole profile.
class CrossSections : public test::ProfilTest {
protected:
  // The order matters: the nodes must exist before the terrain line and the editor's node lists
  // are made from them. The separator set here is why the expected texts read "99,90" and not
  // "99.90".
  void SetUp() override {
    ProfilTest::SetUp();
    p.okno_opcji->ustaw_separator(',');
    p.biezacy_odcinek = 0;
    test::trzy_wezly_ze_spadkiem(p);
    przygotuj_linie_terenu(p, 0, linia_terenu);
    ed.przygotuj_wezly();
  }
  odcinek& o() { return p.odcinki[0]; }
  // Node ids count from 1, and 0 means unplaced. The reference returned points into the vector, so
  // the next call may invalidate it; the tests use it within the same statement.
  przekroj& dodaj(std::string nazwa, double odleglosc, std::uint16_t wezel = 1) {
    przekroj s;
    s.nazwa = std::move(nazwa);
    s.odleglosc = odleglosc;
    s.wezel_id = wezel;
    o().przekroje.push_back(s);
    return o().przekroje.back();
  }
  // Bound while the fixture is constructed, before SetUp runs, so the base fixture must already
  // hold the program with both forms.
  Ttprzekroje& ed = *p.tprzekroje;
  TtGeo& geo = *p.tGeo;
  UstawieniaEdytorow& opcje = p.ustawienia_edytorow;
};

// The section lies midway between nodes 1 and 2, so the terrain in column 3 is halfway from 102 to
// 101.5, that is 101,75. Column 5 depends on the object names of the two nodes, matched without
// regard to case and with a trailing number allowed: "SL-RR 4" and "sl-rr" count alike. The last
// case is 100,00 less the 0.1 of podsypka, 99,90.
TEST_F(CrossSections, ComputedCellsAndTheTrenchBottomRules) {
  opcje.podsypka = 0.1;
  const struct {
    const char* nazwa;
    const char* obiekt0;
    const char* obiekt1;
    const char* dno_wykopu;
  } przypadki[] = {
      {"distribution then collecting", "SL-RR 4", "sl-rcolv", "99,00"},
      {"distribution then closing", "sl-rr", "SL-RBOU 1", "99,60"},  // 100 + 0.3 - (0.4 + 0.3)
      {"distribution then neither", "sl-rr", "studnia", ""},
      {"any other section", "studnia", "sl-rcolv", "99,90"},
  };
  for (const auto& c : przypadki) {
    o().wezly[0].obiekt = c.obiekt0;
    o().wezly[1].obiekt = c.obiekt1;
    o().przekroje.clear();
    dodaj("P1", 10);
    ed.odswiez_przekroje(0);
    EXPECT_EQ(ed.sag.cell(3, 2), "101,75") << c.nazwa;
    EXPECT_EQ(ed.sag.cell(4, 2), "100,00") << c.nazwa;
    EXPECT_EQ(ed.sag.cell(5, 2), c.dno_wykopu) << c.nazwa;
  }
}

// Column 5 is filled with 99,90 first, so that each later refresh of the same row has an old text
// to overwrite. A row that skipped a cell instead of clearing it would fail here.
TEST_F(CrossSections, NoPipeShowsErrorAndNoCellKeepsAnotherSectionsText) {
  opcje.podsypka = 0.1;
  dodaj("P1", 10);
  ed.odswiez_przekroje(0);
  ASSERT_EQ(ed.sag.cell(5, 2), "99,90");
  // The same grid row now shows a cross-section past the profile's end.
  o().przekroje[0].odleglosc = 45;
  // 45 m from node 1 is beyond the last node at 40 m, so there is no pipe to compute from.
  ed.odswiez_1_przekroj(0, 2, 0);
  for (int c : {3, 4, 5}) EXPECT_EQ(ed.sag.cell(c, 2), "błąd") << c;
  // And one on a section whose trench has no rule: that cell stays empty.
  o().wezly[0].obiekt = "sl-rr";
  o().przekroje[0].odleglosc = 10;
  ed.odswiez_1_przekroj(0, 2, 0);
  EXPECT_EQ(ed.sag.cell(4, 2), "100,00");
  EXPECT_EQ(ed.sag.cell(5, 2), "");
  // A node that is gone: the link stays, the row shows no node and nothing computed.
  o().przekroje[0].wezel_id = 9;
  ed.odswiez_1_przekroj(0, 2, 0);
  EXPECT_EQ(o().przekroje[0].wezel_id, 9);
  for (int c : {1, 3, 4, 5}) EXPECT_EQ(ed.sag.cell(c, 2), "") << c;
  // Unplaced: nothing computed is shown.
  o().przekroje[0].wezel_id = 0;
  ed.odswiez_1_przekroj(0, 2, 0);
  for (int c : {1, 3, 4, 5}) EXPECT_EQ(ed.sag.cell(c, 2), "") << c;
}

// "S*1" loses its asterisk and reads "S1"; "*" has nothing left and falls back to the node's
// number. The function takes an index from 0 and shows a number from 1, so index 4 gives "nr 5".
TEST_F(CrossSections, NodeNamesWithoutTheirAsterisk) {
  o().wezly[0].wez = "S*1";
  o().wezly[2].wez = "*";
  dodaj("A", 1, 1);
  dodaj("B", -1, 3);
  ed.odswiez_przekroje(0);
  EXPECT_EQ(ed.sag.cell(1, 2), "S1");
  EXPECT_EQ(ed.sag.cell(1, 3), "nr 3");
  EXPECT_EQ(ed.sag.cell(0, 3), "B");
  EXPECT_EQ(ed.sag.cell(2, 3), "-1,00");
  EXPECT_EQ(nazwa_bez_gwiazdki("", 4), "nr 5");
}

// The third record has no name, distance, soil or water, and the refresh removes it. The second
// refresh shows that repeating the clean-up takes nothing more away.
TEST_F(CrossSections, SoilOrWaterKeepsAnUnnamedSectionAtItsNode) {
  dodaj("", 0).warstwy_nazwy = "piasek\x1e";
  dodaj("", 0).rzedna_wykopu = 1.5;
  dodaj("", 0);
  ed.odswiez_przekroje(0);
  ed.odswiez_przekroje(0);
  ASSERT_EQ(o().przekroje.size(), 2u);
  EXPECT_EQ(o().przekroje[0].warstwy_nazwy, "piasek\x1e");
  EXPECT_EQ(o().przekroje[1].rzedna_wykopu, 1.5);
}

// A result of 0 swallows the key. In column 2 the point becomes the program's separator, "1" to
// "1,", and a second separator is refused. Column 1 refuses a letter after five characters but
// lets "/" through.
TEST_F(CrossSections, KeyFiltersAndEnterOnTheLastCell) {
  dodaj("A", 5);
  ed.odswiez_przekroje(0);
  ed.sag.Col = 2;
  EXPECT_EQ(ed.sagKeyPress(U'.', "1"), U',');
  EXPECT_EQ(ed.sagKeyPress(U'.', "1,5"), 0u);
  EXPECT_EQ(ed.sagKeyPress(U'/', "1"), 0u);
  EXPECT_EQ(ed.sagKeyPress(U'x', "1"), U'x');
  ed.sag.Col = 1;
  EXPECT_EQ(ed.sagKeyPress(U'a', "abcde"), 0u);
  EXPECT_EQ(ed.sagKeyPress(U'/', "abcde"), U'/');
  // Enter on "Geo" of the last row appends and stays; "Geo" then opens the layers.
  int otwarte = 0;
  // The fake host runs this in place of waiting for the user, and mrCancel ends the dialog. It
  // counts just the soil dialog's openings.
  t.fakes.window_host.during_modal = [&](platform::Form& f) {
    if (&f == &geo) ++otwarte;
    return int{platform::mrCancel};
  };
  ed.sag.Col = 6;
  ed.sag.Row = 2;
  ed.sagKeyDown(klawisz::Enter, false, false, false);
  EXPECT_EQ(o().przekroje.size(), 2u);
  EXPECT_EQ(ed.sag.Row, 2);
  EXPECT_EQ(otwarte, 1);
  // With the filter on the second section the table shows none: "Geo" opens nothing.
  ed.cb_wez_1_ItemIndex = 1;
  ed.cb_wez_2_ItemIndex = 2;
  ed.cb_wez_1Change();
  ASSERT_TRUE(ed.pusta_tabela);
  ed.sagMouseUp(6, 2);
  EXPECT_EQ(otwarte, 1);
}

// A click on the title "Nazwa" makes the title cell current first: the
// column is still selected from the first cross-section down, and Ctrl+C
// copies its names; while a name is edited Ctrl+C copies that cell.
TEST_F(CrossSections, TitleClickAndCtrlCCopyTheColumnAndWhileEditingTheCell) {
  dodaj("A", 5);
  dodaj("B", 10);
  ed.odswiez_przekroje(0);
  ed.sagSelectCell(0, 0);
  ed.sagFixedCellClick(0, 0);
  EXPECT_EQ(ed.sag.Row, 2);
  EXPECT_TRUE(ed.sagKeyDown(klawisz::C, false, true, false));
  // The names are joined by CR LF, with none after the last one.
  EXPECT_EQ(t.fakes.clipboard.content, "A\r\nB");
  ed.sagSelectCell(0, 3);
  ed.sag.EditorMode = true;
  EXPECT_TRUE(ed.sagKeyDown(klawisz::C, false, true, false));
  EXPECT_EQ(t.fakes.clipboard.content, "B");
}

// The test never refreshes the grid itself, so "A" in row 2 shows that opening the editor filled
// it.
TEST_F(CrossSections, TheMainWindowOpensBothEditors) {
  dodaj("A", 5);
  p.Form1->a_CrossSectionsExecute();
  p.Form1->a_OrdinatesExecute();
  EXPECT_EQ(t.fakes.window_host.shown_modal, (std::vector<std::string>{"Ttprzekroje", "TtOrdinates"}));
  EXPECT_EQ(ed.sag.cell(0, 2), "A");
}

TEST_F(CrossSections, DeleteAsksWithTheName) {
  dodaj("P7", 5);
  ed.odswiez_przekroje(0);
  // The answer must be queued before the click, because the question is asked and answered inside
  // it.
  t.fakes.messages.answers.push_back(platform::Answer::No);
  ed.tb_CrossSectionDeleteClick();
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Czy napewno usunąć przekrój: \r\"P7\"?");
  EXPECT_EQ(o().przekroje.size(), 1u);
}

// The soil-layer dialog on the cross-section of the editor's row 2.
class SoilLayers : public CrossSections {
protected:
  // The current row has to be set before FormShow, which loads the cross-section of that row.
  void SetUp() override {
    CrossSections::SetUp();
    dodaj("P1", 10);
    ed.odswiez_przekroje(0);
    ed.sag.Row = 2;
    geo.FormShow();
  }
  // Compares the part before the first bar exactly and moves the selection without calling a
  // handler. A name missing from the list leaves the earlier selection in place.
  void wybierz(std::string_view nazwa) {
    for (std::size_t i = 0; i < geo.lb_SoilType_Items.size(); ++i)
      if (rozdziel_grunt(geo.lb_SoilType_Items[i]).first == nazwa) geo.lb_SoilType_ItemIndex = static_cast<int>(i);
  }
  TStringGrid& g = geo.sag_SoilProfile;
};

// A plain double click fills the current layer with name, thickness 0 and symbol; the exchange
// action replaces the soil; a double click with the second flag joins another to it, giving
// "glina, piasek" and "G, P". The add action appends a layer and makes it current.
TEST_F(SoilLayers, TheThreeWaysOfPuttingASoil) {
  ASSERT_EQ(geo.lb_SoilType_Items.size(), 36u);
  EXPECT_EQ(geo.lb_SoilType_Items[12], "piasek|P");
  wybierz("piasek");
  geo.lb_SoilTypeDblClick(false, false);
  EXPECT_EQ(g.cell(0, 1), "piasek");
  EXPECT_EQ(g.cell(1, 1), "0");
  EXPECT_EQ(g.cell(2, 1), "P");
  wybierz("glina");
  geo.a_LayerExchangeExecute();
  wybierz("piasek");
  geo.lb_SoilTypeDblClick(false, true);
  EXPECT_EQ(g.cell(0, 1), "glina, piasek");
  EXPECT_EQ(g.cell(2, 1), "G, P");
  geo.a_LayerAddExecute();
  EXPECT_EQ(g.RowCount, 3);
  EXPECT_EQ(g.Row, 2);
  EXPECT_EQ(g.cell(0, 2), "piasek");
}

TEST_F(SoilLayers, StoredLayersComeBackInOrder) {
  // The \x1e inside "pia\x1esek" is the store's own separator. It has to become a space, or one
  // name would come back as two layers.
  const char* warstwy[][3] = {{"glina", "0.8", "G"}, {"pia\x1esek", "1,2", "P"}, {"żwir", "2", "Ż"}};
  g.set_row_count(5);  // one empty row in between is dropped
  // Fills rows 1, 2 and 4, leaving row 3 empty; after reopening, RowCount 4 is the title and three
  // layers.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) g.set_cell(c, r < 2 ? r + 1 : 4, warstwy[r][c]);
  geo.e_WaterAOD = "1,5";
  ASSERT_TRUE(geo.SpeedButton2Click());
  const przekroj& s = o().przekroje[0];
  EXPECT_EQ(s.warstwy_nazwy, "glina\x1e" "pia sek\x1e" "żwir\x1e");
  // Thicknesses are stored as typed, so "0.8" keeps its point and turns into "0,8" when shown
  // again. The literals are split because a digit right after \x1e would be read as part of the
  // escape.
  EXPECT_EQ(s.warstwy_wartosci, "0.8\x1e" "1,2\x1e" "2\x1e");
  EXPECT_EQ(s.warstwy_symbole, "G\x1eP\x1eŻ\x1e");
  EXPECT_EQ(s.rzedna_wykopu, 1.5);
  EXPECT_EQ(ed.sag.cell(6, 2), "...");
  geo.FormClose();
  geo.FormShow();
  ASSERT_EQ(g.RowCount, 4);
  EXPECT_EQ(g.cell(0, 2), "pia sek");
  EXPECT_EQ(g.cell(1, 1), "0,8");
  EXPECT_EQ(g.cell(2, 3), "Ż");
  EXPECT_EQ(geo.e_WaterAOD, "1,5");
}

// The record starts with a layer and water, so OK on an emptied dialog must overwrite both rather
// than leave them. Column 6 then shows "+" in place of "...".
TEST_F(SoilLayers, EmptyStoreGivesNoLayersAndNoWater) {
  o().przekroje[0].warstwy_nazwy = "x\x1e";
  o().przekroje[0].rzedna_wykopu = 2;
  geo.FormShow();
  g.set_row_count(2);
  g.wyczysc(1);
  geo.e_WaterAOD.clear();
  ASSERT_TRUE(geo.SpeedButton2Click());
  EXPECT_EQ(o().przekroje[0].warstwy_nazwy, "");
  EXPECT_EQ(o().przekroje[0].rzedna_wykopu, kBrakWodyGruntowej);
  EXPECT_EQ(ed.sag.cell(6, 2), "+");
  // A single row without a thickness stores no layers either.
  g.set_row_count(2);
  // A lone row without a thickness counts as no layers, whereas with two rows a missing thickness
  // is refused.
  g.set_cell(0, 1, "glina");
  ASSERT_TRUE(geo.SpeedButton2Click());
  EXPECT_EQ(o().przekroje[0].warstwy_nazwy, "");
}

// The water box shows the depth of the cross-section it is opened for, never
// the one of the cross-section opened before: OK on a section without water
// stores none.
TEST_F(SoilLayers, WaterBoxFollowsTheCrossSectionItOpensFor) {
  dodaj("P2", 12).rzedna_wykopu = 1.5;
  ed.odswiez_przekroje(0);
  ed.sag.Row = 3;
  geo.FormShow();
  EXPECT_EQ(geo.e_WaterAOD, "1,5");
  geo.FormClose();
  ed.sag.Row = 2;
  geo.FormShow();
  EXPECT_EQ(geo.e_WaterAOD, "");
  ASSERT_TRUE(geo.SpeedButton2Click());
  EXPECT_EQ(o().przekroje[0].rzedna_wykopu, kBrakWodyGruntowej);
  EXPECT_EQ(o().przekroje[1].rzedna_wykopu, 1.5);
}

// Layer 1 is valid in each case, so the refusal comes from layer 2 or the water box. The message
// quotes the unreadable text, or names the layer when its thickness is empty.
TEST_F(SoilLayers, UnreadableThicknessOrWaterIsRefusedAndNothingStored) {
  const struct {
    const char* grubosc2;
    const char* woda;
    const char* w_komunikacie;
  } przypadki[] = {{"abc", "", "\"abc\""}, {"", "", "warstwy 2"}, {"1", "-", "\"-\""}};
  for (const auto& c : przypadki) {
    t.fakes.messages.asked.clear();
    // Set by hand, so that the check below can tell that a refused OK left the dialog open.
    geo.Visible = true;
    g.set_row_count(3);
    g.set_cell(0, 1, "glina");
    g.set_cell(1, 1, "1");
    g.set_cell(0, 2, "piasek");
    g.set_cell(1, 2, c.grubosc2);
    geo.e_WaterAOD = c.woda;
    EXPECT_FALSE(geo.SpeedButton2Click()) << c.w_komunikacie;
    ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
    EXPECT_NE(t.fakes.messages.asked[0].text.find(c.w_komunikacie), std::string::npos)
        << t.fakes.messages.asked[0].text;
    EXPECT_TRUE(geo.Visible);
    EXPECT_EQ(o().przekroje[0].warstwy_nazwy, "");
    EXPECT_EQ(o().przekroje[0].rzedna_wykopu, kBrakWodyGruntowej);
  }
}

// The steps build on each other. Down on the last row appends one; Insert on row 1 pushes "b" from
// row 2 to row 3, and the move brings it to row 1. Delete on the single remaining layer empties it
// but keeps the row, so RowCount stays 2.
TEST_F(SoilLayers, GridKeysNameCutAndFilters) {
  g.set_cell(0, 1, std::string(70, 'a') + "\x1e");
  geo.sag_SoilProfileAfterEdit(0, 1);
  EXPECT_EQ(g.cell(0, 1), std::string(64, 'a'));
  geo.sag_SoilProfileKeyDown(klawisz::Down);
  EXPECT_EQ(g.RowCount, 3);
  g.set_cell(0, 2, "b");
  g.Row = 1;
  geo.sag_SoilProfileKeyDown(klawisz::Insert);
  EXPECT_EQ(g.cell(0, 1), "");
  EXPECT_EQ(g.cell(0, 3), "b");
  geo.sag_SoilProfileRowMoved(3, 1);
  EXPECT_EQ(g.cell(0, 1), "b");
  g.set_row_count(2);
  geo.sag_SoilProfileKeyDown(klawisz::Delete);
  EXPECT_EQ(g.RowCount, 2);
  EXPECT_EQ(g.cell(0, 1), "");
  g.Col = 1;
  EXPECT_EQ(geo.sag_SoilProfileKeyPress(U'x', "1"), 0u);
  EXPECT_EQ(geo.sag_SoilProfileKeyPress(U'.', "1"), U',');
  g.Col = 0;
  // A typed separator character becomes a space, as it does when layers are stored.
  EXPECT_EQ(geo.sag_SoilProfileKeyPress(U'\x1e', ""), U' ');
  geo.e_WaterAOD = "1,";
  EXPECT_EQ(geo.e_WaterAODKeyPress(U','), 0u);
}

TEST(SoilList, SplitAtTheFirstBar) {
  EXPECT_EQ(rozdziel_grunt("glina|G|x"), (std::pair<std::string, std::string>{"glina", "G|x"}));
  EXPECT_EQ(rozdziel_grunt("torf"), (std::pair<std::string, std::string>{"torf", ""}));
}

// One text is read as code page 1250, UTF-8 without and with a byte order mark, and UTF-16. Blank
// lines are dropped and both line endings accepted. The literal is split before "b", a hex digit
// that would otherwise join the \x1e escape.
TEST(SoilList, EncodingsGiveTheSameSoils) {
  const std::string tekst = "żwir gliniasty|Żg\r\nił|I\r\n\r\nwęgiel|c\x1e" "b\n";
  const std::vector<std::string> oczekiwane = {"żwir gliniasty|Żg", "ił|I", "węgiel|c b"};
  EXPECT_EQ(linie_pliku_gruntow(utf8_to_cp1250(tekst)), oczekiwane);
  EXPECT_EQ(linie_pliku_gruntow(tekst), oczekiwane);
  EXPECT_EQ(linie_pliku_gruntow("\xEF\xBB\xBF" + tekst), oczekiwane);
  EXPECT_EQ(linie_pliku_gruntow(encode_text(tekst, TextEncoding::utf16le, true)), oczekiwane);
}

// The first click comes before the soil file exists and opens nothing.
TEST_F(SoilLayers, SoilFileReplacesTheListAndOpensInTheEditor) {
  geo.b_EditListClick();
  EXPECT_TRUE(t.fakes.shell.opened.empty());
  const std::string sciezka = geo.sciezka_listy();
  EXPECT_TRUE(sciezka.ends_with("lang/geo_polski.txt")) << sciezka;
  std::filesystem::create_directories(std::filesystem::path(sciezka).parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete when
  // FormShow reads it.
  std::ofstream(sciezka, std::ios::binary) << utf8_to_cp1250("glina|G\r\nił|I\r\n");
  geo.FormShow();
  EXPECT_EQ(geo.lb_SoilType_Items, (std::vector<std::string>{"glina|G", "ił|I"}));
  geo.b_EditListClick();
  EXPECT_EQ(t.fakes.shell.opened, std::vector<std::string>{sciezka});
}

}  // namespace
}  // namespace zen::annotations_cross_sections_test

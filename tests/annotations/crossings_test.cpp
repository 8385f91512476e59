#include "annotations/description_placeholders.h"
#include "annotations/ttcopy.h"
#include "annotations/ttkolizje.h"
#include "annotations/ttprzekroje.h"
#include "configuration/editor_settings.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "objects/ttsumps.h"
#include "model/ordinate_queries.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zen::annotations_crossings_test {
namespace {

// A 300 mm pipe with its invert at 100 over nodes at 0, 20 and 40 m; the
// existing terrain at 102 over the whole profile.
class Crossings : public test::ProfilTest {
protected:
  void SetUp() override {
    ProfilTest::SetUp();
    p.okno_opcji->ustaw_separator(',');
    p.biezacy_odcinek = 0;
    odcinek& o = test::profil_z_wezlami(p, {0, 20, 40});
    o.idp = 1;
    o.nazwa = "A";
    for (wezel& w : o.wezly) {
      w.dno = {100, 100};
      w.fi = {300, 300};
    }
    o.linia_ter.resize(2);
    o.linia_ter[0].wart_obl = o.linia_ter[1].wart_obl = {102, 102};
    o.linia_ter[1].odl = 40;
    ed.przygotuj_wezly();
  }
  odcinek& profil(std::size_t tab = 0) {
    if (p.odcinki.size() <= tab || p.odcinki[tab].wezly.empty()) test::profil_z_wezlami(p, {0, 20, 40}, tab);
    return p.odcinki[tab];
  }
  kolizja& dodaj(double ordinate, double size1, double odleglosc = 10, std::uint16_t wezel = 1) {
    kolizja k;
    k.medium = "gaz";
    k.rzedna_dna = ordinate;
    k.srednica = size1;
    k.odleglosc = odleglosc;
    k.wezel_id = wezel;
    profil().kolizje.push_back(k);
    return profil().kolizje.back();
  }
  std::size_t ostrzezenia_l() const {
    return static_cast<std::size_t>(std::count_if(p.lista_ostrzezen.begin(), p.lista_ostrzezen.end(),
                                                  [](const error_spec& e) { return e.kind == u'l'; }));
  }
  Ttkolizje& ed = *p.tkolizje;
  UstawieniaEdytorow& opcje = p.ustawienia_edytorow;
};

// The node lists of the crossings and cross-sections editors show an unnamed
// node's chainage with the decimals of the options' chainage column; a node
// chosen from them anchors the entry at its full chainage.
template <class Edytor, class Wpis>
void lista_wezlow_z_dokladnoscia(Edytor& ed, std::vector<Wpis>& wpisy, int kolumna_wezla, const std::string& pozycja) {
  ed.przygotuj_wezly();
  ASSERT_EQ(ed.cb_wez_1_Items.size(), 3u);
  EXPECT_EQ(ed.cb_wez_1_Items[1], pozycja);
  ed.odswiez(0);
  ed.sag.Row = 2;
  ed.sag.Col = kolumna_wezla;
  ed.sag.EditorMode = true;
  ed.sag.set_cell(kolumna_wezla, 2, "");
  ed.sagKeyUp(0);
  ASSERT_TRUE(ed.lb_listy_Visible);
  EXPECT_EQ(ed.lb_listy_Items[1], pozycja);
  ed.lb_listy_ItemIndex = 1;
  ed.lb_listyDblClick();
  ASSERT_EQ(wpisy.size(), 1u);
  EXPECT_EQ(wpisy[0].wezel_id, 2);
  EXPECT_EQ(wpisy[0].odl_wezla, 20.2468);
}

TEST_F(Crossings, NodeListsShowChainagesWithTheOptionsDecimals) {
  const struct {
    int dokladnosc;
    const char* pozycja;
  } przypadki[] = {{1, "Odległość: 20,2 m"}, {3, "Odległość: 20,247 m"}};
  // The editors take the decimals of the options' chainage column.
  p.okno_opcji->zmienne.miejsca_dziesietne_kolumn[rk_odl] = 3;
  EXPECT_EQ(ustawienia_edytorow_z_opcji(*p.okno_opcji).dokladnosc_odleglosci, 3);
  profil().wezly[1].odl = 20.2468;
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.dokladnosc);
    opcje.dokladnosc_odleglosci = c.dokladnosc;
    profil().kolizje.clear();
    profil().przekroje.clear();
    lista_wezlow_z_dokladnoscia(ed, profil().kolizje, 4, c.pozycja);
    lista_wezlow_z_dokladnoscia(*p.tprzekroje, profil().przekroje, 1, c.pozycja);
    EXPECT_EQ(profil().wezly[1].odl, 20.2468);
  }
}

TEST_F(Crossings, ClearanceInTheEditorAndAtDrawingTime) {
  const struct {
    const char* nazwa;
    double rzedna, srednica;
    const char* komorka;  // the "H" cell
    double zapisana;      // what the row refresh stores
    double rysunek;       // what the drawing-time recomputation stores
  } przypadki[] = {
      {"below", 99.0, 200, "-0,80", 0.80, -0.80},
      {"above", 101.0, 200, "+0,70", 0.70, 0.70},
      {"overlap", 99.9, 200, "0,00", -0.10, 0},
  };
  for (const auto& c : przypadki) {
    profil().kolizje.clear();
    dodaj(c.rzedna, c.srednica);
    ed.odswiez_kolizje(0);
    EXPECT_EQ(ed.sag.cell(6, 2), c.komorka) << c.nazwa;
    EXPECT_NEAR(profil().kolizje[0].h, c.zapisana, 1e-9) << c.nazwa;
    EXPECT_EQ(ed.sag.cell(8, 2), "100,00") << c.nazwa;
    przelicz_kolizje(p, 0);
    EXPECT_NEAR(profil().kolizje[0].h, c.rysunek, 1e-9) << c.nazwa;
  }
  // Past the profile's end there is no pipe.
  profil().kolizje.clear();
  dodaj(99, 200, 45);
  ed.odswiez_kolizje(0);
  EXPECT_EQ(ed.sag.cell(6, 2), "błąd");
  przelicz_kolizje(p, 0);
  EXPECT_EQ(profil().kolizje[0].h, brak_rzednej);
}

TEST_F(Crossings, OverlapRaisesOneWarningHowEverOftenRefreshedAndPaintsRed) {
  dodaj(99.9, 200);
  ed.odswiez_kolizje(0);
  ed.odswiez_kolizje(0);
  EXPECT_EQ(ostrzezenia_l(), 1u);
  EXPECT_TRUE(ed.sagGetCellParams(6, 2).czerwony_pogrubiony);
  EXPECT_EQ(ed.sagGetHintText(6, 2), "Kolizja z rurą: 0,100 m");
  // A crossing to be removed raises none.
  p.lista_ostrzezen.clear();
  profil().kolizje[0].do_usuniecia = 1;
  ed.odswiez_kolizje(0);
  EXPECT_EQ(ostrzezenia_l(), 0u);
}

TEST_F(Crossings, BoxOnASlopeIsMeasuredFromItsCorrectedBottom) {
  profil().wezly[1].dno = {99, 99};
  profil().wezly[2].dno = {99, 99};
  profil().wezly[0].spad = -5;
  kolizja& k = dodaj(103, 1000, 0, 1);
  k.odleglosc = 10;
  k.wysokosc = 500;
  const Point3D r = rzedna_dna(p, 10, 0);
  ASSERT_NE(r.z, 0);
  przelicz_kolizje(p, 0);
  // Above the pipe: from its bottom, raised by the slope across its half width.
  const double dol = 103 + (r.z / 100) * 0.5;
  EXPECT_NEAR(profil().kolizje[0].h, dol - r.x - 0.3, 1e-6);
  // Below it: from its top, half a metre higher.
  profil().kolizje[0].rzedna_dna = 97;
  przelicz_kolizje(p, 0);
  EXPECT_NEAR(profil().kolizje[0].h, -(r.x - (97 + (r.z / 100) * 0.5 + 0.5)), 1e-6);
}

TEST_F(Crossings, CommitsOfTheCells) {
  dodaj(99, 200);
  ed.odswiez_kolizje(0);
  kolizja& k = profil().kolizje[0];
  auto wpisz = [&](int col, const char* tekst) {
    ed.sag.set_cell(col, 2, tekst);
    ed.sagAfterEdit(col, 2);
  };
  // Commits one after another, each with the row as it then shows: the
  // medium, "H", "Rzędna" and "Zagłębienie" (terrain 102, pipe invert 100).
  const struct {
    int col;
    const char* tekst;
    const char* medium;
    const char* h;
    const char* rzedna;
    const char* zaglebienie;
    double glebokosc;  // the depth kept
  } kolejne[] = {
      {0, "gaz|1,5", "gaz", "+0,20", "100,50", "1,50", 1.5},  // a depth with the medium: at once
      {0, "woda|x", "woda", "+0,20", "100,50", "1,50", 1.5},  // no number after "|": the medium only
      {7, "3", "woda", "-0,80", "99,00", "3,00", 3},
      {0, "gaz", "gaz", "-0,80", "99,00", "3,00", 3},
  };
  ASSERT_EQ(ed.sag.cell(6, 2), "-0,80");
  for (const auto& c : kolejne) {
    SCOPED_TRACE(c.tekst);
    wpisz(c.col, c.tekst);
    EXPECT_EQ(k.medium, c.medium);
    EXPECT_EQ(k.zaglebienie, c.glebokosc);
    EXPECT_EQ(k.zag_priorytet, 1);
    EXPECT_EQ(ed.sag.cell(0, 2), c.medium);
    EXPECT_EQ(ed.sag.cell(6, 2), c.h);
    EXPECT_EQ(ed.sag.cell(2, 2), c.rzedna);
    EXPECT_EQ(ed.sag.cell(7, 2), c.zaglebienie);
  }
  k.zag_priorytet = 0;
  k.rzedna_dna = 99;

  const struct {
    const char* tekst;
    double s1, s2;
  } rozmiary[] = {{"160/200", 160, 200}, {"200/160", 160, 200}, {"160", 160, 0}};
  for (const auto& c : rozmiary) {
    wpisz(1, c.tekst);
    EXPECT_EQ(k.srednica, c.s1) << c.tekst;
    EXPECT_EQ(k.szerokosc, c.s2) << c.tekst;
  }

  // Axis mode: the cell shows the axis, the record keeps the bottom.
  wpisz(1, "400");
  ed.rg_PipeOrdinateModeClick(1);
  wpisz(2, "101,20");
  EXPECT_NEAR(k.rzedna_dna, 101.0, 1e-9);
  EXPECT_EQ(ed.sag.cell(2, 2), "101,20");

  // Letters in a number cell empty it and keep the value.
  wpisz(5, "abc");
  EXPECT_EQ(ed.sag.cell(5, 2), "");
  EXPECT_EQ(k.odleglosc, 10);
  // Check columns toggle whatever the text.
  wpisz(9, "x");
  EXPECT_EQ(k.projektowana, 1);
}

// A node typed into the "Węzeł" cell: the name a node's cell shows places the
// crossing at that node, an empty cell takes it off its node, and any other
// text is refused with a status line while the crossing keeps its node. What
// was stored is what the editor shows when it is opened again.
TEST_F(Crossings, TypedNodeNamesPlaceTheCrossingOrAreRefused) {
  profil().wezly[0].wez = "S1";
  profil().wezly[1].wez = "S2";  // the third node has no name: its cell shows "nr 3"
  const std::string odmowa = "Nie ma w profilu węzła \"%s\": wybierz węzeł z listy (F2).";
  const struct {
    const char* tekst;
    std::uint16_t wezel;    // the node the crossing then keeps
    const char* komorka;    // the row's node cell after the commit and after a reopening
    const char* status;     // the status line ("%s": the typed text)
  } przypadki[] = {
      {"S2", 2, "S2", ""},
      {"nr 3", 3, "nr 3", ""},
      {"", 0, "", ""},
      {"S9", 1, "S1", "S9"},   // an unknown name
      {"s2", 1, "S1", "s2"},   // a name differing in case is another name
      {"S2 ", 1, "S1", "S2 "},
      {"nr 1", 1, "S1", "nr 1"},  // the first node has a name of its own
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string("\"") + c.tekst + "\"");
    profil().kolizje.clear();
    dodaj(99, 200, 5, 1);
    ed.FormShow();
    ed.odswiez_kolizje(0);
    ASSERT_EQ(ed.sag.cell(4, 2), "S1");
    ed.sag.set_cell(4, 2, c.tekst);
    ed.sagAfterEdit(4, 2);
    EXPECT_EQ(profil().kolizje[0].wezel_id, c.wezel);
    EXPECT_EQ(ed.sag.cell(4, 2), c.komorka);
    const std::string status = *c.status ? wypelnij_komunikat(odmowa, {c.status}) : std::string();
    EXPECT_EQ(ed.sb_Hint, status);
    // Opened again, the row shows the node kept, and a placed crossing its values.
    ed.odswiez_kolizje(0);
    EXPECT_EQ(ed.sag.cell(4, 2), c.komorka);
    EXPECT_EQ(ed.sag.cell(0, 2), c.wezel != 0 ? "gaz" : "");
  }
  // A refusal stands until the next commit or a choice from the list.
  ed.sag.Col = 4;
  ed.sag.EditorMode = true;
  ed.sag.set_cell(4, 2, "");
  ed.sagKeyUp(0);
  ASSERT_TRUE(ed.lb_listy_Visible);
  ed.lb_listy_ItemIndex = 1;
  ed.lb_listyDblClick();
  EXPECT_EQ(profil().kolizje[0].wezel_id, 2);
  EXPECT_EQ(ed.sag.cell(4, 2), "S2");
  EXPECT_EQ(ed.sb_Hint, "");
}

TEST_F(Crossings, DepthDrivenOrdinateKeepsFullPrecision) {
  opcje.dokladnosc_ogolna = 0;
  opcje.stale_zaglebienie_kolizji = true;
  kolizja& k = dodaj(0, 200);
  k.zaglebienie = 1.234;
  ed.odswiez_kolizje(0);
  EXPECT_DOUBLE_EQ(profil().kolizje[0].rzedna_dna, 102 - 1.234);
  EXPECT_EQ(ed.sag.cell(2, 2), "101");
}

TEST_F(Crossings, TypingUnderAFilterHidingAllAppendsAndLeavesTheRestAlone) {
  dodaj(99, 200, 5, 2);  // 25 m
  dodaj(98, 200, 6, 2);
  ed.cb_wez_1_ItemIndex = 0;
  ed.cb_wez_2_ItemIndex = 1;
  ed.cb_wez_1Change();
  ASSERT_TRUE(ed.pusta_tabela);
  EXPECT_FALSE(ed.wstaw_Enabled);
  EXPECT_EQ(ed.sb_Panel0, "0/2");
  const auto przed = profil().kolizje;
  ed.sag.set_cell(0, 2, "woda");
  ed.sagAfterEdit(0, 2);
  ASSERT_EQ(profil().kolizje.size(), 3u);
  EXPECT_EQ(profil().kolizje[2].medium, "woda");
  EXPECT_EQ(profil().kolizje[0].rzedna_dna, przed[0].rzedna_dna);
  EXPECT_EQ(profil().kolizje[1].medium, przed[1].medium);
}

TEST_F(Crossings, FilterAndListMechanics) {
  dodaj(99, 200, -3, 1);  // before the first node
  dodaj(99, 200, 5, 0);   // not placed
  dodaj(99, 200, 5, 2);   // 25 m
  ed.odswiez_kolizje(0);
  EXPECT_EQ(ed.sb_Panel0, "3/3");
  EXPECT_EQ(ed.sag.cell(5, 4), "5,00");  // every shown row is filled
  ed.cb_wez_1_ItemIndex = 1;
  ed.cb_wez_2_ItemIndex = 2;
  ed.cb_wez_1Change();
  EXPECT_EQ(ed.sb_Panel0, "2/3");  // the unplaced one and the one at 25 m
  // A selection past the profile's last node counts as the whole profile.
  ed.cb_wez_2_ItemIndex = 7;
  ed.cb_wez_1Change();
  EXPECT_EQ(ed.sb_Panel0, "3/3");
  ed.cb_medium_Text = "wod";
  ed.cb_wez_1Change();
  EXPECT_EQ(ed.sb_Panel0, "0/3");
  EXPECT_FALSE(ed.przesun_Enabled);
}

TEST_F(Crossings, InsertDeleteAndEmptyEntries) {
  ed.odswiez_kolizje(0);
  ed.wstaw(true);
  EXPECT_EQ(profil().kolizje.size(), 2u);
  ed.odswiez_kolizje(0);
  EXPECT_TRUE(profil().kolizje.empty());
  // A crossing linked to another profile is never empty.
  kolizja& k = dodaj(0, 0, 0, 0);
  k.medium.clear();
  k.profil_pol = 9;
  ed.odswiez_kolizje(0);
  EXPECT_EQ(profil().kolizje.size(), 1u);
  // Deleting without a question works with no window and not while editing.
  ed.sag.EditorMode = true;
  EXPECT_FALSE(ed.usun(0, 0, true));
  ed.sag.EditorMode = false;
  EXPECT_TRUE(ed.usun(0, 0, true));
  EXPECT_TRUE(profil().kolizje.empty());
}

TEST_F(Crossings, DeleteAsksAndTheLastRowBecomesCurrent) {
  dodaj(99, 200).opis = "pierwsza";
  dodaj(98, 200).opis = "druga";
  ed.odswiez_kolizje(0);
  ed.sag.Row = 3;
  t.fakes.messages.answers = {platform::Answer::No};
  ed.a_CrossingDeleteExecute();
  EXPECT_EQ(profil().kolizje.size(), 2u);
  EXPECT_EQ(t.fakes.messages.asked.back().text, "Czy napewno usunąć kolizję: \r\"druga\"?");
  ed.a_CrossingDeleteExecute();
  EXPECT_EQ(profil().kolizje.size(), 1u);
  EXPECT_EQ(ed.sag.Row, 2);
}

TEST_F(Crossings, CutMoveAndPasteThroughTheClipboard) {
  dodaj(99, 200).opis = "a";
  dodaj(98, 200).opis = "b";
  dodaj(97, 200).opis = "c";
  ed.odswiez_kolizje(0);
  // Cut answered No keeps the crossing and fills the clipboard.
  ed.sag.Row = 2;
  t.fakes.messages.answers = {platform::Answer::No};
  ed.a_CrossingCutExecute();
  EXPECT_EQ(profil().kolizje.size(), 3u);
  EXPECT_EQ(ed.kolizja_schowek.opis, "a");
  // Moving keeps what the clipboard holds.
  ed.sag.Row = 3;
  ASSERT_TRUE(ed.przesun_Enabled);
  ASSERT_EQ(ed.sag.RowCount, 5);
  ed.tb_MoveItemDownClick();
  EXPECT_EQ(profil().kolizje[1].opis, "c");
  EXPECT_EQ(profil().kolizje[2].opis, "b");
  EXPECT_EQ(ed.sag.Row, 4);
  EXPECT_EQ(ed.kolizja_schowek.opis, "a");
  // Paste overwrites the crossing of the current row.
  ed.sag.Row = 3;
  ed.a_CrossingPasteExecute();
  EXPECT_EQ(profil().kolizje[1].opis, "a");
  EXPECT_EQ(profil().kolizje[2].opis, "b");
}

TEST_F(Crossings, KeyFilterOfTheCells) {
  ed.sag.Col = 1;
  EXPECT_EQ(ed.sagKeyPress(U'.', "160"), U',');
  EXPECT_EQ(ed.sagKeyPress(U'.', "160,5"), 0u);
  EXPECT_EQ(ed.sagKeyPress(U'/', "160"), U'/');
  EXPECT_EQ(ed.sagKeyPress(U'/', "160/2"), 0u);
  EXPECT_EQ(ed.sagKeyPress(U',', "160,5/2"), U',');  // each number of a pair takes its own
  ed.sag.Col = 2;
  EXPECT_EQ(ed.sagKeyPress(U'/', "1"), 0u);
  ed.sag.Col = 4;
  EXPECT_EQ(ed.sagKeyPress(U'a', "węzeł"), 0u);
  EXPECT_EQ(ed.sagKeyPress(U'/', "węzeł"), U'/');
}

// The editor's "dna/osi" choice is the one the descriptions read and the
// settings keep: "osi" lifts a 500 mm crossing at 98.00 to its axis at 98.25.
TEST_F(Crossings, AxisChoiceReachesTheDescriptionsAndOutlivesARestart) {
  p.Form1->FormShow();
  dodaj(98, 500, 5);
  ed.odswiez_kolizje(0);
  const auto opis = [this](std::string_view tekst) { return uzupelnij_opis_kolizji(p, tekst, 0, 0); };
  EXPECT_EQ(opis("@r|@z"), "98,00|4,00");
  ed.rg_PipeOrdinateModeClick(1);
  EXPECT_EQ(ed.rg_PipeOrdinateMode(), 1);
  EXPECT_EQ(opis("@r|@z|@rd|@zd"), "98,25|3,75|98,00|4,00");
  // The grid shows the axis too.
  EXPECT_EQ(ed.sag.cell(2, 2), "98,25");
  // Closing the program keeps "osi"; the next start reads it back.
  p.Form1->FormClose();
  test::TestProgram po_restarcie(t.home);
  po_restarcie.p().Form1->FormShow();
  EXPECT_EQ(po_restarcie.p().tkolizje->rg_PipeOrdinateMode(), 1);
}

TEST_F(Crossings, LinkedCrossingTakesThePipeOfTheOtherProfile) {
  odcinek& b = profil(1);
  b.idp = 2;
  b.networktype = u'w';
  for (wezel& w : b.wezly) {
    w.dno = {95, 95};
    w.fi = {110, 160};
  }
  kolizja& k = dodaj(0, 0);
  k.profil_pol = 2;
  k.wezel_pol = 2;
  k.odl_pol = 3;
  ed.odswiez_kolizje(0);
  const kolizja& r = profil().kolizje[0];
  EXPECT_EQ(r.medium, "wodociąg");
  EXPECT_EQ(r.rzedna_dna, 95);
  EXPECT_EQ(r.srednica, 110);
  EXPECT_EQ(r.szerokosc, 160);
  EXPECT_FALSE(ed.sagCanEdit(0, 2));
  EXPECT_TRUE(ed.sagCanEdit(3, 2));
  EXPECT_TRUE(ed.sagGetCellParams(1, 2).tlo.has_value());
  // A link to a profile that is gone is questioned only while the editor shows.
  profil().kolizje[0].profil_pol = 77;
  ed.odswiez_kolizje(0);
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  ed.Visible = true;
  t.fakes.messages.answers = {platform::Answer::Yes};
  ed.odswiez_kolizje(0);
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(profil().kolizje[0].profil_pol, 0);
}

// The node chooser.
class NodeChooser : public Crossings {
protected:
  void SetUp() override {
    Crossings::SetUp();
    odcinek& b = profil(1);
    b.idp = 3;
    b.nazwa = "B";
    for (wezel& w : b.wezly) w.id = static_cast<std::uint16_t>(w.id + 4);  // ids 5, 6, 7
  }
  Ttcopy& wybor = *p.tcopy;
};

TEST_F(NodeChooser, CaseALinksOrPlacesTheCrossingAndMayMirrorIt) {
  dodaj(99, 200, 1, 1);
  ed.odswiez_kolizje(0);
  ed.Visible = true;
  ed.sag.Row = 2;
  wybor.pokaz(CelWyboru::kolizja);
  EXPECT_EQ(wybor.lb_ProfileList_ItemIndex, 0);
  EXPECT_EQ(wybor.lb_NodeList_ItemIndex, -1);
  EXPECT_EQ(wybor.e_DistanceToCrossing, "0");
  EXPECT_TRUE(wybor.e_DistanceToCrossing_Visible);
  EXPECT_FALSE(wybor.cb_Copy2NewNode_Visible);

  // OK with no node selected does nothing.
  wybor.sb_OkClick();
  EXPECT_EQ(profil().kolizje[0].wezel_id, 1);
  // A node of this profile moves the crossing there, with no question.
  wybor.lb_NodeList_ItemIndex = 2;
  wybor.e_DistanceToCrossing = "2,5";
  wybor.lb_NodeListKeyDown(klawisz::Enter);
  EXPECT_EQ(profil().kolizje[0].wezel_id, 3);
  EXPECT_EQ(profil().kolizje[0].odleglosc, 2.5);
  EXPECT_TRUE(t.fakes.messages.asked.empty());

  // An unreadable distance changes nothing and keeps the dialog.
  wybor.lb_ProfileList_ItemIndex = 1;
  wybor.lb_ProfileListChange();
  wybor.lb_NodeList_ItemIndex = 0;
  wybor.e_DistanceToCrossing = "-";
  wybor.sb_OkClick();
  EXPECT_EQ(profil().kolizje[0].profil_pol, 0);
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);

  // Another profile: linked, and mirrored on Yes.
  wybor.e_DistanceToCrossing = "1,5";
  t.fakes.messages.answers = {platform::Answer::Yes};
  wybor.sb_OkClick();
  const kolizja& k = profil().kolizje[0];
  EXPECT_EQ(k.profil_pol, 3);
  EXPECT_EQ(k.wezel_pol, 5);
  EXPECT_EQ(k.odl_pol, 1.5);
  EXPECT_EQ(t.fakes.messages.asked.back().text, "Czy dodać połączoną kolizję również w profilu: \"B\"?");
  ASSERT_EQ(profil(1).kolizje.size(), 1u);
  const kolizja& m = profil(1).kolizje[0];
  EXPECT_EQ(m.medium, " ");
  EXPECT_EQ(m.wezel_id, 5);
  EXPECT_EQ(m.odleglosc, 1.5);
  EXPECT_EQ(m.profil_pol, 1);
  EXPECT_EQ(m.wezel_pol, 3);
  EXPECT_EQ(m.odl_pol, 2.5);

  // Opening again preselects the linked node; the same link asks nothing.
  wybor.pokaz(CelWyboru::kolizja);
  EXPECT_EQ(wybor.lb_ProfileList_ItemIndex, 1);
  EXPECT_EQ(wybor.lb_NodeList_ItemIndex, 0);
  EXPECT_EQ(wybor.e_DistanceToCrossing, "1,5");
  const auto pytania = t.fakes.messages.asked.size();
  wybor.sb_OkClick();
  EXPECT_EQ(t.fakes.messages.asked.size(), pytania);
  EXPECT_EQ(profil(1).kolizje.size(), 1u);
}

TEST_F(NodeChooser, CaseBConnectsTheManholeWithATerminatedLink) {
  auto& st = p.biezacy_projekt.studzienki_projektu;
  st.resize(2);
  st[0].adds.wezly = "S1";
  profil(1).wezly[2].wez = "S1";
  profil(1).wezly[2].obiekt = "sump";
  profil(1).wezly[1].wez = "N2";
  wybor.pokaz(CelWyboru::studzienka, 1);
  EXPECT_FALSE(wybor.e_DistanceToCrossing_Visible);
  wybor.lb_ProfileList_ItemIndex = 1;
  wybor.lb_ProfileListChange();
  // A node without an object: becomes a manhole node, no question.
  wybor.lb_NodeList_ItemIndex = 1;
  wybor.sb_OkClick();
  EXPECT_EQ(profil(1).wezly[1].obiekt, "sump");
  EXPECT_EQ(st[1].adds.wezly, "N2");
  EXPECT_EQ(st[1].inlets, "3|6\x1E");
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  // A node with a manhole asks; Cancel keeps both as they were.
  wybor.lb_NodeList_ItemIndex = 2;
  t.fakes.messages.answers = {platform::Answer::Cancel};
  wybor.sb_OkClick();
  EXPECT_EQ(st[0].adds.wezly, "S1");
  EXPECT_EQ(st[1].adds.wezly, "N2");
  // OK detaches the old one.
  t.fakes.messages.answers = {platform::Answer::Ok};
  wybor.sb_OkClick();
  EXPECT_EQ(st[0].adds.wezly, "");
  EXPECT_EQ(st[1].adds.wezly, "S1");
  EXPECT_EQ(st[1].inlets, "3|7\x1E");
  // An empty node cancelled stays without an object.
  profil(1).wezly[0].wez = "S1";
  wybor.lb_NodeList_ItemIndex = 0;
  t.fakes.messages.answers = {platform::Answer::Cancel};
  wybor.sb_OkClick();
  EXPECT_EQ(profil(1).wezly[0].obiekt, "");
}

// A link to a profile that is gone preselects nothing; a tank on the chosen
// node is not taken for a manhole: no question, and the manhole connects.
TEST_F(NodeChooser, DanglingLinkAndATankNode) {
  dodaj(99, 200, 1, 1).profil_pol = 77;
  ed.odswiez_kolizje(0);
  ed.sag.Row = 2;
  ed.Visible = true;
  wybor.e_DistanceToCrossing = "4";
  wybor.pokaz(CelWyboru::kolizja);
  EXPECT_EQ(wybor.lb_ProfileList_ItemIndex, 0);
  EXPECT_EQ(wybor.lb_NodeList_ItemIndex, -1);
  EXPECT_EQ(wybor.e_DistanceToCrossing, "4");
  ed.Visible = false;

  auto& st = p.biezacy_projekt.studzienki_projektu;
  st.resize(1);
  odcinek& b = profil(1);
  b.wezly[1].obiekt = "osadnik";
  b.wezly[1].wez = "OS1";
  b.osadniki.resize(1);
  b.osadniki[0].adds.id_wezla = b.wezly[1].id;
  t.fakes.messages.asked.clear();
  wybor.pokaz(CelWyboru::studzienka, 0);
  wybor.lb_ProfileList_ItemIndex = 1;
  wybor.lb_ProfileListChange();
  wybor.lb_NodeList_ItemIndex = 1;
  wybor.sb_OkClick();
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  EXPECT_EQ(b.wezly[1].obiekt, "osadnik");
  EXPECT_EQ(st[0].adds.wezly, "OS1");
  EXPECT_EQ(st[0].inlets, "3|6\x1E");
}

TEST_F(NodeChooser, CaseCPastesIntoTheCurrentOrANewNode) {
  profil(1).wezly[1].kom = "z B";
  wybor.pokaz(CelWyboru::wezel);
  EXPECT_TRUE(wybor.cb_Copy2NewNode_Visible);
  wybor.lb_ProfileList_ItemIndex = 1;
  wybor.lb_ProfileListChange();
  wybor.lb_NodeList_ItemIndex = 1;
  p.Form1->sg1.Row = 2;
  wybor.sb_OkClick();
  EXPECT_EQ(profil().wezly[0].kom, "z B");
  EXPECT_EQ(profil().wezly[0].id, 1);
  EXPECT_EQ(profil().wezly.size(), 3u);
  wybor.cb_Copy2NewNode = true;
  wybor.sb_OkClick();
  EXPECT_EQ(profil().wezly.size(), 4u);
}

// The chooser's four openers, each opened after another one was opened and
// cancelled: every opening fills the lists for its own target, and OK does
// only its opener's thing: links the crossing, connects the manhole or
// pastes the node's data into the current node.
enum class Otwierajacy { kolizja, studzienka, wklej, wklej_z };

class ChooserOpeners : public NodeChooser,
                       public ::testing::WithParamInterface<std::pair<Otwierajacy, Otwierajacy>> {
protected:
  void SetUp() override {
    NodeChooser::SetUp();
    profil(1).wezly[1].kom = "z B";
    dodaj(99, 200, 1, 1);
    ed.odswiez_kolizje(0);
    ed.sag.Row = 2;
    auto& st = p.biezacy_projekt.studzienki_projektu;
    st.resize(1);
    st[0].diameter = 1000;
    p.tSumps->tworz_liste();
    p.tSumps->lb_sumps_ItemIndex = 0;
    p.wezel_schowek = {};
    p.Form1->sg1.Row = 3;
  }
  void otworz(Otwierajacy o) {
    ed.Visible = o == Otwierajacy::kolizja;
    switch (o) {
      case Otwierajacy::kolizja: ed.a_LinkCreateExecute(); break;
      case Otwierajacy::studzienka: p.tSumps->a_ConnectToNodeExecute(); break;
      case Otwierajacy::wklej: p.Form1->mm_pasteClick(false); break;
      case Otwierajacy::wklej_z: p.Form1->a_NodePasteFromExecute(); break;
    }
    ed.Visible = false;
  }
};

TEST_P(ChooserOpeners, EachOpeningServesItsOwnOpener) {
  const Otwierajacy poprzedni = GetParam().first, biezacy = GetParam().second;
  auto& okna = t.fakes.window_host;
  okna.during_modal = [&](platform::Form&) {
    wybor.sb_CancelClick();
    return static_cast<int>(platform::mrCancel);
  };
  otworz(poprzedni);
  ASSERT_EQ(okna.shown_modal.size(), 1u);

  const bool wklejanie = biezacy == Otwierajacy::wklej || biezacy == Otwierajacy::wklej_z;
  okna.during_modal = [&](platform::Form&) {
    EXPECT_EQ(wybor.lb_ProfileList_Items, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(wybor.lb_ProfileList_ItemIndex, 0);
    EXPECT_EQ(wybor.lb_NodeList_Items.size(), 3u);
    EXPECT_EQ(wybor.cb_Copy2NewNode_Visible, wklejanie);
    EXPECT_EQ(wybor.e_DistanceToCrossing_Visible, biezacy == Otwierajacy::kolizja);
    wybor.lb_ProfileList_ItemIndex = 1;
    wybor.lb_ProfileListChange();
    EXPECT_EQ(wybor.lb_NodeList_Items.size(), 3u);
    wybor.lb_NodeList_ItemIndex = 1;
    wybor.sb_OkClick();
    return wybor.ModalResult;
  };
  otworz(biezacy);
  ASSERT_EQ(okna.shown_modal.size(), 2u);

  const kolizja& k = profil().kolizje[0];
  const mat_studzienka& s = p.biezacy_projekt.studzienki_projektu[0];
  EXPECT_EQ(k.profil_pol == 3 && k.wezel_pol == 6, biezacy == Otwierajacy::kolizja);
  EXPECT_EQ(s.inlets == "3|6\x1E" && profil(1).wezly[1].obiekt == "sump", biezacy == Otwierajacy::studzienka);
  EXPECT_EQ(s.inlets.empty(), biezacy != Otwierajacy::studzienka);
  EXPECT_EQ(profil().wezly[1].kom, wklejanie ? "z B" : "");
  EXPECT_EQ(profil().wezly.size(), 3u);
  EXPECT_EQ(profil(1).wezly[1].obiekt.empty(), biezacy != Otwierajacy::studzienka);
}

std::vector<std::pair<Otwierajacy, Otwierajacy>> pary_otwierajacych() {
  const Otwierajacy wszystkie[] = {Otwierajacy::kolizja, Otwierajacy::studzienka, Otwierajacy::wklej,
                                   Otwierajacy::wklej_z};
  std::vector<std::pair<Otwierajacy, Otwierajacy>> pary;
  for (const Otwierajacy a : wszystkie)
    for (const Otwierajacy b : wszystkie)
      if (a != b) pary.emplace_back(a, b);
  return pary;
}

std::string nazwa_pary(const ::testing::TestParamInfo<std::pair<Otwierajacy, Otwierajacy>>& info) {
  const auto nazwa = [](Otwierajacy o) {
    switch (o) {
      case Otwierajacy::kolizja: return "Link";
      case Otwierajacy::studzienka: return "Manhole";
      case Otwierajacy::wklej: return "Paste";
      case Otwierajacy::wklej_z: return "PasteFrom";
    }
    return "";
  };
  return std::string(nazwa(info.param.second)) + "After" + nazwa(info.param.first);
}

INSTANTIATE_TEST_SUITE_P(AfterAnother, ChooserOpeners, ::testing::ValuesIn(pary_otwierajacych()), nazwa_pary);

}  // namespace
}  // namespace zen::annotations_crossings_test

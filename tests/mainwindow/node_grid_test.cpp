#include "configuration/ttopcje.h"
#include "mainwindow/readable_colour.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "program/program.h"
#include "program/windows.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zen::mainwindow_node_grid_test {
namespace {

// A shown main window over a fresh program: the grid laid out from the
// built-in column order, the side panel showing.
class NodeGrid : public ::testing::Test {
protected:
  void SetUp() override {
    f.FormShow();
    p.odcinki.reserve(8);
  }
  test::TestProgram t;
  Program& p = t.p();
  TForm1& f = *p.Form1;
  OptionStore& k = p.okno_opcji->kontrolki;
  ZmienneOpcji& z = p.okno_opcji->zmienne;

  std::uint8_t poz(kolumna id) const { return f.mapa_kolumn[id]; }
  const std::string& komorka(kolumna id, std::size_t wezel = 0) const { return f.sg1.Cells(poz(id), static_cast<int>(wezel) + 2); }
  const std::string& w_panelu(kolumna id) const { return f.sag_Panel.Cells(2, f.wiersz_panelu(poz(id))); }
  // Node `i` of the current profile (profile 0 made with `n` nodes when needed).
  wezel& wezel_(std::size_t i) { return p.odcinki[0].wezly[i]; }
  void wezly(std::initializer_list<double> odl) { test::profil_z_wezlami(p, odl); }
  void odswiez() { f.odswiez_dane(0, 0, false); }
  // Puts the column `id` into the panel as its last row.
  void do_panelu(kolumna id) {
    f.sg1.Col = poz(id);
    f.mi_col2panelClick();
  }
};

TEST_F(NodeGrid, TheInitialOrderGivesFourteenGridColumnsAndThirteenPanelRows) {
  EXPECT_EQ(f.kolumny_siatki, 14);
  EXPECT_EQ(f.sg1.ColCount, 14);
  EXPECT_EQ(f.sg1.FixedRows, 2);
  EXPECT_EQ(f.sag_Panel.RowCount, 14);  // header row and 13 columns
  EXPECT_EQ(f.sg1.Cells(0, 0), "Teren istn.");
  EXPECT_EQ(f.sg1.Cells(0, 1), "m n.p.m.");
  EXPECT_EQ(f.sg1.Cells(13, 0), "Kąt załamania");
  EXPECT_EQ(f.sag_Panel.Cells(0, 1), "Linia");
  EXPECT_EQ(f.sag_Panel.Cells(1, 1), "m n.p.m.");
  EXPECT_EQ(f.sag_Panel.Cells(0, 13), "Promień gięcia H");
  EXPECT_EQ(poz(k_lin), 14);
  EXPECT_EQ(f.wiersz_panelu(poz(k_lin)), 1);
  EXPECT_EQ(poz(k_terp), 12);
  EXPECT_TRUE(f.w_siatce(poz(k_kat)));
  EXPECT_FALSE(f.w_siatce(poz(k_lin)));
  // Widths, alignments and decimals by kind; "scale" never has decimals.
  EXPECT_EQ(f.sg1.ColWidth(poz(k_kom)), 205);
  EXPECT_EQ(f.sg1.ColAlignment(poz(k_kom)), Wyrownanie::lewo);
  EXPECT_EQ(f.sg1.ColAlignment(poz(k_fi)), Wyrownanie::srodek);
  EXPECT_EQ(f.sg1.ColAlignment(poz(k_ter)), Wyrownanie::prawo);
  EXPECT_EQ(f.dokladnosc_kolumn[k_spad], 1);
  EXPECT_EQ(f.dokladnosc_kolumn[k_kat], 3);
  EXPECT_EQ(f.dokladnosc_kolumn[k_scale], 0);
  EXPECT_TRUE(f.kolumna_tekstowa(poz(k_wez)));
  EXPECT_TRUE(f.kolumna_tekstowa(201));
  EXPECT_FALSE(f.kolumna_tekstowa(poz(k_ter)));
}

TEST_F(NodeGrid, AStoredWidthOfZeroShowsTheDefaultAndIsReplacedByIt) {
  z.szerokosci_kolumn[0] = 0;
  z.szerokosci_kolumn[3] = 120;
  f.przypisz_kolumny(0);
  EXPECT_EQ(f.sg1.ColWidth(poz(k_ter)), 75);
  EXPECT_EQ(z.szerokosci_kolumn[0], 75);
  EXPECT_EQ(f.sg1.ColWidth(poz(k_dlug)), 120);
  f.sg1.set_ColWidth(poz(k_dlug), 90);
  f.sg1ColWidthsChanged();
  EXPECT_EQ(z.szerokosci_kolumn[3], 90);
}

TEST_F(NodeGrid, ColumnsMoveInsideTheGridAndThePanelAndBetweenThem) {
  // Dragging "ter" to the fourth place rotates the three before it.
  f.sg1ColumnMoved(0, 3);
  EXPECT_EQ(poz(k_dno), 0);
  EXPECT_EQ(poz(k_ter), 3);
  EXPECT_EQ(f.sg1.Cells(3, 0), "Teren istn.");
  // An index past the last position leaves the order as it is.
  const auto przed = z.kolejnosc_kolumn;
  f.sg1ColumnMoved(2, 40);
  EXPECT_EQ(z.kolejnosc_kolumn, przed);

  // A grid column moved to the panel becomes the last panel row.
  do_panelu(k_ter);
  EXPECT_EQ(f.kolumny_siatki, 13);
  EXPECT_EQ(f.sag_Panel.RowCount, 15);
  EXPECT_EQ(poz(k_ter), 26);
  EXPECT_EQ(f.sag_Panel.Cells(0, 14), "Teren istn.");
  EXPECT_EQ(z.kolejnosc_kolumn[26], 100);

  // A panel row moved to the grid becomes the last grid column.
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_lin2));
  f.mi_col2dataClick();
  EXPECT_EQ(f.kolumny_siatki, 14);
  EXPECT_EQ(poz(k_lin2), 13);
  EXPECT_EQ(f.sg1.Cells(13, 0), "Linia2");
  EXPECT_EQ(f.sag_Panel.Cells(0, 1), "Linia");

  // Dragging a panel row: the rows turn into positions.
  f.sag_PanelRowMoved(1, 3);
  EXPECT_EQ(f.sag_Panel.Cells(0, 3), "Linia");
  // Every part still finds each column.
  for (std::uint8_t id = 0; id < liczba_kolumn; ++id) {
    const std::uint8_t p_ = f.mapa_kolumn[id];
    ASSERT_LT(p_, liczba_kolumn);
    EXPECT_EQ(f.id_na_pozycji(p_), id);
  }
}

// Whatever moves the columns, the grid's current cell and the panel's current
// row stay on the columns they stood on; the column moved stays current in
// its new place; the cells are written in the new order.
TEST_F(NodeGrid, TheCurrentCellAndPanelRowFollowTheirColumnsThroughAMove) {
  wezly({0, 20, 40});
  z.kolejnosc_kolumn = domyslna_kolejnosc_kolumn();
  f.przypisz_kolumny(0);
  odswiez();
  const auto stoi = [this](int col, int row) {
    f.sg1SelectCell(col, 3);
    f.sag_PanelSelectCell(2, row);
  };
  const auto kolumna = [this] { return f.id_na_pozycji(f.sg1.Col); };
  const auto wiersz = [this] { return f.id_na_pozycji(f.pozycja_wiersza_panelu(f.sag_Panel.Row)); };

  // The column dragged, and one that the drag passes over.
  const std::string dlugosc = komorka(k_dlug, 1);
  ASSERT_FALSE(dlugosc.empty());
  stoi(poz(k_ter), 1);
  f.sg1ColumnMoved(poz(k_ter), 3);
  EXPECT_EQ(kolumna(), k_ter);
  EXPECT_EQ(f.sg1.Selection, (TGridRect{3, 3, 3, 3}));
  ASSERT_EQ(poz(k_dlug), 2);
  EXPECT_EQ(f.sg1.Cells(2, 3), dlugosc);
  stoi(poz(k_zag), 1);
  f.sg1ColumnMoved(0, 5);
  EXPECT_EQ(kolumna(), k_zag);
  EXPECT_EQ(wiersz(), k_lin);

  // A panel row dragged; the grid keeps its column.
  stoi(poz(k_dlug), f.wiersz_panelu(poz(k_lin2)));
  f.sag_PanelRowMoved(f.sag_Panel.Row, 1);
  EXPECT_EQ(wiersz(), k_lin2);
  EXPECT_EQ(f.sag_Panel.Row, 1);
  EXPECT_EQ(kolumna(), k_dlug);

  // To the panel: the panel's current row is the column moved; the grid's
  // current cell keeps its number, now the next column.
  stoi(poz(k_dlug), 1);
  const int przed = f.sg1.Col;
  f.mi_col2panelClick();
  EXPECT_EQ(wiersz(), k_dlug);
  EXPECT_EQ(f.sag_Panel.Row, f.sag_Panel.RowCount - 1);
  EXPECT_EQ(f.sg1.Col, przed);
  EXPECT_EQ(f.sg1.Row, 3);

  // To the grid: the grid's current column is the column moved, in the same row.
  stoi(poz(k_ter), f.wiersz_panelu(poz(k_lin)));
  f.mi_col2dataClick();
  EXPECT_EQ(kolumna(), k_lin);
  EXPECT_EQ(f.sg1.Col, f.sg1.ColCount - 1);
  EXPECT_EQ(f.sg1.Row, 3);
  EXPECT_EQ(f.sg1.Selection, (TGridRect{f.sg1.Col, 3, f.sg1.Col, 3}));
}

// Enter moves to the next column, from the last column to the first of the
// next row; in the last cell of the last row it appends a node first.
TEST_F(NodeGrid, EnterMovesToTheNextColumnAndAppendsAfterTheLastCell) {
  wezly({0, 20});
  odswiez();
  const int ostatnia = f.sg1.ColCount - 1;
  struct Przypadek {
    int col, row;
    int do_col, do_row;
    std::size_t wezlow;
  };
  for (const Przypadek c : {Przypadek{0, 2, 1, 2, 2}, Przypadek{ostatnia - 1, 3, ostatnia, 3, 2},
                            Przypadek{ostatnia, 2, 0, 3, 2}, Przypadek{ostatnia, 3, 0, 4, 3}}) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    f.sg1SelectCell(c.col, c.row);
    f.sg1Enter();
    EXPECT_EQ(f.sg1.Col, c.do_col);
    EXPECT_EQ(f.sg1.Row, c.do_row);
    EXPECT_EQ(f.sg1.Selection, (TGridRect{c.do_col, c.do_row, c.do_col, c.do_row}));
    EXPECT_EQ(p.odcinki[0].wezly.size(), c.wezlow);
  }
}

TEST_F(NodeGrid, AnOrderThatIsDamagedOrInterleavedIsLaidOutSoundly) {
  z.kolejnosc_kolumn[1] = 0;  // "ter" twice, no "dno"
  f.przypisz_kolumny(0);
  EXPECT_EQ(f.kolumny_siatki, 14);
  EXPECT_EQ(poz(k_dno), 1);
  EXPECT_EQ(z.kolejnosc_kolumn[1], 0);  // the settings keep what they read
  // A panel column standing among the grid's columns moves behind them.
  std::copy(domyslna_kolejnosc_kolumn().begin(), domyslna_kolejnosc_kolumn().end(), z.kolejnosc_kolumn.begin());
  std::swap(z.kolejnosc_kolumn[2], z.kolejnosc_kolumn[20]);
  f.przypisz_kolumny(0);
  EXPECT_EQ(f.kolumny_siatki, 14);
  EXPECT_EQ(f.sg1.Cells(2, 0), "Długość");
  EXPECT_EQ(poz(k_zag), 13);
  EXPECT_FALSE(f.w_siatce(poz(k_flow)));
  // A move starts from the order as laid out.
  f.sg1ColumnMoved(0, 1);
  EXPECT_EQ(z.kolejnosc_kolumn[0], 1);
  EXPECT_EQ(z.kolejnosc_kolumn[1], 0);
  EXPECT_EQ(z.kolejnosc_kolumn[2], 3);
  EXPECT_EQ(z.kolejnosc_kolumn[13], 2);
}

TEST_F(NodeGrid, TheMenuOffersOnlyTheMovesAndCommandsThatApply) {
  wezly({0, 10, 20});
  odswiez();
  f.sg1.Col = poz(k_spad);
  f.sg1.Selection = {poz(k_spad), 2, poz(k_spad), 3};
  f.pm_danePopup(false);
  EXPECT_TRUE(f.pm_dane.mi_col2panel_Visible);
  EXPECT_EQ(f.pm_dane.mi_col2panel_Caption, "Przenieś kolumnę \"Spadek\" do \"Panela\"");
  EXPECT_FALSE(f.pm_dane.mi_col2data_Visible);
  EXPECT_TRUE(f.pm_dane.a_AdjustColWidths_Visible);
  EXPECT_TRUE(f.pm_dane.mi_SlopeInterpolation_Visible);
  EXPECT_FALSE(f.pm_dane.mi_InterpolationBetweenNodes_Visible);
  EXPECT_TRUE(f.pm_dane.mi_ChangeValue_Enabled);
  EXPECT_TRUE(f.pm_dane.a_ProfileSplit_Enabled);
  EXPECT_FALSE(f.pm_dane.mi_ColExchange_Visible);

  f.sg1.Col = poz(k_dno);
  f.sg1.Selection = {0, 2, 3, 2};
  wezel_(0).obiekt = "Osadnik";
  f.sg1.Row = 2;
  f.pm_danePopup(false);
  EXPECT_FALSE(f.pm_dane.mi_InterpolationBetweenNodes_Visible);
  EXPECT_TRUE(f.pm_dane.mi_ColExchange_Visible);
  EXPECT_TRUE(f.pm_dane.mi_ColExchange_Enabled);
  EXPECT_TRUE(f.pm_dane.mi_ObjectEdit_Visible);
  EXPECT_FALSE(f.pm_dane.mi_ChangeValue_Enabled);

  // On the panel: the move to the grid, with the row's title.
  f.sag_Panel.Row = 2;
  f.pm_danePopup(true);
  EXPECT_FALSE(f.pm_dane.mi_col2panel_Visible);
  EXPECT_TRUE(f.pm_dane.mi_col2data_Visible);
  EXPECT_EQ(f.pm_dane.mi_col2data_Caption, "Przenieś kolumnę \"Linia2\" do tabeli \"Dane\"");
  EXPECT_FALSE(f.pm_dane.a_AdjustColWidths_Visible);

  // With one grid column it cannot go to the panel; with one panel row that cannot go to the grid.
  for (std::size_t i = 0; i < liczba_kolumn; ++i) z.kolejnosc_kolumn[i] = static_cast<std::uint8_t>(i == 0 ? 0 : 100 + i);
  f.przypisz_kolumny(0);
  f.sg1.Col = 0;
  f.pm_danePopup(false);
  EXPECT_FALSE(f.pm_dane.mi_col2panel_Visible);
  f.mi_col2panelClick();
  EXPECT_EQ(f.kolumny_siatki, 1);
  for (std::size_t i = 0; i < liczba_kolumn; ++i) z.kolejnosc_kolumn[i] = static_cast<std::uint8_t>(i < 26 ? i : 126);
  f.przypisz_kolumny(0);
  f.sag_Panel.Row = 1;
  f.pm_danePopup(true);
  EXPECT_FALSE(f.pm_dane.mi_col2data_Visible);
}

TEST_F(NodeGrid, ComputedColumnsAreTintedButNeverInThePanel) {
  const kolor_ekranu wyliczona = k.colour("p_AutoColor");
  k.set_checked("cb_AutoCalculatedCellColor", false);
  f.koloruj_kolumny();
  for (kolor_ekranu c : f.kolory_kolumn) EXPECT_EQ(c, clWhite);

  k.set_checked("cb_AutoCalculatedCellColor", true);
  odcinek& o = p.odcinki[0];
  o.stala = 0;  // inverts entered: depth and slope computed
  o.stala_odleglosci = 0;
  f.koloruj_kolumny();
  auto tlo = [&](kolumna id) { return f.kolory_kolumn[poz(id)]; };
  EXPECT_EQ(tlo(k_zag), wyliczona);
  EXPECT_EQ(tlo(k_spad), wyliczona);
  EXPECT_EQ(tlo(k_odl), wyliczona);
  EXPECT_EQ(tlo(k_dlug), clWhite);
  EXPECT_EQ(tlo(k_dno), clWhite);
  EXPECT_EQ(f.kolory_kolumn.size(), 14u);  // "sflow", "kol", "osl", "user1" stand in the panel

  o.stala = 2;  // slopes entered
  o.stala_odleglosci = 1;
  do_panelu(k_zag);
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_sflow));
  f.mi_col2dataClick();
  EXPECT_EQ(tlo(k_dno), wyliczona);
  EXPECT_EQ(tlo(k_dlug), wyliczona);
  EXPECT_EQ(tlo(k_spad), clWhite);
  EXPECT_EQ(tlo(k_sflow), wyliczona);
  for (std::size_t c = 0; c < f.kolory_kolumn.size(); ++c)
    if (f.kolory_kolumn[c] == wyliczona) {
      EXPECT_TRUE(f.w_siatce(static_cast<std::uint8_t>(c)));
    }

  o.stala = 1;  // depth entered
  o.rownol = 0;
  f.koloruj_kolumny();
  EXPECT_EQ(tlo(k_dno), wyliczona);
  k.set_checked({kOknoGlowne, "cb_CalculateTerrainFromDepth"}, true);
  f.koloruj_kolumny();
  EXPECT_EQ(tlo(k_dno), clWhite);
}

// Invert 100.00, depth 2.00, diameter 200 mm at both nodes.
class PipeCells : public NodeGrid {
protected:
  void SetUp() override {
    NodeGrid::SetUp();
    wezly({0, 10, 20});
    for (wezel& w : p.odcinki[0].wezly) {
      w.dno = {100, 100};
      w.zag = {2, 2};
      w.fi = {200, 200};
    }
  }
};

TEST_F(PipeCells, InvertsAndDepthsAreShownAtTheProfilesPipeReference) {
  const char* dno[] = {"100,00", "100,10", "100,20"};
  const char* zag[] = {"2,00", "1,90", "1,80"};
  k.set_checked("cb_DepthAlways2BottomPipe", false);
  for (std::uint8_t m = 0; m < 3; ++m) {
    p.odcinki[0].rzedna = m;
    odswiez();
    EXPECT_EQ(komorka(k_dno), dno[m]) << int(m);
    EXPECT_EQ(komorka(k_zag), zag[m]) << int(m);
  }
  // Depths always to the pipe bottom: the reference does not shift them.
  k.set_checked("cb_DepthAlways2BottomPipe", true);
  odswiez();
  EXPECT_EQ(komorka(k_zag), "2,00");
  // A different diameter before the node gives a pair.
  p.odcinki[0].rzedna = 1;
  wezel_(0).fi = {400, 400};
  odswiez();
  EXPECT_EQ(komorka(k_dno, 1), "100,20/100,10");
  EXPECT_EQ(komorka(k_fi), "400");
}

TEST_F(PipeCells, WithTheInvertAlwaysShownTheGridShowsTheInvertAndThePanelTheAxis) {
  p.odcinki[0].rzedna = 1;
  k.set_checked("cb_AlwaysShowBottomPipe", true);
  odswiez();
  EXPECT_EQ(komorka(k_dno), "100,00");
  do_panelu(k_dno);
  f.odcinek_2_panel(0);
  EXPECT_EQ(w_panelu(k_dno), "100,10");
  // Its text is also kept beyond the grid's visible columns.
  EXPECT_EQ(komorka(k_dno), "100,00");
  EXPECT_FALSE(f.w_siatce(poz(k_dno)));
}

TEST_F(NodeGrid, SlopesShowInPerCentPerMilleOrAsTheirReciprocal) {
  wezly({0, 10, 20});
  wezel_(0).spad = 1.5;
  const char* teksty[] = {"1,5", "15,0", "66,7"};
  for (int tryb = 0; tryb < 3; ++tryb) {
    k.set_item_index("cb_GradientMode", tryb);
    odswiez();
    EXPECT_EQ(komorka(k_spad), teksty[tryb]);
    EXPECT_EQ(komorka(k_spad, 1), "0,0");
  }
}

TEST_F(NodeGrid, NumbersTextsAndCountsOfEveryColumn) {
  wezly({0, 25.5});
  wezel& w = wezel_(0);
  w.ter = {101.2, 101.7};
  w.szer = {0.8, 0.8};
  w.mat = "PVC";
  w.kom = "uwaga";
  w.wez = "S1";
  w.obiekt = "sump";
  w.kat = 12.3456;
  w.scale = 250;
  w.flow = 2;
  w.tidx = 0;
  w.typosz_idx = -1;
  p.odcinki[0].kolizje.resize(2);
  z.mnoznik_przeplywu = 1000;
  f.sg1.Col = poz(k_dlug);
  f.mi_col2panelClick();  // "kol" stays in the panel, "dlug" joins it
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_kol));
  f.mi_col2dataClick();
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_flow));
  f.mi_col2dataClick();
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_scale));
  f.mi_col2dataClick();
  odswiez();
  EXPECT_EQ(komorka(k_ter), "101,20/101,70");
  EXPECT_EQ(komorka(k_szer), "0,80");
  EXPECT_EQ(komorka(k_odl, 1), "25,50");
  EXPECT_EQ(komorka(k_dlug), "25,50");
  EXPECT_EQ(komorka(k_kat), "12,346");
  EXPECT_EQ(komorka(k_mat), "PVC");
  EXPECT_EQ(komorka(k_wez), "S1");
  EXPECT_EQ(komorka(k_obiekt), "studzienka");
  EXPECT_EQ(komorka(k_pipe), "D");
  EXPECT_EQ(komorka(k_kol), "0/2");
  EXPECT_EQ(komorka(k_flow), "2000,000");
  EXPECT_EQ(komorka(k_scale), "250");
  // The panel shows the keyword of the object and no pipe mark.
  do_panelu(k_obiekt);
  do_panelu(k_pipe);
  f.odcinek_2_panel(0);
  EXPECT_EQ(w_panelu(k_obiekt), "sump");
  EXPECT_EQ(w_panelu(k_pipe), "");
  EXPECT_EQ(w_panelu(k_dlug), "25,50");
}

// The last node has no following section: a profile shown afresh (the tab
// change, which opening runs too) leaves its section cells empty; a refresh
// after an edit shows them, so what the user types there stays in sight.
TEST_F(NodeGrid, TheLastRowsSectionCellsAreEmptyAfterATabChangeAndShownAfterAnEdit) {
  wezly({0, 40, 80});
  for (wezel& w : p.odcinki[0].wezly) {
    w.fi = {200, 200};
    w.szer = {0.8, 0.8};
    w.mat = "PVC";
    w.wez = "W";
    w.spad = 2;
  }
  test::profil_z_wezlami(p, {0, 10}, 1);
  const kolumna odcinka[] = {k_fi, k_dlug, k_spad, k_mat, k_szer, k_pipe};
  f.tab_profile_newChange(1);
  f.tab_profile_newChange(0);
  ASSERT_EQ(f.sg1.RowCount, 5);
  for (const kolumna id : odcinka) EXPECT_EQ(komorka(id, 2), "") << f.sg1.Cells(poz(id), 0);
  EXPECT_EQ(komorka(k_mat, 1), "PVC");
  EXPECT_EQ(komorka(k_fi, 1), "200");
  EXPECT_EQ(komorka(k_wez, 2), "W");
  EXPECT_NE(komorka(k_ter, 2), "");
  // An edit on the last row: its section cells show what the node holds.
  f.sg1_commit(poz(k_mat), 4, "PE");
  EXPECT_EQ(wezel_(2).mat, "PE");
  EXPECT_EQ(komorka(k_mat, 2), "PE");
  EXPECT_EQ(komorka(k_fi, 2), "200");
  EXPECT_EQ(komorka(k_szer, 2), "0,80");
  // And the next tab change empties them again.
  f.tab_profile_newChange(1);
  f.tab_profile_newChange(0);
  for (const kolumna id : odcinka) EXPECT_EQ(komorka(id, 2), "") << f.sg1.Cells(poz(id), 0);
}

TEST_F(NodeGrid, TheCalculatedColumnShowsATextOrItsValue) {
  wezly({0, 10});
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_user1));
  f.mi_col2dataClick();
  auto z_formula = [&](const std::string& formula) {
    k.set_text("e_CalcColumnFormula", formula);
    wezel_(0).oblicz = 99;
    odswiez();
    return komorka(k_user1);
  };
  EXPECT_EQ(z_formula("2+3,5"), "5,50");
  EXPECT_EQ(wezel_(0).oblicz, 5.5);
  EXPECT_EQ(z_formula("@_nazwa_profilu"), p.odcinki[0].nazwa);  // a tag whose value is a text
  EXPECT_EQ(wezel_(0).oblicz, 99);
  EXPECT_EQ(z_formula("1:2"), "1:2");
  EXPECT_EQ(z_formula("1/0"), "");
  EXPECT_EQ(wezel_(0).oblicz, 0);
  EXPECT_EQ(z_formula("   "), "");
  EXPECT_EQ(z_formula(""), "");
  EXPECT_EQ(wezel_(0).oblicz, 99);
  // In the panel the value is shown and not stored; the text is kept in the node.
  do_panelu(k_user1);
  k.set_text("e_CalcColumnFormula", "4*2");
  wezel_(0).oblicz = 1;
  f.odcinek_2_panel(0);
  EXPECT_EQ(w_panelu(k_user1), "8,00");
  EXPECT_EQ(wezel_(0).oblicz, 1);
  EXPECT_EQ(wezel_(0).temp_tekst, "4*2");
  k.set_text("e_CalcColumnFormula", "");
  f.odcinek_2_panel(0);
  EXPECT_EQ(w_panelu(k_user1), "");
}

TEST_F(NodeGrid, AProfileWithoutNodesShowsOneEmptyRowAndThePanelItsCaptions) {
  wezly({0, 10});
  odswiez();
  p.odcinki[0].nazwa = "K1";
  p.odcinki.emplace_back().nazwa = "K2";
  f.tabs_odswiez(1);
  EXPECT_EQ(f.sg1.RowCount, 3);
  EXPECT_EQ(f.sg1.Cells(poz(k_ter), 2), "");
  EXPECT_EQ(f.st_ProfileName, "K2 [2/2]");
  f.tabs_odswiez(0);
  EXPECT_EQ(f.sg1.RowCount, 4);
  EXPECT_EQ(f.st_ProfileName, "K1 [1/2]");
  f.sg1SelectCell(0, 3);
  EXPECT_EQ(f.l_NodeNo, "Węzeł [2/2]:");
}

TEST_F(NodeGrid, WithThePreviewShowingEveryColumnIsAPanelRow) {
  wezly({0, 10});
  wezel_(1).wez = "S2";
  odswiez();
  f.ts_DrawingPreview_Visible = true;
  f.ts_Data_Visible = false;
  z.listy_autouzupelniania[5] = "@_wez¤opis¤";
  f.panClick(false);
  EXPECT_EQ(f.kolumny_siatki, 0);
  EXPECT_EQ(f.sag_Panel.RowCount, 28);
  EXPECT_EQ(f.sg1.ColCount, 1);
  EXPECT_EQ(f.wiersz_panelu(poz(k_ter)), 1);
  f.sg1.Row = 3;
  f.odcinek_2_panel(1);
  EXPECT_EQ(w_panelu(k_wez), "S2");
  EXPECT_TRUE(f.gb_PreviewPanel_Visible);
  EXPECT_EQ(k.at({kOknoGlowne, "cb_NodeDescription"}).items,
            (std::vector<std::string>{"@_wez", "opis", "            dostosuj listę..."}));
  EXPECT_EQ(k.text({kOknoGlowne, "cb_NodeDescription"}), "@_wez");
}

TEST_F(NodeGrid, ThePanelTogglesAndLaysOutTheGrid) {
  EXPECT_TRUE(f.p_Panel_Visible);  // its button is down when the window first shows
  EXPECT_TRUE(f.a_Panel_Checked);
  EXPECT_EQ(f.pan_Caption, "»");
  EXPECT_EQ(f.sg1_Width, f.PageControl1_Width - f.p_Panel_Width - f.pan_Width - 3);
  EXPECT_TRUE(f.sg1.RangeSelect);
  EXPECT_FALSE(f.sg1.Editing);
  f.panClick(true);
  EXPECT_FALSE(f.p_Panel_Visible);
  EXPECT_EQ(f.pan_Caption, "«");
  EXPECT_EQ(f.pan_Left, f.PageControl1_Width - f.pan_Width - 6);
  EXPECT_TRUE(f.sg1.RangeSelect);  // ranges are selected while cells are edited too
  EXPECT_TRUE(f.sg1.Editing);
  f.sg1Click(false);
  EXPECT_TRUE(f.sg1.RangeSelect);
  // On another page nothing happens.
  f.ts_Data_Visible = false;
  f.panClick(true);
  EXPECT_FALSE(f.p_Panel_Visible);
}

TEST_F(NodeGrid, PanelKeysWalkTheNodesAndPasteIntoTheCurrentCell) {
  wezly({0, 10, 20});
  odswiez();
  f.sg1SelectCell(0, 4);
  EXPECT_TRUE(f.sag_PanelKeyDown(klawisz::Down, false));
  EXPECT_FALSE(f.sag_PanelKeyDown(klawisz::Right, false));
  EXPECT_EQ(f.sg1.Row, 4);  // already at the last node
  f.sag_PanelKeyDown(klawisz::Left, false);
  f.sag_PanelKeyDown(klawisz::Left, false);
  f.sag_PanelKeyDown(klawisz::Left, false);
  EXPECT_EQ(f.sg1.Row, 2);
  // Ctrl+V: the number gets the decimal separator and is committed for the node.
  t.fakes.clipboard.content = "118.5";
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_lin));
  f.sag_PanelKeyDown(klawisz::V, true);
  EXPECT_EQ(t.fakes.clipboard.content, "118,5");
  // The commit stored it; the panel shows it as the column shows its values.
  EXPECT_EQ(wezel_(0).lin, (dwie_wart{118.5, 118.5}));
  EXPECT_EQ(w_panelu(k_lin), "118,50");
  EXPECT_EQ(p.wezel_roboczy.id, wezel_(0).id);
  // Esc hides nothing and gives the keys back to the node grid; on the
  // preview page the panel keeps them.
  int do_siatki = 0, do_panelu = 0;
  f.fokus_w_siatce = [&] { ++do_siatki; };
  f.fokus_na_podgladzie = [&] { ++do_panelu; };
  f.sag_PanelKeyDown(klawisz::Escape, false);
  EXPECT_TRUE(f.p_Panel_Visible);
  EXPECT_EQ(do_siatki, 1);
  f.ts_Data_Visible = false;
  f.ts_DrawingPreview_Visible = true;
  f.sag_PanelKeyDown(klawisz::Escape, false);
  EXPECT_EQ(do_siatki, 1);
  EXPECT_EQ(do_panelu, 1);
}

// However a row became current, the panel and its header show its node and
// a value typed into the panel is stored on it.
TEST_F(NodeGrid, ThePanelShowsTheNodeOfTheCurrentRowHoweverItBecameCurrentAndTheChangeIsMarked) {
  wezly({0, 10, 20});
  for (std::size_t i = 0; i < 3; ++i) wezel_(i).flow = 1.0 + static_cast<double>(i);
  odswiez();
  ASSERT_TRUE(f.p_Panel_Visible);
  const int flow = f.wiersz_panelu(poz(k_flow));
  ASSERT_GE(flow, 1);
  const auto ostatni = [&] { return f.sg1.RowCount - 1; };
  const struct {
    const char* droga;
    std::function<void()> krok;
  } drogi[] = {
      {"Down on the last row", [&] { f.sg1SelectCell(0, ostatni()); f.sg1KeyDown(klawisz::Down, false, false, false); }},
      {"Enter in the last cell", [&] { f.sg1SelectCell(f.sg1.ColCount - 1, ostatni()); f.sg1KeyDown(klawisz::Enter, false, false, false); }},
      {"Dodaj from the first row", [&] { f.sg1SelectCell(0, 2); f.Dodaj1Click(); }},
      {"Insert", [&] { f.sg1SelectCell(0, 3); f.sg1KeyDown(klawisz::Insert, false, false, false); }},
      {"Delete of the last node", [&] {
         t.fakes.messages.answers = {platform::Answer::Yes};
         f.sg1SelectCell(0, ostatni());
         f.Usu1Click();
       }},
  };
  for (const auto& d : drogi) {
    SCOPED_TRACE(d.droga);
    p.flagi_projektu[f_zmodyfikowany] = 0;
    f.a_ProjectSave_Enabled = false;
    d.krok();
    // A node more or less is a change of the file.
    EXPECT_TRUE(p.flagi_projektu[f_zmodyfikowany]);
    EXPECT_TRUE(f.a_ProjectSave_Enabled);
    const auto& w = p.odcinki[0].wezly;
    const int biezacy = f.sg1.Row - 2;
    ASSERT_LT(static_cast<std::size_t>(biezacy), w.size());
    EXPECT_EQ(f.l_NodeNo, "Węzeł [" + std::to_string(biezacy + 1) + "/" + std::to_string(w.size()) + "]:");
    // The panel holds what showing that node gives.
    const std::string pokazany = f.sag_Panel.Cells(2, flow);
    f.odcinek_2_panel(static_cast<std::uint16_t>(biezacy));
    EXPECT_EQ(pokazany, f.sag_Panel.Cells(2, flow));
    // A flow typed into the panel lands on that node.
    const double wpisany = 40.0 + static_cast<double>(w.size());
    f.sag_PanelAfterEdit(flow, std::to_string(static_cast<int>(wpisany)));
    EXPECT_EQ(p.odcinki[0].wezly[static_cast<std::size_t>(biezacy)].flow, wpisany);
  }
}

TEST_F(NodeGrid, ANodePastedFromTheChooserMarksTheProjectModified) {
  wezly({0, 10, 20});
  odswiez();
  f.kopiuj_wezel(0, 3);
  f.sg1SelectCell(0, 2);
  p.flagi_projektu[f_zmodyfikowany] = 0;
  f.a_ProjectSave_Enabled = false;
  wklej_wezel(p);
  EXPECT_TRUE(p.flagi_projektu[f_zmodyfikowany]);
  EXPECT_TRUE(f.a_ProjectSave_Enabled);
}

TEST_F(NodeGrid, CellColoursRefineTheColumnsTint) {
  const kolor_ekranu wyliczona = k.colour("p_AutoColor");
  k.set_checked("cb_AutoCalculatedCellColor", true);
  k.set_checked("cb_InterpolationGroundExists", true);
  k.set_checked("cb_ActiveRowColor", true);
  wezly({0, 10, 20});
  odcinek& o = p.odcinki[0];
  o.stala = 2;
  o.stala_odleglosci = 0;
  wezel_(1).ter = {102, 102};
  wezel_(0).ter_obl = {101, 101};
  wezel_(0).terp_obl = {101.5, 101.5};
  wezel_(1).doplyw = 3;
  wezel_(0).doplyw = 3;
  wezel_(0).scale = 500;
  odswiez();
  f.koloruj_kolumny();
  auto wyglad = [&](kolumna id, int wezel) { return f.sg1GetCellParams(poz(id), wezel + 2); };
  // The first chainage and the first invert are entered by the user.
  EXPECT_EQ(wyglad(k_odl, 0).tlo, clWhite);
  EXPECT_EQ(wyglad(k_odl, 1).tlo, wyliczona);
  EXPECT_EQ(wyglad(k_dno, 0).tlo, clWhite);
  EXPECT_EQ(wyglad(k_dno, 2).tlo, wyliczona);
  // Interpolated terrain: grey on the computed colour; entered: white.
  EXPECT_EQ(wyglad(k_ter, 0).tlo, wyliczona);
  EXPECT_EQ(wyglad(k_ter, 0).czcionka, clGray);
  EXPECT_EQ(wyglad(k_ter, 1).tlo, clWhite);
  EXPECT_EQ(wyglad(k_ter, 1).czcionka, clWindowText);
  // Design terrain that differs from the terrain is light green.
  EXPECT_EQ(wyglad(k_terp, 0).tlo, kolor_terenu_projektowanego);
  EXPECT_EQ(wyglad(k_terp, 1).tlo, clWhite);
  // The active row is highlighted.
  f.sg1.Row = 3;
  EXPECT_TRUE(wyglad(k_ter, 1).podswietlona);
  EXPECT_FALSE(wyglad(k_ter, 0).podswietlona);
  // A node's own pipe system: the pipe cell in its colour, the diameter bold.
  {
    p.biezacy_projekt.typoszeregi.resize(1);
    p.biezacy_projekt.typoszeregi[0].adds.kolor = 0x0000FF;
    wezel_(1).tidx = 0;
    wezel_(1).typosz_idx = 0;
    wezel_(1).typosz_fi_idx = 2;
    do_panelu(k_obiekt);  // keeps "pipe" and "fi" in the grid
    EXPECT_EQ(wyglad(k_pipe, 1).tlo, 0x0000FFu);
    EXPECT_EQ(wyglad(k_pipe, 0).tlo, clWhite);
    EXPECT_TRUE(wyglad(k_fi, 1).pogrubiona);
    EXPECT_EQ(wyglad(k_fi, 1).czcionka, 0x0000FFu);
    EXPECT_FALSE(wyglad(k_fi, 0).pogrubiona);
  }
  // Lengths computed from coordinates.
  wezel_(0).wsplx = 5;
  EXPECT_EQ(wyglad(k_dlug, 0).tlo, wyliczona);
  EXPECT_EQ(wyglad(k_dlug, 1).tlo, clWhite);
  // Bold summed flow where a branch joins, except at the end the sum starts from.
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_sflow));
  f.mi_col2dataClick();
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_scale));
  f.mi_col2dataClick();
  o.kierunek_sumowania = 0;
  EXPECT_FALSE(wyglad(k_sflow, 0).pogrubiona);
  EXPECT_TRUE(wyglad(k_sflow, 1).pogrubiona);
  EXPECT_TRUE(wyglad(k_scale, 0).pogrubiona);
  // The option off: only the columns' own white.
  k.set_checked("cb_AutoCalculatedCellColor", false);
  f.koloruj_kolumny();
  EXPECT_EQ(wyglad(k_ter, 0).tlo, clWhite);
  EXPECT_EQ(wyglad(k_ter, 0).czcionka, clWindowText);
}

TEST_F(NodeGrid, PanelColoursFollowTheCurrentNode) {
  const kolor_ekranu wyliczona = k.colour("p_AutoColor");
  k.set_checked("cb_AutoCalculatedCellColor", true);
  wezly({0, 10, 20});
  odcinek& o = p.odcinki[0];
  o.stala = 2;
  do_panelu(k_dno);
  do_panelu(k_odl);
  odswiez();
  auto tlo = [&](kolumna id) { return f.sag_PanelGetCellParams(2, f.wiersz_panelu(poz(id))).tlo; };
  EXPECT_EQ(f.sag_PanelGetCellParams(0, 0).tlo, kolor_naglowka_panelu);
  f.sg1.Row = 2;
  EXPECT_EQ(tlo(k_dno), clWhite);
  EXPECT_EQ(tlo(k_odl), clWhite);
  EXPECT_EQ(tlo(k_sflow), wyliczona);
  EXPECT_EQ(tlo(k_lin), wyliczona);  // interpolated line 1, the switch on by default
  f.sg1.Row = 3;
  EXPECT_EQ(tlo(k_dno), wyliczona);
  EXPECT_EQ(tlo(k_odl), wyliczona);
}

TEST_F(NodeGrid, HintsShowMoreDecimalsThanTheCells) {
  wezly({0, 10});
  wezel& w = wezel_(0);
  w.ter_obl = {101.123456, 101.2};
  w.dno = {99.5, 99.55555};
  w.spad = 1.23456;
  w.dlug = 10;
  w.dlug_luk = 10.0123;
  w.rad = 400;
  w.flow = 1.5;
  w.doplyw = 0.25;
  odswiez();
  // The title's hint is the column's title in the language file loaded at start.
  EXPECT_EQ(f.sg1GetHintText(poz(k_ter), 0), "Teren istn. ");
  EXPECT_EQ(f.sg1GetHintText(poz(k_ter), 1), "");
  EXPECT_EQ(f.sg1GetHintText(poz(k_ter), 2), "101,12346 / 101,20000");
  EXPECT_EQ(f.sg1GetHintText(poz(k_dno), 2), "99,5000 / 99,5556");
  EXPECT_EQ(f.sg1GetHintText(poz(k_spad), 2), "1,2346");
  EXPECT_EQ(f.sg1GetHintText(poz(k_dlug), 2), "10,0000/10,0123");
  EXPECT_EQ(f.sg1GetHintText(poz(k_dlug), 3), "0,0000");
  // A bend too tight for its section's chord leaves it straight: no arc length.
  w.rad = 4;
  EXPECT_EQ(f.sg1GetHintText(poz(k_dlug), 2), "10,0000");
  w.rad = 400;
  EXPECT_EQ(f.sg1GetHintText(poz(k_mat), 2), "");
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_sflow));
  f.mi_col2dataClick();
  EXPECT_EQ(f.sg1GetHintText(poz(k_sflow), 2), "1,5000 + 0,2500");
  EXPECT_EQ(f.sag_PanelGetHintText(0, f.wiersz_panelu(poz(k_lin))), "Linia ");
  EXPECT_EQ(f.sag_PanelGetHintText(2, f.wiersz_panelu(poz(k_lin))), "");
}

TEST_F(NodeGrid, DoubleClicksChooseWhatIsEnteredByHandOrFitTheColumn) {
  wezly({0, 10, 20});
  odswiez();
  odcinek& o = p.odcinki[0];
  f.sg1SelectCell(poz(k_zag), 3);
  f.sg1DblClick();
  EXPECT_EQ(k.item_index({kOknoGlowne, "rg_ManuallyValue"}), 1);
  EXPECT_EQ(o.stala, 1);
  f.sg1SelectCell(poz(k_odl), 3);
  f.sg1DblClick();
  EXPECT_EQ(o.stala_odleglosci, 1);
  // Already chosen: nothing changes.
  o.stala = 0;
  k.set_item_index({kOknoGlowne, "rg_ManuallyValue"}, 0);
  f.sg1SelectCell(poz(k_dno), 3);
  f.sg1DblClick();
  EXPECT_EQ(o.stala, 0);
  // A whole column selected by its title: the width fits the widest text.
  f.szerokosc_tekstu = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
  f.sg1FixedCellClick(poz(k_wez), 0);
  EXPECT_EQ(f.sg1.Selection, (TGridRect{poz(k_wez), 2, poz(k_wez), 4}));
  f.sg1DblClick();
  EXPECT_EQ(f.sg1.ColWidth(poz(k_wez)), 10 * static_cast<int>(std::string("Węzeł").size()) + 8);
}

TEST_F(NodeGrid, SelectingACellFillsThePanelAndPreparesTheObjectButton) {
  wezly({0, 10});
  wezel_(1).obiekt = "sump";
  odswiez();
  p.flagi_projektu[f_zmodyfikowany] = 0;
  f.lb_listy_Visible = true;
  f.a_ProjectSave_Enabled = false;
  f.sg1SelectCell(poz(k_obiekt), 3);
  // Selecting is only looking: nothing to save.
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);
  EXPECT_FALSE(f.a_ProjectSave_Enabled);
  EXPECT_FALSE(f.lb_listy_Visible);
  EXPECT_TRUE(f.a_ObjectEdit_Enabled);
  EXPECT_TRUE(f.sb_ObjectParameters_Visible);
  f.sg1SelectCell(poz(k_obiekt), 2);
  EXPECT_FALSE(f.a_ObjectEdit_Enabled);
  EXPECT_FALSE(f.sb_ObjectParameters_Visible);
  // The node submenu.
  f.a_NodeExecute();
  EXPECT_TRUE(f.a_NodeDelete_Enabled);
}

TEST_F(NodeGrid, TheFontSizeSetsTheRowHeights) {
  f.PixelsPerInch = 120;
  f.resajz(10);
  EXPECT_EQ(f.sg1.DefaultRowHeight, 25);  // 120 x 10 x 2 / 96
  EXPECT_EQ(f.sag_Panel.DefaultRowHeight, 25);
  EXPECT_EQ(f.sg1.FontSize, 10);
  EXPECT_EQ(f.sg1.TitleFontSize, 8);
  EXPECT_EQ(f.lb_listy_Height, 7 * 23 + 2);
  f.PixelsPerInch = 96;
  f.resajz(9);  // 18 exactly
  EXPECT_EQ(f.sg1.DefaultRowHeight, 18);
}

TEST_F(NodeGrid, TheStatusBarHintIsYellowForFourSeconds) {
  f.show_hint("Zmieniono nazwę 3 węzłów.");
  EXPECT_EQ(f.Bar_Color, clYellow);
  EXPECT_FALSE(f.Bar_AutoHint);
  EXPECT_EQ(f.Bar_Panel0, "Zmieniono nazwę 3 węzłów.");
  ASSERT_TRUE(f.t_Hints);
  EXPECT_EQ(f.t_Hints->interval(), 4000);
  EXPECT_TRUE(f.t_Hints->enabled());
  static_cast<platform::FakeTimer&>(*f.t_Hints).fire();
  EXPECT_EQ(f.Bar_Color, clBtnFace);
  EXPECT_TRUE(f.Bar_AutoHint);
  EXPECT_EQ(f.Bar_Panel0, "");
  EXPECT_FALSE(f.t_Hints->enabled());
  EXPECT_EQ(f.ostatnia_podpowiedz, "Zmieniono nazwę 3 węzłów.");
}

}  // namespace
}  // namespace zen::mainwindow_node_grid_test

namespace zen::mainwindow_node_grid_test {
namespace {

TEST_F(NodeGrid, TheKeyFilterKeepsNumberCellsNumericAndNamesShort) {
  p.okno_opcji->ustaw_separator(',');
  wezly({0, 10});
  odswiez();
  // Each case types one key over what the cell holds besides it; the
  // separator state starts as a recalculation leaves it.
  const struct {
    kolumna kol;
    const char* tekst;
    char32_t klawisz;
    char32_t wynik;
  } przypadki[] = {
      {k_ter, "", U'k', 0},          // a letter never gets into a number cell, the first key included
      {k_ter, "1", U'.', U','},      // "." and "," become the separator
      {k_ter, "1,5", U',', U','},    // just after a recalculation a second one still passes
      {k_ter, "1/2", U'/', 0},       // one pair
      {k_ter, "12", U'm', U'm'},
      {k_ter, "", U'-', U'-'},
      {k_ter, "", 8, 8},             // Backspace
      {k_mat, "", U'k', U'k'},       // a text cell takes anything
      {k_wez, "S123456789", U'x', 0},  // a name stops at 10 characters
      {k_wez, "S123456789", U'/', U'/'},
      {k_wez, "Studnia Ż", U'x', U'x'},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.tekst) + " + " + std::to_string(static_cast<unsigned>(c.klawisz)));
    p.flagi_projektu[f_przeliczony] = 1;
    f.sg1.Col = poz(c.kol);
    EXPECT_EQ(f.sg1KeyPress(false, c.klawisz, c.tekst), c.wynik);
  }
  // One separator for each number of a pair: the first is taken, the second
  // dropped, and after "/" the second number may have its own.
  f.sg1.Col = poz(k_ter);
  p.flagi_projektu[f_przeliczony] = 1;
  EXPECT_EQ(f.sg1KeyPress(false, U',', "1"), U',');
  EXPECT_EQ(f.sg1KeyPress(false, U',', "1,5"), 0);
  EXPECT_EQ(f.sg1KeyPress(false, U'/', "1,5"), U'/');
  EXPECT_EQ(f.sg1KeyPress(false, U'.', "1,5/2"), U',');
  EXPECT_EQ(f.sg1KeyPress(false, U',', "1,5/2,5"), 0);
  // A control character is refused too, and the hint names it by its code,
  // never by the character itself (DEL is what the Delete key carries).
  const struct {
    char32_t klawisz;
    const char* widoczny;
  } sterujace[] = {{0x7F, "\\x7F"}, {0x1B, "\\x1B"}, {0x00, "\\x00"}, {0x85, "\\u0085"}, {0x200B, "\\u200B"}};
  for (const auto& c : sterujace) {
    SCOPED_TRACE(c.widoczny);
    EXPECT_EQ(f.sg1KeyPress(false, c.klawisz, "12"), 0);
    EXPECT_EQ(f.Bar_Panel0,
              std::string("Kolumna \"Teren istn.\" przyjmuje liczby: znaku \"") + c.widoczny + "\" nie wpisano.");
  }
  // The side panel filters its value cell by the column of its row.
  ASSERT_TRUE(f.p_Panel_Visible);
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_lin));
  EXPECT_EQ(f.sg1KeyPress(true, U'x', ""), 0);
  EXPECT_EQ(f.sg1KeyPress(true, U'7', ""), U'7');
}

TEST(NodeGridKeys, DownOnTheLastRowAppendsAndInsertInsertsBeforeTheCurrentNode) {
  test::TestProgram t;
  TForm1& f = *t.p().Form1;
  f.FormShow();
  f.Dodaj1Click();  // the first node of an empty profile
  ASSERT_EQ(t.p().odcinki[0].wezly.size(), 1u);
  f.sg1.Row = f.sg1.RowCount - 1;
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Down, false, false, false));
  ASSERT_EQ(t.p().odcinki[0].wezly.size(), 2u);
  EXPECT_EQ(f.sg1.Row, f.sg1.RowCount - 1);
  const std::uint16_t drugi = t.p().odcinki[0].wezly[1].id;
  f.sg1.Row = 3;  // the second node
  EXPECT_TRUE(f.sg1KeyDown(klawisz::Insert, false, false, false));
  ASSERT_EQ(t.p().odcinki[0].wezly.size(), 3u);
  EXPECT_EQ(t.p().odcinki[0].wezly[2].id, drugi);
  // Down elsewhere, and with a modifier, is not a node command.
  f.sg1.Row = 2;
  EXPECT_FALSE(f.sg1KeyDown(klawisz::Down, false, false, false));
  EXPECT_FALSE(f.sg1KeyDown(klawisz::Insert, true, false, false));
  EXPECT_EQ(t.p().odcinki[0].wezly.size(), 3u);
}

}  // namespace
}  // namespace zen::mainwindow_node_grid_test

namespace zen::mainwindow_node_grid_test {
namespace {

TEST(NodeGridKeys, TheFirstValueTypedIntoAnEmptyProfileIsKept) {
  test::TestProgram t;
  TForm1& f = *t.p().Form1;
  f.FormShow();
  f.sg1_commit(f.mapa_kolumn[k_ter], 2, "112.4");
  ASSERT_EQ(t.p().odcinki[0].wezly.size(), 1u);
  EXPECT_DOUBLE_EQ(t.p().odcinki[0].wezly[0].ter.s1, 112.4);
}

}  // namespace
}  // namespace zen::mainwindow_node_grid_test

namespace zen::mainwindow_node_grid_test {
namespace {

// The casing-pipe, terrain and boundary editors open from the main window on
// a profile of two nodes or more; the side panel's "osl" row opens the casing
// pipes on the section after the current node.
TEST_F(NodeGrid, ListEditorsOpenOnTheCurrentProfile) {
  wezly({0});
  t.fakes.messages.asked.clear();
  f.a_ProtectingTubesExecute();
  f.a_TerrainDescriptionExecute();
  f.a_BoundaryDescriptionExecute();
  ASSERT_EQ(t.fakes.messages.asked.size(), 3u);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Najpierw należy w tabeli Dane dodać przynajmniej dwa węzły.");
  EXPECT_TRUE(p.tTerrainDesc->cb_wez_1_Items.empty());
  wezly({0, 20, 40});
  odswiez();
  f.a_TerrainDescriptionExecute();
  EXPECT_EQ(p.tTerrainDesc->cb_wez_1_Items.size(), 3u);
  EXPECT_EQ(p.tTerrainDesc->cb_wez_1_ItemIndex, 0);
  EXPECT_EQ(p.tTerrainDesc->cb_wez_2_ItemIndex, 2);
  f.a_BoundaryDescriptionExecute();
  EXPECT_EQ(p.tBoundaryDesc->cb_wez_2_ItemIndex, 2);
  f.sg1.Row = 3;  // node 1
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_osl));
  f.sag_PanelDblClick();
  EXPECT_EQ(p.toslonowe->cb_wez_1_ItemIndex, 1);
  EXPECT_EQ(p.toslonowe->cb_wez_2_ItemIndex, 2);
}

// The crossings editor: its action asks for two nodes first and opens on the
// whole profile with its node lists filled; the panel's "kol" row opens it on
// the section after the current node. A click on the window's own surface
// toggles the side panel on the data and preview pages only.
TEST_F(NodeGrid, CrossingsEditorOpensFromItsActionAndTheKolRow) {
  wezly({0});
  odswiez();
  t.fakes.messages.asked.clear();
  f.tb_kolizjeClick();
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Najpierw należy w tabeli Dane dodać przynajmniej dwa węzły.");
  EXPECT_TRUE(t.fakes.window_host.shown_modal.empty());
  wezly({0, 20, 40});
  odswiez();
  p.flagi_projektu[f_zmodyfikowany] = 0;
  f.tb_kolizjeClick();
  EXPECT_EQ(t.fakes.window_host.shown_modal, std::vector<std::string>{"Ttkolizje"});
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 1);
  EXPECT_TRUE(f.a_ProjectSave_Enabled);
  EXPECT_EQ(p.tkolizje->cb_wez_1_ItemIndex, 0);
  EXPECT_EQ(p.tkolizje->cb_wez_2_ItemIndex, 2);
  f.sg1.Row = 3;  // node 1
  f.sag_Panel.Row = f.wiersz_panelu(poz(k_kol));
  f.sag_PanelDblClick();
  EXPECT_EQ(t.fakes.window_host.shown_modal.size(), 2u);
  EXPECT_EQ(p.tkolizje->cb_wez_1_ItemIndex, 1);
  EXPECT_EQ(p.tkolizje->cb_wez_2_ItemIndex, 2);
  // Another page than the data: the action does nothing.
  f.ts_Data_Visible = false;
  f.tb_kolizjeClick();
  EXPECT_EQ(t.fakes.window_host.shown_modal.size(), 2u);

  const struct {
    bool dane, podglad, przelacza;
  } strony[] = {{true, false, true}, {false, true, true}, {false, false, false}};
  for (const auto& s : strony) {
    f.ts_Data_Visible = s.dane;
    f.ts_DrawingPreview_Visible = s.podglad;
    const bool przed = f.p_Panel_Visible;
    f.FormClick();
    EXPECT_EQ(f.p_Panel_Visible != przed, s.przelacza) << s.dane << s.podglad;
  }
}

}  // namespace
}  // namespace zen::mainwindow_node_grid_test

namespace zen::mainwindow_node_grid_test {
namespace {

// A text colour too close to its background is darkened until it reads; a
// background too dark for any shade of it takes white text.
TEST(ReadableColour, TooCloseAColourIsDarkenedUntilItReads) {
  const struct {
    kolor_ekranu tekst, tlo, wynik;
  } przypadki[] = {
      {0x000000, 0xFFFFFF, 0x000000},  // black on white stays
      {0xDC0000, 0xFFFFFF, 0xDC0000},  // a readable pipe colour stays
      {0xFFFFFF, 0xFFFFFF, 0x7F7F7F},  // white on white darkens to grey
      {0x00FFFF, 0xFFFFFF, 0x009999},  // yellow on white darkens
      {0x000000, 0x202020, 0xFFFFFF},  // on a near-black cell, white
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.tekst);
    EXPECT_EQ(czytelny_kolor(c.tekst, c.tlo), c.wynik);
  }
}

}  // namespace
}  // namespace zen::mainwindow_node_grid_test

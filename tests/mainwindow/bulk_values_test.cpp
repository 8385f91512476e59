// The column transfer (Ttcols) and the change of a column's values (TtNewValue).
#include "configuration/option_store.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ttcols.h"
#include "mainwindow/ttnewvalue.h"
#include "program/program.h"
#include "program/windows.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zen::mainwindow_bulk_values_test {
namespace {

// A shown main window with one profile of three nodes whose values are all
// entered, so the recalculation keeps what the tests write.
class BulkValues : public ::testing::Test {
protected:
  void SetUp() override {
    f.FormShow();
    p.odcinki.reserve(8);
    odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
    o.stala = 3;
    o.idp = 1;
    for (std::size_t i = 0; i < 3; ++i) {
      const double v = 100 + static_cast<double>(i);
      w(i).ter = w(i).ter_obl = {v, v};
      w(i).terp = w(i).terp_obl = {v - 10, v - 10};
    }
    p.biezacy_odcinek = 0;
    f.odswiez_dane(0, 0, false);
  }
  test::TestProgram t;
  Program& p = t.p();
  TForm1& f = *p.Form1;
  Ttcols& cols = *p.tcols;
  TtNewValue& nv = *p.tNewValue;

  wezel& w(std::size_t i, std::size_t tab = 0) { return p.odcinki[tab].wezly[i]; }
  std::uint8_t poz(kolumna id) const { return f.mapa_kolumn[id]; }
  // The transfer from kind `z` into kind `c` as the window runs it.
  void przenies(std::uint8_t z, std::uint8_t c, int tryb) {
    cols.pokaz_zrodlo(z);
    cols.lb_ColumnList_ItemIndex = -1;
    for (int i = 0; i < static_cast<int>(cols.lb_ColumnList_Items.size()); ++i)
      if (cols.rodzaj_pozycji(i) == c) cols.lb_ColumnList_ItemIndex = i;
    ASSERT_GE(cols.lb_ColumnList_ItemIndex, 0);
    cols.rg_SourceColData = tryb;
    cols.lb_ColumnListDblClick();
  }
  // The change-value window on column `id` over the whole column of the current profile.
  void zmien(kolumna id, int tryb, const std::string& nowa, const std::string& obecna = "") {
    nv.Tag = poz(id);
    nv.rg_ChangeInSelection_Column = 1;
    nv.rg_ChangeInCurrent_All = 0;
    nv.FormShow();
    nv.rg_NewValue = tryb;
    nv.e_NewValue = nowa;
    nv.e_CurrentValue = obecna;
    nv.b_OKClick();
  }
};

TEST_F(BulkValues, TheTargetsShareTheSourcesUnitOrForTheCalculatedColumnAreNotTexts) {
  cols.pokaz_zrodlo(rk_ter);
  std::vector<std::uint8_t> cele;
  for (int i = 0; i < static_cast<int>(cols.lb_ColumnList_Items.size()); ++i) cele.push_back(cols.rodzaj_pozycji(i));
  EXPECT_EQ(cele, (std::vector<std::uint8_t>{rk_dno, rk_terp, rk_lin, rk_lin2}));
  EXPECT_EQ(cols.lb_ColumnList_ItemIndex, 0);
  EXPECT_EQ(cols.lb_ColumnList_Items[1], "12=Teren proj.");
  EXPECT_EQ(cols.lb_ColumnListDrawItem(1, false).tekst, "Teren proj.");
  EXPECT_TRUE(cols.lb_ColumnListDrawItem(1, true).podswietlona);

  cols.pokaz_zrodlo(rk_user1);
  EXPECT_EQ(cols.lb_ColumnList_Items.size(), 22u);  // 27 kinds less the source and the 4 text columns
  for (int i = 0; i < 22; ++i) EXPECT_FALSE(rodzaj_tekstowy(cols.rodzaj_pozycji(i)));
}

TEST_F(BulkValues, SwappingTerrainAndDesignTerrainIsUndoneCellByCell) {
  przenies(rk_ter, rk_terp, zrodlo_zamien);
  for (std::size_t i = 0; i < 3; ++i) {
    const double v = 100 + static_cast<double>(i);
    EXPECT_EQ(w(i).ter, (dwie_wart{v - 10, v - 10}));
    EXPECT_EQ(w(i).terp, (dwie_wart{v, v}));
  }
  EXPECT_FALSE(cols.Visible);
  ASSERT_EQ(f.lista_cofnij.size(), 6u);
  EXPECT_TRUE(f.a_Undo_Enabled);
  for (int i = 0; i < 6; ++i) f.a_UndoExecute();
  for (std::size_t i = 0; i < 3; ++i) {
    const double v = 100 + static_cast<double>(i);
    EXPECT_EQ(w(i).ter, (dwie_wart{v, v}));
    EXPECT_EQ(w(i).terp, (dwie_wart{v - 10, v - 10}));
  }
}

TEST_F(BulkValues, EmptyingTheSourceEmptiesItAsAnEmptiedCell) {
  przenies(rk_ter, rk_lin, zrodlo_usun);
  EXPECT_EQ(w(1).lin, (dwie_wart{101, 101}));
  EXPECT_EQ(w(1).ter, (dwie_wart{0, 0}));  // the empty pair

  // The invert shows 0 at the profile's reference (here the axis of a 200 mm pipe).
  p.odcinki[0].rzedna = 1;
  for (std::size_t i = 0; i < 3; ++i) {
    w(i).fi = {200, 200};
    w(i).dno = {95, 95};
  }
  przenies(rk_dno, rk_lin2, zrodlo_usun);
  EXPECT_EQ(w(1).lin2, (dwie_wart{95, 95}));
  EXPECT_DOUBLE_EQ(w(1).dno.s1 + 200.0 / 2000, 0);
}

TEST_F(BulkValues, OnlyTheCurrentNodeAndPairsThatCannotMoveChangeNothingElse) {
  cols.cb_OnlyCurrentNode = true;
  f.sg1.Row = 3;
  przenies(rk_ter, rk_lin, zrodlo_bez_zmian);
  EXPECT_EQ(w(1).lin, (dwie_wart{101, 101}));
  EXPECT_EQ(w(0).lin, (dwie_wart{0, 0}));
  EXPECT_EQ(w(1).ter, (dwie_wart{101, 101}));
  cols.cb_OnlyCurrentNode = false;

  // The calculated column into the diameter: the diameter takes nothing, and
  // the source is not touched either.
  const std::size_t wpisy = f.lista_cofnij.size();
  przenies(rk_user1, rk_fi, zrodlo_usun);
  EXPECT_EQ(f.lista_cofnij.size(), wpisy);
  EXPECT_EQ(f.ostatnia_podpowiedz, "Przeniesiono dane 0 węzłów.");
}

TEST_F(BulkValues, FactorsAndShiftsChangeBothSidesButNeverAnEmptyOrdinate) {
  w(0).ter = w(0).ter_obl = {2, 4};
  w(1).ter = {0, 0};  // not entered: the recalculation fills the value in force
  zmien(k_ter, 1, "1,5");
  EXPECT_EQ(w(0).ter, (dwie_wart{3, 6}));
  EXPECT_EQ(w(1).ter, (dwie_wart{0, 0}));
  w(0).ter = w(0).ter_obl = {2, 4};
  zmien(k_ter, 2, "1");
  EXPECT_EQ(w(0).ter, (dwie_wart{3, 5}));
  EXPECT_EQ(w(1).ter, (dwie_wart{0, 0}));
  EXPECT_EQ(w(2).ter, (dwie_wart{154, 154}));
  // Setting a value enters it.
  zmien(k_ter, 0, "7.25");
  EXPECT_EQ(w(1).ter, (dwie_wart{7.25, 7.25}));
  EXPECT_FALSE(nv.Visible);
}

TEST_F(BulkValues, ConditionsCompareTheValueRoundedToSixDecimals) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    bool mniejsza, rowna, wieksza;
    const char* obecna;
    double przed;
    bool zmieniona;
  } przypadki[] = {
      {false, true, false, "1,5", 1.4999999, true},  {false, true, false, "1,5", 1.49, false},
      {false, true, false, "1.5", 1.5000004, true},  {true, false, false, "1,5", 1.49, true},
      {true, false, false, "1,5", 1.5, false},       {false, false, true, "1,5", 1.51, true},
      {true, false, false, "1,5", nan, true},        {false, false, true, "1,5", nan, true},
      {false, true, false, "1,5", nan, false},       {false, false, false, "x", 3.0, true},
      {false, false, false, "", 3.0, true},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.obecna) + " " + std::to_string(c.przed));
    w(0).szer = {c.przed, c.przed};
    nv.cb_CondLowerThan = c.mniejsza;
    nv.cb_CondEqual = c.rowna;
    nv.cb_CondBiggerThan = c.wieksza;
    zmien(k_szer, 0, "9", c.obecna);
    EXPECT_EQ(w(0).szer.s1 == 9, c.zmieniona);
  }
}

TEST_F(BulkValues, ValuesAreTypedAndComparedInTheUnitsTheGridShows) {
  OptionStore& k = p.okno_opcji->kontrolki;
  // Slopes in per mille: 5 shown is 0.5 stored, and the condition reads per mille too.
  k.set_item_index("cb_GradientMode", 1);
  w(0).spad = 0.3;
  w(1).spad = 0.8;
  nv.cb_CondLowerThan = true;
  nv.cb_CondEqual = nv.cb_CondBiggerThan = false;
  zmien(k_spad, 0, "5", "4");
  EXPECT_DOUBLE_EQ(w(0).spad, 0.5);
  EXPECT_DOUBLE_EQ(w(1).spad, 0.8);
  nv.cb_CondEqual = nv.cb_CondBiggerThan = true;
  // As 100 / slope, a shift of the shown ratio.
  k.set_item_index("cb_GradientMode", 2);
  w(0).spad = 0.5;  // shown 200
  zmien(k_spad, 2, "50");
  EXPECT_DOUBLE_EQ(w(0).spad, 0.4);
  k.set_item_index("cb_GradientMode", 0);

  // Pipe ordinates at the axis of a 200 mm pipe: 100 shown is 99.9 stored.
  p.odcinki[0].rzedna = 1;
  for (std::size_t i = 0; i < 3; ++i) w(i).fi = {200, 200};
  zmien(k_dno, 0, "100");
  EXPECT_DOUBLE_EQ(w(1).dno.s1, 99.9);
  EXPECT_DOUBLE_EQ(w(1).dno.s2, 99.9);
}

TEST_F(BulkValues, TextsChangeOnlyWhereTheyEqualTheCondition) {
  w(0).mat = "PVC";
  w(1).mat = "PVC-U";
  w(2).mat = "pvc";
  nv.Tag = poz(k_mat);
  nv.rg_NewValue = 2;
  nv.FormShow();
  EXPECT_EQ(nv.rg_NewValue, 0);
  EXPECT_FALSE(nv.rg_NewValue_Enabled);
  EXPECT_FALSE(nv.cb_CondLowerThan);
  EXPECT_FALSE(nv.cb_CondBiggerThan_Enabled);
  EXPECT_EQ(nv.e_NewValueKeyPress(U','), U',');
  nv.rg_ChangeInSelection_Column = 1;
  nv.e_NewValue = "stal";
  nv.e_CurrentValue = "PVC";
  nv.b_OKClick();
  EXPECT_EQ(w(0).mat, "stal");
  EXPECT_EQ(w(1).mat, "PVC-U");
  EXPECT_EQ(w(2).mat, "pvc");
}

TEST_F(BulkValues, TheScopeIsTheSelectionOfTheCurrentProfileOrProfilesOfItsType) {
  p.odcinki[0].networktype = u'k';
  for (char16_t typ : {u'k', u'w'}) {
    odcinek& o = test::profil_z_wezlami(p, {0, 10, 20}, p.odcinki.size());
    o.stala = 3;
    o.networktype = typ;
  }
  p.biezacy_odcinek = 0;
  nv.Tag = poz(k_szer);
  nv.rg_ChangeInSelection_Column = 1;
  nv.FormShow();
  EXPECT_TRUE(nv.rg_ChangeInCurrent_All_Enabled);
  EXPECT_EQ(nv.rg_ChangeInSelection_Column_Item1, "kolumnie: \"Szerokość\"");
  EXPECT_EQ(nv.rg_ChangeInCurrent_All_Item1, "profilach typu: deszcz");
  nv.rg_ChangeInCurrent_All = 1;
  nv.rg_NewValue = 0;
  nv.e_NewValue = "2";
  nv.e_CurrentValue.clear();
  nv.b_OKClick();
  EXPECT_EQ(w(2, 0).szer.s1, 2);
  EXPECT_EQ(w(2, 1).szer.s1, 2);
  EXPECT_NE(w(2, 2).szer.s1, 2);

  // The selection, after a use over every profile: the current profile only.
  nv.rg_ChangeInCurrent_All = 2;
  nv.rg_ChangeInSelection_Column = 0;
  nv.rg_ChangeInSelection_ColumnClick();
  EXPECT_FALSE(nv.rg_ChangeInCurrent_All_Enabled);
  f.sg1.Selection = {poz(k_szer), 3, poz(k_szer), 4};
  nv.e_NewValue = "5";
  nv.b_OKClick();
  EXPECT_EQ(w(0, 0).szer.s1, 2);
  EXPECT_EQ(w(1, 0).szer.s1, 5);
  EXPECT_EQ(w(2, 0).szer.s1, 5);
  EXPECT_EQ(w(1, 1).szer.s1, 2);
  EXPECT_NE(w(1, 2).szer.s1, 5);
}

TEST_F(BulkValues, ANewValueThatIsNoNumberKeepsTheWindowOpenAndChangesNothing) {
  nv.Visible = true;
  nv.Tag = poz(k_ter);
  nv.rg_ChangeInSelection_Column = 1;
  nv.rg_NewValue = 0;
  nv.e_NewValue = "1,2,3";
  nv.b_OKClick();
  EXPECT_TRUE(nv.Visible);
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("Niepoprawny format danych"), std::string::npos);
  EXPECT_EQ(w(0).ter, (dwie_wart{100, 100}));
}

TEST_F(BulkValues, TheCommandPrefillsTheValueOnlyWhenEmptyAndKeepsTheChoices) {
  f.sg1.Selection = {poz(k_ter), 3, poz(k_ter), 3};
  f.mi_ChangeValueClick(false);
  EXPECT_EQ(nv.e_NewValue, f.sg1.Cells(poz(k_ter), 3));
  EXPECT_FALSE(nv.e_NewValue.empty());
  EXPECT_EQ(t.fakes.window_host.shown_modal.back(), "TtNewValue");
  nv.e_NewValue = "42";
  nv.rg_NewValue = 2;
  f.mi_ChangeValueClick(false);
  EXPECT_EQ(nv.e_NewValue, "42");
  EXPECT_EQ(nv.rg_NewValue, 2);

  // A computed column has nothing to change: a message, no window.
  f.sg1.Selection = {poz(k_pipe), 3, poz(k_pipe), 3};
  f.mi_ChangeValueClick(false);
  EXPECT_EQ(t.fakes.window_host.shown_modal.size(), 2u);
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);

  f.sg1.Col = poz(k_ter);
  f.mi_ColExchangeClick(false);
  EXPECT_EQ(cols.st_ColFrom, "Teren istn.");
  EXPECT_EQ(cols.st_ColFrom_Tag, rk_ter);
  EXPECT_EQ(t.fakes.window_host.shown_modal.back(), "Ttcols");
}

}  // namespace
}  // namespace zen::mainwindow_bulk_values_test

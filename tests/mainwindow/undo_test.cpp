/*
 * Checks undo and redo of cell edits on a project of two profiles. Edits are committed by grid
 * position, and the form's undo and redo commands then move entries between its two lists. The
 * tests compare cells, lists and enabled flags to show which columns are recorded, how many
 * entries are kept, and how an entry finds its cell after the project was reshaped.
 */
#include "mainwindow/undo.h"

#include "mainwindow/cell_edit.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/project.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zen::mainwindow_undo_test {
namespace {

using test::profil_z_wezlami;

class Undo : public test::ProfilTest {
protected:
  void SetUp() override {
    test::ProfilTest::SetUp();
    odcinek& a = profil_z_wezlami(p, {0, 10, 20});
    a.idp = 1;
    a.stala = 3;  // every value entered: the recalculation keeps what was typed
    odcinek& b = profil_z_wezlami(p, {0, 10}, 1);
    b.idp = 2;
    b.stala = 3;
    p.biezacy_odcinek = 0;
  }
  TForm1& form() { return *p.Form1; }
  wezel& node(std::size_t i, std::size_t tab = 0) { return p.odcinki[tab].wezly[i]; }
  // Commits text to a cell of the current profile, so p.biezacy_odcinek has to be set first. Node
  // n sits in grid row n + 2, so node 0 is row 2. The column is looked up by its key on each call,
  // so it may have been moved.
  void wpisz(const char* klucz, std::size_t n, const std::string& tekst) {
    zatwierdz_komorke(p, pozycja_kolumny(p, klucz), static_cast<std::uint16_t>(n + 2), tekst, false);
  }
};

TEST_F(Undo, EveryRecordedColumnComesBackAndGoesAgain) {
  const struct {
    const char* klucz;
    const char* tekst;
  } przypadki[] = {{"ter", "101/102"}, {"fi", "300"},   {"dlug", "12"},  {"odl", "4"},   {"rad", "50"},
                   {"rad_h", "60"},    {"scale", "500"}, {"szer", "1,2"}, {"kat", "30"},  {"mat", "PVC"},
                   {"kom", "uwaga"},   {"wez", "W9"},    {"lin", "99"},  {"wsplx", "7"}, {"zag", "1,5"}};
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.klucz);
    const std::uint8_t id = *kolumna_logiczna(c.klucz);
    const auto przed = stan_komorki(p, 0, 0, id);
    ASSERT_TRUE(przed);
    wpisz(c.klucz, 0, c.tekst);
    const auto po = stan_komorki(p, 0, 0, id);
    ASSERT_TRUE(form().a_Undo_Enabled);
    // The number or the text has to differ, or the undo checks below would pass without anything
    // being undone.
    ASSERT_NE(po->numb_ == przed->numb_ && po->text_ == przed->text_, true);

    form().a_UndoExecute();
    EXPECT_EQ(stan_komorki(p, 0, 0, id)->numb_, przed->numb_);
    EXPECT_EQ(stan_komorki(p, 0, 0, id)->text_, przed->text_);
    EXPECT_TRUE(form().a_Redo_Enabled);
    form().a_RedoExecute();
    EXPECT_EQ(stan_komorki(p, 0, 0, id)->numb_, po->numb_);
    EXPECT_EQ(stan_komorki(p, 0, 0, id)->text_, po->text_);
    // Leaves the cell as it was, so the next column starts from the original state.
    form().a_UndoExecute();
  }
}

TEST_F(Undo, UnchangedValuesAndTheObjectRecordNothing) {
  // Set to exactly what is typed below, so those edits change no value.
  node(1).ter = node(1).ter_obl = {100, 100};
  node(1).dlug = 10;
  wpisz("ter", 1, "100/100");
  wpisz("dlug", 1, "10");
  wpisz("obiekt", 1, "sump");
  wpisz("kol", 1, "3");
  EXPECT_TRUE(form().lista_cofnij.empty());
  EXPECT_FALSE(form().a_Undo_Enabled);
}

TEST_F(Undo, KeepsTheLastHundredEdits) {
  // Going from 101 back to 1 takes 100 undos. One more would have brought back the starting
  // length, but its entry was pushed out by the last edit.
  for (int i = 1; i <= 101; ++i) wpisz("dlug", 0, std::to_string(i));
  EXPECT_EQ(form().lista_cofnij.size(), maks_cofniec);
  for (std::size_t i = 0; i < maks_cofniec; ++i) form().a_UndoExecute();
  EXPECT_EQ(node(0).dlug, 1);  // the first edit can no longer be undone
  EXPECT_FALSE(form().a_Undo_Enabled);
  EXPECT_EQ(form().lista_ponow.size(), maks_cofniec);
}

TEST_F(Undo, UndoShowsTheEntrysProfileAndRedoOutlivesANewEdit) {
  p.biezacy_odcinek = 1;
  wpisz("dlug", 0, "25");
  p.biezacy_odcinek = 0;
  form().a_UndoExecute();
  EXPECT_EQ(p.biezacy_odcinek, 1);
  EXPECT_EQ(node(0, 1).dlug, 10);

  // The undo has switched to profile 1, so this edit lands on the same node that the redo changes
  // next.
  wpisz("mat", 0, "PE");  // a new edit leaves the redo list alone
  form().a_RedoExecute();
  EXPECT_EQ(node(0, 1).dlug, 25);
  EXPECT_EQ(node(0, 1).mat, "PE");
}

TEST_F(Undo, EntryFollowsItsNodeAndColumnAndIsDroppedWhenTheyAreGone) {
  wpisz("dlug", 1, "33");
  // A node inserted before it and the column moved: the entry still finds its cell.
  wezel nowy = czysty_wezel(p);
  nowy.id = 9;
  p.odcinki[0].wezly.insert(p.odcinki[0].wezly.begin(), nowy);
  kolejnosc_kolumn_t k = kolejnosc_rodzajow();
  std::rotate(k.begin(), k.begin() + 1, k.end());
  form().ustaw_kolumny(k);
  form().a_UndoExecute();
  EXPECT_EQ(node(2).dlug, 10);
  EXPECT_EQ(node(0).dlug, 0);
  form().a_RedoExecute();
  EXPECT_EQ(node(2).dlug, 33);
  form().ustaw_kolumny(kolejnosc_rodzajow());

  // Its profile deleted: the entry is dropped with a hint, no other profile changes.
  p.biezacy_odcinek = 1;
  // This entry lies above the one for "33", which survives the drop and is undone further down.
  wpisz("dlug", 0, "44");
  ASSERT_TRUE(usun_profil(p, 1));
  p.biezacy_odcinek = 0;
  const auto przed = p.odcinki[0].wezly;
  form().ostatnia_podpowiedz.clear();
  form().a_UndoExecute();
  EXPECT_FALSE(form().ostatnia_podpowiedz.empty());
  EXPECT_EQ(p.odcinki[0].wezly.size(), przed.size());
  for (std::size_t i = 0; i < przed.size(); ++i) EXPECT_EQ(node(i).dlug, przed[i].dlug);
  EXPECT_TRUE(form().lista_ponow.empty());  // nothing moved to the redo list

  // Its node deleted: likewise.
  form().a_UndoExecute();  // undoes "33" again
  // Puts the entry back on the undo list, so that the last undo meets an entry whose node, at
  // index 2 since the insertion, has just been erased.
  form().a_RedoExecute();
  p.odcinki[0].wezly.erase(p.odcinki[0].wezly.begin() + 2);
  form().a_UndoExecute();
  EXPECT_TRUE(form().lista_ponow.empty());
  EXPECT_FALSE(form().a_Undo_Enabled);
}

TEST_F(Undo, NewProjectEmptiesBothLists) {
  wpisz("dlug", 0, "5");
  // Undoing "5" fills the redo list and typing "6" fills the undo list, so both hold an entry
  // before the reset.
  form().a_UndoExecute();
  wpisz("dlug", 0, "6");
  kasowanie_profili(p, false);
  EXPECT_TRUE(form().lista_cofnij.empty());
  EXPECT_TRUE(form().lista_ponow.empty());
  EXPECT_FALSE(form().a_Undo_Enabled || form().a_Redo_Enabled);
}

}  // namespace
}  // namespace zen::mainwindow_undo_test

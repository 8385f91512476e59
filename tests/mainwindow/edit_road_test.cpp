// A profile typed cell by cell is recalculated, saved and opened again.
#include "mainwindow/cell_edit.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/node_ops.h"
#include "model/project.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <string>

namespace zen::mainwindow_edit_road_test {
namespace {

TEST(EditRoad, TypedProfileIsRecalculatedSavedAndOpenedAgain) {
  test::TestProgram t;
  Program& p = t.p();
  kasowanie_profili(p, false);
  // kasowanie_profili leaves profile 0 in the list with no nodes, so four inserts give exactly
  // four.
  for (int i = 0; i < 4; ++i) wstaw(p, true);
  ASSERT_EQ(p.odcinki[0].wezly.size(), 4u);

  // Node n stands in grid row n + 2, and the column is found by its key.
  const auto wpisz = [&](const char* klucz, int n, const std::string& tekst) {
    ASSERT_EQ(zatwierdz_komorke(p, pozycja_kolumny(p, klucz), static_cast<std::uint16_t>(n + 2), tekst, false),
              wynik_edycji::zapisana)
        << klucz << " " << n;
  };
  const char* teren[] = {"101", "100,5", "100", "99,5"};
  for (int i = 0; i < 4; ++i) {
    wpisz("ter", i, teren[i]);
    wpisz("fi", i, "200");
    if (i < 3) wpisz("dlug", i, "20");
  }
  // Only the end inverts are typed. The drop of 0.6 over 60 m is a slope of 1 %, which puts the
  // middle inverts at 98.8 and 98.6; terrain less invert then gives the depths 2.0, 1.7, 1.4 and
  // 1.1 checked below.
  wpisz("dno", 0, "99");
  wpisz("dno", 3, "98,4");

  const auto sprawdz = [&](const char* kiedy) {
    SCOPED_TRACE(kiedy);
    const auto& w = p.odcinki[0].wezly;
    ASSERT_EQ(w.size(), 4u);
    const double zag[] = {2.0, 1.7, 1.4, 1.1};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(w[i].zag.s2, zag[i], 1e-9) << i;
      EXPECT_NEAR(w[i].odl, 20.0 * static_cast<double>(i), 1e-9) << i;
      // The last node has no stretch after it, so its slope is not checked.
      if (i < 3) {
        EXPECT_NEAR(w[i].spad, 1.0, 1e-9) << i;
      }
    }
  };
  sprawdz("typed");

  const std::string plik = t.home.file("droga.zen");
  ASSERT_TRUE(zapisz_plik_projektu(p, plik));
  // Emptying the profile first means the second check can pass only on values read from the file.
  kasowanie_profili(p, false);
  ASSERT_TRUE(p.odcinki[0].wezly.empty());
  ASSERT_TRUE(otworz_plik_projektu(p, plik, false));
  sprawdz("opened");
}

}  // namespace
}  // namespace zen::mainwindow_edit_road_test

// What a drawing leaves of the quantities: the statistics of every profile and
// the project, the statistics window's profile list, and the compare level
// taken from the lowest point of the terrain line.
#include "configuration/ttopcje.h"
#include "documents/ttraport.h"
#include "program/draw.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zen::program_draw_quantities_test {
namespace {

using RysunekIIlosci = test::ProfilTest;

TEST_F(RysunekIIlosci, ADrawingFillsTheStatisticsAndTakesTheCompareLevelFromTheLowestTerrainPoint) {
  odcinek& o = test::profil_z_wezlami(p, {0, 50, 120}, 0);
  o.nazwa = "K1";
  for (wezel& w : o.wezly) w.ter = w.ter_obl = {110, 110};
  rzedne_npm r;
  r.para = {104, 104};
  r.linia = 0;
  r.wezel_id = o.wezly[1].id;
  r.odl_wezla = 50;
  r.odleglosc = 10;
  o.rzedne.push_back(r);
  const double odstep = p.okno_opcji->zmienne.odleglosc_poziomu_porownawczego;
  ASSERT_TRUE(p.traport);
  p.traport->lb_ProfileList_Items = {"stary"};
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_EQ(o.stat_dlugosc, 120);
  EXPECT_EQ(o.stat_ilosc_odcinkow, 2);
  EXPECT_EQ(p.biezacy_projekt.stat_dlugosc, 120);
  EXPECT_EQ(o.poziom_wart, std::nearbyint(104 - odstep));
  const auto& lista = p.traport->lb_ProfileList_Items;
  ASSERT_FALSE(lista.empty());
  EXPECT_EQ(lista.front(), "K1");  // the box lists the profiles anew
}

}  // namespace
}  // namespace zen::program_draw_quantities_test

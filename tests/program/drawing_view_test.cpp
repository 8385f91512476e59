// Every drawing target draws the view whose preview button is down, and an
// object parameter that is no number stops the schematic naming profile and node.
#include "mainwindow/tform1.h"
#include "program/draw.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zen {
namespace {

using WidokRysunkuTest = test::ProfilTest;

std::string plik(const std::string& sciezka) {
  std::ifstream in(sciezka, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(WidokRysunkuTest, TheFileForTheCadProgramAndThePrintDrawTheChosenView) {
  odcinek& o = test::profil_z_wezlami(p, {0, 30, 60}, 0);
  o.nazwa = "K1";
  for (wezel& w : o.wezly) w.ter = w.ter_obl = w.dno = {100, 100};
  const std::string dxf = p.katalog_konfiguracji + "rysunek.dxf";
  ASSERT_TRUE(p.Form1);
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  const std::string profil = plik(dxf);
  p.Form1->tb_PreviewProfile_Down = false;
  p.Form1->tb_PreviewScheme_Down = true;
  EXPECT_EQ(wybrany_widok(p), WidokRysunku::schemat);
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  const std::string schemat = plik(dxf);
  EXPECT_NE(schemat, profil);
  ASSERT_TRUE(rysuj_projekt(p, "print").zapisany);
  EXPECT_EQ(plik(dxf), schemat);  // file and print alike
  EXPECT_NE(o.wezly[2].poz_schematu.x, 0);
}

TEST_F(WidokRysunkuTest, AnObjectParameterThatIsNoNumberStopsTheSchematicNamingProfileAndNode) {
  odcinek& o = test::profil_z_wezlami(p, {0, 30, 60}, 0);
  o.nazwa = "K7";
  o.wezly[1].wez = "P3";
  o.wezly[1].obiekt = "rynna";
  o.wezly[1].var = "x|x|x|x|x|x|x|x|abc";
  p.Form1->tb_PreviewProfile_Down = false;
  p.Form1->tb_PreviewScheme_Down = true;
  const WynikRysunku w = rysuj_projekt(p, "out");
  EXPECT_FALSE(w.zapisany);
  EXPECT_NE(w.blad.find("K7"), std::string::npos) << w.blad;
  EXPECT_NE(w.blad.find("P3"), std::string::npos) << w.blad;
}

TEST_F(WidokRysunkuTest, TheCrossingSearchPlacesNodesWithoutCoordinatesByAFreshSchematicLayout) {
  odcinek& o = test::profil_z_wezlami(p, {0, 30, 60}, 0);
  for (wezel& w : o.wezly) w.ter = w.ter_obl = w.dno = {100, 100};
  ASSERT_TRUE(p.uslugi_planu.uklad && p.uslugi_planu.poz_schematu);
  EXPECT_FALSE(p.uslugi_planu.poz_schematu(0, 2)) << "no layout yet";
  p.uslugi_planu.uklad();
  const auto a = p.uslugi_planu.poz_schematu(0, 0), c = p.uslugi_planu.poz_schematu(0, 2);
  ASSERT_TRUE(a && c);
  EXPECT_GT(c->first - a->first, 0) << "the route runs to the right as laid out";
  EXPECT_FALSE(p.uslugi_planu.poz_schematu(0, 3));
}

TEST_F(WidokRysunkuTest, TheCrossingSearchWithoutCoordinatesFindsNoPlaceForAProfileTheSchematicSkips) {
  // Two sewers the schematic draws, and a water main of another network
  // that is not drawn: its nodes were never placed, so it crosses nothing.
  for (std::size_t t = 0; t < 3; ++t) {
    odcinek& o = test::profil_z_wezlami(p, {0, 30, 60}, t);
    for (wezel& w : o.wezly) w.ter = w.ter_obl = w.dno = {100, 100};
    o.networktype = t < 2 ? u'k' : u'w';
    o.idp = static_cast<std::uint16_t>(t + 1);
    o.istniejacy = 1;
  }
  p.odcinki[2].rysuj = 0;
  p.Form1->tabs_odswiez(0);
  p.Form1->mi_SearchAndAddCrossingsClick();
  EXPECT_EQ(p.Form1->ostatnia_podpowiedz, "Ilość kolizji dodanych we wszystkich profilach: 0");
  for (const odcinek& o : p.odcinki) EXPECT_TRUE(o.kolizje.empty()) << o.idp;
  EXPECT_FALSE(p.uslugi_planu.poz_schematu(2, 0));
  EXPECT_TRUE(p.uslugi_planu.poz_schematu(1, 0));
}

}  // namespace
}  // namespace zen

#include "annotations/description_placeholders.h"
#include "configuration/ttopcje.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

namespace zen::annotations_description_placeholders_test {
namespace {

// A 300 mm pipe with its invert at 100 over 0 to 20 m, terrain at 102 to 20 m
// and no terrain beyond; crossings at 5 m and 45 m.
class CrossingDescriptions : public test::ProfilTest {
protected:
  void SetUp() override {
    ProfilTest::SetUp();
    p.okno_opcji->ustaw_separator(',');
    odcinek& o = test::profil_z_wezlami(p, {0, 20, 40});
    o.wezly[0].dno = o.wezly[1].dno = {100, 100};
    o.wezly[0].fi = o.wezly[1].fi = {300, 300};
    o.linia_ter.resize(2);
    o.linia_ter[0].wart_obl = o.linia_ter[1].wart_obl = {102, 102};
    o.linia_ter[1].odl = 20;
    kolizja k;
    k.medium = "gaz";
    k.odleglosc = 5;
    k.rzedna_dna = 98;
    k.srednica = 500;
    k.kat = 90;
    k.h = 1.25;
    o.kolizje = {k, k};
    o.kolizje[1].odleglosc = 45;  // past the last node
  }
  std::string opis(std::string_view tekst, std::uint16_t nr = 0) { return uzupelnij_opis_kolizji(p, tekst, nr, 0); }
};

TEST_F(CrossingDescriptions, PlaceholdersInTheirOrderFirstOnlyAndFamilies) {
  const struct {
    const char* tekst;
    const char* wynik;
  } przypadki[] = {
      {"@m @m", "gaz @m"},
      {"@pd/@po", "100,00/100,15"},
      {"@p @p", "100,00 100,00"},
      {"@rd @ro @r", "98,00 98,25 98,00"},
      {"@l @k @d", "5,00 90 500"},
      {"@t @h", "102,00 1,25"},
      {"@zd|@zo|@z", "4,00|3,75|4,00"},
      {"koniec @p", "koniec 100,00"},
      {"@x @", "@x @"},
  };
  for (const auto& c : przypadki) EXPECT_EQ(opis(c.tekst), c.wynik) << c.tekst;
  // The pipe's crown as the profile shows it, unless the invert is always shown.
  p.odcinki[0].rzedna = 2;
  EXPECT_EQ(opis("@p"), "100,30");
  p.ustawienia_modelu.cb_AlwaysShowBottomPipe = true;
  EXPECT_EQ(opis("@p"), "100,00");
  // The editor's axis mode lifts the crossing's ordinate by half its size.
  p.okno_opcji->kontrolki.set_item_index({"Ttkolizje", "rg_PipeOrdinateMode"}, 1);
  EXPECT_EQ(opis("@r/@z"), "98,25/3,75");
}

TEST_F(CrossingDescriptions, BeyondThePipeAndTheTerrainTheFamiliesStay) {
  EXPECT_EQ(opis("@p @pd @t @z @zo @m", 1), "@p @pd @t @z @zo gaz");
  EXPECT_EQ(opis("@m", 7), "@m");
}

TEST(CasingPipeDescriptions, FirstOccurrencesInTheirOrder) {
  test::TestProgram t;
  Program& p = t.p();
  p.okno_opcji->ustaw_separator(',');
  test::profil_z_wezlami(p, {0, 10});
  oslonowa r;
  r.srednica = 250.5;
  r.dlugosc = -6;
  r.material = "stal @t";
  r.typ = "A";
  p.odcinki[0].oslonowe = {r};
  EXPECT_EQ(uzupelnij_opis_oslonowej(p, "@d @l @m @d", 0, 0), "250,5 6 stal A @d");
}

}  // namespace
}  // namespace zen::annotations_description_placeholders_test

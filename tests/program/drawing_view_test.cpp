// Every drawing target draws the view whose preview button is down, an
// object parameter that is no number stops the schematic naming profile and
// node, and a node value out of its column's range makes a drawing naming it.
#include "mainwindow/tform1.h"
#include "program/draw.h"
#include "support/dxf_entities.h"
#include "support/examples.h"
#include "support/files.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace zen::program_drawing_view_test {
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

// The texts of the drawing last written for the preview, file or print.
std::vector<std::string> teksty_rysunku(const Program& p) {
  std::vector<std::string> t;
  for (const test::Encja& e : test::encje_pliku(p.katalog_konfiguracji + "rysunek.dxf"))
    if (e.typ == "TEXT") t.push_back(e.tekst);
  return t;
}

// The preview redrawing a cross-section or manhole view, and the view's file,
// renew only the manholes and lines that view shows; each drawing is the one
// made after the whole project was renewed, for every cross-section and
// manhole of every example and fixture, each after the terrains were edited.
TEST_F(WidokRysunkuTest, ThePreviewsRedrawOfAViewIsTheDrawingOfTheWholeRenewal) {
  std::vector<std::filesystem::path> projekty;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(ZEN_SOURCE_DATA_DIR) / ".." / "examples"))
    if (e.path().extension() == ".zen") projekty.push_back(e.path());
  for (const auto& e : std::filesystem::recursive_directory_iterator(ZEN_TEST_DATA_DIR))
    if (e.path().extension() == ".zen") projekty.push_back(e.path());
  ASSERT_GT(projekty.size(), 15u);
  TForm1& f = *p.Form1;
  const std::string dxf = p.katalog_konfiguracji + "rysunek.dxf";
  int widokow = 0;
  for (const auto& projekt : projekty) {
    if (!f.otworz(test::kopia_pliku(projekt), false)) continue;
    struct Widok {
      bool studzienka;
      std::uint16_t tab;
      int indeks;
    };
    std::vector<Widok> widoki;
    for (std::size_t t = 0; t < p.odcinki.size(); ++t)
      for (std::size_t k = 0; k < p.odcinki[t].przekroje.size(); ++k)
        widoki.push_back({false, static_cast<std::uint16_t>(t), static_cast<int>(k)});
    for (std::size_t m = 0; m < p.biezacy_projekt.studzienki_projektu.size(); ++m)
      widoki.push_back({true, 0, static_cast<int>(m)});
    for (const Widok& w : widoki) {
      f.tb_PreviewProfile_Down = f.tb_PreviewScheme_Down = false;
      f.tb_PreviewCrossSection_Down = !w.studzienka;
      f.tb_PreviewSump_Down = w.studzienka;
      f.cb_CrossSections_ItemIndex = f.studzienka_podgladu = w.indeks;
      p.biezacy_odcinek = w.tab;
      for (odcinek& o : p.odcinki)
        for (wezel& n : o.wezly)
          for (dwie_wart* v : {&n.ter, &n.terp, &n.dno})
            if (v->s1 != p.wartosc_pusta) *v = {v->s1 + 0.07, v->s2 + 0.07};
      // Every other view with the terrains not interpolated: the recalculation
      // then leaves their lines as they were, and the view rebuilds them.
      UstawieniaPrzeliczenia& u = p.ustawienia_przeliczenia;
      u.cb_InterpolationGroundExists = u.cb_ExtrapolationGroundExists = u.cb_InterpolationGroundProj =
          u.cb_ExtrapolationGroundProj = widokow % 2 == 0;
      p.indeks_widoku = w.indeks;
      ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
      const std::string pliku = plik(dxf);
      f.rysuj_do_podgladu();
      const std::string podgladu = plik(dxf);
      ASSERT_TRUE(rysuj_projekt(p, "in").zapisany);
      EXPECT_EQ(podgladu, plik(dxf)) << projekt << (w.studzienka ? " manhole " : " cross-section ") << w.indeks;
      ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
      EXPECT_EQ(pliku, plik(dxf)) << projekt << (w.studzienka ? " manhole file " : " cross-section file ")
                                  << w.indeks;
      ++widokow;
    }
  }
  EXPECT_GT(widokow, 20);
}

// While the preview shows a manhole, the statistics stay as the last whole
// drawing left them; a document's drawing renews them.
TEST_F(WidokRysunkuTest, ADocumentsDrawingRenewsWhatTheRedrawOfAViewLeaves) {
  ASSERT_TRUE(p.Form1->otworz(test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
  TForm1& f = *p.Form1;
  f.tb_PreviewProfile_Down = false;
  f.tb_PreviewSump_Down = true;
  f.studzienka_podgladu = 0;
  p.biezacy_projekt.stat_dlugosc = -1;
  f.rysuj_do_podgladu();
  EXPECT_EQ(p.biezacy_projekt.stat_dlugosc, -1);
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_EQ(p.biezacy_projekt.stat_dlugosc, -1);
  ASSERT_TRUE(f.uaktualnij_projekt());
  EXPECT_GT(p.biezacy_projekt.stat_dlugosc, 0);
}

// A diameter of twenty digits read from a file: every target writes, in place
// of a drawing stretched until nothing of it shows, a drawing that names the
// node, the column, the value and the range; the project keeps its value and
// saves as it did before the drawings.
TEST_F(WidokRysunkuTest, AValueOutOfRangeFromAFileIsNamedByTheDrawingAndKept) {
  ASSERT_TRUE(p.Form1->otworz(test::kopia_pliku(std::string(ZEN_TEST_DATA_DIR) + "/out_of_range/diameter.zen"), false));
  const std::string przed = p.katalog_konfiguracji + "przed.zen", po = p.katalog_konfiguracji + "po.zen";
  p.plik_projektu = przed;
  ASSERT_TRUE(p.Form1->a_ProjectSaveExecute());
  const double fi = p.odcinki[0].wezly[0].fi.s1;
  EXPECT_GT(fi, 1e19);
  for (const char* cel : {"in", "out", "print"}) {
    for (const bool schemat : {false, true}) {
      p.Form1->tb_PreviewProfile_Down = !schemat;
      p.Form1->tb_PreviewScheme_Down = schemat;
      const WynikRysunku w = rysuj_projekt(p, cel);
      ASSERT_TRUE(w.zapisany) << cel << " " << w.blad;
      EXPECT_NE(w.poza_zakresem.find("N1"), std::string::npos) << w.poza_zakresem;
      const std::vector<std::string> t = teksty_rysunku(p);
      ASSERT_EQ(t.size(), 2u) << cel;
      EXPECT_EQ(t[0], "Rysunku nie można wykonać: te wartości leżą poza zakresem swoich kolumn.");
      EXPECT_EQ(t[1], "Profil \"K30\", węzeł \"N1\": Średnica = 1,23456789012346E19, dozwolone od 0 do 10000 mm.");
    }
  }
  EXPECT_EQ(p.odcinki[0].wezly[0].fi.s1, fi);
  p.plik_projektu = po;
  ASSERT_TRUE(p.Form1->a_ProjectSaveExecute());
  EXPECT_EQ(test::bajty_pliku(po), test::bajty_pliku(przed));
}

// Each node value that places the drawing is held to its column's range,
// both sides of a pair, a number that is not finite included; one within
// its range draws the project.
TEST_F(WidokRysunkuTest, EveryValueThatPlacesTheDrawingIsHeldToItsRange) {
  const struct {
    const char* nazwa;
    std::function<void(wezel&)> zmien;
    const char* opis;  // empty: the project draws
  } przypadki[] = {
      {"terrain", [](wezel& w) { w.ter = {1e300, 1e300}; }, "Teren istn. = 1E300, dozwolone od -1000 do 10000 m n.p.m."},
      {"invert's second side", [](wezel& w) { w.dno.s2 = -2000; }, "Rzędna rury = -2000, dozwolone od -1000 do 10000"},
      {"coordinate", [](wezel& w) { w.wsplx = std::nan(""); }, "Wspł. X = "},
      {"scale", [](wezel& w) { w.scale = -5; }, "Skala X = -5, dozwolone od 0 do 2147483647 1:."},
      {"diameter at its bound", [](wezel& w) { w.fi = {10000, 10000}; }, ""},
  };
  for (const auto& c : przypadki) {
    odcinek& o = test::profil_z_wezlami(p, {0, 30, 60}, 0);
    o.nazwa = "K1";
    for (wezel& w : o.wezly) w.ter = w.ter_obl = w.dno = {100, 100};
    o.wezly[1].wez = "S2";
    c.zmien(o.wezly[1]);
    const WynikRysunku w = rysuj_projekt(p, "out");
    ASSERT_TRUE(w.zapisany) << c.nazwa << " " << w.blad;
    if (*c.opis == 0) {
      EXPECT_EQ(w.poza_zakresem, "") << c.nazwa;
      EXPECT_GT(teksty_rysunku(p).size(), 2u) << c.nazwa;
      continue;
    }
    EXPECT_NE(w.poza_zakresem.find(std::string("Profil \"K1\", węzeł \"S2\": ") + c.opis), std::string::npos)
        << c.nazwa << ": " << w.poza_zakresem;
  }
}

}  // namespace
}  // namespace zen::program_drawing_view_test

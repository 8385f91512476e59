// The pipe and the terrain lines of the profile: the walls in one-line and
// two-line mode, the axis, the trench bottom, the closures at a diameter
// change, the terrain steps, and the vertical ruler.
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "profile_drawing/profile_drawing.h"
#include "program/draw.h"
#include "support/profile_builder.h"
#include "support/dxf_entities.h"
#include "support/profile_drawing_run.h"
#include "support/temp_dir.h"
#include "symbols/symbols.h"
#include "configuration/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace zen::profile_drawing_pipes_terrain_test {
namespace {

using test::Encja;
using test::encje_pliku;

class RuryTerenTest : public test::RysunekTest {
protected:
  OptionStore& opcje() { return p.okno_opcji->kontrolki; }
  linia_def& rodzaj(std::size_t k) { return p.okno_opcji->zmienne.definicje_linii[k]; }

  // A profile of nodes at 0, 20 (and 40) m with the terrain at 102, 101
  // (and 100) and the inverts 100, 99.5 (and 99).
  odcinek& profil(std::size_t wezly = 2) {
    odcinek& o = wezly == 2 ? test::profil_z_wezlami(p, {0, 20}) : test::profil_z_wezlami(p, {0, 20, 40});
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
      wezel& w = o.wezly[i];
      const double t = 102 - static_cast<double>(i), d = 100 - 0.5 * static_cast<double>(i);
      w.ter = w.ter_obl = {t, t};
      w.dno = {d, d};
      w.fi = {300, 300};
    }
    o.poziom = 1;  // a manual compare level
    o.poziom_wart = cl_;
    return o;
  }

  // Draws and reads the vertical factor off the first terrain segment: y(z) = (z - cl) * V.
  // `zmiana` sets what the options dialog does not hold.
  // `symbole`: the symbol drawers of the node objects and drops, none by default.
  std::vector<Encja> rysuj(const std::function<void(UstawieniaProfilu&)>& zmiana = {},
                           SymboleProfilu* symbole = nullptr) {
    ZmienneOpcji& z = p.okno_opcji->zmienne;
    UstawieniaProfilu u = ustawienia_profilu_z_opcji(opcje(), p.ustawienia_modelu.forma.separator);
    if (zmiana) zmiana(u);
    RysunekProfilu rys(p, z.wiersze_tabeli, z.definicje_linii, u);
    rys.ustaw_symbole(symbole);
    const WynikRysunku w = test::rysuj_z_profilem(p, rys);
    EXPECT_TRUE(w.zapisany) << w.blad;
    std::vector<Encja> e = encje_pliku(p.katalog_konfiguracji + "rysunek.dxf");
    const auto t = warstwa(e, "k0");
    const odcinek& o = p.odcinki[0];
    if (!t.empty()) V_ = (t[0].y1 - t[0].y2) / (o.wezly[0].ter_obl.s2 - o.wezly[1].ter_obl.s1);
    return e;
  }
  static std::vector<Encja> warstwa(const std::vector<Encja>& e, std::string_view w, std::string_view typ = "LINE") {
    std::vector<Encja> r;
    for (const Encja& x : e)
      if (x.warstwa == w && x.typ == typ) r.push_back(x);
    return r;
  }
  // The ordinates where the lines of layer `w` start at the first node (or
  // where an object there trims them), lowest first.
  std::vector<double> rzedne_na_poczatku(const std::vector<Encja>& e, std::string_view w) const {
    std::vector<double> r;
    const double u = p.odcinki[0].wezly[0].jedn_na_metr;
    for (const Encja& x : warstwa(e, w))
      if (x.x1 > -1e-6 && x.x1 < 0.5 * u && x.x2 > 0.5 * u) r.push_back(std::round((x.y1 / V_ + cl_) * 1000) / 1000);
    std::sort(r.begin(), r.end());
    return r;
  }
  // Shown rows of the table under the profile, each titled by its id, with two decimals.
  void wiersze(std::initializer_list<const char*> ids) {
    for (const char* id : ids) {
      dane_pod_profil d;
      d.id = id;
      d.tytul = id;
      d.pokaz = true;
      d.dokladnosc = 2;
      p.okno_opcji->zmienne.wiersze_tabeli.push_back(d);
    }
  }
  double V_ = 1, cl_ = 90;
};

TEST_F(RuryTerenTest, WallsFollowTheLineModeTheDiametersAndTheProfilesOwnOrdinateMode) {
  struct Przypadek {
    bool pojedyncza_linia;
    std::uint8_t rzedna;
    double D, E;
    std::vector<double> sciany;
  };
  const Przypadek przypadki[] = {
      {false, 0, 300, 300, {100, 100.3}},                  // invert and crown
      {false, 2, 300, 340, {99.98, 100, 100.3, 100.32}},   // outer bottom, invert, crown, outer crown
      {true, 0, 300, 300, {100}},                          // the line at the invert
      {true, 1, 300, 300, {100.15}},                       // ... at the axis
      {true, 2, 300, 340, {100.28, 100.3, 100.32}},        // at the crown, with the walls either side
  };
  rodzaj(9).rysuj_linie = true;
  for (const Przypadek& c : przypadki) {
    odcinek& o = profil();
    o.rzedna = c.rzedna;
    o.wezly[0].fi = {c.D, c.E};
    opcje().set_checked("cb_1PipeLine", c.pojedyncza_linia);
    const std::vector<Encja> e = rysuj();
    EXPECT_EQ(rzedne_na_poczatku(e, "k1"), c.sciany) << c.pojedyncza_linia << " " << int(c.rzedna) << " " << c.E;
    // The axis ignores the line mode and the ordinate mode.
    EXPECT_EQ(rzedne_na_poczatku(e, "k9"), std::vector<double>{100.15});
  }
}

TEST_F(RuryTerenTest, TrenchBottomNeedsBeddingUnlessThePipeIsSwitchedOff) {
  profil();
  opcje().set_text("e_podsypka", "0");
  EXPECT_TRUE(rzedne_na_poczatku(rysuj(), "k2").empty());
  opcje().set_text("e_podsypka", format_fixed(0.2, 1, p.ustawienia_modelu.forma.separator));
  EXPECT_EQ(rzedne_na_poczatku(rysuj(), "k2"), std::vector<double>{99.8});
  opcje().set_text("e_podsypka", "0");
  rodzaj(1).rysuj_linie = false;
  const std::vector<Encja> e = rysuj();
  EXPECT_EQ(rzedne_na_poczatku(e, "k2"), std::vector<double>{100});
  EXPECT_TRUE(warstwa(e, "k1").empty());
}

TEST_F(RuryTerenTest, ADiameterChangeAtAPlainInnerNodeIsClosedInTwoLineModeOnly) {
  odcinek& o = profil(3);
  o.wezly[1].fi = {400, 400};
  const auto pionowe = [&](const std::vector<Encja>& e) {
    return std::count_if(e.begin(), e.end(), [](const Encja& x) {
      return x.warstwa == "k1" && x.typ == "LINE" && std::abs(x.x1 - x.x2) < 1e-6;
    });
  };
  EXPECT_EQ(pionowe(rysuj()), 1);  // the crowns differ, the inverts do not
  o.wezly[1].obiekt = "studnia";
  EXPECT_EQ(pionowe(rysuj()), 0);
  o.wezly[1].obiekt = "spust";
  EXPECT_EQ(pionowe(rysuj()), 1);
  opcje().set_checked("cb_1PipeLine", true);
  EXPECT_EQ(pionowe(rysuj()), 0);
}

TEST_F(RuryTerenTest, ADropAtAPlainNodeIsDrawnAsTheDropPipeButNotAtAManholeOrCabinet) {
  odcinek& o = profil(3);
  o.wezly[1].dno = {99.5, 99.2};
  const auto pionowe = [&](const std::vector<Encja>& e) {
    std::vector<double> x;
    for (const Encja& k : e)
      if (k.warstwa == "k1" && k.typ == "LINE" && std::abs(k.x1 - k.x2) < 1e-6) x.push_back(k.x1);
    return x;
  };
  // The program's drawers: the symbols of the objects are left out (their
  // kinds off), so that the node's vertical pipe lines are the drop's alone.
  SymboleRysunku symbole(p);
  rodzaj(11).rysuj_linie = rodzaj(12).rysuj_linie = false;
  // Two walls of the drop, 0.15 m (half the 300 mm pipe) either side of the node.
  std::vector<double> x = pionowe(rysuj({}, &symbole));
  const double u = o.wezly[1].jedn_na_metr;
  ASSERT_EQ(x.size(), 2u);
  EXPECT_NEAR(std::abs(x[0] - x[1]), 0.3 * u, 1e-6);
  // The pipes stop at the drop pipe's walls.
  const auto k1 = warstwa(rysuj({}, &symbole), "k1");
  EXPECT_TRUE(std::any_of(k1.begin(), k1.end(), [&](const Encja& k) { return std::abs(k.x2 - 20 * u + 0.15 * u) < 1e-6; }));
  opcje().set_checked("cb_1PipeLine", true);
  EXPECT_EQ(pionowe(rysuj({}, &symbole)).size(), 1u);  // one line joins the two pipe lines
  opcje().set_checked("cb_1PipeLine", false);
  for (const char* ob : {"sump", "szafka"}) {
    o.wezly[1].obiekt = ob;
    EXPECT_EQ(pionowe(rysuj({}, &symbole)).size(), 0u) << ob;
  }
  // Without drawers the profile draws no drop.
  o.wezly[1].obiekt.clear();
  EXPECT_TRUE(pionowe(rysuj()).empty());
}

TEST_F(RuryTerenTest, ATerrainPointOfTwoValuesGetsAStep) {
  odcinek& o = profil(3);
  o.wezly[1].ter = o.wezly[1].ter_obl = {101.2, 100.8};
  const std::vector<Encja> e = rysuj();
  const auto t = warstwa(e, "k0");
  ASSERT_EQ(t.size(), 3u);  // two segments and the step
  const Encja& krok = t[2];
  EXPECT_DOUBLE_EQ(krok.x1, krok.x2);
  EXPECT_NEAR(krok.y1 / V_ + cl_, 101.2, 1e-9);
  EXPECT_NEAR(krok.y2 / V_ + cl_, 100.8, 1e-9);
}

TEST_F(RuryTerenTest, TheRulerRisesToTheHighestTerrainAndAManualLevelAboveItGivesNoTicks) {
  opcje().set_checked("cb_VerticalRuler", true);
  odcinek& o = profil();
  struct Przypadek {
    double nad;  // highest terrain above the compare level
    long ticks;
    std::vector<std::string> etykiety;
  };
  const double cl = cl_;
  const Przypadek przypadki[] = {{1.4, 11, {"+1", "+2"}}, {0.4, 1, {"+1"}}, {2.5, 21, {"+1", "+2", "+3"}}, {-2, 0, {}}};
  for (const Przypadek& c : przypadki) {
    o.wezly[0].ter = o.wezly[0].ter_obl = {cl + c.nad, cl + c.nad};
    o.wezly[1].ter = o.wezly[1].ter_obl = {cl + c.nad - 1, cl + c.nad - 1};
    const std::vector<Encja> e = rysuj();
    std::vector<Encja> ticks;
    for (const Encja& x : warstwa(e, "k7"))
      if (x.y1 == x.y2 && x.y1 > 0 && x.x1 < 0) ticks.push_back(x);
    EXPECT_EQ(static_cast<long>(ticks.size()), c.ticks) << c.nad;
    std::vector<std::string> teksty;
    for (const Encja& x : e)
      if (x.typ == "TEXT" && x.x1 < 0 && x.y1 > 0 && !x.tekst.starts_with("poziom")) teksty.push_back(x.tekst);
    std::vector<std::string> oczekiwane;
    for (const std::string& s : c.etykiety)
      oczekiwane.push_back(format_fixed(cl + std::stod(s), 0, p.ustawienia_modelu.forma.separator));
    EXPECT_EQ(teksty, oczekiwane) << c.nad;
  }
}

TEST_F(RuryTerenTest, TheTerrainIsHatchedOnlyForTheGroundTypeAndWhenTheHatchKindIsDrawn) {
  odcinek& o = profil();
  const auto kreski = [&] { return warstwa(rysuj(), "k14").size(); };
  o.domysl_typ_kresk = 1;
  EXPECT_EQ(kreski(), 0u);  // the hatch kind is off by default
  rodzaj(14).rysuj_linie = true;
  EXPECT_GT(kreski(), 0u);
  for (const std::uint8_t typ : {0, 2, 200}) {
    o.domysl_typ_kresk = typ;
    EXPECT_EQ(kreski(), 0u) << int(typ);
  }
}

TEST_F(RuryTerenTest, DrainageLayersAndTheLinesTowardsACollectingChamber) {
  odcinek& o = profil();
  o.wezly[0].obiekt = "sl-rr";
  o.wezly[1].obiekt = "sl-rbou";
  opcje().set_text("e_podsypka", "1");
  const auto warstwy = [](UstawieniaProfilu& u) { u.warstwy_drenazu = true; };
  const auto bez_zwiru = [](UstawieniaProfilu& u) {
    u.warstwy_drenazu = true;
    u.zwir = 0;
  };
  const char s = p.ustawienia_modelu.forma.separator;
  const auto teksty = [&](const std::vector<Encja>& e) {
    std::vector<std::string> r;
    for (const Encja& x : e)
      if (x.typ == "TEXT" && x.tekst.find("h=") != std::string::npos) r.push_back(x.tekst);
    return r;
  };
  // Gravel and sand under the crown of a two-line pipe; no trench bottom on a drain.
  std::vector<Encja> e = rysuj(warstwy);
  EXPECT_EQ(rzedne_na_poczatku(e, "k2"), (std::vector<double>{99.6, 100}));
  EXPECT_EQ(teksty(e), (std::vector<std::string>{"żwir h=" + format_fixed(0.3, 2, s),
                                                  "piasek h=" + format_fixed(0.4, 2, s)}));
  // No gravel: the sand is measured from the pipe.
  e = rysuj(bez_zwiru);
  EXPECT_EQ(rzedne_na_poczatku(e, "k2"), std::vector<double>{99.9});
  EXPECT_EQ(teksty(e).size(), 1u);
  // Towards a collecting chamber: two pipe lines 1.1 m and 1.21 m under the crown, no layers.
  o.wezly[1].obiekt = "sl-rcolv";
  e = rysuj(warstwy);
  EXPECT_TRUE(rzedne_na_poczatku(e, "k2").empty());
  EXPECT_TRUE(teksty(e).empty());
  EXPECT_EQ(rzedne_na_poczatku(e, "k1"), (std::vector<double>{99.09, 99.2, 100, 100.3}));
}

TEST_F(RuryTerenTest, TheFlowArrowStandsOverTheFirstSectionOnly) {
  profil(3);
  const auto strzalki = [&] {
    long n = 0;
    for (const Encja& x : warstwa(rysuj(), "k7"))
      if (x.y1 > 0 && x.x1 >= 0 && x.x1 != x.x2) ++n;
    return n;
  };
  const long bez = strzalki();
  opcje().set_checked("cb_MarkFlowDirect", true);
  const long z = strzalki();
  EXPECT_GT(z, bez);
  const std::vector<Encja> e = rysuj();
  for (const Encja& x : warstwa(e, "k7"))
    if (x.y1 > 0 && x.x1 >= 0 && x.x1 != x.x2) {
      EXPECT_LE(std::max(x.x1, x.x2), 20 * p.odcinki[0].wezly[0].jedn_na_metr + 1e-6);
    }
}

// The arrow's tip is the end its three lines share: at the right for a flow
// from left to right, at the left for the other way.
TEST_F(RuryTerenTest, TheFlowArrowPointsWithTheFlow) {
  odcinek& o = profil(3);
  const auto klucz = [](const Encja& x) { return std::array<double, 4>{x.x1, x.y1, x.x2, x.y2}; };
  for (const std::uint8_t l2r : {1, 0}) {
    o.pl2r_wart = l2r;
    opcje().set_checked("cb_MarkFlowDirect", false);
    std::set<std::array<double, 4>> bez;
    for (const Encja& x : warstwa(rysuj(), "k7")) bez.insert(klucz(x));
    opcje().set_checked("cb_MarkFlowDirect", true);
    std::vector<Encja> strzalka;
    for (const Encja& x : warstwa(rysuj(), "k7"))
      if (!bez.contains(klucz(x))) strzalka.push_back(x);
    ASSERT_EQ(strzalka.size(), 3u) << int(l2r);
    // Every line of the arrow ends at its tip.
    for (const Encja& x : strzalka) EXPECT_DOUBLE_EQ(x.x2, strzalka[0].x2) << int(l2r);
    double lewy = strzalka[0].x1, prawy = strzalka[0].x1;
    for (const Encja& x : strzalka) {
      lewy = std::min({lewy, x.x1, x.x2});
      prawy = std::max({prawy, x.x1, x.x2});
    }
    EXPECT_DOUBLE_EQ(strzalka[0].x2, l2r ? prawy : lewy) << int(l2r);
  }
}

// The pipe's colour by network type reaches every pipe line of the node: the
// straight walls, the vertical bend's arc block and the drop pipe's bends.
TEST_F(RuryTerenTest, ArcsOfAPipeTakeItsColourToo) {
  odcinek& o = profil(3);
  o.networktype = u'k';
  o.wezly[0].rad = 15;  // a 20 m section under a 15 m radius: an arc
  wezel& n = o.wezly[1];
  n.obiekt = "sump";
  n.wez = "S1";
  n.dno = {99.6, 99.6};
  mat_studzienka st;
  st.adds.wezly = "S1";
  st.bottom_ordinate = 99000;
  st.signed_drop_diameter = 200;
  p.biezacy_projekt.studzienki_projektu = {st};
  rodzaj(1).kolor_linii = 3;
  for (const auto& [wg, kolor] : {std::pair{0, 3}, std::pair{2, 34}}) {
    opcje().set_item_index("rg_PipeLineColor", wg);
    std::map<std::string, std::set<int>> kolory;
    for (const Encja& x : rysuj())
      if (x.warstwa == "k1") kolory[x.typ].insert(x.kolor);
    for (const char* typ : {"LINE", "ARC", "INSERT"})
      EXPECT_EQ(kolory[typ], std::set<int>{kolor}) << typ << " " << wg;
    // The arc block itself carries the colour its arc is drawn in.
    std::ifstream in(p.katalog_konfiguracji + "rysunek.dxf", std::ios::binary);
    std::stringstream plik;
    plik << in.rdbuf();
    const std::string t = plik.str();
    const auto blok = t.find("\r\nARC_0_0_1\r\n");
    ASSERT_NE(blok, std::string::npos) << wg;
    const auto luk = t.find("\r\nARC\r\n", blok);
    ASSERT_NE(luk, std::string::npos);
    EXPECT_EQ(t.substr(t.find(" 62\r\n", luk) + 5, std::to_string(kolor).size() + 2), std::to_string(kolor) + "\r\n")
        << wg;
  }
}

// A vertical bend is drawn as an arc where the section's chord, its rise
// included, fits the bend's diameter; otherwise the section is drawn straight
// and warned of, never left out. The 20 m section falls 4 m: its chord is
// 20.396 m.
TEST_F(RuryTerenTest, ABendThatDoesNotFitItsChordLeavesTheSectionStraight) {
  const struct {
    double rad;
    bool luk;
  } przypadki[] = {
      {0, false},       // no bend
      {15, true},       // fits
      {-15, true},      // a crest fits as well
      {10.1, false},    // above half the horizontal length, below half the chord
      {-10.1, false},
      {9, false},       // below half the horizontal length too
  };
  for (const auto& c : przypadki) {
    odcinek& o = profil();
    o.wezly[1].dno = {96, 96};
    o.wezly[0].rad = c.rad;
    const std::vector<Encja> e = rysuj();
    const std::vector<double> proste = c.luk ? std::vector<double>() : std::vector<double>({100, 100.3});
    EXPECT_EQ(rzedne_na_poczatku(e, "k1"), proste) << c.rad;
    EXPECT_EQ(warstwa(e, "k1", "INSERT").size(), c.luk ? 2u : 0u) << c.rad;
    const bool ostrzezenie = std::any_of(p.lista_ostrzezen.begin(), p.lista_ostrzezen.end(),
                                         [](const error_spec& x) { return x.kind == u'r'; });
    EXPECT_EQ(ostrzezenie, c.rad != 0 && !c.luk) << c.rad;
  }
}

TEST_F(RuryTerenTest, AUserLineFollowsTheRowOfItsTitleAndSkipsBlankValues) {
  profil(3);
  linia_def l;
  l.opis_linii = "Gaz";
  l.warstwa_linii = "gaz";
  p.okno_opcji->zmienne.definicje_linii.push_back(l);
  dane_pod_profil r;
  r.id = "user";
  r.tytul = "Gaz";
  r.formula = "101";
  p.okno_opcji->zmienne.wiersze_tabeli.push_back(r);
  const std::vector<Encja> e = rysuj();
  ASSERT_EQ(warstwa(e, "gaz").size(), 2u);
  EXPECT_NEAR(warstwa(e, "gaz")[0].y1 / V_ + cl_, 101, 1e-9);
  p.okno_opcji->zmienne.wiersze_tabeli.back().formula = "0";  // the blank value
  EXPECT_TRUE(warstwa(rysuj(), "gaz").empty());
  p.okno_opcji->zmienne.wiersze_tabeli.back().formula = "101";
  p.okno_opcji->zmienne.wiersze_tabeli.back().tytul = "Inny";  // no row of the line's title
  EXPECT_TRUE(warstwa(rysuj(), "gaz").empty());
}

TEST_F(RuryTerenTest, ADropPipeNeedsItsManholeAndADropOverTheThreshold) {
  odcinek& o = profil();
  wezel& n = o.wezly[1];
  n.obiekt = "sump";
  n.wez = "S1";
  mat_studzienka st;
  st.adds.wezly = "S1";
  st.bottom_ordinate = 99000;
  st.signed_drop_diameter = 200;
  p.biezacy_projekt.studzienki_projektu = {st};
  const auto luki = [&] {
    return warstwa(rysuj(), "k1", "ARC").size();
  };
  struct Przypadek {
    double dno;
    std::uint8_t flaga;
    bool pojedyncza_linia;
    std::size_t luki;
  };
  const Przypadek przypadki[] = {
      {99.6, 0, false, 2},  // 0.6 m over the bottom: the inner and the outer bend
      {99.6, 0, true, 1},   // one line: the outer bend only
      {99.4, 0, false, 0},  // under the threshold
      {99.4, 1, false, 2},  // ... unless the manhole asks for a drop
  };
  for (const Przypadek& c : przypadki) {
    n.dno = {c.dno, c.dno};
    p.biezacy_projekt.studzienki_projektu[0].drop = c.flaga;
    opcje().set_checked("cb_1PipeLine", c.pojedyncza_linia);
    EXPECT_EQ(luki(), c.luki) << c.dno << " " << int(c.flaga) << " " << c.pojedyncza_linia;
  }
  opcje().set_checked("cb_1PipeLine", false);
  n.dno = {99.6, 99.6};
  p.biezacy_projekt.studzienki_projektu[0].signed_drop_diameter = 0;
  EXPECT_EQ(luki(), 0u);
  // A manhole that is not found draws nothing, whatever was drawn before.
  p.biezacy_projekt.studzienki_projektu[0].signed_drop_diameter = 200;
  EXPECT_EQ(luki(), 2u);
  n.wez = "S2";
  EXPECT_EQ(luki(), 0u);
}

TEST_F(RuryTerenTest, APipeEnteringAManholeThroughAnOpeningPastItsWallStopsAtTheNode) {
  odcinek& o = profil();
  wezel& n = o.wezly[1];
  n.obiekt = "sump";
  n.wez = "S1";
  mat_studzienka st;
  st.adds.wezly = "S1";
  st.bottom_ordinate = 99000;
  st.height_all = 1000;  // the chamber ends at 99.4, under the invert of 99.5
  st.cover_height = 200;
  st.cone_height = 400;
  st.diameter = 1000;
  st.cover_diameter = 600;
  st.cover_distance_from_border = 700;  // the opening starts 0.2 m past the left wall
  p.biezacy_projekt.studzienki_projektu = {st};
  // The stop-short distance is -0.2 m; the side view draws the chamber from
  // where its pipes stop, so the pipe ends at the node instead of 0.2 m past it.
  const auto k1 = warstwa(rysuj(), "k1");
  const double u = n.jedn_na_metr;
  ASSERT_FALSE(k1.empty());
  double dalej = 0;
  for (const Encja& k : k1) dalej = std::max({dalej, k.x1, k.x2});
  EXPECT_NEAR(dalej, 20 * u, 1e-6);
}

TEST_F(RuryTerenTest, ATerrainPointBetweenNodesWritesItsValueThePipeOrdinateAndTheChainage) {
  odcinek& o = profil();
  rzedne_npm r;
  r.linia = 0;
  r.wezel_id = 1;
  r.odleglosc = 10;
  r.para = {101.7, 101.7};
  o.rzedne.push_back(r);
  rzedne_npm r2 = r;
  r2.odleglosc = 5;
  r2.para = {101.9, 101.6};  // a step: both values go into the table
  o.rzedne.push_back(r2);
  wiersze({"teren", "dno", "odleglosc"});
  const char s = p.ustawienia_modelu.forma.separator;
  const auto teksty = [&](bool rzedna) {
    std::vector<std::string> t;
    for (const Encja& x : rysuj([&](UstawieniaProfilu& u) { u.rzedna_przy_dodatkowej = rzedna; }))
      if (x.typ == "TEXT") t.push_back(x.tekst);
    return t;
  };
  const auto jest = [](const std::vector<std::string>& t, const std::string& v) {
    return std::find(t.begin(), t.end(), v) != t.end();
  };
  std::vector<std::string> t = teksty(false);
  EXPECT_TRUE(jest(t, format_fixed(101.7, 2, s)));
  EXPECT_TRUE(jest(t, format_fixed(101.9, 2, s)));
  EXPECT_TRUE(jest(t, format_fixed(101.6, 2, s)));
  EXPECT_TRUE(jest(t, format_fixed(10, 2, s)));
  EXPECT_FALSE(jest(t, format_fixed(99.75, 2, s)));
  t = teksty(true);
  EXPECT_TRUE(jest(t, format_fixed(99.75, 2, s)));  // the invert halfway along the section
}

// A terrain point of two values between nodes writes a depth for each side,
// left and right of its tick, as it writes the two terrain values.
TEST_F(RuryTerenTest, ATerrainPointOfTwoValuesWritesBothDepths) {
  odcinek& o = profil();
  rzedne_npm r;
  r.linia = 0;
  r.wezel_id = 1;
  r.odleglosc = 4;  // the invert there is 99.9
  r.para = {101.9, 101.6};
  o.rzedne.push_back(r);
  wiersze({"teren", "zaglebienie"});
  const char s = p.ustawienia_modelu.forma.separator;
  const std::vector<Encja> e = rysuj([](UstawieniaProfilu& u) { u.zaglebienie_przy_dodatkowej = true; });
  const double x = 4 * o.wezly[0].jedn_na_metr;
  std::map<std::string, double> przy_punkcie;  // text -> x, of the texts within 5 mm of the point
  for (const Encja& t : e)
    if (t.typ == "TEXT" && std::fabs(t.x1 - x) < 500) przy_punkcie[t.tekst] = t.x1;
  for (const auto& [lewa, prawa] : {std::pair{101.9, 101.6}, std::pair{2.0, 1.7}}) {
    const std::string l = format_fixed(lewa, 2, s), pr = format_fixed(prawa, 2, s);
    ASSERT_TRUE(przy_punkcie.contains(l)) << l;
    ASSERT_TRUE(przy_punkcie.contains(pr)) << pr;
    EXPECT_LT(przy_punkcie[l], przy_punkcie[pr]);
  }
}

}  // namespace
}  // namespace zen::profile_drawing_pipes_terrain_test

namespace zen::profile_drawing_pipes_terrain_test {
namespace {

class KomoraTest : public RuryTerenTest {};

TEST_F(KomoraTest, ATerrainDescriptionOfTheTableHatchesItsStretchByItsWordAndEntersTheLegend) {
  odcinek& o = profil();
  teren_opis d;
  d.skrot = "Ł";
  d.opis = "łąka";
  d.kreskowanie = "grunt";
  d.odleglosc = 5;
  d.dlugosc = 10;
  d.wezel_id = 1;
  o.opisy_terenu = {d};
  o.domysl_typ_kresk = 0;  // the profile itself is not hatched
  rodzaj(14).rysuj_linie = true;
  dane_pod_profil r;
  r.id = "teren_opis";
  r.tytul = "Opis terenu";
  r.pokaz = true;
  p.okno_opcji->zmienne.wiersze_tabeli.push_back(r);
  std::vector<Encja> e = rysuj();
  const double u = o.wezly[0].jedn_na_metr;
  const auto kreski = warstwa(e, "k14");
  ASSERT_FALSE(kreski.empty());
  for (const Encja& k : kreski) {
    EXPECT_GE(std::min(k.x1, k.x2), 5 * u - 1e-6);
    EXPECT_LE(std::max(k.x1, k.x2), 15 * u + 1e-6);
  }
  std::vector<std::string> legenda;
  for (const Encja& x : e)
    if (x.typ == "TEXT" && x.x1 < 0 && x.y1 > 0) legenda.push_back(x.tekst);
  legenda.erase(legenda.begin(), std::find(legenda.begin(), legenda.end(), "Legenda"));
  EXPECT_EQ(legenda, (std::vector<std::string>{"Legenda", "Opis terenu:", "   Ł - łąka"}));
  // Another word leaves the stretch bare.
  o.opisy_terenu[0].kreskowanie = "brak";
  EXPECT_TRUE(warstwa(rysuj(), "k14").empty());
}

// The row's text comes through the editor's placeholder filling, with the
// entry's index and profile.
TEST_F(KomoraTest, TheTerrainRowFillsItsTextThroughTheDescriptions) {
  struct Opisy final : OpisyElementow {
    std::string kolizji(std::string_view opis, std::uint16_t, std::uint16_t) override { return std::string(opis); }
    std::string oslonowej(std::string_view opis, std::uint16_t, std::uint16_t) override { return std::string(opis); }
    std::string terenu(std::string_view opis, std::uint16_t nr, std::uint16_t tab) override {
      return std::string(opis) + "#" + std::to_string(nr) + "/" + std::to_string(tab);
    }
  } opisy;
  odcinek& o = profil();
  teren_opis d;
  d.opis = "łąka";
  d.dlugosc = 10;
  d.wezel_id = 1;
  teren_opis skrot = d;
  skrot.skrot = "Ł";
  skrot.odleglosc = 10;
  o.opisy_terenu = {d, skrot};
  dane_pod_profil r;
  r.id = "teren_opis";
  r.tytul = "Opis terenu";
  r.pokaz = true;
  ZmienneOpcji& z = p.okno_opcji->zmienne;
  z.wiersze_tabeli.push_back(r);
  RysunekProfilu rys(p, z.wiersze_tabeli, z.definicje_linii,
                     ustawienia_profilu_z_opcji(opcje(), p.ustawienia_modelu.forma.separator));
  rys.ustaw_opisy(&opisy);
  ASSERT_TRUE(test::rysuj_z_profilem(p, rys).zapisany);
  std::vector<std::string> teksty;
  for (const Encja& x : encje_pliku(p.katalog_konfiguracji + "rysunek.dxf"))
    if (x.typ == "TEXT") teksty.push_back(x.tekst);
  EXPECT_NE(std::find(teksty.begin(), teksty.end(), "łąka#0/0"), teksty.end());
  EXPECT_NE(std::find(teksty.begin(), teksty.end(), "Ł#1/0"), teksty.end());
}

TEST_F(KomoraTest, PipeLinesTakeTheNetworkColourWithoutChangingTheLineKind) {
  odcinek& o = profil();
  o.networktype = u'k';
  rodzaj(1).kolor_linii = 3;
  const auto kolory = [&] {
    std::vector<int> k;
    for (const Encja& x : warstwa(rysuj(), "k1")) k.push_back(x.kolor);
    std::sort(k.begin(), k.end());
    k.erase(std::unique(k.begin(), k.end()), k.end());
    return k;
  };
  EXPECT_EQ(kolory(), std::vector<int>{3});
  opcje().set_item_index("rg_PipeLineColor", 2);
  EXPECT_EQ(kolory(), std::vector<int>{34});
  EXPECT_EQ(kolory(), std::vector<int>{34});  // a second drawing alike
  EXPECT_EQ(rodzaj(1).kolor_linii, 3);
  o.networktype = u'x';  // no network colour: the line kind's
  EXPECT_EQ(kolory(), std::vector<int>{3});
}

TEST_F(KomoraTest, TheChamberKindRememberedFromAManholeStartsAfreshInEveryDrawing) {
  odcinek& o = profil(3);
  const char* nazwy[] = {"S1", "S2", "S3"};
  std::vector<mat_studzienka> st(3);
  for (std::size_t i = 0; i < 3; ++i) {
    o.wezly[i].obiekt = "sump";
    o.wezly[i].wez = nazwy[i];
    st[i].adds.wezly = nazwy[i];
    st[i].bottom_ordinate = 99000;
    st[i].kind = u'r';
  }
  st[1].kind = u'n';  // a ventilation chamber after a plain manhole
  p.biezacy_projekt.studzienki_projektu = st;
  rodzaj(11).rysuj_linie = true;
  rodzaj(11).media_linii = "a";
  const auto pod_rura = [&] {
    std::vector<double> r;
    for (const double z : rzedne_na_poczatku(rysuj(), "k1"))
      if (z < 99.5) r.push_back(z);
    return r;
  };
  EXPECT_EQ(pod_rura(), (std::vector<double>{99.09, 99.2}));
  // Without the chamber the next drawing draws no such lines.
  p.biezacy_projekt.studzienki_projektu[1].kind = u'r';
  EXPECT_TRUE(pod_rura().empty());
}

TEST_F(KomoraTest, DrainageOptionsComeFromTheMainWindowAndCaptionsFromTheLanguageFile) {
  opcje().set_checked({kOknoGlowne, "cb_MarkDrainageLayersOnDrawing"}, false);
  opcje().set_text({kOknoGlowne, "e_GravelLayerHeight"}, "0.25");
  opcje().set_text({kOknoGlowne, "e_SandLayerHeight"}, "0,5");
  const UstawieniaProfilu u = ustawienia_profilu_z_opcji(opcje(), ',');
  EXPECT_FALSE(u.warstwy_drenazu);
  EXPECT_EQ(u.zwir, 0.25);
  EXPECT_EQ(u.piasek, 0.5);
  test::TempDir d;
  {
    std::ofstream f(d.file("en.lng"), std::ios::binary);
    f << "[form1]\r\nl_GravelLayerHeight=gravel\r\n";
  }
  const PodpisyWarstw w = podpisy_warstw(d.file("en.lng"));
  EXPECT_EQ(w.zwir, "gravel");
  EXPECT_EQ(w.piasek, "piasek");  // a key the file lacks keeps the Polish caption
  EXPECT_EQ(podpisy_warstw("").zwir, "żwir");
}

}  // namespace
}  // namespace zen::profile_drawing_pipes_terrain_test

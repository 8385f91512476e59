// What stands along the route: crossings (shapes, clearance marks, colours,
// table values, skip rules and colour errors), casing pipes (pieces per
// section, levels, anchors, table values) and plot boundaries with the
// chainages of terrain descriptions.
#include "annotations/ttkolizje.h"
#include "configuration/controls.h"
#include "model/column_map.h"
#include "model/ordinate_queries.h"
#include "model/recalc.h"
#include "model/warnings.h"
#include "program/draw.h"
#include "program/program.h"
#include "support/route_elements_fixture.h"

#include <fstream>
#include <sstream>

namespace zen::profile_drawing_route_elements_test {
namespace {

using test::Encja;
using test::ElementyTest;
using test::wiersz;

TEST_F(ElementyTest, CrossingShapesFollowSizeHeightAndOuterCasing) {
  struct Przypadek {
    double fi, wysokosc, szerokosc;
    std::vector<double> srednice_mm;  // the circles drawn, their diameters
    std::vector<double> prostokaty;    // bottom and top ordinate of each rectangle
  };
  const Przypadek przypadki[] = {
      {0, 0, 0, {40}, {}},                         // no size: 40 mm
      {95, 0, 0, {40}, {}},                        // a size equal to the ordinate counts as none
      {200, 0, 400, {200, 400}, {}},               // two concentric circles
      {300, 500, 0, {}, {95, 95.5}},               // a rectangle standing on its ordinate
      {300, 500, 500, {}, {95, 95.5, 94.9, 95.6}},  // and its casing, 100 mm bigger every way
  };
  for (const Przypadek& c : przypadki) {
    profil();
    p.odcinki[0].kolizje.clear();
    kolizja& k = kolizja_w(10, 95, c.fi);
    k.wysokosc = c.wysokosc;
    k.szerokosc = c.szerokosc;
    const std::vector<Encja> e = rysuj();
    std::vector<double> r;
    for (const Encja& x : wybierz(e, "INSERT", "k12")) {
      EXPECT_EQ(x.blok, "KOLIZJA");
      r.push_back(std::round(x.sy / V_ * 2000));
      EXPECT_NEAR(x.sx / hP_, x.sy / V_, 1e-9);
      EXPECT_NEAR(x.x1, X(10), 1e-6);
      EXPECT_NEAR(x.y1, Y(95 + (c.fi == 0 || c.fi == 95 ? 0.02 : c.fi / 2000)), 1e-6);
    }
    EXPECT_EQ(r, c.srednice_mm) << c.fi;
    std::vector<double> poziome;
    for (const Encja& x : wybierz(e, "LINE", "k12"))
      if (std::abs(x.y1 - x.y2) < 1e-9) poziome.push_back(std::round((x.y1 / V_ + 90) * 1000) / 1000);
    std::vector<double> oczekiwane = c.prostokaty;
    std::sort(poziome.begin(), poziome.end());
    std::sort(oczekiwane.begin(), oczekiwane.end());
    EXPECT_EQ(poziome, oczekiwane) << c.fi << " " << c.wysokosc;
  }
}

TEST_F(ElementyTest, ClearanceMovesTheMarkAndSizesTheDimension) {
  struct Przypadek {
    double H;
    bool dynamiczna;
    double y_kreski;     // ordinate of the leader
    std::string kota;    // text of the ordinate mark
    std::string wymiar;  // text of the dimension; empty for none
  };
  const Przypadek przypadki[] = {
      {0.5, false, 95, "95.00", "0.50"},   // above the pipe: down to it
      {-1, false, 95, "95.00", "1.20"},    // below: up from the bottom, grown by the size
      {-1, true, 95.2, "95.20", "1.00"},   // below, marked at its top
      {0.5, true, 95, "95.00", "0.50"},    // above: the option changes nothing
      {0, true, 95, "95.00", ""},          // touching: no dimension
  };
  opcje().set_checked("cb_CrossingOrdinate", true);
  opcje().set_checked("cb_DimensionBetweenCrossingAndPipe", true);
  for (const Przypadek& c : przypadki) {
    profil();
    p.odcinki[0].kolizje.clear();
    kolizja_w(10, 95, 200).h = c.H;
    opcje().set_checked("cb_DynamicCrossingOrdinate", c.dynamiczna);
    const std::vector<Encja> e = rysuj();
    const auto kreska = std::find_if(e.begin(), e.end(), [&](const Encja& x) {
      return x.typ == "LINE" && x.warstwa == "k7" && std::abs(x.x1 - X(10)) < 1e-6 &&
             std::abs(x.x2 - X(10.4)) < 1e-6 && x.y1 == x.y2;
    });
    ASSERT_NE(kreska, e.end()) << c.H;
    EXPECT_NEAR(kreska->y1, Y(c.y_kreski), 1e-6) << c.H;
    const Encja* kota = tekst(e, c.kota);
    ASSERT_NE(kota, nullptr) << c.H << " " << c.kota;
    // A mirrored mark writes its value under the point.
    EXPECT_EQ(kota->y1 < Y(c.y_kreski), c.dynamiczna && c.H < 0) << c.H;
    for (const char* w : {"0.50", "1.20", "1.00"})
      EXPECT_EQ(ile_tekstow(e, w), c.wymiar == w ? 1 : 0) << c.H << " " << w;
  }
}

// One clearance from the crossings editor to the drawing: round and box
// crossings above, below, touching and overlapping a DN200 pipe falling 2.5 %
// (invert 99.75 and crown 99.95 at 10 m), with and without a casing. A box
// (300 wide, 500 high) is measured from its bottom above the pipe and from its
// top below it, its bottom raised by the slope across its half width and the
// casing's wall: 0.025 x 0.15 = 0.00375, in a 500 casing 0.025 x 0.25 = 0.00625.
// The editor shows the clearance with its side and stores it (negative for an
// overlap); a drawing run stores it signed (0 for touching or overlapping) and
// dimensions it, from the crossing's top below the pipe; an overlap of the
// crossing or its casing raises the jam warning.
TEST_F(ElementyTest, CrossingClearanceFromTheEditorToTheDrawing) {
  struct Przypadek {
    const char* opis;
    double rzedna, fi, wysokosc, szerokosc;
    double h;             // hand figure: the clear distance, negative for an overlap
    const char* komorka;  // the editor's "H" cell
    char strona;
    double h_rysunku;     // what a drawing run stores
    const char* wymiar;   // the dimension's text, with the mark at the top below the pipe; "" none
    const char* kota;     // the ordinate mark's text
    bool zaklinowana;     // the jam warning
  };
  const Przypadek przypadki[] = {
      {"round above", 100.45, 200, 0, 0, 0.50, "+0,50", '+', 0.50, "0.50", "100.45", false},
      {"round below", 99.25, 200, 0, 0, 0.30, "-0,30", '-', -0.30, "0.30", "99.45", false},
      {"round touching the crown", 99.95, 200, 0, 0, 0, "0,00", '+', 0, "", "99.95", false},
      {"round overlapping by 0.10", 99.85, 200, 0, 0, -0.10, "0,00", '+', 0, "", "99.85", true},
      {"round in a casing, clear", 100.45, 200, 0, 300, 0.50, "+0,50", '+', 0.50, "0.50", "100.45", false},
      {"round whose casing overlaps", 99.98, 200, 0, 300, 0.03, "+0,03", '+', 0.03, "0.03", "99.98", true},
      {"box above", 100.45, 300, 500, 0, 0.50375, "+0,50", '+', 0.50375, "0.50", "100.45", false},
      {"box below", 98.95, 300, 500, 0, 0.29625, "-0,30", '-', -0.29625, "0.30", "99.45", false},
      {"box touching the crown", 99.94625, 300, 500, 0, 0, "0,00", '+', 0, "", "99.95", false},
      {"box touching the invert from below", 99.24625, 300, 500, 0, 0, "0,00", '-', 0, "", "99.25", false},
      {"box overlapping the crown by 0.10", 99.84625, 300, 500, 0, -0.10, "0,00", '+', 0, "", "99.85", true},
      {"box in a casing, below", 98.90, 300, 500, 500, 0.34375, "-0,34", '-', -0.34375, "0.34", "99.40", false},
      {"box whose casing touches the crown", 100.00, 300, 500, 500, 0.05625, "+0,06", '+', 0.05625, "0.06",
       "100.00", true},
  };
  opcje().set_checked("cb_CrossingOrdinate", true);
  opcje().set_checked("cb_DimensionBetweenCrossingAndPipe", true);
  opcje().set_checked("cb_DynamicCrossingOrdinate", true);
  p.okno_opcji->ustaw_separator(',');
  Ttkolizje& ed = *p.tkolizje;
  for (const Przypadek& c : przypadki) {
    odcinek& o = profil();
    o.idp = 1;
    for (wezel& w : o.wezly) w.fi = {200, 200};
    przelicz(p, 0, false, wszystkie_kolumny);
    ed.przygotuj_wezly();
    ASSERT_NEAR(rzedna_dna(p, 10, 0).x, 99.75, 1e-9);
    p.odcinki[0].kolizje.clear();
    p.lista_ostrzezen.clear();
    kolizja& k = kolizja_w(10, c.rzedna, c.fi);
    k.wysokosc = c.wysokosc;
    k.szerokosc = c.szerokosc;

    ed.odswiez_kolizje(0);
    const kolizja& z = p.odcinki[0].kolizje[0];
    EXPECT_EQ(ed.sag.cell(6, 2), c.komorka) << c.opis;
    EXPECT_NEAR(z.h, c.h, 1e-9) << c.opis;
    EXPECT_EQ(static_cast<char>(z.strona_h), c.strona) << c.opis;
    const bool ostrzezenie = std::any_of(p.lista_ostrzezen.begin(), p.lista_ostrzezen.end(),
                                         [](const error_spec& e) { return e.kind == u'l'; });
    EXPECT_EQ(ostrzezenie, c.zaklinowana) << c.opis;

    przelicz_kolizje(p, 0);
    EXPECT_NEAR(p.odcinki[0].kolizje[0].h, c.h_rysunku, 1e-9) << c.opis;
    const std::vector<Encja> e = rysuj();
    EXPECT_NE(tekst(e, c.kota), nullptr) << c.opis << " " << c.kota;
    for (const char* w : {"0.50", "0.30", "0.03", "0.34", "0.06"})
      EXPECT_EQ(ile_tekstow(e, w), std::string_view(c.wymiar) == w ? 1 : 0) << c.opis << " " << w;
  }

  // Without the mark at the top, a crossing below is dimensioned from its
  // bottom: a box by its height, not its width.
  opcje().set_checked("cb_DynamicCrossingOrdinate", false);
  profil();
  for (wezel& w : p.odcinki[0].wezly) w.fi = {200, 200};
  p.odcinki[0].kolizje.clear();
  kolizja_w(10, 98.95, 300).wysokosc = 500;
  przelicz(p, 0, false, wszystkie_kolumny);
  przelicz_kolizje(p, 0);
  const std::vector<Encja> e = rysuj();
  EXPECT_EQ(ile_tekstow(e, "0.80"), 1);  // 0.29625 + 0.5
  EXPECT_NE(tekst(e, "98.95"), nullptr);
}

TEST_F(ElementyTest, CrossingDescriptionColourAndTableValues) {
  opcje().set_checked("cb_CrossingsColorByMediumType", true);
  opcje().set_checked("cb_CrossingPipeDepth", true);
  GridCells& m = opcje().grid("sag_CrossingsFonts");
  m.set_row_count(3);
  m.set_cell(0, 1, "Woda");
  m.set_cell(1, 1, "¨");
  m.set_cell(2, 1, "5");
  m.set_cell(0, 2, "GAZ");
  m.set_cell(1, 2, "ţ");  // existing crossings only
  m.set_cell(2, 2, "3");
  struct Przypadek {
    std::string medium;
    bool projektowana;
    int kolor;
  };
  const Przypadek przypadki[] = {
      {"gaz", false, 3}, {"gaz", true, 12}, {"woda", true, 5}, {"prąd", false, 11}, {"prąd", true, 12}};
  for (const Przypadek& c : przypadki) {
    profil();
    p.odcinki[0].kolizje.clear();
    p.odcinki[0].wezly[1].ter = p.odcinki[0].wezly[1].ter_obl = {102.5, 102.5};
    kolizja& k = kolizja_w(10, 95, 200);
    k.medium = c.medium;
    k.projektowana = c.projektowana;
    const std::vector<Encja> e = rysuj();
    const Encja* opis = tekst(e, "K1");
    ASSERT_NE(opis, nullptr);
    EXPECT_EQ(opis->kolor, c.kolor) << c.medium << c.projektowana;
    // Chainage, invert and depth under it, in the crossing's colour.
    for (const char* v : {"10.00", "99.75", "2.50"}) {
      const Encja* t = tekst(e, v);
      ASSERT_NE(t, nullptr) << v;
      EXPECT_EQ(t->kolor, c.kolor) << v;
    }
  }
  // The table's own colour when the option is off; a description that fills to nothing queues nothing.
  opcje().set_checked("cb_TextColorInTableLikeForType", false);
  p.odcinki[0].kolizje[0].opis.clear();
  const std::vector<Encja> e = rysuj();
  EXPECT_EQ(tekst(e, "10.00")->kolor, 14);
  EXPECT_EQ(ile_tekstow(e, "K1"), 0);
}

TEST_F(ElementyTest, CrossingsOutsideUnlinkedOrHiddenAreSkippedAndRemovalIsCrossed) {
  profil();
  kolizja_w(10, 95, 200).do_usuniecia = 1;
  kolizja_w(50, 95, 200);        // beyond the last node
  kolizja_w(5, 95, 200).wezel_id = 0;
  std::vector<Encja> e = rysuj();
  ASSERT_EQ(wybierz(e, "INSERT", "k12").size(), 1u);
  EXPECT_EQ(ile_tekstow(e, "K1"), 1);
  EXPECT_EQ(ile_tekstow(e, "K2") + ile_tekstow(e, "K3"), 0);
  // The removal cross meets at the centre and reaches a radius past the shape.
  long krzyz = 0;
  for (const Encja& x : wybierz(e, "LINE", "k7"))
    if (std::abs(std::min(x.x1, x.x2) - X(10) + 0.1 * hP_) < 1e-6 && std::abs(std::max(x.x1, x.x2) - X(10) - 0.1 * hP_) < 1e-6) {
      EXPECT_NEAR(std::min(x.y1, x.y2), Y(94.9), 1e-6);
      EXPECT_NEAR(std::max(x.y1, x.y2), Y(95.3), 1e-6);
      ++krzyz;
    }
  EXPECT_EQ(krzyz, 2);
  opcje().set_checked({kOknoGlowne, "tb_HideCrossing"}, true);
  e = rysuj();
  EXPECT_TRUE(wybierz(e, "INSERT").empty());
  EXPECT_EQ(ile_tekstow(e, "K1"), 0);
}

TEST_F(ElementyTest, AnUnreadableColourStopsTheDrawingNamingProfileAndEntry) {
  profil();
  p.odcinki[0].nazwa = "Kanał";
  kolizja_w(10, 95, 200);
  ASSERT_TRUE(rysuj_wynik().zapisany);
  const std::string plik = p.katalog_konfiguracji + "rysunek.dxf";
  const auto tresc = [&] {
    std::ifstream in(plik, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const std::string przed = tresc();
  struct Przypadek {
    const char* wiersz_kol;  // the t_kol colour cell
    const char* medium_kol;  // the medium's colour cell
    const char* w_bledzie;
  };
  const Przypadek przypadki[] = {{"x1", "3", "sag_Fonts (2, 4)"}, {"257", "3", "sag_Fonts (2, 4)"},
                                 {"11", "abc", "sag_CrossingsFonts (2, 1)"}, {"11", "-1", "sag_CrossingsFonts (2, 1)"}};
  opcje().set_checked("cb_CrossingsColorByMediumType", true);
  GridCells& m = opcje().grid("sag_CrossingsFonts");
  m.set_cell(0, 1, "gaz");
  for (const Przypadek& c : przypadki) {
    opcje().grid("sag_Fonts").set_cell(2, 4, c.wiersz_kol);
    m.set_cell(2, 1, c.medium_kol);
    const WynikRysunku w = rysuj_wynik();
    EXPECT_FALSE(w.zapisany);
    for (const char* s : {"Profil 1", "Kanał", "kolizja 1", c.w_bledzie})
      EXPECT_NE(w.blad.find(s), std::string::npos) << w.blad;
    EXPECT_EQ(tresc(), przed);
  }
}

// 256 is "by layer", which the colour picker offers for the text kinds: the
// crossing's texts take it in the profile and in the schematic alike, and the
// drawing is made.
TEST_F(ElementyTest, AColourByLayerDrawsTheCrossingsTextsInTheirLayersColour) {
  profil();
  kolizja_w(10, 95, 200);
  opcje().grid("sag_Fonts").set_cell(2, 4, "256");
  const std::vector<Encja> e = rysuj();
  const Encja* opis = tekst(e, "K1");
  ASSERT_NE(opis, nullptr);
  EXPECT_EQ(opis->kolor, 256);
  const WynikRysunku schemat = rysuj_projekt(p, "out", WidokRysunku::schemat);
  EXPECT_TRUE(schemat.zapisany) << schemat.blad;
}

TEST_F(ElementyTest, CasingPipesFollowThePipeSectionBySection) {
  struct Przypadek {
    std::uint16_t wezel;
    double odl, dlugosc;
    std::vector<std::array<double, 4>> dolne;  // chainage and invert-level of each bottom line's ends
  };
  // The bottom of a 500 mm casing around a 300 mm pipe lies 0.1 m under the invert.
  const Przypadek przypadki[] = {
      {1, 5, 10, {{5, 99.775, 15, 99.525}}},                          // inside one section
      {1, 15, -10, {{5, 99.775, 15, 99.525}}},                        // drawn backwards from its start
      {2, -5, 10, {{15, 99.525, 20, 99.4}, {20, 99.4, 25, 99.275}}},  // over a node: two pairs
      {2, 0, 5, {{20, 99.4, 25, 99.275}}},                            // starting at its node
      {1, -5, 10, {{-5, 100.025, 5, 99.775}}},                        // before the first node
      {3, 0, 5, {{40, 98.9, 45, 98.775}}},                            // beyond the last node
      {2, 15, 10, {{35, 99.025, 40, 98.9}, {40, 98.9, 45, 98.775}}},  // running past it
      {1, 5, 0, {}},                                                  // no length: no lines
  };
  for (const Przypadek& c : przypadki) {
    profil();
    p.odcinki[0].oslonowe.clear();
    oslonowa_w(c.wezel, c.odl, c.dlugosc);
    const std::vector<Encja> e = rysuj();
    std::vector<Encja> linie = wybierz(e, "LINE", "k10");
    ASSERT_EQ(linie.size(), 2 * c.dolne.size()) << c.wezel << " " << c.odl;
    std::sort(linie.begin(), linie.end(), [](const Encja& a, const Encja& b) {
      return std::tie(a.x1, a.y1) < std::tie(b.x1, b.y1);
    });
    for (std::size_t i = 0; i < c.dolne.size(); ++i) {
      const Encja& dol = linie[2 * i];
      const Encja& gora = linie[2 * i + 1];
      const auto& d = c.dolne[i];
      EXPECT_NEAR(dol.x1, X(d[0]), 1e-6) << c.wezel << " " << c.odl;
      EXPECT_NEAR(dol.y1, Y(d[1]), 1e-6) << c.wezel << " " << c.odl;
      EXPECT_NEAR(dol.x2, X(d[2]), 1e-6) << c.wezel << " " << c.odl;
      EXPECT_NEAR(dol.y2, Y(d[3]), 1e-6) << c.wezel << " " << c.odl;
      EXPECT_NEAR(gora.y1 - dol.y1, 0.5 * V_, 1e-6);
    }
  }
}

TEST_F(ElementyTest, CasingDescriptionAnchorsAndTableValues) {
  opcje().set_checked("cb_ProtTubesOrdinate", true);
  opcje().set_checked("cb_ProtTubesEndOrdinate", true);
  struct Przypadek {
    int doczep;
    double odl, dlugosc;
    double x, z;  // the anchor: chainage and level
  };
  const Przypadek przypadki[] = {
      {0, 5, 10, 5, 99.775},     // start
      {1, 5, 10, 10, 99.65},     // middle of one section
      {1, 15, 10, 20, 99.4},     // middle over a node: on the casing there
      {2, 5, 10, 15, 99.525},    // end
      {-1, 5, 10, 5, 100.275},   // none: the top at the start
  };
  for (const Przypadek& c : przypadki) {
    profil();
    p.odcinki[0].oslonowe.clear();
    oslonowa_w(1, c.odl, c.dlugosc).opis = "R1";
    opcje().set_item_index("cb_ProtectingTubesDescPlace", c.doczep);
    const std::vector<Encja> e = rysuj();
    const Encja* t = tekst(e, "R1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kolor, 13);
    // The leader of the description ends at its anchor.
    const auto lider = std::find_if(e.begin(), e.end(), [&](const Encja& x) {
      return x.typ == "LINE" && x.warstwa == "k7" && std::abs(x.x2 - X(c.x)) < 1e-6 && std::abs(x.y2 - Y(c.z)) < 1e-6;
    });
    EXPECT_NE(lider, e.end()) << c.doczep << " " << c.odl;
  }
  // Start and end chainages and the inverts there, in the casing's colour.
  p.odcinki[0].oslonowe = {};
  oslonowa_w(1, 12, 10);
  const std::vector<Encja> e = rysuj();
  for (const char* v : {"12.00", "22.00", "99.70", "99.45"}) {
    const Encja* t = tekst(e, v);
    ASSERT_NE(t, nullptr) << v;
    EXPECT_EQ(t->kolor, 13);
  }
  opcje().set_checked({kOknoGlowne, "tb_HideProtectingPipes"}, true);
  EXPECT_TRUE(wybierz(rysuj(), "LINE", "k10").empty());
}

TEST_F(ElementyTest, BoundariesStandAboveTheTerrainWithTheirArms) {
  struct Przypadek {
    double odl;
    std::string lewy, prawy;
    double y0;          // the base level, as an ordinate; NaN for the table's top
    std::size_t linie;  // lines of the boundary
  };
  const Przypadek przypadki[] = {
      {10, "", "", NAN, 1},            // only the tick
      {10, "", "dz. 2", NAN, 3},       // the right arm and barb
      {10, "dz. 1", "dz. 2", NAN, 5},  // both
      {50, "dz. 1", "", 0, 3},         // no terrain there: on the table's top
  };
  for (const Przypadek& c : przypadki) {
    profil();
    granica_opis g;
    g.wezel_id = 1;
    g.odleglosc = c.odl;
    g.opis_lewy = c.lewy;
    g.opis_prawy = c.prawy;
    p.odcinki[0].granice = {g};
    const std::vector<Encja> e = rysuj();
    const double K = 1000;  // drawing units of a sheet centimetre, in millimetres
    const double yT = std::isnan(c.y0) ? Y(101.75) + 0.8 * K : 0;
    std::vector<Encja> linie;
    for (const Encja& x : wybierz(e, "LINE", "k7"))
      if (std::abs(x.x1 - X(c.odl)) < 0.5 * K && (std::abs(x.y1 - yT) < 1e-6 || std::abs(x.y1 - yT + 0.05 * K) < 1e-6))
        linie.push_back(x);
    EXPECT_EQ(linie.size(), c.linie) << c.odl << c.lewy << c.prawy;
    const auto tick = std::find_if(linie.begin(), linie.end(), [&](const Encja& x) {
      return x.x1 == x.x2 && std::abs(x.y2 - x.y1 - K) < 1e-6;
    });
    EXPECT_NE(tick, linie.end());
    for (const std::string& t : {c.lewy, c.prawy})
      if (!t.empty()) {
        EXPECT_EQ(ile_tekstow(e, t), 1);
      }
    EXPECT_EQ(tekst(e, format_fixed(c.odl, 2, '.'))->kolor, 14);
  }
  opcje().set_checked({kOknoGlowne, "tb_HideBoundaryDesc"}, true);
  EXPECT_EQ(ile_tekstow(rysuj(), "dz. 1"), 0);
}

TEST_F(ElementyTest, TerrainDescriptionsWriteTheirTwoChainages) {
  p.okno_opcji->zmienne.wiersze_tabeli.push_back(wiersz("teren_opis"));
  struct Przypadek {
    double odl, dlugosc;
    std::vector<std::string> wartosci;
  };
  const Przypadek przypadki[] = {{5, 10, {"5.00", "15.00"}}, {15, -10, {"15.00", "5.00"}}, {5, 0, {"5.00", "5.00"}}};
  for (const Przypadek& c : przypadki) {
    profil();
    teren_opis t;
    t.wezel_id = 1;
    t.odleglosc = c.odl;
    t.dlugosc = c.dlugosc;
    t.opis = "łąka";
    p.odcinki[0].opisy_terenu = {t};
    const std::vector<Encja> e = rysuj();
    for (const std::string& v : c.wartosci) EXPECT_GE(ile_tekstow(e, v), 1) << v;
    EXPECT_EQ(ile_tekstow(e, c.wartosci[0]), c.wartosci[0] == c.wartosci[1] ? 2 : 1);
  }
}

}  // namespace
}  // namespace zen::profile_drawing_route_elements_test

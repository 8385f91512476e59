// The cross-section and manhole views on the written drawing: the trench's
// layers, walls, level and terrain lines, the pipes seen end-on, the object
// the section cuts, the width dimension and the title block.
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/descriptions.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/title_block.h"
#include "program/draw.h"
#include "support/dxf_entities.h"
#include "support/profile_builder.h"
#include "support/profile_drawing_run.h"
#include "symbols/cross_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

namespace zen::symbols_cross_section_test {
namespace {

using test::Encja;

// Drawing factors of these tests: millimetres, horizontal 1:20, vertical 1:10.
constexpr double k = 1000, H = 5000, V = 10000, X0 = -7 * k;

class PrzekrojTest : public test::RysunekTest {
protected:
  void SetUp() override {
    test::RysunekTest::SetUp();
    auto& skale = opcje().grid("sag_DrawingProperties");
    skale.set_cell(2, 1, "20");
    skale.set_cell(2, 2, "10");
    for (linia_def& l : z().definicje_linii) {
      l.media_linii = "a";
      l.rysuj_linie = true;
    }
    z().wysokosc_podsypki = z().wysokosc_obsypki = 0;
    odcinek& o = test::trzy_wezly_ze_spadkiem(p);
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
      o.wezly[i].wez = "S" + std::to_string(i + 1);
      o.wezly[i].fi = {160, 160};
      o.wezly[i].szer = {1.2, 0.8};
    }
    const Metryka& m = p.Form1->ts_InfoTable.metryka;
    Y0 = (m.last_busy("max_b") - m.last_busy("min_t")) / 25.0 * k + 3 * k;
  }
  ZmienneOpcji& z() { return p.okno_opcji->zmienne; }
  OptionStore& opcje() { return p.okno_opcji->kontrolki; }
  odcinek& o() { return p.odcinki[0]; }
  char sep() const { return p.ustawienia_modelu.forma.separator; }
  std::string liczba(double v) const { return format_fixed(v, 2, sep()); }

  // Cross-section "A" at `odl` m from node index `wez`; the view asks for index `idx`.
  std::vector<Encja> przekroj(std::size_t wez, double odl, int idx = 0) {
    zen::przekroj e;
    e.nazwa = "A";
    e.wezel_id = o().wezly[wez].id;
    e.odleglosc = odl;
    o().przekroje = {e};
    return rysuj(WidokRysunku::przekroj, idx);
  }
  std::vector<Encja> rysuj(WidokRysunku widok, int idx) {
    p.indeks_widoku = idx;
    const WynikRysunku w = rysuj_projekt(p, "out", widok);
    EXPECT_TRUE(w.zapisany) << w.blad;
    return test::encje_pliku(plik());
  }
  std::string plik() const { return p.katalog_konfiguracji + "rysunek.dxf"; }
  // A project manhole of `fi` mm at node index `wez`, bound by its name.
  void studzienka(std::size_t wez, std::uint16_t fi = 1000) {
    o().wezly[wez].obiekt = "sump";
    mat_studzienka m;
    m.adds.wezly = o().wezly[wez].wez;
    m.kind = u's';
    m.diameter = fi;
    m.thickness = 1000;
    dopisz_link(m.inlets, o().idp, o().wezly[wez].id);
    p.biezacy_projekt.studzienki_projektu.push_back(m);
  }

  static std::vector<Encja> tylko(const std::vector<Encja>& e, std::string_view typ, std::string_view warstwa = {}) {
    std::vector<Encja> r;
    for (const Encja& x : e)
      if (x.typ == typ && (warstwa.empty() || x.warstwa == warstwa)) r.push_back(x);
    return r;
  }
  static std::vector<std::string> teksty(const std::vector<Encja>& e) {
    std::vector<std::string> r;
    for (const Encja& x : e)
      if (x.typ == "TEXT") r.push_back(x.tekst);
    return r;
  }
  static bool ma_tekst(const std::vector<Encja>& e, std::string_view t) {
    const auto v = teksty(e);
    return std::find(v.begin(), v.end(), t) != v.end();
  }
  static bool blisko(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); }
  static bool jest_linia(const std::vector<Encja>& e, std::string_view warstwa, double x1, double y1, double x2,
                         double y2) {
    return std::any_of(e.begin(), e.end(), [&](const Encja& l) {
      return l.typ == "LINE" && l.warstwa == warstwa &&
             ((blisko(l.x1, x1) && blisko(l.y1, y1) && blisko(l.x2, x2) && blisko(l.y2, y2)) ||
              (blisko(l.x1, x2) && blisko(l.y1, y2) && blisko(l.x2, x1) && blisko(l.y2, y1)));
    });
  }
  // The pipes seen end-on: "KOLIZJA" inserts, as (centre y, diameter mm).
  static std::vector<std::pair<double, double>> rury(const std::vector<Encja>& e) {
    std::vector<std::pair<double, double>> r;
    for (const Encja& x : e)
      if (x.typ == "INSERT" && x.blok == "KOLIZJA") {
        EXPECT_NEAR(x.x1, X0, 1e-6);
        EXPECT_NEAR(x.sx / H, x.sy / V, 1e-9);
        r.emplace_back(x.y1, x.sy / V * 2000);
      }
    return r;
  }

  double Y0 = 0;
};

TEST_F(PrzekrojTest, AnOrdinaryTrenchStacksBeddingSidefillAndSubsoilUnderTheTerrain) {
  // Section 4 m after the middle node: invert 99.40, terrain 101.40, depth 2 m there.
  struct Przypadek {
    double Hp, Ho, fi;
    std::vector<std::pair<const char*, double>> warstwy;  // label, thickness (m)
    double rura;                                          // invert above Y0, m
  };
  const Przypadek przypadki[] = {
      {0, 0, 160, {{"obsypka", 0.16}, {"grunt rodzimy", 1.84}}, 0},
      {0.1, 0.2, 160, {{"podsypka", 0.1}, {"obsypka", 0.36}, {"grunt rodzimy", 1.64}}, 0.1},
      {0, 0, 300, {{"obsypka", 0.3}, {"grunt rodzimy", 1.7}}, 0},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.Hp * 100 + c.Ho * 10);
    z().wysokosc_podsypki = c.Hp;
    z().wysokosc_obsypki = c.Ho;
    opcje().set_text("e_PipeDescription", "@d");
    for (wezel& n : o().wezly) n.fi = {c.fi, c.fi};
    const auto e = przekroj(1, 4);
    // One pipe, its invert on the bedding.
    const auto r = rury(e);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(r[0].first, Y0 + c.rura * V + c.fi / 2000 * V, 1e-6);
    EXPECT_NEAR(r[0].second, c.fi, 1e-9);
    // Each layer: its label, its thickness dimension, its level line at its
    // bottom between the walls, which widen from 0.8 m to 1.2 m over the depth.
    const double D = 2 + c.Hp;
    const auto pol = [&](double a) { return 0.4 + 0.2 * a / D; };
    double a = 0;
    for (const auto& [nazwa, t] : c.warstwy) {
      SCOPED_TRACE(nazwa);
      EXPECT_TRUE(ma_tekst(e, nazwa));
      EXPECT_TRUE(ma_tekst(e, liczba(t)));
      const std::string warstwa = std::string_view(nazwa) == "grunt rodzimy" ? "k0" : std::string_view(nazwa) == "obsypka" ? "k1" : "k2";
      EXPECT_TRUE(jest_linia(e, warstwa, X0 - pol(a) * H, Y0 + a * V, X0 + pol(a) * H, Y0 + a * V));
      EXPECT_TRUE(jest_linia(e, warstwa, X0 - pol(a) * H, Y0 + a * V, X0 - pol(a + t) * H, Y0 + (a + t) * V));
      EXPECT_TRUE(jest_linia(e, warstwa, X0 + pol(a) * H, Y0 + a * V, X0 + pol(a + t) * H, Y0 + (a + t) * V));
      a += t;
    }
    // The terrain 0.5 cm past the walls with its ordinate; the bottom width under the trench.
    EXPECT_TRUE(jest_linia(e, "k0", X0 - pol(a) * H - 0.5 * k, Y0 + a * V, X0 + pol(a) * H + 0.5 * k, Y0 + a * V));
    EXPECT_TRUE(ma_tekst(e, liczba(101.4) + " " + z().jednostki_kolumn[0]));
    EXPECT_TRUE(ma_tekst(e, "teren istniejący"));
    EXPECT_FALSE(ma_tekst(e, "teren projektowany"));
    EXPECT_TRUE(ma_tekst(e, liczba(0.8)));
    // The pipe's description from the section's node.
    EXPECT_TRUE(ma_tekst(e, format_real(c.fi, sep())));
  }
}

TEST_F(PrzekrojTest, ANegativeSubsoilHasNoDimensionAndNoLabel) {
  for (wezel& n : o().wezly) n.ter = n.ter_obl = n.terp = n.terp_obl = {n.dno.s1 + 0.1, n.dno.s1 + 0.1};
  for (wezel& n : o().wezly) n.fi = {300, 300};
  const auto e = przekroj(1, 4);
  EXPECT_TRUE(ma_tekst(e, "obsypka"));
  EXPECT_FALSE(ma_tekst(e, "grunt rodzimy"));
  EXPECT_FALSE(ma_tekst(e, liczba(0.2)));
  EXPECT_FALSE(ma_tekst(e, liczba(-0.2)));
}

TEST_F(PrzekrojTest, EqualWidthsOrNoDepthGiveVerticalWalls) {
  struct Przypadek {
    dwie_wart szer;
    bool bez_glebokosci;
    double pol;
  };
  for (const Przypadek& c : {Przypadek{{1, 1}, false, 0.5}, Przypadek{{1.2, 0.8}, true, 0.4}}) {
    for (wezel& n : o().wezly) {
      n.szer = c.szer;
      if (c.bez_glebokosci) n.ter = n.ter_obl = n.terp = n.terp_obl = n.dno;
    }
    const auto e = przekroj(1, 4);
    // The sidefill's walls stand straight at the half-width.
    EXPECT_TRUE(jest_linia(e, "k1", X0 - c.pol * H, Y0, X0 - c.pol * H, Y0 + 0.16 * V)) << c.pol;
    EXPECT_TRUE(jest_linia(e, "k1", X0 + c.pol * H, Y0, X0 + c.pol * H, Y0 + 0.16 * V)) << c.pol;
  }
}

TEST_F(PrzekrojTest, TheDesignTerrainIsShownOnlyWhereItDiffersAndRaisesAnEmbankment) {
  auto e = przekroj(1, 4);
  EXPECT_FALSE(ma_tekst(e, "teren projektowany"));
  EXPECT_TRUE(tylko(e, "LINE", "k8").empty());
  // Half a metre of fill: the design terrain with its ordinate and two slopes at 1:1.
  for (wezel& n : o().wezly) n.terp = n.terp_obl = {n.ter.s1 + 0.5, n.ter.s1 + 0.5};
  opcje().set_checked("cb_Slope", true);
  z().nasyp_ze_zboczem = true;
  z().nachylenie_nasypu = 1;
  e = przekroj(1, 4);
  EXPECT_TRUE(ma_tekst(e, "teren projektowany"));
  EXPECT_TRUE(ma_tekst(e, liczba(101.9) + " " + z().jednostki_kolumn[0]));
  const double y = Y0 + 2.5 * V, xl = X0 - 0.6 * H, xp = X0 + 0.6 * H;
  EXPECT_TRUE(jest_linia(e, "k8", xl, y, xl - 0.5 * H, y - 0.02 * V - 0.5 * V));
  EXPECT_TRUE(jest_linia(e, "k8", xp, y, xp + 0.5 * H, y - 0.02 * V - 0.5 * V));
  // A draining section keeps its left slope and leaves out the right one.
  o().wezly[1].obiekt = "sl-rr 4";
  o().wezly[2].obiekt = "sl-rbou 4";
  ASSERT_TRUE(czy_jest_drenaz(p, 0, 1));
  e = przekroj(1, 4);
  int lewe = 0, prawe = 0;
  for (const Encja& l : tylko(e, "LINE", "k8")) {
    if (blisko(l.y1, l.y2)) continue;  // the terrain line itself
    (std::max(l.x1, l.x2) <= X0 ? lewe : prawe) += 1;
  }
  EXPECT_EQ(lewe, 1);
  EXPECT_EQ(prawe, 0);
}

TEST_F(PrzekrojTest, TheSectionCutsTheNearerManholeOnlyWhereItPassesThroughIt) {
  // Manholes of 1000 mm at the middle and the last node; pipes of 160 and 200 mm after them.
  studzienka(1);
  o().wezly[1].fi = {160, 160};
  o().wezly[2].fi = {200, 200};
  struct Przypadek {
    const char* opis;
    std::size_t wez;
    double odl;
    bool ciety;
    double fi;  // the trench's pipe when not cut
  };
  const Przypadek przypadki[] = {
      {"5 m after the manhole: d = 4.5, the trench", 1, 5, false, 160},
      {"0.3 m after it: d = -0.2, the manhole", 1, 0.3, true, 0},
      {"0.3 m before it, from the first node: the manhole", 0, 19.7, true, 0},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.opis);
    const auto e = przekroj(c.wez, c.odl);
    EXPECT_EQ(!tylko(e, "LINE", "k11").empty(), c.ciety);
    EXPECT_EQ(ma_tekst(e, "obsypka"), !c.ciety);
    if (c.ciety) {
      // The manhole's width with its walls: 1 m + 2 x 0.1 m.
      EXPECT_TRUE(ma_tekst(e, liczba(1.2)));
    } else {
      const auto r = rury(e);
      ASSERT_EQ(r.size(), 1u);
      EXPECT_NEAR(r[0].second, c.fi, 1e-9);
    }
  }
}

TEST_F(PrzekrojTest, OfTwoManholesAtEqualDistancesTheStartNodesIsTakenAndTheNextOneIsNotCut) {
  studzienka(1);
  studzienka(2);
  o().wezly[1].fi = {160, 160};
  o().wezly[2].fi = {200, 200};
  o().wezly[1].szer = {1.5, 1.5};
  o().wezly[2].szer = {0.6, 0.6};
  opcje().set_text("e_PipeDescription", "@d");
  // Midway (30 m): both walls 9.5 m away, the start node's manhole chosen.
  auto e = przekroj(1, 10);
  ASSERT_EQ(rury(e).size(), 1u);
  EXPECT_NEAR(rury(e)[0].second, 160, 1e-9);
  // At 31 m the next node's is nearer, not cut: its pipe, but the widths and
  // the description of the section's own node.
  e = przekroj(1, 11);
  ASSERT_EQ(rury(e).size(), 1u);
  EXPECT_NEAR(rury(e)[0].second, 200, 1e-9);
  EXPECT_TRUE(tylko(e, "LINE", "k11").empty());
  EXPECT_TRUE(ma_tekst(e, liczba(1.5)));
  EXPECT_TRUE(ma_tekst(e, uzupelnij_opis(p, "@d", 1, 0, 11, false, false, sep())));
  EXPECT_FALSE(ma_tekst(e, "200"));
}

TEST_F(PrzekrojTest, AnInspectionChamberWithoutADiameterIsCutWhereTheSectionPassesWithinATenthOfAMetreOfItsNode) {
  // Nodes at 0, 20 and 40 m; the chamber's 0.2 m default gives 0.1 m either side.
  struct Przypadek {
    const char* opis;
    std::size_t komora, wez;  // the chamber's node, the section's linked node
    double odl;
    bool ciety;
  };
  const Przypadek przypadki[] = {
      {"0.1 m after its node", 1, 1, 0.1, true},
      {"0.11 m after it", 1, 1, 0.11, false},
      {"at its node", 1, 1, 0, true},
      {"0.1 m before its node", 1, 1, -0.1, true},
      {"0.11 m before it", 1, 1, -0.11, false},
      {"0.05 m before it, linked to the node before", 1, 0, 19.95, true},
      {"0.2 m before it, linked to the node before", 1, 0, 19.8, false},
      {"at the last node", 2, 2, 0, true},
      {"0.05 m before the last node", 2, 2, -0.05, true},
      {"0.05 m before the last node, linked to the node before", 2, 1, 19.95, true},
      {"0.05 m before the next node, 19.95 m from the chamber", 1, 2, -0.05, false},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.opis);
    for (wezel& w : o().wezly) w.obiekt.clear();
    o().wezly[c.komora].obiekt = "rewizyjna";
    const auto e = przekroj(c.wez, c.odl);
    EXPECT_EQ(ma_tekst(e, liczba(0.2)), c.ciety);
    EXPECT_EQ(ma_tekst(e, "obsypka"), !c.ciety);
    EXPECT_EQ(!tylko(e, "LINE", "k11").empty(), c.ciety);
  }
}

TEST_F(PrzekrojTest, ASandFilterHasBothDrainsAndAFixedSandLayerThatNeverReachesTheSettings) {
  o().wezly[1].obiekt = "sl-rr 4";
  o().wezly[2].obiekt = "sl-rcolv 4";
  ASSERT_TRUE(czy_jest_drenaz(p, 0, 1));
  z().wysokosc_warstwy_piasku = 0.4;
  opcje().set_text({kOknoGlowne, "e_SandLayerHeight"}, "0,40");
  const ZmienneOpcji przed = z();
  const std::string ini = p.katalog_konfiguracji + "zentaril.ini";
  const auto bajty = [](const std::string& plik) {
    std::ifstream in(plik, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  // The drawing remembers its unit in the settings file once; that is no change of the sand layer.
  rysuj(WidokRysunku::profil, -1);
  const std::string ini_przed = bajty(ini);
  const auto e = przekroj(1, 4);
  const std::string rysunek = bajty(plik());
  for (const char* nazwa : {"folia", "żwir gran. 20-40 mm", "geowłóknina", "piasek"})
    EXPECT_TRUE(ma_tekst(e, nazwa)) << nazwa;
  EXPECT_FALSE(ma_tekst(e, "obsypka"));
  EXPECT_TRUE(ma_tekst(e, liczba(0.7)));
  EXPECT_FALSE(ma_tekst(e, liczba(0.4)));
  // The collecting drain at the bottom, the distribution drain on 0.15 m of
  // gravel, 0.7 m of sand and 0.3 m of gravel.
  const auto r = rury(e);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NEAR(r[0].first, Y0 + 0.08 * V, 1e-6);
  EXPECT_NEAR(r[1].first, Y0 + (0.15 + 0.7 + 0.3 - 0.16 + 0.08) * V, 1e-6);
  // Drawn again: the same bytes; the settings and the options as they were.
  przekroj(1, 4);
  EXPECT_EQ(bajty(plik()), rysunek);
  EXPECT_EQ(z(), przed);
  EXPECT_EQ(opcje().text({kOknoGlowne, "e_SandLayerHeight"}), "0,40");
  EXPECT_EQ(bajty(ini), ini_przed);
}

TEST_F(PrzekrojTest, ADrainageBedWithoutSandBeforeAClosingChamberHasNoSandLayer) {
  o().wezly[1].obiekt = "sl-rr 4";
  o().wezly[2].obiekt = "sl-rbou 4";
  ASSERT_TRUE(czy_jest_drenaz(p, 0, 1));
  z().wysokosc_warstwy_piasku = 0;
  const auto e = przekroj(1, 4);
  EXPECT_FALSE(ma_tekst(e, "piasek"));
  EXPECT_FALSE(ma_tekst(e, "folia"));
  EXPECT_TRUE(ma_tekst(e, "żwir gran. 20-40 mm"));
  EXPECT_TRUE(ma_tekst(e, "geowłóknina"));
  EXPECT_EQ(rury(e).size(), 1u);
}

TEST_F(PrzekrojTest, TheManholeViewDrawsItsManholeWithOneOrTwoPipes) {
  studzienka(1);
  // With a title block 2 cm high the manhole's bottom stands on the raised base line too.
  pole_metryki pole;
  pole.top = 20;
  pole.height = 50;
  p.Form1->ts_InfoTable.metryka.dodaj(pole);
  Y0 = 5 * k;
  struct Przypadek {
    dwie_wart dno;
    std::size_t rury;
  };
  for (const Przypadek& c : {Przypadek{{99.5, 99.5}, 1}, Przypadek{{99.5, 99.4}, 2}}) {
    o().wezly[1].dno = c.dno;
    const auto e = rysuj(WidokRysunku::studzienka, 0);
    EXPECT_TRUE(jest_linia(e, "k11", X0 - 0.5 * H, Y0, X0 + 0.5 * H, Y0));
    EXPECT_EQ(rury(e).size(), c.rury);
    EXPECT_EQ(p.biezacy_odcinek, 0);
  }
}

TEST_F(PrzekrojTest, AnEmptyPipeDescriptionDrawsThePipesWithoutLeadersOrTexts) {
  opcje().set_text("e_PipeDescription", "");
  const auto e = przekroj(1, 4);
  EXPECT_EQ(rury(e).size(), 1u);
  for (const Encja& l : tylko(e, "LINE", "k7")) EXPECT_FALSE(blisko(l.x2, X0 - 0.1 * k) && blisko(l.y1, l.y2));
  opcje().set_text("e_PipeDescription", "@d");
  EXPECT_TRUE(jest_linia(przekroj(1, 4), "k7", X0 - 0.5 * 1.2 * H - 6 * k, Y0, X0 - 0.1 * k, Y0));
}

TEST_F(PrzekrojTest, TheTitleBlockStandsAloneWithoutASectionAndIsLeftOutWhenSwitchedOff) {
  // One box 2 cm high: the section's base line stands 2 cm higher.
  pole_metryki pole;
  pole.top = 20;
  pole.height = 50;
  pole.width = 200;
  pole.linie = {"PROJEKT"};
  p.Form1->ts_InfoTable.metryka.dodaj(pole);
  Y0 = 5 * k;
  const auto poziome_metryki = [&](const std::vector<Encja>& e, double y) {
    return std::count_if(e.begin(), e.end(), [&](const Encja& l) {
      return l.typ == "LINE" && l.warstwa == "k6" && blisko(l.y1, y) && blisko(l.y2, y);
    });
  };
  const auto z_sekcja = przekroj(1, 4);
  EXPECT_NEAR(rury(z_sekcja)[0].first, Y0 + 0.08 * V, 1e-6);
  const std::size_t metryka = tylko(z_sekcja, "LINE", "k6").size();
  EXPECT_EQ(metryka, 4u);
  EXPECT_TRUE(ma_tekst(z_sekcja, "PROJEKT"));
  // Its top 0.5 cm under the width dimension.
  EXPECT_EQ(poziome_metryki(z_sekcja, Y0 - 1.3 * k), 1);
  // An index past the list, or none: only the title block, hanging from 0.
  for (int idx : {1, -1}) {
    const auto e = przekroj(1, 4, idx);
    EXPECT_TRUE(rury(e).empty()) << idx;
    EXPECT_TRUE(tylko(e, "LINE", "k0").empty()) << idx;
    EXPECT_EQ(tylko(e, "LINE", "k6").size(), metryka) << idx;
    EXPECT_EQ(poziome_metryki(e, -0.5 * k), 1) << idx;
  }
  // A manhole whose link names no node: the title block and the message.
  studzienka(1);
  p.biezacy_projekt.studzienki_projektu[0].adds.wezly = "X";
  p.biezacy_projekt.studzienki_projektu[0].inlets = "99|99\x1E";
  t.fakes.messages.asked.clear();
  auto e = rysuj(WidokRysunku::studzienka, 0);
  EXPECT_TRUE(rury(e).empty());
  EXPECT_EQ(tylko(e, "LINE", "k6").size(), metryka);
  ASSERT_FALSE(t.fakes.messages.asked.empty());
  EXPECT_NE(t.fakes.messages.asked.back().text.find("niepodłączonych"), std::string::npos);
  // Switched off: none.
  p.Form1->ts_InfoTable.a_it_WithoutInfoTable = true;
  e = przekroj(1, 4);
  EXPECT_TRUE(tylko(e, "LINE", "k6").empty());
  EXPECT_FALSE(ma_tekst(e, "PROJEKT"));
  EXPECT_EQ(rury(e).size(), 1u);
}

TEST_F(PrzekrojTest, ATankIsDrawnByItsOwnDrawerAloneOnTheBaseLine) {
  // The tank drawer's call, recorded.
  struct Zbiorniki : SymboleProfilu {
    std::vector<std::tuple<double, double, double, bool, std::uint16_t>> wywolania;
    void rysuj_osadnik(DXF_Writer&, RysunekProfilu&, double odl, double y, double kat, bool z_boku,
                       std::uint16_t wez) override {
      wywolania.emplace_back(odl, y, kat, z_boku, wez);
    }
  } zbiorniki;
  o().wezly[1].obiekt = "osadnik";
  zen::przekroj e;
  e.nazwa = "A";
  e.wezel_id = o().wezly[1].id;
  e.odleglosc = 4;
  e.odl_wezla = 20;  // no editor refreshes the list here
  o().przekroje = {e};
  UstawieniaProfilu u = ustawienia_profilu_z_opcji(opcje(), sep());
  RysunekProfilu rys(p, z().wiersze_tabeli, z().definicje_linii, u);
  rys.ustaw_symbole(&zbiorniki);
  PrzekrojRysunku przekroj(p, {WidokRysunku::przekroj, 0});
  rys.ustaw_przekroj(&przekroj);
  const WynikRysunku w = test::rysuj_z_profilem(p, rys, sep(), WidokRysunku::przekroj);
  ASSERT_TRUE(w.zapisany) << w.blad;
  ASSERT_EQ(zbiorniki.wywolania.size(), 1u);
  const auto& [odl, y, kat, z_boku, wez] = zbiorniki.wywolania[0];
  EXPECT_EQ(odl, 0);
  EXPECT_NEAR(y, (99.5 - 90) * V, 1e-6);
  EXPECT_EQ(kat, 0);
  EXPECT_TRUE(z_boku);
  EXPECT_EQ(wez, 1);
  // No layers, pipes or dimensions.
  const auto encje = test::encje_pliku(plik());
  EXPECT_TRUE(rury(encje).empty());
  EXPECT_TRUE(tylko(encje, "LINE", "k0").empty());
  EXPECT_TRUE(teksty(encje).empty());
}

}  // namespace
}  // namespace zen::symbols_cross_section_test

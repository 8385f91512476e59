// The geotechnical columns: depth from the layers and the water, where the
// column stands, the layer labels (thin layers, the middle option), the water
// level, the legend lines of the soils and an unreadable thickness.
#include "configuration/controls.h"
#include "support/route_elements_fixture.h"

namespace zen::profile_drawing_geotechnical_columns_test {
namespace {

using test::Encja;

constexpr double K = 1000;  // drawing units of a sheet centimetre, in millimetres
constexpr const char* kRs = "\x1e";

std::string lista(std::initializer_list<const char*> el) {
  std::string r;
  for (const char* e : el) r += std::string(e) + kRs;
  return r;
}

class KolumnyTest : public test::ElementyTest {
protected:
  // A cross-section at 10 m, where the terrain is 101.75 (existing and design).
  przekroj& przekroj_w(std::string grubosci, std::string skroty, std::string nazwy, double woda = -111) {
    przekroj k;
    k.wezel_id = 1;
    k.odleglosc = 10;
    k.nazwa = "P1";
    k.warstwy_wartosci = std::move(grubosci);
    k.warstwy_symbole = std::move(skroty);
    k.warstwy_nazwy = std::move(nazwy);
    k.rzedna_wykopu = woda;
    return p.odcinki[0].przekroje.emplace_back(k);
  }
  // The column's vertical line at x(10 m) on the comment layer: its bottom and top.
  std::pair<double, double> kolumna(const std::vector<Encja>& e) const {
    for (const Encja& x : e)
      if (x.typ == "LINE" && x.warstwa == "k7" && std::abs(x.x1 - X(10)) < 1e-6 && std::abs(x.x2 - X(10)) < 1e-6 &&
          x.y1 >= -1e-6)
        return {x.y1, x.y2};
    ADD_FAILURE() << "no column";
    return {0, 0};
  }
  // The heights of the ticks at layer bottoms (drawn from x_l + 0.1 K), for a mark position `xl`.
  std::vector<double> kreski(const std::vector<Encja>& e, double xl) const {
    std::vector<double> r;
    for (const Encja& x : e)
      if (x.typ == "LINE" && x.warstwa == "k7" && std::abs(x.x1 - xl - 0.1 * K) < 1e-6 &&
          std::abs(x.x2 - xl - 0.25 * K) < 1e-6)
        r.push_back(x.y1);
    return r;
  }
};

TEST_F(KolumnyTest, DepthLabelsAndMarksFollowTheLayersAndTheWater) {
  struct Przypadek {
    std::string grubosci;
    double woda;
    double D;
    std::vector<std::string> etykiety;
    double x_l;  // the marks' x from the column, in sheet cm
  };
  const Przypadek przypadki[] = {
      {lista({"0.5", "1,2"}), -111, 1.8, {"0.50 Pd", "1.70 G"}, -0.1},
      {lista({"0.4", "0.6"}), 2.5, 2.6, {"0.40 Pd", "1.00 G"}, -0.2},
      {"", -111, 1.0, {}, 0},
  };
  for (const Przypadek& c : przypadki) {
    profil();
    p.odcinki[0].przekroje.clear();
    przekroj_w(c.grubosci, lista({"Pd", "G"}), lista({"piasek drobny", "glina"}), c.woda);
    const std::vector<Encja> e = rysuj();
    const auto [dol, gora] = kolumna(e);
    EXPECT_NEAR(dol, Y(101.75) + 0.3 * K, 1e-6) << c.grubosci;  // on the terrain line
    EXPECT_NEAR(gora - dol, c.D * V_, 1e-6) << c.grubosci;
    for (const std::string& t : c.etykiety) EXPECT_EQ(ile_tekstow(e, t), 1) << t;
    EXPECT_EQ(ile_tekstow(e, "101.75"), c.etykiety.empty() ? 0 : 1);  // the ordinate at the top
    EXPECT_EQ(ile_tekstow(e, "P1"), 1);
    if (!c.etykiety.empty()) {
      const std::vector<double> k = kreski(e, X(10) + c.x_l * K);
      ASSERT_EQ(k.size(), 2u);
      // The last layer's bottom lies 0.1 m above the column's bottom (or over the water).
      EXPECT_NEAR(k[1] - dol, (c.D - (c.woda > 0 ? 1.0 : 1.7)) * V_, 1e-6);
    }
    if (c.woda > 0) {
      // The water line 2.5 m under the top, its depth and ordinate beside it.
      const auto w = std::find_if(e.begin(), e.end(), [&](const Encja& x) {
        return x.typ == "LINE" && std::abs(x.x1 - X(10) + 0.9 * K) < 1e-6 && std::abs(x.x2 - X(10)) < 1e-6;
      });
      ASSERT_NE(w, e.end());
      EXPECT_NEAR(w->y1, gora - 2.5 * V_, 1e-6);
      EXPECT_EQ(ile_tekstow(e, "2.50"), 1);
      EXPECT_EQ(ile_tekstow(e, "99.25"), 1);
    } else {
      EXPECT_EQ(ile_tekstow(e, "2.50"), 0);
    }
  }
}

TEST_F(KolumnyTest, ThinLayersAndTheMiddleOptionPlaceTheirLabels) {
  // 0.05 m is thinner than 1.2 text heights at this scale; 1 m is not.
  struct Przypadek {
    bool srodek;
    std::string tekst;
    double y;  // the label's y from the layer's bottom, in text heights (h) and metres (m)
    double h, m;
  };
  const Przypadek przypadki[] = {
      {false, "1.00 G", 1, -0.6, 0},      // straddles its bottom line
      {false, "1.05 Pd", 2, -1.8, 0.05},  // thin: below its top
      {true, "1.00 G", 1, -0.6, 0.5},     // the middle
      {true, "0.05 Pd", 2, -0.6, 0.025},
  };
  for (const Przypadek& c : przypadki) {
    profil();
    p.odcinki[0].przekroje.clear();
    przekroj_w(lista({"1", "0.05"}), lista({"G", "Pd"}), lista({"glina", "piasek drobny"}));
    opcje().set_checked("cb_InGeoCrossDescriptionsInMiddle", c.srodek);
    const std::vector<Encja> e = rysuj();
    const Encja* t = tekst(e, c.tekst);
    ASSERT_NE(t, nullptr) << c.tekst;
    const std::vector<double> k = kreski(e, X(10) - 0.1 * K);
    ASSERT_EQ(k.size(), 2u);
    const double dol = k[static_cast<std::size_t>(c.y) - 1];
    EXPECT_NEAR(t->y1, dol + c.h * t->wysokosc + c.m * V_, 1e-6) << c.tekst;
  }
}

TEST_F(KolumnyTest, AColumnHangsFromTheTerrainOrStandsOnTheTable) {
  odcinek& o = profil();
  przekroj_w(lista({"0.5"}), lista({"Pd"}), lista({"piasek"}));
  opcje().set_checked("cb_GeoCrossAboveTerrainLine", false);
  auto [dol, gora] = kolumna(rysuj());
  EXPECT_NEAR(gora, Y(101.75), 1e-6);
  EXPECT_NEAR(dol, Y(101.75 - 0.6), 1e-6);
  // A design terrain higher than the existing one lifts the column on the line.
  opcje().set_checked("cb_GeoCrossAboveTerrainLine", true);
  for (wezel& w : o.wezly) w.terp = w.terp_obl = {w.ter.s1 + 1, w.ter.s2 + 1};
  std::tie(dol, gora) = kolumna(rysuj());
  EXPECT_NEAR(dol, Y(102.75) + 0.3 * K, 1e-6);
  // A missing design terrain does not count.
  for (wezel& w : o.wezly) w.terp = w.terp_obl = {static_cast<double>(p.wartosc_pusta), static_cast<double>(p.wartosc_pusta)};
  std::tie(dol, gora) = kolumna(rysuj());
  EXPECT_NEAR(dol, Y(101.75) + 0.3 * K, 1e-6);
  // No terrain there at all: on the table's top, without terrain ordinates.
  o.przekroje[0].odleglosc = 50;
  o.przekroje[0].rzedna_wykopu = 0.3;
  const std::vector<Encja> e = rysuj();
  bool stoi = false;
  for (const Encja& x : e)
    if (x.typ == "LINE" && x.warstwa == "k7" && std::abs(x.x1 - X(50)) < 1e-6 && x.x1 == x.x2 && x.y1 == 0) stoi = true;
  EXPECT_TRUE(stoi);
  EXPECT_EQ(ile_tekstow(e, "0.30"), 1);
  for (const Encja& x : e) EXPECT_NE(x.tekst.find("101."), 0u) << x.tekst;
}

TEST_F(KolumnyTest, SoilsFeedTheLegendOncePerPair) {
  struct Przypadek {
    std::string skroty, nazwy;
    std::vector<std::string> legenda;
  };
  const Przypadek przypadki[] = {
      {lista({"Pd, G"}), lista({"piasek drobny, glina"}), {"   G - glina", "   Pd - piasek drobny"}},
      {lista({"Pd, G"}), lista({"piasek gliniasty"}), {}},       // parts that do not pair up
      {lista({""}), lista({"torf"}), {}},                         // a name only: no line
      {lista({"Pd"}), lista({""}), {"   Pd - "}},
  };
  for (const Przypadek& c : przypadki) {
    profil();
    p.odcinki[0].przekroje.clear();
    przekroj_w(lista({"0.5"}), c.skroty, c.nazwy);
    przekroj_w(lista({"0.7"}), c.skroty, c.nazwy).odleglosc = 30;  // the same soils again
    const std::vector<Encja> e = rysuj();
    std::vector<std::string> legenda;
    for (const Encja& x : e)
      if (x.typ == "TEXT" && x.tekst.rfind("   ", 0) == 0) legenda.push_back(x.tekst);
    std::sort(legenda.begin(), legenda.end());
    EXPECT_EQ(legenda, c.legenda) << c.skroty;
    EXPECT_EQ(ile_tekstow(e, "Przekrój geotechniczny:"), c.legenda.empty() ? 0 : 1);
  }
  // Letter case aside, a line met again is not added.
  profil();
  p.odcinki[0].przekroje.clear();
  przekroj_w(lista({"0.5"}), lista({"Pd"}), lista({"Piasek"}));
  przekroj_w(lista({"0.5"}), lista({"PD"}), lista({"piasek"})).odleglosc = 30;
  const std::vector<Encja> e = rysuj();
  EXPECT_EQ(ile_tekstow(e, "   Pd - Piasek") + ile_tekstow(e, "   PD - piasek"), 1);
  EXPECT_EQ(ile_tekstow(e, "0.50 torf"), 0);
  opcje().set_checked({kOknoGlowne, "tb_HideCrossSections"}, true);
  EXPECT_EQ(ile_tekstow(rysuj(), "P1"), 0);
}

TEST_F(KolumnyTest, AnUnreadableThicknessStopsTheDrawing) {
  profil();
  p.odcinki[0].nazwa = "Kanał";
  przekroj_w(lista({"0.5", "1.2m"}), lista({"Pd", "G"}), lista({"piasek", "glina"}));
  const WynikRysunku w = rysuj_wynik();
  EXPECT_FALSE(w.zapisany);
  for (const char* s : {"Profil 1", "Kanał", "przekrój 1", "P1", "1.2m"})
    EXPECT_NE(w.blad.find(s), std::string::npos) << w.blad;
  // Names or abbreviations short of the thicknesses count as empty.
  p.odcinki[0].przekroje[0].warstwy_wartosci = lista({"0.5", "1.2"});
  p.odcinki[0].przekroje[0].warstwy_symbole = lista({"Pd"});
  p.odcinki[0].przekroje[0].warstwy_nazwy = "";
  const std::vector<Encja> e = rysuj();
  EXPECT_EQ(ile_tekstow(e, "0.50 Pd"), 1);
  EXPECT_EQ(ile_tekstow(e, "1.70 "), 1);
}

}  // namespace
}  // namespace zen::profile_drawing_geotechnical_columns_test

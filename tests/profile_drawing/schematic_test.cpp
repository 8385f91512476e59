// The plan schematic on tiny projects: the walk over the profiles, the pipe
// lines with their breaks, tanks, drainage fields, crossings and node
// descriptions; each drawing read back by the program's own DXF reader.
#include "configuration/controls.h"
#include "drawing/dxf_reader.h"
#include "drawing/schematic_lines.h"
#include "model/number_forms.h"
#include "profile_drawing/schematic.h"
#include "support/dxf_entities.h"
#include "support/profile_builder.h"
#include "support/profile_drawing_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zen::profile_drawing_schematic_test {
namespace {

// Records the plan calls of the symbol drawers.
struct Wywolania : SymboleProfilu {
  struct Osadnik {
    double x, y, kat;
    bool z_boku;
    std::uint16_t wez;
  };
  std::vector<Osadnik> osadniki;
  std::vector<std::pair<std::uint16_t, bool>> studzienki;
  void rysuj_osadnik(DXF_Writer&, RysunekProfilu&, double x, double y, double kat, bool z_boku,
                     std::uint16_t wez) override {
    osadniki.push_back({x, y, kat, z_boku, wez});
  }
  int studzienka(DXF_Writer&, RysunekProfilu&, std::uint16_t, std::uint16_t wez, bool z_boku) override {
    studzienki.emplace_back(wez, z_boku);
    return 0;
  }
};

class SchematTest : public test::RysunekTest {
protected:
  struct Rysunek {
    std::vector<test::Encja> encje;
    double f = 1, k = 1;
    std::vector<test::Encja> warstwy(const std::string& w, const std::string& typ = "LINE") const {
      std::vector<test::Encja> r;
      for (const auto& e : encje)
        if (e.warstwa == w && e.typ == typ) r.push_back(e);
      return r;
    }
    int ile_tekstow(const std::string& t) const {
      return static_cast<int>(std::count_if(encje.begin(), encje.end(),
                                            [&](const test::Encja& e) { return e.typ == "TEXT" && e.tekst == t; }));
    }
  };

  // Profile `tab` of network `siec` with nodes named `nazwy` at the chainages `odl`.
  odcinek& profil(std::size_t tab, char16_t siec, std::initializer_list<double> odl,
                  std::vector<std::string> nazwy) {
    odcinek& o = test::profil_z_wezlami(p, odl, tab);
    o.networktype = siec;
    o.idp = static_cast<std::uint16_t>(tab + 1);
    o.dlugosc = o.wezly.back().odl;
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
      o.wezly[i].wez = nazwy[i];
      o.wezly[i].fi = {110, 110};
      o.wezly[i].dno = {100 - 0.1 * static_cast<double>(i), 100 - 0.1 * static_cast<double>(i)};
    }
    return o;
  }

  Rysunek rysuj(SymboleProfilu* symbole = nullptr) {
    Ttopcje& o = *p.okno_opcji;
    const char sep = p.ustawienia_modelu.forma.separator;
    RysunekProfilu rys(p, o.zmienne.wiersze_tabeli, o.zmienne.definicje_linii,
                       ustawienia_profilu_z_opcji(o.kontrolki, sep));
    rys.ustaw_symbole(symbole);
    TableTextMetrics miara;
    StanRysunku stan;
    DXF_Writer w(WejscieRysunku{o.kontrolki, o.zmienne, p.odcinki, miara, rys,
                                [](std::string_view n) { return obiekty(n); }, "out", WidokRysunku::schemat, 15, 4,
                                0x00FFFFFF, 0, false, {}, sep, RoundingMode::nearest_even},
                 stan);
    w.write_file();
    const std::string plik = t.home.file("schemat.dxf");
    std::string blad;
    EXPECT_TRUE(w.zapisz(plik, blad)) << blad;
    Rysunek r;
    r.encje = test::encje_pliku(plik);
    platform::FakeMessages m;
    m.default_answer = platform::Answer::Ok;
    DXF_read_report raport;
    EXPECT_TRUE(create_from_file(plik, &m, &raport));
    EXPECT_TRUE(raport.complete);
    EXPECT_EQ(raport.entity_records, r.encje.size());
    r.f = p.odcinki[0].skala_x;
    r.k = stan.skale_rysunku.na_cm_x;
    return r;
  }
  OptionStore& k() { return p.okno_opcji->kontrolki; }
};

TEST_F(SchematTest, ProfilesJoinOnANodeNameOfTheirNetworkAndAnUnjoinedOneStartsToTheRight) {
  profil(0, u'w', {0, 10, 20}, {"W1", "W2", "W3"});
  profil(1, u'k', {0, 10}, {"W2", "K1"});  // another network: not joined
  profil(2, u'w', {0, 8}, {"Z1", "W2"});   // joins at its last node: walked backward
  odcinek& d = profil(3, u'w', {0, 5}, {"Q1", "Q2"});
  d.dlugosc = 0;                   // not drawn, its list of an earlier run dropped
  d.tekst_schematu = "W9¤Q1¤";
  profil(4, u'w', {0, 5}, {"Q1", "Q5"});
  const Rysunek r = rysuj();
  const auto& o = p.odcinki;
  const double f = r.f;
  EXPECT_EQ(o[2].schemat_indeks, -1);
  EXPECT_DOUBLE_EQ(o[2].wezly[1].poz_schematu.x, o[0].wezly[1].poz_schematu.x);
  EXPECT_DOUBLE_EQ(o[2].wezly[0].poz_schematu.x, 18 * f);  // 8 m on from W2 at the parent's direction
  // The network of another type starts 15 sheet mm to the right of all drawn, then the unjoined one.
  EXPECT_DOUBLE_EQ(o[1].wezly[0].poz_schematu.x, 15 * r.k / 10 + 20 * f);
  EXPECT_DOUBLE_EQ(o[4].wezly[0].poz_schematu.x, 2 * (15 * r.k / 10) + 30 * f);
  EXPECT_TRUE(d.tekst_schematu.empty());
  for (std::size_t t = 0; t < o.size(); ++t) EXPECT_EQ(o[t].schemat_narysowany, 1) << t;
}

TEST_F(SchematTest, AJunctionOfThreeIsDescribedOnceWithEveryJoiningInvert) {
  k().set_text({kOknoGlowne, "cb_NodeDescription"}, "@_td_wezel");
  profil(0, u'w', {0, 10, 20}, {"W1", "W2", "W3"});
  profil(1, u'w', {0, 10}, {"W2", "B1"}).wezly[0].dno = {99.5, 99.4};
  profil(2, u'w', {0, 10}, {"W2", "C1"}).wezly[0].dno = {99.3, 99.2};
  p.odcinki[1].startAngle = 90;
  p.odcinki[2].startAngle = -90;
  p.odcinki[0].wezly[1].ter_obl = {101, 101};
  p.odcinki[1].wezly[0].ter_obl = {102, 102.5};
  p.odcinki[2].wezly[0].ter_obl = {101.2, 101.2};
  const Rysunek r = rysuj();
  for (const char* n : {"W1", "W2", "W3", "B1", "C1"}) EXPECT_EQ(r.ile_tekstow(n), 1) << n;
  const char s = p.ustawienia_modelu.forma.separator;
  const auto t = [&](double v) { return format_fixed(v, 2, s); };
  EXPECT_EQ(p.odcinki[0].wezly[1].rzedne_dna, t(99.9) + "_" + t(99.9) + "_" + t(99.4) + "_" + t(99.2));
  EXPECT_DOUBLE_EQ(p.odcinki[0].wezly[1].dno_studzienki, 99.2);
  EXPECT_EQ(p.odcinki[1].wezly[0].opis_schematu, 0);
  EXPECT_EQ(p.odcinki[0].wezly[1].opis_schematu, 1);
  // The described node gathers the highest terrain of its twins ("td_rzedna_terenu_maks").
  EXPECT_DOUBLE_EQ(p.odcinki[0].wezly[1].schemat_wartosc, 102.5);
  // The branches leave the junction at its direction plus their own start angles.
  EXPECT_NEAR(p.odcinki[1].wezly[1].poz_schematu.y, 10 * r.f, 1e-6);
  EXPECT_NEAR(p.odcinki[2].wezly[1].poz_schematu.y, -10 * r.f, 1e-6);
}

TEST_F(SchematTest, ALongSectionIsDrawnShortWithABreakAndItsCrossingsFollowTheDrawnLength) {
  p.okno_opcji->zmienne.dlugosc_skracania_odcinkow = 20;
  odcinek& o = profil(0, u'w', {0, 35, 45}, {"A", "B", "C"});
  profil(1, u'w', {0, 5}, {"X", "Y"});
  for (double d : {12.0, 30.0}) {
    kolizja c;
    c.wezel_id = 1;
    c.odleglosc = d;
    c.kat = 90;
    c.opis = "c" + format_int(static_cast<long long>(d));
    o.kolizje.push_back(c);
  }
  kolizja inny = o.kolizje[1];
  inny.opis = "drawn by its own profile";
  inny.profil_pol = 2;
  o.kolizje.push_back(inny);
  inny.opis = "of a profile gone";
  inny.profil_pol = 77;
  o.kolizje.push_back(inny);
  const Rysunek r = rysuj();
  const double f = r.f;
  EXPECT_DOUBLE_EQ(o.wezly[1].poz_schematu.x, 20 * f);  // the running point advances 20 m only
  EXPECT_DOUBLE_EQ(o.wezly[2].poz_schematu.x, 30 * f);
  const auto rury = r.warstwy("k1");
  ASSERT_GE(rury.size(), 3u);
  EXPECT_NEAR(rury[0].x2, 9.8 * f, 1e-6);  // the first piece ends 9.8 m after the node
  EXPECT_NEAR(rury[1].x1, 10.2 * f, 1e-6);  // the second starts 9.8 m before the next
  const auto kreski = r.warstwy("k7");
  ASSERT_GE(kreski.size(), 2u);
  EXPECT_NEAR(std::fabs(kreski[0].y2 - kreski[0].y1), 0.28 * f, 1e-6);
  EXPECT_EQ(r.ile_tekstow("c12"), 0);  // in the part cut out
  EXPECT_EQ(r.ile_tekstow("c30"), 1);
  EXPECT_EQ(r.ile_tekstow("drawn by its own profile"), 0);
  EXPECT_EQ(r.ile_tekstow("of a profile gone"), 0);
  const bool krzyzowka = std::any_of(kreski.begin(), kreski.end(), [&](const test::Encja& e) {
    return std::fabs(e.x1 - 15 * f) < 1e-6 && std::fabs(e.x2 - 15 * f) < 1e-6;
  });
  EXPECT_TRUE(krzyzowka) << "the crossing 30 m in stands 15 m after the node";
}

TEST_F(SchematTest, ATankNodeGetsItsSymbolAndLabelButNoPipeAndSymbolsAreAskedForInPlan) {
  odcinek& o = profil(0, u'k', {0, 10, 20}, {"T", "S", "E"});
  o.wezly[0].obiekt = "osadnik";
  o.wezly[0].kom = "osadnik 3 m3";
  o.wezly[1].obiekt = "sump";
  Wywolania w;
  const Rysunek r = rysuj(&w);
  ASSERT_EQ(w.osadniki.size(), 1u);
  EXPECT_FALSE(w.osadniki[0].z_boku);
  EXPECT_EQ(w.osadniki[0].wez, 0);
  EXPECT_EQ(r.ile_tekstow("osadnik 3 m3"), 1);
  EXPECT_EQ(r.warstwy("k1").size(), 1u);  // only the section after the manhole
  ASSERT_EQ(w.studzienki.size(), 1u);
  EXPECT_EQ(w.studzienki[0], std::make_pair(std::uint16_t{1}, false));
}

TEST_F(SchematTest, ADrainageSectionDrawsThreeDrainLinesAcrossItsDirection) {
  k().set_value({kOknoGlowne, "tb_DrainageTrenchAmount"}, 3);
  k().set_checked({kOknoGlowne, "cb_IsEndBar"}, true);
  odcinek& o = profil(0, u'k', {0, 10}, {"R", "Z"});
  o.wezly[0].obiekt = "sl-rr";
  o.wezly[1].obiekt = "sl-rbou";
  const Rysunek r = rysuj();
  const double f = r.f, g = p.okno_opcji->zmienne.odstep_miedzy_rurami;
  std::vector<double> ys;
  for (const auto& e : r.warstwy("k1"))
    if (std::fabs(e.y1 - e.y2) < 1e-6 && std::fabs(e.x2 - 10 * f) < 1e-6) ys.push_back(e.y1);
  std::sort(ys.begin(), ys.end());
  ASSERT_EQ(ys.size(), 3u);
  EXPECT_NEAR(ys[0], -g * f, 1e-6);
  EXPECT_NEAR(ys[1], 0, 1e-6);
  EXPECT_NEAR(ys[2], g * f, 1e-6);
  // The end bar joins the first and the last line.
  const auto rury = r.warstwy("k1");
  EXPECT_TRUE(std::any_of(rury.begin(), rury.end(), [&](const test::Encja& e) {
    return std::fabs(e.x1 - 10 * f) < 1e-6 && std::fabs(e.x2 - 10 * f) < 1e-6 && std::fabs(e.y1 - e.y2) > 1;
  }));
}

TEST_F(SchematTest, AnUnknownNetworkLetterOrPipeSystemTakesTheBasePipeColour) {
  k().set_item_index("rg_PipeLineColor", 2);
  profil(0, u'x', {0, 10}, {"A", "B"});
  Rysunek r = rysuj();
  const int bazowy = p.okno_opcji->zmienne.definicje_linii[1].kolor_linii;
  ASSERT_EQ(r.warstwy("k1").size(), 1u);
  EXPECT_EQ(r.warstwy("k1")[0].kolor, bazowy);
  k().set_item_index("rg_PipeLineColor", 1);
  p.odcinki[0].wezly[0].typosz_idx = 40;
  p.odcinki[0].wezly[0].typosz_fi_idx = 0;
  r = rysuj();
  EXPECT_EQ(r.warstwy("k1")[0].kolor, bazowy);
  k().set_item_index("rg_PipeLineColor", 2);
  p.odcinki[0].networktype = u'w';
  r = rysuj();
  EXPECT_EQ(r.warstwy("k1")[0].kolor, 5);
}

TEST_F(SchematTest, TextsAlongLinesReadFromLeftToRightAndBreakPointsShiftSideways) {
  EXPECT_DOUBLE_EQ(kierunek_tekstu({0, 0, 0}, {0, 10, 0}), 90);
  EXPECT_DOUBLE_EQ(kierunek_tekstu({10, 10, 0}, {0, 0, 0}), kierunek_tekstu({0, 0, 0}, {10, 10, 0}));
  EXPECT_DOUBLE_EQ(kierunek_tekstu({0, 10, 0}, {0, 0, 0}), 90);
  EXPECT_NEAR(kierunek_tekstu({10, 0, 0}, {0, 10, 0}), -45, 1e-9);
  // A 50 m section drawn 20 m long, its pipe ends at their inverts' height
  // (100 out of A, 99.9 into B), the break points at height 0.
  p.okno_opcji->zmienne.dlugosc_skracania_odcinkow = 20;
  k().set_checked("cb_AddZOrdinateOnScheme", true);
  odcinek& o = profil(0, u'w', {0, 50}, {"A", "B"});
  // A 600 mm casing from 5 to 45 m runs across the break: each wall's break
  // points move 0.3 m to its side of the axis.
  oslonowa os;
  os.wezel_id = 1;
  os.odleglosc = 5;
  os.dlugosc = 40;
  os.srednica = 600;
  o.oslonowe.push_back(os);
  const Rysunek r = rysuj();
  const double f = r.f;
  const auto rury = r.warstwy("k1");
  ASSERT_EQ(rury.size(), 2u);
  EXPECT_NEAR(rury[0].x2, 9.8 * f, 1e-6);
  EXPECT_NEAR(rury[1].x1, 10.2 * f, 1e-6);
  EXPECT_DOUBLE_EQ(rury[0].z1, 100);
  EXPECT_DOUBLE_EQ(rury[0].z2, 0);
  EXPECT_DOUBLE_EQ(rury[1].z1, 0);
  EXPECT_DOUBLE_EQ(rury[1].z2, 99.9);
  const auto k7 = r.warstwy("k7");
  const auto jest = [&](double x1, double y1, double x2, double y2) {
    return std::any_of(k7.begin(), k7.end(), [&](const test::Encja& e) {
      return std::fabs(e.x1 - x1 * f) < 1e-6 && std::fabs(e.y1 - y1 * f) < 1e-6 && std::fabs(e.x2 - x2 * f) < 1e-6 &&
             std::fabs(e.y2 - y2 * f) < 1e-6;
    });
  };
  // The casing ends 5 m before B, drawn 15 m from A.
  for (const double y : {0.3, -0.3}) {
    EXPECT_TRUE(jest(5, y, 9.8, y)) << y;
    EXPECT_TRUE(jest(10.2, y, 15, y)) << y;
  }
}

TEST_F(SchematTest, ACasingAcrossANodeIsDrawnInBothSectionsLabelledOnceAndDescriptionsBreakIntoLines) {
  k().set_text({kOknoGlowne, "cb_NodeDescription"}, "węzeł\\P@_td_wezel");
  odcinek& o = profil(0, u'w', {0, 10, 20}, {"A", "B", "C"});
  przekroj pr;
  pr.wezel_id = 1;
  pr.odleglosc = 3;
  pr.nazwa = "P-1";
  o.przekroje.push_back(pr);
  oslonowa os;
  os.wezel_id = 2;
  os.odl_wezla = 10;
  os.odleglosc = -5;
  os.dlugosc = 10;
  os.srednica = 400;
  os.opis = "rura ochronna";
  o.oslonowe.push_back(os);
  granica_opis g;
  g.wezel_id = 1;
  g.odleglosc = 3;
  g.opis_lewy = "dz. 1";
  g.opis_prawy = "dz. 2";
  o.granice.push_back(g);
  const Rysunek r = rysuj();
  const double f = r.f, w = 0.2 * f;
  int sciany = 0;
  for (const auto& e : r.warstwy("k7"))
    if (std::fabs(std::fabs(e.y1) - w) < 1e-6 && std::fabs(e.y2 - e.y1) < 1e-6) ++sciany;
  EXPECT_EQ(sciany, 4);  // two walls in each of the two sections
  EXPECT_EQ(r.ile_tekstow("rura ochronna"), 1);
  // The cross-section 3 m in: a mark 1 m long to the right of the pipe, named.
  const auto k7 = r.warstwy("k7");
  EXPECT_TRUE(std::any_of(k7.begin(), k7.end(), [&](const test::Encja& e) {
    return std::fabs(e.x1 - 3 * f) < 1e-6 && std::fabs(e.y1) < 1e-6 && std::fabs(e.x2 - 3 * f) < 1e-6 &&
           std::fabs(e.y2 + f) < 1e-6;
  }));
  EXPECT_EQ(r.ile_tekstow("P-1"), 1);
  EXPECT_EQ(r.ile_tekstow("dz. 1"), 1);
  EXPECT_EQ(r.ile_tekstow("dz. 2"), 1);
  // Each node's description in two lines with a separator between them.
  EXPECT_EQ(r.ile_tekstow("węzeł"), 3);
  for (const char* n : {"A", "B", "C"}) EXPECT_EQ(r.ile_tekstow(n), 1) << n;
}

TEST_F(SchematTest, ACasingAcrossAManholeNodeStopsAtItsWallOnBothSides) {
  odcinek& o = profil(0, u'w', {0, 10, 20}, {"A", "B", "C"});
  o.wezly[1].obiekt = "sump";
  mat_studzienka st;
  st.adds.wezly = "B";
  st.bottom_ordinate = 99000;
  st.height_all = 3000;
  st.diameter = 1000;  // the pipes stop 0.5 m from B
  p.biezacy_projekt.studzienki_projektu = {st};
  oslonowa os;
  os.wezel_id = 2;
  os.odl_wezla = 10;
  os.odleglosc = -5;
  os.dlugosc = 10;
  os.srednica = 400;
  o.oslonowe.push_back(os);
  const Rysunek r = rysuj();
  const double f = r.f, w = 0.2 * f;
  std::vector<std::pair<double, double>> sciany;
  for (const auto& e : r.warstwy("k7"))
    if (std::fabs(std::fabs(e.y1) - w) < 1e-6 && std::fabs(e.y2 - e.y1) < 1e-6)
      sciany.emplace_back(std::min(e.x1, e.x2) / f, std::max(e.x1, e.x2) / f);
  std::sort(sciany.begin(), sciany.end());
  ASSERT_EQ(sciany.size(), 4u);
  for (std::size_t i : {0, 1}) {
    EXPECT_NEAR(sciany[i].first, 5, 1e-9);
    EXPECT_NEAR(sciany[i].second, 9.5, 1e-9);  // up to the manhole's wall, not its centre
    EXPECT_NEAR(sciany[i + 2].first, 10.5, 1e-9);
    EXPECT_NEAR(sciany[i + 2].second, 15, 1e-9);
  }
}

TEST_F(SchematTest, AProfileWalkedBackKeepsItsFlowArrowAndNameOnItsFirstWalkedSection) {
  k().set_checked("cb_MarkFlowDirect", true);
  k().set_checked("cb_ProfilesNamesOnScheme", true);
  k().set_checked("cb_MarkFlowDirectOnEverySectionOnScheme", false);
  odcinek& a = profil(0, u'k', {0, 10, 20}, {"A1", "A2", "A3"});
  a.wezly[0].wsplx = 100;  // a profile with coordinates starts at its first node's
  a.wezly[0].wsply = 50;
  a.wezly[1].wsplx = 110;
  a.nazwa = "glowny";
  odcinek& b = profil(1, u'k', {0, 6, 12}, {"B1", "B2", "A2"});
  b.nazwa = "boczny";
  b.pl2r_wart = 1;  // flows from B1 to A2
  const Rysunek r = rysuj();
  const double f = r.f;
  EXPECT_DOUBLE_EQ(a.wezly[0].poz_schematu.x, 100 * f);
  EXPECT_DOUBLE_EQ(a.wezly[0].poz_schematu.y, 50 * f);
  EXPECT_EQ(b.schemat_indeks, -1);
  EXPECT_EQ(r.ile_tekstow("boczny"), 1);
  EXPECT_EQ(r.ile_tekstow("glowny"), 1);
  // One arrow per profile (three comment lines each); the branch's points,
  // walked from A2 onwards, towards A2: its tip is the end nearer to A2.
  const auto k7 = r.warstwy("k7");
  EXPECT_EQ(k7.size(), 6u);
  const double xa2 = a.wezly[1].poz_schematu.x;
  ASSERT_EQ(k7.size(), 6u);
  const test::Encja& trzon = k7[3];
  EXPECT_LT(std::fabs(trzon.x2 - xa2), std::fabs(trzon.x1 - xa2));
}

}  // namespace
}  // namespace zen::profile_drawing_schematic_test

// The arrangement of the queued description texts in both modes, its gap
// property over random queues, and the node-description step with its leaders.
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/ttopcje.h"
#include "profile_drawing/profile_drawing.h"
#include "support/dxf_entities.h"
#include "support/profile_builder.h"
#include "support/profile_drawing_run.h"

#include <gtest/gtest.h>

#include <random>

namespace zen::profile_drawing_node_descriptions_test {
namespace {

// A text of width 1 (height 0.5 and spacings 0.25) at anchor x, y.
tekst wpis(double x, double y = 0, char32_t typ = 0, std::string t = "a") {
  tekst e;
  e.tresc = std::move(t);
  e.wysokosc = 0.5;
  e.odstep_od = -0.25;
  e.odstep_do = 0.25;
  e.x_pozycja = x;
  e.y_pozycja = y;
  e.typ_wiersza = typ;
  return e;
}

std::vector<double> ustawione(const std::vector<tekst>& t) {
  std::vector<double> r;
  for (const tekst& e : t) r.push_back(e.x_ustawiony);
  return r;
}

TEST(UkladOpisow, TextsWithRoomStayAndCrowdedOnesArePushedRightInModeA) {
  std::vector<tekst> t{wpis(10), wpis(0), wpis(0.5)};
  uloz_teksty(t, false, false, 1);
  EXPECT_EQ(ustawione(t), (std::vector<double>{0, 1, 10}));
  // Of two crowded neighbours the one anchored lower comes first.
  t = {wpis(0, 5), wpis(0.5, 9), wpis(0.6, 1)};
  uloz_teksty(t, false, false, 1);
  EXPECT_EQ(t[1].y_pozycja, 1);
  EXPECT_EQ(ustawione(t), (std::vector<double>{0, 1, 2}));
}

TEST(UkladOpisow, AThreeLineDescriptionStandsRightInModeAAndLeftOfItsLastLineInModeB) {
  std::vector<tekst> t{wpis(5, 0, 0, "1"), wpis(5, 0, 0, "2"), wpis(5, 0, 0, "3")};
  uloz_teksty(t, false, false, 1);
  EXPECT_EQ(ustawione(t), (std::vector<double>{5, 6, 7}));
  uloz_teksty(t, true, false, 1);
  EXPECT_EQ(ustawione(t), (std::vector<double>{3, 4, 5}));
  EXPECT_EQ(t[2].tresc, "3");
}

TEST(UkladOpisow, InModeBNodeDescriptionsKeepTheirNodesAndOtherTextsGiveWay) {
  std::vector<tekst> t{wpis(0), wpis(0.2, 0, U'k'), wpis(0.4, 0, U'o'), wpis(10)};
  uloz_teksty(t, true, false, 1);
  EXPECT_EQ(ustawione(t), (std::vector<double>{0, 1, 2, 10}));
  // A node description that still overlaps pushes the texts before it to the left.
  t = {wpis(0, 0, U'k'), wpis(0.5)};
  uloz_teksty(t, true, false, 1);
  EXPECT_EQ(ustawione(t), (std::vector<double>{-0.5, 0.5}));
}

TEST(UkladOpisow, TheGapIsTheWidthOfTheTextTowardsTheNeighbour) {
  tekst szeroki = wpis(0);
  szeroki.wysokosc = 2.5;  // width 3
  std::vector<tekst> t{szeroki, wpis(0.1)};
  uloz_teksty(t, false, false, 1);
  EXPECT_EQ(t[1].x_ustawiony, 3);
  t = {szeroki, wpis(0.1)};
  uloz_teksty(t, false, true, 1);  // texts left of their leaders: the right-hand text's width
  EXPECT_EQ(t[1].x_ustawiony, 1);
  // An empty text is only its margins wide.
  EXPECT_EQ(szerokosc_tekstu(wpis(0, 0, 0, ""), 2), 1);
}

// Mode B as a walk per node description: forward to the next node
// description, then, when it still overlaps, backward until there is room.
void tryb_b_krok_po_kroku(std::vector<tekst>& t, bool z_lewej) {
  std::stable_sort(t.begin(), t.end(), [](const tekst& a, const tekst& b) { return a.x_pozycja < b.x_pozycja; });
  for (tekst& e : t) {
    e.x_ustawiony = e.x_pozycja;
    e.przesuniety = false;
  }
  const auto g = [&](std::size_t l, std::size_t r) { return szerokosc_tekstu(z_lewej ? t[r] : t[l], 1); };
  const auto naprzod = [&](std::size_t a) {
    for (std::size_t b = a + 1; b < t.size(); ++b) {
      const bool wezel = t[b].typ_wiersza == 0;
      if (t[b].x_pozycja > t[b - 1].x_ustawiony + g(b - 1, b)) {
        t[b].x_ustawiony = t[b].x_pozycja;
        t[b].przesuniety = false;
      } else if (wezel) {
        t[b].przesuniety = true;
      } else {
        t[b].x_ustawiony = t[b - 1].x_ustawiony + g(b - 1, b);
      }
      if (wezel) break;
    }
  };
  if (!t.empty() && t[0].typ_wiersza != 0) naprzod(0);
  for (std::size_t a = 0; a < t.size(); ++a) {
    if (t[a].typ_wiersza != 0) continue;
    t[a].x_ustawiony = t[a].x_pozycja;
    naprzod(a);
    if (a > 0 && t[a].przesuniety)
      for (std::size_t b = a; b-- > 0;) {
        if (t[b].x_ustawiony < t[b + 1].x_ustawiony - g(b, b + 1)) break;
        t[b].x_ustawiony = t[b + 1].x_ustawiony - g(b, b + 1);
      }
  }
}

TEST(UkladOpisow, NoTwoNeighboursAreCloserThanTheGapAfterArrangement) {
  std::mt19937 los(7);
  std::uniform_real_distribution<double> x(0, 50), y(-5, 5), h(0.1, 1.5);
  std::uniform_int_distribution<int> rodzaj(0, 3), linie(1, 3);
  for (int proba = 0; proba < 200; ++proba)
    for (const bool tryb_b : {false, true})
      for (const bool z_lewej : {false, true}) {
        std::vector<tekst> t;
        const int n = 1 + proba % 40;
        for (int i = 0; i < n; ++i) {
          const int r = rodzaj(los);
          const char32_t typ = r == 0 ? 0 : r == 1 ? U'k' : r == 2 ? U'o' : U't';
          const double ax = x(los), ay = y(los);
          for (int l = linie(los); l > 0; --l) {
            tekst e = wpis(ax, ay, typ);
            e.wysokosc = h(los);
            t.push_back(e);
          }
        }
        std::vector<tekst> krok_po_kroku = t;
        uloz_teksty(t, tryb_b, z_lewej, 1);
        if (tryb_b) {
          // The one sweep places every text where the walks one by one would.
          tryb_b_krok_po_kroku(krok_po_kroku, z_lewej);
          for (std::size_t a = 0; a < t.size(); ++a)
            ASSERT_NEAR(t[a].x_ustawiony, krok_po_kroku[a].x_ustawiony, 1e-9) << "proba " << proba << " " << a;
        }
        for (std::size_t a = 0; a + 1 < t.size(); ++a) {
          const double g = szerokosc_tekstu(z_lewej ? t[a + 1] : t[a], 1);
          ASSERT_GE(t[a + 1].x_ustawiony - t[a].x_ustawiony, g - 1e-9)
              << "proba " << proba << " tryb B " << tryb_b << " z lewej " << z_lewej << " pozycja " << a;
        }
      }
}

class OpisyWezlowTest : public test::RysunekTest {
protected:
  odcinek& profil(std::size_t tab, char16_t siec) {
    odcinek& o = test::profil_z_wezlami(p, {0, 20}, tab);
    for (wezel& w : o.wezly) {
      w.ter = w.ter_obl = {102, 102};
      w.dno = {100, 100};
      w.fi = {300, 300};
    }
    o.networktype = siec;
    o.poziom = 1;
    o.poziom_wart = 90;
    return o;
  }
  std::vector<test::Encja> rysuj() {
    ZmienneOpcji& z = p.okno_opcji->zmienne;
    RysunekProfilu rys(p, z.wiersze_tabeli, z.definicje_linii,
                       ustawienia_profilu_z_opcji(p.okno_opcji->kontrolki, p.ustawienia_modelu.forma.separator));
    EXPECT_TRUE(test::rysuj_z_profilem(p, rys).zapisany);
    return test::encje_pliku(p.katalog_konfiguracji + "rysunek.dxf");
  }
};

TEST_F(OpisyWezlowTest, EveryShownNodeGetsItsLeaderAndItsCommentLessTheFirstAt) {
  odcinek& o = profil(0, u'k');
  o.wezly[0].kom = "@S1";
  const std::vector<test::Encja> e = rysuj();
  std::vector<std::string> teksty;
  long pionowe = 0;
  for (const test::Encja& x : e) {
    if (x.typ == "TEXT" && x.tekst == "S1") teksty.push_back(x.tekst);
    if (x.typ == "LINE" && x.warstwa == "k7" && x.x1 == x.x2 && x.y2 > 0 && x.y1 > x.y2) ++pionowe;
  }
  EXPECT_EQ(teksty.size(), 1u);
  EXPECT_EQ(pionowe, 2);  // the node without a comment has its leader too
}

TEST_F(OpisyWezlowTest, ABuildingsLeaderRisesToTheHeightItsDrawerGives) {
  struct Budynki : SymboleProfilu {
    void budynek(DXF_Writer&, RysunekProfilu& r, std::uint16_t, std::uint16_t wez, bool, bool) override {
      r.ustaw_koniec_opisu(wez, 7777);
    }
  } budynki;
  odcinek& o = profil(0, u'k');
  o.wezly[1].obiekt = "budynek";
  o.wezly[1].temp = {1, 1};  // the work pair of the table is no height
  auto& linie = p.okno_opcji->zmienne.definicje_linii;
  linie[11].rysuj_linie = true;
  linie[11].media_linii = "a";
  ZmienneOpcji& z = p.okno_opcji->zmienne;
  RysunekProfilu rys(p, z.wiersze_tabeli, z.definicje_linii,
                     ustawienia_profilu_z_opcji(p.okno_opcji->kontrolki, p.ustawienia_modelu.forma.separator));
  rys.ustaw_symbole(&budynki);
  ASSERT_TRUE(test::rysuj_z_profilem(p, rys).zapisany);
  const std::vector<test::Encja> e = test::encje_pliku(p.katalog_konfiguracji + "rysunek.dxf");
  // The leader from the table meets the building where its drawer said.
  EXPECT_TRUE(std::any_of(e.begin(), e.end(), [&](const test::Encja& x) {
    return x.warstwa == "k7" && x.x2 == o.x0_rys + o.wezly[1].x_rys && x.y2 == 7777;
  }));
}

TEST_F(OpisyWezlowTest, LeadersFollowTheLineKindOfTheirOwnProfile) {
  profil(0, u'k');
  odcinek& drugi = profil(1, u'w');
  drugi.wezly[0].kom = "W1";
  p.okno_opcji->zmienne.definicje_linii[7].media_linii = "k,";
  const std::vector<test::Encja> e = rysuj();
  long pierwszy = 0, drugi_ = 0;
  for (const test::Encja& x : e)
    if (x.typ == "LINE" && x.warstwa == "k7" && x.x1 == x.x2 && x.y2 > 0 && x.y1 > x.y2)
      (x.x1 < drugi.x0_rys ? pierwszy : drugi_) += 1;
  EXPECT_EQ(pierwszy, 2);
  EXPECT_EQ(drugi_, 0);  // the last profile drawn is a water main, but each text asks its own
}

}  // namespace
}  // namespace zen::profile_drawing_node_descriptions_test

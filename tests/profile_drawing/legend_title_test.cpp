// The legend's groups and order, and the title block written from the
// title-block model: box frames, line spacing, tabs, and leaving it out.
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/ttopcje.h"
#include "profile_drawing/profile_drawing.h"
#include "support/dxf_entities.h"
#include "support/profile_builder.h"
#include "support/profile_drawing_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zen::profile_drawing_legend_title_test {
namespace {

TEST(Legenda, GroupsFollowTheirHeadingsInAFixedPolishOrder) {
  const UstawieniaProfilu u;
  // With no entries even the "Legenda" title is left out, so no heading ever stands alone.
  EXPECT_TRUE(linie_legendy({}, u).empty());
  // Entries are sorted within their group. The blank "c1=" line stands before the section heading
  // even when no terrain group precedes it.
  EXPECT_EQ(linie_legendy({"c2=   Pd - piasek", "c2=   Gp - glina"}, u),
            (std::vector<std::string>{"a1=Legenda", "c1=", "c1=Przekrój geotechniczny:", "c2=   Gp - glina",
                                      "c2=   Pd - piasek"}));
  // Plain byte order would put "B2=   LA" first, since capitals sort below small letters. Here it
  // follows "la", so a capital neither splits the group nor leads it.
  EXPECT_EQ(linie_legendy({"c2=   Ż - żwir", "b2=   Łą - łąka", "b2=   la - las", "B2=   LA - LAS", "c2=   z - zz"}, u),
            (std::vector<std::string>{"a1=Legenda", "b1=Opis terenu:", "b2=   la - las", "B2=   LA - LAS",
                                      "b2=   Łą - łąka", "c1=", "c1=Przekrój geotechniczny:", "c2=   z - zz",
                                      "c2=   Ż - żwir"}));
}

class MetrykaTest : public test::RysunekTest {
protected:
  void SetUp() override {
    test::RysunekTest::SetUp();
    odcinek& o = test::profil_z_wezlami(p, {0, 20});
    for (wezel& w : o.wezly) {
      w.ter = w.ter_obl = {102, 102};
      w.dno = {100, 100};
    }
    o.poziom = 1;
    o.poziom_wart = 90;
    pole_metryki a;
    a.numer = 1;
    a.left = 0;
    a.top = 0;
    a.width = 100;
    a.height = 25;
    a.linie = {"Inwestor:\tGmina"};
    // The copy keeps left and width, which lets the test expect the same x for the texts of both
    // boxes. The boxes touch: 0 to 25, then 25 to 100.
    pole_metryki b = a;
    b.numer = 3;
    b.top = 25;
    b.height = 75;
    b.linie = {"L1", "L2", "L3"};
    m.dodaj(a);
    m.dodaj(b);
  }
  std::vector<test::Encja> rysuj(bool bez = false) {
    ZmienneOpcji& z = p.okno_opcji->zmienne;
    UstawieniaProfilu u = ustawienia_profilu_z_opcji(p.okno_opcji->kontrolki, p.ustawienia_modelu.forma.separator);
    u.bez_metryki = bez;
    RysunekProfilu rys(p, z.wiersze_tabeli, z.definicje_linii, u);
    rys.ustaw_metryke(&m);
    // A fatal ASSERT needs a function returning void, so the helper uses EXPECT.
    EXPECT_TRUE(test::rysuj_z_profilem(p, rys).zapisany);
    return test::encje_pliku(p.katalog_konfiguracji + "rysunek.dxf");
  }
  // The pointer leads into the given vector and is valid only as long as its elements are; no
  // match gives null.
  static const test::Encja* tekst(const std::vector<test::Encja>& e, const std::string& t) {
    for (const test::Encja& x : e)
      if (x.typ == "TEXT" && x.tekst == t) return &x;
    return nullptr;
  }
  Metryka m;
};

TEST_F(MetrykaTest, BoxesAreFramedAndTheirLinesSpreadOverTheirHeight) {
  std::vector<test::Encja> e = rysuj();
  const test::Encja* a = tekst(e, "Inwestor:          Gmina");  // a tab is ten spaces
  const test::Encja *j1 = tekst(e, "L1"), *j2 = tekst(e, "L2"), *j3 = tekst(e, "L3");
  ASSERT_TRUE(a && j1 && j2 && j3);
  // The one-line box (1 cm high) is centred, the three-line box (3 cm, starting
  // 1 cm lower) spreads its lines by (3 / 3 + H) / 2: the centred line stands
  // one box height over the first spread line.
  const double K = a->y1 - j1->y1;
  EXPECT_GT(K, 0);
  EXPECT_NEAR(j1->y1 - j2->y1, j2->y1 - j3->y1, 1e-6);
  // With K as 1 cm the step is (1 + H) / 2, which exceeds half of K for any positive text height
  // H.
  EXPECT_GT(j1->y1 - j2->y1, 0.5 * K);
  EXPECT_EQ(a->x1, j1->x1);
  const auto ramki = std::count_if(e.begin(), e.end(), [](const test::Encja& x) { return x.warstwa == "k6"; });
  // Two boxes of four sides each, so the edge where they touch counts twice.
  EXPECT_EQ(ramki, 8);
  p.okno_opcji->zmienne.definicje_linii[6].rysuj_linie = false;
  // This replaces the entities that a, j1, j2 and j3 point into, so those pointers must not be
  // used after it.
  e = rysuj();
  EXPECT_TRUE(tekst(e, "L1"));
  EXPECT_EQ(std::count_if(e.begin(), e.end(), [](const test::Encja& x) { return x.warstwa == "k6"; }), 0);
  EXPECT_FALSE(tekst(rysuj(true), "L1"));
}

}  // namespace
}  // namespace zen::profile_drawing_legend_title_test

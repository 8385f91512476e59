// The object step of the nodes: tanks that end their node, the drainage boxes
// with their blocks and rings, the symbol tests in their order, the crossing
// pipes, and the error of an unreadable parameter.
#include "configuration/controls.h"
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
#include <fstream>
#include <set>

namespace zen::profile_drawing_node_objects_test {
namespace {

using test::Encja;

// Symbol drawers that note every call by name and node, and return a ring count.
struct Zapis : SymboleProfilu {
  // Each entry is the drawer's name with the zero-based node index, so "osadnik1" is the tank at
  // the second node.
  std::vector<std::string> wywolania;
  std::vector<std::array<double, 5>> nadbudowy;  // x, y, height, diameter, ring height
  // The ring count that every extension call reports back to the profile, which lets a test
  // predict the sum stored in a node.
  std::uint16_t kregi = 3;
  void zapisz(const char* n, std::uint16_t wez) { wywolania.push_back(std::string(n) + std::to_string(wez)); }
  void rysuj_osadnik(DXF_Writer&, RysunekProfilu&, double, double, double, bool, std::uint16_t w) override {
    zapisz("osadnik", w);
  }
  void budynek(DXF_Writer&, RysunekProfilu&, std::uint16_t, std::uint16_t w, bool, bool) override { zapisz("budynek", w); }
  int studzienka(DXF_Writer&, RysunekProfilu&, std::uint16_t, std::uint16_t w, bool) override {
    zapisz("studzienka", w);
    return 0;
  }
  // Extensions are kept only in nadbudowy, so they never show up in the call list that the order
  // tests compare.
  std::uint16_t nadbudowa(DXF_Writer&, double x, double y, double wys, double fi, double h, std::uint16_t,
                          std::uint16_t, std::int8_t, double) override {
    nadbudowy.push_back({x, y, wys, fi, h});
    return kregi;
  }
  void zawor(DXF_Writer&, double, double, double, bool, bool, std::uint16_t w) override { zapisz("zawor", w); }
  void zasuwa(DXF_Writer&, double, double, double, bool, std::uint16_t w) override { zapisz("zasuwa", w); }
  void hydrant(DXF_Writer&, bool, std::uint16_t w) override { zapisz("hydrant", w); }
  void spust(DXF_Writer&, bool, std::uint16_t w) override { zapisz("spust", w); }
  void pion(DXF_Writer&, std::uint16_t, std::uint16_t w, bool) override { zapisz("pion", w); }
};

class ObiektyTest : public test::RysunekTest {
protected:
  void SetUp() override {
    test::RysunekTest::SetUp();
    auto& linie = p.okno_opcji->zmienne.definicje_linii;
    for (linia_def& l : linie) l.media_linii = "a";
    // The object tests need both kinds on: switching off 11 silences the tank, and switching off
    // 12 silences the valves, the riser and the drain.
    for (std::size_t k : {11, 12}) linie[k].rysuj_linie = true;
  }
  odcinek& profil() { return test::trzy_wezly_ze_spadkiem(p); }
  // Builds a new drawer from the current options, so changes made between calls take effect. It
  // returns the result unchecked, for the test that expects a failure; the others go through
  // encje().
  WynikRysunku rysuj() {
    ZmienneOpcji& z = p.okno_opcji->zmienne;
    RysunekProfilu rys(p, z.wiersze_tabeli, z.definicje_linii,
                       ustawienia_profilu_z_opcji(p.okno_opcji->kontrolki, p.ustawienia_modelu.forma.separator));
    rys.ustaw_symbole(&zapis);
    // Cleared before drawing, so that the lists describe the last drawing only.
    zapis.wywolania.clear();
    zapis.nadbudowy.clear();
    return test::rysuj_z_profilem(p, rys);
  }
  std::vector<Encja> encje() {
    EXPECT_TRUE(rysuj().zapisany);
    return test::encje_pliku(p.katalog_konfiguracji + "rysunek.dxf");
  }
  // Counts the lines of a layer that lie wholly between two x values. Vertical lines are left out,
  // because one standing on the border at a node would count for the sections on both sides.
  static long ile(const std::vector<Encja>& e, std::string_view warstwa, double od_x, double do_x) {
    return std::count_if(e.begin(), e.end(), [&](const Encja& x) {
      return x.typ == "LINE" && x.warstwa == warstwa && std::min(x.x1, x.x2) >= od_x - 1e-6 &&
             std::max(x.x1, x.x2) <= do_x + 1e-6 && x.x1 != x.x2;
    });
  }
  Zapis zapis;
};

TEST_F(ObiektyTest, ATankEndsItsNodeWithOrWithoutItsObjectKind) {
  odcinek& o = profil();
  o.wezly[1].obiekt = "osadnik";
  std::vector<Encja> e = encje();
  // Turns metres into drawing x: the section before the tank ends at 20 * u, the one after it at
  // 40 * u.
  const double u = o.wezly[0].jedn_na_metr;
  EXPECT_EQ(zapis.wywolania, std::vector<std::string>{"osadnik1"});
  EXPECT_GT(ile(e, "k1", 0, 20 * u), 0);
  EXPECT_EQ(ile(e, "k1", 20 * u, 40 * u), 0);  // no pipe leaves the tank
  // Without its kind the symbol is gone, but the pipe must still end at the tank: the cut depends
  // on the node's word, not on the symbol being drawn.
  p.okno_opcji->zmienne.definicje_linii[11].rysuj_linie = false;
  e = encje();
  EXPECT_TRUE(zapis.wywolania.empty());
  EXPECT_EQ(ile(e, "k1", 20 * u, 40 * u), 0);
}

TEST_F(ObiektyTest, SymbolTestsRunInTheirOrderAndStackWholeWordsOnly) {
  odcinek& o = profil();
  // The valve words are given in the opposite order to the expected calls, which shows that the
  // order of the tests decides and not the order in the text.
  o.wezly[0].obiekt = "zasuwa + zawor";
  o.wezly[1].obiekt = "pion";
  // "pionowy" only begins with "pion", so this node must yield the drain alone.
  o.wezly[2].obiekt = "pionowy spust";
  encje();
  EXPECT_EQ(zapis.wywolania, (std::vector<std::string>{"zawor0", "zasuwa0", "pion1", "spust2"}));
  p.okno_opcji->zmienne.definicje_linii[12].rysuj_linie = false;
  encje();
  EXPECT_TRUE(zapis.wywolania.empty());
}

TEST_F(ObiektyTest, DrainageBoxesInsertTheirBlocksAndCountTheirRings) {
  odcinek& o = profil();
  o.wezly[0].obiekt = "sl-rr";
  o.wezly[2].obiekt = "sl-rcolv";
  const std::vector<Encja> e = encje();
  std::vector<std::string> bloki;
  for (const Encja& x : e)
    if (x.typ == "INSERT") bloki.push_back(x.blok);
  EXPECT_EQ(bloki, (std::vector<std::string>{"SLRR", "SLRCOLV"}));
  // One extension for the distribution box and two for the collecting box.
  ASSERT_EQ(zapis.nadbudowy.size(), 3u);
  // The distribution box: 0.32 m rings of 0.25 m, 0.16 m left of the node.
  EXPECT_NEAR(zapis.nadbudowy[0][0], -0.16 * o.skala_x, 1e-6);
  EXPECT_EQ(zapis.nadbudowy[0][3], 0.32);
  EXPECT_EQ(zapis.nadbudowy[0][4], 0.25);
  EXPECT_EQ(o.wezly[0].ilosc_nadbudow, 3);
  // The counts of the two calls are added, 3 + 3, instead of the second replacing the first.
  EXPECT_EQ(o.wezly[2].ilosc_nadbudow, 6);  // both extensions of the collecting box
}

// Every block the profile inserts is defined in the file's BLOCKS section,
// whichever drainage words the nodes hold and whether the piezometer is on.
TEST_F(ObiektyTest, EveryInsertedBlockIsDefined) {
  // Reads the block names from the raw file, where a line with a group code is followed by a line
  // with its value. It must run after the drawing whose file it checks.
  const auto bloki_pliku = [&] {
    std::ifstream in(p.katalog_konfiguracji + "rysunek.dxf", std::ios::binary);
    std::vector<std::string> linie;
    // Cuts the carriage return and trailing spaces. For a blank line the search gives npos, and
    // npos + 1 wraps to 0, which leaves an empty string.
    for (std::string l; std::getline(in, l);) linie.push_back(l.substr(0, l.find_last_not_of("\r ") + 1));
    std::set<std::string> nazwy;
    // Code 0 with the value BLOCK opens a definition. From there the inner loop steps pair by pair
    // up to the next code 0 and takes the value of code 2 as the name. Adding 3 to i, instead of
    // subtracting it from the size, avoids wrapping on a very short file.
    for (std::size_t i = 0; i + 3 < linie.size(); ++i)
      if (linie[i].find_first_not_of(' ') != std::string::npos && linie[i].substr(linie[i].find_first_not_of(' ')) == "0" &&
          linie[i + 1] == "BLOCK")
        for (std::size_t j = i + 2; j + 1 < linie.size() && linie[j].find_first_not_of(' ') != std::string::npos &&
                                    linie[j].substr(linie[j].find_first_not_of(' ')) != "0";
             j += 2)
          if (linie[j].substr(linie[j].find_first_not_of(' ')) == "2") nazwy.insert(linie[j + 1]);
    return nazwy;
  };
  struct Przypadek {
    std::array<const char*, 3> slowa;
    bool piezometr;
    std::vector<std::string> wstawione;
  };
  // The piezometer comes right after each SLRBOU and nowhere else: twice with two such boxes, not
  // at all in the last case although it is on. The third case also shows that letter case and a
  // trailing number do not matter.
  const Przypadek przypadki[] = {
      {{"sl-rr", "sl-rbou", "sl-rcolv"}, false, {"SLRR", "SLRBOU", "SLRCOLV"}},
      {{"sl-rr", "sl-rbou", "sl-rcolv"}, true, {"SLRR", "SLRBOU", "PIEZO", "SLRCOLV"}},
      {{"SL-RBOU 1", "", "sl-rbou 2"}, true, {"SLRBOU", "PIEZO", "SLRBOU", "PIEZO"}},
      {{"", "sl-rr", ""}, true, {"SLRR"}},
  };
  OptionStore& o = p.okno_opcji->kontrolki;
  for (const Przypadek& c : przypadki) {
    odcinek& pr = profil();
    for (std::size_t i = 0; i < 3; ++i) pr.wezly[i].obiekt = c.slowa[i];
    // Set before encje(), since the options are read when the drawer is built.
    o.set_checked({kOknoGlowne, "cb_DrainagePiezometer"}, c.piezometr);
    std::vector<std::string> wstawione;
    for (const Encja& x : encje())
      if (x.typ == "INSERT") wstawione.push_back(x.blok);
    const std::set<std::string> zdefiniowane = bloki_pliku();
    EXPECT_EQ(wstawione, c.wstawione) << c.slowa[0] << " " << c.piezometr;
    for (const std::string& b : wstawione) EXPECT_TRUE(zdefiniowane.contains(b)) << b << " " << c.piezometr;
  }
}

TEST_F(ObiektyTest, ACrossingPipeIsInsertedWithItsMarkAndLinesOnlyWhenItsAxisIsGiven) {
  odcinek& o = profil();
  wezel& n = o.wezly[1];
  n.obiekt = "rurociąg";
  n.var = "200";  // only the diameter: the axis defaults to the main pipe's
  const auto kolizje = [](const std::vector<Encja>& e) {
    return std::count_if(e.begin(), e.end(), [](const Encja& x) { return x.typ == "INSERT" && x.blok == "KOLIZJA"; });
  };
  const auto pionowe = [&](const std::vector<Encja>& e) {
    const double x = o.wezly[1].x_rys;
    return std::count_if(e.begin(), e.end(), [&](const Encja& k) {
      return k.typ == "LINE" && k.warstwa == "k1" && k.x1 == k.x2 && std::abs(std::abs(k.x1 - x) - 0.15 * o.wezly[1].jedn_na_metr) < 1e-6;
    });
  };
  std::vector<Encja> e = encje();
  EXPECT_EQ(kolizje(e), 1);
  EXPECT_EQ(pionowe(e), 0);
  n.var = "200|98.5";  // an axis of its own, under the pipe: the two connection lines
  e = encje();
  EXPECT_EQ(kolizje(e), 1);
  EXPECT_EQ(pionowe(e), 2);
  // An unreadable diameter fails the whole drawing instead of dropping the crossing, hence rysuj()
  // and not encje(), which expects success.
  n.var = "abc|98.5";
  const WynikRysunku w = rysuj();
  EXPECT_FALSE(w.zapisany);
  // The message counts nodes from one, so index 1 is reported as 2.
  EXPECT_NE(w.blad.find("węzeł 2"), std::string::npos) << w.blad;
}

TEST_F(ObiektyTest, ANodeWithoutItsManholeStaysReportedAfterEveryDrawing) {
  odcinek& o = profil();
  o.nazwa = "A";
  o.wezly[1].obiekt = "sump";
  o.wezly[1].wez = "S2";
  ZmienneOpcji& z = p.okno_opcji->zmienne;
  // One drawer serves all three drawings, so a warning left over from an earlier run would show up
  // as a second entry or outlive its cause.
  RysunekProfilu rys(p, z.wiersze_tabeli, z.definicje_linii,
                     ustawienia_profilu_z_opcji(p.okno_opcji->kontrolki, p.ustawienia_modelu.forma.separator));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(test::rysuj_z_profilem(p, rys).zapisany);
  ASSERT_EQ(p.lista_ostrzezen.size(), 1u);
  EXPECT_EQ(p.lista_ostrzezen[0].kind, 115);
  EXPECT_EQ(p.lista_ostrzezen[0].message, "Profil: A, węzeł: S2");
  // The warning stores the zero-based index; its text names the node by wez instead.
  EXPECT_EQ(p.lista_ostrzezen[0].node, 1);
  mat_studzienka st;
  st.adds.wezly = "S2";
  // The manhole is matched to the node through the name in adds.wezly, and the drawer built
  // earlier must notice it.
  p.biezacy_projekt.studzienki_projektu = {st};
  ASSERT_TRUE(test::rysuj_z_profilem(p, rys).zapisany);
  EXPECT_TRUE(p.lista_ostrzezen.empty());
}

TEST_F(ObiektyTest, ACrossingKeptInTheCommentIsDrawnOnlyWithItsValue) {
  odcinek& o = profil();
  o.wezly[1].obiekt = "kolizja";
  const auto kolizje = [](const std::vector<Encja>& e) {
    std::vector<Encja> r;
    for (const Encja& x : e)
      if (x.typ == "INSERT" && x.blok == "KOLIZJA") r.push_back(x);
    return r;
  };
  EXPECT_TRUE(kolizje(encje()).empty());
  // After the @ come the ordinate and, behind the slash, the diameter in millimetres.
  o.wezly[1].kom = "gaz @98.7/100";
  const std::vector<Encja> k = kolizje(encje());
  ASSERT_EQ(k.size(), 1u);
  // 100 mm about a centre 50 mm above the ordinate 98.7.
  const double VF = k[0].sy / 0.05;
  EXPECT_NEAR(k[0].sx, o.skala_x * 0.05, 1e-9);
  // The centre is 98.7 - 90 + 0.05 = 8.75 m above the compare level. VF is taken from the block's
  // own height scale, so the check needs no fixed vertical scale.
  EXPECT_NEAR(k[0].y1, (98.7 - 90 + 0.05) * VF, 1e-6);
}

}  // namespace
}  // namespace zen::profile_drawing_node_objects_test

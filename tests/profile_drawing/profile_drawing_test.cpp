// The profile drawing: profiles side by side, the distance row with its ticks
// and remainder, the table rows and their joins, the precision items, and the
// texts of rows that have nothing to show.
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/ttopcje.h"
#include "drawing/text_metrics.h"
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/ordinate_queries.h"
#include "profile_drawing/profile_drawing.h"
#include "program/draw.h"
#include "support/profile_builder.h"
#include "support/profile_drawing_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sstream>

namespace zen::profile_drawing_profile_drawing_test {
namespace {

// The TEXT entities of a drawing file: their texts, in order.
std::vector<std::string> teksty_pliku(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::vector<std::string> linie;
  for_each_line(cp1250_to_utf8(s.str()), [&](std::string_view l, int) { linie.emplace_back(l); });
  std::vector<std::string> out;
  bool w_tekscie = false;
  for (std::size_t i = 0; i + 1 < linie.size(); i += 2) {
    std::string kod = linie[i];
    kod.erase(0, kod.find_first_not_of(' '));
    if (kod == "0") w_tekscie = linie[i + 1] == "TEXT";
    if (w_tekscie && kod == "1") out.push_back(linie[i + 1]);
  }
  return out;
}

// Each TEXT entity's text with the x of its alignment point (group 11).
std::vector<std::pair<std::string, double>> teksty_z_x(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::vector<std::string> linie;
  for_each_line(cp1250_to_utf8(s.str()), [&](std::string_view l, int) { linie.emplace_back(l); });
  std::vector<std::pair<std::string, double>> out;
  bool w_tekscie = false;
  for (std::size_t i = 0; i + 1 < linie.size(); i += 2) {
    std::string kod = linie[i];
    kod.erase(0, kod.find_first_not_of(' '));
    if (kod == "0") {
      w_tekscie = linie[i + 1] == "TEXT";
      if (w_tekscie) out.emplace_back("", 0);
    }
    if (w_tekscie && kod == "1") out.back().first = linie[i + 1];
    if (w_tekscie && kod == "11") out.back().second = parse_real_any(linie[i + 1]).value_or(0);
  }
  return out;
}

long ile(const std::vector<std::string>& t, std::string_view co) { return std::count(t.begin(), t.end(), co); }

dane_pod_profil wiersz(std::string id, std::string tytul, bool w_wezle = true, bool laczenie = false) {
  dane_pod_profil r;
  r.id = std::move(id);
  r.tytul = std::move(tytul);
  r.pokaz = true;
  r.w_wezle = w_wezle;
  r.laczenie = laczenie;
  r.dokladnosc = 2;
  return r;
}

class ProfilRysunekTest : public test::ProfilTest {
protected:
  OptionStore& opcje() { return p.okno_opcji->kontrolki; }
  ZmienneOpcji& zmienne() { return p.okno_opcji->zmienne; }
  char sep() const { return p.ustawienia_modelu.forma.separator; }
  std::vector<std::string> rysuj() {
    const WynikRysunku w = rysuj_projekt(p, "out");
    EXPECT_TRUE(w.zapisany) << w.blad;
    return teksty_pliku(p.katalog_konfiguracji + "rysunek.dxf");
  }
};

TEST(KrokOdleglosci, TheAutomaticStepFollowsTheProfileLength) {
  struct Przypadek {
    int wybor;
    double dlugosc;
    int poprzedni;
    int krok;
  };
  for (const Przypadek& c : std::vector<Przypadek>{{4, 1234, 1, 1000},
                                                   {4, 56, 1, 10},
                                                   {4, 9.6, 1, 10},  // rounds to 10
                                                   {4, 0.3, 100, 100},  // too short: the previous step
                                                   {4, 0.3, 0, 1},
                                                   {0, 1234, 1, 1},
                                                   {2, 5, 1, 100}})
    EXPECT_EQ(RysunekProfilu::krok_odleglosci(c.wybor, c.dlugosc, c.poprzedni), c.krok)
        << c.wybor << " " << c.dlugosc;
}

TEST(Dokladnosc, StepItemsRoundToTheirStepAndPrintTheirDecimals) {
  struct Przypadek {
    std::uint8_t d;
    double v;
    const char* tekst;
  };
  for (const Przypadek& c : std::vector<Przypadek>{{0, 2.5, "3"},
                                                   {2, 1.234, "1.23"},
                                                   {5, 1.5, "1.50000"},
                                                   {6, 1.26, "1.5"},
                                                   {6, 1.74, "1.5"},
                                                   {6, 1.76, "2.0"},
                                                   {7, 1.26, "1.25"},
                                                   {8, 1.2574, "1.255"},
                                                   {8, -0.0074, "-0.005"}})
    EXPECT_EQ(tekst_w_dokladnosci(c.d, c.v, '.'), c.tekst) << int(c.d) << " " << c.v;
}

TEST_F(ProfilRysunekTest, TicksAndRemainderOfTheDistanceRow) {
  zmienne().wiersze_tabeli = {wiersz("odleglosc", "Odl.")};
  opcje().set_item_index("cb_Distance", 2);  // hectometres
  test::profil_z_wezlami(p, {0, 120, 350});
  const std::vector<std::string> t = rysuj();
  EXPECT_EQ(ile(t, "Hektometr"), 1);
  EXPECT_EQ(ile(t, format_fixed(0, 2, sep())), 2);  // the first node's label and its chainage in the row
  for (const char* k : {"1", "2", "3"}) EXPECT_EQ(ile(t, k), 1) << k;
  EXPECT_EQ(ile(t, "4"), 0);
  EXPECT_EQ(ile(t, "+" + format_fixed(0.5, 2, sep())), 1);

  // Ending on a multiple of the step: a tick there and no remainder.
  test::profil_z_wezlami(p, {0, 120, 300});
  const std::vector<std::string> u = rysuj();
  EXPECT_EQ(ile(u, "3"), 1);
  EXPECT_TRUE(std::none_of(u.begin(), u.end(), [](const std::string& s) { return s.starts_with("+"); }));
}

TEST_F(ProfilRysunekTest, ProfilesNotDrawnOrOfNoLengthTakeNoRoomAndTheFirstOfThemOwnsTheTitles) {
  zmienne().wiersze_tabeli = {wiersz("wez", "Nazwa węzła")};
  odcinek& a = test::profil_z_wezlami(p, {0, 40}, 0);
  a.rysuj = 0;
  test::profil_z_wezlami(p, {5, 5}, 1);  // drawn, but of length 0
  odcinek& c = test::profil_z_wezlami(p, {0, 60}, 2);
  c.wezly[0].wez = "*K1";
  c.wezly[1].wez = "*";
  const std::vector<std::string> t = rysuj();
  EXPECT_EQ(p.odcinki[2].x0_rys, 0);
  // The zero-length profile was the first with the draw flag: no profile counts as first drawn.
  EXPECT_EQ(ile(t, "Nazwa węzła"), 0);
  EXPECT_EQ(ile(t, "K1"), 1);
  EXPECT_EQ(ile(t, "*"), 0);
  EXPECT_EQ(ile(t, ""), 0);

  opcje().set_checked("cb_TitleColumnBeforeEveryProfile", true);
  EXPECT_EQ(ile(rysuj(), "Nazwa węzła"), 1);
}

// A node whose section has no length is skipped by the value rows; its
// neighbour at the same chainage carries the value, in a row at the nodes and
// in a row between them, joined or not, from the first drawing on.
TEST_F(ProfilRysunekTest, TheNeighbourOfANodeOfNoLengthCarriesItsValue) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 10, 20});
  const double dna[] = {101, 100.25, 99.5, 99};
  for (std::size_t i = 0; i < o.wezly.size(); ++i) {
    o.wezly[i].ter = o.wezly[i].ter_obl = {105, 105};
    o.wezly[i].dno = {dna[i], dna[i]};
  }
  for (bool laczenie : {false, true}) {
    zmienne().wiersze_tabeli = {wiersz("dno", "Dno"), wiersz("dlugosc", "Długość", false, laczenie)};
    const std::vector<std::string> t = rysuj();
    EXPECT_EQ(ile(t, format_fixed(101, 2, sep())), 1) << laczenie;
    EXPECT_EQ(ile(t, format_fixed(100.25, 2, sep())), 0) << laczenie;
    EXPECT_EQ(ile(t, format_fixed(99.5, 2, sep())), 1) << laczenie;
    EXPECT_EQ(ile(t, format_fixed(99, 2, sep())), 1) << laczenie;
    // Sections of 10, 0 and 10 m: the first and the last are written.
    EXPECT_EQ(ile(t, format_fixed(10, 2, sep())), 2) << laczenie;
  }
}

TEST_F(ProfilRysunekTest, JoinedSectionRowsWriteOneTextPerRunAndTheLastSectionClosesARun) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20, 30, 45});
  for (wezel& w : o.wezly) {
    w.mat = "PVC";
    w.fi = {200, 200};
    w.spad = 1;
  }
  o.wezly[3].mat = "PE";
  for (bool laczenie : {false, true}) {
    zmienne().wiersze_tabeli = {wiersz("mat_spad", "Materiał", false, laczenie),
                                wiersz("dlugosc", "Długość", false, laczenie)};
    const std::vector<std::string> t = rysuj();
    EXPECT_EQ(ile(t, "PVC200"), laczenie ? 1 : 3);
    EXPECT_EQ(ile(t, "PE200"), 1);
    // Lengths 10, 10, 10, 15: joined, 10 once and 15 once.
    EXPECT_EQ(ile(t, format_fixed(10, 2, sep())), laczenie ? 1 : 3);
    EXPECT_EQ(ile(t, format_fixed(15, 2, sep())), 1);
  }
}

TEST_F(ProfilRysunekTest, AUserRowWithoutAFormulaIsEmptyAndBreakAnglesAreWrittenWithTheirSign) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
  o.wezly[1].kat = -35;
  dane_pod_profil pusty = wiersz("user", "Pusty");
  zmienne().wiersze_tabeli = {wiersz("odleglosc", "Odl."), pusty, wiersz("kat", "Kąt")};
  const std::vector<std::string> t = rysuj();
  EXPECT_EQ(ile(t, format_fixed(10, 2, sep())), 1);  // only the chainage row writes it
  EXPECT_EQ(ile(t, "Pusty"), 1);
  EXPECT_EQ(ile(t, format_fixed(35, 2, sep()) + "°"), 1);
}

TEST_F(ProfilRysunekTest, TwoSidedValuesStandEitherSideOfTheNodeAndOneValueRightOfIt) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
  o.wezly[0].dno = {101, 101};
  o.wezly[1].dno = {100.5, 99.75};
  o.wezly[2].dno = {99, 99};
  zmienne().wiersze_tabeli = {wiersz("dno", "Dno")};
  rysuj();
  const double x1 = p.odcinki[0].x0_rys + p.odcinki[0].wezly[1].x_rys;
  const double x0 = p.odcinki[0].x0_rys + p.odcinki[0].wezly[0].x_rys;
  std::map<std::string, double> x;
  for (const auto& [t, px] : teksty_z_x(p.katalog_konfiguracji + "rysunek.dxf")) x[t] = px;
  const std::string wej = format_fixed(100.5, 2, sep()), wyj = format_fixed(99.75, 2, sep()),
                    jeden = format_fixed(101, 2, sep());
  ASSERT_TRUE(x.count(wej) && x.count(wyj) && x.count(jeden));
  EXPECT_LT(x[wej], x1);
  EXPECT_GT(x[wyj], x1);
  EXPECT_GT(x[jeden], x0);
}

// "Szczegóły studzienki osadnikowej w tabeli": a sump whose manhole lies
// deeper than its invert shows the manhole's bottom and depth on the side the
// single value does not stand on, the pipe's on the other.
TEST_F(ProfilRysunekTest, ASumpShowsItsManholesBottomAndDepthBesideThePipes) {
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
  const double dno[] = {100, 99.5, 99}, teren[] = {102.3, 101.5, 101.2};
  for (std::size_t i = 0; i < 3; ++i) {
    o.wezly[i].dno = {dno[i], dno[i]};
    o.wezly[i].ter = o.wezly[i].ter_obl = {teren[i], teren[i]};
  }
  o.wezly[1].obiekt = "sump";
  o.wezly[1].wez = "S1";
  mat_studzienka st;
  st.adds.wezly = "S1";
  st.bottom_ordinate = 99100;
  p.biezacy_projekt.studzienki_projektu = {st};
  zmienne().wiersze_tabeli = {wiersz("dno", "Dno"), wiersz("zaglebienie", "Zagłębienie")};
  struct Przypadek {
    bool szczegoly, z_lewej;
    // The texts left and right of the sump's node line; one text alone when the right one is empty.
    std::array<double, 2> dno, zaglebienie;
  };
  const Przypadek przypadki[] = {
      {false, false, {99.5, 0}, {2, 0}},
      {true, false, {99.1, 99.5}, {2.4, 2}},
      {true, true, {99.5, 99.1}, {2, 2.4}},
  };
  for (const Przypadek& c : przypadki) {
    opcje().set_checked("cb_SludgeManholeDetailsInTable", c.szczegoly);
    opcje().set_checked("cb_DescriptionOnLeft", c.z_lewej);
    RysunekProfilu rys(p, zmienne().wiersze_tabeli, zmienne().definicje_linii, ustawienia_profilu_z_opcji(opcje(), sep()));
    ASSERT_TRUE(test::rysuj_z_profilem(p, rys).zapisany);
    const double x1 = p.odcinki[0].x0_rys + p.odcinki[0].wezly[1].x_rys;
    std::map<std::string, std::vector<double>> x;
    for (const auto& [t, px] : teksty_z_x(p.katalog_konfiguracji + "rysunek.dxf")) x[t].push_back(px);
    for (const std::array<double, 2>& para : {c.dno, c.zaglebienie}) {
      const std::string l = format_fixed(para[0], 2, sep());
      ASSERT_EQ(x[l].size(), 1u) << l << " " << c.szczegoly << c.z_lewej;
      if (para[1] == 0) {
        // One value: right of the node line, left of it with the descriptions on the left.
        EXPECT_EQ(x[l][0] > x1, !c.z_lewej) << l;
        continue;
      }
      const std::string r = format_fixed(para[1], 2, sep());
      ASSERT_EQ(x[r].size(), 1u) << r << " " << c.szczegoly << c.z_lewej;
      EXPECT_LT(x[l][0], x1) << l << " " << c.z_lewej;
      EXPECT_GT(x[r][0], x1) << r << " " << c.z_lewej;
    }
    if (!c.szczegoly) {
      EXPECT_EQ(x.count(format_fixed(99.1, 2, sep())), 0u);
      EXPECT_EQ(x.count(format_fixed(2.4, 2, sep())), 0u);
    }
  }
}

// Nodes that carry their own horizontal scales give the scale caption the
// language file's "as in the table" in place of one ratio.
TEST_F(ProfilRysunekTest, TheHorizontalScaleOfNodesWithTheirOwnScalesReadsAsInTheTable) {
  p.Form1->FormShow();
  opcje().set_text("cb_Language", "english");
  p.okno_opcji->control_changed("cb_Language");
  opcje().set_checked("cb_MarkScaleBelowProfile", true);
  odcinek& o = test::profil_z_wezlami(p, {0, 10, 20});
  const auto napisy = [&] {
    std::vector<std::string> t;
    for (const std::string& x : rysuj())
      if (x.starts_with("Horizontal scale")) t.push_back(x);
    return t;
  };
  o.wezly[0].scale = 500;
  o.wezly[1].scale = 1000;
  EXPECT_EQ(napisy(), std::vector<std::string>{"Horizontal scale as in the table"});
  for (wezel& w : o.wezly) w.scale = 0;
  const std::vector<std::string> jedna = napisy();
  ASSERT_EQ(jedna.size(), std::size_t{1});
  EXPECT_TRUE(jedna[0].starts_with("Horizontal scale: 1:")) << jedna[0];
}

TEST_F(ProfilRysunekTest, ThePipeReferenceNamesTheTitleWhenSharedAndIsBoxedInEachProfileWhenMixed) {
  test::profil_z_wezlami(p, {0, 10}, 0);
  test::profil_z_wezlami(p, {0, 20}, 1);
  opcje().set_checked("cb_TitleColumnBeforeEveryProfile", true);
  zmienne().wiersze_tabeli = {wiersz("dno", "Rzędna @r  rury")};
  const std::vector<std::string> wspolne = rysuj();
  EXPECT_EQ(ile(wspolne, "Rzędna dna rury"), 2);
  EXPECT_EQ(ile(wspolne, "dna"), 0);

  p.odcinki[1].rzedna = 1;
  const std::vector<std::string> mieszane = rysuj();
  EXPECT_EQ(ile(mieszane, "Rzędna rury"), 2);
  EXPECT_EQ(ile(mieszane, "dna"), 1);
  EXPECT_EQ(ile(mieszane, "osi"), 1);
}

TEST_F(ProfilRysunekTest, AnExtraValueIsWrittenBetweenNodesOnlyIntoADrawnRow) {
  test::profil_z_wezlami(p, {0, 10, 20});
  zmienne().wiersze_tabeli = {wiersz("teren", "Teren")};
  struct Kroki : KrokiProfilu {
    RysunekProfilu* rys = nullptr;
    void kolizje(DXF_Writer& w, std::uint16_t) override {
      rys->wpisz_wartosc_pod_profil(w, 5, 123.456, "teren", "k", 3);   // between nodes
      rys->wpisz_wartosc_pod_profil(w, 10, 777, "teren", "k", 3);      // a node stands there
      rys->wpisz_wartosc_pod_profil(w, 15, 888, "dno", "k", 3);        // no such row
    }
  } kroki;
  UstawieniaProfilu u = ustawienia_profilu_z_opcji(opcje(), '.');
  RysunekProfilu rys(p, zmienne().wiersze_tabeli, zmienne().definicje_linii, u, &kroki);
  kroki.rys = &rys;
  ASSERT_TRUE(test::rysuj_z_profilem(p, rys, '.').zapisany);
  const std::vector<std::string> t = teksty_pliku(p.katalog_konfiguracji + "rysunek.dxf");
  EXPECT_EQ(ile(t, "123.46"), 1);
  EXPECT_EQ(ile(t, "777.00"), 0);
  EXPECT_EQ(ile(t, "888.00"), 0);
}

}  // namespace
}  // namespace zen::profile_drawing_profile_drawing_test

/*
 * Opens or converts projects saved in earlier forms and checks what reaches the nodes. The fixture
 * tests go through a running program: they write a file or set up a node, open or convert it, then
 * read nodes and options back. The plain tests call konwersja_komentarza and czytaj_stary_tekst
 * directly, the latter mostly on text put together by stary_plik. The fixture tests share the
 * Program, where wersja_pliku has to be set before zgodnosc_wstecz, which picks its conversions by
 * it.
 */
#include "model/old_project_files.h"

#include "configuration/ttopcje.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/cell_codec.h"
#include "model/column_map.h"
#include "model/encoding.h"
#include "model/project.h"
#include "model/recalc.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zen::model_old_project_files_test {
namespace {

// p refers into t, so t has to stay declared first: members are built in order of declaration.
struct StarePliki : ::testing::Test {
  test::TestProgram t;
  Program& p = t.p();
  void SetUp() override { p.Form1->FormShow(); }
  OptionStore& opcje() { return p.okno_opcji->kontrolki; }
  wezel& wezel0() { return p.odcinki[0].wezly[0]; }
  // Leaves the first profile with one node of width 0.8 on both sides, a nonzero width to look for
  // after a conversion.
  void jeden_wezel(const std::string& obiekt, const std::string& kom, const std::string& var = {}) {
    wezel w = czysty_wezel(p);
    w.id = 1;
    w.obiekt = obiekt;
    w.kom = kom;
    w.var = var;
    w.szer = {0.8, 0.8};
    p.odcinki[0].wezly = {w};
  }
  std::string plik(const std::string& nazwa, std::string_view tekst) {
    const std::string sciezka = t.home.file(nazwa);
    EXPECT_TRUE(platform::write_file_atomic(sciezka, tekst));
    return sciezka;
  }
};

// The limit lies between 2.12 and 2.13, and a file with no version line counts as old. Old files
// get the zero width of the first node filled from the options; newer ones keep the 0.
TEST_F(StarePliki, TheVersionDecidesTheOldConversions) {
  // The current writer's version text "2025.04_testowa" reads as 202504, kept in 16 bits.
  for (const auto& [wersja, stara] : {std::pair{std::string("wersja=2025.04_testowa"), false},
                                      std::pair{std::string("wersja=2.13"), false},
                                      std::pair{std::string("wersja=2.12"), true}, std::pair{std::string(), true}}) {
    const std::string sciezka = plik("w.zen", "[p0]\r\nwiersze=3\r\nszer=0¤\r\n[format]\r\nutf=1\r\n" + wersja + "\r\n");
    ASSERT_TRUE(p.Form1->otworz(sciezka, false));
    // Old files: the mean trench width of the settings in force once the file's own are read.
    const double szer = stara ? parse_real_any(opcje().text("e_szer")).value() : 0.0;
    // Guards the next check: were the option's width 0 too, a converted and an unconverted node
    // would look the same.
    EXPECT_NE(stara, szer == 0.0);
    EXPECT_EQ(wezel0().szer, (dwie_wart{szer, szer})) << wersja;
  }
  EXPECT_EQ(p.wersja_pliku, 0);
}

TEST_F(StarePliki, HydrantCommentsAndStarredNodesOfOldFiles) {
  // 212 is 2.12 without its dot. In the comment "@80 ^" becomes "@/180 @/1" and the H stays; the
  // width of 0.8 survives, unlike the 0 in the test above.
  p.wersja_pliku = 212;
  jeden_wezel("hydrant nadz.", "H @80 ^", "80|");
  zgodnosc_wstecz(p);
  EXPECT_EQ(wezel0().kom, "H @/180 @/1");
  EXPECT_EQ(wezel0().szer, (dwie_wart{0.8, 0.8}));

  // For every version: a starred name loses the interpolated values chosen in
  // the options and its first star.
  p.wersja_pliku = 5896;
  // 5896 is what 16 bits keep of 202504 (202504 - 3 * 65536), so this node counts as coming from
  // the current writer.
  jeden_wezel("", "H @80");
  wezel0().wez = "S*1*";
  // Equal nonzero pairs in the three fields, so a cleared one shows that its own option was on;
  // terp, whose box is unchecked, must keep {5, 6}.
  wezel0().ter = wezel0().terp = wezel0().lin = {5, 6};
  opcje().set_checked("cb_InterpolationGroundExists", true);
  opcje().set_checked("cb_InterpolationGroundProj", false);
  opcje().set_checked("cb_InterpolationLine1", true);
  zgodnosc_wstecz(p);
  EXPECT_EQ(wezel0().wez, "S1*");
  EXPECT_EQ(wezel0().ter, (dwie_wart{0, 0}));
  EXPECT_EQ(wezel0().terp, (dwie_wart{5, 6}));
  EXPECT_EQ(wezel0().lin, (dwie_wart{0, 0}));
  EXPECT_EQ(wezel0().kom, "H @80") << "the hydrant conversion is for old files only";
}

// The object decides how the numbers after "@" are laid out: 12/3 gives "12|3|" for rewizyjna,
// while for rynna 0.1/5 puts the 5 in var and 0.1 times 1000 in var2. The first number stays in
// the comment without its "@". var takes the decimal separator passed in, so 1.5 is stored as 1,5.
TEST(KonwersjaKomentarza, ParametersMoveFromTheCommentIntoTheNode) {
  const struct {
    const char* obiekt;
    const char* var;
    const char* tekst;
    const char* kom;
    const char* var_po;
    const char* var2_po;
  } przypadki[] = {
      {"rewizyjna", "", "abc @12/3 def", "abc 12 def", "12|3|", ""},
      {"zasuwa", "", "Z @1.5", "Z 1.5", "1,5||", ""},
      {"rów", "", "R @0,4/2", "R 0,4", "|0,4|2||", ""},
      {"rynna", "", "G @0.1/5", "G 0.1", "|5", "100"},
      {"rewizyjna", "1|", "abc @12", "abc @12", "1|", ""},    // parameters already in `var`
      {"", "", "abc @12", "abc @12", "", ""},                   // no object
      {"rewizyjna", "", "Studnia @_nazwa", "Studnia @_nazwa", "", ""},  // a placeholder stays
  };
  for (const auto& c : przypadki) {
    wezel w;
    w.obiekt = c.obiekt;
    w.var = c.var;
    konwersja_komentarza(w, c.tekst, ',');
    EXPECT_EQ(w.kom, c.kom) << c.tekst;
    EXPECT_EQ(w.var, c.var_po) << c.tekst;
    EXPECT_EQ(w.var2, c.var2_po) << c.tekst;
  }
}

TEST(KonwersjaKomentarza, AChambersSizeMovedIntoTheNodeIsStillReadAfterTheOpen) {
  // Reading a project moves a chamber's "@" size out of its comment; the
  // drawing, the bill and the volumes read it on from the object parameters.
  const struct {
    const char* obiekt;
    const char* tekst;
    double s1, s2;
  } przypadki[] = {
      {"wodomierzowa", "komora @1,2/110,6", 1.2, 110.6},
      {"rewizyjna", "studzienka @0,6", 0.6, 2000},  // no bottom: its default
      {"rewizyjna", "studzienka", 0.2, 2000},       // nothing given: both defaults
  };
  // Reads from kom and var together, since after the conversion the size is in var. The hydrant
  // below names no size and yields 80, not the 5 in its parameters.
  for (const auto& c : przypadki) {
    wezel w;
    w.obiekt = c.obiekt;
    konwersja_komentarza(w, c.tekst, ',');
    EXPECT_DOUBLE_EQ(wyc_kol_komory(w.kom, w.var, w.obiekt, "s1", ','), c.s1) << c.tekst;
    EXPECT_DOUBLE_EQ(wyc_kol_komory(w.kom, w.var, w.obiekt, "s2", ','), c.s2) << c.tekst;
    // Before the open, the comment itself holds the same.
    EXPECT_DOUBLE_EQ(wyc_kol_komory(c.tekst, "", w.obiekt, "s1", ','), c.s1) << c.tekst;
  }
  // Other objects read the comment alone.
  EXPECT_DOUBLE_EQ(wyc_kol_komory("hydrant", "5|", "hydrant nadz.", "s1", ','), 80);
}

// The old text form: K value lines per node, "$$$", then the ini part.
std::string stary_plik(const std::vector<std::vector<std::string>>& wezly, const std::string& ini,
                       const std::string& koniec = "\r\n") {
  std::string t;
  // The row length is the size of the inner vector; it has to agree with "kolumny" in the ini
  // part, by which the reader cuts the lines into rows.
  for (const auto& w : wezly)
    for (const std::string& v : w) t += v + koniec;
  return t + "$$$" + koniec + ini;
}

// One row of 12 lines in file order, the object ninth and the name eleventh. Commas and dots are
// mixed, so both must be read as decimal separators; the slash parts the two sides of one value.
std::vector<std::string> wartosci(const std::string& teren, const std::string& nazwa, const std::string& obiekt = "") {
  return {teren, "98,5", "1.5/1,6", "25", "0.4", "PVC", "200", "10", obiekt, "kom", nazwa, "96"};
}

TEST(StaryTekst, RowsOfKLinesBecomeNodes) {
  KontekstOdczytu k;
  // Without "wiersze": 3 nodes of 10 values and the "$$$" line (L = 31) give 3 nodes.
  std::vector<std::vector<std::string>> w;
  for (int i = 0; i < 3; ++i) {
    auto v = wartosci(std::to_string(100 + i), "S" + std::to_string(i), i == 1 ? "studzienka" : "");
    // Cuts off the name and the last value, leaving rows of 10 to match "kolumny=10"; the 31 lines
    // then hold 3 whole rows.
    v.resize(10);
    w.push_back(v);
  }
  const auto wezly = czytaj_stary_tekst(stary_plik(w, "[format]\r\nkolumny=10\r\n"), k);
  ASSERT_EQ(wezly.size(), 3u);
  EXPECT_EQ(wezly[1].obiekt, "rewizyjna");
  EXPECT_EQ(wezly[2].ter, (dwie_wart{102, 102})) << "entered";
  EXPECT_EQ(wezly[2].ter_obl, (dwie_wart{102, 102})) << "and in force";
  EXPECT_EQ(wezly[0].zag, (dwie_wart{1.5, 1.6}));
  EXPECT_EQ(wezly[0].dno.s1, 98.5);
  EXPECT_EQ(wezly[0].spad, 0.4);
  EXPECT_EQ(wezly[2].mat, "PVC");
  EXPECT_EQ(wezly[2].wez, "") << "K = 10: the name (line 11) is not in the file";
  EXPECT_EQ(wezly[2].id, 3);
  EXPECT_TRUE(k.bledne.empty());
}

TEST(StaryTekst, SurplusRowsBecomeFurtherNodesAndLineOneIsEntered) {
  KontekstOdczytu k;
  const std::vector<std::vector<std::string>> w = {wartosci("100", "A"), wartosci("101", "B"), wartosci("102", "C")};
  // "wiersze" says 2 nodes, the data part holds 3 rows: the third is a further node.
  const auto wezly = czytaj_stary_tekst(stary_plik(w, "[format]\nkolumny=12\nwiersze=2\n", "\n"), k);
  ASSERT_EQ(wezly.size(), 3u);
  EXPECT_EQ(wezly[0].wez, "A");
  EXPECT_EQ(wezly[2].wez, "C");
  EXPECT_EQ(wezly[2].lin, (dwie_wart{96, 96}));
  EXPECT_EQ(wezly[2].lin_obl, (dwie_wart{96, 96}));
}

TEST(StaryTekst, EveryFileEnds) {
  const struct {
    std::string tekst;
    std::size_t wezly;
  } przypadki[] = {
      {"100\r\n$$$\r\n[format]\r\nwiersze=1\r\n", 1},
      {"100\r\n$$$\r\n[format]\r\nwiersze=0\r\n", 1},
      {"$$$\r\n[format]\r\nwiersze=-5\r\n", 0},
      {"", 0},
      {"100\r101\r", 1},                                 // no "$$$": the whole file is data, CR line ends
      {"1\n2\n3\n$$$\n[format]\nkolumny=2\n", 2},        // a partial last row is a node
      {"\n\n\n\n$$$\n[format]\nwiersze=3\nkolumny=1\n", 4},
  };
  // The data can outweigh "wiersze": one line makes a node despite wiersze=0, and three lines at
  // two a row round up to 2. Empty lines count as well, so four of them at one a row give 4
  // although wiersze says 3.
  for (const auto& c : przypadki) {
    KontekstOdczytu k;
    EXPECT_EQ(czytaj_stary_tekst(c.tekst, k).size(), c.wezly) << c.tekst;
  }
  KontekstOdczytu k;
  // Settings that cannot describe a table end in an exception, not a node list: a row of 0 lines,
  // and 70000 rows, more than 16 bits can number (65535).
  EXPECT_THROW(czytaj_stary_tekst("1\n$$$\n[format]\nkolumny=0\n", k), BladPlikuProjektu);
  EXPECT_THROW(czytaj_stary_tekst("$$$\n[format]\nwiersze=70000\n", k), BladPlikuProjektu);
  EXPECT_THROW(czytaj_stary_tekst("1\n\n\nabc\n$$$\n", k), BladPlikuProjektu) << "a section length that is no number";
}

TEST_F(StarePliki, AnOldTextProjectKeepsItsTerrainThroughRecalculationAndSaving) {
  std::vector<std::vector<std::string>> w;
  for (int i = 0; i < 3; ++i) w.push_back({std::to_string(120 - i) + ",5", "", "1,2", "50", "", "PVC", "160",
                                           std::to_string(50 * i), "", "", "W" + std::to_string(i), ""});
  const std::string tekst = stary_plik(w, "[format]\r\nkolumny=12\r\nutf=0\r\n[inne]\r\nzero=0\r\n");
  const std::string sciezka = plik("stary.txt", utf8_to_cp1250(tekst));
  ASSERT_TRUE(p.Form1->otworz(sciezka, false));
  ASSERT_EQ(p.odcinki.size(), 1u);
  ASSERT_EQ(p.odcinki[0].wezly.size(), 3u);
  przelicz(p, 0, false, wszystkie_kolumny);
  // The third row says 118,5 (120 - 2, then ",5"). Recalculation must leave it both in force and
  // entered, since the reopened file is checked for the entered value.
  EXPECT_EQ(p.odcinki[0].wezly[2].ter_obl.s1, 118.5);
  EXPECT_EQ(p.odcinki[0].wezly[2].ter.s1, 118.5);

  // The save writes the current form beside the old file, which stays.
  ASSERT_TRUE(p.Form1->a_ProjectSaveExecute());
  EXPECT_EQ(p.plik_projektu, sciezka + ".zen");
  std::string stare;
  ASSERT_TRUE(platform::read_file(sciezka, stare));
  EXPECT_EQ(stare, utf8_to_cp1250(tekst));

  // A second program holds nothing of the first, so the values checked below come from the saved
  // file.
  test::TestProgram drugi;
  drugi.p().Form1->FormShow();
  ASSERT_TRUE(drugi.p().Form1->otworz(sciezka + ".zen", false));
  EXPECT_EQ(drugi.p().odcinki[0].wezly[2].ter.s1, 118.5);
  EXPECT_EQ(drugi.p().odcinki[0].wezly[1].wez, "W1");
}

}  // namespace
}  // namespace zen::model_old_project_files_test

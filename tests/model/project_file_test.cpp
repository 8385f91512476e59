#include "model/project_file.h"

#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/project.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "support/files.h"
#include "support/full_project.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::model_project_file_test {
namespace {

std::string bajty(const std::string& path) { return test::bajty_pliku(path); }

void zapisz_bajty(const std::string& path, std::string_view b) { test::zapisz_plik(path, b); }

// A program whose main window has been shown: a new project with the stored settings.
struct Otwarty {
  test::TestProgram t;
  Otwarty() { t.p().Form1->FormShow(); }
  Program& p() { return t.p(); }
  bool otworz(const std::string& plik) { return t.p().Form1->otworz(plik, false); }
};

TEST(ProjectFile, WriteReadWriteIsByteIdenticalAndKeepsEveryField) {
  Otwarty a;
  test::wypelnij_projekt(a.p());
  // As the window shows it: flows and the shown profile computed, as opening makes them.
  a.p().Form1->tabs_odswiez(0);
  const std::string pierwszy = a.t.home.file("pełny.zen");
  ASSERT_TRUE(zapisz_plik_projektu(a.p(), pierwszy));
  const std::string tekst = bajty(pierwszy);
  EXPECT_EQ(tekst.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(tekst.find("[format]\r\nutf=1\r\n"), std::string::npos);
  EXPECT_EQ(tekst.find('\n'), tekst.find("\r\n") + 1);
  EXPECT_NE(tekst.find("\r\nter=20,75/20,875¤"), std::string::npos) << "pairs \"%.10g/%.10g\", items followed by ¤";
  EXPECT_NE(tekst.find("\r\nwiersze=6\r\nter="), std::string::npos);
  EXPECT_NE(tekst.find("[p2]"), std::string::npos);
  EXPECT_NE(tekst.find("\r\nwiersze=0\r\nko0="), std::string::npos) << "a profile without nodes keeps its lists";

  Otwarty b;
  ASSERT_TRUE(b.otworz(pierwszy));
  EXPECT_TRUE(b.t.fakes.messages.asked.empty());
  test::porownaj_projekty(a.p(), b.p());
  const std::string drugi = b.t.home.file("drugi.zen");
  ASSERT_TRUE(zapisz_plik_projektu(b.p(), drugi));
  EXPECT_EQ(bajty(drugi), tekst);
}

TEST(ProjectFile, AWindows1250FileWithUtf0ReadsLikeItsUtf8Twin) {
  Otwarty a;
  test::wypelnij_projekt(a.p());
  // As the window shows it: flows and the shown profile computed, as opening makes them.
  a.p().Form1->tabs_odswiez(0);
  const std::string utf = a.t.home.file("utf.zen");
  ASSERT_TRUE(zapisz_plik_projektu(a.p(), utf));
  std::string tekst = bajty(utf).substr(3);
  for (std::size_t p = tekst.find("utf=1"); p != std::string::npos; p = tekst.find("utf=1", p)) tekst[p + 4] = '0';
  const std::string ansi = a.t.home.file("ansi.zen");
  zapisz_bajty(ansi, utf8_to_cp1250(tekst));
  ASSERT_EQ(bajty(ansi).find("\xC5\xBC"), std::string::npos) << "no UTF-8 left";

  Otwarty b;
  ASSERT_TRUE(b.otworz(ansi));
  test::porownaj_projekty(a.p(), b.p());
  const std::string znowu = b.t.home.file("znowu.zen");
  ASSERT_TRUE(zapisz_plik_projektu(b.p(), znowu));
  EXPECT_EQ(bajty(znowu), bajty(utf)) << "saved again in UTF-8";
}

// The project part of a text, read headless.
WczytanyProjekt czytaj(std::string_view tekst, KontekstOdczytu* k = nullptr) {
  KontekstOdczytu wlasny;
  return czytaj_czesc_projektu(IniDocument::parse(tekst), k ? *k : wlasny);
}

TEST(ProjectFileReader, DotsAndCommasBothRead) {
  const auto w = czytaj(
      "[p0]\nwiersze=4\nstartX=1.5\nstartY=2,5\nter=1.5/2,5¤1,5¤\ndlug=12.25¤0,75¤\n"
      "ko0=1¤2.5¤gaz¤¤100,25\n");
  const odcinek& o = w.odcinki.at(0);
  EXPECT_EQ(o.startX, 1.5);
  EXPECT_EQ(o.startY, 2.5);
  EXPECT_EQ(o.wezly.at(0).ter, (dwie_wart{1.5, 2.5}));
  EXPECT_EQ(o.wezly.at(1).ter, (dwie_wart{1.5, 1.5})) << "one number reads on both sides";
  EXPECT_EQ(o.wezly.at(0).dlug, 12.25);
  EXPECT_EQ(o.wezly.at(1).dlug, 0.75);
  EXPECT_EQ(o.kolizje.at(0).odleglosc, 2.5);
  EXPECT_EQ(o.kolizje.at(0).rzedna_dna, 100.25);
}

TEST(ProjectFileReader, MissingAndSurplusItems) {
  const auto w = czytaj(
      "[P0]\n"                            // the header is found whatever its case
      "wiersze=5\nTER=7¤7¤7¤\n"           // a column key is compared with its case
      "dno=1¤2¤3¤4¤5¤\n"                  // surplus items are ignored
      "mat=PVC¤\n"                        // fewer items leave the last nodes empty
      "ko0=1¤2\nko1=3¤4\nko3=5¤6\n"       // the list ends at the first missing index
      "ro0=bez separatora\n"              // a value without "¤" still adds a blank entry
      "te0=1¤2\n"                         // missing fields take their defaults
      "[p1]\n"                            // no "wiersze": one node, id 1
      "[p3]\nwiersze=3\n"                 // p2 is missing: the profiles end before p3
      "[sumps]\nm_st0=5¤Studnia A\nm_st2=7¤Studnia C\n"
      "[pipe1]\ntype=\nname=PE\n[pipe2]\nname=PVC\ncolor=clRed\n");
  ASSERT_EQ(w.odcinki.size(), 2u);
  const odcinek& o = w.odcinki[0];
  ASSERT_EQ(o.wezly.size(), 3u);
  EXPECT_EQ(o.wezly[0].ter, (dwie_wart{0, 0}));
  EXPECT_EQ(o.wezly[2].dno.s1, 3);
  EXPECT_EQ(o.wezly[0].mat, "PVC");
  EXPECT_EQ(o.wezly[1].mat, "");
  EXPECT_EQ((std::vector<std::uint16_t>{o.wezly[0].id, o.wezly[1].id, o.wezly[2].id}),
            (std::vector<std::uint16_t>{1, 2, 3}));
  EXPECT_EQ(o.wezly[0].tidx, -1) << "no \"tidx\": the profile's main pipe system";
  ASSERT_EQ(o.kolizje.size(), 2u);
  EXPECT_EQ(o.kolizje[1].wezel_id, 3);
  EXPECT_EQ(o.kolizje[1].kat, 90);
  ASSERT_EQ(o.oslonowe.size(), 1u);
  EXPECT_EQ(o.oslonowe[0].material, "");
  ASSERT_EQ(o.opisy_terenu.size(), 1u);
  EXPECT_EQ(o.opisy_terenu[0].kreskowanie, "brak");
  EXPECT_EQ(o.idp, 1);
  EXPECT_EQ(o.nazwa, "profil1");
  EXPECT_EQ(o.rysuj, 1);
  EXPECT_EQ(o.pl2r_wart, 1);
  EXPECT_EQ(o.networktype, u'i');
  EXPECT_EQ(o.main_typosz_id, 255);
  const odcinek& o1 = w.odcinki[1];
  ASSERT_EQ(o1.wezly.size(), 1u);
  EXPECT_EQ(o1.wezly[0].id, 1);
  EXPECT_EQ(o1.idp, 2);
  ASSERT_EQ(w.studzienki.size(), 2u);
  EXPECT_EQ(w.studzienki[0].main.nazwa, "Studnia A");
  EXPECT_EQ(w.studzienki[0].bottom_thickness, w.studzienki[0].thickness) << "fewer than 29 fields";
  EXPECT_EQ(w.studzienki[1].main.nazwa, "") << "no consecutive key: blank";
  ASSERT_EQ(w.typoszeregi.size(), 2u);
  EXPECT_EQ(w.typoszeregi[0].adds.typ, "pipe");
  EXPECT_EQ(w.typoszeregi[0].adds.kolor, clWhite);
  EXPECT_EQ(w.typoszeregi[1].adds.kolor, 0x0000FFu);
}

TEST(ProjectFileReader, AProfileWithoutNodesStillReadsItsLists) {
  const auto w = czytaj("[p0]\nwiersze=0\nter=1¤\ngr0=0¤1,5¤0¤lewa¤prawa\n");
  const odcinek& o = w.odcinki.at(0);
  EXPECT_TRUE(o.wezly.empty());
  ASSERT_EQ(o.granice.size(), 1u);
  EXPECT_EQ(o.granice[0].opis_prawy, "prawa");
  EXPECT_EQ(o.granice[0].kat, 90);
  EXPECT_EQ(o.granice[0].automatyczna, 0);
}

TEST(ProjectFileReader, ANodeColumnIsNeverTakenFromTheNextSection) {
  // Profile 0 has no "ter"; the "ter" of profile 1 stands within 50 lines of its header.
  const auto w = czytaj("[p0]\nwiersze=3\ndno=1¤\n[p1]\nwiersze=3\nter=9¤\n");
  EXPECT_EQ(w.odcinki.at(0).wezly.at(0).ter.s1, 0);
  EXPECT_EQ(w.odcinki.at(1).wezly.at(0).ter.s1, 9);
  // A column beyond the 50 lines after the header is not a column; the look-up
  // also ends with the file.
  std::string dlugi = "[p0]\nwiersze=3\n";
  for (int i = 0; i < 50; ++i) dlugi += "x" + std::to_string(i) + "=1\n";
  EXPECT_EQ(czytaj(dlugi + "ter=5¤\n").odcinki.at(0).wezly.at(0).ter.s1, 0);
  EXPECT_EQ(czytaj("[p0]\nwiersze=3").odcinki.at(0).wezly.size(), 1u);
}

TEST(ProjectFileReader, TankAndManholeFieldsOfOlderLayouts) {
  const auto w = czytaj(
      "[p0]\nwiersze=0\n"
      "m_os0=1¤a¤¤¤¤0¤2000¤¤¤¤¤¤100/120¤¤¤¤¤¤600¤¤-150\n"
      "m_os1=1¤a¤¤¤¤0¤2000¤¤¤¤¤¤7,4¤¤¤¤¤¤600¤¤300¤¤0¤1\n"
      "[sumps]\nm_st0=1¤S¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤1.5\n");
  const auto& os = w.odcinki.at(0).osadniki;
  ASSERT_EQ(os.size(), 2u);
  EXPECT_EQ(os[0].wlazy[1].distance_from_left, 150);
  EXPECT_EQ(os[0].r_top, (std::array<std::int32_t, 2>{100, 120}));
  EXPECT_EQ(os[1].wlazy[1].distance_from_left, 1100) << "1 or more: a distance from the right";
  EXPECT_EQ(os[1].wlazy[1].filter_diameter, 600) << "\"1\" in field 24: the cover's width";
  EXPECT_EQ(os[1].r_top, (std::array<std::int32_t, 2>{7, 7}));
  const auto& s = w.studzienki.at(0);
  EXPECT_EQ(s.adds.kolor, clWhite) << "an empty colour reads as white";
  EXPECT_EQ(s.extra_inflow, "1,5");
  // An empty or NUL kind letter leaves the kind as it was.
  using namespace std::string_literals;
  const auto bez = czytaj("[p0]\nnetworktype=\0w\n[sumps]\nm_st0=1¤S¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤\0b\nm_st1=1¤S¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤\n"s);
  EXPECT_EQ(bez.odcinki.at(0).networktype, u'i');
  EXPECT_EQ(bez.studzienki.at(0).kind, u'0');
  EXPECT_EQ(bez.studzienki.at(1).kind, u'0');
}

TEST(ProjectFileReader, UnreadableValuesAndCounts) {
  // A pair that does not read gives 0 and is noted; the reading goes on.
  KontekstOdczytu k;
  const auto w = czytaj("[p0]\nwiersze=4\nter=abc¤5¤\n", &k);
  EXPECT_EQ(w.odcinki.at(0).wezly.at(1).ter.s1, 5);
  ASSERT_EQ(k.bledne.size(), 1u);
  EXPECT_EQ(k.bledne[0].linia, 3);
  EXPECT_EQ(k.bledne[0].tekst, "abc");

  // Whole numbers, reals of lists and headers, and counts stop the reading with the line.
  const struct {
    const char* tekst;
    int linia;
  } bledy[] = {
      {"[p0]\nwiersze=3\nid=x¤\n", 3},
      {"[p0]\nwiersze=3\ntidx=1,5¤\n", 3},
      {"[p0]\nstartX=abc\n", 2},
      {"[p0]\nko0=1¤x\n", 2},
      {"[p0]\nm_os0=1¤n¤¤¤¤zz\n", 2},
      {"[sumps]\nm_st0=a¤b\n", 2},
      {"[p0]\n\nwiersze=65537\n", 3},
  };
  for (const auto& b : bledy) {
    try {
      czytaj(b.tekst);
      ADD_FAILURE() << b.tekst;
    } catch (const BladPlikuProjektu& e) {
      EXPECT_EQ(e.linia(), b.linia) << b.tekst << e.what();
    }
  }
}

// The main pipe system of a profile, and the file's default of it, are ids of
// 16 bits (255 none): any other value gives the default and is named.
TEST(ProjectFileReader, ADamagedMainPipeSystemIsNamedAndGivesTheDefault) {
  const struct {
    const char* tekst;
    std::uint16_t id;
    const char* wpis;  // the damaged entry named, or none
  } przypadki[] = {
      {"[p0]\nmain_typosz_id=7\n", 7, nullptr},
      {"[p0]\nmain_typosz_id=0\n", 0, nullptr},
      {"[p0]\nmain_typosz_id=255\n", 255, nullptr},
      {"[p0]\nmain_typosz_id=abc\n", 255, "main_typosz_id=abc"},
      {"[p0]\nmain_typosz_id=70000\n", 255, "main_typosz_id=70000"},
      {"[p0]\nmain_typosz_id=300\n", 300, nullptr},
      {"[p0]\nmain_typosz_id=65536\n", 255, "main_typosz_id=65536"},
      {"[p0]\nmain_typosz_id=-5\n", 255, "main_typosz_id=-5"},
      {"[p0]\nmain_typosz_id=\n", 255, "main_typosz_id="},
      {"[inne]\nmain_typosz_id=9\n[p0]\n", 9, nullptr},
      {"[inne]\nmain_typosz_id=-1\n[p0]\n", 255, nullptr},
      {"[inne]\nmain_typosz_id=9\n[p0]\nmain_typosz_id=x\n", 9, "main_typosz_id=x"},
      {"[inne]\nmain_typosz_id=abc\n[p0]\n", 255, "main_typosz_id=abc"},
      {"[inne]\nmain_typosz_id=70000\n[p0]\n", 255, "main_typosz_id=70000"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.tekst);
    KontekstOdczytu k;
    const auto w = czytaj(c.tekst, &k);
    EXPECT_EQ(w.odcinki.at(0).main_typosz_id, c.id);
    if (c.wpis == nullptr) {
      EXPECT_TRUE(k.domyslne.empty());
      continue;
    }
    ASSERT_EQ(k.domyslne.size(), 1u);
    EXPECT_EQ(k.domyslne[0].tekst, c.wpis);
  }
}

TEST(ProjectFileReader, NodesBeyondWhatTheFileCouldDescribeAreRefused) {
  // Every profile may hold the most nodes, but together no more than the file could describe.
  std::string tekst;
  for (int i = 0; i < 3; ++i) tekst += "[p" + std::to_string(i) + "]\nwiersze=60000\n";
  KontekstOdczytu k;
  k.budzet_wezlow = budzet_wezlow(tekst.size());
  EXPECT_THROW(czytaj(tekst, &k), BladPlikuProjektu);
  EXPECT_EQ(budzet_wezlow(32 * 100000), 100000u);
}

TEST(ProjectFile, TextsCannotShiftTheColumns) {
  EXPECT_EQ(tekst_pozycji("a¤b\r\nc"), "a b  c");
  EXPECT_EQ(bez_znakow_niedozwolonych_w_pozycji("a¤b\nc"), "abc");
  EXPECT_FALSE(znak_dozwolony_w_pozycji(U'¤'));
  EXPECT_TRUE(znak_dozwolony_w_pozycji(U'ż'));

  Otwarty a;
  wezel w = czysty_wezel(a.p());
  w.id = 1;
  w.mat = "PE¤100";
  w.kom = "dwie\nlinie";
  a.p().odcinki[0].wezly = {w, w};
  a.p().odcinki[0].nazwa = "nazwa\r\nprofilu";
  const std::string plik = a.t.home.file("x.zen");
  ASSERT_TRUE(zapisz_plik_projektu(a.p(), plik));
  Otwarty b;
  ASSERT_TRUE(b.otworz(plik));
  const odcinek& o = b.p().odcinki.at(0);
  ASSERT_EQ(o.wezly.size(), 2u);
  EXPECT_EQ(o.wezly[1].mat, "PE 100");
  EXPECT_EQ(o.wezly[1].kom, "dwie linie");
  EXPECT_EQ(o.wezly[1].id, 1);
  EXPECT_EQ(o.nazwa, "nazwa  profilu");
}

}  // namespace
}  // namespace zen::model_project_file_test

// A crossing's depth, its ordinate and the clearance follow the terrain and
// the profile whenever they are read: straight after opening a project, in
// the current profile and in the others, and after an edit of the terrain.
#include "annotations/description_placeholders.h"
#include "annotations/ttkolizje.h"
#include "configuration/recalc_options.h"
#include "configuration/ttopcje.h"
#include "documents/ttskojarzone.h"
#include "mainwindow/cell_edit.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/crossing_values.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/recalc.h"
#include "model/warnings.h"
#include "program/draw.h"
#include "program/program.h"
#include "support/examples.h"
#include "support/files.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace zen::annotations_crossing_values_test {
namespace {

namespace fs = std::filesystem;

// The crossing's tag `nazwa` ("tk_zaglebienie") for crossing `nr` of profile `tab`.
std::string tag(Program& p, std::string_view nazwa, int tab, int nr) {
  return p.tskojarzone->wypelnij_linie("@_" + std::string(nazwa), "txt", tab, nr, 0, -1);
}

// The example's gas crossing stands 12.5 m past S2 (42.5 m) at 111.05, where
// the terrain between S2 (112.15) and S3 (111.80) is 112.047: a metre deep.
TEST(CrossingValues, TheExamplesCrossingIsAMetreDeepStraightAfterOpening) {
  test::TestProgram t;
  Program& p = t.p();
  p.Form1->FormShow();
  ASSERT_TRUE(p.Form1->otworz(test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
  ASSERT_EQ(p.odcinki[0].kolizje.size(), 1u);
  // What every document does first: the drawing made anew.
  ASSERT_TRUE(p.Form1->uaktualnij_projekt());
  const char s = p.okno_opcji->separator;
  const std::string metr = format_fixed(1, 2, s);
  EXPECT_EQ(tag(p, "tk_medium", 0, 0) + " " + tag(p, "tk_zaglebienie", 0, 0), "gazociąg " + metr);
  EXPECT_EQ(tag(p, "tk_rzedna_dna", 0, 0), format_fixed(111.05, 2, s));
  EXPECT_EQ(uzupelnij_opis_kolizji(p, "@rd/@zd", 0, 0), format_fixed(111.05, 2, s) + "/" + metr);
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);

  // The template window's document, from a template of its own.
  const fs::path szablony = fs::path(p.katalog_konfiguracji) / "templates";
  fs::remove_all(szablony);
  fs::create_directories(szablony);
  std::ofstream(szablony / "kolizje.wzr", std::ios::binary)
      << "<HEADER>\r\n<TITLE>Kolizje</TITLE>\r\n<TYPE>txt</TYPE>\r\n</HEADER>\r\n"
         "<_kol>@_tk_medium @_tk_zaglebienie</kol>\r\n";
  Ttskojarzone& okno = *p.tskojarzone;
  okno.FormShow();
  ASSERT_EQ(okno.cb_Templates_Items.size(), 1u);
  okno.cb_Templates_ItemIndex = 0;
  okno.cb_TemplatesClick();
  okno.sb_MakeClick();
  ASSERT_FALSE(okno.dokument.empty());
  const std::string dokument = cp1250_to_utf8(test::bajty_pliku(okno.dokument));
  EXPECT_NE(dokument.find("gazociąg " + metr), std::string::npos) << dokument;
}

// Two profiles of nodes at 0, 20 and 40 m with the existing terrain 103, 102
// and 101 over a 300 mm pipe at 100; in each a crossing kept at its ordinate
// (100.50, 200 mm, 5 m past the second node: terrain 101.75) and one kept at
// its depth (1.40, 400 mm, 10 m past the first node: terrain 102.50).
class CrossingValuesTable : public test::ProfilTest {
protected:
  void SetUp() override {
    ProfilTest::SetUp();
    for (std::uint16_t tab = 0; tab < 2; ++tab) {
      odcinek& o = test::profil_z_wezlami(p, {0, 20, 40}, tab);
      o.idp = static_cast<std::uint16_t>(tab + 1);
      o.nazwa = tab == 0 ? "A" : "B";
      for (std::size_t i = 0; i < o.wezly.size(); ++i) {
        wezel& w = o.wezly[i];
        w.ter = {103.0 - static_cast<double>(i), 103.0 - static_cast<double>(i)};
        w.dno = {100, 100};
        w.fi = {300, 300};
      }
      przelicz(p, tab, false, wszystkie_kolumny);
      kolizja r;
      r.medium = "gaz";
      r.wezel_id = 2;
      r.odleglosc = 5;
      r.rzedna_dna = 100.5;
      r.srednica = 200;
      kolizja z;
      z.medium = "woda";
      z.wezel_id = 1;
      z.odleglosc = 10;
      z.srednica = 400;
      z.zaglebienie = 1.4;  // typed as a depth; its ordinate not yet computed
      z.zag_priorytet = 1;
      o.kolizje = {r, z};
    }
    p.biezacy_odcinek = 0;
  }
};

// The crossings follow the terrain by their ordinate, or, with the option
// "Stałe zagłębienie kolizji", keep their depth once they have one.
TEST_F(CrossingValuesTable, DepthOrdinateAndPlaceholdersAfterOpeningAndAfterATerrainEdit) {
  const std::string plik = t.home.file("dwa.zen");
  ASSERT_TRUE(zapisz_plik_projektu(p, plik));
  struct Przypadek {
    bool stale;        // the option "Stałe zagłębienie kolizji"
    const char* etap;  // "otwarty", or "teren" after the terrain of both second nodes went up to 102.60
    int tab;           // 0 the current profile, 1 another
    int nr;            // 0 the crossing given by its ordinate, 1 the one typed as a depth
    int tryb;          // the editor's pipe-ordinate mode: 0 "dna", 1 "osi"
    double zaglebienie, rzedna;
    const char* opis;  // "@r/@z"
  };
  // The terrain at 25 m goes from 101.75 to 102.20, at 10 m from 102.50 to 102.80.
  const Przypadek przypadki[] = {
      {false, "otwarty", 0, 0, 0, 1.25, 100.50, "100.50/1.25"},
      {false, "otwarty", 0, 0, 1, 1.25, 100.50, "100.60/1.15"},
      {false, "otwarty", 1, 0, 0, 1.25, 100.50, "100.50/1.25"},
      {false, "otwarty", 0, 1, 0, 1.40, 101.10, "101.10/1.40"},  // saved at the ordinate its depth gave
      {false, "otwarty", 1, 1, 1, 1.40, 101.10, "101.30/1.20"},
      {false, "teren", 0, 0, 0, 1.70, 100.50, "100.50/1.70"},
      {false, "teren", 1, 0, 1, 1.70, 100.50, "100.60/1.60"},
      {false, "teren", 1, 1, 0, 1.70, 101.10, "101.10/1.70"},
      {true, "otwarty", 1, 0, 0, 1.25, 100.50, "100.50/1.25"},
      {true, "otwarty", 1, 1, 1, 1.40, 101.10, "101.30/1.20"},
      {true, "teren", 0, 0, 0, 1.25, 100.95, "100.95/1.25"},
      {true, "teren", 1, 0, 1, 1.25, 100.95, "101.05/1.15"},
      {true, "teren", 0, 1, 0, 1.40, 101.40, "101.40/1.40"},
      {true, "teren", 1, 1, 0, 1.40, 101.40, "101.40/1.40"},
      {true, "teren", 1, 1, 1, 1.40, 101.40, "101.60/1.20"},
  };
  for (const bool stale : {false, true}) {
    test::TestProgram drugi;
    Program& q = drugi.p();
    q.Form1->FormShow();
    ASSERT_TRUE(q.Form1->otworz(plik, false));
    q.okno_opcji->kontrolki.set_checked("cb_CrossingDepthLikeConst", stale);
    odswiez_ustawienia_modelu(q, *q.okno_opcji);
    ASSERT_EQ(q.ustawienia_edytorow.stale_zaglebienie_kolizji, stale);
    ASSERT_EQ(q.odcinki.size(), 2u);
    // What every document does first: the drawing made anew. Only the
    // current profile's crossings pass through the editor's rows there.
    ASSERT_TRUE(q.Form1->uaktualnij_projekt());
    const char s = q.okno_opcji->separator;
    const auto f = [&](double v) { return format_fixed(v, 2, s); };
    Ttkolizje& ed = *q.tkolizje;
    bool po_edycji = false;
    for (const Przypadek& c : przypadki) {
      if (c.stale != stale) continue;
      if (std::string_view(c.etap) == "teren" && !po_edycji) {
        po_edycji = true;
        // The terrain of each second node typed into the node grid.
        for (std::uint16_t tab = 0; tab < 2; ++tab) {
          q.biezacy_odcinek = tab;
          ASSERT_EQ(zatwierdz_komorke(q, pozycja_kolumny(q, "ter"), 3, f(102.6), false), wynik_edycji::zapisana);
        }
        q.biezacy_odcinek = 0;
      }
      const std::string gdzie = std::string(stale ? "stale " : "") + c.etap + " profile " + std::to_string(c.tab) +
                                " crossing " + std::to_string(c.nr) + " mode " + std::to_string(c.tryb);
      ed.rg_PipeOrdinateModeClick(c.tryb);
      EXPECT_EQ(tag(q, "tk_zaglebienie", c.tab, c.nr), f(c.zaglebienie)) << gdzie;
      EXPECT_EQ(tag(q, "tk_rzedna_dna", c.tab, c.nr), f(c.rzedna)) << gdzie;
      std::string opis = c.opis;
      std::replace(opis.begin(), opis.end(), '.', s);
      EXPECT_EQ(
          uzupelnij_opis_kolizji(q, "@r/@z", static_cast<std::uint16_t>(c.nr), static_cast<std::uint16_t>(c.tab)),
          opis)
          << gdzie;
    }
    // What was entered stays: the ordinates, or with the option the depths.
    for (const odcinek& o : q.odcinki)
      for (std::size_t i = 0; i < 2; ++i)
        if (stale) EXPECT_NEAR(o.kolizje[i].zaglebienie, i == 0 ? 1.25 : 1.4, 1e-9);
        else EXPECT_NEAR(o.kolizje[i].rzedna_dna, i == 0 ? 100.5 : 101.1, 1e-9);
  }
}

// A two-profile project whose crossings jam the pipe in both: "Magistrala"
// has the gas line G1 at 75.2 m and the water line W1 at 125.7 m across its
// 160 mm pipe, a sewer well below it, and a cable at 136.5 m that jams it too
// but is to be removed; "Odgałęzienie ul. Polna" has the telecom line T1 at
// 51 m across its 110 mm pipe. Every drawing warns of G1, W1 and T1, once
// each, whether no crossings editor has been opened yet, or one has, on
// either profile, with its node filter on the whole profile or on a section
// that hides them.
TEST(CrossingValues, EveryDrawingWarnsOfEveryJamInEveryProfile) {
  test::TestProgram t;
  Program& p = t.p();
  p.Form1->FormShow();
  ASSERT_TRUE(p.Form1->otworz(test::kopia_pliku(fs::path(ZEN_TEST_DATA_DIR) / "crossings" / "jammed_two_profiles.zen"),
                              false));
  ASSERT_EQ(p.odcinki.size(), 2u);
  const auto ostrzezenia = [&p] {
    std::vector<std::string> l;
    for (const error_spec& e : p.lista_ostrzezen)
      if (e.kind == u'l') l.push_back(std::to_string(e.profile) + "/" + std::to_string(e.node) + " " + e.message);
    return l;
  };
  const std::vector<std::string> oczekiwane = {
      "0/1 [Magistrala] Odległość: 75 m, (gaz)",
      "0/2 [Magistrala] Odległość: 126 m, (woda)",
      "1/1 [Odgałęzienie ul. Polna] Odległość: 51 m, (telekomunikacja)",
  };
  const auto rysuj = [&p] { ASSERT_TRUE(rysuj_projekt(p, "out").zapisany); };
  const struct {
    const char* opis;
    std::function<void()> przed;
  } przypadki[] = {
      {"no editor opened yet", [] {}},
      {"the editor opened on the first profile", [&p] { p.Form1->tb_kolizjeClick(); }},
      {"the editor opened on the second profile",
       [&p] {
         p.Form1->tab_profile_newChange(1);
         p.Form1->tb_kolizjeClick();
       }},
      {"the editor filtered to the first section of the first profile",
       [&p] {
         p.Form1->tab_profile_newChange(0);
         p.tkolizje->otworz(0);
         ASSERT_EQ(p.tkolizje->sb_Panel0, "1/4");
       }},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    c.przed();
    rysuj();
    EXPECT_EQ(ostrzezenia(), oczekiwane);
    // Drawn again: the same warnings, none twice.
    rysuj();
    EXPECT_EQ(ostrzezenia(), oczekiwane);
  }
}

// A jam warning belongs to its crossing: the editor's row refresh replaces
// that crossing's warning whatever its text was, so a renamed crossing keeps
// one warning, a crossing moved up by an insertion keeps it too, and one that
// no longer jams keeps none.
TEST(CrossingValues, AJamWarningFollowsItsCrossing) {
  test::TestProgram t;
  Program& p = t.p();
  p.Form1->FormShow();
  ASSERT_TRUE(p.Form1->otworz(test::kopia_pliku(fs::path(ZEN_TEST_DATA_DIR) / "crossings" / "jammed_two_profiles.zen"),
                              false));
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  const auto ostrzezenia = [&p] {
    std::vector<std::string> l;
    for (const error_spec& e : p.lista_ostrzezen)
      if (e.kind == u'l') l.push_back(std::to_string(e.profile) + " " + e.message);
    std::sort(l.begin(), l.end());
    return l;
  };
  p.Form1->tab_profile_newChange(0);
  p.Form1->tb_kolizjeClick();
  Ttkolizje& ed = *p.tkolizje;
  EXPECT_EQ(ostrzezenia(), (std::vector<std::string>{"0 [Magistrala] Odległość: 126 m, (woda)",
                                                     "0 [Magistrala] Odległość: 75 m, (gaz)",
                                                     "1 [Odgałęzienie ul. Polna] Odległość: 51 m, (telekomunikacja)"}));
  // The grid row showing the crossing of medium `medium`.
  const auto wiersz = [&ed](const std::string& medium) {
    for (int r = 2; r < ed.sag.RowCount; ++r)
      if (ed.sag.cell(0, r) == medium) return r;
    return -1;
  };
  // A medium typed into row `row`; the editor's next refresh (a change of its
  // filter, its next opening) refreshes every row.
  const auto wpisz = [&ed](int row, int col, const std::string& tekst) {
    ASSERT_GE(row, 2);
    ed.sag.Row = row;
    ed.sag.Col = col;
    ed.sag.set_cell(col, row, tekst);
    ed.sagAfterEdit(col, row);
    ed.odswiez_kolizje(0);
  };
  wpisz(wiersz("gaz"), 0, "ropa");
  EXPECT_EQ(ostrzezenia(), (std::vector<std::string>{"0 [Magistrala] Odległość: 126 m, (woda)",
                                                     "0 [Magistrala] Odległość: 75 m, (ropa)",
                                                     "1 [Odgałęzienie ul. Polna] Odległość: 51 m, (telekomunikacja)"}));
  // A blank entry inserted before it: its warning moves with it.
  ed.sag.Row = wiersz("ropa");
  ed.wstaw(false);
  wpisz(wiersz("ropa"), 0, "gaz");
  EXPECT_EQ(ostrzezenia(), (std::vector<std::string>{"0 [Magistrala] Odległość: 126 m, (woda)",
                                                     "0 [Magistrala] Odległość: 75 m, (gaz)",
                                                     "1 [Odgałęzienie ul. Polna] Odległość: 51 m, (telekomunikacja)"}));
  // A cable 0.1 m under the terrain lies clear above the pipe.
  wpisz(wiersz("woda"), 0, "kabel|0.1");
  EXPECT_EQ(ostrzezenia(), (std::vector<std::string>{"0 [Magistrala] Odległość: 75 m, (gaz)",
                                                     "1 [Odgałęzienie ul. Polna] Odległość: 51 m, (telekomunikacja)"}));
  // An entry before the gas line (not placed at a node), deleted: the gas
  // line keeps its one warning.
  ed.sag.Row = wiersz("gaz");
  ed.wstaw(false);
  const int nowy = ed.sag.Row;
  wpisz(nowy, 3, "kanał");
  ASSERT_EQ(nowy, 2);
  ASSERT_EQ(wiersz("gaz"), 3);
  ed.sag.Row = 2;
  ASSERT_TRUE(ed.usun(0, static_cast<std::uint16_t>(ed.indeks_wiersza(2)), true));
  ed.odswiez_kolizje(0);
  EXPECT_EQ(ostrzezenia(), (std::vector<std::string>{"0 [Magistrala] Odległość: 75 m, (gaz)",
                                                     "1 [Odgałęzienie ul. Polna] Odległość: 51 m, (telekomunikacja)"}));
  // The drawing decides the same.
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_EQ(ostrzezenia(), (std::vector<std::string>{"0 [Magistrala] Odległość: 75 m, (gaz)",
                                                     "1 [Odgałęzienie ul. Polna] Odległość: 51 m, (telekomunikacja)"}));
}

// Only reading: the project is not marked modified, and a drawing run stores
// what the readers read, in every profile.
TEST_F(CrossingValuesTable, ReadingChangesNothingAndTheDrawingRunStoresTheSameValues) {
  p.flagi_projektu[f_zmodyfikowany] = 0;
  const kolizja przed = p.odcinki[1].kolizje[1];
  const kolizja k = kolizja_biezaca(p, 1, 1, p.ustawienia_edytorow.teren_glebokosci_kolizji, false);
  EXPECT_NEAR(k.rzedna_dna, 101.1, 1e-9);
  EXPECT_NEAR(k.rzedna_przewodu, 100, 1e-9);
  EXPECT_NEAR(k.h, 101.1 - 100 - 0.3, 1e-9);  // above the pipe: from its crown
  EXPECT_EQ(p.odcinki[1].kolizje[1].rzedna_dna, przed.rzedna_dna);
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);
  przelicz_kolizje(p, 1);
  EXPECT_NEAR(p.odcinki[1].kolizje[1].rzedna_dna, 101.1, 1e-9);
  EXPECT_NEAR(p.odcinki[1].kolizje[0].zaglebienie, 1.25, 1e-9);
  EXPECT_NEAR(p.odcinki[1].kolizje[0].h, 100.5 - 100 - 0.3, 1e-9);
}

}  // namespace
}  // namespace zen::annotations_crossing_values_test

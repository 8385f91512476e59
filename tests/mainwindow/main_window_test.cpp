#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "mainwindow/window_state.h"
#include "model/cell_codec.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/number_forms.h"
#include "model/object_records.h"
#include "program/program.h"
#include "platform/atomic_file.h"
#include "program/windows.h"
#include "support/examples.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zen::mainwindow_main_window_test {
namespace {

TEST(WindowPlacement, AWindowOffTheMonitorsComesBackToTheirTopLeftEdge) {
  using R = platform::ScreenRect;
  struct Case {
    std::vector<R> monitory;
    int left, top;
    int want_left, want_top;
  };
  const Case cases[] = {
      {{{0, 0, 1920, 1080}}, 5000, 10, 0, 10},          // past the only monitor's right edge
      {{{0, 0, 1920, 1080}}, 1920, 1080, 1920, 1080},   // on the edges: kept
      {{{0, 0, 1920, 1080}}, 100, 2000, 100, 0},        // below the lowest monitor
      {{{0, 0, 1920, 1080}}, -5, -5, 0, 0},
      {{{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}}, -1000, -100, -1000, -100},  // on the left monitor
      {{{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}}, -1500, -300, -1280, -200},
      {{{200, 100, 800, 600}}, 50, 50, 50, 50},          // edges start from 0
      {{}, 10, 10, 0, 0},                                 // no monitor known
  };
  for (const Case& c : cases) {
    int left = c.left, top = c.top;
    utrzymaj_na_ekranach(left, top, c.monitory);
    EXPECT_EQ(left, c.want_left) << c.left << "," << c.top;
    EXPECT_EQ(top, c.want_top) << c.left << "," << c.top;
  }
}

TEST(WindowPlacement, TheSettingsPlaceTheWindowOrMaximiseIt) {
  test::TestProgram t;
  TForm1& f = *t.p().Form1;
  f.czytaj_stan_okna(IniDocument::parse(""));
  EXPECT_TRUE(f.WindowState_Maximized);

  f.czytaj_stan_okna(IniDocument::parse("[inne]\nwindow_state_max=0\nwindow_pos_x=5000\nwindow_pos_y=40\n"));
  EXPECT_FALSE(f.WindowState_Maximized);
  EXPECT_EQ(f.Left, 0);
  EXPECT_EQ(f.Top, 40);
  EXPECT_EQ(f.Width, 1920);  // the screen's size by default
  EXPECT_EQ(f.Height, 1080);

  // Written back with the view toggles.
  t.p().okno_opcji->kontrolki.set_checked({kOknoGlowne, "tb_HideCrossing"}, true);
  f.Left = 12;
  IniDocument d;
  f.zapisz_stan_okna(d);
  EXPECT_EQ(d.read("inne", "window_pos_x"), "12");
  EXPECT_EQ(d.read("inne", "window_state_max"), "0");
  EXPECT_EQ(d.read("inne", "ukryj_kolizje"), "1");
  EXPECT_EQ(d.read("inne", "ukryj_granice"), "0");
  EXPECT_EQ(d.read("Dane", "ind_14"), "114");
}

TEST(WindowPlacement, ClosingWritesTheWindowAndTheColumnsIntoTheSettings) {
  test::TestProgram t;
  TForm1& f = *t.p().Form1;
  f.FormShow();
  f.WindowState_Maximized = false;
  f.Left = 30;
  f.sg1ColumnMoved(0, 2);
  f.sg1.set_ColWidth(2, 111);  // "ter" now stands third
  f.pm_rec_skojarzone.pliki[1] = "/a/b.wzr";
  f.FormClose();
  const IniDocument d = load_ini(t.p().katalog_konfiguracji + "zentaril.ini");
  EXPECT_EQ(d.read("inne", "window_pos_x"), "30");
  EXPECT_EQ(d.read("Dane", "ind_2"), "0");
  EXPECT_EQ(d.read("Dane_szer", "width_0"), "111");
  EXPECT_EQ(d.read("format", "utf"), "1");

  // The next start reads them back.
  test::TestProgram drugi(t.home);
  drugi.p().Form1->FormShow();
  EXPECT_FALSE(drugi.p().Form1->WindowState_Maximized);
  EXPECT_EQ(drugi.p().Form1->Left, 30);
  EXPECT_EQ(drugi.p().Form1->mapa_kolumn[k_ter], 2);
  EXPECT_EQ(drugi.p().Form1->sg1.ColWidth(2), 111);
  EXPECT_EQ(drugi.p().Form1->pm_rec_skojarzone.pliki[1], "/a/b.wzr");
}

TEST(WindowPlacement, ShortcutsBoundAtCreation) {
  std::map<std::string_view, std::string_view> s;
  for (const Skrot& k : skroty_okna_glownego()) s[k.polecenie] = k.klawisze;
  EXPECT_EQ(s["a_NodeCopy"], "Ctrl+Shift+C");
  EXPECT_EQ(s["a_DrawMake"], "Alt+U");
  EXPECT_EQ(s["a_Exit"], "Alt+F4");
  EXPECT_EQ(s["a_Zin"], "Num++");
  EXPECT_EQ(s["mi_UndergroundHydrant"], "Ctrl+9");
  EXPECT_EQ(s["a_Panel"], "F4");
}

// The preview shows, the program is active and the side panel hidden.
class PreviewKeys : public ::testing::Test {
protected:
  void SetUp() override {
    f.ts_DrawingPreview_Visible = true;
    f.Active = true;
    f.p_Panel_Visible = false;
    f.ts_DrawingPreview_Height = 600;
    f.Zoom_panel_pan = [this](int x, int y, int j) { pany.push_back({x, y, j}); };
  }
  void klawisz_(int key, bool ctrl = false) {
    bool handled = false;
    f.AppMessage({true, key, ctrl}, handled);
    EXPECT_FALSE(handled);
  }
  test::TestProgram t;
  TForm1& f = *t.p().Form1;
  std::vector<std::array<int, 3>> pany;
};

TEST_F(PreviewKeys, ArrowAndPageKeysMoveThePanPoint) {
  klawisz_(klawisz::Left, true);
  EXPECT_EQ(f.skok, (TForm1::TPoint{100, 0}));
  klawisz_(klawisz::Right);
  EXPECT_EQ(f.skok, (TForm1::TPoint{90, 0}));
  klawisz_(klawisz::Up);
  klawisz_(klawisz::Down, true);
  EXPECT_EQ(f.skok, (TForm1::TPoint{90, -90}));
  klawisz_(klawisz::PageUp);
  EXPECT_EQ(f.skok.Y, 460);
  klawisz_(klawisz::PageDown);
  EXPECT_EQ(f.skok.Y, -90);
  ASSERT_EQ(pany.size(), 6u);
  EXPECT_EQ(pany.back(), (std::array<int, 3>{90, -90, 1}));
  // Kilometres as the drawing unit: the factor is 10^6.
  t.p().okno_opcji->kontrolki.set_item_index("cb_jedn", 6);
  klawisz_(klawisz::Left);
  EXPECT_EQ(pany.back()[2], 1000000);
}

// The panel keeps the keys only where it stands shown, on the preview page;
// shown on the data page it leaves them to the floating preview.
TEST_F(PreviewKeys, OnlyThePanelShownOnThePreviewPageKeepsTheKeys) {
  f.p_Panel_Visible = true;
  klawisz_(klawisz::Left);
  EXPECT_TRUE(pany.empty());
  f.ts_DrawingPreview_Visible = false;
  f.TtPreview_Active = true;
  klawisz_(klawisz::Left);
  EXPECT_EQ(pany.size(), 1u);
}

TEST_F(PreviewKeys, OtherKeysAndOtherStatesPanNothing) {
  klawisz_(klawisz::Home);
  klawisz_(klawisz::End);
  klawisz_('A');
  f.p_Panel_Visible = true;
  klawisz_(klawisz::Left);
  f.p_Panel_Visible = false;
  f.Active = false;
  klawisz_(klawisz::Left);
  f.Active = true;
  f.ts_DrawingPreview_Visible = false;
  klawisz_(klawisz::Left);
  bool handled = false;
  f.ts_DrawingPreview_Visible = true;
  f.AppMessage({false, klawisz::Left, false}, handled);  // a key released
  EXPECT_TRUE(pany.empty());
  EXPECT_EQ(f.skok, (TForm1::TPoint{0, 0}));
  // The floating preview window active pans as the page does.
  f.ts_DrawingPreview_Visible = false;
  f.TtPreview_Active = true;
  klawisz_(klawisz::Left);
  EXPECT_EQ(pany.size(), 1u);
  // No preview yet: the point moves, nothing is panned.
  f.Zoom_panel_pan = nullptr;
  klawisz_(klawisz::Left);
  EXPECT_EQ(f.skok.X, 20);
}

}  // namespace
}  // namespace zen::mainwindow_main_window_test

namespace zen::mainwindow_main_window_test {
namespace {

namespace fs = std::filesystem;

const std::string kPrzyklad = test::kopia_przykladu("wodociag-dwa-profile.zen");

TEST(Startup, TheCommandLineProjectShowsItsProfilesAsTabsAndItsNodesInTheGrid) {
  test::TestProgram t(false);
  t.p().argumenty = {kPrzyklad};
  t.p().create_windows();
  TForm1& f = *t.p().Form1;
  f.FormShow();
  ASSERT_EQ(f.tabs, (std::vector<std::string>{"[+] Magistrala", "[+] Odgałęzienie ul. Polna"}));
  EXPECT_EQ(f.tab_index, 0);
  const auto& wezly = t.p().odcinki[0].wezly;
  ASSERT_EQ(f.sg1.RowCount, static_cast<int>(wezly.size()) + 2);
  EXPECT_EQ(f.sg1.Cells(f.mapa_kolumn[k_wez], 0), "Węzeł");
  EXPECT_EQ(f.sg1.Cells(f.mapa_kolumn[k_ter], 2), zlacz(wezly[0].ter.s1, wezly[0].ter.s2, 2));
  EXPECT_EQ(f.sg1.Cells(f.mapa_kolumn[k_odl], 3), format_fixed(wezly[1].odl, 2));
  EXPECT_NE(wezly[1].odl, 0);
  EXPECT_TRUE(f.p_Panel_Visible);
  EXPECT_EQ(f.st_ProfileName, "Magistrala [1/2]");
  // The other tab shows the branch.
  f.tab_profile_newChange(1);
  EXPECT_EQ(f.sg1.RowCount, static_cast<int>(t.p().odcinki[1].wezly.size()) + 2);
  EXPECT_EQ(f.st_ProfileName, "Odgałęzienie ul. Polna [2/2]");
}

TEST(Startup, ChangingTabRecomputesTheProfilesManholesWhenTheTableReadsThem) {
  test::TestProgram t(false);
  t.p().argumenty = {test::kopia_pliku(std::string(ZEN_TEST_DATA_DIR) + "/manholes/two_profiles.zen")};
  t.p().create_windows();
  TForm1& f = *t.p().Form1;
  f.FormShow();
  auto& st = t.p().biezacy_projekt.studzienki_projektu;
  ASSERT_EQ(st.size(), 8u);
  // Manholes 6 and 7 stand on the second profile's nodes, manhole 0 on the first's.
  const auto zmien_zakladke = [&](const std::string& formula) {
    for (auto& s : st) s.bottom_ordinate = dno_niepodlaczonej_studzienki;
    t.p().okno_opcji->zmienne.formula_kolumny_wyliczeniowej = formula;
    f.tab_profile_newChange(1);
  };
  zmien_zakladke("@_td_rzedne_dna + 1");
  EXPECT_EQ(st[6].bottom_ordinate, 110900);
  EXPECT_NE(st[7].bottom_ordinate, dno_niepodlaczonej_studzienki);
  EXPECT_EQ(st[0].bottom_ordinate, dno_niepodlaczonej_studzienki);
  zmien_zakladke("@_td_ground_level");
  EXPECT_EQ(st[6].bottom_ordinate, dno_niepodlaczonej_studzienki);
}

// An autosave file left behind by a program that did not close.
class Autosave : public ::testing::Test {
protected:
  void SetUp() override {
    test::TestProgram pierwszy(dom);
    pierwszy.p().Form1->FormShow();
    pierwszy.p().odcinki[0].nazwa = "odzyskany";
    pierwszy.p().Form1->t_SaveTimer();
    autozapis = pierwszy.p().katalog_konfiguracji + "autosave.~ze";
    ASSERT_TRUE(fs::is_regular_file(autozapis));
  }
  test::TempDir dom;
  std::string autozapis;
};

TEST_F(Autosave, RefusedTheCommandLineProjectOpensAndTheFileStaysUntilClosing) {
  test::TestProgram t(dom);
  t.fakes.messages.answers = {platform::Answer::No};
  t.p().argumenty = {kPrzyklad};
  t.p().Form1->FormShow();
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(t.fakes.messages.asked[0].icon, platform::Icon::Question);
  EXPECT_EQ(t.p().odcinki[0].nazwa, "Magistrala");
  EXPECT_TRUE(fs::exists(autozapis));
}

TEST_F(Autosave, RefusedWithoutACommandLineANewProjectStays) {
  test::TestProgram t(dom);
  t.fakes.messages.answers = {platform::Answer::No};
  t.p().Form1->FormShow();
  EXPECT_EQ(t.p().odcinki.size(), 1u);
  EXPECT_TRUE(t.p().odcinki[0].wezly.empty());
  EXPECT_TRUE(fs::exists(autozapis));
}

TEST_F(Autosave, AFailedSaveAtClosingKeepsTheAutosaveFile) {
  test::TestProgram t(dom);
  t.fakes.messages.answers = {platform::Answer::Yes};  // recover it
  t.p().Form1->FormShow();
  EXPECT_EQ(t.p().odcinki[0].nazwa, "odzyskany");
  t.p().odcinki[0].wezly.resize(1);  // not empty, so closing asks
  t.p().flagi_projektu[f_zmodyfikowany] = 1;
  // Yes to saving, but the file dialog is cancelled: the program stays open.
  t.fakes.messages.answers = {platform::Answer::Yes};
  EXPECT_FALSE(t.p().Form1->FormCloseQuery());
  EXPECT_TRUE(fs::exists(autozapis));
  // No to saving: it closes and the autosave file goes.
  t.fakes.messages.answers = {platform::Answer::No};
  ASSERT_TRUE(t.p().Form1->FormCloseQuery());
  t.p().Form1->FormClose();
  EXPECT_FALSE(fs::exists(autozapis));
}

}  // namespace
}  // namespace zen::mainwindow_main_window_test

namespace zen::mainwindow_main_window_test {
namespace {

// A table row switched off from the preview's menu is gone from the next
// drawing, and stays off for the next start of the program.
TEST(TableContentMenu, ARowSwitchedOffIsGoneFromTheDrawingAndAfterARestart) {
  test::TempDir dom;
  const auto rysunek = [](Program& p) {
    EXPECT_TRUE(p.Form1->draw_make("in"));
    std::string dxf;
    EXPECT_TRUE(platform::read_file(p.katalog_konfiguracji + "rysunek.dxf", dxf));
    return dxf;
  };
  // The caption as a text entity's whole value (the drawing is written in
  // windows-1250), whatever the line ends.
  const auto ma = [](const std::string& dxf, const std::string& tekst) {
    const std::string t = utf8_to_cp1250(tekst);
    return dxf.find("\n" + t + "\r\n") != std::string::npos || dxf.find("\n" + t + "\n") != std::string::npos;
  };
  std::size_t wiersz = 0;
  std::string tytul;
  {
    test::TestProgram t(dom, false);
    t.p().argumenty = {test::kopia_przykladu("kanalizacja-ul-lesna.zen")};
    t.p().create_windows();
    t.p().Form1->FormShow();
    const auto& wiersze = t.p().okno_opcji->zmienne.wiersze_tabeli;
    const std::string przed = rysunek(t.p());
    // A shown row with a plain caption that the drawing carries.
    for (; wiersz < wiersze.size(); ++wiersz) {
      const auto& w = wiersze[wiersz];
      if (w.pokaz && w.tytul.size() > 3 && w.tytul.find_first_of("@\n") == std::string::npos &&
          ma(przed, w.tytul))
        break;
    }
    ASSERT_LT(wiersz, wiersze.size());
    tytul = wiersze[wiersz].tytul;
    t.p().Form1->pm_TableContentClick(wiersz);
    EXPECT_FALSE(ma(rysunek(t.p()), tytul)) << tytul;
  }
  test::TestProgram drugi(dom);
  drugi.p().Form1->FormShow();
  ASSERT_LT(wiersz, drugi.p().okno_opcji->zmienne.wiersze_tabeli.size());
  EXPECT_FALSE(drugi.p().okno_opcji->zmienne.wiersze_tabeli[wiersz].pokaz);
  EXPECT_EQ(drugi.p().okno_opcji->zmienne.wiersze_tabeli[wiersz].tytul, tytul);
}

}  // namespace
}  // namespace zen::mainwindow_main_window_test

#include "configuration/ttopcje.h"
#include "drawing/entities.h"
#include "drawing/text_metrics.h"
#include "mainwindow/cell_edit.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "support/examples.h"
#include "support/profile_builder.h"
#include "support/recording_canvas.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace zen::mainwindow_preview_test {
namespace {

// The main window with a drawing driver that writes a plain drawing of lines
// spanning 0..w x 0..50 on layer "P", and notes what it was asked for.
struct PreviewFixture {
  test::TestProgram t;
  TForm1& f = *t.p().Form1;
  double w = 100;
  int draws = 0;
  WidokRysunku widok = WidokRysunku::profil;
  double first_x = 0;

  PreviewFixture() {
    test::profil_z_wezlami(t.p(), {0, 50});
    t.p().rysuj = [this](const std::string& cel) {
      EXPECT_EQ(cel, "in");
      ++draws;
      widok = t.p().widok_podgladu;
      first_x = t.p().odcinki[0].wezly[0].wsplx;
      std::ofstream(t.p().katalog_konfiguracji + "rysunek.dxf", std::ios::binary)
          << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nP\n10\n0\n20\n0\n11\n" << w
          << "\n21\n50\n0\nENDSEC\n0\nEOF\n";
      t.p().flagi_projektu[f_rysunek] = 1;
      WynikRysunku r;
      r.zapisany = true;
      return r;
    };
    f.Zoombox.set_client_size(540, 440);
    f.ts_DrawingPreview_Visible = true;
  }
  void press(bool profile, bool scheme) {
    f.tb_PreviewProfile_Down = profile;
    f.tb_PreviewScheme_Down = scheme;
  }
};

TEST(DrawingPreviewForm, ShowingMakesReadsAndFitsTheDrawing) {
  PreviewFixture x;
  x.f.ts_DrawingPreviewShow(true);
  EXPECT_EQ(x.draws, 1);
  EXPECT_TRUE(x.f.podglad.database_loaded);
  EXPECT_FALSE(x.f.podglad.selection.entity_lists.empty());
  EXPECT_DOUBLE_EQ(x.f.podglad.emax.x, 100);
  EXPECT_TRUE(x.f.Zoombox.initialized);
  EXPECT_EQ(x.f.Zoombox.current_params, x.f.Zoombox.original_params);
  EXPECT_EQ(x.f.skok, (TForm1::TPoint{270, 220}));
  EXPECT_TRUE(x.f.a_Zout_ShortCut);
  x.f.ZoomboxMouseMove(270, 220, TForm1::Przycisk::brak, false);
  EXPECT_EQ(x.f.e_xy, " x: 50,000\r y: 25,000");
}

// Each drawing is read whole, also one shorter than the one before, and a
// drawing that could not be made leaves the last one made on show.
TEST(DrawingPreviewForm, EachDrawingIsReadWholeAndAFailedOneKeepsTheLastShown) {
  PreviewFixture x;
  for (const double w : {100.0, 123456.0, 5.0, 7.5}) {
    x.w = w;
    x.f.ts_DrawingPreviewShow(true);
    ASSERT_TRUE(x.f.podglad.database_loaded) << w;
    EXPECT_DOUBLE_EQ(x.f.podglad.emax.x, w);
  }
  x.t.p().rysuj = [&x](const std::string&) {
    x.t.p().flagi_projektu[f_rysunek] = 0;
    WynikRysunku r;
    r.blad = "brak miejsca";
    return r;
  };
  x.f.ts_DrawingPreviewShow(true);
  EXPECT_TRUE(x.f.podglad.database_loaded);
  EXPECT_DOUBLE_EQ(x.f.podglad.emax.x, 7.5);
  EXPECT_FALSE(x.f.podglad.selection.entity_lists.empty());
}

TEST(DrawingPreviewForm, RepeatingAKindKeepsTheZoomSwitchingShowsTheWhole) {
  PreviewFixture x;
  x.press(false, true);
  x.f.tb_PreviewProfileClick("tb_PreviewScheme");
  EXPECT_EQ(x.widok, WidokRysunku::schemat);
  EXPECT_EQ(x.f.CR(), 2);
  EXPECT_FALSE(x.f.tb_TableContent_Visible);
  x.f.tb_zoom_inClick();
  x.f.tb_zoom_inClick();
  const params zoomed = x.f.Zoombox.current_params;
  ASSERT_NE(zoomed, x.f.Zoombox.original_params);

  x.f.tb_PreviewProfileClick("tb_PreviewScheme");
  EXPECT_EQ(x.f.Zoombox.current_params, zoomed);

  x.press(true, false);
  x.f.tb_PreviewProfileClick("tb_PreviewProfile");
  EXPECT_EQ(x.widok, WidokRysunku::profil);
  EXPECT_EQ(x.f.CR(), 1);
  EXPECT_EQ(x.f.Zoombox.current_params, x.f.Zoombox.original_params);
  EXPECT_TRUE(x.f.tb_TableContent_Visible);
}

// Whatever puts another project in place of the open one forgets the kind
// button last used: pressing the same button again shows the whole drawing,
// not the zoom kept from the project before.
TEST(DrawingPreviewForm, AnotherProjectShowsTheWholeDrawingAtTheNextKindButton) {
  enum class Droga { nowy, otworz, ostatni };
  for (const Droga droga : {Droga::nowy, Droga::otworz, Droga::ostatni}) {
    PreviewFixture x;
    const std::string plik = test::kopia_przykladu("wodociag-dwa-profile.zen");
    x.f.PM_rec.pliki[0] = plik;
    // The nodes typed are not kept.
    x.t.fakes.messages.answers = {platform::Answer::No};
    x.press(false, true);
    x.f.tb_PreviewProfileClick("tb_PreviewScheme");
    x.f.tb_zoom_inClick();
    x.f.tb_zoom_inClick();
    ASSERT_NE(x.f.Zoombox.current_params, x.f.Zoombox.original_params);
    switch (droga) {
      case Droga::nowy: x.f.sb_nowy_projektClick(); break;
      case Droga::otworz:
        x.t.fakes.file_dialogs.open_answers.push_back(plik);
        x.f.PJSB_otworzClick();
        break;
      case Droga::ostatni: x.f.plik1Click(0); break;
    }
    if (droga != Droga::nowy) {
      ASSERT_EQ(x.t.p().plik_projektu, plik);
    }
    x.w = 40;
    x.f.tb_PreviewProfileClick("tb_PreviewScheme");
    EXPECT_DOUBLE_EQ(x.f.podglad.emax.x, 40);
    EXPECT_EQ(x.f.Zoombox.current_params, x.f.Zoombox.original_params) << static_cast<int>(droga);
    // The zoom chosen after it is kept again as before.
    x.f.tb_zoom_inClick();
    const params zoomed = x.f.Zoombox.current_params;
    x.f.tb_PreviewProfileClick("tb_PreviewScheme");
    EXPECT_EQ(x.f.Zoombox.current_params, zoomed);
  }
}

// The keypad's plus and minus zoom only while the preview is in use: on the
// tab or in the active floating window; elsewhere they are left alone.
TEST(DrawingPreviewForm, KeypadPlusAndMinusZoomWhileThePreviewIsInUse) {
  struct Przypadek {
    bool karta, okno;
    bool zoomuje;
  };
  for (const Przypadek& c : {Przypadek{true, false, true}, Przypadek{false, true, true}, Przypadek{false, false, false}}) {
    PreviewFixture x;
    x.f.ts_DrawingPreviewShow();
    const params whole = x.f.Zoombox.current_params;
    x.f.ts_DrawingPreview_Visible = c.karta;
    if (c.okno) x.f.podglad_aktywny(true);
    else if (!c.karta) x.f.ts_DrawingPreviewExit();
    EXPECT_EQ(x.f.klawisz_zoomu(true), c.zoomuje);
    if (c.zoomuje) {
      EXPECT_GT(x.f.Zoombox.current_params.xscale, whole.xscale);
    } else {
      EXPECT_EQ(x.f.Zoombox.current_params, whole);
    }
    EXPECT_EQ(x.f.klawisz_zoomu(false), c.zoomuje);
    EXPECT_NEAR(x.f.Zoombox.current_params.xscale, whole.xscale, whole.xscale * 1e-12);
    EXPECT_EQ(x.f.klawisz_zoomu(false), c.zoomuje);
    if (c.zoomuje) {
      EXPECT_LT(x.f.Zoombox.current_params.xscale, whole.xscale);
    }
  }
}

TEST(DrawingPreviewForm, SchematicShiftNeverChangesTheProject) {
  PreviewFixture x;
  auto& wezly = x.t.p().odcinki[0].wezly;
  wezly[0].wsplx = 34512345.67;
  wezly[1].wsplx = 0;  // a node without coordinates
  const double a = wezly[0].wsplx;
  x.press(false, true);
  x.f.ts_DrawingPreviewShow();
  EXPECT_NEAR(x.first_x, 4512345.67, 1e-6);
  EXPECT_EQ(wezly[0].wsplx, a);
  EXPECT_EQ(wezly[1].wsplx, 0);

  x.t.p().rysuj = [&x](const std::string&) -> WynikRysunku {
    EXPECT_LT(x.t.p().odcinki[0].wezly[0].wsplx, 1e7);
    throw std::runtime_error("failed");
  };
  EXPECT_THROW(x.f.ts_DrawingPreviewShow(), std::runtime_error);
  EXPECT_EQ(wezly[0].wsplx, a);
  EXPECT_EQ(wezly[1].wsplx, 0);
}

TEST(DrawingPreviewForm, PageFramesNeedAPrinterAndTheBordersShown) {
  PreviewFixture x;
  const auto frames = [&x]() -> std::size_t {
    x.t.p().flagi_projektu[f_rysunek] = 0;
    x.f.ts_DrawingPreviewShow();
    const DXF_Layer* l = x.f.podglad.DXF_main->layer("0");
    const Entity_List* lines = l ? l->find_list("Line_") : nullptr;
    return lines ? lines->entities.size() : 0;
  };
  EXPECT_EQ(frames(), 0u);  // no printer
  x.f.strona_wydruku = [] { return std::optional<PageFrameSettings>(PageFrameSettings{20, 40, 1, 1, 0}); };
  EXPECT_EQ(frames(), (5 + 1) + (2 + 1));  // 100 x 50 units on 20 x 40 mm pages at 1:1
  x.t.p().okno_opcji->kontrolki.set_checked({kOknoGlowne, "tb_HidePageBorders"}, true);
  EXPECT_EQ(frames(), 0u);
}

TEST(DrawingPreviewForm, ZoomOutAndPreviousOnlyWhileThePreviewIsInUse) {
  PreviewFixture x;
  x.f.ts_DrawingPreviewShow();
  const params whole = x.f.Zoombox.current_params;
  x.f.ts_DrawingPreview_Visible = false;
  x.f.FormMouseWheelDown();
  EXPECT_EQ(x.f.Zoombox.current_params, whole);
  x.f.TtPreview_Active = true;
  x.f.FormMouseWheelDown();
  EXPECT_LT(x.f.Zoombox.current_params.xscale, whole.xscale);
  x.f.tb_prevClick();
  EXPECT_EQ(x.f.Zoombox.current_params, whole);
}

TEST(DrawingPreviewForm, TheFloatingPreviewFollowsEveryEdit) {
  PreviewFixture x;
  x.f.ts_DrawingPreview_Visible = false;
  x.f.odswiez_podglad_plywajacy();
  EXPECT_EQ(x.draws, 0);
  // Switching the window on makes and reads the drawing at once.
  x.f.tb_PreviewOnOffClick(true);
  EXPECT_EQ(x.draws, 1);
  EXPECT_TRUE(x.f.podglad.database_loaded);
  EXPECT_DOUBLE_EQ(x.f.podglad.emax.x, 100);
  x.f.odswiez_podglad_plywajacy();
  x.w = 300;
  x.f.odswiez_podglad_plywajacy();
  EXPECT_EQ(x.draws, 3);
  EXPECT_DOUBLE_EQ(x.f.podglad.emax.x, 300);
  // A cell committed in the grid while the data page shows.
  zatwierdz_komorke(x.t.p(), pozycja_kolumny(x.t.p(), "ter"), 2, "101", false);
  EXPECT_EQ(x.draws, 4);
  x.f.tb_PreviewOnOffClick(false);
  zatwierdz_komorke(x.t.p(), pozycja_kolumny(x.t.p(), "ter"), 2, "102", false);
  EXPECT_EQ(x.draws, 4);
}

// A project made with New or opened is drawn once, after it is read, while
// the preview page or the floating window shows, and not otherwise; on the
// page the profile view is pressed.
TEST(DrawingPreviewForm, ANewOrOpenedProjectIsDrawnWhileThePreviewShows) {
  struct Wiersz {
    bool strona, okno;
  };
  for (const Wiersz w : {Wiersz{false, false}, Wiersz{true, false}, Wiersz{false, true}}) {
    SCOPED_TRACE(std::to_string(w.strona) + std::to_string(w.okno));
    PreviewFixture x;
    x.f.ts_DrawingPreview_Visible = w.strona;
    x.f.tb_PreviewOnOff_Down = w.okno;
    const int oczekiwane = w.strona || w.okno ? 1 : 0;
    x.press(false, true);
    nowy_projekt(x.t.p());
    EXPECT_EQ(x.draws, oczekiwane);
    EXPECT_EQ(x.f.tb_PreviewProfile_Down, w.strona);
    x.press(false, true);
    ASSERT_TRUE(x.f.otworz(test::kopia_przykladu("wodociag-dwa-profile.zen"), false));
    EXPECT_EQ(x.draws, 2 * oczekiwane);
    EXPECT_EQ(x.f.tb_PreviewProfile_Down, w.strona);
    EXPECT_EQ(x.f.tb_PreviewScheme_Down, !w.strona);
    // The floating window alone keeps the view pressed.
    if (oczekiwane) {
      EXPECT_EQ(x.widok, w.strona ? WidokRysunku::profil : WidokRysunku::schemat);
    }
  }
}

// Showing the preview draws the project, which finds the comparison level of
// each profile that takes it automatically: that is no change to save. A level
// the user fixes is. The examples are kept as a drawing leaves them: saved
// after one, each is the file it was.
TEST(DrawingPreviewForm, LookingAtTheDrawingOfAnExampleIsNoChangeToSave) {
  for (const char* przyklad : {"kanalizacja-ul-lesna.zen", "wodociag-dwa-profile.zen"}) {
    test::TestProgram t;
    TForm1& f = *t.p().Form1;
    const std::string plik = test::kopia_przykladu(przyklad);
    std::stringstream jak_byl;
    jak_byl << std::ifstream(plik, std::ios::binary).rdbuf();
    ASSERT_TRUE(f.otworz(plik, false));
    const std::size_t otwarty = odcisk_projektu(t.p());
    f.Zoombox.set_client_size(540, 440);
    f.ts_DrawingPreview_Visible = true;
    f.ts_DrawingPreviewShow(true);
    ASSERT_TRUE(f.podglad.database_loaded) << przyklad;
    EXPECT_EQ(odcisk_projektu(t.p()), otwarty) << przyklad;
    std::string zapisany;
    for (const std::string& kawalek : tekst_pliku_projektu(t.p(), plik)) zapisany += kawalek;
    const std::string pierwszy = jak_byl.str();
    std::size_t i = 0;
    while (i < zapisany.size() && i < pierwszy.size() && zapisany[i] == pierwszy[i]) ++i;
    EXPECT_EQ(i, std::max(zapisany.size(), pierwszy.size()))
        << przyklad << ": " << pierwszy.substr(i > 40 ? i - 40 : 0, 80) << " <> " << zapisany.substr(i > 40 ? i - 40 : 0, 80);
    t.p().odcinki[0].poziom = 1;
    EXPECT_NE(odcisk_projektu(t.p()), otwarty) << przyklad;
    // A save keeps the fingerprint of what it wrote: a drawing finding another
    // automatic level after it asks nothing; a level the user fixes asks.
    t.p().odcinki[0].poziom = 0;
    ASSERT_TRUE(f.a_ProjectSaveExecute()) << przyklad;
    t.p().odcinki[0].poziom_wart += 1;
    t.p().flagi_projektu[f_zmodyfikowany] = 1;
    EXPECT_EQ(f.czy_zapis(), platform::mrNo) << przyklad;
    EXPECT_TRUE(t.fakes.messages.asked.empty()) << przyklad;
    t.p().odcinki[0].poziom = 1;
    t.fakes.messages.answers = {platform::Answer::No};
    EXPECT_EQ(f.czy_zapis(), platform::mrNo) << przyklad;
    EXPECT_EQ(t.fakes.messages.asked.size(), 1U) << przyklad;
  }
}
// Every example and every project the tests open, opened and drawn as showing
// the preview draws it: nothing counts as modified, and a save writes the file
// as it was. The fixtures listed are kept as they are on purpose: some hold
// what a drawing mends, which their own tests show; some are written by hand
// in a short form that a save writes out in full.
TEST(DrawingPreviewForm, EveryExampleAndFixtureIsKeptAsItsDrawingLeavesIt) {
  namespace fs = std::filesystem;
  const std::map<std::string, std::string> mended_by_drawing = {
      {"tests/data/crossings/stale_chainage.zen", "a crossing's chainage the pre-pass sets again"},
      {"tests/data/placed_lists/all_lists.zen", "empty list entries the pre-pass drops"},
      {"tests/data/sections/layers_only.zen", "blank cross-sections and ordinates the pre-pass drops"},
      {"tests/data/manholes/two_profiles.zen", "an unnamed node whose manhole has no name"},
      {"tests/data/projects/autouzupelnianie-bez-sekcji.zen", "unnamed nodes the autofill names"},
  };
  const std::map<std::string, std::string> saved_otherwise = {
      {"tests/data/symbols/studzienki.zen", "stale flow totals that opening makes current"},
      {"tests/data/empty_node/project.zen", "written by hand in another form; its node without terrain stays"},
      {"tests/data/drawing_sections/project.zen", "written by hand: the drawing sections it carries"},
      {"tests/data/fresh/nowy.zen", "written by hand in the short form"},
      {"tests/data/out_of_range/diameter.zen", "written by hand: a diameter out of range"},
      {"tests/data/tags/profil_30m.zen", "written by hand in the short form"},
  };
  // Its damaged values are told on opening, and take defaults.
  const std::map<std::string, std::string> told_on_opening = {
      {"tests/data/exchange/damaged/insert_damaged.zen", "damaged header values and a damaged terrain cell"},
  };
  // The only profile is left out of the drawing: the preview says why instead.
  const std::map<std::string, std::string> nothing_drawn = {
      {"tests/data/empty_drawing/projects/appended.zen", "a last node appended at chainage 0"},
      {"tests/data/empty_drawing/projects/off.zen", "its only profile switched off from drawing"},
  };
  const fs::path zrodla = fs::path(ZEN_SOURCE_DATA_DIR).parent_path();
  std::vector<fs::path> pliki;
  for (const char* katalog : {"examples", "tests/data"})
    for (const auto& e : fs::recursive_directory_iterator(zrodla / katalog))
      if (e.path().extension() == ".zen") pliki.push_back(e.path().lexically_relative(zrodla));
  std::sort(pliki.begin(), pliki.end());
  ASSERT_GE(pliki.size(), 20U);
  for (const fs::path& wzgledna : pliki) {
    const std::string nazwa = wzgledna.generic_string();
    if (mended_by_drawing.contains(nazwa) || told_on_opening.contains(nazwa)) continue;
    test::TestProgram t;
    TForm1& f = *t.p().Form1;
    const std::string plik = test::kopia_pliku(zrodla / wzgledna);
    std::stringstream jak_byl;
    jak_byl << std::ifstream(plik, std::ios::binary).rdbuf();
    ASSERT_TRUE(f.otworz(plik, false)) << nazwa;
    const std::size_t otwarty = odcisk_projektu(t.p());
    f.Zoombox.set_client_size(540, 440);
    f.ts_DrawingPreview_Visible = true;
    f.ts_DrawingPreviewShow(true);
    if (nothing_drawn.contains(nazwa)) {
      EXPECT_FALSE(f.brak_widoku.empty()) << nazwa;
      EXPECT_TRUE(t.fakes.messages.asked.empty()) << nazwa;
      continue;
    }
    ASSERT_TRUE(f.podglad.database_loaded) << nazwa;
    EXPECT_EQ(odcisk_projektu(t.p()), otwarty) << nazwa << " counts as modified after its drawing";
    EXPECT_EQ(f.czy_zapis(), platform::mrNo) << nazwa;
    EXPECT_TRUE(t.fakes.messages.asked.empty()) << nazwa;
    if (saved_otherwise.contains(nazwa)) continue;
    std::string zapisany;
    for (const std::string& kawalek : tekst_pliku_projektu(t.p(), plik)) zapisany += kawalek;
    const std::string pierwszy = jak_byl.str();
    std::size_t i = 0;
    while (i < zapisany.size() && i < pierwszy.size() && zapisany[i] == pierwszy[i]) ++i;
    EXPECT_EQ(zapisany.size(), pierwszy.size()) << nazwa;
    EXPECT_EQ(i, std::max(zapisany.size(), pierwszy.size()))
        << nazwa << ": " << pierwszy.substr(i > 40 ? i - 40 : 0, 80) << " <> " << zapisany.substr(i > 40 ? i - 40 : 0, 80);
  }
}

// The row titles of the table under the profile stand inside the title column
// in the file, by the measure the drawing lays texts out by, and in the
// preview at the fitted zoom, where a title too small to read is a bar as long
// as the text is in the file.
TEST(DrawingPreviewForm, TheTableTitlesStayInsideTheirColumnInTheFileAndAtTheFittedZoom) {
  struct TitleCanvas : test::RecordingCanvas {
    std::map<std::string, std::pair<DevicePoint, double>> texts;
    void text_out(DevicePoint p, std::string_view utf8) override { texts[std::string(utf8)] = {p, text_width()}; }
  };
  for (const char* przyklad : {"kanalizacja-ul-lesna.zen", "wodociag-dwa-profile.zen"}) {
    for (const int szerokosc : {540, 1600}) {
      test::TestProgram t;
      TForm1& f = *t.p().Form1;
      ASSERT_TRUE(f.otworz(test::kopia_przykladu(przyklad), false));
      f.Zoombox.set_client_size(szerokosc, 440);
      f.ts_DrawingPreview_Visible = true;
      f.ts_DrawingPreviewShow(true);
      ASSERT_TRUE(f.podglad.database_loaded) << przyklad;
      // The texts and rules of the drawing read; the titles are the level,
      // left-aligned texts inside the title column.
      std::vector<const Line_*> linie;
      std::vector<const Text_*> napisy;
      for (const Entity_List* l : f.podglad.painted_lists())
        for (const EntityPtr& e : l->entities) {
          if (const auto* x = dynamic_cast<const Line_*>(e.get())) linie.push_back(x);
          if (const auto* x = dynamic_cast<const Text_*>(e.get()); x && x->obr == 0 && x->hor_align == 0)
            napisy.push_back(x);
        }
      // The rules of the title rows run from the column's left edge to where the
      // first drawn profile's table starts.
      double prawo = 0;
      for (const auto& o : t.p().odcinki)
        if (o.rysuj != 0 && !o.wezly.empty()) {
          prawo = o.x0_rys;
          break;
        }
      double lewo = prawo, gora = -1e300, dol = 1e300;
      for (const Line_* l : linie)
        if (l->p1.y == l->p2.y && std::max(l->p1.x, l->p2.x) == prawo && std::min(l->p1.x, l->p2.x) < prawo) {
          lewo = std::min({lewo, l->p1.x, l->p2.x});
          gora = std::max(gora, l->p1.y);
          dol = std::min(dol, l->p1.y);
        }
      ASSERT_LT(lewo, prawo) << przyklad;
      TableTextMetrics miara;
      miara.set_font("arial", 1000);
      std::vector<const Text_*> tytuly;
      for (const Text_* n : napisy)
        if (n->p1.x >= lewo && n->p1.x < prawo && n->p1.y < gora && n->p1.y > dol) tytuly.push_back(n);
      ASSERT_GE(tytuly.size(), 5U) << przyklad;
      for (const Text_* n : tytuly) {
        const double koniec = n->p1.x + miara.text_width(n->textstr) * n->h / 1000 * n->szer;
        EXPECT_LE(koniec, prawo) << przyklad << ": " << n->textstr;
      }
      // The preview as its panel paints it.
      TitleCanvas c;
      c.set_font_height(0);
      const Box2D region = f.Zoombox.visible_region();
      const coord_convert map = f.Zoombox.mapping();
      for (const Entity_List* l : f.podglad.painted_lists()) l->draw_primitives(c, map, std::nullopt, &region);
      const int prawo_px = f.Zoombox.real_to_screen({prawo, gora, 0}, std::nullopt).x;
      const int lewo_px = f.Zoombox.real_to_screen({lewo, gora, 0}, std::nullopt).x;
      for (const Text_* n : tytuly) {
        const auto it = c.texts.find(n->textstr);
        ASSERT_NE(it, c.texts.end()) << przyklad << ": " << n->textstr;
        const auto [kotwica, dlugosc] = it->second;
        EXPECT_GE(kotwica.x, lewo_px) << przyklad << " " << szerokosc << ": " << n->textstr;
        EXPECT_GE(dlugosc, 0) << n->textstr;
        EXPECT_LE(kotwica.x + dlugosc, prawo_px) << przyklad << " " << szerokosc << ": " << n->textstr;
      }
    }
  }
}

}  // namespace
}  // namespace zen::mainwindow_preview_test

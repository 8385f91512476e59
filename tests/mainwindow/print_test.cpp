#include "configuration/settings_file.h"
#include "configuration/table_rows.h"
#include "configuration/ttopcje.h"
#include "drawing/print_run.h"
#include "drawing/ttpreview.h"
#include "mainwindow/tform1.h"
#include "model/ini_text.h"
#include "program/windows.h"
#include "support/profile_builder.h"
#include "support/recording_canvas.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace zen::mainwindow_print_test {
namespace {

// The main window with one A4 printer at 300 dpi and a drawing driver that
// writes lines spanning 0..w x 0..h drawing units (millimetres).
struct PrintFixture {
  test::TestProgram t;
  TForm1& f = *t.p().Form1;
  Ttustawienia_wydruku& d = *t.p().tustawienia_wydruku;
  platform::FakePrinters& printers = t.fakes.printers;
  test::RecordingCanvas canvas;
  double w = 150;
  double h = 100;
  std::vector<std::string> targets;

  PrintFixture() {
    test::profil_z_wezlami(t.p(), {0, 50});
    printers.printers = {"PDF"};
    printers.parametry = platform::FakePrinters::a4_300dpi();
    printers.canvas = &canvas;
    t.p().rysuj = [this](const std::string& cel) {
      targets.push_back(cel);
      std::ofstream(t.p().katalog_konfiguracji + "rysunek.dxf", std::ios::binary)
          << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nP\n10\n0\n20\n0\n11\n" << w << "\n21\n" << h
          << "\n0\nENDSEC\n0\nEOF\n";
      t.p().flagi_projektu[f_rysunek] = 1;
      WynikRysunku r;
      r.zapisany = true;
      return r;
    };
    d.pobierz_param_strony();
  }
  // The dialog's user adds every other page to the last one the dialog chose.
  void kazda_strona() {
    for (int r = 0; r < d.sg_kartki.RowCount; ++r)
      for (int c = 0; c < d.sg_kartki.ColCount; ++c)
        if (d.sg_kartki.cell(c, r) != "+") d.sg_kartkiMouseUp(c, r);
  }
  // The dialog's user: changes the dialog, then presses a button.
  void user(std::function<void()> act, int result = platform::mrOk) {
    t.fakes.window_host.during_modal = [act, result](platform::Form&) {
      act();
      return result;
    };
  }
  bool settings_written() {
    return load_ini(t.p().katalog_konfiguracji + "zentaril.ini").has_section("drukowanie");
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : t.fakes.messages.asked) out.push_back(m.text);
    return out;
  }
};

TEST(Printing, WithoutAPrinterOnlyTheMessage) {
  PrintFixture x;
  x.printers.printers.clear();
  x.f.sb_printClick();
  EXPECT_EQ(x.messages(), std::vector<std::string>{"Błąd: Brak zainstalowanej drukarki."});
  EXPECT_TRUE(x.targets.empty());
  EXPECT_TRUE(x.t.fakes.window_host.shown_modal.empty());
  x.d.pobierz_param_strony();
  EXPECT_EQ(x.d.l_CurrentPrinter, "Błąd: Brak zainstalowanej drukarki");
  x.d.FormShow();
  EXPECT_FALSE(x.d.b_PrinterSetup_Enabled);
}

TEST(Printing, CancelOrNoPageChosenPrintsAndWritesNothing) {
  PrintFixture x;
  x.user([] {}, platform::mrCancel);
  x.f.sb_printClick();
  EXPECT_EQ(x.targets, std::vector<std::string>{"print"});
  x.user([&x] { x.d.sg_kartki.Cells.assign(x.d.sg_kartki.Cells.size(), ""); });
  x.f.sb_printClick();
  EXPECT_TRUE(x.printers.documents.empty());
  EXPECT_FALSE(x.settings_written());
  EXPECT_TRUE(x.messages().empty());
}

TEST(Printing, ADrawingTwoPagesWidePrintsEachChosenPageAsItsOwnDocument) {
  PrintFixture x;
  x.w = 380;  // 190 mm printable at 1:1: two pages across
  x.d.e_mm = "1";
  x.d.e_jedn = "1";
  x.user([&x] {
    ASSERT_EQ(x.d.sg_kartki.ColCount, 2);
    ASSERT_EQ(x.d.sg_kartki.RowCount, 1);
    EXPECT_EQ(x.d.sg_kartki.Cells, (std::vector<std::string>{"", "+"}));  // the last page chosen
    x.kazda_strona();  // and the first one added
  });
  const Point3D emin = x.f.podglad.emin, emax = x.f.podglad.emax;
  x.f.sb_printClick();
  ASSERT_EQ(x.printers.documents.size(), 2u);
  for (const auto& doc : x.printers.documents) {
    EXPECT_TRUE(doc.finished);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_FALSE(doc.pages[0].request.raster);
    EXPECT_EQ(doc.pages[0].clips.size(), 1u);
  }
  EXPECT_FALSE(x.canvas.painted().empty());
  EXPECT_TRUE(x.settings_written());
  // The 20 mm widening is the print's own: the preview keeps its extents.
  x.f.sb_printClick();
  EXPECT_EQ(x.f.podglad.emax.x, 380);
  (void)emin;
  (void)emax;
}

// The dialog opens with the last page (bottom right) chosen, whatever the
// grid of pages the drawing needs; the user adds the others.
TEST(PrintDialog, OnlyTheLastPageIsChosen) {
  struct Przypadek {
    double w, h;
    int kolumny, wiersze;
  };
  // A4 at 1:1 within the default margins: 190 mm across, 277 mm down.
  for (const Przypadek c : {Przypadek{150, 100, 1, 1}, Przypadek{380, 100, 2, 1}, Przypadek{150, 500, 1, 2},
                            Przypadek{500, 600, 3, 3}}) {
    PrintFixture x;
    x.w = c.w;
    x.h = c.h;
    x.d.e_mm = "1";
    x.d.e_jedn = "1";
    x.f.draw_make("print");
    x.d.odswiez_kartki();
    ASSERT_EQ(x.d.sg_kartki.ColCount, c.kolumny) << c.w;
    ASSERT_EQ(x.d.sg_kartki.RowCount, c.wiersze) << c.h;
    for (int r = 0; r < c.wiersze; ++r)
      for (int k = 0; k < c.kolumny; ++k)
        EXPECT_EQ(x.d.sg_kartki.cell(k, r), k == c.kolumny - 1 && r == c.wiersze - 1 ? "+" : "")
            << c.w << "x" << c.h << " page " << k << "," << r;
  }
}

TEST(Printing, RasterPagesComeInBands) {
  PrintFixture x;
  x.d.cb_PrintMode = 1;
  x.d.cb_BlacknWhite = true;
  x.user([] {});
  x.f.sb_printClick();
  ASSERT_EQ(x.printers.documents.size(), 1u);
  const auto& page = x.printers.documents[0].pages.at(0);
  EXPECT_TRUE(page.request.raster);
  EXPECT_TRUE(page.request.black_white);
  ASSERT_GT(page.bands.size(), 10u);
  int y = 0;
  for (const auto& [start, h] : page.bands) {
    EXPECT_EQ(start, y);
    EXPECT_LE(h, 105);  // about 100 rows
    y += h;
  }
  EXPECT_EQ(y, page.request.height);
  EXPECT_EQ(page.clips.size(), page.bands.size());
}

TEST(Printing, WrongScaleOrMarginsAreNamedAndNothingPrints) {
  struct Case {
    std::string Ttustawienia_wydruku::* field;
    std::string value;
    std::string named;
  } cases[] = {
      {&Ttustawienia_wydruku::e_mm, "0", "mm wydruku"},
      {&Ttustawienia_wydruku::e_jedn, "-5", "jedn. rysunku"},
      {&Ttustawienia_wydruku::e_jedn, "abc", "jedn. rysunku"},
      {&Ttustawienia_wydruku::e_ml, "0", "Lewy [mm]:"},
      {&Ttustawienia_wydruku::e_mt, "", "Górny [mm]:"},
      {&Ttustawienia_wydruku::e_md, "400", "Dolny [mm]:"},  // leaves no page
  };
  for (const auto& c : cases) {
    PrintFixture x;
    x.d.*c.field = c.value;
    EXPECT_FALSE(x.d.b_PrintClick()) << c.value;
    ASSERT_EQ(x.messages().size(), 1u);
    EXPECT_NE(x.messages()[0].find(c.named), std::string::npos) << x.messages()[0];
    x.user([&x, &c] { x.d.*c.field = c.value; });
    x.f.sb_printClick();
    EXPECT_TRUE(x.printers.documents.empty()) << c.value;
    EXPECT_FALSE(x.settings_written());
  }
}

// A page printed that carries nothing of the drawing (the drawing lies off
// it, or the scale shrinks it below a pixel) is no print of it: the print says
// which pages, as an error, while a page that carries the drawing says nothing.
TEST(Printing, APageWithNothingOfTheDrawingIsNamedAsAnError) {
  const struct {
    const char* opis;
    std::vector<std::array<double, 4>> linie;  // x1, y1, x2, y2 in millimetres
    const char* jedn;                          // drawing units per millimetre of paper; none: fitted
    std::size_t strony;
    const char* puste;                         // the pages named, none: no message
  } przypadki[] = {
      {"fitted", {{0, 0, 150, 100}}, nullptr, 1, nullptr},
      {"below a pixel", {{0, 0, 150, 100}}, "1000000000", 1, "1"},
      {"three across, the middle one empty", {{0, 0, 150, 10}, {560, 0, 570, 10}}, "1", 3, "2"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    PrintFixture x;
    x.t.p().rysuj = [&x, &c](const std::string&) {
      std::ofstream dxf(x.t.p().katalog_konfiguracji + "rysunek.dxf", std::ios::binary);
      dxf << "0\nSECTION\n2\nENTITIES\n";
      for (const auto& l : c.linie)
        dxf << "0\nLINE\n8\nP\n10\n" << l[0] << "\n20\n" << l[1] << "\n11\n" << l[2] << "\n21\n" << l[3] << "\n";
      dxf << "0\nENDSEC\n0\nEOF\n";
      x.t.p().flagi_projektu[f_rysunek] = 1;
      WynikRysunku r;
      r.zapisany = true;
      return r;
    };
    x.d.cb_Fit = c.jedn == nullptr;
    if (c.jedn) {
      x.d.e_mm = "1";
      x.d.e_jedn = c.jedn;
    }
    x.user([&x] { x.kazda_strona(); });
    x.f.sb_printClick();
    EXPECT_EQ(x.printers.documents.size(), c.strony);
    const auto& m = x.t.fakes.messages.asked;
    if (c.puste == nullptr) {
      EXPECT_TRUE(m.empty());
      continue;
    }
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].icon, platform::Icon::Error);
    EXPECT_NE(m[0].text.find(std::string("wydruku ") + c.puste + " nie ma niczego z rysunku"), std::string::npos)
        << m[0].text;
  }
}

TEST(Printing, MoreThan255PagesAcrossIsRefused) {
  PrintFixture x;
  x.w = 190 * 300;
  x.user([&x] {
    x.d.e_mm = "1";
    x.d.e_jedn = "1";
    x.d.e_mmChange();
  });
  x.f.sb_printClick();
  EXPECT_TRUE(x.printers.documents.empty());
  ASSERT_EQ(x.messages().size(), 1u);
  EXPECT_NE(x.messages()[0].find("255"), std::string::npos);
}

// Printing to file asks where, starting beside the project with its name;
// the vector pages go into the one file chosen, raster pages into that bitmap
// and numbered ones beside it, and a cancelled question prints nothing.
TEST(Printing, PrintToFileAsksWhereKeepsEveryPageAndNamesTheFiles) {
  PrintFixture x;
  test::TempDir dir;
  x.t.p().plik_projektu = dir.file("siec.zen");
  x.w = 380;
  x.d.cb_PrintToFile = true;
  x.d.e_mm = "1";
  x.d.e_jedn = "1";
  x.user([&x] { x.kazda_strona(); });
  auto& pliki = x.t.fakes.file_dialogs;
  const std::string pdf = dir.file("wydruk.pdf");
  pliki.save_answers = {pdf};
  x.f.sb_printClick();
  ASSERT_EQ(pliki.requests.size(), 1u);
  EXPECT_EQ(pliki.requests[0].initial_dir, dir.str());
  EXPECT_EQ(pliki.requests[0].file_name, "siec.pdf");
  EXPECT_EQ(pliki.requests[0].default_ext, "pdf");
  ASSERT_EQ(x.printers.documents.size(), 1u);  // both pages in one file
  EXPECT_EQ(x.printers.documents[0].request.file, pdf);
  EXPECT_EQ(x.printers.documents[0].pages.size(), 2u);
  EXPECT_EQ(x.messages(), std::vector<std::string>{"Wydruk został zapisany w pliku: \n" + pdf});

  x.printers.documents.clear();
  x.d.cb_PrintMode = 1;
  pliki.save_answers = {dir.file("strona.bmp")};
  x.f.sb_printClick();
  EXPECT_EQ(pliki.requests.back().file_name, "siec.bmp");
  ASSERT_EQ(x.printers.documents.size(), 2u);  // a file per raster page
  EXPECT_EQ(x.printers.documents[0].request.file, dir.file("strona.bmp"));
  EXPECT_EQ(x.printers.documents[1].request.file, dir.file("strona_2.bmp"));

  x.printers.documents.clear();
  pliki.save_answers = {std::nullopt};
  x.f.sb_printClick();
  EXPECT_TRUE(x.printers.documents.empty());
}

// The second raster page's file is a name the program makes: a file there is
// replaced only after a yes, and a link standing there is never written through.
TEST(Printing, ANumberedBitmapIsReplacedOnlyWithTheUsersYesAndNeverThroughALink) {
  PrintFixture x;
  test::TempDir dir;
  x.w = 380;
  x.d.cb_PrintToFile = true;
  x.d.cb_PrintMode = 1;
  x.d.e_mm = "1";
  x.d.e_jedn = "1";
  x.user([&x] { x.kazda_strona(); });
  auto& pliki = x.t.fakes.file_dialogs;
  std::ofstream(dir.file("a_2.bmp")) << "old";
  x.t.fakes.messages.answers = {platform::Answer::No};
  pliki.save_answers = {dir.file("a.bmp")};
  x.f.sb_printClick();
  EXPECT_TRUE(x.printers.documents.empty());
  ASSERT_EQ(x.messages().size(), 1u);
  EXPECT_NE(x.messages()[0].find(dir.file("a_2.bmp")), std::string::npos) << x.messages()[0];
  x.t.fakes.messages.answers = {platform::Answer::Yes};
  pliki.save_answers = {dir.file("a.bmp")};
  x.f.sb_printClick();
  EXPECT_EQ(x.printers.documents.size(), 2u);

  for (const bool istnieje : {true, false}) {
    SCOPED_TRACE(istnieje);
    x.printers.documents.clear();
    x.t.fakes.messages.asked.clear();
    const std::string cel = dir.file(istnieje ? "cel.txt" : "brak.txt");
    if (istnieje) std::ofstream(cel) << "keep";
    std::filesystem::create_symlink(cel, dir.file(istnieje ? "b_2.bmp" : "c_2.bmp"));
    pliki.save_answers = {dir.file(istnieje ? "b.bmp" : "c.bmp")};
    x.f.sb_printClick();
    EXPECT_TRUE(x.printers.documents.empty());
    ASSERT_EQ(x.messages().size(), 1u);
    EXPECT_NE(x.messages()[0].find("dowiązanie symboliczne"), std::string::npos) << x.messages()[0];
    EXPECT_EQ(std::filesystem::exists(cel), istnieje);
  }
}

// A printer that writes a file (the PDF printer) asks for it as printing to
// file does; a new project's file starts in the projects folder.
TEST(Printing, AFilePrinterAsksForTheFile) {
  PrintFixture x;
  test::TempDir dir;
  x.t.p().katalog_projektow = dir.str() + "/projekty/";
  x.printers.file_printer = true;
  x.d.cb_PrintMode = 1;  // raster pages too go into its one PDF
  x.user([] {});
  auto& pliki = x.t.fakes.file_dialogs;
  pliki.save_answers = {dir.file("nowy.pdf")};
  x.f.sb_printClick();
  ASSERT_EQ(pliki.requests.size(), 1u);
  EXPECT_EQ(pliki.requests[0].initial_dir, dir.str() + "/projekty/");
  EXPECT_EQ(pliki.requests[0].file_name, "wydruk.pdf");
  ASSERT_EQ(x.printers.documents.size(), 1u);
  EXPECT_EQ(x.printers.documents[0].request.file, dir.file("nowy.pdf"));
  pliki.save_answers = {std::nullopt};
  x.f.sb_printClick();
  EXPECT_EQ(x.printers.documents.size(), 1u);
}

TEST(PrintDialog, ChoicesComeBackFromTheSettingsAndCopiesAreAtLeastOne) {
  PrintFixture x;
  x.d.e_ml = "12,5";
  x.d.rg_Borders = 2;
  x.d.cb_PrintMode = 1;
  x.d.rg_PenWidth = 0;
  x.d.zapisz_ustawienia();
  Ttustawienia_wydruku d2(x.t.p());
  d2.FormCreate();
  EXPECT_EQ(d2.e_ml, "12,5");
  EXPECT_EQ(d2.rg_Borders, 2);
  EXPECT_TRUE(d2.cb_BlacknWhite_Enabled);
  EXPECT_FALSE(d2.se_PenWidth_Enabled);
  for (const auto& [text, copies] : std::vector<std::pair<std::string, int>>{
           {"3", 3}, {"0", 1}, {"", 1}, {"-2", 1}, {"x", 1}}) {
    d2.se_CopiesExit(text);
    EXPECT_EQ(d2.se_Copies, copies) << text;
  }
}

TEST(PrintDialog, FitAutoAndARaisedMargin) {
  PrintFixture x;
  x.d.e_ml = "1";  // below the 5 mm the printer cannot print
  x.f.draw_make("print");
  x.d.cb_Fit = true;
  x.d.cb_FitClick();
  EXPECT_EQ(x.d.e_ml, "5,00");
  EXPECT_FALSE(x.d.e_mm_Enabled);
  EXPECT_TRUE(x.d.cb_CenterOnPage_Enabled);
  EXPECT_EQ(x.d.sg_kartki.Cells, std::vector<std::string>{"+"});
  EXPECT_EQ(x.d.e_jedn, "0,769231");  // 150 units over 195 mm
  x.d.cb_Fit = false;
  x.d.cb_CenterOnPage = true;
  x.d.cb_FitClick();
  EXPECT_FALSE(x.d.cb_CenterOnPage);
  x.d.cb_Auto = true;
  x.d.cb_AutoClick();
  EXPECT_EQ(x.d.e_mm, "1");
  EXPECT_EQ(x.d.e_jedn, "100");
  EXPECT_FALSE(x.d.e_jedn_Enabled);
}

TEST(DrawingPreviewForm, PageFramesFollowThePrintersPage) {
  PrintFixture x;
  x.d.e_mm = "1";
  x.d.e_jedn = "1";
  x.f.ts_DrawingPreviewShow();
  const DXF_Layer* l = x.f.podglad.DXF_main->layer("0");
  ASSERT_NE(l, nullptr);
  // 150 x 100 on pages of 190 x 277 mm: one page, two lines each way.
  EXPECT_EQ(l->find_list("Line_")->entities.size(), 4u);
}

TEST(FloatingPreview, TakesThePanelAndGivesItBack) {
  PrintFixture x;
  TtPreview& okno = *x.t.p().tPreview;
  x.f.tb_PreviewOnOffClick(true);
  EXPECT_TRUE(okno.Visible);
  EXPECT_TRUE(okno.Zoombox_tutaj);
  okno.FormActivate();
  EXPECT_TRUE(x.f.TtPreview_Active);
  EXPECT_TRUE(x.f.a_Zout_ShortCut);
  okno.FormDeactivate();
  EXPECT_FALSE(x.f.a_Zout_ShortCut);
  okno.FormClose();  // its own close box
  EXPECT_FALSE(okno.Visible);
  EXPECT_FALSE(okno.Zoombox_tutaj);
  EXPECT_FALSE(x.f.tb_PreviewOnOff_Down);
}

}  // namespace
}  // namespace zen::mainwindow_print_test

namespace zen::mainwindow_print_test {
namespace {

TEST(DrawingPreviewForm, AKindChangeRefillsTheSideControlsAndEnablesTheSchematicOnes) {
  PrintFixture x;
  odcinek& o = x.t.p().odcinki[0];
  o.pl2r_wart = 0;
  o.rzedna = 2;
  OptionStore& k = x.t.p().okno_opcji->kontrolki;
  x.f.tb_PreviewProfile_Down = false;
  x.f.tb_PreviewScheme_Down = true;
  x.f.tb_PreviewProfileClick("tb_PreviewScheme");
  EXPECT_FALSE(k.checked({kOknoGlowne, "rb_FlowDirectionLR"}));
  EXPECT_EQ(k.item_index({kOknoGlowne, "rg_PipeOrdinateMode"}), 2);
  EXPECT_TRUE(k.enabled({kOknoGlowne, "cb_SectionDescription"}));
  x.f.tb_PreviewScheme_Down = false;
  x.f.tb_PreviewProfile_Down = true;
  x.f.tb_PreviewProfileClick("tb_PreviewProfile");
  EXPECT_FALSE(k.enabled({kOknoGlowne, "e_StartAngle"}));
  EXPECT_FALSE(k.enabled({kOknoGlowne, "cb_NodeDescription"}));
}

TEST(DrawingPreviewForm, TheManholesButtonAndTheTableContentMenu) {
  PrintFixture x;
  x.f.a_SumpsExecute();
  EXPECT_EQ(x.t.fakes.window_host.shown_modal, std::vector<std::string>{"TtSumps"});
  EXPECT_FALSE(x.t.p().tSumps->FormStyle_StayOnTop);
  // The manholes window stays above the main window while the main window stays on top.
  x.f.mi_StayOnTop_Checked = true;
  x.f.a_SumpsExecute();
  EXPECT_TRUE(x.t.p().tSumps->FormStyle_StayOnTop);
  x.t.p().okno_opcji->zmienne.wiersze_tabeli.push_back(dane_pod_profil{});
  const auto rows = x.f.pm_TableContent();
  ASSERT_FALSE(rows.empty());
  const std::size_t draws = x.targets.size();
  x.f.pm_TableContentClick(0);
  EXPECT_EQ(x.f.pm_TableContent()[0].pokaz, !rows[0].pokaz);
  EXPECT_EQ(x.targets.size(), draws + 1);  // drawn again
  bool zapisane = false;  // the rows are kept in the settings file
  const IniDocument ini = load_ini(plik_ustawien(x.t.p()));
  for (const auto& sekcja : ini.sections())
    zapisane = zapisane || sekcja.name.rfind("table_content_", 0) == 0;
  EXPECT_TRUE(zapisane);
  x.f.pm_TableContentClick(rows.size());  // past the end: nothing
}

}  // namespace
}  // namespace zen::mainwindow_print_test

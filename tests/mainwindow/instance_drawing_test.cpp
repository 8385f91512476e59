// Two instances drawing different projects with one configuration folder:
// what each one shows, prints and hands to the CAD program is the drawing it
// made, also when the other's drawing is made between its drawing and its
// reading; an instance's drawing file goes with it.
#include "drawing/ttustawienia_wydruku.h"
#include "mainwindow/tform1.h"
#include "model/instance_files.h"
#include "platform/atomic_file.h"
#include "support/profile_builder.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zen::mainwindow_instance_drawing_test {
namespace {

namespace fs = std::filesystem;

struct Okno {
  explicit Okno(const test::TempDir& dom, std::initializer_list<double> odl) : t(dom) {
    test::profil_z_wezlami(t.p(), odl);
    t.fakes.printers.printers = {"PDF"};
    t.fakes.printers.parametry = platform::FakePrinters::a4_300dpi();
    t.fakes.printers.canvas = &canvas;
    t.fakes.window_host.during_modal = [](platform::Form&) { return platform::mrOk; };
    t.p().tustawienia_wydruku->pobierz_param_strony();
  }
  TForm1& f() { return *t.p().Form1; }
  // The drawing the preview shows, alone.
  double szerokosc_podgladu() {
    f().ts_DrawingPreviewShow(true);
    EXPECT_TRUE(f().podglad.database_loaded);
    return f().podglad.emax.x;
  }
  test::TestProgram t;
  test::RecordingCanvas canvas;
};

TEST(DwaRysunki, EachInstanceShowsPrintsAndHandsOnItsOwnDrawing) {
  test::TempDir dom;
  Okno a(dom, {0, 30, 70});
  Okno b(dom, {0, 200, 500});
  const double szerokosc_a = a.szerokosc_podgladu();
  ASSERT_NE(szerokosc_a, b.szerokosc_podgladu());

  // Whatever A draws, B draws just after it, before A reads its drawing back.
  std::string wlasny_a;
  const auto rysuj_a = a.t.p().rysuj;
  a.t.p().rysuj = [&](const std::string& cel) {
    const WynikRysunku w = rysuj_a(cel);
    EXPECT_TRUE(platform::read_file(plik_rysunku(a.t.p()), wlasny_a));
    b.f().draw_make(cel);
    return w;
  };
  a.f().podglad.database_loaded = false;
  EXPECT_EQ(a.szerokosc_podgladu(), szerokosc_a);

  a.f().sb_printClick();
  ASSERT_FALSE(a.t.fakes.printers.documents.empty());
  EXPECT_EQ(a.f().podglad.emax.x, szerokosc_a) << "the drawing printed";

  a.f().SpeedButton10Click();
  b.f().SpeedButton10Click();
  ASSERT_EQ(a.t.fakes.shell.opened.size(), 1u);
  ASSERT_EQ(b.t.fakes.shell.opened.size(), 1u);
  ASSERT_NE(a.t.fakes.shell.opened[0], b.t.fakes.shell.opened[0]);
  std::string kopia_a;
  ASSERT_TRUE(platform::read_file(a.t.fakes.shell.opened[0], kopia_a));
  EXPECT_TRUE(kopia_a == wlasny_a) << "the copy the CAD program opens is the drawing A made";
}

TEST(DwaRysunki, AnInstancesDrawingFileGoesWithIt) {
  test::TempDir dom;
  Okno a(dom, {0, 30, 70});
  std::string plik_b;
  {
    Okno b(dom, {0, 200, 500});
    b.f().a_DrawMakeExecute();
    plik_b = plik_rysunku(b.t.p());
    EXPECT_TRUE(fs::exists(plik_b));
  }
  EXPECT_FALSE(fs::exists(plik_b));
  a.f().a_DrawMakeExecute();
  EXPECT_TRUE(fs::exists(plik_rysunku(a.t.p())));
}

}  // namespace
}  // namespace zen::mainwindow_instance_drawing_test

// Two instances drawing different projects with one configuration folder:
// what each one shows, prints and hands to the CAD program is the drawing it
// made, also when the other's drawing is made between its drawing and its
// reading; an instance's drawing file goes with it.
#include "drawing/ttustawienia_wydruku.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/instance_files.h"
#include "platform/atomic_file.h"
#include "platform/file_lock.h"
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

// Instances killed with their work files left behind: the next start
// removes the drawing and the autosave lock of each one whose lock nobody
// holds (and its own stale drawing); an instance still running keeps its
// files, and every autosave stays to be offered.
TEST(DwaRysunki, AStartRemovesTheWorkFilesOfInstancesNoLongerRunning) {
  test::TempDir dom;
  test::TestProgram a(dom);
  const std::string konf = a.p().katalog_konfiguracji;
  ASSERT_FALSE(konf.empty());
  const auto plik = [&](const std::string& nazwa, const std::string& tresc) {
    ASSERT_TRUE(platform::write_file_atomic(konf + nazwa, tresc)) << nazwa;
  };
  // 2 runs: its lock is held.
  plik("rysunek-2.dxf", "rysunek 2");
  plik("autosave-2.~ze.lock", "");
  const auto dzialajaca = platform::FileLock::take(konf + "autosave-2.~ze.lock");
  ASSERT_TRUE(dzialajaca.has_value());
  // 4 was killed before it saved anything; 5 after its autosave.
  plik("rysunek-4.dxf", "rysunek 4");
  plik("autosave-4.~ze.lock", "");
  plik("rysunek-5.dxf", "rysunek 5");
  plik("autosave-5.~ze", "[p0]\r\n");
  plik("autosave-5.~ze.lock", "");

  test::TestProgram b(dom);
  EXPECT_EQ(plik_autozapisu(b.p()), konf + "autosave-5.~ze") << "the autosave left is taken to be offered";
  EXPECT_EQ(plik_rysunku(b.p()), konf + "rysunek-5.dxf");
  EXPECT_FALSE(fs::exists(konf + "rysunek-5.dxf")) << "its own drawing from before is stale";
  EXPECT_TRUE(fs::is_regular_file(konf + "autosave-5.~ze"));
  EXPECT_FALSE(fs::exists(konf + "rysunek-4.dxf"));
  EXPECT_FALSE(fs::exists(konf + "autosave-4.~ze.lock"));
  EXPECT_TRUE(fs::is_regular_file(konf + "rysunek-2.dxf")) << "a running instance's drawing";
  EXPECT_TRUE(fs::is_regular_file(konf + "autosave-2.~ze.lock"));
  EXPECT_TRUE(platform::FileLock::held_elsewhere(konf + "autosave-2.~ze.lock"));
  // The one that started first keeps its own.
  EXPECT_EQ(plik_autozapisu(a.p()), konf + "autosave.~ze");
  EXPECT_TRUE(platform::FileLock::held_elsewhere(konf + "autosave.~ze.lock"));
}

}  // namespace
}  // namespace zen::mainwindow_instance_drawing_test

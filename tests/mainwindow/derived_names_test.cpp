// Files whose names the program makes itself (safety copies, the autosave,
// "<name>.txt.zen", the CAD copy of the drawing, documents) never write
// through a link standing at that name, and every running instance keeps an
// autosave of its own.
#include "configuration/option_store.h"
#include "configuration/ttopcje.h"
#include "documents/ttskojarzone.h"
#include "documents/ttwarnings.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "platform/atomic_file.h"
#include "support/files.h"
#include "support/full_project.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace zen::mainwindow_derived_names_test {
namespace {

namespace fs = std::filesystem;

void zapisz(const std::string& sciezka, const std::string& tresc) {
  ASSERT_TRUE(platform::write_file_atomic(sciezka, tresc));
}

std::string tresc(const std::string& sciezka) { return test::bajty_pliku(sciezka); }

// One file the program names itself: how to make the program write it, and
// the name it gets.
struct NazwaWlasna {
  const char* opis;
  // Prepares the program and returns the path the program will write.
  std::function<std::string(test::TestProgram&)> przygotuj;
  // Makes the program write it; true when it says it did.
  std::function<bool(test::TestProgram&)> zapisz;
};

std::string projekt_na_dysku(test::TestProgram& t, const std::string& nazwa) {
  const std::string plik = t.home.file(nazwa);
  test::wypelnij_projekt(t.p());
  t.p().plik_projektu = plik;
  EXPECT_TRUE(t.p().Form1->a_ProjectSaveExecute());
  return plik;
}

const std::vector<NazwaWlasna>& nazwy_wlasne() {
  static const std::vector<NazwaWlasna> nazwy = {
      {"the safety copy made at open",
       [](test::TestProgram& t) {
         t.p().okno_opcji->kontrolki.set_checked("cb_AutoBackup", true);
         return projekt_na_dysku(t, "projekt.zen") + ".bak";
       },
       [](test::TestProgram& t) { return t.p().Form1->otworz(t.home.file("projekt.zen"), false); }},
      {"the safety copy made at save",
       [](test::TestProgram& t) { return projekt_na_dysku(t, "projekt.zen") + ".err"; },
       [](test::TestProgram& t) {
         t.p().flagi_projektu[f_zmodyfikowany] = 1;
         return t.p().Form1->a_ProjectSaveExecute();
       }},
      {"the project saved from an old text file",
       [](test::TestProgram& t) {
         std::string stary;
         for (const char* v : {"120", "", "1,2", "50", "", "PVC", "160", "0", "", "", "W1", ""}) stary += v + std::string("\r\n");
         zapisz(t.home.file("stary.txt"), stary + "$$$\r\n[format]\r\nkolumny=12\r\n");
         EXPECT_TRUE(t.p().Form1->otworz(t.home.file("stary.txt"), false));
         return t.home.file("stary.txt.zen");
       },
       [](test::TestProgram& t) { return t.p().Form1->a_ProjectSaveExecute(); }},
      {"the autosave",
       [](test::TestProgram& t) {
         test::wypelnij_projekt(t.p());
         return plik_autozapisu(t.p());
       },
       [](test::TestProgram& t) {
         t.p().Form1->t_SaveTimer();
         return t.fakes.messages.asked.empty();
       }},
      {"the drawing's copy for the CAD program",
       [](test::TestProgram& t) {
         test::profil_z_wezlami(t.p(), {0, 30, 70});
         t.p().plik_projektu = t.home.file("siec.zen");
         fs::create_directories(t.p().katalog_dokumentow);
         return t.p().katalog_dokumentow + "siec.dxf";
       },
       [](test::TestProgram& t) {
         t.p().Form1->SpeedButton10Click();
         return t.fakes.messages.asked.empty();
       }},
      {"a document",
       [](test::TestProgram& t) {
         zapisz(t.home.file("opis.wzr"), "<HEADER>\r\n<TYPE>txt</TYPE>\r\n<FILE_NAME>opis</FILE_NAME>\r\n</HEADER>\r\n"
                                         "Inwestor: @_inwestor\r\n");
         t.p().plik_projektu = t.home.file("siec.zen");
         fs::create_directories(t.p().katalog_dokumentow);
         return t.p().katalog_dokumentow + "siec - opis.txt";
       },
       [](test::TestProgram& t) { return t.p().tskojarzone->wypelnij_wzorzec(t.home.file("opis.wzr"), false); }},
      {"the preview's drawing in the configuration folder",
       [](test::TestProgram& t) {
         test::profil_z_wezlami(t.p(), {0, 30, 70});
         return t.p().katalog_konfiguracji + "rysunek.dxf";
       },
       [](test::TestProgram& t) { return t.p().Form1->draw_make("in"); }},
      {"the warnings' log in the configuration folder",
       [](test::TestProgram& t) {
         t.p().tWarnings->lb_err_Items = {"1. profil1: brak rzędnej"};
         return t.p().katalog_konfiguracji + "error.log";
       },
       [](test::TestProgram& t) {
         t.p().tWarnings->FormClose();
         return t.fakes.messages.asked.empty();
       }},
  };
  return nazwy;
}

// A link at the name, to a file that exists and to one that does not: what it
// names is neither written nor created, and the program's file takes the
// link's place.
TEST(NazwyWlasne, ALinkAtANameTheProgramMakesIsNeverWrittenThrough) {
  for (const NazwaWlasna& n : nazwy_wlasne()) {
    for (const bool cel_istnieje : {true, false}) {
      SCOPED_TRACE(std::string(n.opis) + (cel_istnieje ? ", link to an existing file" : ", link to a missing file"));
      test::TestProgram t;
      t.p().Form1->FormShow();
      const std::string nazwa = n.przygotuj(t);
      fs::create_directories(t.home.path() / "cudze");
      const std::string cel = t.home.file("cudze/.bashrc");
      if (cel_istnieje) zapisz(cel, "alias ls='ls -la'\n");
      std::error_code e;
      fs::remove(nazwa, e);
      fs::create_symlink(cel, nazwa);

      EXPECT_TRUE(n.zapisz(t)) << (t.fakes.messages.asked.empty() ? "" : t.fakes.messages.asked.back().text);
      if (cel_istnieje) EXPECT_EQ(tresc(cel), "alias ls='ls -la'\n");
      else EXPECT_FALSE(fs::exists(fs::symlink_status(cel)));
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(nazwa))) << "the link is replaced by the program's file";
    }
  }
}

// Recovering an autosave makes no safety copy of it (the autosave is the
// program's own file): a link standing at the copy's name stays as it was,
// what it names untouched, and nothing is left beside the autosave. The
// recovered project goes back under the name of its file, still unsaved.
TEST(NazwyWlasne, RecoveringAnAutosaveLeavesNoCopyAndWritesThroughNoLink) {
  test::TempDir dom;
  std::string autozapis;
  {
    test::TestProgram pierwszy(dom);
    pierwszy.p().Form1->FormShow();
    test::wypelnij_projekt(pierwszy.p());
    pierwszy.p().plik_projektu = dom.file("p.zen");
    ASSERT_TRUE(pierwszy.p().Form1->a_ProjectSaveExecute());
    pierwszy.p().odcinki[0].nazwa = "po zapisie";
    pierwszy.p().Form1->t_SaveTimer();
    autozapis = plik_autozapisu(pierwszy.p());
  }
  const std::string cel = dom.file("cudzy.txt");
  zapisz(cel, "cudze\n");
  fs::create_symlink(cel, autozapis + ".bak");
  test::TestProgram drugi(dom);
  drugi.fakes.messages.answers = {platform::Answer::Yes};
  drugi.p().Form1->FormShow();
  ASSERT_TRUE(drugi.p().okno_opcji->kontrolki.checked("cb_AutoBackup"));
  ASSERT_EQ(drugi.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(drugi.p().odcinki.size(), 3u);
  EXPECT_EQ(drugi.p().odcinki[0].nazwa, "po zapisie");
  EXPECT_EQ(drugi.p().plik_projektu, dom.file("p.zen"));
  EXPECT_EQ(drugi.p().Form1->Caption, "___Zentaril___ - p.zen");
  EXPECT_EQ(drugi.p().flagi_projektu[f_zmodyfikowany], 1);
  EXPECT_EQ(tresc(cel), "cudze\n");
  EXPECT_TRUE(fs::is_symlink(autozapis + ".bak"));
  fs::remove(autozapis + ".bak");
  for (const auto& e : fs::directory_iterator(drugi.p().katalog_konfiguracji)) {
    EXPECT_EQ(e.path().string().find(".bak"), std::string::npos) << e.path();
  }
}

// A file the user chose through a link is still written where the link points.
TEST(NazwyWlasne, AProjectOpenedThroughALinkIsSavedThroughIt) {
  test::TestProgram t;
  t.p().Form1->FormShow();
  const std::string prawdziwy = projekt_na_dysku(t, "prawdziwy.zen");
  const std::string link = t.home.file("link.zen");
  fs::create_symlink(prawdziwy, link);
  ASSERT_TRUE(t.p().Form1->otworz(link, false));
  t.p().odcinki[0].nazwa = "przez link";
  ASSERT_TRUE(t.p().Form1->a_ProjectSaveExecute());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(tresc(prawdziwy).find("nazwa=przez link"), std::string::npos);
}

// A save refused because the file is read-only (no write permission at all,
// which holds for the administrator too) leaves no safety copy behind.
TEST(NazwyWlasne, ASaveRefusedAsReadOnlyLeavesNoSafetyCopy) {
  test::TestProgram t;
  t.p().Form1->FormShow();
  const std::string plik = projekt_na_dysku(t, "tylko.zen");
  const std::string przed = tresc(plik);
  fs::permissions(plik, fs::perms::owner_read | fs::perms::group_read);
  t.p().flagi_projektu[f_zmodyfikowany] = 1;
  EXPECT_FALSE(t.p().Form1->a_ProjectSaveExecute());
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("Przyczyna"), std::string::npos) << t.fakes.messages.asked[0].text;
  EXPECT_FALSE(fs::exists(fs::symlink_status(plik + ".err")));
  EXPECT_EQ(tresc(plik), przed);
}

// Two instances on one configuration folder: each autosaves into a file of
// its own; the second neither offers nor deletes the first's; once the first
// has ended without closing, the next start offers its work.
TEST(AutozapisInstancji, EachInstanceKeepsItsOwnAutosave) {
  test::TempDir dom;
  auto pierwszy = std::make_unique<test::TestProgram>(dom);
  pierwszy->p().Form1->FormShow();
  test::wypelnij_projekt(pierwszy->p());
  pierwszy->p().odcinki[0].nazwa = "praca pierwszego";
  pierwszy->p().Form1->t_SaveTimer();
  const std::string autozapis_pierwszego = plik_autozapisu(pierwszy->p());
  ASSERT_TRUE(fs::is_regular_file(autozapis_pierwszego));

  {
    test::TestProgram drugi(dom);
    drugi.p().Form1->FormShow();
    EXPECT_TRUE(drugi.fakes.messages.asked.empty()) << "the running instance's autosave is not offered";
    const std::string autozapis_drugiego = plik_autozapisu(drugi.p());
    EXPECT_NE(autozapis_drugiego, autozapis_pierwszego);
    drugi.p().Form1->t_SaveTimer();
    EXPECT_TRUE(fs::is_regular_file(autozapis_drugiego));
    ASSERT_TRUE(drugi.p().Form1->FormCloseQuery());
    drugi.p().Form1->FormClose();
    EXPECT_FALSE(fs::exists(autozapis_drugiego));
    EXPECT_TRUE(fs::is_regular_file(autozapis_pierwszego)) << "closing deletes only the instance's own";
  }

  // The first ends without closing (its lock goes with it, as with a kill).
  pierwszy.reset();
  ASSERT_TRUE(fs::is_regular_file(autozapis_pierwszego));
  test::TestProgram trzeci(dom);
  trzeci.fakes.messages.answers = {platform::Answer::Yes};
  trzeci.p().Form1->FormShow();
  ASSERT_EQ(trzeci.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(trzeci.fakes.messages.asked[0].text, "Istnieje niezapisany plik. \nRozpocząć próbę odzyskania go?");
  EXPECT_EQ(trzeci.p().odcinki[0].nazwa, "praca pierwszego");
  EXPECT_EQ(plik_autozapisu(trzeci.p()), autozapis_pierwszego) << "the recovered autosave becomes its own";
}

}  // namespace
}  // namespace zen::mainwindow_derived_names_test

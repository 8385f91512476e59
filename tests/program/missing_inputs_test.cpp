// Inputs the program goes on without are never passed over in silence: a
// position library or a settings file that cannot be read, and a project lock
// that cannot be made, each say which file and why.
#include "configuration/settings_file.h"
#include "mainwindow/tform1.h"
#include "platform/atomic_file.h"
#include "quantities/ttkosztorys.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace zen::program_missing_inputs_test {
namespace {

// The project `plik` saved from a profile of two nodes.
std::string zapisany_projekt(test::TestProgram& t) {
  // The profile and the path are in place before the save, so the project on disk holds both nodes
  // and can be reopened from the path returned.
  const std::string plik = t.home.file("p.zen");
  test::profil_z_wezlami(t.p(), {0, 30});
  t.p().plik_projektu = plik;
  EXPECT_TRUE(t.p().Form1->a_ProjectSaveExecute());
  return plik;
}

// The lock file the open project holds in the configuration folder's "locks/".
std::string plik_blokady(test::TestProgram& t) {
  // The first ".lock" entry wins and directory order is unspecified, so this relies on a single
  // project being locked. Call it while that project is open.
  for (const auto& e : fs::directory_iterator(t.p().katalog_konfiguracji + "locks"))
    if (e.path().extension() == ".lock") return e.path().string();
  // An empty path means that no lock file was found; the folder case checks for this before it
  // makes anything at that path.
  return {};
}

// One row of the table below. An empty answer from `uzyj` reverses the check: the program must
// then have shown no message.
struct Przypadek {
  const char* opis;
  // Does what reads the input; answers the names the message must hold.
  std::function<std::vector<std::string>(test::TestProgram&)> uzyj;
};

TEST(BrakujaceWejscia, EachInputThatCannotBeReadIsToldWithItsFileAndReason) {
  // Shared by the two library cases. The template stays the same in both, so the library path is
  // the only input that differs.
  const auto kosztorys = [](test::TestProgram& t, const std::string& biblioteka) {
    test::profil_z_wezlami(t.p(), {0, 30});
    t.p().kosztorysy_projektu.template_ = t.p().katalog_konfiguracji + "calculation_scheme.ini";
    t.p().kosztorysy_projektu.library = biblioteka;
    // The estimate is still made.
    EXPECT_TRUE(t.p().tKosztorys->a_CalcMakeExecute());
    // Exactly one estimate shows that an unreadable library is reported without stopping the work.
    EXPECT_EQ(t.p().kosztorysy_projektu.lista_kosztorysow.size(), 1u);
  };
  const Przypadek przypadki[] = {
      {"a missing position library",
       [&](test::TestProgram& t) -> std::vector<std::string> {
         // Nothing is ever created at this path, which is what makes the expected reason "plik nie
         // istnieje".
         const std::string brak = t.home.file("brak.ini");
         kosztorys(t, brak);
         return {"Nie można odczytać biblioteki pozycji: " + brak, "plik nie istnieje"};
       }},
      {"a folder as the position library",
       [&](test::TestProgram& t) -> std::vector<std::string> {
         const std::string folder = t.home.file("biblioteka.ini");
         // The path exists but holds a folder, so the reason must differ from the one for a
         // missing file.
         fs::create_directory(folder);
         kosztorys(t, folder);
         return {"Nie można odczytać biblioteki pozycji: " + folder, "w tym miejscu jest folder"};
       }},
      {"a folder as the settings file",
       [](test::TestProgram& t) -> std::vector<std::string> {
         const std::string folder = t.home.file("ustawienia.ini");
         fs::create_directory(folder);
         czytaj_opcje(t.p(), folder, "opcje");
         return {"Nie można odczytać ustawień z pliku: " + folder, "w tym miejscu jest folder"};
       }},
      {"a settings file not yet made reads its defaults in silence",
       [](test::TestProgram& t) -> std::vector<std::string> {
         // The same call as in the case above, on a path never created. A missing library is
         // reported, a missing settings file is not.
         czytaj_opcje(t.p(), t.home.file("nowe.ini"), "opcje");
         return {};
       }},
      {"a folder planted at the project's lock name",
       [](test::TestProgram& t) -> std::vector<std::string> {
         const std::string plik = zapisany_projekt(t);
         // The lock's path is learned from the disk, so it is read before the next step leaves the
         // project.
         const std::string blokada = plik_blokady(t);
         EXPECT_FALSE(blokada.empty());
         t.p().Form1->sb_nowy_projektClick();
         // A folder cannot be made where a file still stands, so the lock file must be gone by
         // now.
         fs::create_directory(blokada);
         // Drops what saving and starting the new project may have shown, leaving only the
         // messages of the reopening.
         t.fakes.messages.asked.clear();
         // Opening still succeeds: a lock that cannot be made is worth a message, not a refusal.
         EXPECT_TRUE(t.p().Form1->otworz(plik, false));
         return {"Nie można założyć blokady projektu " + plik, "w tym miejscu jest folder"};
       }},
      {"a link planted at the project's lock name",
       [](test::TestProgram& t) -> std::vector<std::string> {
         const std::string plik = zapisany_projekt(t);
         const std::string blokada = plik_blokady(t);
         t.p().Form1->sb_nowy_projektClick();
         // Does nothing if the path is already free, and clears it otherwise, since a link cannot
         // be created over an existing entry.
         fs::remove(blokada);
         // The target is never created, so the link dangles; the expected reason is about the link
         // itself.
         fs::create_symlink(t.home.file("gdzie_indziej"), blokada);
         t.fakes.messages.asked.clear();
         EXPECT_TRUE(t.p().Form1->otworz(plik, false));
         return {"Nie można założyć blokady projektu " + plik,
                 "Przyczyna: w tym miejscu jest dowiązanie symboliczne, nie plik blokady."};
       }},
      {"a file in place of the locks folder",
       [](test::TestProgram& t) -> std::vector<std::string> {
         const std::string plik = zapisany_projekt(t);
         t.p().Form1->sb_nowy_projektClick();
         // The folder goes with all its contents, because the file written next needs that very
         // name.
         fs::remove_all(t.p().katalog_konfiguracji + "locks");
         EXPECT_TRUE(platform::write_file_atomic(t.p().katalog_konfiguracji + "locks", ""));
         t.fakes.messages.asked.clear();
         EXPECT_TRUE(t.p().Form1->otworz(plik, false));
         return {"Nie można założyć blokady projektu " + plik, t.p().katalog_konfiguracji + "locks/",
                 "Przyczyna: w miejscu folderu jest plik."};
       }},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.opis);
    // Each case gets a program of its own, so locks, settings and messages do not carry over to
    // the next.
    test::TestProgram t;
    t.p().Form1->FormShow();
    t.fakes.messages.asked.clear();
    const std::vector<std::string> nazwy = c.uzyj(t);
    std::string teksty;
    // All messages are joined before the search, so the path and the reason may stand in separate
    // ones. The separator keeps a name from matching across two messages.
    for (const auto& m : t.fakes.messages.asked) teksty += m.text + "\n---\n";
    if (nazwy.empty()) {
      EXPECT_TRUE(t.fakes.messages.asked.empty()) << teksty;
      continue;
    }
    for (const std::string& nazwa : nazwy) EXPECT_NE(teksty.find(nazwa), std::string::npos) << nazwa << "\n" << teksty;
  }
}

}  // namespace
}  // namespace zen::program_missing_inputs_test

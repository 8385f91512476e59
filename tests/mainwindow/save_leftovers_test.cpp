// What saves leave behind and how their locks are told: an instance that
// ended leaves no lock for good, a refused save leaves nothing beside the
// project, every name the folder takes can be locked and saved, and a lock
// that cannot be taken is told by what stands in its place, asked once.
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/utils.h"
#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "program/program.h"
#include "support/files.h"
#include "support/full_project.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace zen::mainwindow_save_leftovers_test {
namespace {

namespace fs = std::filesystem;

// The names in a folder, sorted.
std::vector<std::string> nazwy(const fs::path& folder) {
  std::vector<std::string> wynik;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) wynik.push_back(e.path().filename().string());
  std::sort(wynik.begin(), wynik.end());
  return wynik;
}

// A program with a project of its own, shown.
struct Okno {
  explicit Okno(const test::TempDir& dom) : t(dom) {
    t.p().Form1->FormShow();
    test::wypelnij_projekt(t.p());
  }
  bool zapisz(const std::string& plik) {
    t.p().plik_projektu = plik;
    return t.p().Form1->a_ProjectSaveExecute();
  }
  test::TestProgram t;
};

// Locks of an instance killed while it held them: those in the configuration
// folder's "locks/" go at the next start, the one beside a project when that
// project is opened; the locks of a running instance, and what is not a lock
// file, stay.
TEST(ZostawioneBlokady, ThoseOfAnEndedInstanceGoAndARunningOnesStay) {
  test::TempDir dom, projekty;
  const std::string p = projekty.file("p.zen");
  const std::string q = projekty.file("q.zen");
  Okno a(dom);
  ASSERT_TRUE(a.zapisz(q));
  const std::string konf = a.t.p().katalog_konfiguracji;
  const std::vector<std::string> trzymane = nazwy(konf + "locks");
  ASSERT_EQ(trzymane.size(), 1u) << "the running instance's lock of its project";
  {
    Okno b(dom);
    ASSERT_TRUE(b.zapisz(p));
  }
  // The instance that saved p was killed: its locks stayed, empty and held by nobody.
  for (const char* nazwa : {"0123456789abcdef.lock", "0123456789abcdef.save.lock"})
    ASSERT_TRUE(platform::write_file_atomic(konf + "locks/" + nazwa, "")) << nazwa;
  ASSERT_TRUE(platform::write_file_atomic(plik_blokady_zapisu(p), ""));
  ASSERT_TRUE(platform::write_file_atomic(konf + "locks/notatka.lock", "not a lock"));

  Okno c(dom);
  std::vector<std::string> zostaly = trzymane;
  zostaly.push_back("notatka.lock");
  std::sort(zostaly.begin(), zostaly.end());
  EXPECT_EQ(nazwy(konf + "locks"), zostaly);
  EXPECT_TRUE(platform::FileLock::held_elsewhere(konf + "locks/" + trzymane[0]));
  EXPECT_TRUE(fs::exists(plik_blokady_zapisu(p))) << "a project not opened is not looked at";
  ASSERT_TRUE(c.t.p().Form1->otworz(p, false));
  EXPECT_FALSE(fs::exists(plik_blokady_zapisu(p)));
}

// What stands at the save lock's name: a leftover of this account is taken;
// anything else is said, asked once per window, and left as it was.
TEST(ZostawioneBlokady, WhatStandsAtTheSaveLocksNameIsToldAndAskedOnce) {
  struct Przypadek {
    const char* opis;
    std::function<void(const std::string& blokada)> postaw;
    const char* powod;  // nullptr: taken, nothing asked
  };
  const Przypadek przypadki[] = {
      {"a leftover of an ended instance", [](const std::string& b) { ASSERT_TRUE(platform::write_file_atomic(b, "")); },
       nullptr},
      {"a link",
       [](const std::string& b) { fs::create_symlink(fs::path(b).parent_path() / "cel.txt", b); },
       "w tym miejscu jest dowiązanie symboliczne, nie plik blokady"},
      {"a file with something in it", [](const std::string& b) { ASSERT_TRUE(platform::write_file_atomic(b, "abc")); },
       "w tym miejscu jest plik z zawartością (bajtów: 3, właściciel: "},
      {"a folder", [](const std::string& b) { fs::create_directory(b); }, "w tym miejscu jest folder, nie plik blokady"},
      {"a FIFO", [](const std::string& b) { ASSERT_EQ(::mkfifo(b.c_str(), 0600), 0); },
       "w tym miejscu jest kolejka FIFO, nie plik blokady"},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.opis);
    test::TempDir dom, projekty;
    const std::string plik = projekty.file("p.zen");
    const std::string blokada = plik_blokady_zapisu(plik);
    c.postaw(blokada);
    const std::vector<std::string> przed = nazwy(projekty.path());
    Okno o(dom);
    auto& pytania = o.t.fakes.messages.asked;
    pytania.clear();
    o.t.fakes.messages.default_answer = platform::Answer::Yes;
    ASSERT_TRUE(o.zapisz(plik));
    if (c.powod == nullptr) {
      EXPECT_TRUE(pytania.empty()) << pytania.front().text;
      EXPECT_FALSE(fs::exists(fs::symlink_status(blokada))) << "taken, and gone with the save";
    } else {
      ASSERT_EQ(pytania.size(), 1u);
      EXPECT_NE(pytania[0].text.find("Nie można założyć blokady zapisu " + blokada + ".\nPrzyczyna: " + c.powod),
                std::string::npos)
          << pytania[0].text;
      // The next save past the same obstacle asks nothing.
      o.t.p().odcinki[0].wezly[0].ter = {123, 123};
      ASSERT_TRUE(o.zapisz(plik));
      EXPECT_EQ(pytania.size(), 1u) << pytania.back().text;
      std::vector<std::string> po = przed;
      po.push_back("p.zen");
      std::sort(po.begin(), po.end());
      EXPECT_EQ(nazwy(projekty.path()), po) << "what stood there stays, and nothing else is added";
    }
  }
}

// Names up to the longest the folder takes: the save takes its lock, writes
// the file, and leaves no other file; a second save too.
TEST(ZostawioneBlokady, EveryNameTheFolderTakesIsLockedAndSaved) {
  std::string dlugie;
  while (dlugie.size() < 246) dlugie += "ż";
  const std::string nazwy_plikow[] = {
      std::string(246, 'p') + ".zen",                 // 250 bytes
      dlugie + ".zen",                                  // 250 bytes of two-byte letters
      std::string(251, 'q') + ".zen",                 // 255 bytes
      std::string(248, 'r') + ".zen",                 // 252: ".~" and ".lock" around it pass the limit
  };
  for (const std::string& nazwa : nazwy_plikow) {
    SCOPED_TRACE(std::to_string(nazwa.size()) + " bytes");
    ASSERT_LE(nazwa.size(), platform::kNameMax);
    test::TempDir dom, projekty;
    const std::string plik = projekty.file(nazwa);
    const std::string blokada = plik_blokady_zapisu(plik);
    EXPECT_LE(fs::path(blokada).filename().string().size(), platform::kNameMax);
    EXPECT_EQ(fs::path(blokada).parent_path(), projekty.path());
    Okno o(dom);
    o.t.fakes.messages.asked.clear();
    ASSERT_TRUE(o.zapisz(plik));
    o.t.p().odcinki[0].wezly[0].ter = {123, 123};
    ASSERT_TRUE(o.zapisz(plik));
    EXPECT_TRUE(o.t.fakes.messages.asked.empty()) << o.t.fakes.messages.asked.front().text;
    EXPECT_EQ(nazwy(projekty.path()), std::vector<std::string>{nazwa});
    EXPECT_NE(test::bajty_pliku(plik).find("123"), std::string::npos);
    // Held by another saver, the same lock is found.
    auto cudza = platform::FileLock::take(blokada);
    ASSERT_TRUE(cudza.has_value());
    ustaw_czekanie_na_zapis(o.t.p(), std::chrono::milliseconds(0));
    o.t.fakes.messages.default_answer = platform::Answer::No;
    EXPECT_FALSE(o.zapisz(plik));
    ASSERT_FALSE(o.t.fakes.messages.asked.empty());
    EXPECT_NE(o.t.fakes.messages.asked.back().text.find("zapisuje teraz inne okno programu"), std::string::npos);
  }
}

// A save refused at its last step (another account's file in a shared
// folder cannot be replaced) leaves the folder as it found it: no safety copy
// and no link of its own.
TEST(ZostawioneBlokady, ARefusedSaveLeavesNothingBehind) {
  test::TempDir dom, projekty;
  const std::string plik = projekty.file("p.zen");
  Okno o(dom);
  ASSERT_TRUE(o.zapisz(plik));
  const std::string przed = test::bajty_pliku(plik);
  o.t.p().odcinki[0].wezly[0].ter = {123, 123};
  platform::set_atomic_write_fault([&](platform::AtomicWriteStep krok, const std::string& sciezka) {
    return krok == platform::AtomicWriteStep::rename && sciezka == plik ? EPERM : 0;
  });
  EXPECT_FALSE(o.zapisz(plik));
  platform::set_atomic_write_fault({});
  EXPECT_EQ(nazwy(projekty.path()), std::vector<std::string>{"p.zen"});
  EXPECT_EQ(test::bajty_pliku(plik), przed);
}

// The safety copy of another account's file is a copy, never a hard link to
// it: such a link, in a shared folder, could not be removed again.
TEST(ZostawioneBlokady, TheSafetyCopyOfAnotherAccountsFileIsNoLinkToIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another account needs the administrator";
  test::TempDir projekty;
  const std::string plik = projekty.file("p.zen");
  ASSERT_TRUE(platform::write_file_atomic(plik, "[p0]\r\n"));
  ASSERT_EQ(::chown(plik.c_str(), 54321, 54321), 0);
  EXPECT_TRUE(kopia_zapasowa(plik, "err", 4, system_clock(), true));
  struct stat info {};
  ASSERT_EQ(::stat(plik.c_str(), &info), 0);
  EXPECT_EQ(info.st_nlink, 1u);
  EXPECT_EQ(test::bajty_pliku(plik + ".err"), "[p0]\r\n");
  EXPECT_EQ(nazwy(projekty.path()), (std::vector<std::string>{"p.zen", "p.zen.err"}));
  // This account's own file may be linked: it costs no space.
  const std::string wlasny = projekty.file("w.zen");
  ASSERT_TRUE(platform::write_file_atomic(wlasny, "[p0]\r\n"));
  EXPECT_TRUE(kopia_zapasowa(wlasny, "err", 4, system_clock(), true));
  ASSERT_EQ(::stat(wlasny.c_str(), &info), 0);
  EXPECT_EQ(info.st_nlink, 2u);
}

}  // namespace
}  // namespace zen::mainwindow_save_leftovers_test

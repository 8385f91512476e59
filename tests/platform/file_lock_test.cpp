// The lock a running program holds on a file, the one name of a file however
// it is spelt, and the reasons of a failed write in the interface's language.
#include "platform/file_lock.h"

#include "model/string_list.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace zen::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string bajty(const std::string& path) {
  std::string b;
  EXPECT_TRUE(read_file(path, b)) << path;
  return b;
}

// A lock another holder has is refused at once with a wait of 0, and taken
// as soon as the holder lets it go; its file goes with the last holder.
TEST(FileLock, AHeldLockIsRefusedAfterTheWaitAndTakenOnceFree) {
  test::TempDir dir;
  const std::string nazwa = dir.file("p.lock");
  int blad = -1;
  std::optional<FileLock> pierwsza = FileLock::wait(nazwa, 0ms, &blad);
  ASSERT_TRUE(pierwsza.has_value());
  EXPECT_EQ(blad, 0);
  EXPECT_TRUE(FileLock::held_elsewhere(nazwa));
  EXPECT_FALSE(FileLock::wait(nazwa, 0ms, &blad).has_value());
  EXPECT_EQ(blad, EWOULDBLOCK);
  EXPECT_FALSE(FileLock::take(nazwa, &blad).has_value());
  EXPECT_EQ(blad, EWOULDBLOCK);
  pierwsza.reset();
  EXPECT_FALSE(fs::exists(nazwa));
  EXPECT_TRUE(FileLock::wait(nazwa, 0ms, &blad).has_value());
  EXPECT_EQ(blad, 0);
  EXPECT_FALSE(fs::exists(nazwa));
}

// Only an empty regular file serves as a lock file: whatever else stands at
// the name is neither opened (a FIFO would hang the program), written,
// followed nor removed, and the lock is refused as EINVAL.
TEST(FileLock, WhatIsNoLockFileIsLeftAsItIs) {
  struct Przypadek {
    const char* opis;
    std::function<void(const std::string& nazwa, const std::string& obcy)> zrob;
  };
  const Przypadek przypadki[] = {
      {"a folder", [](const std::string& n, const std::string&) { fs::create_directory(n); }},
      {"a FIFO", [](const std::string& n, const std::string&) { ASSERT_EQ(::mkfifo(n.c_str(), 0600), 0); }},
      {"a link to a file", [](const std::string& n, const std::string& obcy) { fs::create_symlink(obcy, n); }},
      {"a link to nothing", [](const std::string& n, const std::string&) { fs::create_symlink("brak", n); }},
      {"a file with something in it",
       [](const std::string& n, const std::string&) { ASSERT_TRUE(write_file_atomic(n, "dane")); }},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.opis);
    test::TempDir dir;
    const std::string nazwa = dir.file("p.lock");
    const std::string obcy = dir.file("obcy.txt");
    ASSERT_TRUE(write_file_atomic(obcy, ""));
    c.zrob(nazwa, obcy);
    const auto przed = fs::symlink_status(nazwa).type();
    int blad = 0;
    EXPECT_FALSE(FileLock::take(nazwa, &blad).has_value());
    EXPECT_EQ(blad, EINVAL);
    EXPECT_FALSE(FileLock::wait(nazwa, 0ms, &blad).has_value());
    EXPECT_EQ(blad, EINVAL);
    EXPECT_FALSE(FileLock::held_elsewhere(nazwa));
    EXPECT_EQ(fs::symlink_status(nazwa).type(), przed);
    EXPECT_EQ(bajty(obcy), "");
  }
}

// Another account's lock file, readable but not writable, is still taken.
TEST(FileLock, AReadOnlyLockFileIsStillTaken) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes every file";
  test::TempDir dir;
  const std::string nazwa = dir.file("p.lock");
  ASSERT_TRUE(write_file_atomic(nazwa, ""));
  fs::permissions(nazwa, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  int blad = -1;
  EXPECT_TRUE(FileLock::take(nazwa, &blad).has_value());
  EXPECT_EQ(blad, 0);
}

// One file by every spelling: its full name, a relative one, a link to it,
// a link to its folder, another hard link; another file is another.
TEST(SameFile, AFileIsKnownByWhatItIsNotByItsSpelling) {
  test::TempDir dir;
  const std::string plik = dir.file("p.zen");
  ASSERT_TRUE(write_file_atomic(plik, "x"));
  fs::create_symlink(plik, dir.file("link.zen"));
  fs::create_directory_symlink(dir.path(), dir.file("folder"));
  fs::create_hard_link(plik, dir.file("twardy.zen"));
  ASSERT_TRUE(write_file_atomic(dir.file("inny.zen"), "x"));
  struct Katalog {
    const fs::path biezacy = fs::current_path();
    ~Katalog() { fs::current_path(biezacy); }
  } katalog;
  fs::current_path(dir.path());
  for (const std::string& nazwa : {plik, std::string("p.zen"), std::string("./p.zen"), dir.file("link.zen"),
                                   dir.file("folder/p.zen"), std::string("twardy.zen")})
    EXPECT_TRUE(same_file(plik, nazwa)) << nazwa;
  const fs::path pelny = fs::canonical(dir.path());
  EXPECT_EQ(resolved_path("link.zen"), (pelny / "p.zen").string());
  EXPECT_EQ(resolved_path("folder/nowy.zen"), (pelny / "nowy.zen").string()) << "a file not made yet";
  EXPECT_FALSE(same_file(plik, "inny.zen"));
  EXPECT_FALSE(same_file(plik, "nowy.zen"));
  EXPECT_FALSE(same_file(plik, ""));
}

// The reasons of a failed write are given in the interface's language,
// never in the system's own words.
TEST(WriteFailureText, EveryReasonIsInTheInterfacesLanguage) {
  const StringList teksty;
  EXPECT_EQ(powod_bledu_zapisu(teksty, ENOTDIR), "w miejscu folderu jest plik");
  EXPECT_EQ(powod_bledu_zapisu(teksty, ENOENT), "folder nie istnieje");
  EXPECT_EQ(powod_bledu_zapisu(teksty, EIO), "błąd odczytu lub zapisu urządzenia");
  EXPECT_EQ(powod_bledu_zapisu(teksty, EXDEV), "błąd systemu: EXDEV");
  for (int blad = 1; blad < 134; ++blad) {
    const std::string powod = powod_bledu_zapisu(teksty, blad);
    EXPECT_EQ(powod.find(std::strerror(blad)), std::string::npos) << powod;
  }
}

}  // namespace
}  // namespace zen::platform

#include "platform/atomic_file.h"
#include "platform/derived_file.h"

#include "model/string_list.h"
#include "model/write_failure_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zen::platform {
namespace {

namespace fs = std::filesystem;

std::string tresc(const std::string& path) {
  std::string bytes;
  return read_file(path, bytes) ? bytes : "<none>";
}

mode_t tryb(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// Names in the folder that look like temporaries of any file.
std::vector<std::string> tymczasowe(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".tmp") != std::string::npos) found.push_back(e.path().string());
  return found;
}

// A small file system of its own where the process may mount one; none elsewhere.
struct MalyDysk {
  fs::path folder;
  bool zamontowany = false;
  explicit MalyDysk(const fs::path& where) : folder(where) {
    fs::create_directories(folder);
    zamontowany = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~MalyDysk() {
    if (zamontowany) ::umount2(folder.c_str(), MNT_DETACH);
  }
};

// A case's preparation: "f.zen" holding "old" with the mode given.
std::function<std::string(const fs::path&)> istniejacy(mode_t mode) {
  return [mode](const fs::path& d) {
    const std::string f = (d / "f.zen").string();
    EXPECT_TRUE(write_file_atomic(f, "old"));
    ::chmod(f.c_str(), mode);
    return f;
  };
}

// Each case prepares the folder and gives the path to write; the write then
// puts "new" there. The expectations: the result, the reason given, and what
// the target (and, for links, the other name) hold afterwards.
TEST(AtomicFile, SavesKeepAFilesProtectionsAndSayWhyTheyFail) {
  struct Przypadek {
    const char* nazwa;
    std::function<std::string(const fs::path&)> przygotuj;
    bool wynik;
    const char* powod;           // in the message; empty after a good save
    bool poprzednia_zostala;     // the message says the previous file is intact
    std::function<void(const fs::path&)> sprawdz;
  };
  const std::vector<Przypadek> przypadki = {
      {"read-only target", istniejacy(0444),
       false, "plik lub folder tylko do odczytu", true,
       [](const fs::path& d) {
         EXPECT_EQ(tresc((d / "f.zen").string()), "old");
         EXPECT_EQ(tryb((d / "f.zen").string()) & 07777, 0444u);
       }},
      {"private target", istniejacy(0600),
       true, "", false,
       [](const fs::path& d) {
         EXPECT_EQ(tresc((d / "f.zen").string()), "new");
         EXPECT_EQ(tryb((d / "f.zen").string()) & 07777, 0600u);
       }},
      {"group-writable target", istniejacy(0664),
       true, "", false, [](const fs::path& d) { EXPECT_EQ(tryb((d / "f.zen").string()) & 07777, 0664u); }},
      {"symbolic link to a file in another folder",
       [](const fs::path& d) {
         fs::create_directories(d / "real");
         const std::string f = (d / "real" / "f.zen").string();
         EXPECT_TRUE(write_file_atomic(f, "old"));
         ::chmod(f.c_str(), 0640);
         fs::create_symlink("real/f.zen", d / "link.zen");
         return (d / "link.zen").string();
       },
       true, "", false,
       [](const fs::path& d) {
         EXPECT_TRUE(S_ISLNK(tryb((d / "link.zen").string()))) << "the link stays a link";
         EXPECT_EQ(tresc((d / "real" / "f.zen").string()), "new");
         EXPECT_EQ(tryb((d / "real" / "f.zen").string()) & 07777, 0640u);
         EXPECT_TRUE(tymczasowe(d / "real").empty());
       }},
      {"symbolic link to a file not made yet",
       [](const fs::path& d) {
         fs::create_directories(d / "real");
         fs::create_symlink(d / "real" / "new.zen", d / "link.zen");
         return (d / "link.zen").string();
       },
       true, "", false,
       [](const fs::path& d) {
         EXPECT_TRUE(S_ISLNK(tryb((d / "link.zen").string())));
         EXPECT_EQ(tresc((d / "real" / "new.zen").string()), "new");
       }},
      {"hard link",
       [](const fs::path& d) {
         const std::string f = (d / "f.zen").string();
         EXPECT_TRUE(write_file_atomic(f, "old"));
         fs::create_hard_link(f, d / "other.zen");
         return f;
       },
       true, "", false,
       [](const fs::path& d) {
         // The name saved to is whole and new; the other name keeps the old
         // content rather than a file rewritten in place.
         EXPECT_EQ(tresc((d / "f.zen").string()), "new");
         EXPECT_EQ(tresc((d / "other.zen").string()), "old");
       }},
      {"missing folder", [](const fs::path& d) { return (d / "none" / "f.zen").string(); }, false,
       "folder nie istnieje", false, [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "none")); }},
      {"a folder in the file's place",
       [](const fs::path& d) {
         fs::create_directories(d / "f.zen");
         return (d / "f.zen").string();
       },
       false, "w tym miejscu jest folder", false, [](const fs::path& d) { EXPECT_TRUE(fs::is_directory(d / "f.zen")); }},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    test::TempDir dir;
    const std::string path = c.przygotuj(dir.path());
    EXPECT_EQ(write_file_atomic(path, "new"), c.wynik);
    const std::string opis = opis_bledu_zapisu(StringList{});
    if (c.wynik) {
      EXPECT_EQ(last_write_failure().error, 0);
      EXPECT_EQ(opis, "");
    } else {
      EXPECT_NE(opis.find(c.powod), std::string::npos) << opis;
      EXPECT_EQ(opis.find("Poprzednia zawartość pliku pozostała nienaruszona.") != std::string::npos,
                c.poprzednia_zostala)
          << opis;
    }
    c.sprawdz(dir.path());
    EXPECT_TRUE(tymczasowe(dir.path()).empty());
  }
}

TEST(AtomicFile, AFullDiskLeavesTheOldFileAndSaysSo) {
  test::TempDir dir;
  MalyDysk dysk(dir.path() / "small");
  const std::string path = (dysk.folder / "f.zen").string();
  ASSERT_TRUE(write_file_atomic(path, "old"));
  if (!dysk.zamontowany) {
    set_atomic_write_fault([](AtomicWriteStep step, const std::string&) { return step == AtomicWriteStep::write ? ENOSPC : 0; });
  }
  const std::string duzy(1 << 20, 'x');  // beyond the 64 KiB of the small disk
  EXPECT_FALSE(write_file_atomic(path, duzy));
  set_atomic_write_fault({});
  EXPECT_EQ(last_write_failure().error, ENOSPC);
  const std::string opis = opis_bledu_zapisu(StringList{});
  EXPECT_NE(opis.find("brak miejsca na dysku"), std::string::npos) << opis;
  EXPECT_NE(opis.find("Poprzednia zawartość pliku pozostała nienaruszona."), std::string::npos) << opis;
  EXPECT_EQ(tresc(path), "old");
  EXPECT_TRUE(tymczasowe(dysk.folder).empty());
  // What fits is still saved.
  EXPECT_TRUE(write_file_atomic(path, "new"));
  EXPECT_EQ(tresc(path), "new");
}

TEST(AtomicFile, ANewFileFollowsTheUsersMaskAndAGoodSaveClearsStaleTemporaries) {
  test::TempDir dir;
  const std::string path = dir.file("f.zen");
  const mode_t maska = ::umask(027);
  EXPECT_TRUE(write_file_atomic(path, "first"));
  ::umask(maska);
  EXPECT_EQ(tryb(path) & 07777, 0640u);
  // What killed saves of this file left behind goes; what belongs to other
  // files, or only looks alike, stays.
  for (const char* name : {"f.zen.tmp1a2b3c", "f.zen.tmpffffffffffffffff", "g.zen.tmp12", "f.zen.tmp", "f.zen.tmpxyz",
                           "f.zen.tmp12.keep"})
    EXPECT_TRUE(write_file_atomic(dir.file(name), "stale"));
  EXPECT_TRUE(write_file_atomic(path, "second"));
  EXPECT_FALSE(fs::exists(dir.file("f.zen.tmp1a2b3c")));
  EXPECT_FALSE(fs::exists(dir.file("f.zen.tmpffffffffffffffff")));
  for (const char* name : {"g.zen.tmp12", "f.zen.tmp", "f.zen.tmpxyz", "f.zen.tmp12.keep"})
    EXPECT_TRUE(fs::exists(dir.file(name))) << name;
  EXPECT_EQ(tresc(path), "second");
}

TEST(AtomicFile, EveryRefusedStepLeavesTheOldFileAndNoTemporary) {
  for (const WriteDurability trwalosc : {WriteDurability::durable, WriteDurability::scratch})
    for (const AtomicWriteStep krok : {AtomicWriteStep::create, AtomicWriteStep::write, AtomicWriteStep::flush,
                                       AtomicWriteStep::close, AtomicWriteStep::rename}) {
      // A scratch write has no flush step.
      if (trwalosc == WriteDurability::scratch && krok == AtomicWriteStep::flush) continue;
      SCOPED_TRACE(static_cast<int>(krok));
      test::TempDir dir;
      const std::string path = dir.file("f.zen");
      ASSERT_TRUE(write_file_atomic(path, "old"));
      set_atomic_write_fault([krok](AtomicWriteStep s, const std::string&) { return s == krok ? EROFS : 0; });
      EXPECT_FALSE(write_file_atomic(path, "new", trwalosc));
      set_atomic_write_fault({});
      EXPECT_EQ(last_write_failure().step, krok);
      EXPECT_TRUE(last_write_failure().target_existed);
      EXPECT_EQ(tresc(path), "old");
      EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
    }
}

TEST(AtomicFile, AScratchFileReplacedAgainAndAgainLeavesOnlyItself) {
  test::TempDir dir;
  const std::string path = dir.file("rysunek.dxf");
  ASSERT_TRUE(write_file_atomic(path, "first", WriteDurability::scratch));
  ::chmod(path.c_str(), 0640);
  // A reader that holds the old file open keeps reading the old content.
  std::ifstream open_before(path, std::ios::binary);
  for (int i = 0; i < 20; ++i) {
    const std::string bytes = "drawing " + std::to_string(i) + std::string(static_cast<std::size_t>(i) * 5000, 'x');
    ASSERT_TRUE(write_file_atomic(path, bytes, WriteDurability::scratch));
    EXPECT_EQ(tresc(path), bytes);
  }
  std::string old;
  std::getline(open_before, old);
  EXPECT_EQ(old, "first");
  EXPECT_EQ(tryb(path) & 07777, 0640u);
  EXPECT_TRUE(tymczasowe(dir.path()).empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
  // A scratch file with a second name is replaced under this name only.
  const std::string other = dir.file("inny.dxf");
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  const std::string before = tresc(path);
  ASSERT_TRUE(write_file_atomic(path, "last", WriteDurability::scratch));
  EXPECT_EQ(tresc(path), "last");
  EXPECT_EQ(tresc(other), before);
}

}  // namespace
}  // namespace zen::platform

namespace zen::platform {
namespace {

// A name the program makes itself: a link there is replaced as an entry, its
// target neither written nor created; a regular file there is replaced as any
// save replaces it. check_writable foresees the refusals of a save.
TEST(AtomicFile, ADerivedNameReplacesALinkAndNeverWritesThroughIt) {
  test::TempDir dir;
  const std::string cel = dir.file("cel");
  const std::string brak = dir.file("brak");
  const std::string nazwa = dir.file("projekt.zen.bak");
  ASSERT_TRUE(write_file_atomic(cel, "cudzy\n"));
  for (const std::string& wskazany : {cel, brak}) {
    SCOPED_TRACE(wskazany);
    fs::remove(nazwa);
    fs::create_symlink(wskazany, nazwa);
    ASSERT_TRUE(write_derived_file_atomic(nazwa, "kopia"));
    EXPECT_TRUE(S_ISREG(tryb(nazwa)));
    EXPECT_EQ(tresc(nazwa), "kopia");
    EXPECT_EQ(tresc(cel), "cudzy\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(brak)));
  }
  ASSERT_TRUE(write_derived_file_atomic(nazwa, "druga"));
  EXPECT_EQ(tresc(nazwa), "druga");
  // A link the user chose is still followed.
  fs::create_symlink(cel, dir.file("wybrany"));
  ASSERT_TRUE(write_file_atomic(dir.file("wybrany"), "przez link"));
  EXPECT_EQ(tresc(cel), "przez link");

  EXPECT_EQ(check_writable(cel), 0);
  EXPECT_EQ(check_writable(dir.file("nowy")), 0);
  EXPECT_EQ(check_writable(dir.file("nie/ma/folderu")), ENOENT);
  fs::create_directory(dir.file("folder"));
  EXPECT_EQ(check_writable(dir.file("folder")), EISDIR);
  fs::permissions(cel, fs::perms::owner_read);
  EXPECT_EQ(check_writable(cel), EACCES);
}

}  // namespace
}  // namespace zen::platform

namespace zen::platform {
namespace {

// Anything but a regular file is refused before a byte is read: a FIFO with no
// writer would hold the open for ever, /dev/zero would fill memory. Each is
// told apart for the message, and a link is judged by what it names.
TEST(ReadFile, WhatIsNoRegularFileIsRefusedAtOnceWithItsKind) {
  test::TempDir dir;
  const std::string fifo = dir.file("fifo.zen");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.file("folder.zen");
  fs::create_directory(folder);
  const std::string link = dir.file("zero.dxf");
  fs::create_symlink("/dev/zero", link);
  struct Przypadek {
    std::string path;
    FileKind kind;
    const char* reason;
  };
  const Przypadek przypadki[] = {
      {fifo, FileKind::fifo, "Przyczyna: to jest kolejka FIFO, nie zwykły plik."},
      {"/dev/zero", FileKind::device, "Przyczyna: to jest urządzenie, nie zwykły plik."},
      {link, FileKind::device, "Przyczyna: to jest urządzenie, nie zwykły plik."},
      {folder, FileKind::folder, "Przyczyna: w tym miejscu jest folder, nie plik."},
  };
  for (const Przypadek& c : przypadki) {
    std::string bytes = "kept";
    EXPECT_FALSE(read_file(c.path, bytes)) << c.path;
    EXPECT_EQ(bytes, "kept") << c.path;
    EXPECT_EQ(last_read_failure().kind, c.kind) << c.path;
    EXPECT_EQ(opis_bledu_odczytu(StringList{}), "\n" + std::string(c.reason)) << c.path;
    EXPECT_FALSE(check_regular_file(c.path)) << c.path;
    EXPECT_EQ(last_read_failure().kind, c.kind) << c.path;
  }
  // A missing file says so; a good read clears the reason.
  std::string bytes;
  EXPECT_FALSE(read_file(dir.file("missing.zen"), bytes));
  EXPECT_EQ(opis_bledu_odczytu(StringList{}), "\nPrzyczyna: plik nie istnieje.");
  ASSERT_TRUE(write_file_atomic(dir.file("a.zen"), "abc"));
  EXPECT_TRUE(read_file(dir.file("a.zen"), bytes));
  EXPECT_EQ(opis_bledu_odczytu(StringList{}), "");
}

// A stamp tells a file rewritten with other bytes, also of the same size and
// within the clock's step, from one only touched; the hash does not depend on
// how the bytes are cut into pieces.
TEST(ReadFile, AStampChangesWithTheBytesAndNotWithTheirPieces) {
  test::TempDir dir;
  const std::string plik = dir.file("p.zen");
  ASSERT_TRUE(write_file_atomic(plik, "wezel=113\r\n"));
  std::string bytes;
  FileStamp czytany;
  ASSERT_TRUE(read_file(plik, bytes, &czytany));
  EXPECT_EQ(czytany.size, 11u);
  const std::string_view kawalki[] = {"wez", "el=11", "3\r\n"};
  EXPECT_EQ(stamp_hash(kawalki), czytany.hash);
  EXPECT_EQ(file_stamp(plik), czytany);
  ASSERT_TRUE(write_file_atomic(plik, "wezel=099\r\n"));
  const auto inny = file_stamp(plik);
  ASSERT_TRUE(inny.has_value());
  EXPECT_EQ(inny->size, czytany.size);
  EXPECT_NE(inny->hash, czytany.hash);
  EXPECT_FALSE(file_stamp(dir.file("missing.zen")).has_value());
}

}  // namespace
}  // namespace zen::platform

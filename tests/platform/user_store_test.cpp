/*
 * Exercises IniUserStore and the atomic file functions on real files, in a temporary folder of
 * each test's own. The store tests read and write values through one store, and open another on
 * the same path to see what reached the file.
 */
#include "platform/user_store.h"

#include "model/encoding.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zen::platform {
namespace {

TEST(IniUserStore, WritesAndReadsValuesOfItsKeyOnlyKeepingTheOthers) {
  test::TempDir dir;
  const std::string path = dir.file("store.conf");
  ASSERT_TRUE(write_file_atomic(path, "[Other]\nname=inny\n"));
  IniUserStore store(path);
  // The name under [Other] must not be taken for the store's own.
  EXPECT_FALSE(store.read("name"));
  ASSERT_TRUE(store.write("userdocs_dir_v2", "/dom/Dokumenty/Zentaril/"));
  ASSERT_TRUE(store.write("name", "Żuraw"));
  ASSERT_TRUE(store.write("userdocs_dir_v2", "/inne/"));
  EXPECT_EQ(store.read("userdocs_dir_v2"), "/inne/");
  EXPECT_EQ(store.read("name"), "Żuraw");
  EXPECT_FALSE(store.read("userconfig_dir_v2"));
  EXPECT_EQ(IniUserStore(dir.file("missing.conf")).read("name"), std::nullopt);
  // In a fresh configuration the store's folder is made by its first write.
  IniUserStore fresh(dir.file("Quelto/Zentaril.conf"));
  ASSERT_TRUE(fresh.write("name", "x"));
  EXPECT_EQ(IniUserStore(dir.file("Quelto/Zentaril.conf")).read("name"), "x");
}

TEST(IniUserStore, ReadsAFileWrittenInTheAnsiCodePage) {
  test::TempDir dir;
  const std::string path = dir.file("store.ini");
  // The same name stands in two sections, and only the second is the store's key; the spaces
  // around its equals sign are not part of the value.
  ASSERT_TRUE(write_file_atomic(path, utf8_to_cp1250("[Inne]\r\nname=x\r\n[Software\\Quelto\\Zentaril]\r\nname = Łęg\r\n")));
  IniUserStore store(path);
  EXPECT_EQ(store.read("name"), "Łęg");
  ASSERT_TRUE(store.write("userconfig_dir_v2", "/k/"));
  // Writing another value must not garble the letters read from the code page.
  EXPECT_EQ(store.read("name"), "Łęg");
  IniUserStore again(path);
  EXPECT_EQ(again.read("userconfig_dir_v2"), "/k/");
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFile) {
  test::TempDir dir;
  const std::string path = dir.file("f.txt");
  ASSERT_TRUE(write_file_atomic(path, "old"));
  // A path in a folder that does not exist cannot be written.
  EXPECT_FALSE(write_file_atomic(dir.file("none/f.txt"), "new"));
  std::string text;
  ASSERT_TRUE(read_file(path, text));
  EXPECT_EQ(text, "old");
  ASSERT_TRUE(write_file_atomic(path, "new"));
  ASSERT_TRUE(read_file(path, text));
  EXPECT_EQ(text, "new");
  // The one entry left is f.txt, after both the refused write and the successful ones.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

}  // namespace
}  // namespace zen::platform

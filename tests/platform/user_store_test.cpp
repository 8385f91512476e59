#include "platform/atomic_file.h"
#include "platform/user_store.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::platform {
namespace {

TEST(IniUserStore, WritesAndReadsValuesOfItsKeyOnly) {
  test::TempDir dir;
  const std::string path = dir.str() + "/store.conf";
  ASSERT_TRUE(write_file_atomic(path, "[Other]\nname=inny\n"));
  IniUserStore store(path);
  EXPECT_FALSE(store.read("name"));
  EXPECT_TRUE(store.write("name", "Zentaril"));
  EXPECT_TRUE(store.write("userdocs_dir_v2", "/home/u/Dokumenty"));
  EXPECT_TRUE(store.write("name", "Nowy"));
  EXPECT_EQ(store.read("name"), "Nowy");
  EXPECT_EQ(store.read("userdocs_dir_v2"), "/home/u/Dokumenty");
  std::string text;
  ASSERT_TRUE(read_file(path, text));
  EXPECT_NE(text.find("[Other]\nname=inny\n"), std::string::npos);
  EXPECT_EQ(IniUserStore(dir.str() + "/missing.conf").read("name"), std::nullopt);
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFile) {
  test::TempDir dir;
  const std::string path = dir.str() + "/f.txt";
  ASSERT_TRUE(write_file_atomic(path, "old"));
  // A path in a folder that does not exist cannot be written.
  EXPECT_FALSE(write_file_atomic(dir.str() + "/none/f.txt", "new"));
  std::string text;
  ASSERT_TRUE(read_file(path, text));
  EXPECT_EQ(text, "old");
  ASSERT_TRUE(write_file_atomic(path, "new"));
  ASSERT_TRUE(read_file(path, text));
  EXPECT_EQ(text, "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

}  // namespace
}  // namespace zen::platform

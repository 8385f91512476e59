#include "platform/user_store.h"

#include "model/encoding.h"
#include "platform/atomic_file.h"
#include "model/temp_folder.h"

#include <gtest/gtest.h>

namespace zen::platform {
namespace {

TEST(IniUserStore, WritesAndReadsValuesKeepingTheOthers) {
  testing::TempFolder folder;
  IniUserStore store(folder.file("zentaril.ini"));
  EXPECT_FALSE(store.read("name"));
  ASSERT_TRUE(store.write("userdocs_dir_v2", "/dom/Dokumenty/Zentaril/"));
  ASSERT_TRUE(store.write("name", "Żuraw"));
  ASSERT_TRUE(store.write("userdocs_dir_v2", "/inne/"));
  EXPECT_EQ(store.read("userdocs_dir_v2"), "/inne/");
  EXPECT_EQ(store.read("name"), "Żuraw");
  EXPECT_FALSE(store.read("userconfig_dir_v2"));
}

TEST(IniUserStore, ReadsAFileWrittenInTheAnsiCodePage) {
  testing::TempFolder folder;
  const std::string path = folder.file("store.ini");
  ASSERT_TRUE(write_file_atomic(path, utf8_to_cp1250("[Inne]\r\nname=x\r\n[Software\\Quelto\\Zentaril]\r\nname = Łęg\r\n")));
  IniUserStore store(path);
  EXPECT_EQ(store.read("name"), "Łęg");
  ASSERT_TRUE(store.write("userconfig_dir_v2", "/k/"));
  EXPECT_EQ(store.read("name"), "Łęg");
  IniUserStore again(path);
  EXPECT_EQ(again.read("userconfig_dir_v2"), "/k/");
}

}  // namespace
}  // namespace zen::platform

#include "platform/mapped_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <string>

namespace zen::platform {
namespace {

// The bytes of the file, then zeros up to the padding, whatever the size:
// a file that fills its last page exactly, or is empty, is followed by zeros
// all the same.
TEST(MappedFile, HoldsTheFilesBytesFollowedByZeros) {
  test::TempDir dir;
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, page - 1, page, 3 * page, 3 * page + 5}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    const std::string path = dir.file("f" + std::to_string(size));
    std::ofstream(path, std::ios::binary) << bytes;
    MappedFile::Failure failure{};
    const auto file = MappedFile::open(path, 8, failure);
    ASSERT_TRUE(file) << size;
    EXPECT_EQ(failure, MappedFile::Failure::none);
    ASSERT_EQ(file->size(), size);
    EXPECT_EQ(std::string(file->data(), size), bytes);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(file->data()[size + i], '\0') << size << " " << i;
    // Pages handed back read the same again.
    file->release(0, size);
    EXPECT_EQ(std::string(file->data(), size), bytes) << size;
  }
}

TEST(MappedFile, OnlyARegularFileIsMapped) {
  test::TempDir dir;
  MappedFile::Failure failure{};
  EXPECT_FALSE(MappedFile::open(dir.file("none"), 8, failure));
  EXPECT_EQ(failure, MappedFile::Failure::cannot_open);
  // A folder, and a pipe no one writes to: refused at once, never waited on.
  EXPECT_FALSE(MappedFile::open(dir.file(""), 8, failure));
  EXPECT_EQ(failure, MappedFile::Failure::cannot_read);
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(MappedFile::open(pipe, 8, failure));
  EXPECT_EQ(failure, MappedFile::Failure::cannot_read);
}

// A file cut short under the map: the pages it lost read as zeros instead of
// stopping the process, and the map says the file changed; the bytes before
// the cut, in pages the file kept, are the file's.
TEST(MappedFile, AFileCutShortUnderTheMapReadsAsZerosAndIsChanged) {
  test::TempDir dir;
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::string path = dir.file("cut");
  std::ofstream(path, std::ios::binary) << std::string(5 * page, 'x');
  MappedFile::Failure failure{};
  const auto file = MappedFile::open(path, 8, failure);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->data()[4 * page], 'x');
  EXPECT_FALSE(file->changed());
  std::filesystem::resize_file(path, page + 10);
  std::size_t sum = 0;
  for (std::size_t i = 0; i < file->size(); ++i) sum += static_cast<unsigned char>(file->data()[i]);
  EXPECT_EQ(sum, (page + 10) * static_cast<unsigned char>('x'));
  EXPECT_TRUE(file->changed());
}

// A bus error of a map the program did not make goes where it went without
// the guard: the process ends.
TEST(MappedFileDeathTest, AnotherMapsBusErrorStillEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  test::TempDir dir;
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::string path = dir.file("foreign");
  std::ofstream(path, std::ios::binary) << std::string(2 * page, 'x');
  MappedFile::Failure failure{};
  const auto guarded = MappedFile::open(path, 8, failure);  // installs the guard
  ASSERT_TRUE(guarded);
  EXPECT_DEATH(
      {
        const int fd = ::open(path.c_str(), O_RDONLY);
        const auto* bytes = static_cast<const volatile char*>(::mmap(nullptr, 2 * page, PROT_READ, MAP_SHARED, fd, 0));
        std::filesystem::resize_file(path, 0);
        std::fprintf(stderr, "%d", bytes[page]);
      },
      "");
}

}  // namespace
}  // namespace zen::platform

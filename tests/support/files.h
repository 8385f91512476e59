#pragma once
// Whole files for tests: their bytes, read or written in one go.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zen::test {

// The bytes of a file; an empty text (and a failed expectation) when it cannot be read.
inline std::string bajty_pliku(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(platform::read_file(path, bytes)) << path;
  return bytes;
}

// Writes `bytes` over `path`, expecting it to work.
inline void zapisz_plik(const std::string& path, std::string_view bytes) {
  EXPECT_TRUE(platform::write_file_atomic(path, bytes)) << path;
}

}  // namespace zen::test

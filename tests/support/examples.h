#pragma once
// Tests open copies of the shipped example projects: opening a project leaves
// a safety copy beside it, and none belongs among the examples.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace zen::test {

// A copy of the example `nazwa` ("kanalizacja-ul-lesna.zen") in a folder of
// the build tree owned by this test process.
inline std::string kopia_przykladu(const std::string& nazwa) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(ZEN_BINARY_DIR) / "tests" / "example-copies" / std::to_string(::getpid());
  fs::create_directories(folder);
  fs::copy_file(fs::path(ZEN_SOURCE_DATA_DIR) / ".." / "examples" / nazwa, folder / nazwa,
                fs::copy_options::overwrite_existing);
  return (folder / nazwa).string();
}

}  // namespace zen::test

#pragma once
// Tests open copies of the shipped example projects and of the test data:
// opening a project leaves a safety copy beside it, and none belongs there.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace zen::test {

// A copy of the file `zrodlo`, under its own name, in a folder of the build
// tree owned by this test process.
inline std::string kopia_pliku(const std::filesystem::path& zrodlo) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(ZEN_BINARY_DIR) / "tests" / "example-copies" / std::to_string(::getpid());
  fs::create_directories(folder);
  fs::copy_file(zrodlo, folder / zrodlo.filename(), fs::copy_options::overwrite_existing);
  return (folder / zrodlo.filename()).string();
}

// A copy of the example `nazwa` ("kanalizacja-ul-lesna.zen").
inline std::string kopia_przykladu(const std::string& nazwa) {
  return kopia_pliku(std::filesystem::path(ZEN_SOURCE_DATA_DIR) / ".." / "examples" / nazwa);
}

}  // namespace zen::test

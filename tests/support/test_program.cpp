#include "support/test_program.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace zen::test {

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("zen-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

TestProgram::TestProgram(bool create) : fakes(home.str(), ZEN_SOURCE_DATA_DIR "/") { start(create); }

TestProgram::TestProgram(const TempDir& shared_home, bool create)
    : fakes(shared_home.str(), ZEN_SOURCE_DATA_DIR "/") {
  start(create);
}

void TestProgram::start(bool create) {
  program = std::make_unique<Program>(fakes.services());
  scope = std::make_unique<ProgramScope>(*program);
  if (create) program->create_windows();
}

}  // namespace zen::test

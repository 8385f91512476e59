#pragma once
// A fresh program context for a test: fake services, a temporary home folder
// and every window created.
#include "model/program.h"
#include "platform/fakes.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zen::test {

// A temporary folder removed with the object.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

private:
  std::filesystem::path path_;
};

struct TestProgram {
  // `create` false leaves the windows to be created by the test itself.
  explicit TestProgram(bool create = true);
  TempDir home;
  platform::FakeServices fakes;
  std::unique_ptr<Program> program;
  std::unique_ptr<ProgramScope> scope;
  Program& p() { return *program; }
};

}  // namespace zen::test

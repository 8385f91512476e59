#pragma once
// A fresh program context for a test: fake services, a temporary home folder
// and every window created.
#include "platform/fakes.h"
#include "program/program.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zen::test {

struct TestProgram {
  // `create` false leaves the windows to be created by the test itself.
  explicit TestProgram(bool create = true);
  // A program over another one's home folder, as after a restart of the program.
  explicit TestProgram(const TempDir& shared_home, bool create = true);
  TempDir home;
  platform::FakeServices fakes;
  std::unique_ptr<Program> program;
  std::unique_ptr<ProgramScope> scope;
  Program& p() { return *program; }

private:
  void start(bool create);
};

}  // namespace zen::test

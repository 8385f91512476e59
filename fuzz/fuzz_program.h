#pragma once
// A program context for fuzz targets: fake services, every window created, in
// a home folder of its own under the temporary folder.
#include "platform/fakes.h"
#include "program/program.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zen::fuzz {

struct FuzzProgram {
  explicit FuzzProgram(const std::string& home_name) {
    const auto home = std::filesystem::temp_directory_path() / home_name;
    std::filesystem::create_directories(home);
    fakes = std::make_unique<platform::FakeServices>(home.string(), "");
    program = std::make_unique<Program>(fakes->services());
    scope = std::make_unique<ProgramScope>(*program);
    program->create_windows();
  }
  std::unique_ptr<platform::FakeServices> fakes;
  std::unique_ptr<Program> program;
  std::unique_ptr<ProgramScope> scope;
};

}  // namespace zen::fuzz

// Headless driver over the core, for end-to-end tests and fuzz seeds.
//   zen-driver new    prints the dump of a blank project
#include "mainwindow/tform1.h"
#include "model/dump.h"
#include "model/program.h"
#include "platform/fakes.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

int usage() {
  std::cerr << "usage: zen-driver new\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  // The driver runs in a home of its own so it never touches the user's folders.
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "zen-driver-home";
  zen::platform::FakeServices fakes(home.string(), zen::platform::program_data_folder());
  fakes.messages.default_answer = zen::platform::Answer::No;
  zen::Program program(fakes.services());
  zen::ProgramScope scope(program);
  program.create_windows();
  if (command == "new") {
    program.Form1->FormShow();
    std::cout << zen::zrzut_projektu(program);
    return 0;
  }
  std::cerr << "zen-driver: unknown command " << command << "\n";
  return usage();
}

// Headless driver over the core, for end-to-end tests and fuzz seeds.
#include "model/program.h"
#include "platform/fakes.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: zen-driver new\n";
    return 2;
  }
  const std::string command = argv[1];
  std::cerr << "zen-driver: unknown command " << command << "\n";
  return 2;
}

// Reads a DXF file with the dime library, for BM_DxfReadVersus: the library's
// whole model of the file, as a program using it would read a drawing; then
// prints the process's status, whose peak memory the benchmark takes.
#include <dime/Input.h>
#include <dime/Model.h>

#include <cstdio>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  dimeInput in;
  if (!in.setFile(argv[1])) return 1;
  dimeModel model;
  if (!model.read(&in)) return 1;
  std::printf("%d\n", model.getNumLayers());
  std::fflush(stdout);
  // The peak memory, for the benchmark.
  std::ifstream status("/proc/self/status");
  std::cout << status.rdbuf() << std::flush;
  return 0;
}

// The flow totals end to end: the headless driver reads profiles in its text
// form, recalculates them, sums the flows and prints the dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DriverFlows, ABranchOnATeeGivesTheWorkedTotalsAndLinesUpItsAxis) {
  const std::string base = std::string(ZEN_TEST_DATA_DIR) + "/flows/branch_on_a_tee";
  const std::string out = run(std::string(ZEN_BINARY_DIR) + "/zen-driver recalc-text " + base + ".txt");
  EXPECT_EQ(out, read(base + ".expected"));
  EXPECT_NE(out.find("wez=S2 terp=105 kat=0 lin=0 lin2=0 kol=0 osl=0 szer=0 flow=2 sflow=12 "), std::string::npos);
  EXPECT_NE(out.find("dno=102.85000000000001 "), std::string::npos);
}

}  // namespace

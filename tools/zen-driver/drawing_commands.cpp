// The driver's drawing commands.
//
//   zen-driver dxf-info [--texts] FILE
// reads FILE with the DXF reader, answering OK to every question, and prints
//   entities N            the records of ENTITIES other than VERTEX, ATTRIB, SEQEND
//   type NAME COUNT       per record kind, sorted by name
//   layer NAME COUNT      per layer of those records, sorted by name
//   text VALUE            with --texts: every TEXT and ATTRIB in file order
//   complete | incomplete whether the read lost nothing
// Each message of the read goes to the error output with its line number. The
// exit status is 0 when the read reached its end, 1 when it stopped on an
// error, 2 when the file cannot be opened or the call is wrong.
#include "driver.h"

#include "drawing/dxf_reader.h"
#include "platform/fakes.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace zen::driver {

namespace {

int dxf_info(const std::vector<std::string>& args) {
  bool texts = false;
  std::string path;
  for (const std::string& a : args) {
    if (a == "--texts")
      texts = true;
    else if (path.empty())
      path = a;
    else
      return 2;
  }
  if (path.empty()) return 2;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || !std::ifstream(path, std::ios::binary)) {
    std::cerr << "zen-driver: cannot open " << path << "\n";
    return 2;
  }
  platform::FakeMessages messages;
  messages.default_answer = platform::Answer::Ok;
  DXF_read_report report;
  const auto drawing = create_from_file(path, &messages, &report, texts);
  for (const DXF_read_message& m : report.messages) {
    if (m.line >= 0) std::cerr << "line " << m.line << ": ";
    std::cerr << (m.error ? "" : "warning: ") << m.text << "\n";
  }
  std::cout << "entities " << report.entity_records << "\n";
  for (const auto& [kind, n] : report.records_by_kind) std::cout << "type " << kind << " " << n << "\n";
  for (const auto& [layer, n] : report.records_by_layer) std::cout << "layer " << layer << " " << n << "\n";
  for (const std::string& t : report.texts) std::cout << "text " << t << "\n";
  std::cout << (report.complete ? "complete" : "incomplete") << "\n";
  return report.stopped ? 1 : 0;
}

constexpr Command kPolecenia[] = {
    {"dxf-info", "dxf-info [--texts] FILE  reads a DXF file and prints its records by kind and layer",
     dxf_info},
};

}  // namespace

std::span<const Command> drawing_commands() { return kPolecenia; }

}  // namespace zen::driver

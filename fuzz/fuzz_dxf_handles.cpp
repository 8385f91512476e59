// Fuzzes the handle pass over a drawing file and the writing of reals into
// the drawing: nothing may crash, the pass only adds lines, and every real is
// written as the number forms write it.
#include "drawing/dxf_sink.h"
#include "drawing/dxf_writer.h"
#include "model/number_forms.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string out = zen::nadaj_uchwyty(bytes);
  check(out.size() >= bytes.size());
  // Lines are added after others, never before the first.
  const std::size_t first = std::min(bytes.find('\n'), bytes.size());
  check(std::string_view(out).substr(0, first) == bytes.substr(0, first));

  // The reals of the input's first bytes: every double is reachable there, and
  // formatting each exactly is the slow part of a run.
  constexpr std::size_t kReals = 16;
  for (std::size_t i = 0; i + sizeof(double) <= std::min(size, kReals * sizeof(double)); i += sizeof(double)) {
    double value;
    std::memcpy(&value, data + i, sizeof value);
    zen::StringSink sink;
    zen::write_real_group(sink, 10, value);
    check(sink.bytes() == "10\r\n" + zen::format_dxf_real(value) + "\r\n");
  }
  return 0;
}

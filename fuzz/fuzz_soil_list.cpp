// Fuzzes the reader of the soil list file: nothing may crash, every line is
// well-formed UTF-8 without a line break or a layer separator, and each line
// splits into a name without "|" and a symbol that together give it back.
#include "annotations/ttgeo.h"
#include "model/encoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& linia : zen::linie_pliku_gruntow(bytes)) {
    check(zen::is_valid_utf8(linia));
    check(linia.find_first_of("\r\n\x1e") == std::string::npos);
    const auto [nazwa, symbol] = zen::rozdziel_grunt(linia);
    check(nazwa.find('|') == std::string::npos);
    check(nazwa.size() == linia.size() ? symbol.empty() : nazwa + "|" + symbol == linia);
  }
  return 0;
}

// Fuzzes the reader of the soil list file: nothing may crash, every line is
// well-formed UTF-8 without a line break or a layer separator, and each line
// splits into a name without "|" and a symbol that together give it back.
#include "annotations/ttgeo.h"
#include "fuzz_check.h"
#include "model/encoding.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using zen::fuzz::check;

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

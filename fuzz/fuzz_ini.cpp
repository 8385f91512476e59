// Fuzzes the ini reader and the windows-1250 and UTF-8 decoders: nothing may
// crash, every decoded text must be well-formed UTF-8, windows-1250 must
// round-trip, and a document written out must read back the same.
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/number_forms.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool same(const zen::IniDocument& a, const zen::IniDocument& b) {
  if (a.sections().size() != b.sections().size()) return false;
  for (std::size_t i = 0; i < a.sections().size(); ++i) {
    const zen::IniSection& x = a.sections()[i];
    const zen::IniSection& y = b.sections()[i];
    if (x.name != y.name || x.lines.size() != y.lines.size()) return false;
    for (std::size_t j = 0; j < x.lines.size(); ++j)
      if (x.lines[j].key != y.lines[j].key || x.lines[j].value != y.lines[j].value ||
          x.lines[j].has_value != y.lines[j].has_value)
        return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // windows-1250: every byte maps, and back.
  const std::string from_ansi = zen::cp1250_to_utf8(bytes);
  check(zen::is_valid_utf8(from_ansi));
  check(zen::utf8_to_cp1250(from_ansi) == bytes);

  // UTF-8: validation agrees with the repair, and the repair is valid.
  const bool valid = zen::is_valid_utf8(bytes);
  const std::string repaired = zen::valid_utf8(bytes);
  check(zen::is_valid_utf8(repaired));
  check(valid == (repaired == bytes));
  check(zen::to_utf8(zen::to_u32(repaired)) == repaired);
  const std::string ansi = zen::utf8_to_cp1250(bytes);
  check(zen::utf8_to_cp1250(zen::cp1250_to_utf8(ansi)) == ansi);

  for (zen::TextEncoding e : {zen::TextEncoding::ansi, zen::TextEncoding::utf8, zen::TextEncoding::utf16le,
                              zen::TextEncoding::utf16be})
    check(zen::is_valid_utf8(zen::decode_text(bytes, e)));

  // The ini reader: what it reads, written and read again, is the same document.
  const zen::IniDocument document = zen::decode_ini(bytes);
  const std::string text = document.to_text();
  check(zen::is_valid_utf8(text));
  check(same(document, zen::IniDocument::parse(text)));
  for (const zen::IniSection& section : document.sections()) {
    check(document.section(section.name) == &section);
    for (const zen::IniLine& line : section.lines) {
      if (!line.has_value) continue;
      check(document.find(section.name, line.key) != nullptr);
      // Values go through the number readers as the settings do.
      if (const auto real = zen::parse_real_any(line.value)) {
        const std::string shown = zen::format_real(*real, ',');
        check(zen::parse_real(shown, ',').has_value());
      }
      (void)document.read_int(section.name, line.key, 0);
    }
  }
  return 0;
}

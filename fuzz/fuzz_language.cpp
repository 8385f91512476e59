// Fuzzes the language file: its reading, its application to a window holding
// a component of every kind, and the formatter over every value as a pattern.
// Nothing may crash; lists and grids keep their sizes; formatted texts stay
// well-formed UTF-8.
#include "configuration/language.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/language_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

struct Okno : zen::platform::Form {
  Okno() : Form("Tokno", "Okno") {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const zen::IniDocument jezyk = zen::decode_ini(bytes);

  Okno okno;
  zen::TStringGrid siatka(3, 4, 1, 1);
  using K = zen::platform::ComponentKind;
  int n = 0;
  for (K kind : {K::Label, K::Caption, K::Action, K::List, K::RadioGroup, K::TreeView, K::TabControl, K::Grid}) {
    zen::platform::Component c;
    c.name = "c" + std::to_string(n++);
    c.kind = kind;
    c.items = {"a", "b", "c"};
    c.item_index = 2;
    if (kind == K::Grid) c.grid = &siatka;
    okno.add_component(c);
  }
  // Every section's keys as the window's: whatever the file names, it reaches a component.
  for (const zen::IniSection& s : jezyk.sections()) {
    okno.Name = s.name;
    for (std::size_t i = 0; i < s.lines.size() && i < okno.components.size(); ++i)
      okno.components[i].name = s.lines[i].key;
    zen::tlumacz_formularz(jezyk, okno);
    for (const zen::platform::Component& c : okno.components) {
      check(c.items.size() == 3);
      check(c.item_index >= 0 && c.item_index < 3);
    }
    check(siatka.ColCount == 3 && siatka.RowCount == 4);
    for (const zen::IniLine& l : s.lines) {
      const std::string t = zen::formatuj_jezyk(l.value, {l.key, 1.5, 7, "żółw"});
      check(zen::is_valid_utf8(t));
      (void)zen::formatuj_jezyk(l.value, {});
      (void)zen::kawalki_jezyka(l.value, "\\n");
    }
  }
  return 0;
}

// Fuzzes the settings reader: any bytes, read with any subset word, must leave
// the program running with a store that the list writer writes out and that
// reads back to the same lines (what is written is what is read).
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/program.h"
#include "fuzz_program.h"
#include "platform/fakes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string written(zen::Program& program, const char* word) {
  zen::zapisz_opcje_ll(program, "", word, true);
  return zen::encode_text(program.linie_robocze.text(), zen::TextEncoding::utf8, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zen::fuzz::FuzzProgram context("zen-fuzz-settings-home");
  zen::Program& program = *context.program;
  if (size == 0) return 0;
  static const char* const kWords[] = {"opcje", "plik", "lang", "koszt", "close", "x"};
  const char* word = kWords[data[0] % std::size(kWords)];
  program.okno_opcji->ustaw_separator((data[0] & 0x80) != 0 ? '.' : ',');
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  zen::czytaj_opcje_z_tekstu(program, bytes, word, "fuzz");
  context.fakes->messages.asked.clear();

  // Written, read back and written again: the same lines.
  const char* write_word = std::string_view(word) == "plik" ? "plik" : "opcje";
  const std::string first = written(program, write_word);
  zen::czytaj_opcje_z_tekstu(program, first, write_word, "fuzz");
  const std::string second = written(program, write_word);
  if (first != second) std::abort();
  if (!context.fakes->messages.asked.empty()) std::abort();  // what the writer writes is never damaged
  return 0;
}

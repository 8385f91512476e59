// Fuzzes the settings reader through the whole options store: any bytes, read
// with any subset word in either interface language, must leave the program
// running with a store that the list writer writes out and that, once written,
// reads back to the same lines (what is written is what is read). Each input
// goes through the store four times, so this target is slow (tens of runs a
// second); fuzz_settings fuzzes the file's reading alone, fast.
//
// The first byte chooses the word (its value modulo 6), the language (bit 0x40:
// "english", else "polski") and the decimal separator (bit 0x80: ".", else ",");
// the rest is the file.
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "fuzz_program.h"
#include "model/encoding.h"
#include "platform/fakes.h"
#include "program/program.h"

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
  program.okno_opcji->kontrolki.set_text("cb_Language", (data[0] & 0x40) != 0 ? "english" : "polski");
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  zen::czytaj_opcje_z_tekstu(program, bytes, word, "fuzz");
  context.fakes->messages.asked.clear();

  // Written and read back once, so that what the word itself leaves out (the
  // rows every table of the options holds) is in; then written, read back and
  // written again: the same lines.
  const char* write_word = std::string_view(word) == "plik" ? "plik" : "opcje";
  zen::czytaj_opcje_z_tekstu(program, written(program, write_word), write_word, "fuzz");
  context.fakes->messages.asked.clear();
  const std::string first = written(program, write_word);
  zen::czytaj_opcje_z_tekstu(program, first, write_word, "fuzz");
  const std::string second = written(program, write_word);
  if (first != second) std::abort();
  if (!context.fakes->messages.asked.empty()) std::abort();  // what the writer writes is never damaged
  return 0;
}

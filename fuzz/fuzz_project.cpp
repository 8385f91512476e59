// Fuzzes the project reader: any bytes read as a project file must either be
// refused with a file error or give a project whose written text reads back to
// the same text (what is written is what is read), and making its completed
// values current after the reading changes nothing of that text. The reading
// never changes the open project, and what it may create stays within what
// the bytes could describe.
#include "fuzz_program.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/project_file.h"
#include "model/recalc.h"
#include "model/string_list.h"
#include "platform/fakes.h"
#include "program/program.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Reads the project part of `bytes`; false when the file is refused.
bool read(zen::Program& program, std::string_view bytes, zen::WczytanyProjekt& result) {
  zen::KontekstOdczytu k;
  k.forma = zen::forma_liczb(program);
  k.budzet_wezlow = zen::budzet_wezlow(bytes.size());
  try {
    result = zen::czytaj_czesc_projektu(zen::decode_ini(bytes), k);
  } catch (const zen::BladPlikuProjektu&) {
    return false;
  }
  std::size_t nodes = 0;
  for (const zen::odcinek& o : result.odcinki) nodes += o.wezly.size();
  if (nodes > zen::budzet_wezlow(bytes.size())) std::abort();
  return true;
}

// The project part as the writer writes it, for `result` put into the program.
std::string written(zen::Program& program, zen::WczytanyProjekt& result) {
  program.odcinki = std::move(result.odcinki);
  if (program.odcinki.empty()) program.odcinki.emplace_back();
  program.biezacy_projekt.studzienki_projektu = std::move(result.studzienki);
  program.biezacy_projekt.typoszeregi = std::move(result.typoszeregi);
  zen::StringList lines;
  zen::zapisz_czesc_projektu(program, lines);
  return zen::encode_text(lines.text() + "[format]\r\nutf=1\r\n", zen::TextEncoding::utf8, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zen::fuzz::FuzzProgram context("zen-fuzz-project-home");
  zen::Program& program = *context.program;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zen::WczytanyProjekt result;
  if (!read(program, bytes, result)) return 0;
  // The open's first test: whether the bytes are a project file at all; it
  // must never refuse what the writer writes.
  (void)zen::ma_sekcje_projektu(zen::decode_ini(bytes));
  const std::string first = written(program, result);
  if (!zen::ma_sekcje_projektu(zen::decode_ini(first))) std::abort();
  if (!read(program, first, result)) std::abort();  // what the writer writes always reads
  const std::string second = written(program, result);
  if (first != second) std::abort();
  // What the open does next: the terrains and lines in force made current,
  // interpolated where the options ask for it. That changes nothing written.
  zen::UstawieniaPrzeliczenia& u = program.ustawienia_przeliczenia;
  u.cb_InterpolationGroundExists = u.cb_InterpolationGroundProj = u.cb_InterpolationLine1 = u.cb_InterpolationLine2 =
      u.cb_ExtrapolationGroundExists = u.cb_ExtrapolationGroundProj = size % 2 == 0;
  for (std::size_t t = 0; t < program.odcinki.size(); ++t)
    zen::uzupelnij_rzedne_w_mocy(program, static_cast<std::uint16_t>(t));
  zen::StringList lines;
  zen::zapisz_czesc_projektu(program, lines);
  if (zen::encode_text(lines.text() + "[format]\r\nutf=1\r\n", zen::TextEncoding::utf8, true) != second) std::abort();
  return 0;
}

// Fuzzes the decoders of cell texts, object parameters and comment parameters.
// Byte 0 picks the decimal separator, the side selector, the parameter text
// and the no-default flag; byte 1 is the parameter index; the rest is split at
// NUL bytes into the cell text, the parameter text and the object text (also
// read as a comment). Decoding must never fail; numbers read must be finite; a
// re-formatted cell must stay the same when re-formatted again; a pair written
// with nine decimals must read back as the values written.
#include "model/cell_codec.h"
#include "platform/fakes.h"
#include "program/program.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool close(double a, double b) { return std::fabs(a - b) <= 1e-9 + 1e-14 * std::fabs(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static zen::platform::FakeServices fakes;
  static zen::Program program(fakes.services());
  static const char* selectors[] = {"s1", "s2", "min", "max"};

  const char sep = (data[0] & 1) ? ',' : '.';
  const std::string_view co = selectors[(data[0] >> 1) & 3];
  const auto level = static_cast<std::uint8_t>((data[0] >> 3) & 3);
  const bool surowa = (data[0] & 0x20) != 0;
  const auto idx = static_cast<std::int8_t>(data[1]);

  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string_view fields[3];
  for (auto& f : fields) {
    const std::size_t end = rest.find('\0');
    f = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const std::string_view cell = fields[0];

  // Cells: a message only for an unreadable single number.
  fakes.messages.asked.clear();
  const double value = zen::wyciag(program, cell, co, sep);
  check(std::isfinite(value));
  const auto pair = zen::czytaj_pare(cell, sep);
  const bool single = cell.find('/') == std::string_view::npos;
  const auto number = zen::parse_real(cell, sep);
  check(fakes.messages.asked.size() == ((single && !number) ? 1u : 0u));

  const std::string reformatted = zen::zaokr(cell, data[1] % 6, sep);
  if (!reformatted.empty()) check(zen::zaokr(reformatted, data[1] % 6, sep) == reformatted);

  if (pair || number) {
    const double l = pair ? pair->first : *number;
    const double p = pair ? pair->second : *number;
    const std::string joined = zen::zlacz(l, p, 9, sep);
    const double l2 = zen::wyciag(program, joined, "s1", sep);
    const double p2 = zen::wyciag(program, joined, "s2", sep);
    check(close(l2, l) && close(p2, joined.find('/') == std::string::npos ? l2 : p));
    check(fakes.messages.asked.empty());
  }
  (void)zen::wsta(cell, fields[1], co);

  // Object parameters of a node of a small profile.
  auto& o = program.odcinki;
  o.assign(1, zen::odcinek{});
  o[0].wezly.resize(2);
  o[0].wezly[0].fi = {200, 160};
  zen::wezel& n = o[0].wezly[1];
  n.fi = {110, 90};
  n.dno = {100.5, 100.25};
  n.var = std::string(fields[1]);
  n.var2 = std::string(fields[1]);
  n.obiekt = std::string(fields[2]);
  const std::string param = zen::wyciag_var(program, idx, 0, 1, surowa, level, sep);
  check(param.find('|') == std::string::npos);
  check(std::isfinite(zen::wyc_kol(fields[2], cell, co, sep)));
  check(std::isfinite(zen::wyc_kol(cell, fields[2], co, sep)));
  return 0;
}

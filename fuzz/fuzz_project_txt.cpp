// Fuzzes the reader of the old text project form: any bytes must end, either
// refused with a file error or as nodes numbered 1, 2, …, no more than the
// bytes could describe.
#include "model/old_project_files.h"
#include "model/project_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zen::KontekstOdczytu k;
  k.budzet_wezlow = zen::budzet_wezlow(size);
  try {
    const auto nodes = zen::czytaj_stary_tekst(bytes, k);
    if (nodes.size() > zen::budzet_wezlow(size)) std::abort();
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].id != static_cast<std::uint16_t>(i + 1)) std::abort();
    (void)zen::czesc_ini_starego_pliku(bytes);
  } catch (const zen::BladPlikuProjektu&) {
  }
  return 0;
}

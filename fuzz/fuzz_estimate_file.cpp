// Fuzzes the estimate file reader: nothing may crash, a refused file names a
// section, and an estimate read and written reads back to the same bytes.
#include "fuzz_check.h"
#include "fuzz_program.h"
#include "model/ini_text.h"
#include "quantities/plik_kosztorysu.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using zen::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zen::fuzz::FuzzProgram f("zen-fuzz-estimate");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string blad;
  const auto e = zen::czytaj_kosztorys(zen::decode_ini(bytes), "in.kst", &blad);
  if (!e) {
    check(blad.find('[') != std::string::npos);
    return 0;
  }
  // What the reader trims or splits is written in its read form: from the
  // second write on the bytes stay the same.
  zen::kosztorysy& k = f.program->kosztorysy_projektu;
  k.lista_kosztorysow = {*e};
  std::string zapis = zen::tekst_kosztorysu(*f.program, 0);
  for (int i = 0; i < 2; ++i) {
    const auto znowu = zen::czytaj_kosztorys(zen::decode_ini(zapis), "in.kst", &blad);
    check(znowu.has_value());
    k.lista_kosztorysow = {*znowu};
    const std::string nowy = zen::tekst_kosztorysu(*f.program, 0);
    if (i == 1) check(nowy == zapis);
    zapis = nowy;
  }
  return 0;
}

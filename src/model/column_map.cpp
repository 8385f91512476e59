#include "model/column_map.h"

#include "mainwindow/tform1.h"
#include "program/program.h"

namespace zen {

std::uint8_t pozycja_kolumny(const Program& program, std::string_view klucz) {
  static constexpr mapa_kolumn_t wlasna = buduj_mape_kolumn(kolejnosc_rodzajow());
  return pozycja_klucza(program.Form1 ? program.Form1->mapa_kolumn : wlasna, klucz);
}

std::string_view klucz_kolumny(const Program& program, std::uint8_t pozycja) {
  static constexpr kolejnosc_kolumn_t wlasna = kolejnosc_rodzajow();
  return klucz_na_pozycji(program.Form1 ? program.Form1->kolejnosc_w_siatce : wlasna, pozycja);
}

}  // namespace zen

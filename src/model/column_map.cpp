/*
 * Looks keys up in the project's map and positions in its column order, so both must describe the
 * same layout for the two answers to agree.
 */
#include "model/column_map.h"

#include "model/project_context.h"

namespace zen {

std::uint8_t pozycja_kolumny(const ProjectContext& program, std::string_view klucz) {
  return pozycja_klucza(program.mapa_kolumn, klucz);
}

std::string_view klucz_kolumny(const ProjectContext& program, std::uint8_t pozycja) {
  return klucz_na_pozycji(program.kolejnosc_w_siatce, pozycja);
}

}  // namespace zen

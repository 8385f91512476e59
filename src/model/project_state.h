#pragma once
// The globals of the open project.
#include "model/records.h"
#include "model/string_list.h"
#include "model/warnings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct ProjectState {
  std::vector<odcinek> odcinki;
  std::uint16_t biezacy_odcinek = 0;
  std::array<std::uint8_t, 5> flagi_projektu{};
  std::uint8_t wartosc_pusta = 0;
  wezel wezel_schowek{};
  std::string plik_projektu;
  std::uint8_t ilosc_poletek = 1;
  std::string katalog_dokumentow, katalog_konfiguracji, katalog_projektow, katalog_kosztorysow;
  std::string tytul_programu;
  std::vector<error_spec> lista_ostrzezen;
  WarningsObserver ostrzezenia_dostepne;  // enables the warnings action while the list is not empty
  StringList komunikaty_jezyka;
};

}  // namespace zen

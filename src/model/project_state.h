#pragma once
// The globals of the open project, one each for the whole run.
#include "model/kosztorysy.h"
#include "model/records.h"
#include "model/string_list.h"
#include "model/warnings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zen {

// Indexes into `flagi_projektu`.
enum flaga_projektu : std::size_t {
  f_przeliczony = 0,     // recalculated
  f_zmodyfikowany = 1,   // modified (enables Save)
  f_rysunek = 2,         // drawing made
  f_rysunek_podglad = 3, // drawing asked for by the preview
  f_anulowana_edycja = 4 // edit cancelled
};

struct ProjectState {
  // The profiles, one per tab; never empty once the main window exists.
  std::vector<odcinek> odcinki;
  std::uint16_t biezacy_odcinek = 0;
  // The highest profile id given out during this run: a new profile's id lies
  // above it, so links and undo entries of a deleted profile never reach a new one.
  std::uint16_t najwyzszy_wydany_idp = 0;
  projekt biezacy_projekt;
  std::array<std::uint8_t, 5> flagi_projektu{};
  // The empty ordinate value: a pair whose sides both equal it counts as not entered.
  std::uint8_t wartosc_pusta = 0;
  wezel wezel_schowek{};
  // The node being edited as it was when the edit started (the grid's current row).
  wezel wezel_roboczy{};
  std::string plik_projektu;
  int wersja_pliku = 0;
  std::uint8_t ilosc_poletek = 1;
  // The user's folders, each ending in "/".
  std::string katalog_dokumentow;
  std::string katalog_konfiguracji;
  // The mark the names of this instance's work files carry (see
  // instance_files.h): none for the first instance, "-<n>" for another.
  std::string znak_instancji;
  std::string katalog_projektow;
  std::string katalog_kosztorysow;
  std::string tytul_programu;
  std::vector<error_spec> lista_ostrzezen;
  // The cost-estimate settings and summaries.
  kosztorysy kosztorysy_projektu;
  stan_kosztow koszty;
  WarningsObserver ostrzezenia_dostepne;  // enables the warnings action while the list is not empty
  StringList komunikaty_jezyka;
  // The shared work list of name=value lines with which files are built and parsed.
  StringList linie_robocze;
  // Encoding of the project or settings file read last, and of the default settings file.
  TextEncoding kodowanie_pliku = TextEncoding::utf8;
  TextEncoding kodowanie_ustawien = TextEncoding::utf8;
};

}  // namespace zen

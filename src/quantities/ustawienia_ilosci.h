#pragma once
// The options that the volumes, the profile statistics and the bill of
// materials read, as typed values: the trench and embankment options of the
// options dialog, the treatment-plant controls of the main window and the
// bill-of-materials switches. The defaults are those of a fresh settings file.
#include "model/number_forms.h"

#include <array>
#include <cstdint>

namespace zen {

class OptionStore;
struct OptionsContext;
struct ZmienneOpcji;

struct UstawieniaIlosci {
  // Trench and embankment, metres.
  double podsypka = 0;             // bedding under the pipe (b)
  double obsypka = 0;              // sidefill above the pipe crown (s)
  double nachylenie = 1;           // embankment side slope, horizontal per vertical (m)
  double dodatek_nasypu = 0;       // width added at each embankment side (e)
  double sciana_studzienki = 0.05; // manhole wall thickness for the excavation (tw)
  double rozkop = 0.2;             // working space around tanks and manholes (h)
  // Treatment plant.
  double rozstaw_drenow = 1.5;     // spacing of the drain lines, m (a)
  double warstwa_piasku = 0.4;     // sand layer of the drainage field, m
  double warstwa_zwiru = 0.3;      // gravel layer, m
  int ilosc_drenow = 3;            // number of drainage trenches (N)
  int dlugosc_drenow = 16;         // length of a drainage trench, m (Lt)
  bool poprzeczka = true;          // an end bar joins the trenches
  bool poprzeczka_jako_dren = false;  // the end bar drains as well
  double dlugosc_wentylacji = 0;   // underground length of the vent pipe, m (V)
  int ilosc_poletek = 1;           // drainage beds (P)
  int szerokosc_filtra = 4;        // sand filter width, m (Bw)
  int dlugosc_filtra = 6;          // sand filter length, m (Bl)
  // Rows of the trenches marked "+": the distribution sumps and the end sumps.
  std::array<bool, 6> studzienki_rozdzielcze{};
  std::array<bool, 6> studzienki_koncowe{};
  // Bill of materials.
  bool dziel_rury = true;          // pipes of pipe systems split into bars
  double prog_przepadu = 500;      // a drop higher than this (mm) is listed
  int mnoznik_spadku = 1;          // -1 when a positive slope means a rising pipe
  char separator = default_separator;
  RoundingMode zaokraglanie = RoundingMode::nearest_even;
};

// The options as the options store and its program variables hold them now.
UstawieniaIlosci ustawienia_ilosci(const OptionStore& opcje, const ZmienneOpcji& zmienne, char separator,
                                   RoundingMode zaokraglanie);
// The same from the program's options dialog; the defaults without one.
UstawieniaIlosci ustawienia_ilosci(const OptionsContext& program);

}  // namespace zen

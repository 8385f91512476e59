#pragma once
// Printing the pages chosen in the print dialog: for each one the frame, the
// borders, the drawing window and the printer mapping, and the drawing's
// painted lists through it, as a vector page or as a raster page sent in bands.
// Pages go to the current printer, one document each, or into files in the
// configuration folder: every vector page into one "print.pdf", raster pages
// into "print.bmp", "print_2.bmp", ...; a printer that writes a file gets every
// page in one "print.pdf".
#include "drawing/ttustawienia_wydruku.h"

#include <string>
#include <vector>

namespace zen {

struct ProjectState;

struct ZlecenieWydruku {
  std::string tytul;          // the document's title: the project's file name
  std::string katalog;        // where files are written, with a trailing "/"
  std::string plik_pdf;       // the one PDF file of the pages; empty: "print.pdf" in `katalog`
  int jednostka = 0;          // the drawing unit index (0 mm .. 6 km)
  std::string czcionka;       // the face of the options (a file name means Arial)
  RoundingMode rounding = RoundingMode::nearest_even;
};

struct WynikWydruku {
  int strony = 0;                   // pages painted
  std::vector<std::string> pliki;   // files written
  std::string blad;                 // why printing stopped
};

// The pages chosen in `d`, column by column and within a column row by row.
// The settings are written after each page.
WynikWydruku drukuj_strony(Ttustawienia_wydruku& d, const DrawingPreview& rysunek, platform::Printers& drukarki,
                           const ZlecenieWydruku& z);

// The message naming the files written, in the program's language.
std::string komunikat_zapisu(const ProjectState& program, const std::vector<std::string>& pliki);

}  // namespace zen

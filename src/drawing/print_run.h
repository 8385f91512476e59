#pragma once
// Printing the pages chosen in the print dialog: for each one the frame, the
// borders, the drawing window and the printer mapping, and the drawing's
// painted lists through it, as a vector page or as a raster page sent in bands.
// Pages go to the current printer, one document each, or into the file the
// user chose: every vector page into that one PDF, raster pages into that
// bitmap and, from the second page on, into "<name>_2.bmp", ... beside it; a
// printer that writes a file gets every page in the one PDF chosen.
#include "drawing/ttustawienia_wydruku.h"

#include <string>
#include <vector>

namespace zen {

struct ProjectState;

struct ZlecenieWydruku {
  std::string tytul;          // the document's title: the project's file name
  std::string plik;           // the file chosen when the pages go into a file
  int jednostka = 0;          // the drawing unit index (0 mm .. 6 km)
  std::string czcionka;       // the face of the options (a file name means Arial)
  RoundingMode rounding = RoundingMode::nearest_even;
};

struct WynikWydruku {
  int strony = 0;                   // pages painted
  std::vector<std::string> pliki;   // files written
  std::string blad;                 // why printing stopped
  std::vector<int> puste;           // pages (from 1, in the order printed) with nothing of the drawing
  std::vector<std::string> niezapisane;  // files not written for a page with nothing; any there stays as it was
};

// The pages chosen in `d`, column by column and within a column row by row.
// The settings are written after each page.
WynikWydruku drukuj_strony(Ttustawienia_wydruku& d, const DrawingPreview& rysunek, platform::Printers& drukarki,
                           const ZlecenieWydruku& z);

// Whether the pages go into a file: printing to file, or a printer that
// writes one; and whether that file is a bitmap (raster pages printed to file).
bool drukuje_do_pliku(const Ttustawienia_wydruku& d, const platform::Printers& drukarki);
bool drukuje_do_bitmap(const Ttustawienia_wydruku& d);

// The file of raster page `n` (from 1) printed to the file `plik`: `plik`
// itself, then "<name>_2.bmp", "<name>_3.bmp", ... in its folder.
std::string plik_strony_rastra(const std::string& plik, int n);

// The message naming the files written, in the program's language.
std::string komunikat_zapisu(const ProjectState& program, const std::vector<std::string>& pliki);

}  // namespace zen

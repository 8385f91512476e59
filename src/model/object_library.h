#pragma once
// The object library as the program holds it while the library window is
// open: one entry per object file, its full path and the file's descriptive
// block. Document tags that describe library entries read it by index.
#include "model/mat_stat.h"

#include <string>
#include <vector>

namespace zen {

// One library entry's data: the name, code, unit and descriptive block read
// from its object file.
struct Tlob {
  mat_stat ms;
};

struct WpisBiblioteki {
  std::string sciezka;
  Tlob lob;
};

using biblioteka_obiektow_t = std::vector<WpisBiblioteki>;

}  // namespace zen

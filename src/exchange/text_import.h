#pragma once
// Reading a delimited text file of nodes: its lines, the fields of a line and
// the guess of how many header lines stand before the data.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

// Which separators cut a line into fields.
struct Separatory {
  bool spacja = true;
  bool tabulator = true;
  bool przecinek = false;
  bool srednik = true;
  bool inny = false;
  std::string inny_tekst;  // used while `inny` is ticked and it is not empty
};

// The fields of a line: every ticked separator cuts it; empty fields are
// dropped, so separators in a row count as one and no field is ever empty.
std::vector<std::string> rozbij_linie(std::string_view linia, const Separatory& separatory);

// The lines of a file's bytes: a byte-order mark names the encoding, otherwise
// the ANSI code page; lines holding nothing but blanks are dropped.
std::vector<std::string> linie_importu(std::string_view bytes);

// Index of the first line with more decimal digits than ASCII letters: the
// number of header lines before the data (the line count when none has).
std::size_t zgadnij_naglowek(const std::vector<std::string>& linie);

}  // namespace zen

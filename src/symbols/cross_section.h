#pragma once
// The cross-section and manhole views: one vertical section across the
// pipeline with the trench (or the drainage or sand-filter bed) and its
// layers, the pipes seen end-on, the manhole, chamber or tank that the section
// cuts, the terrain lines with their ordinates, the dimensions, the pipe
// descriptions and the title block.
//
//   PrzekrojRysunku przekroj(program, {WidokRysunku::przekroj, 2});  // cross-section 2 of the current profile
//   uslugi.przekroj = &przekroj;
//
// The view asked for is given explicitly: the preview passes the chosen
// cross-section, the manholes window the chosen manhole.
#include "drawing/dxf_writer.h"
#include "profile_drawing/profile_drawing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct ProjectContext;

// The view asked for: cross-section `indeks` of the current profile
// (WidokRysunku::przekroj) or project manhole `indeks` (WidokRysunku::studzienka);
// an index that names nothing draws the title block alone.
struct ZadaniePrzekroju {
  WidokRysunku widok = WidokRysunku::przekroj;
  int indeks = -1;
};

// One entry of a layer list or of a pipe list.
//   layer: `opis` its label, `wartosc` its thickness (m), `wartosc2` the wall
//   offset at its bottom (m, set while drawing), `rzedna` the ordinate of its
//   bottom, `linia_poziomu` a level line is drawn (and a layer of thickness 0
//   moves to its ordinate), `linia_terenu` it is a terrain line.
//   pipe: `opis` "sl" / "sp" (a manhole's incoming / outgoing pipe) or the
//   diameter, `wartosc` the drawing height of its invert, `wartosc2` its diameter (mm).
struct dim {
  std::string opis;
  double wartosc = 0;
  double wartosc2 = 0;
  double rzedna = 0;
  std::uint8_t rodzaj_linii = 1;
  std::uint8_t linia_poziomu = 0;
  std::uint8_t linia_terenu = 0;
};

class PrzekrojRysunku : public PrzekrojProfilu {
public:
  PrzekrojRysunku(ProjectContext& program, ZadaniePrzekroju zadanie) : program_(program), zadanie_(zadanie) {}
  void write_entities_przekroj(DXF_Writer& w, RysunekProfilu& r) override;

private:
  ProjectContext& program_;
  ZadaniePrzekroju zadanie_;
};

}  // namespace zen

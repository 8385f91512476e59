#pragma once
// The lines and labels of the plan schematic: a section's pipe line (a plan
// arc, one straight line, or two pieces with a break in the middle of a
// section longer than the longest drawn one) and a text written along a line,
// above or below it, always reading from left to right.
//
//   broken_line(w, {S1, S2, P, P_next, 0, 1, i, true, true}, X, z, kolor);
//   tekst_ukosny(w, P, P_next, w.teksty(t, "t_sch"), false);
#include "drawing/dxf_writer.h"
#include "model/point3d.h"

#include <cstddef>
#include <cstdint>

namespace zen {

// One line of the schematic between `p1` and `p2`. `pStartNode` and
// `pEndNode` are the plan points of the section's two nodes, which place the
// break; `offset_` shifts both break points sideways (positive to the left of
// pStartNode -> pEndNode); `odc_nr` is the node that starts the section in the
// profile's own order; `sec1` and `sec2` ask for the two pieces of a broken line.
struct LiniaSchematu {
  Point3D p1, p2;
  Point3D pStartNode, pEndNode;
  double offset_ = 0;
  std::size_t line_nr = 1;
  std::uint16_t odc_nr = 0;
  bool sec1 = true, sec2 = true;
};

// Draws `l` for the profile being drawn (`profil_rysowany`): `X` the longest
// drawn section in metres, `z_rzednych` the pipe inverts as the ends' z,
// `kolor` other than -1 the colour of the line-kind pieces (a pipe coloured by
// its network or system; the ticks keep the comment kind's colour).
void broken_line(DXF_Writer& w, LiniaSchematu l, double X, bool z_rzednych, int kolor = -1);

// Writes the resolved text `t` along `p1`-`p2`: above the line (its spacing
// away) when `nad_linia`, else below it (its pitch away). The direction lies
// in (-90, 90] degrees whatever the order of the points; the text starts one
// text width before the middle of the line. An empty text writes nothing.
void tekst_ukosny(DXF_Writer& w, const Point3D& p1, const Point3D& p2, const tekst& t, bool nad_linia);

// The direction of a text along p1-p2 in degrees, in (-90, 90].
double kierunek_tekstu(const Point3D& p1, const Point3D& p2);

}  // namespace zen

#pragma once
// Where a pipe line stops short of the object drawn at a node, the drop
// (cascade) test of a node and the size of the fittings symbols. The profile
// drawing asks for both ends of every section in side view, the plan schematic
// in plan view.
#include "model/profile_geometry.h"

#include <cstdint>

namespace zen {

struct ProjectContext;
struct odcinek;

// The drawing factors and options the stop-short distance depends on.
struct SkalePrzyciecia {
  double pion = 1;             // drawing units per metre of ordinate
  double na_cm = 1000;         // drawing units per centimetre of the sheet
  double rozmiar_symboli = 100;  // se_SymbolSize, per cent
  bool jedna_linia = false;    // cb_1PipeLine
  double skala_profilu = 1000; // denominator of the profile's horizontal scale (sag_DrawingProperties)
  double poziom_widoku = 1;    // horizontal factor of the cross-section and schematic views
  char separator = ',';        // of the object parameters as wyciag_var returns them
};

// The size of a fittings symbol in drawing units; in side view of a two-line
// pipe at least 1.12 times the pipe's drawn size `fi_rury`.
double srednica_symbolu(const SkalePrzyciecia& s, double fi_rury, bool z_boku);

// Metres of chainage by which the pipe arriving at (`z_lewej`) or leaving node
// `nr_wez` of profile `nr_odc` stops short of its object; 0 when no rule applies.
// The rules are tried in a fixed order and the last that holds wins. Only the
// manhole rule on the arriving side goes below 0 (a cover opening beyond the
// left wall: the pipe runs on to the opening's edge).
// A parameter that is not a number throws std::runtime_error naming the node.
double trim_by(ProjectContext& program, const SkalePrzyciecia& s, std::uint16_t nr_odc, std::uint16_t nr_wez,
               bool z_boku, bool z_lewej, int kier_petli);

}  // namespace zen

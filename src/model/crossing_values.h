#pragma once
// A crossing's values that follow the project rather than being kept: its
// anchor node's chainage, its depth under the terrain (or, for a crossing
// kept at a depth, its ordinate), the pipe invert at it and the clearance.
// Readers take them from here, so they are right straight after opening and
// after any edit of the terrain, the crossing or the profile, whether or not
// the crossings editor has shown that profile since.
#include "model/ordinate_queries.h"
#include "model/records.h"

#include <cstddef>
#include <cstdint>

namespace zen {

struct ProjectContext;

// Terrain at chainage `c` of profile `tab` that a crossing's depth is measured
// from: `tryb` 0 always the design terrain, 1 the design terrain for a designed
// crossing (the existing one otherwise), 2 the existing terrain. 11111 where
// there is none.
double teren_kolizji(const ProjectContext& p, std::uint16_t tab, double c, int tryb, bool projektowana);

// The clearance between crossing `k` and the pipe of profile `tab` at the
// crossing's chainage `c`: the one measure the crossings editor shows, a
// drawing run stores and dimensions, and the jam warning tests. A round
// crossing (no height) is measured from its bottom above the pipe and from its
// top (bottom + size 1) below it. A box (a height; size 1 its width) is
// measured from its bottom above the pipe and from its top (bottom + height)
// below it, its bottom corrected by the pipe's slope across its half width
// (and the casing's wall). It lies below when the pipe's invert lies above
// that bottom.
struct OdstepKolizji {
  double rzedna_przewodu = brak_rzednej;  // the pipe's invert there; brak_rzednej: no pipe
  bool pod = false;                       // the crossed utility lies below the pipe
  double h = 0;                           // clear distance; negative: the two overlap by as much
  double h2 = 10000;                      // counting both casings, when those touch or overlap; 10000: none
};
OdstepKolizji odstep_kolizji(const ProjectContext& p, std::uint16_t tab, const kolizja& k, double c);

// Crossing `i` of profile `tab` (a copy) with its computed values as they
// stand now; `tryb_terenu` as for `teren_kolizji`. With `stale_zaglebienie`
// (the option that keeps crossings at their depth) a crossing with a depth is
// kept at it, as the crossings editor's refresh marks it. For a crossing whose
// node the profile has: the node chainage copy follows the node; with terrain
// there, a crossing kept at a depth gets its ordinate (terrain - depth) and
// any other its depth (terrain - ordinate); the pipe invert and the clearance
// are those of a drawing run: + the crossed utility above the pipe, - below,
// 0 touching, 11111 no pipe there. A crossing without a node comes back as
// stored. Entered values stay as they are.
kolizja kolizja_biezaca(const ProjectContext& p, std::uint16_t tab, std::size_t i, int tryb_terenu,
                        bool stale_zaglebienie);

}  // namespace zen

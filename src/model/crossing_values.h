#pragma once
// A crossing's values that follow the project rather than being kept: its
// anchor node's chainage, its depth under the terrain (or, for a crossing
// kept at a depth, its ordinate), the pipe invert at it and the clearance.
// Readers take them from here, so they are right straight after opening and
// after any edit of the terrain, the crossing or the profile, whether or not
// the crossings editor has shown that profile since.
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

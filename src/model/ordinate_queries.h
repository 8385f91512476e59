#pragma once
// Ordinate queries at any chainage of a profile: the pipe invert with its
// section and slope, the existing and design terrain, and the horizontal
// drawing position. `brak_rzednej` (11111) means there is no value there.
#include "model/point3d.h"

#include <cstdint>
#include <vector>

namespace zen {

struct ProjectContext;
struct teren;

inline constexpr double brak_rzednej = 11111;

// Pipe invert at chainage `odl` of profile `odc_`: x = the invert (11111 outside
// the profile, past its last node's own chainage, and over a section whose arc
// has no real centre), y = the section index, z = the signed slope in percent.
Point3D rzedna_dna(const ProjectContext& program, double odl, std::uint16_t odc_);

// Existing and design terrain ordinate at chainage `odl`, from the profile's
// terrain work lines as last built; 11111 outside them.
double rzedna_terenu(const ProjectContext& program, double odl, std::uint16_t odc);
double rzedna_terenu_proj(const ProjectContext& program, double odl, std::uint16_t odc);
// The same on any work line.
double rzedna_na_linii(const std::vector<teren>& linia, double odl);

// Drawing x of chainage `odl` from the profile's first node, in drawing units
// (factors from `oblicz_dlugosci`); beyond the ends the nearer end's factor
// carries on. 11111 for a profile without nodes.
double godl_bs(const ProjectContext& program, double odl, std::uint16_t odc);

}  // namespace zen
